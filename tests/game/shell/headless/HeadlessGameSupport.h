// What the headless game tests share: the sample game in a temporary
// working folder, the virtual clock, the record list, boxes answered and
// kept, scenes of the tests' own, and the game object back at its start
// state afterwards.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/platform/headless/SysHeadless.h"
#include "common/render/headless/DDHeadless.h"
#include "common/sound/headless/DSHeadless.h"
#include "common/util/Timer.h"
#include "game/data/GameGlobals.h"
#include "game/data/SoundRequest.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/play/PlayRegistration.h"
#include "game/shell/Game.h"
#include "game/shell/Input.h"
#include "game/shell/Requests.h"
#include "game/shell/ShellState.h"
#include "game/shell/TitleScene.h"
#include "game/shell/headless/ShellHeadless.h"
#include "tests/game/data/records/PaletteTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/sample/SampleArt.h"
#include "tools/sample/SampleGame.h"

namespace tw_test {

// The show state the tests hand the program at start-up.
constexpr int kShow = 10;
// The arrows' virtual key codes.
constexpr int kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;

inline std::vector<std::string>& Boxes()
{
    static std::vector<std::string> boxes;
    return boxes;
}

inline int AnswerBox(const char* text, const char* caption, UINT type)
{
    Boxes().push_back(std::string(caption) + ": " + text);
    return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
}

// A front-end scene of the test: fades in, shows its picture, leaves for
// scene m_nNext when button 1 is pressed (or after m_nStay frames), fades out.
class cTestScene : public cScene {
public:
    explicit cTestScene(int32_t id) : m_nId(id)
    {
        AddHandler(&cTestScene::StateFadeIn);
        AddHandler(&cTestScene::StateShow);
        AddHandler(&cTestScene::StateFadeOut);
    }
    ~cTestScene() override { ++Deleted(); }
    void Init() override
    {
        ++Inits();
        RequestBgm(m_nId == SCENE_PLAY ? 4 : m_nId % 4, 0);
    }
    static int& Inits()
    {
        static int n;
        return n;
    }
    static int& Deleted()
    {
        static int n;
        return n;
    }
    // Where each scene id goes next.
    static int32_t& NextOf(int32_t id)
    {
        static int32_t next[kSceneCount] = {1, 0, 0, 0, 0, 0};
        return next[id];
    }

private:
    void Draw()
    {
        DDFillSurface(&BackBuffer, 16);
        DDBlt(&BackBuffer, 0, 0, 64, 32, &SurfaceTable[45 + m_nId], 0, 0, 0);
    }
    int StateFadeIn()
    {
        Draw();
        if (StepFadeIn())
            m_nState = 1;
        return 0;
    }
    int StateShow()
    {
        Draw();
        if (PlayerInput(InputStates).m_wButtons & 1) {
            PlaySe(1);
            Leave(NextOf(m_nId));
        }
        return 0;
    }
    int StateFadeOut()
    {
        Draw();
        StepFadeOut(m_nId);
        return 0;
    }
    int32_t m_nId;
};

inline cScene* TestScenes(int32_t id) { return id < kSceneCount ? new cTestScene(id) : nullptr; }

// The real title; the other scenes are the tests' own.
inline cScene* TitleAndTestScenes(int32_t id)
{
    if (id == SCENE_TITLE)
        return new cTitleScene;
    return TestScenes(id);
}

class HeadlessGameTest : public ::testing::Test {
protected:
    RecordGlobalsGuard m_guard;
    TempDir m_dir;

    void SetUp() override
    {
        Boxes().clear();
        SysSetMessageBoxHook(AnswerBox);
        ResetTimers();
        SysHeadlessSetVirtualClock(true, 100000);
        SysHeadlessReleaseAllKeys();
        SysHeadlessClearRecords();
        SysHeadlessSetRecording(true);
        // The sounds an earlier test's game played are not this test's.
        DSHeadless_TakePlays();
        ShellHeadlessSetDesktopDepth(32);
        ShellHeadlessSetStartDialog(true, 1, 0);
        ShellHeadlessSetStageFileAnswer(nullptr);
        // A test that sets the game's own scenes (SetSceneFactory(nullptr))
        // plays with the play scene, as the program's entry registers it.
        RegisterPlay();
        SetSceneFactory(TestScenes);
        ResetGame();
        cTestScene::Inits() = 0;
        cTestScene::Deleted() = 0;
        ASSERT_TRUE(sample_game::WriteSampleGame("テストゲーム"));
    }
    void TearDown() override
    {
        HeadlessGameEnd();
        SetSceneFactory(nullptr);
        SysHeadlessSetRecording(false);
        SysHeadlessClearRecords();
        SysHeadlessSetVirtualClock(false);
        SysHeadlessReleaseAllKeys();
        SysSetMessageBoxHook(nullptr);
        DDHeadlessSetLost(false);
        ResetGame();
        ResetTimers();
        Stage.SetDefault();
        PlayStage.SetDefault();
        SystemData.SetDefault();
    }
    static void ResetGame()
    {
        Game.DeleteScenes();
        Game.m_nScene = Game.m_nNextScene = Game.m_nPrevScene = 0;
        Game.m_nStartKind = Game.m_nPlayMode = Game.m_bRankingOn = 0;
        Game.m_nFrameRate = Game.m_nFadeSpeed = 0;
        FpsMeter = cFpsMeter();
        g_bStageFilePlay = 0;
        OptionData.SetDefault();
        BootConfig = cBootConfig();
    }
    // The lines of the record list that begin with prefix.
    static std::vector<std::string> Lines(const char* prefix)
    {
        std::vector<std::string> out;
        for (const std::string& l : SysHeadlessRecords())
            if (l.rfind(prefix, 0) == 0)
                out.push_back(l);
        return out;
    }
    static bool Has(const std::string& line)
    {
        const std::vector<std::string> r = SysHeadlessRecords();
        return std::find(r.begin(), r.end(), line) != r.end();
    }
    static std::string Report() { return ReadFileText(GetReportLogPath()); }
    // A key pressed for one frame, then one frame without it.
    static void PressFrame(int vk)
    {
        HeadlessGameRun(1, [vk](int) { SysHeadlessSetKey(vk, true); });
        HeadlessGameRun(1, [vk](int) { SysHeadlessSetKey(vk, false); });
    }
    // Scene id made current anew (every scene object deleted first) and run
    // through its fade-in; the scene object, null when there is none.
    static cScene* EnterScene(int32_t id)
    {
        Game.DeleteScenes();
        Game.m_nScene = id;
        HeadlessGameRun(12);
        return Game.SceneObject(id);
    }
    static void WriteIni(const std::string& text)
    {
        ASSERT_TRUE(WriteFileBytes("System.ini", std::vector<uint8_t>(text.begin(), text.end())));
    }
};

} // namespace tw_test
