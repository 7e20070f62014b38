// The editor's project at start-up, without a window: its working folders,
// the project files loaded in their fixed order, the stage template, and the
// stage that was open at the last exit. The graphic sheets and the colour
// tables follow in editor/shell/win32/EditorApp.cpp.
#pragma once
#include <cstdint>
#include <string>

// The folders the editor makes at start-up: "e_data", "e_bmp", then the 22
// that both programs make.
constexpr int32_t kEditorFolderCount = 24;
// Folder 0 to 23; a bad index is reported as a bad container index and
// gives "".
const char* EditorFolder(int32_t index);
// Creates every folder of the list in order; existing ones are left alone.
void CreateEditorFolders();

// The stage template in "data\\stg4\\" for a template found elsewhere: the
// data side's name with the found file's last three characters (its data
// version) as the number. "" when found is shorter than three characters.
std::string StageTemplateCopyPath(const char* found);
// The project's stage template: nothing when "data\\stg4\\" holds a numbered
// "Default.stg4_NNN"; else the newest of "default\\stg4\\" is copied there
// under its own number (an existing file is never replaced). True when data
// holds a template afterwards.
bool EnsureStageTemplate();

// The project's data files in order: the common variable names, the ten
// database tables, "data\\System.dat", "data\\CommonPalette.cplt4",
// "data\\PrjOption.dat", "data\\WorldMap.dat" (each failure shown by the
// loader's own error box), then EnsureStageTemplate (a project without a
// template still opens). False at the first file that does not load.
bool LoadProjectData();

// The stage open at the last exit: with a path inside the working folder (an
// absolute one is checked in its relative form), the file is recovered when a
// save broke off and loaded (LoadStageByName); on success the stage is open
// under that path, else Stage is a new default stage of 32 x 32 cells and no
// stage is open. A path outside the folder is not touched at all: the report
// log says why (CheckDataPath) and no stage is open. An empty path opens
// nothing. In every case the undo history is rebuilt for Stage. True when the
// stage was opened.
bool ReopenLastStage(const char* path);
