// cDataMoveDialog: "データの移動" (dialog 138), run modally by a palette
// window to move, copy-insert or delete a range of its list. It reads as
// one sentence: [from] "～" [to] "番を" [destination] "番へ" [operation].
// OK runs the operation (cPaletteList::MoveEntries) and ends with IDOK;
// Cancel and the close box change nothing.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "editor/framework/win32/RecordDialog.h"
#include "editor/objects/palettes/PaletteList.h"
#include "editor/objects/palettes/win32/DataMoveDialogIds.h"

// The dialog's fields: 1, 1, 1 and "移動" at the start.
struct cDataMoveArgs {
    int32_t m_nFrom = 1;
    int32_t m_nTo = 1;
    int32_t m_nDest = 1;
    int32_t m_nMode = 0;
};

class cDataMoveDialog : public cRecordDialog<cDataMoveArgs> {
public:
    // Over the list of side and kind, its top-left at the screen point
    // (x, y); lpArgs is the caller's (kept while the dialog runs).
    cDataMoveDialog(cDataMoveArgs* lpArgs, cWindowBase* lpParent, cDlgManager* lpManager, int32_t side,
                    int32_t kind, int32_t x, int32_t y);
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // The destination only for a move or a copy.
    void UpdateCtrls() override;

protected:
    void OnOK() override;

private:
    cPaletteList m_List;
    int32_t m_nX, m_nY;
};
