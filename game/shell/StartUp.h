// Start-up and shutdown of the game on the window thread: InitGame (from the
// default data to the first scene), UnInitGame (releases what InitGame made,
// also after a partial start), and PlayStageFile (a new run on a stage file).
#pragma once
#include <cstdint>

// The first step of the program: the error log switched off, the report log
// "Report_Game.txt" (full path in the working folder) created with "App : ver
// 666" and the machine description. False when it cannot be created.
bool OpenGameLogs();
// Everything between the creation of the main window and the start of the
// game thread, in the fixed order. False when start-up failed; the reason has
// been reported (box and logs, as each step says).
bool InitGame(const char* lpCmdLine, int32_t nShowState);
// The run-time sound tables (SoundList, SoundDefinitions): the 17 system
// sounds of SystemData, then the database's sounds from record 1 on (record 0
// stands for none and is never loaded); one buffer each, the loader's volume.
void BuildSoundTables();
// Releases sound, music, scenes, fonts, surfaces and the renderer; safe after
// a partial start-up and a second time.
void UnInitGame();
// A new run on the stage file at path (newest: the file of the highest data
// version of that name); true when the stage is loaded.
bool PlayStageFile(const char* lpPath, int32_t bNewest);

// Messages of start-up that tests look for (the default data's failure:
// kMsgDataFolder, game/data/DefaultData.h).
extern const char kMsgDatabase[];
// The report line of a start without a sound device (no sound effects).
extern const char kMsgNoSound[];
