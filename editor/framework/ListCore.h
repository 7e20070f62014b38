// cListCore: the record list control's operations over the record type T, on
// top of the type-free selection state (Base derives from cListState: the
// Windows control, or a model list box in the host tests). The control works
// on the dialog's working vector, loaded from the bound vector at Attach and
// DataToCtrl and written back only by CtrlToData, so a cancelled dialog leaves
// the bound table untouched. The edit record follows the current record after
// every operation. A refused operation beeps and leaves the records as they were.
// T needs a default constructor (the default record) and copy assignment;
// its SetDefault resets a record where it has one.
#pragma once
#include <algorithm>
#include <cstdint>
#include <new>

#include "common/util/CheckedVector.h"
#include "common/util/MesBox.h"
#include "common/util/String.h"
#include "editor/framework/ListState.h"
#include "editor/framework/TextHelpers.h"

// A record back to its defaults: its SetDefault, or a default-constructed
// record for types without one (strings, records whose constructor sets the
// defaults).
template <class T>
auto ResetRecord(T& r, int) -> decltype(r.SetDefault(), void())
{
    r.SetDefault();
}
template <class T>
void ResetRecord(T& r, long)
{
    r = T();
}
template <class T>
void ResetRecord(T& r)
{
    ResetRecord(r, 0);
}

// The dialog run flag that disables the manager's other windows for the run
// (the dialog framework's kRunDisableOthers, checked where both are seen).
constexpr int32_t kListRunDisableOthers = 4;

// Writes the row text of record nIndex.
template <class T>
using ListRowFunc = void (*)(cString& out, int32_t nIndex, const T* lpRecord);

// The binding of a record list.
template <class T>
struct cListParam {
    uint32_t m_wID = 0;
    int32_t m_nKind = 1;
    int32_t m_bMulti = 0;
    cCheckedVector<T>* m_lpBound = nullptr;
    void* m_lpBound2 = nullptr;      // always null
    cCheckedVector<T>* m_lpWork = nullptr;
    void* m_lpWork2 = nullptr;       // always null
    T* m_lpEdit = nullptr;
    int32_t m_bNumber = 0;
    int32_t m_nMin = 0;
    int32_t m_nMax = 0;
    int32_t m_nFirst = 0;
    int32_t m_bSeparator = 0;
    int32_t m_bNoSelOk = 0;
    ListRowFunc<T> m_lpRowFunc = nullptr;

    void Set(uint16_t wID, cCheckedVector<T>* lpBound, cCheckedVector<T>* lpWork, T* lpEdit, int32_t bMulti,
             ListRowFunc<T> lpRowFunc, int32_t bNumber, int32_t nMin, int32_t nMax, int32_t nFirst,
             int32_t bSeparator, int32_t bNoSelOk)
    {
        m_wID = wID;
        m_nKind = 1;
        m_bMulti = bMulti;
        m_lpBound = lpBound;
        m_lpBound2 = nullptr;
        m_lpWork = lpWork;
        m_lpWork2 = nullptr;
        m_lpEdit = lpEdit;
        m_bNumber = bNumber;
        m_nMin = nMin;
        m_nMax = nMax;
        m_nFirst = nFirst;
        m_bSeparator = bSeparator;
        m_bNoSelOk = bNoSelOk;
        m_lpRowFunc = lpRowFunc;
    }
};

template <class T, class Base>
class cListCore : public Base {
public:
    using Base::IsSeparatorRow;
    using Base::LoadEdit;
    using Base::Refresh;

    // Takes the binding (the working vector becomes a copy of the bound one),
    // selects row 0 when there are records, fills the list box and refreshes.
    // The list box itself is bound by the caller before.
    void AttachData(const cListParam<T>& p)
    {
        this->m_nKind = p.m_nKind;
        m_lpBound = p.m_lpBound;
        m_lpWork = p.m_lpWork;
        if (m_lpBound && m_lpWork)
            *m_lpWork = *m_lpBound;
        if (p.m_bMulti) {
            int32_t n = RecordCount() - p.m_nFirst + (p.m_bSeparator ? 1 : 0);
            this->m_SelFlags.clear();
            if (n > 0)
                this->m_SelFlags.resize(static_cast<size_t>(n), 0);
        }
        m_lpEdit = p.m_lpEdit;
        this->m_bMulti = p.m_bMulti;
        m_lpRowFunc = p.m_lpRowFunc;
        this->m_bNumber = p.m_bNumber;
        this->m_nMin = p.m_nMin;
        this->m_nMax = p.m_nMax;
        this->m_nFirst = p.m_nFirst;
        this->m_bSeparator = p.m_bSeparator;
        this->m_bNoSelOk = p.m_bNoSelOk;
        // Nothing could ever stay selected without records or a separator.
        if (this->m_nMin <= 0 && !this->m_bSeparator)
            this->m_bNoSelOk = 1;
        this->m_nCurRow = this->m_nSavedCurRow = this->m_nAnchor = -1;
        this->m_nTopRow = 0;
        if (RecordCount() > 0)
            this->SetSel(0, 1);
        UpdateList();
        Refresh();
    }

    // Reloads the working vector from the bound one and refills.
    void DataToCtrl()
    {
        if (m_lpBound && m_lpWork)
            *m_lpWork = *m_lpBound;
        if (m_lpEdit) {
            int32_t idx = this->GetCurIndex();
            if (idx == -1 || idx >= RecordCount()) {
                int32_t last = RecordCount() - 1 - this->m_nFirst;
                if (this->m_bMulti)
                    this->SetSelOnly(last, 1);
                else
                    this->SetSel(last, 1);
            } else {
                LoadEdit();
            }
        }
        UpdateList();
    }
    // The working vector into the bound one.
    void CtrlToData()
    {
        if (m_lpBound && m_lpWork)
            *m_lpBound = *m_lpWork;
    }

    int32_t RecordCount() const override { return m_lpWork ? m_lpWork->Count() : 0; }

    // Refills every row from the records, then shows the selection again.
    void UpdateList()
    {
        int32_t count = RecordCount();
        int32_t digits = DigitCount(count - this->m_nFirst);
        this->LbReset();
        for (int32_t i = this->m_nFirst; i < count; ++i) {
            cString text;
            if (m_lpRowFunc)
                m_lpRowFunc(text, i, &m_lpWork->At(i));
            if (this->m_bNumber) {
                cString num;
                FormatNumberZ(num, i - this->m_nFirst + 1, digits);
                cString row;
                row.Format("%s %s", num.c_str(), text.c_str());
                text = row;
            }
            this->LbAddString(text.c_str());
        }
        if (this->m_bSeparator)
            this->LbAddString(this->m_strSeparator.c_str());
        this->LbSetTop(this->m_nTopRow);
        if (this->m_bMulti) {
            for (int32_t i = 0; i < this->m_SelFlags.Count(); ++i)
                this->LbSetSel(this->m_SelFlags.At(i), i);
            this->LbSetCaret(this->m_nCurRow);
            this->LbSetAnchor(this->m_nAnchor);
        } else {
            this->LbSetCurSel(this->m_nCurRow);
        }
    }

    void LoadEdit() override
    {
        if (m_lpEdit && IsRecordRow(this->m_nCurRow))
            *m_lpEdit = Record(this->m_nCurRow);
    }

    // After the user changed the selection: reads it back from the list box
    // and loads the edit record (the empty record for none); 1 when a record
    // is selected.
    int32_t ReadSel()
    {
        this->m_nTopRow = this->LbGetTop();
        if (this->m_bMulti) {
            int32_t n = std::max(this->LbGetCount(), 0);
            this->m_SelFlags.clear();
            this->m_SelFlags.resize(static_cast<size_t>(n), 0);
            this->m_SavedFlags.clear();
            this->m_SavedFlags.resize(static_cast<size_t>(n), 0);
            for (int32_t i = 0; i < n; ++i)
                this->m_SelFlags.At(i) = this->LbGetSel(i) > 0 ? 1 : 0;
            this->m_nCurRow = this->LbGetCaret();
            this->m_nAnchor = this->LbGetAnchor();
            if (!this->m_bNoSelOk && n > 0 && this->GetSelCount() == 0) {
                // Every row deselected where the selection is never empty:
                // the row the caret stands on stays selected, and the edit
                // record is that row's (not one a later refresh would show).
                const int32_t r = this->m_SelFlags.InRange(this->m_nCurRow) ? this->m_nCurRow : 0;
                this->m_SelFlags.At(r) = 1;
                this->m_nCurRow = this->m_nAnchor = r;
                this->LbSetSel(1, r);
                this->LbSetCaret(r);
                this->LbSetAnchor(r);
            }
            if (m_lpEdit && !this->IsFlagged(this->m_nCurRow)) {
                int32_t f = this->FirstFlagged();
                if (f >= 0) {
                    this->m_nCurRow = this->m_nAnchor = f;
                    this->LbSetCaret(f);
                    this->LbSetAnchor(f);
                }
            }
        } else {
            this->m_nCurRow = this->GetCurSel();
        }
        if (!IsRecordRow(this->m_nCurRow)) {
            if (m_lpEdit)
                *m_lpEdit = m_Empty;
            UpdateList();
            return 0;
        }
        if (m_lpEdit)
            *m_lpEdit = Record(this->m_nCurRow);
        UpdateList();
        return 1;
    }

    // The edit record into the current record; 0 without one.
    int32_t StoreEdit()
    {
        if (!IsRecordRow(this->m_nCurRow))
            return 0;
        if (m_lpEdit)
            Record(this->m_nCurRow) = *m_lpEdit;
        UpdateList();
        Refresh();
        return 1;
    }

    // A default record after the last one, made current.
    int32_t Append()
    {
        this->m_nLastOp = kListOpAppend;
        if (AtMaximum())
            return Refuse();
        int32_t row = RecordCount() - this->m_nFirst;
        m_lpWork->push_back(T());
        // The new record is the one selected.
        this->SetSelOnly(row, 0);
        LoadEdit();
        UpdateList();
        Refresh();
        return 1;
    }

    // A default record before the selected one (after the last one at the
    // separator row, before the first without a selection), made current.
    int32_t Insert()
    {
        this->m_nLastOp = kListOpInsert;
        if (AtMaximum())
            return Refuse();
        int32_t row = this->GetCurSel();
        if (row == -1)
            row = 0;
        if (!m_lpWork)
            return Refuse();
        this->m_nCurRow = row;
        int32_t at = std::min(this->m_nFirst + row, RecordCount());
        m_lpWork->InsertAt(std::max(at, 0), T());
        LoadEdit();
        // The new record alone is the selection the next operation acts on.
        SelectInserted(row, 1);
        UpdateList();
        Refresh();
        return 1;
    }

    // The selected records back to their defaults.
    int32_t Clear()
    {
        this->m_nLastOp = kListOpClear;
        if (!this->m_bMulti) {
            int32_t row = this->GetCurSel();
            if (IsRecordRow(row)) {
                ResetRecord(Record(row));
                if (m_lpEdit)
                    *m_lpEdit = Record(row);
            }
        } else {
            for (int32_t i = 0; i < this->m_SelFlags.Count(); ++i) {
                if (this->m_SelFlags.At(i) && IsRecordRow(i))
                    ResetRecord(Record(i));
            }
            LoadEdit();
        }
        UpdateList();
        Refresh();
        return 1;
    }

    // Deletes the row (-1: the selection; multi-selection: every flagged row,
    // or only the current one with bCurOnly), never below the minimum.
    int32_t Delete(int32_t nRow, int32_t bCurOnly)
    {
        this->m_nLastOp = kListOpDelete;
        if (!this->m_bMulti) {
            this->m_nCurRow = nRow != -1 ? nRow : this->GetCurSel();
            if (IsRecordRow(this->m_nCurRow)) {
                if (AtMinimum())
                    return Refuse();
                m_lpWork->RemoveAt(this->m_nFirst + this->m_nCurRow);
                int32_t records = RecordCount() - this->m_nFirst;
                if (this->m_nCurRow >= records) {
                    this->m_nCurRow = records - 1;
                    this->LbSetCurSel(this->m_nCurRow);
                }
                FollowCurrent();
            }
        } else {
            if (AtMinimum())
                return Refuse();
            if (nRow != -1)
                this->m_nCurRow = nRow;
            int32_t erased = 0;
            if (bCurOnly) {
                // The row the caller named goes, flagged or not (an inserted
                // record whose edit was cancelled).
                if (IsRecordRow(this->m_nCurRow)) {
                    m_lpWork->RemoveAt(this->m_nFirst + this->m_nCurRow);
                    this->m_SelFlags.RemoveAt(this->m_nCurRow);
                    ++erased;
                }
            } else {
                for (int32_t r = 0; r < this->m_SelFlags.Count() && !AtMinimum();) {
                    if (!this->m_SelFlags.At(r) || !IsRecordRow(r)) {
                        ++r;
                        continue;
                    }
                    m_lpWork->RemoveAt(this->m_nFirst + r);
                    this->m_SelFlags.RemoveAt(r);
                    ++erased;
                    if (r < this->m_nCurRow)
                        --this->m_nCurRow;
                }
            }
            if (!erased)
                return Refuse();
            // The current row stays where it was; past the last row it takes the last one.
            if (this->m_nCurRow >= this->RowCount())
                this->m_nCurRow = this->RowCount() - 1;
            std::fill(this->m_SelFlags.begin(), this->m_SelFlags.end(), 0);
            if (this->m_SelFlags.InRange(this->m_nCurRow))
                this->m_SelFlags.At(this->m_nCurRow) = 1;
            this->m_nAnchor = this->m_nCurRow;
            FollowCurrent();
        }
        UpdateList();
        Refresh();
        return 1;
    }

    // The selected records onto the control's own clipboard.
    int32_t Copy()
    {
        this->m_nLastOp = kListOpCopy;
        if (!this->m_bMulti) {
            int32_t row = this->GetCurSel();
            if (!IsRecordRow(row))
                return Refuse();
            m_Clip.clear();
            m_Clip.push_back(Record(row));
            return 1;
        }
        m_Clip.clear();
        for (int32_t i = 0; i < this->m_SelFlags.Count(); ++i) {
            if (this->m_SelFlags.At(i) && IsRecordRow(i))
                m_Clip.push_back(Record(i));
        }
        return 1;
    }

    int32_t Cut()
    {
        if (!Copy() || !Delete(-1, 0))
            return 0;
        this->m_nLastOp = kListOpNone;
        return 1;
    }

    // The clipboard's records before the selected one (after the last one at
    // the separator row). Refused when they would not all fit under the
    // maximum: a list never passes it, so that every file the editor writes
    // is one its readers take.
    int32_t Paste()
    {
        this->m_nLastOp = kListOpPaste;
        int32_t row = this->GetCurSel();
        if (row == -1 || !m_lpWork || AtMaximum() || RecordCount() + m_Clip.Count() > this->m_nFirst + this->m_nMax)
            return Refuse();
        this->m_nCurRow = row;
        int32_t at = std::min(this->m_nFirst + row, RecordCount());
        for (int32_t i = 0; i < m_Clip.Count(); ++i)
            m_lpWork->InsertAt(at + i, m_Clip.At(i));
        LoadEdit();
        // The pasted records are the selection.
        if (m_Clip.Count() > 0)
            SelectInserted(row, m_Clip.Count());
        UpdateList();
        Refresh();
        return 1;
    }

    // The number of records shown becomes n (minimum..maximum); new records
    // are default records.
    int32_t SetCount(int32_t n)
    {
        if (n < this->m_nMin || n > this->m_nMax || !m_lpWork)
            return Refuse();
        m_lpWork->resize(static_cast<size_t>(this->m_nFirst + n), T());
        if (!IsRecordRow(this->m_nCurRow)) {
            this->m_nCurRow = 0;
            this->LbSetCurSel(0);
        }
        FollowCurrent();
        UpdateList();
        Refresh();
        return 1;
    }

    // Edit through the record's dialog: run (a callable giving the modal
    // result) only when a record is selected; a confirmed dialog refills.
    template <class F>
    int32_t EditSelWith(F run)
    {
        if (this->GetCurIndex() == -1)
            return 0;
        int32_t r = run();
        if (r) {
            UpdateList();
            Refresh();
        }
        return r;
    }
    // Inserts a record and edits it; a cancelled dialog deletes it again.
    // 1 without a dialog when the insert is refused.
    template <class F>
    int32_t InsertEditWith(F run)
    {
        if (!Insert())
            return 1;
        this->m_nLastOp = kListOpInsert;
        int32_t r = EditSelWith(run);
        if (r) {
            this->SelectNext(1);
            return 1;
        }
        Delete(this->m_nCurRow, 1);
        this->m_nLastOp = kListOpInsert;
        return 0;
    }

    // --- the record's edit dialog D, made on the heap in the owner's holder
    // for one modal run and deleted after it (the window manager's windows
    // are hidden by hide mode 1 and disabled by hide mode 2 meanwhile). The
    // modal result; 0 and nothing opened without a selected record. ---
    using Manager = typename Base::Manager;

    // D is made from its opening (D::Open): the owner dialog, 1, the
    // manager, and with bCenter this list (its current record) to be
    // centred on; without, no list and the dialog's default place.
    template <class D>
    int32_t EditSel(D*& lpHolder, Manager* lpManager, int32_t nHide, int32_t bCenter)
    {
        this->m_nLastOp = kListOpEdit;
        return EditSelCore(lpHolder, lpManager, nHide, bCenter);
    }
    template <class D>
    int32_t EditSelCore(D*& lpHolder, Manager* lpManager, int32_t nHide, int32_t bCenter)
    {
        typename D::Open open;
        open.m_lpParent = this->OwnerDialog();
        open.m_nKind = 1;
        open.m_lpManager = lpManager;
        if (bCenter) {
            open.m_lpList = Self();
            open.m_lpAnchor = Self();
            open.m_bCenter = 1;
        }
        return EditSelWith([&] { return RunDialog(lpHolder, lpManager, nHide, [&] { return new (std::nothrow) D(open); }); });
    }
    // With an edit context: D's opening names the context, placed on the
    // anchor; without an anchor a set centre flag centres the dialog on
    // this list.
    template <class D, class C>
    int32_t EditSel(D*& lpHolder, C* lpContext, Manager* lpManager, int32_t nHide, int32_t bCenter,
                    typename Base::Anchor* lpAnchor)
    {
        this->m_nLastOp = kListOpEdit;
        return EditSelCore(lpHolder, lpContext, lpManager, nHide, bCenter, lpAnchor);
    }
    template <class D, class C>
    int32_t EditSelCore(D*& lpHolder, C* lpContext, Manager* lpManager, int32_t nHide, int32_t bCenter,
                        typename Base::Anchor* lpAnchor)
    {
        typename D::Open open;
        open.m_lpParent = this->OwnerDialog();
        open.m_nKind = 1;
        open.m_lpManager = lpManager;
        open.m_lpContext = lpContext;
        open.m_lpAnchor = lpAnchor;
        open.m_bCenter = bCenter;
        if (!lpAnchor) {
            open.m_lpAnchor = bCenter ? static_cast<typename Base::Anchor*>(this) : nullptr;
            open.m_bCenter = bCenter ? 1 : 0;
        }
        return EditSelWith([&] { return RunDialog(lpHolder, lpManager, nHide, [&] { return new (std::nothrow) D(open); }); });
    }
    // Inserts a default record before the current one and edits it without
    // a context: confirmed, the row after it (the record that was current)
    // is selected and 1 returned; cancelled, only the new record is deleted
    // again and 0 returned. A full list beeps and opens nothing (1).
    template <class D>
    int32_t InsertEdit(D*& lpHolder, Manager* lpManager, int32_t nHide, int32_t bCenter)
    {
        return InsertEditWith([&] { return EditSelCore(lpHolder, lpManager, nHide, bCenter); });
    }

    int32_t RunOperation(int32_t nOp) override
    {
        switch (nOp) {
        case kListCut: return Cut();
        case kListCopy: return Copy();
        case kListPaste: return Paste();
        case kListAppend: return Append();
        case kListInsert: return Insert();
        case kListClear: return Clear();
        case kListDelete: return Delete(-1, 0);
        default: return 0;
        }
    }

    cCheckedVector<T>* m_lpBound = nullptr;
    cCheckedVector<T>* m_lpWork = nullptr;
    T* m_lpEdit = nullptr;
    cCheckedVector<T> m_Clip;   // this control's own clipboard
    T m_Empty;                  // shown in the edit record while nothing is selected
    ListRowFunc<T> m_lpRowFunc = nullptr;

protected:
    // The list as the dialogs it opens know it (the most derived list type).
    using SelfType = typename Base::template ListOf<T>;
    SelfType* Self() { return static_cast<SelfType*>(this); }

    // One modal run of the dialog that make creates, between hiding or
    // disabling the manager's windows and showing or enabling them again.
    // Hide mode 2 is the run's own disabling (kListRunDisableOthers): the run
    // gives the windows back before the dialog goes, so that Windows hands the
    // activation to the owner rather than to another program.
    template <class D, class Make>
    int32_t RunDialog(D*& lpHolder, Manager* lpManager, int32_t nHide, Make make)
    {
        if (lpManager && nHide == 1)
            lpManager->ShowAll(0);
        int32_t r = 0;
        lpHolder = make();
        if (!lpHolder) {
            OutOfMemory();
        } else {
            r = static_cast<int32_t>(lpHolder->DoModal(lpManager && nHide == 2 ? kListRunDisableOthers : 0));
            delete lpHolder;
            lpHolder = nullptr;
        }
        if (lpManager && nHide == 1)
            lpManager->ShowAll(1);
        return r;
    }

    // Multi-selection: n rows were inserted at row. The flags of the rows
    // behind them move with their records (a flag left in place would mark
    // another record), and the new rows alone are selected, the first the
    // current row, caret and anchor.
    void SelectInserted(int32_t row, int32_t n)
    {
        if (!this->m_bMulti)
            return;
        for (cCheckedVector<int32_t>* flags : {&this->m_SelFlags, &this->m_SavedFlags}) {
            const int32_t at = std::clamp(row, 0, flags->Count());
            for (int32_t i = 0; i < n; ++i)
                flags->InsertAt(at, 0);
            if (flags->Count() < this->RowCount())
                flags->resize(static_cast<size_t>(this->RowCount()), 0);
        }
        std::fill(this->m_SelFlags.begin(), this->m_SelFlags.end(), 0);
        for (int32_t i = row; i < row + n; ++i)
            if (this->m_SelFlags.InRange(i))
                this->m_SelFlags.At(i) = 1;
        this->m_nCurRow = this->m_nAnchor = row;
    }

    // The row shows a record (not -1, not the separator, not past the end).
    bool IsRecordRow(int32_t nRow) const
    {
        return nRow >= 0 && this->m_nFirst + nRow < RecordCount();
    }
    T& Record(int32_t nRow) { return m_lpWork->At(this->m_nFirst + nRow); }
    bool AtMaximum() const { return RecordCount() >= this->m_nFirst + this->m_nMax; }
    bool AtMinimum() const { return RecordCount() <= this->m_nFirst + this->m_nMin; }
    int32_t Refuse()
    {
        this->LbBeep();
        return 0;
    }
    // The edit record takes the current record; with none left it is reset
    // and nothing is current; at the separator row it is reset.
    void FollowCurrent()
    {
        if (RecordCount() <= this->m_nFirst) {
            this->m_nCurRow = -1;
            if (m_lpEdit)
                ResetRecord(*m_lpEdit);
            return;
        }
        if (!IsRecordRow(this->m_nCurRow)) {
            if (m_lpEdit)
                ResetRecord(*m_lpEdit);
            return;
        }
        LoadEdit();
    }
};
