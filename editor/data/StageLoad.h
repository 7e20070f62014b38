// Opening and saving the editor's stage file, and the recovery of a save that
// was interrupted.
//
// Saving over an existing stage first moves the old file to "data\\work\\"
// (StageBackupPath) as the kept copy, then writes the new file, its bytes
// passed on to the file as they are made (never the whole file in memory),
// checks it (read back a piece at a time: the size and digest of the bytes
// written, ending with the end marker) and only then removes the kept copy.
// A save that stops half-way thus leaves no file or a file without its end
// marker, and the old file in "data\\work\\"; opening the stage puts the old
// file back (RecoverStageFile). A save that fails with the editor still
// running puts the old file back at once.
//
// Opening reads the file into a new document on the loader thread while the
// window thread keeps dispatching its messages (the windows paint and take
// input); the new document takes the place of Stage only when the whole file
// was read.
#pragma once
#include <cstdint>
#include <string>

#include "game/data/records/EdStage.h"

// The extension of the stage files this build writes, without its dot:
// "stg4_" and the data version ("stg4_666"). Files of older versions keep
// the extension of theirs.
std::string StageFileExtension();

// "data\\work\\" and a name that only this stage path maps to: the path
// relative to the working folder (leading ".\\" removed, ASCII letters in
// lower case) with '%' written as "%25", either separator as "%5C" and ':'
// as "%3A"; a name too long for a path becomes "#" and a 64-bit hash of it.
std::string StageBackupPath(const char* path);

// Before a stage file is read: a file inside the working folder (an absolute
// path is made relative first) of version 174 or later without its end
// marker, or a missing one, is replaced by its kept copy (a missing one only
// when there is a kept copy), and "破損ファイル %s を復旧しました！..."
// is shown (caption "ファイルの復旧") only when that succeeded. False when the
// file cannot be recovered: no kept copy ("ステージファイル %s が破損しています！";
// the file is left as it is) or the copy could not take its place
// ("破損ファイルの削除に失敗しました！"). True when nothing was to be done,
// also when the file cannot be opened (the load then reports it) or lies
// outside the working folder (nothing there is looked at or moved).
bool RecoverStageFile(const char* path);

// The editor's open command: RecoverStageFile, then the file read into a new
// document on the loader thread; Stage replaced by it on success (its load
// path set). False, Stage unchanged, when the recovery refuses, the file
// cannot be read ("ステージファイル %s の読み込みに失敗しました！"), WM_QUIT arrived
// (posted again for the caller's loop; no message) or a load is running.
bool LoadStageByName(const char* path);
// The same into stage, a document of its own (a new stage made from a
// template): replaced only when the whole file was read.
bool LoadStageDocument(const char* path, cEdStage& stage);

// Saves stage to path with the kept copy as above. False when the file could
// not be written and checked; the old file is then back in place.
bool SaveStageFile(cEdStage& stage, const char* path);

// What a save under this build's extension does with the stage's file of an
// older data version (the project options' policy): moved to
// "data\\stg4\\old_ver\\" under its own name, or a numbered one when a file
// kept there has it (never over it), kept, or deleted. Only a file inside
// the working folder is moved or deleted, and only into it; a path outside is
// reported (CheckDataPath) and the file kept. False only when the move
// failed: the file then stays where it was, for the caller to tell.
enum eOldStagePolicy : int32_t { kOldStageMove = 0, kOldStageKeep = 1, kOldStageDelete = 2 };
bool RetireOldStageFile(const char* path, int32_t policy);

// Test seam: called before each step of SaveStageFile with the step's number
// (0, 1, ... in order: the kept copy (only when a file is there), the
// writing of the new file, its close, the check, the removal of the kept
// copy). It returns
// kSaveStepGo to go on, kSaveStepFail to make the step fail as a disk error
// would, or kSaveStepStop to end the save on the spot as a power cut would
// (nothing cleaned up; at the close, once the file's bytes went out). Null: every step goes on.
enum eSaveStepAnswer { kSaveStepGo = 0, kSaveStepFail = 1, kSaveStepStop = 2 };
typedef int (*StageSaveStepHook)(int step);
void SetStageSaveStepHook(StageSaveStepHook hook);
// Test seam: run on the loader thread after the file was read, before the
// new document is finished (a test waits there for the window thread).
typedef void (*StageLoadHook)();
void SetStageLoadHook(StageLoadHook hook);
