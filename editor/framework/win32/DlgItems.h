// Lookups over a dialog's item vectors (FindCtrl, EnableCtrl, ShowCtrl) and
// the holder operation of heap dialogs and records (SafeDelete).
#pragma once
#include <cstdint>
#include <cstdlib>

#include "WinTypes.h"
#include "common/platform/Sys.h"
#include "common/util/CheckedVector.h"
#include "common/util/MesBox.h"

// A control id that a dialog asks for and does not have: reported (report
// and error log, an error box) and the editor asked to close through its
// ordinary close, which offers to save first.
void ReportMissingCtrl(WORD wID);

// The control of the first item whose id is wID; null for a missing id,
// which is a defect of the dialog (ReportMissingCtrl).
template <class Item>
auto FindCtrl(cCheckedVector<Item>& items, WORD wID) -> decltype(&items.At(0).m_Ctrl)
{
    for (Item& item : items) {
        if (static_cast<WORD>(item.m_Ctrl.m_wID) == wID)
            return &item.m_Ctrl;
    }
    ReportMissingCtrl(wID);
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
    if (auto* c = FindCtrl(items, wID))
        c->Show(bShow);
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
// The same for a plain block from malloc: freed without a destructor.
template <class T>
void SafeFree(T*& lpBlock)
{
    std::free(lpBlock);
    lpBlock = nullptr;
}
