#include "editor/framework/win32/DlgItems.h"

#include "common/log/Log.h"
#include "editor/framework/EdClose.h"

void ReportMissingCtrl(WORD wID)
{
    // Shown whether or not the error log is on: the dialog cannot work, and
    // the author should know why the editor is about to close. The box writes
    // the report's line.
    const unsigned id = wID;
    ErrorLogF("コントロールID 【%u】 が見つかりません！", id);
    ErrBoxF("コントロールID 【%u】 が見つかりません！", id);
    EditorOfferClose();
}
