// Opening a data sheet: what the windows that open one do (the palette
// windows, the stage editor's parameter pen and right double click, the
// project options' default records). Window thread only.
#pragma once
#include <cstdint>
#include <functional>

#include "editor/framework/win32/PropSheet.h"

// The sheet of kind over the edit state's sheet context, record and index
// (which the caller sets): every window of the manager disabled by the
// sheet's own hold (cDlgManager::HoldForSheet: given back before the closed
// sheet's window goes, or when the sheet is deleted), the sheet that
// *lppSlot holds deleted with its hold, the new one made there, owned by
// lpOwner; fnClosed runs when the author has closed it, with the windows
// enabled again. False, with nothing disabled or replaced, when kind is none
// of kDataSheetBlock .. kDataSheetItem or the context names no record; false with the windows
// enabled again when its window cannot be made.
bool OpenDataSheet(int32_t kind, cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                   std::function<void()> fnClosed);
