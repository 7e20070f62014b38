// A model of a Windows list box (single or extended selection) under the
// record list's selection state, for the host tests: it keeps rows, the
// selection, caret, anchor and top row as the list-box messages change them,
// counts beeps and records the commands sent to the owner.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/framework/ListCore.h"

namespace tw_test {

template <class T>
class cModelList;

// A record whose name is one letter; the default record is "*".
struct cRec {
    cRec() { SetDefault(); }
    void SetDefault() { m_strName = "*"; }
    cString m_strName;
};
inline void RowName(cString& out, int32_t, const cRec* r) { out = r->m_strName; }

// A window manager that records what a list asks of it.
struct cModelManager {
    std::vector<std::string> log;
    void ShowAll(int32_t b) { log.push_back("show " + std::to_string(b)); }
    void EnableAll(int32_t b) { log.push_back("enable " + std::to_string(b)); }
};

class cModelListBox : public cListState {
public:
    // What the edit dialogs receive (see cListCtrlBase).
    template <class T>
    using ListOf = cModelList<T>;
    using Anchor = cModelListBox;
    using Manager = cModelManager;
    void* OwnerDialog() const { return owner; }

    int32_t LbGetCount() override { return static_cast<int32_t>(rows.size()); }
    int32_t LbGetCurSel() override { return multi ? caret : cursel; }
    void LbSetCurSel(int32_t n) override
    {
        if (multi)
            return;
        if (n == -1 || InRows(n))
            cursel = n;
    }
    int32_t LbGetSel(int32_t n) override
    {
        if (!InRows(n))
            return -1;
        return multi ? sel[static_cast<size_t>(n)] : (n == cursel ? 1 : 0);
    }
    void LbSetSel(int32_t on, int32_t n) override
    {
        if (!multi)
            return;
        if (n == -1)
            std::fill(sel.begin(), sel.end(), on ? 1 : 0);
        else if (InRows(n))
            sel[static_cast<size_t>(n)] = on ? 1 : 0;
    }
    int32_t LbGetCaret() override { return multi ? caret : cursel; }
    void LbSetCaret(int32_t n) override
    {
        if (InRows(n))
            caret = n;
    }
    int32_t LbGetAnchor() override { return anchor; }
    void LbSetAnchor(int32_t n) override
    {
        if (n == -1 || InRows(n))
            anchor = n;
    }
    int32_t LbGetTop() override { return top; }
    void LbSetTop(int32_t n) override
    {
        // As the list box does: the last page stays full.
        top = std::max(0, std::min(n, static_cast<int32_t>(rows.size()) - page));
    }
    void LbReset() override
    {
        rows.clear();
        sel.clear();
        cursel = -1;
        caret = 0;
        anchor = -1;
        top = 0;
    }
    void LbAddString(const char* t) override
    {
        rows.emplace_back(t);
        sel.push_back(0);
    }
    void LbSetRedraw(int32_t on) override { redraw = on; }
    int32_t LbItemHeight() override { return itemHeight; }
    bool LbHitWindow(int32_t x, int32_t y) override
    {
        return x >= winLeft && x < winLeft + winWidth && y >= winTop && y < winTop + winHeight;
    }
    int32_t LbClientY(int32_t, int32_t y) override { return y - winTop - border; }
    bool LbHasFocus() override { return focus; }
    void LbSetFocus() override { focus = true; }
    void LbBeep() override { ++beeps; }
    void LbSendCommand(uint16_t id) override { sent.push_back(id); }
    void LbAddAccel(uint16_t t) override { accelTables.push_back(t); }
    void LbLoadPopup(uint16_t m) override { popup = m; }

    // The user clicks a row (single) or selects rows (extended); the caret goes
    // to the last one.
    void UserSelect(std::vector<int32_t> picked)
    {
        if (!multi) {
            cursel = picked.empty() ? -1 : picked.back();
            return;
        }
        std::fill(sel.begin(), sel.end(), 0);
        for (int32_t r : picked)
            if (InRows(r))
                sel[static_cast<size_t>(r)] = 1;
        if (!picked.empty())
            caret = anchor = picked.back();
    }
    std::vector<int32_t> Selected() const
    {
        std::vector<int32_t> r;
        for (size_t i = 0; i < sel.size(); ++i)
            if (multi ? sel[i] != 0 : static_cast<int32_t>(i) == cursel)
                r.push_back(static_cast<int32_t>(i));
        return r;
    }

    bool InRows(int32_t n) const { return n >= 0 && n < static_cast<int32_t>(rows.size()); }

    bool multi = false;
    void* owner = nullptr;  // the owner dialog the edit dialogs are given
    std::vector<std::string> rows;
    std::vector<int> sel;
    int32_t cursel = -1, caret = 0, anchor = -1, top = 0;
    int32_t page = 5;  // rows that fit
    int32_t redraw = 1;
    int32_t itemHeight = 13;
    int32_t winLeft = 100, winTop = 200, winWidth = 120, winHeight = 5 * 13 + 4, border = 2;
    bool focus = true;
    int beeps = 0;
    std::vector<uint16_t> sent;
    std::vector<uint16_t> accelTables;
    uint16_t popup = 0;
};

// The record list over the model list box.
template <class T>
class cModelList : public cListCore<T, cModelListBox> {
public:
    // Binds like cListCtrl::Attach; the list box kind follows the binding.
    void Attach(const cListParam<T>& p)
    {
        this->multi = p.m_bMulti != 0;
        this->AttachData(p);
    }
};

} // namespace tw_test
