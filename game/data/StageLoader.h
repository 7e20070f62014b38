// Loading a stage by name: the file name is resolved (the newest numbered
// file of the name, or the name itself), a damaged file is refused, the file
// is read into a new stage on the loader thread while the calling thread keeps
// dispatching its window messages, the stage must place a hero, and only then
// does it take the place of the global Stage (whose header the caller's target
// receives). A failed call leaves Stage as it was.
#pragma once
#include <cstdint>
#include <memory>

#include "common/util/String.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/PaletteContext.h"

// Loads the stage file `name` (numbered: the newest "NAME.stg4_NNN" of the
// name) into Stage and copies its header into target (may be null). False,
// with Stage untouched, when no file exists (no message), the file is damaged
// or cannot be read, no hero is placed, or WM_QUIT arrived while waiting.
bool LoadStageByName(const char* name, int32_t numbered, cEdStage* target);

// False, after "ステージファイル %s が破損しています！" and a close request to the
// main window, when a stage file of version 174 or later does not end with
// the end marker. True when the file cannot be opened (the load then fails).
bool CheckStageEndMarker(const char* path);

// The path a load request names: the newest numbered file of the name, or
// the name itself; made relative to the working folder. False when a
// numbered request finds no file.
bool ResolveStagePath(const char* name, int32_t numbered, cString& path);

// One stage load handed to the loader thread: it reads m_strPath into
// m_pStage (its references resolved against m_Palettes, the caller's
// palettes) and sets the stage's loaded flag when the file was read.
struct cStageLoadJob {
    cString m_strPath;
    cPaletteContext m_Palettes;
    std::unique_ptr<cEdStage> m_pStage;
};

// The loader thread's work (LoadStageThreadProc calls it).
void RunStageLoadJob(cStageLoadJob& job);

// Runs job on the loader thread while the calling thread dispatches its
// messages until the thread has ended. False when WM_QUIT arrived first (the
// thread is stopped). The host build runs the job on the calling thread.
bool RunStageLoaderThread(cStageLoadJob& job);
