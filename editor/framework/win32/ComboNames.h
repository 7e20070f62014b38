// The combo boxes of the choosers: a name list rebuilt in place, and the
// preview of the sound entry a combo box has selected.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/util/CheckedVector.h"
#include "editor/framework/NameList.h"
#include "editor/framework/win32/ComboCtrl.h"
#include "editor/framework/win32/DlgItems.h"
#include "game/data/records/Database.h"

// The short-form name list of the table into list, shown by the combo box of
// the id (its selection kept while it is still in range). Nothing when the
// dialog lacks the id (which is reported).
template <class V, class T>
void SetComboNameList(cCheckedVector<cComboItem<V>>& combos, WORD wID, cCheckedVector<cString>& list,
                      const cCheckedVector<T>& table)
{
    MakeNameList(list, table);
    if (auto* c = FindCtrl(combos, wID))
        c->SetStrings(&list);
}

// Plays the entry of the project's sound table that the combo box of the id
// has selected (PlaySoundEntry); 1 when a sound started, else 0.
template <class V>
int32_t PlayComboSound(HWND hOwner, cCheckedVector<cComboItem<V>>& combos, WORD wID)
{
    auto* c = FindCtrl(combos, wID);
    if (!c)
        return 0;
    return PlaySoundEntry(hOwner, Database.m_Sounds, static_cast<int32_t>(c->GetCurData()));
}
