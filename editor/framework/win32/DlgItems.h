// Lookups over a dialog's item vectors (FindCtrl, EnableCtrl, ShowCtrl) and
// the holder operation of heap dialogs and records (SafeDelete).
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/platform/Sys.h"
#include "common/util/CheckedVector.h"
#include "common/util/MesBox.h"

// The control of the first item whose id is wID. A missing id is a defect of
// the dialog: "コントロールID 【%u】 が見つかりません！" (only while the error
// log is on), the editor closes in order (its close handler destroys its
// top-level window), and null comes back.
template <class Item>
auto FindCtrl(cCheckedVector<Item>& items, WORD wID) -> decltype(&items.At(0).m_Ctrl)
{
    for (Item& item : items) {
        if (static_cast<WORD>(item.m_Ctrl.m_wID) == wID)
            return &item.m_Ctrl;
    }
    DebugBoxF("コントロールID 【%u】 が見つかりません！", static_cast<unsigned>(wID));
    SysRequestClose();
    return nullptr;
}

// Enable (a numeric edit with its up-down, a slider with its value edit).
template <class Item>
void EnableCtrl(cCheckedVector<Item>& items, WORD wID, int32_t bEnable)
{
    if (auto* c = FindCtrl(items, wID))
        c->Enable(bEnable);
}

// ShowWindow of the control: SW_SHOW for a non-zero flag, else SW_HIDE.
template <class Item>
void ShowCtrl(cCheckedVector<Item>& items, WORD wID, int32_t bShow)
{
    if (auto* c = FindCtrl(items, wID)) {
        if (c->m_hWnd)
            ShowWindow(c->m_hWnd, bShow ? SW_SHOW : SW_HIDE);
    }
}

// Deletes the held object (through its virtual destructor) and empties the
// holder; nothing for an empty holder.
template <class T>
void SafeDelete(T*& lpHolder)
{
    if (lpHolder) {
        delete lpHolder;
        lpHolder = nullptr;
    }
}
