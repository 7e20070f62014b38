/*
 * Opens the data sheet of a block record as the caller's current sheet; other kinds are refused.
 * The record is loaded first, then the other dialogs are locked and the slot changes hands, and
 * the window is built last. If that build fails, the slot ends null and the dialogs are enabled
 * again.
 */
#include "editor/palette/win32/OpenDataSheet.h"

#include <new>
#include <utility>

#include "common/util/MesBox.h"
#include "editor/palette/SheetRules.h"
#include "editor/palette/win32/BlockDataSheet.h"

bool DataSheetAvailable(int32_t kind) { return kind == kDataSheetBlock; }

bool OpenDataSheet(int32_t kind, cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                   std::function<void()> fnClosed)
{
    if (!DataSheetAvailable(kind) || !lppSlot)
        return false;
    auto* sheet = new (std::nothrow) cBlockDataSheet(kind, lpOwner, lpManager, lppSlot, std::move(fnClosed));
    if (!sheet) {
        OutOfMemory();
        return false;
    }
    // Neither the slot nor the dialogs have been changed here yet, so a failed load leaves an
    // earlier sheet in place.
    if (!sheet->OpenRecord()) {
        delete sheet;
        return false;
    }
    // The sheet behaves as a modal window: nothing else takes input meanwhile.
    if (lpManager)
        lpManager->EnableAll(0);
    // The slot takes the new sheet before the earlier one is destroyed, so it does not point at a
    // deleted sheet meanwhile.
    cPropSheet* earlier = *lppSlot;
    *lppSlot = sheet;
    delete earlier;
    if (!sheet->Build()) {
        *lppSlot = nullptr;
        delete sheet;
        if (lpManager)
            lpManager->EnableAll(1);
        return false;
    }
    return true;
}
