// Message windows over the headless renderer: the "#" escapes of a text,
// the window's size in the message font, its place by position mode (kept
// on screen, following the screen or the stage), its time and opening zoom,
// and the message command's IDs (refill, replace, erase).
#include "tests/game/play/headless/PlayDrawSupport.h"

#include <climits>
#include <cstdio>

#include "game/data/records/EdCommand.h"
#include "game/data/records/StorySave.h"
#include "game/play/MessageCommands.h"
#include "game/play/MessageWindow.h"

using namespace tw_test;

namespace {

class MessageWindowTest : public PlayDrawingTest {
protected:
    void SetUp() override
    {
        PlayDrawingTest::SetUp();
        PlayData.Reset();
        FillFontData(FontData);
        ASSERT_TRUE(CreateFonts(Fonts, FontData, kFontCount));
        EnterPlainStage(1);
    }
    void TearDown() override
    {
        ClearMessages(m_scene->Messages());
        PlayDrawingTest::TearDown();
        PlayData.Reset();
    }
    // A text window of the settings, made (immediate: no opening zoom).
    static cMessageWindow Text(const char* text, int32_t mode, int32_t timeMode = MESSAGE_UNTIL_STAGE_END)
    {
        cMessageWindow w;
        w.m_nKind = MESSAGE_TEXT;
        w.m_strText = text;
        w.m_nPosMode = mode;
        w.m_nTimeMode = timeMode;
        w.m_bWindowShown = 1;
        w.m_nSpeakerId = Play().Player1()->m_nId;
        return w;
    }
    // Where one frame of the window drew its surface ("x y"), "" when it
    // drew none; "end" when it ended.
    static std::string Drawn(cMessageWindow& w, int32_t frozen = 0)
    {
        bool ended = false;
        const std::vector<std::string> r = Recorded([&] { ended = w.Update(&BackBuffer, frozen); });
        if (ended)
            return "end";
        for (const std::string& l : r) {
            int x = 0, y = 0;
            if (std::sscanf(l.c_str(), "Blt Back %d %d", &x, &y) == 2)
                return std::to_string(x) + " " + std::to_string(y);
        }
        return "";
    }
    static cEdCommand Message(const char* text, std::vector<int32_t> params)
    {
        cEdCommand c;
        c.m_byKind = 19;
        c.m_strText = text;
        params.resize(17, 0);
        for (int32_t p : params)
            c.m_Params.push_back(p);
        return c;
    }
};

} // namespace

TEST_F(MessageWindowTest, EscapesShowVariables)
{
    PlayData.m_CommonVars.At(1) = 7;
    PlayData.m_CommonVars.At(2) = -5;
    PlayData.m_CommonVars.At(3) = INT_MIN;
    PlayData.m_CommonVars.At(255) = 12;
    Play().StageVars()[3] = 5;
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"#C1.", "7"},
        {"#C1_3.", "  7"},
        {"#C1_3z.", "007"},
        {"#C1_3zp.", "+007"},
        {"#c1_3Z.", "007"},
        {"#C2_3.", "-  5"},
        {"#C2_3z.", "-005"},
        {"#C2_p.", "-5"},
        {"#C1_p.", "+7"},
        {"#C1p.", "7p."},  // options come after "_"
        {"#C3.", "-2147483648"},
        {"#C255.", "12"},
        // The width is one digit: the last given.
        {"#S3_12.", " 5"},
        {"#s3_9z.", "000000005"},
        // Outside 1..255, no kind, another letter: left as written.
        {"#C0.", "#C0."},
        {"#C256.", "#C256."},
        {"#X1.", "#X1."},
        {"#1.", "#1."},
        {"#S255.", "#S255."},  // the stage has 255 variables, 0 to 254
        // The escape ends at the text's end or at any other character.
        {"HP #C1", "HP 7"},
        {"#C1x", "7x"},
        {"#C1.5", "75"},
        {"#C1_", "7"},
        {"#C1.#C2.", "7-5"},
        {"あ#C1.い", "あ7い"},
        {"表#C1.", "表7"},  // a trail byte that is a backslash
        {"##C1.", "#7"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        PrepareMessageText(text);
        EXPECT_EQ(c.shown, text) << c.text;
    }
}

TEST_F(MessageWindowTest, WindowSizeIsTheTextsCellsAndAFrame)
{
    const struct {
        const char* text;
        int32_t w, h;
    } cases[] = {{"abc", 50, 18}, {"あいう", 50, 18}, {"ab\nあいうえ", 66, 34}, {"", 2, 18}, {"a\n\nb", 18, 50}};
    for (const auto& c : cases) {
        int32_t w = 0, h = 0;
        MeasureMessageText(&w, &h, c.text);
        EXPECT_EQ(c.w, w) << c.text;
        EXPECT_EQ(c.h, h) << c.text;
    }
}

TEST_F(MessageWindowTest, PlacesByPositionMode)
{
    // The hero's drawn cell at screen (144, 62), 32 x 32; windows of "abc"
    // are 50 x 18.
    cGamePlayerChara& p = *Play().Player1();
    p.m_dX = 500;
    p.m_dY = 400;
    p.m_nDrawOffsetX = 4;
    p.m_nDrawOffsetY = 2;
    p.m_nDrawWidth = p.m_nDrawHeight = 32;
    Play().Screen().AxisX().m_dPos = 352;
    Play().Screen().AxisY().m_dPos = 336;
    const struct {
        int32_t mode, cellX, cellY, offX, offY, keep;
        const char* at;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, "295 231"},
        {0, 0, 0, 5, -7, 0, "300 224"},
        {1, 0, 0, 0, 0, 0, "135 44"},
        {4, 0, 0, 5, -7, 0, "140 37"},
        {2, 0, 0, 0, 0, 0, "135 95"},
        {5, 0, 0, 0, 0, 0, "135 95"},
        {3, 0, 0, 0, 0, 0, "135 69"},
        {6, 0, 0, 0, 0, 0, "135 69"},
        {7, 2, 3, 0, 0, 0, "64 96"},
        {7, 2, 3, 1, 1, 0, "65 97"},
        {8, 2, 3, 0, 0, 0, "32 80"},
        // Kept on screen: below the status bar, inside the right and bottom edges.
        {7, 0, 0, -10, 10, 1, "0 20"},
        {7, 0, 0, -10, 10, 0, "-10 10"},
        {7, 20, 15, 0, 0, 1, "590 462"},
        {7, 0, 0, 588, 19, 1, "588 20"},
        {7, 0, 0, 589, 460, 1, "590 460"},
    };
    for (const auto& c : cases) {
        cMessageWindow w = Text("abc", c.mode);
        w.m_nCellX = c.cellX;
        w.m_nCellY = c.cellY;
        w.m_nOffsetX = c.offX;
        w.m_nOffsetY = c.offY;
        w.m_bKeepOnScreen = c.keep;
        ASSERT_TRUE(w.Create(1, 0));
        EXPECT_EQ(c.at, Drawn(w)) << c.mode << " " << c.offX << " " << c.offY << " " << c.keep;
        w.ReleaseSurface();
    }
}

TEST_F(MessageWindowTest, FollowingTheScreenOrTheStage)
{
    // A window at a chara that follows the screen stays where it appeared;
    // one that does not moves with the chara. A screen window that does not
    // follow the screen scrolls with the stage.
    const struct {
        int32_t mode, follow;
        const char* before;
        const char* after;
    } cases[] = {
        {4, 1, "151 -18", "151 -18"},
        {4, 0, "151 -18", "141 -28"},
        {0, 1, "295 231", "295 231"},
        {0, 0, "295 231", "285 221"},
        {8, 1, "0 0", "0 0"},
        {8, 0, "0 0", "-10 -10"},
    };
    for (const auto& c : cases) {
        Play().Screen().AxisX().m_dPos = Play().Screen().AxisY().m_dPos = 320;
        cGamePlayerChara& p = *Play().Player1();
        p.m_dX = 480;
        p.m_dY = 320;
        p.m_nDrawOffsetX = p.m_nDrawOffsetY = 0;
        p.m_nDrawWidth = p.m_nDrawHeight = 32;
        cMessageWindow w = Text("abc", c.mode);
        w.m_bFollowScreen = c.follow;
        ASSERT_TRUE(w.Create(1, 0));
        EXPECT_EQ(c.before, Drawn(w)) << c.mode << " " << c.follow;
        Play().Screen().AxisX().m_dPos = Play().Screen().AxisY().m_dPos = 330;
        EXPECT_EQ(c.after, Drawn(w)) << c.mode << " " << c.follow;
        w.ReleaseSurface();
    }
}

TEST_F(MessageWindowTest, TimeOpeningAndTheSpeakerEndWindows)
{
    // A timed window of 3 frames shows 3 frames; frozen it keeps its time
    // unless it counts while paused.
    const struct {
        int32_t frozen, countsPaused, frames;
    } cases[] = {{0, 0, 3}, {1, 1, 3}, {0, 1, 3}};
    for (const auto& c : cases) {
        cMessageWindow w = Text("abc", 0, MESSAGE_TIMED);
        w.m_nFramesLeft = c.frames;
        w.m_bCountsPaused = c.countsPaused;
        ASSERT_TRUE(w.Create(1, 0));
        for (int i = 0; i < c.frames; ++i)
            EXPECT_EQ("295 231", Drawn(w, c.frozen)) << i;
        EXPECT_EQ("end", Drawn(w, c.frozen));
        EXPECT_EQ(nullptr, w.m_lpSurface);
    }
    cMessageWindow kept = Text("abc", 0, MESSAGE_TIMED);
    kept.m_nFramesLeft = 1;
    ASSERT_TRUE(kept.Create(1, 0));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ("295 231", Drawn(kept, 1));
    kept.ReleaseSurface();
    // An empty text draws nothing and still counts.
    cMessageWindow empty = Text("", 0, MESSAGE_TIMED);
    empty.m_nFramesLeft = 1;
    ASSERT_TRUE(empty.Create(1, 0));
    EXPECT_EQ("", Drawn(empty));
    EXPECT_EQ("end", Drawn(empty));
    // A key-wait window opens with 9 frames of its growing frame box.
    cMessageWindow opening = Text("abc", 0, MESSAGE_UNTIL_KEY);
    ASSERT_TRUE(opening.Create(0, 0));
    for (int i = 1; i < kMessageOpeningFrames; ++i) {
        const std::vector<std::string> r = Recorded([&] { opening.Update(&BackBuffer, 1); });
        char want[64];
        std::snprintf(want, sizeof want, "TextFrame Back %d %d", 295 + (50 - 50 * i / 10) / 2,
                      231 + (18 - static_cast<int>(18 * i * 0.1)) / 2);
        ASSERT_EQ(1u, r.size()) << i;
        EXPECT_EQ(0u, r[0].rfind(want, 0)) << r[0] << " " << want;
    }
    EXPECT_EQ("295 231", Drawn(opening));
    opening.ReleaseSurface();
    // A window at a chara that is removed ends at once.
    cGameComChara* c = SummonEnemy(5 * 32, 5 * 32);
    ASSERT_NE(nullptr, c);
    cMessageWindow at = Text("abc", 1);
    at.m_nSpeakerId = c->m_nId;
    ASSERT_TRUE(at.Create(1, 0));
    EXPECT_NE("end", Drawn(at));
    Play().DetachChara(c);
    EXPECT_EQ("end", Drawn(at));
    EXPECT_EQ(nullptr, at.m_lpSurface);
}

TEST_F(MessageWindowTest, TextIsDrawnBoxedOrOnTheTransparentColour)
{
    PlayData.m_CommonVars.At(1) = 42;
    cMessageWindow boxed = Text("HP #C1.", 0);
    boxed.m_bExpand = 1;
    const std::vector<std::string> made = Recorded([&] { ASSERT_TRUE(boxed.Create(1, 0)); });
    EXPECT_EQ("HP 42", boxed.m_strText);
    EXPECT_EQ("HP #C1.", boxed.m_strSource);
    EXPECT_EQ(std::vector<std::string>{"TextBox Blank 1 1 h16 \"HP 42\""}, made);
    cMessageWindow plain = Text("abc", 0);
    plain.m_bWindowShown = 0;
    const std::vector<std::string> drawn = Recorded([&] { ASSERT_TRUE(plain.Create(1, 0)); });
    EXPECT_EQ((std::vector<std::string>{"Fill Blank 0 0 50 18 c0", "Text Blank 1 1 h16 \"abc\""}), drawn);
    // The automatic update redraws a changed value on its interval.
    boxed.m_bAutoUpdate = 1;
    boxed.m_nUpdateInterval = 2;
    Play().SetPlayTime(1, 0);
    PlayData.m_CommonVars.At(1) = 1000;
    EXPECT_EQ("HP 42", (boxed.Update(&BackBuffer, 0), boxed.m_strText));
    Play().SetPlayTime(2, 0);
    const std::vector<std::string> r = Recorded([&] { boxed.Update(&BackBuffer, 0); });
    EXPECT_EQ("HP 1000", boxed.m_strText);
    EXPECT_EQ(114, boxed.m_nWidth);
    EXPECT_EQ("TextBox Blank 1 1 h16 \"HP 1000\"", r.at(0));
    boxed.ReleaseSurface();
    plain.ReleaseSurface();
    EXPECT_TRUE(Off_Msg.empty());
}

TEST_F(MessageWindowTest, MessageIdsRefillReplaceAndErase)
{
    cGameChara& hero = *Play().Player1();
    auto& list = Play().Messages();
    // p6 1: until the stage ends; p12/p13: ID 3.
    DoMessage(hero, Message("first", {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 3}), 0);
    DoMessage(hero, Message("other", {0, 0, 0, 0, 0, 0, 1}), 0);
    ASSERT_EQ(2u, list.size());
    const DDSURFACEDATA* surface = list.front().m_lpSurface;
    // The same size: refilled in place on its own surface.
    DoMessage(hero, Message("again", {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 3}), 0);
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ("again", list.front().m_strText);
    EXPECT_EQ(surface, list.front().m_lpSurface);
    // Another size: a new window in the old one's place.
    DoMessage(hero, Message("longer text", {7, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 3}), 0);
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ("longer text", list.front().m_strText);
    EXPECT_EQ(7, list.front().m_nPosMode);
    EXPECT_EQ("other", list.back().m_strText);
    EXPECT_EQ(2u, Off_Msg.size());
    // Erasing needs a window of the ID, and an ID.
    DoMessage(hero, Message("", {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 4, 0, 1}), 0);
    DoMessage(hero, Message("", {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 3, 0, 1}), 0);
    EXPECT_EQ(2u, list.size());
    DoMessage(hero, Message("", {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 3, 0, 1}), 0);
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ("other", list.front().m_strText);
    EXPECT_EQ(1u, Off_Msg.size());
    // Nothing while the program closes.
    Play().AskQuit();
    DoMessage(hero, Message("late", {0, 0, 0, 0, 0, 0, 1}), 0);
    EXPECT_EQ(1u, list.size());
    Play().ClearQuit();
}
