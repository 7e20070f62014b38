/*
 * Keeps a list's selection as rows and flags of its own and pushes it to the list box, so that it
 * survives a refill of the rows. SetSel, SetSelOnly and SelectAtPoint change the current row, and
 * Refresh puts everything back once the rows are in place, repairing a selection that was lost.
 * The command half stores seven accelerator and seven menu ids by operation position; KeyDown
 * turns keys into ids, and RunIdCommand turns ids back into operations.
 */
#include "editor/framework/ListState.h"

#include <algorithm>

#include "common/util/MesBox.h"
#include "editor/framework/ListCommandIds.h"

namespace {
// Accelerator ids: Ctrl+X, C, V, I (append in mode 0, insert in mode 1),
// Delete (clear in mode 0, delete in mode 1).
const cListIdSet kIdSets[] = {
    {1, 0, IDR_LIST1_KEYS,
     {IDM_LIST1_CUT_KEY, IDM_LIST1_COPY_KEY, IDM_LIST1_PASTE_KEY, IDM_LIST1_APPEND_KEY, 0, IDM_LIST1_CLEAR_KEY, 0},
     IDR_LIST1_MENU,
     {IDM_LIST1_CUT, IDM_LIST1_COPY, IDM_LIST1_PASTE, 0, 0, IDM_LIST1_CLEAR, 0}},
    {1, 1, IDR_LIST1_INSERT_KEYS,
     {IDM_LIST1_CUT_KEY, IDM_LIST1_COPY_KEY, IDM_LIST1_PASTE_KEY, 0, IDM_LIST1_INSERT_KEY, 0, IDM_LIST1_DELETE_KEY},
     IDR_LIST1_INSERT_MENU,
     {IDM_LIST1_CUT, IDM_LIST1_COPY, IDM_LIST1_PASTE, 0, IDM_LIST1_INSERT, 0, IDM_LIST1_DELETE}},
    {2, 0, IDR_LIST2_KEYS,
     {IDM_LIST2_CUT_KEY, IDM_LIST2_COPY_KEY, IDM_LIST2_PASTE_KEY, IDM_LIST2_APPEND_KEY, 0, IDM_LIST2_CLEAR_KEY, 0},
     IDR_LIST2_MENU,
     {IDM_LIST2_CUT, IDM_LIST2_COPY, IDM_LIST2_PASTE, 0, 0, IDM_LIST2_CLEAR, 0}},
    {2, 1, IDR_LIST2_INSERT_KEYS,
     {IDM_LIST2_CUT_KEY, IDM_LIST2_COPY_KEY, IDM_LIST2_PASTE_KEY, 0, IDM_LIST2_INSERT_KEY, 0, IDM_LIST2_DELETE_KEY},
     IDR_LIST2_INSERT_MENU,
     {IDM_LIST2_CUT, IDM_LIST2_COPY, IDM_LIST2_PASTE, 0, IDM_LIST2_INSERT, 0, IDM_LIST2_DELETE}},
    {3, 0, IDR_LIST3_KEYS,
     {IDM_LIST3_CUT_KEY, IDM_LIST3_COPY_KEY, IDM_LIST3_PASTE_KEY, IDM_LIST3_APPEND_KEY, 0, IDM_LIST3_CLEAR_KEY, 0},
     IDR_LIST3_MENU,
     {IDM_LIST3_CUT, IDM_LIST3_COPY, IDM_LIST3_PASTE, 0, 0, IDM_LIST3_CLEAR, 0}},
    {3, 1, IDR_LIST3_INSERT_KEYS,
     {IDM_LIST3_CUT_KEY, IDM_LIST3_COPY_KEY, IDM_LIST3_PASTE_KEY, 0, IDM_LIST3_INSERT_KEY, 0, IDM_LIST3_DELETE_KEY},
     IDR_LIST3_INSERT_MENU,
     {IDM_LIST3_CUT, IDM_LIST3_COPY, IDM_LIST3_PASTE, 0, IDM_LIST3_INSERT, 0, IDM_LIST3_DELETE}},
    {4, 0, IDR_LIST4_KEYS,
     {IDM_LIST4_CUT_KEY, IDM_LIST4_COPY_KEY, IDM_LIST4_PASTE_KEY, IDM_LIST4_APPEND_KEY, 0, IDM_LIST4_CLEAR_KEY, 0},
     IDR_LIST4_MENU,
     {IDM_LIST4_CUT, IDM_LIST4_COPY, IDM_LIST4_PASTE, 0, 0, IDM_LIST4_CLEAR, 0}},
    {4, 1, IDR_LIST4_INSERT_KEYS,
     {IDM_LIST4_CUT_KEY, IDM_LIST4_COPY_KEY, IDM_LIST4_PASTE_KEY, 0, IDM_LIST4_INSERT_KEY, 0, IDM_LIST4_DELETE_KEY},
     IDR_LIST4_INSERT_MENU,
     {IDM_LIST4_CUT, IDM_LIST4_COPY, IDM_LIST4_PASTE, 0, IDM_LIST4_INSERT, 0, IDM_LIST4_DELETE}},
};

// In force from construction until the owner binds its own commands.
const uint16_t kDefaultAccelIds[kListOpCount] = {IDM_LIST1_CUT_KEY,    IDM_LIST1_COPY_KEY,   IDM_LIST1_PASTE_KEY,
                                                 IDM_LIST1_APPEND_KEY, IDM_LIST1_INSERT_KEY, IDM_LIST1_CLEAR_KEY,
                                                 IDM_LIST1_DELETE_KEY};
const uint16_t kDefaultMenuIds[kListOpCount] = {IDM_LIST1_CUT,    IDM_LIST1_COPY,  IDM_LIST1_PASTE, 0,
                                                IDM_LIST1_INSERT, IDM_LIST1_CLEAR, IDM_LIST1_DELETE};

// The key of each operation, and whether it needs Ctrl.
const uint32_t kOpKeys[kListOpCount] = {'X', 'C', 'V', 'I', 'I', kListKeyDelete, kListKeyDelete};
// False means Ctrl is not required, not that it is forbidden: Ctrl+Delete matches as well.
const bool kOpNeedsCtrl[kListOpCount] = {true, true, true, true, true, false, false};
} // namespace

// Set and mode must both match. The sets start at 1, so set 0, which stands for explicit ids in
// cListCommands, finds nothing.
const cListIdSet* FindListIdSet(int32_t nSet, int32_t nMode)
{
    for (const cListIdSet& s : kIdSets) {
        if (s.nSet == nSet && s.nMode == nMode)
            return &s;
    }
    return nullptr;
}

cListState::cListState() : m_strSeparator(std::string(64, '-'))
{
    // The id arrays have no initializer in the class, so without these copies they would hold
    // indeterminate values.
    std::copy(kDefaultAccelIds, kDefaultAccelIds + kListOpCount, m_wAccelIds);
    std::copy(kDefaultMenuIds, kDefaultMenuIds + kListOpCount, m_wMenuIds);
}

int32_t cListState::FirstFlagged() const
{
    for (int32_t i = 0; i < m_SelFlags.Count(); ++i) {
        if (m_SelFlags.At(i))
            return i;
    }
    return -1;
}

int32_t cListState::GetCurSel()
{
    if (LbGetCount() <= 0)
        return -1;
    if (!m_bMulti)
        return LbGetCurSel();
    int32_t c = LbGetCaret();
    // With flags {0, 1, 0} and the caret on row 2 the answer is -1, although row 1 is selected.
    return IsFlagged(c) ? c : -1;
}

int32_t cListState::GetCurIndex()
{
    int32_t r = GetCurSel();
    if (r < 0 || IsSeparatorRow(r))
        return -1;
    // With first index 1, row 0 is record 1.
    return r + m_nFirst;
}

// With 5 records and first index 1, rows 0 to 3 show records 1 to 4 and row 4 is the separator, as
// 4 + 1 = 5.
bool cListState::IsSeparatorRow(int32_t nRow) const { return m_bSeparator && nRow + m_nFirst == RecordCount(); }

int32_t cListState::GetSelCount() const
{
    return static_cast<int32_t>(std::count_if(m_SelFlags.begin(), m_SelFlags.end(), [](int32_t f) { return f != 0; }));
}

// In multi-selection this adds to the flags already set; SetSelOnly clears the others first.
void cListState::SetSel(int32_t nRow, int32_t bLoad)
{
    m_nCurRow = nRow;
    // Must come before the range check, which turns the 0 back into -1 when there are no rows.
    if (m_nCurRow == -1 && !m_bNoSelOk)
        m_nCurRow = 0;
    // The unsigned compare catches negative rows too. RowCount is raised to 0 first, since it can
    // be negative (0 records, first index 1, no separator gives -1), and as unsigned that would
    // let nearly every row pass.
    if (static_cast<uint32_t>(m_nCurRow) >= static_cast<uint32_t>(std::max(RowCount(), 0)))
        m_nCurRow = -1;
    // Loaded only now because LoadEdit reads the current row, which has just been settled.
    if (bLoad)
        LoadEdit();
    if (!m_bMulti) {
        LbSetCurSel(m_nCurRow);
        return;
    }
    // Rows added since the flags were last read back (an append, a larger
    // count) can be selected too.
    if (m_SelFlags.Count() < RowCount())
        m_SelFlags.resize(static_cast<size_t>(RowCount()), 0);
    if (!m_SelFlags.InRange(m_nCurRow))
        m_nCurRow = m_SelFlags.Count() - 1;
    // The flag follows the row the list box shows selected, so that
    // GetCurSel finds it; -1 would select every row of the list box.
    if (m_nCurRow >= 0) {
        m_SelFlags.At(m_nCurRow) = 1;
        LbSetSel(1, m_nCurRow);
    }
    LbSetCaret(m_nCurRow);
    m_nAnchor = m_nCurRow;
    LbSetAnchor(m_nAnchor);
}

void cListState::SetSelOnly(int32_t nRow, int32_t bLoad)
{
    std::fill(m_SelFlags.begin(), m_SelFlags.end(), 0);
    // The message for a single row's selection state exists for multi-selection list boxes only,
    // hence the check; row -1 addresses every row.
    if (m_bMulti)
        LbSetSel(0, -1);
    m_nCurRow = -1;
    m_nAnchor = -1;
    if (m_bMulti) {
        LbSetCaret(-1);
        LbSetAnchor(-1);
    }
    SetSel(nRow, bLoad);
}

// From no selection this gives row 0, as -1 + 1 = 0.
void cListState::SelectNext(int32_t bLoad) { SetSelOnly(m_nCurRow + 1, bLoad); }

// Takes the row count from the list box, so the rows must be filled in before the call.
void cListState::Refresh()
{
    int32_t rows = LbGetCount();
    if (m_bMulti) {
        if (!m_bNoSelOk) {
            // Rows have gone: both flag vectors are cut to the same length. If 5 flags with only
            // row 4 set shrink to 3 rows, nothing stays selected and row 0 takes over.
            if (m_SelFlags.Count() > rows) {
                m_SelFlags.resize(static_cast<size_t>(std::max(rows, 0)));
                m_SavedFlags.resize(static_cast<size_t>(std::max(rows, 0)));
                if (GetSelCount() == 0 && rows > 0) {
                    m_SelFlags.At(0) = 1;
                    m_nCurRow = 0;
                }
            }
            if (GetSelCount() == 0) {
                // Nothing is selected: the state of the last Refresh returns if it covers as many
                // rows, else row 0 is chosen.
                if (m_SelFlags.Count() == m_SavedFlags.Count()) {
                    m_SelFlags = m_SavedFlags;
                    m_nCurRow = m_nSavedCurRow;
                    if (GetSelCount() == 0 && !m_SelFlags.empty()) {
                        m_SelFlags.At(0) = 1;
                        m_nCurRow = 0;
                    }
                } else {
                    if (m_SelFlags.empty())
                        m_SelFlags.push_back(1);
                    else
                        m_SelFlags.At(0) = 1;
                    m_nCurRow = 0;
                }
                m_nAnchor = m_nCurRow;
            }
        }
        // Only selects; a row whose flag is 0 is not deselected here.
        for (int32_t i = 0; i < m_SelFlags.Count(); ++i) {
            if (m_SelFlags.At(i))
                LbSetSel(1, i);
        }
        LbSetAnchor(m_nAnchor);
        LbSetCaret(m_nCurRow);
        // The top row goes last, because setting the caret can scroll the list box.
        LbSetTop(m_nTopRow);
        m_SavedFlags = m_SelFlags;
    } else {
        if (!m_bNoSelOk) {
            // A lost row falls back to the saved one; a row past the end becomes row 0, not the
            // last row (row 7 of 5 gives 0).
            if (m_nCurRow == -1)
                m_nCurRow = m_nSavedCurRow;
            if (m_nCurRow == -1 || m_nCurRow >= rows)
                m_nCurRow = 0;
        }
        LbSetCurSel(m_nCurRow);
        LbSetTop(m_nTopRow);
    }
    // Saved after the repairs above, so the next Refresh falls back to a corrected state.
    m_nSavedCurRow = m_nCurRow;
    LbSetRedraw(1);
}

void cListState::OnKillFocus() { LbSetCurSel(m_nCurRow); }

int32_t cListState::SelectAtPoint(int32_t nScreenX, int32_t nScreenY)
{
    if (!LbHitWindow(nScreenX, nScreenY))
        return 0;
    // Remembered even when the point turns out to miss every row.
    m_nTopRow = LbGetTop();
    // With height 16, client y 40 and top row 3 the hit is row 40 / 16 + 3 = 5. The test below
    // also prevents a division by zero.
    int32_t h = LbItemHeight();
    if (h <= 0)
        return 0;
    // Truncates toward zero: the frame above the first row still hits the top row.
    int32_t row = LbClientY(nScreenX, nScreenY) / h + m_nTopRow;
    int32_t rows = LbGetCount();
    if (row < 0 || row >= rows)
        return 0;
    if (m_bMulti) {
        LbSetAnchor(row);
        LbSetCaret(row);
        m_SelFlags.resize(static_cast<size_t>(rows), 0);
        m_SavedFlags.resize(static_cast<size_t>(rows), 0);
        // A row that is already selected keeps the whole selection; any other row replaces it.
        if (!m_SelFlags.At(row)) {
            std::fill(m_SelFlags.begin(), m_SelFlags.end(), 0);
            m_SelFlags.At(row) = 1;
            for (int32_t i = 0; i < rows; ++i)
                LbSetSel(m_SelFlags.At(i), i);
        }
        m_nAnchor = row;
    } else {
        LbSetCurSel(row);
    }
    m_nCurRow = row;
    // Commands run only while the list box has the focus, so without this one chosen after the
    // click would be ignored.
    LbSetFocus();
    LoadEdit();
    return 1;
}

bool cListState::SetAccel(uint16_t wTable, int32_t nMode, int32_t nSet)
{
    const cListIdSet* s = FindListIdSet(nSet, nMode);
    // Tested before anything is changed: an unknown set leaves the table unregistered and the old
    // ids in place.
    if (!s) {
        DebugBoxF("アクセラレータのIDが用意されていません！");
        return false;
    }
    SetAccelIds(wTable, s->wAccelIds);
    return true;
}

bool cListState::SetPopupMenu(uint16_t wMenu, int32_t nMode, int32_t nSet)
{
    const cListIdSet* s = FindListIdSet(nSet, nMode);
    if (!s) {
        DebugBoxF("ポップアップメニューのIDが用意されていません！");
        return false;
    }
    SetPopupIds(wMenu, s->wMenuIds);
    return true;
}

bool cListState::SetMenuAccel(uint16_t wTable, uint16_t wMenu, int32_t nMode, int32_t nSet)
{
    bool a = SetAccel(wTable, nMode, nSet);
    bool m = SetPopupMenu(wMenu, nMode, nSet);
    // Both calls have already run, so a missing set reports the accelerator and the menu
    // separately.
    return a && m;
}

bool cListState::SetCommands(const cListCommands& c)
{
    // With a fixed set the explicit ids in c are ignored; with set 0 the mode is.
    if (c.nSet)
        return SetMenuAccel(c.wAccelTable, c.wMenu, c.nMode, c.nSet);
    SetAccelIds(c.wAccelTable, c.wAccelIds);
    SetPopupIds(c.wMenu, c.wMenuIds);
    return true;
}

void cListState::SetAccelIds(uint16_t wTable, const uint16_t (&ids)[kListOpCount])
{
    LbAddAccel(wTable);
    SetAccelIdList(ids);
}

void cListState::SetPopupIds(uint16_t wMenu, const uint16_t (&ids)[kListOpCount])
{
    LbLoadPopup(wMenu);
    SetMenuIds(ids);
}

// Replaces the ids without registering a table.
void cListState::SetAccelIdList(const uint16_t (&ids)[kListOpCount])
{
    std::copy(ids, ids + kListOpCount, m_wAccelIds);
}

void cListState::SetMenuIds(const uint16_t (&ids)[kListOpCount]) { std::copy(ids, ids + kListOpCount, m_wMenuIds); }

void cListState::KeyDown(uint32_t nKey, int32_t bCtrlHeld)
{
    // Every list of the dialog sees the dialog's keys; only the focused one
    // speaks for them, else lists sharing an id would run it once each.
    if (!LbHasFocus())
        return;
    for (int32_t i = 0; i < kListOpCount; ++i) {
        if (m_wAccelIds[i] && nKey == kOpKeys[i] && (!kOpNeedsCtrl[i] || bCtrlHeld))
            LbSendCommand(m_wAccelIds[i]);
    }
}

int32_t cListState::RunIdCommand(const uint16_t (&ids)[kListOpCount], uintptr_t wParam)
{
    // The high word of a WM_COMMAND wParam carries the notification code, so 0x00010005 is id 5.
    // Id 0 is refused because it marks operations not offered.
    uint16_t id = static_cast<uint16_t>(wParam & 0xFFFF);
    if (!id || !LbHasFocus())
        return 0;
    for (int32_t i = 0; i < kListOpCount; ++i) {
        if (ids[i] == id)
            return RunOperation(i);
    }
    return 0;
}

int32_t cListState::OnAccelCommand(uintptr_t wParam) { return RunIdCommand(m_wAccelIds, wParam); }

int32_t cListState::OnMenuCommand(uintptr_t wParam) { return RunIdCommand(m_wMenuIds, wParam); }
