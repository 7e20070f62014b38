// Replays that cross builds, shared by the host build (headless) and the
// Windows build (under Wine, in the test's process): the boss stage of the
// sample, whose knight jumps and shoots spreads aimed at the hero, played by
// a key script while the game records it; the recording saved as a replay
// file; and a replay file played out, then the world at its last frame told
// as text (the world dump and the exact bits of every position and speed).
// Each build recorded one replay once, kept beside the sample runs'
// scripts ("replay_host.*", "replay_wine.*") with the text of its last
// frame, and both builds play both: the text must come out the same.
//
// Recording again (after a change that is meant to change play): run the
// recording test of the build with TW_REPLAY_RECORD=1; it writes its pair of
// files (and fails, so that a run that writes is never taken for a pass).
// A recording starts the stage with a seed from the clock, as the game does:
// should a recording run fail its own checks (the hero fell, no shot in
// flight at the end), that run was unlucky: run it again.
//
// Telling the end again (after a change to what the text shows, not to
// play): run the test that plays the build's own kept replay with
// TW_REPLAY_RETELL=1; it rewrites only the .txt from playing the kept
// replay (and fails, as above).
#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/GameGlobals.h"
#include "game/data/ReplayFile.h"
#include "game/data/StageLoader.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/ReplayData.h"
#include "game/data/records/StorySave.h"
#include "game/play/GameShot.h"
#include "game/play/PlayScene.h"
#include "game/shell/Game.h"
#include "tests/game/play/WorldBits.h"
#include "tests/game/shell/SampleRun.h"

namespace tw_test {

constexpr char kCrossStage[] = "data\\stg4\\Castle-2.stg4_666";
// The replay a run plays or writes, in the working folder.
constexpr char kCrossReplayFile[] = "cross.rpl4_666";

// The frames of a recording from the stage's entry: the fades and banners
// without keys, then the hero shoots, jumps and steps around in front of the
// knight, who jumps and shoots a spread aimed at the hero; the last frame
// has it in flight. (A replay shows one banner less: it runs until it is
// played out.)
inline cKeyScript CrossReplayScript()
{
    cKeyScript script(200);
    for (int i = 0; i < 100; ++i) {
        const int phase = i % 70;
        std::vector<int> keys;
        if (phase < 8 || (phase >= 40 && phase < 46))
            keys.push_back('X');
        if (phase >= 12 && phase < 34)
            keys.push_back('Z');
        if (phase >= 20 && phase < 30)
            keys.push_back(0x27);  // right
        if (phase >= 50 && phase < 62)
            keys.push_back(0x25);  // left
        script.push_back(keys);
    }
    return script;
}

// Makes the play scene the next to run: the boss stage in free play with
// replays recorded, or (replay) the replay file of the working folder.
// Called before the frames run; false when the stage or the file cannot be
// read.
inline bool PrepareCrossStage(bool replay)
{
    Game.m_nStartKind = 3;
    Game.m_nPlayMode = replay ? PLAY_REPLAY : PLAY_FREE;
    Game.m_bRankingOn = 0;
    Game.m_nPrevScene = SCENE_TITLE;
    if (replay) {
        if (!ReadReplayFile(kCrossReplayFile, Replay[0], PlayData))
            return false;
        ReplayPath = kCrossReplayFile;
    } else {
        if (!LoadStageByName(kCrossStage, 0, &PlayStage))
            return false;
        PlayData.Reset();
        PlayData.Validate();
        PlayData.SetStageFile(kCrossStage);
        PlayData.m_nArea = PlayData.m_nWorld = 1;
        SystemData.m_bReplaySaveKeys = 1;
    }
    Game.DeleteScenes();
    Game.m_nScene = SCENE_PLAY;
    return true;
}

// True once the replay being played has given its last recorded frame.
inline bool CrossReplayPlayedOut()
{
    return !Replay[0].Empty() && Replay[0].m_nDirIndex >= Replay[0].m_DirValues.Count();
}

// The recording of the stage just played as the replay file of the working
// folder.
inline bool SaveCrossReplay()
{
    return WriteReplayFile(kCrossReplayFile, ReplayStage[0], ReplayStage[0], Replay[0], ReplayStart[0]);
}

// The world now: its dump, then every position and speed of the players,
// charas and shots with all its bits (the dump rounds them to 6 decimals).
inline std::string CrossReplayEnd()
{
    const cPlayScene* play = Game.m_nScene == SCENE_PLAY ? CurrentPlayScene() : nullptr;
    if (!play)
        return "no play scene\n";
    return play->DumpWorld() + WorldBits(*play);
}

// The shots the run's last frame holds (a recording that shows none would
// not test the angles).
inline size_t CrossReplayShots()
{
    const cPlayScene* play = Game.m_nScene == SCENE_PLAY ? CurrentPlayScene() : nullptr;
    return play ? play->Shots().All().size() : 0;
}

inline bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    bytes.clear();
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    std::fclose(f);
    return true;
}

inline bool WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// The kept replay of a build ("host", "wine") copied into the working
// folder, and the text of its last frame; false when either is missing.
inline bool TakeKeptReplay(const std::string& build, std::string& end)
{
    std::string bytes;
    return ReadWholeFile(SampleRunPath("replay_" + build + ".rpl4_666"), bytes) &&
           WriteWholeFile(kCrossReplayFile, bytes) && ReadWholeFile(SampleRunPath("replay_" + build + ".txt"), end);
}

// With TW_REPLAY_RECORD=1: the replay file of the working folder and the
// text of its last frame kept as the build's pair; true when written.
inline bool KeepRecordingWhenAsked(const std::string& build, const std::string& end, std::string& told)
{
    const char* record = std::getenv("TW_REPLAY_RECORD");
    if (!record || std::string(record) != "1")
        return false;
    std::string bytes;
    const bool ok = ReadWholeFile(kCrossReplayFile, bytes) &&
                    WriteWholeFile(SampleRunPath("replay_" + build + ".rpl4_666"), bytes) &&
                    WriteWholeFile(SampleRunPath("replay_" + build + ".txt"), end);
    told = ok ? "written replay_" + build : "could not write replay_" + build;
    return true;
}

// With TW_REPLAY_RETELL=1: the text of the kept replay's last frame, as
// played here, written as the build's .txt; true when asked.
inline bool RetellWhenAsked(const std::string& build, const std::string& end, std::string& told)
{
    const char* retell = std::getenv("TW_REPLAY_RETELL");
    if (!retell || std::string(retell) != "1")
        return false;
    told = WriteWholeFile(SampleRunPath("replay_" + build + ".txt"), end) ? "written replay_" + build + ".txt"
                                                                          : "could not write replay_" + build + ".txt";
    return true;
}

} // namespace tw_test
