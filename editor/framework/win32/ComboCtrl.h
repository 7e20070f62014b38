// cComboCtrl: the drop-down list through which the author picks one of a
// fixed set of named values for a bound integer of type T. The entries come
// from a table of texts (ended by an empty text) or a vector of strings; the
// entry at position p stands for minimum + p, or, with a conversion table,
// for the table's entry p. The box does not own its sources.
#pragma once
#include <cstddef>
#include <cstdint>

#include "WinTypes.h"
#include "common/util/CheckedVector.h"
#include "common/util/MesBox.h"
#include "common/util/String.h"
#include "common/window/win32/CtrlBase.h"
#include "editor/framework/ComboMap.h"

template <class T>
struct cComboParam {
    int32_t m_wID = 0;
    T* m_lpValue = nullptr;
    const char* const* m_lpTable = nullptr;        // texts ended by an empty one
    cCheckedVector<cString>* m_lpStrings = nullptr;
    int32_t m_nMin = 0;                            // the value of the first entry
    cCheckedVector<T>* m_lpConv = nullptr;         // the value of each position

    // A table with its minimum; no vector, no conversion table (dialogs that
    // use one set m_lpConv afterwards).
    void Set(WORD wID, T* lpValue, const char* const* lpTable, int32_t nMin)
    {
        m_wID = wID;
        m_lpValue = lpValue;
        m_lpTable = lpTable;
        m_lpStrings = nullptr;
        m_nMin = nMin;
        m_lpConv = nullptr;
    }
    // No source yet (a dialog that fills m_lpStrings itself).
    void Set(WORD wID, T* lpValue, std::nullptr_t, int32_t nMin)
    {
        Set(wID, lpValue, static_cast<const char* const*>(nullptr), nMin);
    }
    // A vector of strings with its minimum; no table, no conversion table.
    void Set(WORD wID, T* lpValue, cCheckedVector<cString>* lpStrings, int32_t nMin)
    {
        m_wID = wID;
        m_lpValue = lpValue;
        m_lpTable = nullptr;
        m_lpStrings = lpStrings;
        m_nMin = nMin;
        m_lpConv = nullptr;
    }
};

// The binding of one button of a chooser dialog: the button, the dialog
// resource it opens, a pointer-sized slot of the chooser that belongs to the
// button (cleared when bound) and the chooser's own arguments.
struct cChoiceParam {
    WORD m_wID = 0;
    WORD m_wDialogID = 0;
    void** m_lppSlot = nullptr;
    int32_t m_nArg1 = 0;
    int32_t m_nArg2 = 0;

    void Set(WORD wID, WORD wDialogID, void** lppSlot, int32_t nArg1, int32_t nArg2 = 0)
    {
        m_wID = wID;
        m_wDialogID = wDialogID;
        m_lppSlot = lppSlot;
        m_nArg1 = nArg1;
        m_nArg2 = nArg2;
        if (lppSlot)
            *lppSlot = nullptr;
    }
};

// The box side, the same for every T.
class cComboBase : public cCtrlBase {
public:
    cComboBase() { m_nType = kCtrlCombo; }
    // Empties the list and adds the table's texts or the vector's strings.
    void FillList(const char* const* lpTable, const cCheckedVector<cString>* lpStrings);
    int32_t GetCurSel() const;
    // Selects the entry at nPos; a position outside the entries selects none.
    void SetCurSel(int32_t nPos);
};

template <class T>
class cComboCtrl : public cComboBase {
public:
    void Attach(cDialogBase* lpOwner, const cComboParam<T>& param)
    {
        cCtrlBase::Attach(lpOwner, static_cast<WORD>(param.m_wID));
        m_lpValue = param.m_lpValue;
        m_lpTable = param.m_lpTable;
        m_lpStrings = param.m_lpStrings;
        m_nMin = param.m_nMin;
        m_lpConv = param.m_lpConv;
        if (m_lpTable)
            SetTable(m_lpTable);
        else if (m_lpStrings)
            SetStrings(m_lpStrings);
    }

    // Refills the list from a table (the vector is dropped) and keeps the
    // selected value, within the entries.
    void SetTable(const char* const* lpTable)
    {
        m_lpTable = lpTable;
        m_lpStrings = nullptr;
        Fill();
    }
    // The same from a vector of strings (the table is dropped).
    void SetStrings(cCheckedVector<cString>* lpStrings)
    {
        m_lpStrings = lpStrings;
        m_lpTable = nullptr;
        Fill();
    }
    void Refill()
    {
        if (m_lpTable)
            SetTable(m_lpTable);
        else if (m_lpStrings)
            SetStrings(m_lpStrings);
    }
    // A new minimum; a bound value below it is raised to it; refilled.
    void SetMin(int32_t nMin)
    {
        if (m_lpConv) {
            DebugBoxF("SetMin Err 変換テーブルポインタには未対応です");
            return;
        }
        m_nMin = nMin;
        if (m_lpValue && static_cast<int64_t>(*m_lpValue) < nMin)
            *m_lpValue = static_cast<T>(nMin);
        Refill();
    }

    T PosToData(int32_t nPos) const { return static_cast<T>(PosToValue(nPos)); }
    int32_t DataToPos(T value) const { return ComboValueToPos<T>(static_cast<int64_t>(value), m_nMin, m_lpConv); }
    T GetCurData() const { return PosToData(GetCurSel()); }
    void SetCurData(T value) { SetCurSel(DataToPos(value)); }

    // Keeps the selection inside the entries (tables and vectors only).
    void Adjust()
    {
        if (m_lpConv) {
            DebugBoxF("Adjust Err 変換テーブルポインタには未対応です");
            return;
        }
        int32_t count = m_lpTable ? CountTableEntries(m_lpTable)
                                  : (m_lpStrings ? m_lpStrings->Count() : 0);
        int64_t target = 0;
        if (ComboAdjustValue(PosToValue(GetCurSel()), m_nMin, count, target))
            SetCurSel(ComboValueToPos<T>(target, m_nMin, m_lpConv));
    }

    void DataToCtrl() override
    {
        if (m_lpValue)
            SetCurData(*m_lpValue);
    }
    // The selected value into the bound variable. With nothing selected (the
    // variable held a value that no entry stands for, or the list is empty)
    // the variable keeps its value: no entry's value is made up for it.
    void CtrlToData() override
    {
        if (m_lpValue && GetCurSel() >= 0)
            *m_lpValue = GetCurData();
    }

    T* m_lpValue = nullptr;
    const char* const* m_lpTable = nullptr;
    cCheckedVector<cString>* m_lpStrings = nullptr;
    int32_t m_nMin = 0;
    cCheckedVector<T>* m_lpConv = nullptr;

private:
    void Fill()
    {
        T v = GetCurData();
        FillList(m_lpTable, m_lpStrings);
        SetCurData(v);
        Adjust();
    }
    // The value of a position, wide (the T of a position may not hold it).
    int64_t PosToValue(int32_t nPos) const
    {
        int64_t v = 0;
        if (!ComboPosToValue<T>(nPos, m_nMin, m_lpConv, v)) {
            DebugBoxF("コンボボックスのPosToDataに失敗！");
            return -1;
        }
        return v;
    }
};

template <class T>
using cComboItem = cCtrlItem<cComboCtrl<T>, cComboParam<T>>;
