// The record lists of the database pages open their pattern dialogs under
// Wine: "編集" of the slot list edits the selected slot's patterns in
// "アニメパターン" (221); "挿入" and "編集" of the effect patterns insert and
// edit a pattern in "アニメ" (236). OK stores, Cancel leaves the record (and
// removes an inserted one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "editor/database/win32/DbPatternDialogs.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/ScriptedDialog.h"
#include "tests/common/window/win32/WindowTestSupport.h"

using namespace tw_test;

namespace {

enum : WORD { kDbTestPage = 9103 };

void Press(HWND dlg, int id) { SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id)); }

class cDbTestPage : public cScriptedDialog<cDbTestPage> {
public:
    cDbTestPage() : cScriptedDialog(kDbTestPage)
    {
        m_Set.m_Slots.At(1).m_Patterns.resize(2);
        SetDbAnimeSlotListParam(m_SlotList.m_Param, &m_Set.m_Slots);
        m_Effect.m_Patterns.resize(3);
        for (int i = 0; i < 3; ++i)
            m_Effect.m_Patterns.At(i).m_nCell = 32 * i;
        SetDbEffectPatternListParam(m_PatternList.m_Param, &m_Effect.m_Patterns);
    }

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        cDialogBase::OnInitDialog(wParam, lParam);
        AttachList(m_SlotList);
        AttachList(m_PatternList);
        m_PatternList.m_Ctrl.SetMenuAccel(kDbPatternCommands.wAccelTable, kDbPatternCommands.wMenu,
                                          kDbPatternCommands.nMode, kDbPatternCommands.nSet);
        return 0;
    }

    void OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        cDialogBase::OnCommand(wParam, lParam);
        WORD id = LOWORD(wParam), code = HIWORD(wParam);
        if (id == kDbAnimeListID && code == LBN_SELCHANGE)
            m_SlotList.m_Ctrl.ReadSel();
        else if (id == IDC_DB_PATTERN_LIST && code == LBN_SELCHANGE)
            m_PatternList.m_Ctrl.ReadSel();
        else if (id == kDbSlotEditButtonID && code == BN_CLICKED)
            m_nResult = m_SlotList.m_Ctrl.EditSel(m_lpAnimeDialog, nullptr, 0, 1);
        else if (id == kDbEffectPatternEditID && code == BN_CLICKED)
            m_nResult = m_PatternList.m_Ctrl.EditSel(m_lpEffectDialog, nullptr, 0, 1);
        else if (id == kDbEffectPatternInsertID && code == BN_CLICKED)
            m_nResult =
                m_PatternList.m_Ctrl.InsertEdit(m_lpEffectDialog, nullptr, 0, 1);
        RedrawList();
    }

    void Click(WORD id) { Press(m_hWnd, id); }
    void SelectSlot(int row)
    {
        SendMessageW(GetDlgItem(m_hWnd, kDbAnimeListID), LB_SETCURSEL, row, 0);
        m_SlotList.m_Ctrl.ReadSel();
    }
    void SelectPattern(int row)
    {
        HWND l = GetDlgItem(m_hWnd, IDC_DB_PATTERN_LIST);
        SendMessageW(l, LB_SETSEL, FALSE, -1);
        SendMessageW(l, LB_SETSEL, TRUE, row);
        SendMessageW(l, LB_SETCARETINDEX, row, 0);
        m_PatternList.m_Ctrl.ReadSel();
    }

    int32_t m_nResult = -1;
    cDbAnimeSet m_Set;
    cDbEffect m_Effect;
    cListItem<cDbAnime> m_SlotList;
    cListItem<cDbEffectPattern> m_PatternList;
    cDbAnimePatternDialog* m_lpAnimeDialog = nullptr;
    cDbEffectPatternDialog* m_lpEffectDialog = nullptr;
};

// Runs the click with a script for the pattern dialog that it opens.
void WithDialog(const wchar_t* caption, std::function<void(HWND)> inner, std::function<void()> click)
{
    cDialogDriver driver({{caption, std::move(inner)}});
    click();
}

} // namespace

TEST(DbPatternDialogs, SlotEditOpensTheAnimationPatternsOfTheSelectedSlot)
{
    cDbTestPage page;
    int opened = 0, rowsSeen = 0;
    int32_t okResult = -1, cancelResult = -1, noneResult = -1;
    POINT dialogCentre = {}, listCentre = {};
    auto centre = [](HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    std::vector<std::wstring> slotRows;
    page.Run([&](cDbTestPage& p) {
        // Away from the screen's edges, so that the dialog centred on the
        // list is not pushed back inside the work area.
        SetWindowPos(p.m_hWnd, nullptr, 300, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        p.SelectSlot(1);
        // OK after inserting a pattern: the slot now has three.
        WithDialog(L"アニメパターン", [&](HWND dlg) {
            ++opened;
            // Opened on the list that passed itself as the anchor, centred.
            dialogCentre = centre(dlg);
            listCentre = centre(GetDlgItem(p.m_hWnd, kDbAnimeListID));
            HWND list = GetDlgItem(dlg, IDC_DB_PATTERN_LIST);
            rowsSeen = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
            SetFocus(list);
            SendMessageW(dlg, WM_COMMAND, 40033, 0);   // Ctrl+I's command: insert
            Press(dlg, IDC_OK);
        }, [&] { p.Click(kDbSlotEditButtonID); });
        okResult = p.m_nResult;
        // Cancel after inserting: nothing changes.
        WithDialog(L"アニメパターン", [&](HWND dlg) {
            ++opened;
            SetFocus(GetDlgItem(dlg, IDC_DB_PATTERN_LIST));
            SendMessageW(dlg, WM_COMMAND, 40033, 0);
            Press(dlg, IDC_CANCEL);
        }, [&] { p.Click(kDbSlotEditButtonID); });
        cancelResult = p.m_nResult;
        HWND slots = GetDlgItem(p.m_hWnd, kDbAnimeListID);
        for (int i = 0; i < 4; ++i) {
            wchar_t w[64] = {};
            SendMessageW(slots, LB_GETTEXT, i, reinterpret_cast<LPARAM>(w));
            slotRows.push_back(w);
        }
        // No slot selected: no dialog.
        SendMessageW(slots, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        WithDialog(L"アニメパターン", [&](HWND dlg) { ++opened; Press(dlg, IDC_CANCEL); },
                   [&] { p.Click(kDbSlotEditButtonID); });
        noneResult = p.m_nResult;
    });
    EXPECT_EQ(rowsSeen, 3);   // two patterns and the separator
    EXPECT_EQ(okResult, 1);
    EXPECT_EQ(cancelResult, 0);
    EXPECT_EQ(noneResult, 0);
    EXPECT_EQ(opened, 2);
    EXPECT_LE(std::abs(dialogCentre.x - listCentre.x), 12);
    EXPECT_LE(std::abs(dialogCentre.y - listCentre.y), 20);
    EXPECT_EQ(page.m_Set.m_Slots.At(1).m_Patterns.Count(), 3);
    EXPECT_EQ(slotRows[1], L"立ち移動 ×3");
    EXPECT_EQ(page.m_lpAnimeDialog, nullptr);
}

TEST(DbPatternDialogs, InsertEditAddsAPatternOnlyWhenConfirmed)
{
    cDbTestPage page;
    int32_t okResult = -1, cancelResult = -1, editResult = -1;
    int curAfterOk = -1;
    page.Run([&](cDbTestPage& p) {
        p.SelectPattern(1);
        WithDialog(L"アニメ", [&](HWND dlg) {
            SetDlgItemTextW(dlg, IDC_DB_EFFECT_FRAME, L"96");
            Press(dlg, IDC_OK);
        }, [&] { p.Click(kDbEffectPatternInsertID); });
        okResult = p.m_nResult;
        curAfterOk = p.m_PatternList.m_Ctrl.m_nCurRow;
        WithDialog(L"アニメ", [&](HWND dlg) { Press(dlg, IDC_CANCEL); },
                   [&] { p.Click(kDbEffectPatternInsertID); });
        cancelResult = p.m_nResult;
        // Edit of the selected pattern.
        p.SelectPattern(0);
        WithDialog(L"アニメ", [&](HWND dlg) {
            SetDlgItemTextW(dlg, IDC_DB_EFFECT_TIME, L"7");
            Press(dlg, IDC_OK);
        }, [&] { p.Click(kDbEffectPatternEditID); });
        editResult = p.m_nResult;
    });
    EXPECT_EQ(okResult, 1);
    EXPECT_EQ(curAfterOk, 2);   // the row after the new one: the formerly selected pattern
    EXPECT_EQ(cancelResult, 0);
    EXPECT_EQ(editResult, 1);
    ASSERT_EQ(page.m_Effect.m_Patterns.Count(), 4);
    EXPECT_EQ(page.m_Effect.m_Patterns.At(0).m_nTime, 7);
    EXPECT_EQ(page.m_Effect.m_Patterns.At(1).m_nCell, 96);
    EXPECT_EQ(page.m_Effect.m_Patterns.At(2).m_nCell, 32);
    EXPECT_EQ(page.m_lpEffectDialog, nullptr);
}
