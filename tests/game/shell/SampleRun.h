// The scripted run of the whole sample game, shared by the host build
// (headless) and the Windows build (under Wine): a key script read from a
// file of tests/game/shell/sample_run/, the run's events told as text (scene
// switches, each stage as it starts with the lives and scores it starts with,
// deaths, and each clear with its world dump), and the play data at the end.
// Both builds compare the text with the same golden file there, so the play
// must come out the same in both.
//
// A script line: a number of frames, then the keys held through them (none:
// "-"); "#" starts a comment. Key names: Left Right Up Down Z X C V Space F3.
// Each frame of the script is one frame of the game object (cGame::Step); the
// frames of a blocking command's pause loop run inside it with the same keys.
//
// Writing a script: run the host test with TW_SAMPLE_RUN_TRACE=N in the
// environment: the events, the play states and, every N frames of play, the
// hero's place are printed as they happen. A stage's frames count from the
// confirm that starts it: its play begins 180 frames later (fades and
// banners), the hero walks 2.5 pixels a frame and its held jump (30 frames of
// Z) rises about 77 pixels over about 40 frames. TW_GOLDEN_UPDATE=1 writes the
// golden file (and fails).
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/data/GameGlobals.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/StorySave.h"
#include "game/play/PlayScene.h"
#include "game/shell/Game.h"

namespace tw_test {

// Virtual keys of the script's key names (Windows' codes).
struct cScriptKey {
    const char* name;
    int vk;
};
inline const std::vector<cScriptKey>& ScriptKeys()
{
    static const std::vector<cScriptKey> keys = {{"Left", 0x25}, {"Up", 0x26},    {"Right", 0x27}, {"Down", 0x28},
                                                 {"Z", 'Z'},     {"X", 'X'},      {"C", 'C'},      {"V", 'V'},
                                                 {"Space", 0x20}, {"F3", 0x72}};
    return keys;
}

// The keys held in each frame of a script, frame 0 first.
using cKeyScript = std::vector<std::vector<int>>;

inline std::string SampleRunPath(const std::string& name) { return std::string(TW_SAMPLE_RUN_DIR) + "/" + name; }

// Reads a script; false with the reason in error when a line is not
// understood.
inline bool ReadKeyScript(const std::string& name, cKeyScript& script, std::string& error)
{
    std::FILE* f = std::fopen(SampleRunPath(name).c_str(), "rb");
    if (!f) {
        error = "no script " + SampleRunPath(name);
        return false;
    }
    script.clear();
    char line[512];
    int number = 0;
    bool ok = true;
    while (ok && std::fgets(line, sizeof line, f)) {
        ++number;
        std::string text(line);
        const size_t hash = text.find('#');
        if (hash != std::string::npos)
            text.erase(hash);
        std::vector<std::string> words;
        size_t at = 0;
        while (at < text.size()) {
            const size_t start = text.find_first_not_of(" \t\r\n", at);
            if (start == std::string::npos)
                break;
            const size_t end = text.find_first_of(" \t\r\n", start);
            words.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            at = end == std::string::npos ? text.size() : end;
        }
        if (words.empty())
            continue;
        char* rest = nullptr;
        const long frames = std::strtol(words[0].c_str(), &rest, 10);
        std::vector<int> keys;
        ok = rest && *rest == '\0' && frames > 0 && words.size() > 1;
        for (size_t i = 1; ok && i < words.size(); ++i) {
            if (words[i] == "-")
                continue;
            bool known = false;
            for (const cScriptKey& k : ScriptKeys())
                if (words[i] == k.name) {
                    keys.push_back(k.vk);
                    known = true;
                }
            ok = known;
        }
        if (!ok)
            error = name + " line " + std::to_string(number) + ": " + line;
        for (long i = 0; ok && i < frames; ++i)
            script.push_back(keys);
    }
    std::fclose(f);
    return ok;
}

inline cPlayScene* CurrentPlayScene() { return static_cast<cPlayScene*>(PlayScene); }

// The play data of a run as text: lives, scores, the world map, the cleared
// worlds, the best stage scores and the challenge progress.
inline std::string DumpPlayData()
{
    const cStorySave& d = PlayData;
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "lives %d start %d score %d stage %d total %d time %d clear %d hp %d sp %d\n"
                  "map %d,%d prev %d,%d facing %d lap %d world %d area %d key %s\n",
                  d.m_nLives, d.m_nStartLives, d.m_nScore, d.m_nStageScore, d.m_nTotalScore, d.m_nRestTime,
                  d.m_nClearTime, d.m_nRestHp, d.m_nRestSp, d.m_nMapX, d.m_nMapY, d.m_nPrevMapX, d.m_nPrevMapY,
                  d.m_nMapFacing, d.m_nLap, d.m_nWorld, d.m_nArea, d.m_strStageKey.c_str());
    std::string out = buf;
    out += "cleared";
    for (int32_t w = 0; w < d.m_WorldCleared.Count() && w < 10; ++w)
        out += " " + std::to_string(d.m_WorldCleared.At(w));
    out += "\n";
    for (const cStageScore& s : d.m_BestScores)
        out += std::string("best ") + s.m_strStage.c_str() + " " + std::to_string(s.m_nScore) + "\n";
    out += "challenge unlocked " + std::to_string(d.m_nUnlockedWorlds);
    for (const cProgressEntry& e : d.m_Challenge)
        out += " " + std::to_string(e.m_bCleared) + "/" + std::to_string(e.m_nBestScore);
    out += "\n";
    return out;
}

// Watches the run after each frame and tells what happened.
class cRunRecorder {
public:
    std::string m_strText;
    std::vector<std::string> m_Stages;  // the stage files entered, in order
    int m_nClears = 0, m_nDeaths = 0;

    void AfterFrame(int frame)
    {
        if (Game.m_nScene != m_nScene) {
            m_nScene = Game.m_nScene;
            Line(frame, "scene " + std::to_string(m_nScene));
        }
        cPlayScene* play = Game.m_nScene == SCENE_PLAY ? CurrentPlayScene() : nullptr;
        const int state = play ? play->m_nState : -1;
        if (play && state == 1 && m_nPlayState != 1) {
            const std::string path = Stage.m_strFilePath.c_str();
            m_Stages.push_back(path);
            char buf[128];
            std::snprintf(buf, sizeof buf, " lives %d score %d stage %d hp %d", PlayData.m_nLives, PlayData.m_nScore,
                          PlayData.m_nStageScore, play->Player1() ? play->Player1()->m_nHp : -1);
            Line(frame, "stage " + path + buf);
        }
        const bool dead = play && play->Player1() && play->Player1()->m_bDead;
        if (dead && !m_bDead) {
            ++m_nDeaths;
            Line(frame, "death");
        }
        m_bDead = dead;
        if (play && state == 4 && m_nPlayState != 4) {
            ++m_nClears;
            Line(frame, "clear");
            m_strText += play->DumpWorld();
            m_strText += DumpPlayData();
        }
        if (Trace() && state != m_nPlayState) {
            std::printf("frame %d play state %d\n", frame, state);
            std::fflush(stdout);
        }
        m_nPlayState = state;
        if (Trace() && play && state == 2 && frame % TraceEvery() == 0 && play->Player1()) {
            const cGamePlayerChara& p = *play->Player1();
            std::printf("frame %d x %.1f (cell %d) y %.1f (cell %d) hp %d score %d\n", frame, p.m_dX,
                        static_cast<int>(p.m_dX) / 32 - 10, p.m_dY, static_cast<int>(p.m_dY) / 32 - 10, p.m_nHp,
                        PlayData.m_nScore);
            std::fflush(stdout);
        }
    }
    void End(int frame)
    {
        Line(frame, "end");
        m_strText += DumpPlayData();
    }
    static bool Trace()
    {
        const char* t = std::getenv("TW_SAMPLE_RUN_TRACE");
        return t && std::atoi(t) > 0;
    }
    // Frames between two lines of the hero's place: the trace's value.
    static int TraceEvery()
    {
        const char* t = std::getenv("TW_SAMPLE_RUN_TRACE");
        return t && std::atoi(t) > 0 ? std::atoi(t) : 30;
    }

private:
    void Line(int frame, const std::string& what)
    {
        m_strText += "frame " + std::to_string(frame) + ": " + what + "\n";
        if (Trace()) {
            std::printf("frame %d: %s\n", frame, what.c_str());
            std::fflush(stdout);
        }
    }
    int m_nScene = -1;
    int m_nPlayState = -1;
    bool m_bDead = false;
};

// Compares with sample_run/name; with TW_GOLDEN_UPDATE=1 writes it instead
// (and answers false, so that a run that writes is never taken for a pass).
inline bool MatchesSampleGolden(const std::string& name, const std::string& text, std::string& golden)
{
    const std::string path = SampleRunPath(name);
    const char* update = std::getenv("TW_GOLDEN_UPDATE");
    if (update && std::string(update) == "1") {
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
        golden = "written " + path;
        return false;
    }
    golden.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        golden = "no golden file " + path;
        return false;
    }
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        golden.append(buf, n);
    std::fclose(f);
    return golden == text;
}

} // namespace tw_test
