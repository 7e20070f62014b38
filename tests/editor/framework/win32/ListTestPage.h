// The record list test page (resource 9102 of ListTest.rc): a table of
// animations (extended selection, numbered from record 1, a separator, menus
// 112 and accelerators 105), the pattern list of the selected animation
// (menus 115, accelerators 108) and a single-selection list of four slots
// without menu. It routes the lists' commands as a database page does and
// shows a list's popup menu on a right click. A script runs inside the
// modal loop.
#pragma once
#include "editor/framework/win32/ListCtrl.h"
#include "game/data/records/DbAnime.h"
#include "tests/common/window/win32/ScriptedDialog.h"

namespace tw_test {

enum : WORD { kListPage = 9102, kTableList = 1160, kPatternList = 1206, kSlotList = 1161 };

inline void AnimeRow(cString& out, int32_t, const cDbAnime* a) { out.Format("%s", a->m_strName.c_str()); }
inline void PatternRow(cString& out, int32_t, const cDbAnimePattern* p)
{
    if (p->m_bRunCommand)
        out.Format("実行 %d-%d", p->m_nCell, p->m_nTime);
    else
        out.Format("%d-%d", p->m_nCell, p->m_nTime);
}

class cListTestPage : public cScriptedDialog<cListTestPage> {
public:
    cListTestPage() : cScriptedDialog(kListPage)
    {
        for (int i = 0; i < 12; ++i) {
            cDbAnime a;
            a.m_strName.Format("アニメ%d", i);
            m_Animes.push_back(a);
        }
        m_Table.m_Param.Set(kTableList, &m_Animes, &m_Work, &m_Edit, 1, AnimeRow, 1, 1, 999, 1, 1, 0);
        m_Patterns.m_Param.Set(kPatternList, nullptr, &m_Edit.m_Patterns, &m_EditPattern, 1, PatternRow, 0, 1, 99, 0,
                               1, 0);
        m_Slots.resize(4);
        m_Slot.m_Param.Set(kSlotList, nullptr, &m_Slots, nullptr, 0, AnimeRow, 0, 4, 4, 0, 0, 0);
    }

    // A right click on a list: its row under the point is chosen and its menu shown.
    bool OnTestMessage(UINT message, WPARAM, LPARAM lParam) override
    {
        if (message != WM_CONTEXTMENU)
            return false;
        int32_t x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
        for (cListCtrlBase* l : {static_cast<cListCtrlBase*>(&m_Table.m_Ctrl),
                                 static_cast<cListCtrlBase*>(&m_Patterns.m_Ctrl),
                                 static_cast<cListCtrlBase*>(&m_Slot.m_Ctrl)}) {
            if (l->SelectAtPoint(x, y)) {
                ++m_nPopups;
                l->TrackPopup(x, y);
                break;
            }
        }
        return true;
    }

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        cDialogBase::OnInitDialog(wParam, lParam);
        m_lpListProcBefore = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(Item(kTableList), GWLP_WNDPROC));
        AttachList(m_Table);
        m_Table.m_Ctrl.SetMenuAccel(105, 112, 0, 1);
        AttachList(m_Patterns);
        m_Patterns.m_Ctrl.SetMenuAccel(108, 115, 1, 1);
        AttachList(m_Slot);
        return 0;
    }

    void OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        cDialogBase::OnCommand(wParam, lParam);
        WORD id = LOWORD(wParam), code = HIWORD(wParam);
        if (lParam && code == LBN_SELCHANGE) {
            if (id == kTableList) {
                m_Table.m_Ctrl.ReadSel();
                m_Patterns.m_Ctrl.DataToCtrl();
            } else if (id == kPatternList) {
                m_Patterns.m_Ctrl.ReadSel();
            } else if (id == kSlotList) {
                m_Slot.m_Ctrl.ReadSel();
            }
        }
        if (lParam)
            return;
        // Accelerator and menu commands: the focused list takes its own.
        for (cListCtrlBase* l : {static_cast<cListCtrlBase*>(&m_Table.m_Ctrl),
                                 static_cast<cListCtrlBase*>(&m_Patterns.m_Ctrl)}) {
            if (l->OnAccelCommand(wParam) || l->OnMenuCommand(wParam))
                ++m_nCommandsRun;
        }
        // Repainting was switched off by the routing; every list shows again.
        RedrawList();
    }

    WNDPROC m_lpListProcBefore = nullptr;
    int m_nPopups = 0;
    int m_nCommandsRun = 0;

    cCheckedVector<cDbAnime> m_Animes;   // the project's table (record 0 hidden)
    cCheckedVector<cDbAnime> m_Work;     // the page's copy
    cDbAnime m_Edit;                     // the page's edit record
    cDbAnimePattern m_EditPattern;
    cCheckedVector<cDbAnime> m_Slots;
    cListItem<cDbAnime> m_Table;
    cListItem<cDbAnimePattern> m_Patterns;
    cListItem<cDbAnime> m_Slot;
};

} // namespace tw_test
