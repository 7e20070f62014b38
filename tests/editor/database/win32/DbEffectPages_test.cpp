// The effect pages of the database window driven as the author works them
// under Wine: "エフェクト" with its pattern list and the pattern dialog
// "アニメ", and the kind pages "キャラエフェクト" and "画面エフェクト", whose
// kind relabels, ranges and fills the five numbers; the tables read back by
// the game's reader, and a chara effect made here played by the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "common/window/GdiImage.h"
#include "editor/database/win32/DbEffectPages.h"
#include "game/data/records/EffectKinds.h"
#include "tests/editor/database/win32/DatabaseSheetTest.h"
#include "tests/game/play/GoldenRun.h"

using namespace db_test;
using namespace tw_test;

namespace {

const int kParamEdits[kEffectParamCount] = {IDC_DB_PARAM1, IDC_DB_PARAM2, IDC_DB_PARAM3, IDC_DB_PARAM4,
                                            IDC_DB_PARAM5};
const int kParamLabels[kEffectParamCount] = {IDC_DB_PARAM1_LABEL, IDC_DB_PARAM2_LABEL, IDC_DB_PARAM3_LABEL,
                                             IDC_DB_PARAM4_LABEL, IDC_DB_PARAM5_LABEL};
const int kParamSpins[kEffectParamCount] = {IDC_DB_PARAM1_SPIN, IDC_DB_PARAM2_SPIN, IDC_DB_PARAM3_SPIN,
                                            IDC_DB_PARAM4_SPIN, IDC_DB_PARAM5_SPIN};

template <class T>
std::vector<int32_t> ParamsOf(const T& record)
{
    return std::vector<int32_t>(std::begin(record.m_Params), std::end(record.m_Params));
}

std::vector<int32_t> Defaults(const cEffectParamDef& (*param)(int32_t, int32_t), int kind)
{
    std::vector<int32_t> v;
    for (int i = 0; i < kEffectParamCount; ++i)
        v.push_back(param(kind, i).m_nDefault);
    return v;
}

std::vector<std::string> ShownParams(cDialogBase* page)
{
    std::vector<std::string> v;
    for (int id : kParamEdits)
        v.push_back(Text(page, id));
    return v;
}

// The labels and enables of the five fields against the kind's definitions.
void ExpectLabelled(cDialogBase* page, const cEffectParamDef& (*param)(int32_t, int32_t), int kind)
{
    for (int i = 0; i < kEffectParamCount; ++i) {
        const cEffectParamDef& d = param(kind, i);
        EXPECT_EQ(Text(page, kParamLabels[i]), d.m_strLabel) << "kind " << kind << " parameter " << i + 1;
        EXPECT_EQ(Enabled(page, kParamEdits[i]), d.IsUsed()) << "kind " << kind << " parameter " << i + 1;
        EXPECT_EQ(Enabled(page, kParamSpins[i]), d.IsUsed()) << "kind " << kind << " parameter " << i + 1;
    }
}

// The swatch's centre as drawn into its back buffer.
COLORREF SwatchColour(cDbCharaEffectPage* page)
{
    GdiFlush();
    return GetPixel(page->Swatch()->m_Surface[1].m_hDC, 16, 16);
}

COLORREF PaletteColour(int i)
{
    const uint8_t* c = GdiPalette() + 4 * i;
    return RGB(c[2], c[1], c[0]);
}

// The editor palette as it was, put back when the test ends.
class cPaletteKept {
public:
    cPaletteKept() : m_Saved(GdiPalette(), GdiPalette() + 4 * 256) {}
    ~cPaletteKept() { std::copy(m_Saved.begin(), m_Saved.end(), GdiPalette()); }
    cPaletteKept(const cPaletteKept&) = delete;
    cPaletteKept& operator=(const cPaletteKept&) = delete;

private:
    std::vector<uint8_t> m_Saved;
};

class DbEffectPagesTest : public DatabaseSheetTest {};

} // namespace

TEST_F(DbEffectPagesTest, EffectFieldsAndPatternsAreEditedAndReadBackByTheGame)
{
    Database.m_Effects.resize(3);
    Database.m_Effects.At(2).m_strName = "満杯";
    Database.m_Effects.At(2).m_Patterns.resize(99);
    Open();
    auto* page = Page<cDbEffectPage>(kDbPageEffect);
    EXPECT_EQ(WindowText(Item(page, IDC_DB_EFFECT_GIANT)), L"巨大化を許可");
    Select(page, IDC_DB_EFFECT_LIST, {0});
    SetText(page, IDC_DB_PATH, "bmp\\effect\\bomb.bmp");
    ClickItem(page, IDC_DB_SAME_NAME);
    EXPECT_EQ(Text(page, IDC_DB_NAME), "bomb");
    // The sizes are held to the screen as they are typed.
    SetText(page, IDC_DB_EFFECT_WIDTH, "700");
    EXPECT_EQ(Text(page, IDC_DB_EFFECT_WIDTH), "640");
    SetText(page, IDC_DB_EFFECT_HEIGHT, "481");
    EXPECT_EQ(Text(page, IDC_DB_EFFECT_HEIGHT), "480");
    ClickItem(page, IDC_DB_EFFECT_GIANT);
    EXPECT_EQ(page->m_Work.At(1).m_nWidth, 640);
    EXPECT_EQ(page->m_Work.At(1).m_nHeight, 480);
    EXPECT_EQ(page->m_Work.At(1).m_bAllowGiant, 1);

    // A new effect has no pattern: "挿入" adds one, time 0 accepted.
    EXPECT_EQ(Rows(page, IDC_DB_PATTERN_LIST).size(), 1u);   // the separator
    const auto pattern = [](const wchar_t* frame, const wchar_t* time, int button) {
        return cDialogStep(L"アニメ", [=](HWND d) {
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_DB_CORNER)));
            KeepShot("effect_pattern.ppm");
            if (frame)
                SetDlgItemTextW(d, IDC_DB_EFFECT_FRAME, frame);
            if (time)
                SetDlgItemTextW(d, IDC_DB_EFFECT_TIME, time);
            PostMessageW(d, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        });
    };
    ASSERT_TRUE(AnswerDialogs({pattern(L"3", L"0", IDC_OK)}, [&] { ClickItem(page, IDC_DB_EFFECT_PATTERN_INSERT); }));
    ASSERT_EQ(page->m_Work.At(1).m_Patterns.Count(), 1);
    EXPECT_EQ(page->m_Work.At(1).m_Patterns.At(0).m_nTime, 0);
    EXPECT_EQ(Rows(page, IDC_DB_PATTERN_LIST).front(), "3-0");
    // Inserted before the current one; a cancelled insert leaves the list.
    Select(page, IDC_DB_PATTERN_LIST, {0});
    ASSERT_TRUE(AnswerDialogs({pattern(L"7", nullptr, IDC_OK)}, [&] { ClickItem(page, IDC_DB_EFFECT_PATTERN_INSERT); }));
    ASSERT_TRUE(
        AnswerDialogs({pattern(L"9", nullptr, IDC_CANCEL)}, [&] { ClickItem(page, IDC_DB_EFFECT_PATTERN_INSERT); }));
    const std::vector<std::string> rows = Rows(page, IDC_DB_PATTERN_LIST);
    ASSERT_EQ(rows.size(), 3u);   // and the separator
    EXPECT_EQ(rows[0], "7-1");
    EXPECT_EQ(rows[1], "3-0");
    // A double click edits as "編集" does: the frame held to 640; "編集" cancelled changes nothing.
    Select(page, IDC_DB_PATTERN_LIST, {1});
    ASSERT_TRUE(AnswerDialogs({pattern(L"999", L"1000", IDC_OK)}, [&] {
        SendMessageW(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_DB_PATTERN_LIST, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(Item(page, IDC_DB_PATTERN_LIST)));
        PumpMessages();
    }));
    EXPECT_EQ(Rows(page, IDC_DB_PATTERN_LIST).at(1), "640-999");
    ASSERT_TRUE(AnswerDialogs({pattern(L"1", L"1", IDC_CANCEL)}, [&] { ClickItem(page, IDC_DB_EFFECT_PATTERN_EDIT); }));
    EXPECT_EQ(Rows(page, IDC_DB_PATTERN_LIST).at(1), "640-999");
    KeepShot("effect.ppm");

    // The popup's "コピー" and "貼り付け", then the copy and paste of Ctrl+C
    // and Ctrl+V (the record list's key commands too), on the focused
    // pattern list: patterns copied into the record, no record.
    SetForegroundWindow(m_slot->m_hWnd);
    Select(page, IDC_DB_PATTERN_LIST, {0});
    SetFocus(Item(page, IDC_DB_PATTERN_LIST));
    SendMessageW(page->m_hWnd, WM_COMMAND, 40039, 0);   // "コピー"
    SendMessageW(page->m_hWnd, WM_COMMAND, 40040, 0);   // "貼り付け"
    PumpMessages();
    EXPECT_EQ(page->m_Work.At(1).m_Patterns.Count(), 3);
    EXPECT_EQ(page->m_Work.Count(), 3) << "the record list keeps its records";
    ASSERT_EQ(GetFocus(), Item(page, IDC_DB_PATTERN_LIST));
    Select(page, IDC_DB_PATTERN_LIST, {2});
    SendMessageW(page->m_hWnd, WM_COMMAND, 40001, 0);   // Ctrl+C's command
    SendMessageW(page->m_hWnd, WM_COMMAND, 40007, 0);   // Ctrl+V's command
    PumpMessages();
    const std::vector<std::string> pasted = Rows(page, IDC_DB_PATTERN_LIST);
    EXPECT_EQ(std::vector<std::string>(pasted.begin(), pasted.begin() + std::min<size_t>(pasted.size(), 4)),
              (std::vector<std::string>{"7-1", "7-1", "640-999", "640-999"}));
    EXPECT_EQ(page->m_Work.At(1).m_Patterns.Count(), 4);
    EXPECT_EQ(page->m_Work.Count(), 3) << "the record list keeps its records";

    // A right click on another record shows it from its first pattern.
    Select(page, IDC_DB_PATTERN_LIST, {3});
    ASSERT_TRUE(RightClickRow(page, IDC_DB_EFFECT_LIST, 1));
    EXPECT_EQ(Text(page, IDC_DB_NAME), "満杯");
    EXPECT_EQ(page->m_lpPatterns->GetCurSel(), 0);
    Select(page, IDC_DB_EFFECT_LIST, {0});

    // "削除" of every pattern leaves one; "編集" and a double click on the
    // separator row have nothing to edit.
    Select(page, IDC_DB_PATTERN_LIST, {0, 1, 2, 3});
    ClickItem(page, IDC_DB_EFFECT_PATTERN_DELETE);
    EXPECT_EQ(page->m_Work.At(1).m_Patterns.Count(), 1);
    Select(page, IDC_DB_PATTERN_LIST, {1});
    EXPECT_FALSE(
        AnswerDialogs({pattern(nullptr, nullptr, IDC_CANCEL)}, [&] { ClickItem(page, IDC_DB_EFFECT_PATTERN_EDIT); }));
    EXPECT_FALSE(AnswerDialogs({pattern(nullptr, nullptr, IDC_CANCEL)}, [&] {
        SendMessageW(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_DB_PATTERN_LIST, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(Item(page, IDC_DB_PATTERN_LIST)));
        PumpMessages();
    }));
    EXPECT_EQ(page->m_Work.At(1).m_Patterns.Count(), 1);

    // At 99 patterns "挿入" opens nothing; another record shows its own
    // patterns from the first.
    Select(page, IDC_DB_EFFECT_LIST, {1});
    EXPECT_EQ(Text(page, IDC_DB_NAME), "満杯");
    EXPECT_EQ(page->m_lpPatterns->GetCurSel(), 0);
    EXPECT_FALSE(AnswerDialogs({pattern(nullptr, nullptr, IDC_CANCEL)},
                               [&] { ClickItem(page, IDC_DB_EFFECT_PATTERN_INSERT); }));
    EXPECT_EQ(page->m_Work.At(2).m_Patterns.Count(), 99);

    Press(PSBTN_OK);
    cCheckedVector<cDbEffect> table;
    ASSERT_TRUE(LoadTableFile(table, DatabasePath(DB_EFFECT)));
    ASSERT_EQ(table.Count(), 3);
    const cDbEffect& e = table.At(1);
    EXPECT_EQ(e.m_strName.Str(), "bomb");
    EXPECT_EQ(e.m_strPath.Str(), "bmp\\effect\\bomb.bmp");
    EXPECT_EQ(e.m_bSameAsFileName, 1);
    EXPECT_EQ(e.m_nWidth, 640);
    EXPECT_EQ(e.m_nHeight, 480);
    EXPECT_EQ(e.m_bAllowGiant, 1);
    ASSERT_EQ(e.m_Patterns.Count(), 1);
    EXPECT_EQ(table.At(2).m_Patterns.Count(), 99);
}

TEST_F(DbEffectPagesTest, CharaEffectKindsRelabelRangeAndWriteTheirDefaults)
{
    const cPaletteKept palette;
    for (int i : {13, 16, 100, 200, 207})
        GdiPalette()[4 * i + 2] = static_cast<uint8_t>(i);   // a red of its own
    Database.m_CharaEffects.resize(4);
    auto& t = Database.m_CharaEffects;
    t.At(1).m_nKind = 13;   // 色変化
    const int32_t colour[] = {10, 1, 4, 100, 0};
    std::copy(std::begin(colour), std::end(colour), t.At(1).m_Params);
    t.At(2).m_nKind = 12;   // レンズ: the shift X of -16 .. 16 holds 50
    const int32_t lens[] = {10, 100, 5, 50, -3};
    std::copy(std::begin(lens), std::end(lens), t.At(2).m_Params);
    t.At(3).m_nKind = 99;   // no such kind
    const int32_t stale[] = {-5, 12000, 7, 7, 7};
    std::copy(std::begin(stale), std::end(stale), t.At(3).m_Params);
    Open();
    auto* page = Page<cDbCharaEffectPage>(kDbPageCharaEffect);
    // The first record: its kind labels the fields, nothing is written.
    EXPECT_EQ(page->RememberedKind(), 13);
    EXPECT_EQ(Text(page, IDC_DB_KIND), "色変化");
    ExpectLabelled(page, CharaEffectParam, 13);
    EXPECT_EQ(Text(page, IDC_DB_KIND_NOTE), CharaEffectNote(13));
    EXPECT_EQ(ParamsOf(page->m_Work.At(1)), std::vector<int32_t>(std::begin(colour), std::end(colour)));
    ASSERT_NE(nullptr, page->Swatch());
    EXPECT_TRUE(IsWindowVisible(Item(page, IDC_DB_SWATCH)));
    EXPECT_EQ(SwatchColour(page), PaletteColour(100));
    KeepShot("charaeffect.ppm");

    // Records of other kinds, one after the other: shown clamped by their
    // kind's range, never changed.
    for (int pass = 0; pass < 2; ++pass) {
        Select(page, IDC_DB_CHARAEFFECT_LIST, {1});
        EXPECT_EQ(page->RememberedKind(), 12);
        ExpectLabelled(page, CharaEffectParam, 12);
        EXPECT_EQ(ShownParams(page), (std::vector<std::string>{"10", "100", "5", "16", "-3"}));
        EXPECT_FALSE(IsWindowVisible(Item(page, IDC_DB_SWATCH)));
        // A kind no entry stands for: no labels, every field greyed, the
        // values shown as they are.
        Select(page, IDC_DB_CHARAEFFECT_LIST, {2});
        EXPECT_EQ(SendMessageW(Item(page, IDC_DB_KIND), CB_GETCURSEL, 0, 0), CB_ERR);
        ExpectLabelled(page, CharaEffectParam, 0);
        EXPECT_EQ(ShownParams(page), (std::vector<std::string>{"-5", "9999", "7", "7", "7"}));
        Select(page, IDC_DB_CHARAEFFECT_LIST, {0});
        EXPECT_EQ(ShownParams(page), (std::vector<std::string>{"10", "1", "4", "100", "0"}));
    }
    EXPECT_EQ(ParamsOf(page->m_Work.At(1)), std::vector<int32_t>(std::begin(colour), std::end(colour)));
    EXPECT_EQ(ParamsOf(page->m_Work.At(2)), std::vector<int32_t>(std::begin(lens), std::end(lens)));
    EXPECT_EQ(ParamsOf(page->m_Work.At(3)), std::vector<int32_t>(std::begin(stale), std::end(stale)));

    // A right click shows the record under the pointer as a click does: with
    // the menu dismissed, a rename keeps its numbers (the lens's range would
    // hold the colour at 16) and its own kind chosen again writes nothing.
    Select(page, IDC_DB_CHARAEFFECT_LIST, {1});
    ASSERT_TRUE(RightClickRow(page, IDC_DB_CHARAEFFECT_LIST, 0));
    EXPECT_EQ(page->RememberedKind(), 13);
    ExpectLabelled(page, CharaEffectParam, 13);
    EXPECT_EQ(ShownParams(page), (std::vector<std::string>{"10", "1", "4", "100", "0"}));
    SetText(page, IDC_DB_NAME, "夕焼け");
    Choose(page, IDC_DB_KIND, 12);   // 色変化 again
    EXPECT_EQ(page->m_Work.At(1).m_strName.Str(), "夕焼け");
    EXPECT_EQ(ParamsOf(page->m_Work.At(1)), std::vector<int32_t>(std::begin(colour), std::end(colour)));
    // A stale kind's greyed numbers are not read back: a rename keeps them.
    ASSERT_TRUE(RightClickRow(page, IDC_DB_CHARAEFFECT_LIST, 2));
    EXPECT_EQ(ShownParams(page), (std::vector<std::string>{"-5", "9999", "7", "7", "7"}));
    SetText(page, IDC_DB_NAME, "古い");
    EXPECT_EQ(page->m_Work.At(3).m_strName.Str(), "古い");
    EXPECT_EQ(page->m_Work.At(3).m_nKind, 99);
    EXPECT_EQ(ParamsOf(page->m_Work.At(3)), std::vector<int32_t>(std::begin(stale), std::end(stale)));

    // Another kind writes its defaults; the same kind again, or the list
    // opened and closed, keeps what the author typed.
    Select(page, IDC_DB_CHARAEFFECT_LIST, {1});
    Choose(page, IDC_DB_KIND, 5);   // 点滅
    EXPECT_EQ(page->m_Work.At(2).m_nKind, 6);
    EXPECT_EQ(ParamsOf(page->m_Work.At(2)), Defaults(CharaEffectParam, 6));
    ExpectLabelled(page, CharaEffectParam, 6);
    EXPECT_EQ(Text(page, IDC_DB_KIND_NOTE), CharaEffectNote(6));
    SetText(page, IDC_DB_PARAM2, "30");
    Choose(page, IDC_DB_KIND, 5);
    HWND combo = Item(page, IDC_DB_KIND);
    SendMessageW(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_DB_KIND, CBN_DROPDOWN), reinterpret_cast<LPARAM>(combo));
    SendMessageW(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_DB_KIND, CBN_CLOSEUP), reinterpret_cast<LPARAM>(combo));
    PumpMessages();
    EXPECT_EQ(page->m_Work.At(2).m_Params[1], 30);
    EXPECT_EQ(page->m_Work.At(2).m_Params[0], 10);

    // The colour kind: its defaults, the swatch following the colour typed,
    // held to the colour's range.
    Choose(page, IDC_DB_KIND, 12);   // 色変化
    EXPECT_EQ(ParamsOf(page->m_Work.At(2)), Defaults(CharaEffectParam, 13));
    EXPECT_TRUE(IsWindowVisible(Item(page, IDC_DB_SWATCH)));
    EXPECT_EQ(SwatchColour(page), PaletteColour(16));
    SetText(page, IDC_DB_PARAM4, "200");
    EXPECT_EQ(SwatchColour(page), PaletteColour(200));
    SetText(page, IDC_DB_PARAM4, "300");
    EXPECT_EQ(Text(page, IDC_DB_PARAM4), "207");
    EXPECT_EQ(SwatchColour(page), PaletteColour(207));
    EXPECT_EQ(page->m_Work.At(2).m_Params[3], 207);
    KeepShot("charaeffect_colour.ppm");

    // "新規": kind 1 and zeros until a kind is picked.
    ClickItem(page, IDC_DB_NEW);
    ASSERT_EQ(page->m_Work.Count(), 5);
    EXPECT_EQ(page->m_Work.At(4).m_nKind, 1);
    EXPECT_EQ(ParamsOf(page->m_Work.At(4)), std::vector<int32_t>(5, 0));

    Press(PSBTN_OK);
    cCheckedVector<cDbCharaEffect> table;
    ASSERT_TRUE(LoadTableFile(table, DatabasePath(DB_CHARAEFFECT)));
    ASSERT_EQ(table.Count(), 5);
    EXPECT_EQ(table.At(2).m_nKind, 13);
    EXPECT_EQ(table.At(2).m_Params[3], 207);
    EXPECT_EQ(ParamsOf(table.At(1)), std::vector<int32_t>(std::begin(colour), std::end(colour)));
    EXPECT_EQ(ParamsOf(table.At(3)), std::vector<int32_t>(std::begin(stale), std::end(stale)));
    EXPECT_EQ(table.At(3).m_nKind, 99);
}

TEST_F(DbEffectPagesTest, ScreenEffectsHaveNoSwatchAndKeepNegativeValues)
{
    Database.m_ScrEffects.resize(3);
    auto& t = Database.m_ScrEffects;
    t.At(1).m_nKind = 1;   // 移動: coordinates below 0 allowed
    const int32_t move[] = {10, -300, -20, 640, 0};
    std::copy(std::begin(move), std::end(move), t.At(1).m_Params);
    t.At(2).m_nKind = 2;   // 振動（横）
    Open();
    auto* page = Page<cDbScrEffectPage>(kDbPageScrEffect);
    EXPECT_EQ(nullptr, Item(page, IDC_DB_SWATCH));
    EXPECT_EQ(Text(page, IDC_DB_KIND), "移動");
    ExpectLabelled(page, ScrEffectParam, 1);
    EXPECT_EQ(ShownParams(page), (std::vector<std::string>{"10", "-300", "-20", "640", "0"}));
    Select(page, IDC_DB_SCREFFECT_LIST, {1});
    ExpectLabelled(page, ScrEffectParam, 2);
    // Kind 2 over its own defaults, then kind 13 (the last).
    Choose(page, IDC_DB_KIND, 12);
    EXPECT_EQ(ParamsOf(page->m_Work.At(2)), Defaults(ScrEffectParam, 13));
    ExpectLabelled(page, ScrEffectParam, 13);
    KeepShot("screffect.ppm");
    // "データ数" shows the record anew with its own kind's labels.
    Select(page, IDC_DB_SCREFFECT_LIST, {0});
    ASSERT_TRUE(Count(page, 4));
    EXPECT_EQ(page->m_Work.Count(), 5);
    ExpectLabelled(page, ScrEffectParam, 1);
    EXPECT_EQ(page->RememberedKind(), 1);
    // Copy and paste over record 2: the pasted kind's labels, no defaults.
    SetFocus(Item(page, IDC_DB_SCREFFECT_LIST));
    SendMessageW(page->m_hWnd, WM_COMMAND, 40001, 0);   // Ctrl+C's command
    Select(page, IDC_DB_SCREFFECT_LIST, {1});
    ExpectLabelled(page, ScrEffectParam, 13);
    SetFocus(Item(page, IDC_DB_SCREFFECT_LIST));
    SendMessageW(page->m_hWnd, WM_COMMAND, 40007, 0);   // Ctrl+V's command
    PumpMessages();
    ExpectLabelled(page, ScrEffectParam, 1);
    EXPECT_EQ(page->RememberedKind(), 1);
    EXPECT_EQ(ParamsOf(page->m_Work.At(2)), std::vector<int32_t>(std::begin(move), std::end(move)));
    Press(PSBTN_OK);
    cCheckedVector<cDbScrEffect> table;
    ASSERT_TRUE(LoadTableFile(table, DatabasePath(DB_SCREFFECT)));
    EXPECT_EQ(ParamsOf(table.At(1)), std::vector<int32_t>(std::begin(move), std::end(move)));
}

// ---- a chara effect made in the page, played by the game ----

namespace {
class CharaEffectPlayed : public GoldenRunTest, public cDbSheetDriver {
protected:
    void SetUp() override
    {
        GoldenRunTest::SetUp();
        NoteEditorState();
    }
    void TearDown() override
    {
        CloseAndCheck();
        GoldenRunTest::TearDown();
    }
    // A box would hold the test up: caught, and none is expected.
    ed_test::BoxCatcher m_boxes;
    // Frames stepped as the play frame does, the charas' effects stepped as
    // their drawing steps them (no window: the hidden path); after each
    // frame in dumpAt the world and every chara's effect.
    std::string RunWithEffects(int last, std::initializer_list<int> dumpAt)
    {
        std::string out;
        while (m_nFrame < last) {
            const int f = ++m_nFrame;
            Play().UpdatePlay();
            for (cGameComChara* c : CharaList)
                if (c->m_CharaEffect.m_nIndex && c->RunEffectHidden(0))
                    c->m_CharaEffect.Stop();
            if (std::find(dumpAt.begin(), dumpAt.end(), f) == dumpAt.end())
                continue;
            out += "== frame " + std::to_string(f) + " ==\n" + Play().DumpWorld();
            for (const cGameComChara* c : CharaList) {
                char line[160];
                std::snprintf(line, sizeof line, "effect %d kind %d value %.6f step %.6f state %d/%d\n",
                              c->m_CharaEffect.m_nIndex, c->m_CharaEffect.Kind(), c->m_CharaEffect.m_Entry.m_dValue,
                              c->m_CharaEffect.m_Entry.m_dStep, c->m_CharaEffect.m_Entry.m_nState1,
                              c->m_CharaEffect.m_Entry.m_nState2);
                out += line;
            }
        }
        return out;
    }
};
} // namespace

TEST_F(CharaEffectPlayed, AWaveMadeInThePageRunsInTheGame)
{
    Open();
    auto* page = Page<cDbCharaEffectPage>(kDbPageCharaEffect);
    ClickItem(page, IDC_DB_NEW);
    const int32_t index = page->m_Work.Count() - 1;
    SetText(page, IDC_DB_NAME, "ゆらめき");
    Choose(page, IDC_DB_KIND, 3);   // 波（横）
    SetText(page, IDC_DB_PARAM1, "3");
    SetText(page, IDC_DB_PARAM3, "20");
    Press(PSBTN_OK);
    EXPECT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Boxes().front();
    // The game's reader.
    ASSERT_TRUE(Database.LoadAll());
    ASSERT_TRUE(Database.m_CharaEffects.InRange(index));
    const cDbCharaEffect& made = Database.m_CharaEffects.At(index);
    EXPECT_EQ(made.m_strName.Str(), "ゆらめき");
    EXPECT_EQ(made.m_nKind, 4);
    EXPECT_EQ(ParamsOf(made), (std::vector<int32_t>{3, 0, 20, 2, 2}));

    PlainStage(24, 15, 2, 12);
    Solid(0, 23, 13, 14);
    cEdChara c = Enemy();
    c.m_byFlying = 1;
    c.m_byCopies = 0;
    c.m_Flows.clear();
    c.m_sInitEffect = static_cast<int16_t>(index);
    c.m_byInitEffectMode = 0;
    c.m_bInitEffectLoop = 0;
    Place(c, 8, 6);
    Start();
    ASSERT_EQ(1, CharaList.Count());
    ExpectGolden("chara_effect_wave", RunWithEffects(24, {1, 9, 18, 19, 24}));
}
