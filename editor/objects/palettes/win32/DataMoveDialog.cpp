/*
 * Asks for a range, a destination and an operation, and on OK passes them to
 * cPaletteList::MoveEntries. The fields edit the working copy m_Work; OnOK reads the caller's
 * record after Store has succeeded.
 */
#include "editor/objects/palettes/win32/DataMoveDialog.h"

#include <algorithm>

#include "WinTypes.h"
#include "editor/objects/palettes/DataMove.h"


namespace {
const char* const kModeNames[] = {"移動", "コピー＆挿入", "削除", ""};
}

cDataMoveDialog::cDataMoveDialog(cDataMoveArgs* lpArgs, cWindowBase* lpParent, cDlgManager* lpManager, int32_t side,
                                 int32_t kind, int32_t x, int32_t y)
    : cRecordDialog(lpArgs, IDD_DATA_MOVE, lpParent, lpManager, nullptr, 0), m_List(side, kind), m_nX(x), m_nY(y)
{
    // Entry 0 is never in a range; the destination may be the end.
    const int32_t count = m_List.Count();
    // Keeps the limits valid for a list holding only entry 0: the range is then 1 to 1.
    const int32_t last = std::max(count - 1, 1);
    BindValue(IDC_DATA_MOVE_FROM, &m_Work.m_nFrom, 1, last, IDC_DATA_MOVE_FROM_SPIN);
    BindValue(IDC_DATA_MOVE_TO, &m_Work.m_nTo, 1, last, IDC_DATA_MOVE_TO_SPIN);
    // One more than the range's limit: with 5 entries, 5 means after the last entry, 4.
    BindValue(IDC_DATA_MOVE_DEST, &m_Work.m_nDest, 1, std::max(count, 1), IDC_DATA_MOVE_DEST_SPIN);
    BindCombo(IDC_DATA_MOVE_MODE, &m_Work.m_nMode, kModeNames, 0);
}

LRESULT cDataMoveDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cRecordDialog::OnInitDialog(wParam, lParam);
    // At the palette window's place, kept whole inside the work area (a
    // palette at the screen's edge would leave OK off the screen).
    int32_t x = m_nX, y = m_nY;
    RECT r = {}, work = {};
    if (GetWindowRect(m_hWnd, &r) && SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
        // The outer max lets the left edge win if the dialog is wider than the work area. With a
        // work area of 0 to 1920 and a width of 400, x = 1800 becomes 1520.
        x = std::max<int32_t>(work.left, std::min<int32_t>(x, work.right - (r.right - r.left)));
        y = std::max<int32_t>(work.top, std::min<int32_t>(y, work.bottom - (r.bottom - r.top)));
    }
    Move(x, y);
    return 0;
}

void cDataMoveDialog::UpdateCtrls()
{
    auto* mode = CtrlOf<cComboCtrl<int32_t>>(IDC_DATA_MOVE_MODE);
    if (mode)
        EnableItem(IDC_DATA_MOVE_DEST, mode->GetCurData() != kDataDelete);
}

void cDataMoveDialog::OnOK()
{
    if (!Store())
        return End(0);
    // The result is not looked at: the dialog ends with IDOK even if the operation changed
    // nothing.
    m_List.MoveEntries(m_lpRecord->m_nMode, m_lpRecord->m_nFrom, m_lpRecord->m_nTo, m_lpRecord->m_nDest);
    End(IDOK);
}
