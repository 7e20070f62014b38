// cListState: the part of the record list control that does not depend on the
// record type: the selection (current row, anchor, one flag per row), the
// remembered top row, the row settings, the command ids of the seven
// operations and their keys. It talks to its list box only through the Lb...
// operations (the list-box messages of the same names), which the Windows
// control sends to its window and the host tests answer with a model list box,
// so the selection rules run and are tested without a window.
// Rows are list-box rows; row r shows record r + first index; with the
// separator flag one more row follows the last record and stands for the
// position after it.
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"
#include "common/util/String.h"

// The seven operations, in the order of every id set.
enum { kListCut = 0, kListCopy, kListPaste, kListAppend, kListInsert, kListClear, kListDelete, kListOpCount };

// Last-operation codes (a completed cut leaves 0).
enum { kListOpNone = 0, kListOpCopy = 1, kListOpPaste, kListOpAppend, kListOpInsert, kListOpClear, kListOpDelete,
       kListOpEdit };

// Virtual key of Delete (the keys are the system's virtual keys).
constexpr uint32_t kListKeyDelete = 0x2E;

// One id set of the list commands: the accelerator table and popup menu
// resources and their seven command ids (0 = not offered).
struct cListIdSet {
    int32_t nSet;
    int32_t nMode;
    uint16_t wAccelTable;
    uint16_t wAccelIds[kListOpCount];
    uint16_t wMenu;
    uint16_t wMenuIds[kListOpCount];
};
// The set of (set 1..4, mode 0 append/clear or 1 insert/delete), or null.
const cListIdSet* FindListIdSet(int32_t nSet, int32_t nMode);

// The commands an owner gives its list: a fixed id set (nSet 1 to 4 with the
// mode), or with nSet 0 the two resources and seven explicit ids each.
struct cListCommands {
    uint16_t wAccelTable;
    uint16_t wMenu;
    int32_t nMode;
    int32_t nSet;
    uint16_t wAccelIds[kListOpCount];
    uint16_t wMenuIds[kListOpCount];
};

class cListState {
public:
    cListState();
    virtual ~cListState() = default;
    cListState(const cListState&) = default;
    cListState& operator=(const cListState&) = default;

    // --- selection ---
    // Row of the selection: -1 for an empty list box; single selection: the
    // list box's; multi-selection: the caret row when it is flagged, else -1.
    int32_t GetCurSel();
    // Record index of GetCurSel, -1 for none and for the separator row.
    int32_t GetCurIndex();
    bool IsSeparatorRow(int32_t nRow) const;
    int32_t GetSelCount() const;
    int32_t GetCount() { return LbGetCount(); }
    int32_t GetCaretIndex() { return LbGetCaret(); }
    int32_t GetAnchor() { return LbGetAnchor(); }
    // Makes the row current (-1 becomes 0 unless no selection is allowed; a
    // row past the rows becomes -1), optionally loads the edit record, and
    // selects it in the list box (multi-selection: flagged, caret and anchor).
    void SetSel(int32_t nRow, int32_t bLoad);
    // The same after every other row was deselected.
    void SetSelOnly(int32_t nRow, int32_t bLoad);
    // The row after the current one, alone.
    void SelectNext(int32_t bLoad);
    // Restores selection, anchor, caret and top row and switches repainting on.
    void Refresh();
    // The single-selection list box shows the current row again.
    void OnKillFocus();
    // The row under a screen point, measured with the list box's own client
    // origin and row height: made current (focus to the list box, edit record
    // loaded); 1 when a row was hit.
    int32_t SelectAtPoint(int32_t nScreenX, int32_t nScreenY);

    // --- commands ---
    // The accelerator table (registered with the owner for the list box) and
    // the ids of an id set; false with "アクセラレータのIDが用意されていません！"
    // when the set does not exist.
    bool SetAccel(uint16_t wTable, int32_t nMode, int32_t nSet);
    // The popup menu (first submenu of the menu resource) and the ids of an
    // id set; false with "ポップアップメニューのIDが用意されていません！".
    bool SetPopupMenu(uint16_t wMenu, int32_t nMode, int32_t nSet);
    bool SetMenuAccel(uint16_t wTable, uint16_t wMenu, int32_t nMode, int32_t nSet);
    void SetAccelIds(uint16_t wTable, const uint16_t (&ids)[kListOpCount]);
    void SetPopupIds(uint16_t wMenu, const uint16_t (&ids)[kListOpCount]);
    void SetAccelIdList(const uint16_t (&ids)[kListOpCount]);
    // SetMenuAccel of a fixed set, else SetAccelIds and SetPopupIds; false
    // when a fixed set does not exist.
    bool SetCommands(const cListCommands& c);
    void SetMenuIds(const uint16_t (&ids)[kListOpCount]);
    // A key of the dialog, while the list box has the focus: every operation
    // whose key it is (Ctrl+X, C, V, I; Delete without Ctrl) and that has an
    // accelerator id sends that id to the owner as a command.
    void KeyDown(uint32_t nKey, int32_t bCtrlHeld);
    // A command id (low word of wParam) of the accelerator or the popup menu:
    // only while the list box has the focus, the first operation with that id
    // runs; its result, 0 when none matched.
    int32_t OnAccelCommand(uintptr_t wParam);
    int32_t OnMenuCommand(uintptr_t wParam);
    // The operation by its position in the id sets.
    virtual int32_t RunOperation(int32_t nOp) = 0;

    // Records of the working vector (0 without one).
    virtual int32_t RecordCount() const = 0;
    // Rows the records and the separator make.
    int32_t RowCount() const { return RecordCount() - m_nFirst + (m_bSeparator ? 1 : 0); }
    // Copies the current record into the edit record (none for -1 and the separator row).
    virtual void LoadEdit() = 0;

    // --- the list box (list-box messages) ---
    virtual int32_t LbGetCount() = 0;
    virtual int32_t LbGetCurSel() = 0;
    virtual void LbSetCurSel(int32_t nRow) = 0;
    virtual int32_t LbGetSel(int32_t nRow) = 0;
    virtual void LbSetSel(int32_t bSelect, int32_t nRow) = 0;  // -1: every row
    virtual int32_t LbGetCaret() = 0;
    virtual void LbSetCaret(int32_t nRow) = 0;
    virtual int32_t LbGetAnchor() = 0;
    virtual void LbSetAnchor(int32_t nRow) = 0;
    virtual int32_t LbGetTop() = 0;
    virtual void LbSetTop(int32_t nRow) = 0;
    virtual void LbReset() = 0;
    virtual void LbAddString(const char* lpText) = 0;
    virtual void LbSetRedraw(int32_t bOn) = 0;
    virtual int32_t LbItemHeight() = 0;
    // The point lies on the list box's window rectangle.
    virtual bool LbHitWindow(int32_t nScreenX, int32_t nScreenY) = 0;
    // The screen point's y in the list box's client coordinates.
    virtual int32_t LbClientY(int32_t nScreenX, int32_t nScreenY) = 0;
    virtual bool LbHasFocus() = 0;
    virtual void LbSetFocus() = 0;
    // The refusal sound.
    virtual void LbBeep() = 0;
    // WM_COMMAND (id, 0) to the owner dialog.
    virtual void LbSendCommand(uint16_t wID) = 0;
    // Registers an accelerator table for the list box with the owner.
    virtual void LbAddAccel(uint16_t wTable) = 0;
    // Loads the popup menu (first submenu of the menu resource).
    virtual void LbLoadPopup(uint16_t wMenu) = 0;

    int32_t m_nCurRow = -1;            // -1 none; the caret row in multi-selection
    int32_t m_nAnchor = -1;
    cCheckedVector<int32_t> m_SelFlags;   // multi-selection: 1 per selected row
    int32_t m_nSavedCurRow = -1;       // at the end of the last Refresh
    cCheckedVector<int32_t> m_SavedFlags;
    int32_t m_nTopRow = 0;             // first visible row, kept over refills
    int32_t m_nKind = 1;               // container kind: a vector
    int32_t m_bMulti = 0;
    int32_t m_bNumber = 0;             // rows start with a zero-padded number
    int32_t m_nMin = 0, m_nMax = 0;    // record count limits, counted from the first index
    int32_t m_bNoSelOk = 0;            // an empty selection is allowed
    int32_t m_nFirst = 0;              // first shown record
    int32_t m_bSeparator = 0;          // a separator row follows the last record
    uint16_t m_wAccelIds[kListOpCount];
    uint16_t m_wMenuIds[kListOpCount];
    int32_t m_nLastOp = kListOpNone;
    cString m_strSeparator;            // 64 '-'

protected:
    bool IsFlagged(int32_t nRow) const { return m_SelFlags.InRange(nRow) && m_SelFlags.At(nRow) != 0; }
    int32_t FirstFlagged() const;
    int32_t RunIdCommand(const uint16_t (&ids)[kListOpCount], uintptr_t wParam);
};
