#include "editor/objects/sheets/win32/OpenDataSheet.h"

#include <new>
#include <utility>

#include "common/util/MesBox.h"
#include "editor/objects/sheets/SheetRules.h"
#include "editor/objects/sheets/win32/BlockDataSheet.h"
#include "editor/objects/sheets/win32/CharaDataSheet.h"
#include "editor/objects/sheets/win32/ItemDataSheet.h"

bool OpenDataSheet(int32_t kind, cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                   std::function<void()> fnClosed)
{
    if (kind < kDataSheetBlock || kind > kDataSheetItem || !lppSlot)
        return false;
    cDataSheetBase* sheet = nullptr;
    if (kind == kDataSheetChara)
        sheet = new (std::nothrow) cCharaDataSheet(kind, lpOwner, lpManager, lppSlot, std::move(fnClosed));
    else if (kind == kDataSheetItem)
        sheet = new (std::nothrow) cItemDataSheet(kind, lpOwner, lpManager, lppSlot, std::move(fnClosed));
    else
        sheet = new (std::nothrow) cBlockDataSheet(kind, lpOwner, lpManager, lppSlot, std::move(fnClosed));
    if (!sheet) {
        OutOfMemory();
        return false;
    }
    if (!sheet->OpenRecord()) {
        delete sheet;
        return false;
    }
    // The sheet behaves as a modal window: nothing else takes input
    // meanwhile. The hold is the sheet's own (the manager gives it back when
    // the sheet closes or goes), so an earlier sheet deleted here takes its
    // hold with it.
    if (lpManager)
        lpManager->HoldForSheet(sheet);
    cPropSheet* earlier = *lppSlot;
    *lppSlot = sheet;
    delete earlier;
    bool built = false;
    if (kind == kDataSheetChara)
        built = static_cast<cCharaDataSheet*>(sheet)->Build();
    else if (kind == kDataSheetItem)
        built = static_cast<cItemDataSheet*>(sheet)->Build();
    else
        built = static_cast<cBlockDataSheet*>(sheet)->Build();
    if (!built) {
        *lppSlot = nullptr;
        delete sheet;
        return false;
    }
    return true;
}
