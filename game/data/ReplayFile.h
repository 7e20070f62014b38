// Replay files ("user_data\\rpl4\\NAME_ij.rpl4_666"): the stage as it was
// when the recorded play began, the recorded input with its random seed, and
// the play data of that moment. Written when the player saves a recording
// (F1, F2), read when a replay is opened at the title and again at each start
// of its stage.
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/record/DataFile.h"
#include "common/util/String.h"

class cEdStage;
class cReplayData;
class cStorySave;

// The replay's stage-start copies of the stage, one per replay buffer (the
// stage of the recording in Replay[i]).
extern cEdStage ReplayStage[2];
// The replay file opened at the title; read again at each stage start of
// replay mode.
extern cString ReplayPath;

// "rpl4_" and the data version.
const char* ReplayExtension();
// The name proposed for a new replay of the stage key ("data\\stg4\\Cave."):
// "user_data\\rpl4\\Cave_ij.<ext>", the first i, j (0 to 8 each) whose file
// does not exist yet, else _88. Empty when the key is empty or has no dot,
// or the name is one the data path check refuses (a device name, a colon).
cString MakeReplayFileName(const char* stageKey);

// The replay file: version word, the stage (its header from startStage, its
// palette and placed lists from stage), the recording, the play data. Put
// in place whole; false when it could not be written (an older file of the
// name stays).
bool WriteReplayFile(const char* path, cEdStage& startStage, cEdStage& stage, cReplayData& replay,
                     cStorySave& start);
// The parts after the version word (g_nFileVersion) into the scratch objects;
// the play data only for versions above 172 (data left untouched below).
// False when any part is damaged or the stage places no hero.
bool ReadReplayParts(cDataFile& file, cEdStage& stage, cReplayData& replay, cStorySave& data, bool& hasData);
// Reads the whole file and, only when all of it is sound, puts it in place:
// the stage into Stage (and its header into PlayStage), the recording into
// replay (cursor at the first frame), the play data into data. False, with
// everything as it was, when the file cannot be read or is damaged.
bool ReadReplayFile(const char* path, cReplayData& replay, cStorySave& data);
