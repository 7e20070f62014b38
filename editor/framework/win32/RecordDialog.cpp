/*
 * Runs a dialog from four tables: bindings, handlers, drawers and popups. OnInitDialog attaches
 * the bindings, shows the values, runs the enable rules and only then sets m_bInitialised, without
 * which no handler is run from a command and no popup opens. A command is offered first to the
 * ending commands, then to the handlers in the order declared, then to the rule for plain changes,
 * and last to the record lists. MsgProc takes item drawing, popups and the close box before the
 * base's window procedure sees them.
 */
#include "editor/framework/win32/RecordDialog.h"

#include <utility>

#include "editor/framework/win32/DlgItems.h"

// The tables are destroyed after this body but before the base's destructor, which would otherwise
// still hold pointers to dead controls in m_Ctrls.
cBoundDialog::~cBoundDialog()
{
    // The controls go with the table; the window must not route to them.
    m_Ctrls.clear();
}

cEditCtrl* cBoundDialog::BindText(WORD wID, cString* lpText, int32_t n, int32_t bWide)
{
    // BindItem allocates each item separately, so the pointer returned stays good when later
    // bindings make the table grow.
    auto& item = BindItem<cEditItem>();
    item.m_Param.Set(wID, lpText, n, bWide);
    return &item.m_Ctrl;
}

cSliderCtrl* cBoundDialog::BindSlider(WORD wID, int32_t* lpValue, int32_t nMin, int32_t nMax, WORD wEditID,
                                      int32_t nStep)
{
    auto& item = BindItem<cSliderItem>();
    item.m_Param.Set(wID, lpValue, nMin, nMax, wEditID, nStep);
    return &item.m_Ctrl;
}

cPictureCtrl* cBoundDialog::BindPreview(WORD wID, int32_t nWidth, int32_t nHeight)
{
    auto& item = BindItem<cPictureItem>();
    item.m_Param.Set(wID, nWidth, nHeight);
    cPictureCtrl* picture = &item.m_Ctrl;
    OnDrawItem(wID, [picture](const DRAWITEMSTRUCT& d) {
        // The back buffer is the source; while it has no device context the item is left undrawn.
        const cGdiSurface& s = picture->m_Surface[1];
        if (s.m_hDC)
            BitBlt(d.hDC, 0, 0, s.m_nWidth, s.m_nHeight, s.m_hDC, 0, 0, SRCCOPY);
    });
    return picture;
}

void cBoundDialog::OnDrawItem(WORD wID, std::function<void(const DRAWITEMSTRUCT&)> draw)
{
    // MsgProc stops at the first entry for an id, so a second drawer for the same item would not
    // run.
    m_Drawers.push_back(cDrawer{wID, std::move(draw)});
}

void cBoundDialog::OnListPopup(WORD wID, std::function<void(cListCtrlBase&)> picked, bool bKeys)
{
    m_Popups.push_back(cPopup{wID, true, bKeys, std::move(picked)});
}

void cBoundDialog::OnListMenu(WORD wID) { m_Popups.push_back(cPopup{wID, false, false, nullptr}); }

namespace {

// The keyboard's popup of a list box (no point comes with it): its caret row
// selected (then picked runs, as after a click) and the menu below the row's
// left corner, or at the list's corner when it has no rows.
void KeyboardPopup(cListCtrlBase& list, const std::function<void(cListCtrlBase&)>& picked)
{
    HWND hList = list.m_hWnd;
    const LRESULT row = SendMessageW(hList, LB_GETCARETINDEX, 0, 0);
    RECT r = {};
    POINT pt = {0, 0};
    // The caret index alone proves no row, so it is checked against the count; an empty list keeps
    // (0, 0), its own corner.
    if (row >= 0 && row < SendMessageW(hList, LB_GETCOUNT, 0, 0) &&
        SendMessageW(hList, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)) != LB_ERR) {
        // One pixel inside the row, so that the hit test finds it: a row at left 0, top 16 is
        // tried at (1, 17), turned into screen coordinates.
        pt = {r.left + 1, r.top + 1};
        ClientToScreen(hList, &pt);
        if (list.SelectAtPoint(pt.x, pt.y) && picked)
            picked(list);
        // In client coordinates again, because the conversion below serves both the row and the
        // empty list.
        pt = {r.left, r.bottom};
    }
    ClientToScreen(hList, &pt);
    list.TrackPopup(pt.x, pt.y);
}

} // namespace

cButtonCtrl* cBoundDialog::BindButton(WORD wID)
{
    auto& item = BindItem<cButtonItem>();
    item.m_Param.SetID(wID);
    return &item.m_Ctrl;
}

cLabelCtrl* cBoundDialog::BindLabel(WORD wID)
{
    auto& item = BindItem<cLabelItem>();
    item.m_Param.SetID(wID);
    return &item.m_Ctrl;
}

void cBoundDialog::ItemIDs(const cSliderParam& param, std::vector<WORD>& ids)
{
    ids.push_back(param.m_wID);
    if (param.m_wEditID)
        ids.push_back(param.m_wEditID);
}

void cBoundDialog::Handle(WORD wID, std::function<void()> handler)
{
    // A notification code is a WORD, 0 to 65535, so -1 in the wider m_nCode cannot clash with a
    // real one.
    m_Handlers.push_back(cHandler{wID, -1, std::move(handler)});
}

void cBoundDialog::Handle(WORD wID, WORD wCode, std::function<void()> handler)
{
    m_Handlers.push_back(cHandler{wID, wCode, std::move(handler)});
}

void cBoundDialog::OnClick(WORD wID, std::function<void()> handler)
{
    // The button must be bound, since a handler without a code runs only when a bound control
    // reports a change.
    BindButton(wID);
    Handle(wID, std::move(handler));
}

cCtrlBase* cBoundDialog::FindBoundQuiet(WORD wID)
{
    // Only a binding's main id is compared: the id of an up-down or of a slider's edit finds
    // nothing here.
    for (auto& b : m_Bindings) {
        if (b->ID() == wID)
            return &b->Ctrl();
    }
    return nullptr;
}

cCtrlBase* cBoundDialog::FindBound(WORD wID)
{
    if (cCtrlBase* c = FindBoundQuiet(wID))
        return c;
    ReportMissingCtrl(wID);
    return nullptr;
}

void cBoundDialog::RunValueHandlers(WORD wExcept)
{
    // By index: a handler may declare nothing, but it may run this again.
    for (size_t i = 0; i < m_Handlers.size(); ++i) {
        const cHandler& h = m_Handlers[i];
        if (h.m_nCode >= 0 || h.m_wID == wExcept)
            continue;
        // A button's handler is an action, not something that follows from a value, so running it
        // here would amount to a click. An id without a binding is passed over unreported.
        const cCtrlBase* c = FindBoundQuiet(h.m_wID);
        if (c && c->m_nType != kCtrlButton)
            m_Handlers[i].m_Run();
    }
}

void cBoundDialog::EnableItem(WORD wID, int32_t bEnable)
{
    if (cCtrlBase* c = FindBound(wID))
        c->Enable(bEnable);
}

void cBoundDialog::ShowItem(WORD wID, int32_t bShow)
{
    if (cCtrlBase* c = FindBound(wID))
        c->Show(bShow);
}

std::vector<WORD> cBoundDialog::BoundIDs() const
{
    std::vector<WORD> ids;
    for (const auto& b : m_Bindings)
        b->AddIDs(ids);
    return ids;
}

LRESULT cBoundDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // Filling controls makes them send notifications, an edit its EN_CHANGE for one; while this is
    // 0 OnCommand does not pass them to the handlers.
    m_bInitialised = 0;
    cDialogBase::OnInitDialog(wParam, lParam);
    for (auto& b : m_Bindings) {
        b->Attach(this);
        AddCtrl(&b->Ctrl());
    }
    // A control the template lacks would be attached to nothing and its
    // value never shown nor stored: the dialog is wrong, and says so once.
    m_Missing.clear();
    // BoundIDs also names up-downs and slider edits, so a missing companion is reported like a
    // missing control.
    for (WORD id : BoundIDs()) {
        if (!GetDlgItem(m_hWnd, id)) {
            m_Missing.push_back(id);
            ReportMissingCtrl(id);
        }
    }
    ShowData();
    UpdateCtrls();
    m_bInitialised = 1;
    return 0;
}

void cBoundDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDialogBase::OnCommand(wParam, lParam);
    if (m_bInitialised)
        RunCommand(wParam, lParam);
    // The routing switched the lists' repainting off; they show the outcome.
    RedrawList();
}

void cBoundDialog::RunCommand(WPARAM wParam, LPARAM lParam)
{
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    if (OnEndCommand(id, code))
        return;
    const WORD changed = GetChangedCtrlID(wParam);
    for (const cHandler& h : m_Handlers) {
        // A handler with a code needs exactly that notification: one for LBN_DBLCLK (2) does not
        // run on LBN_SELCHANGE (1). One without a code needs the control to report a change. The
        // first match ends the search.
        if (h.m_wID == id && (h.m_nCode < 0 ? changed == id : h.m_nCode == code)) {
            h.m_Run();
            // A handled change is still a change: the enable rules (or the
            // dialog's own follow-up) see it too, unless the handler ended the
            // dialog (End empties the control list it found the change in).
            if (changed && m_Ctrls.Count() > 0)
                OnCtrlChanged(changed);
            return;
        }
    }
    if (changed) {
        OnCtrlChanged(changed);
        return;
    }
    // Menu and accelerator commands: the bound record list that has them.
    if (!lParam) {
        for (int32_t i = 0; i < m_Ctrls.Count(); ++i) {
            cCtrlBase* c = m_Ctrls.At(i);
            if (c->m_nType != kCtrlList)
                continue;
            auto* list = static_cast<cListCtrlBase*>(c);
            // The lists are asked in turn and the first to accept the command ends the loop, so
            // with several lists at most one acts on it.
            if (list->OnAccelCommand(wParam) || list->OnMenuCommand(wParam)) {
                ShowDataExcept(list->m_wID);
                return;
            }
        }
    }
}

LRESULT cBoundDialog::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM && lParam) {
        for (const cDrawer& d : m_Drawers) {
            if (d.m_wID == wParam) {
                d.m_Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
                // TRUE from a dialog procedure only says that the message was handled; its actual
                // result is read from DWLP_MSGRESULT.
                SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, TRUE);
                return TRUE;
            }
        }
    }
    if (message == WM_CONTEXTMENU && m_bInitialised) {
        // The words are signed: on a monitor left of the primary one x may be -200, which arrives
        // as 65336. The keyboard's request comes as -1, -1.
        const int32_t x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
        for (const cPopup& p : m_Popups) {
            for (auto& b : m_Bindings) {
                auto* list = dynamic_cast<cListCtrlBase*>(&b->Ctrl());
                if (!list || (p.m_wID && list->m_wID != p.m_wID) || !list->m_hWnd)
                    continue;
                if (x == -1 && y == -1 && p.m_bKeys) {
                    if (reinterpret_cast<HWND>(wParam) != list->m_hWnd)
                        continue;
                    KeyboardPopup(*list, p.m_Picked);
                    return TRUE;
                }
                // A menu for the whole list goes by the window clicked, a row's menu by the point.
                // A disabled list gets no mouse input, so a click over it reaches the dialog with
                // a point inside the list; the enabled check keeps that from selecting a row.
                if (!p.m_bRow) {
                    if (reinterpret_cast<HWND>(wParam) != list->m_hWnd)
                        continue;
                } else if (!IsWindowEnabled(list->m_hWnd) || !list->SelectAtPoint(x, y)) {
                    continue;
                }
                if (p.m_Picked)
                    p.m_Picked(*list);
                list->TrackPopup(x, y);
                return TRUE;
            }
        }
    }
    if (message == WM_CLOSE) {
        // Ended here and not through OnEndCommand, so the close box works in a dialog that takes
        // no ending commands.
        End(0);
        return TRUE;
    }
    const LRESULT r = WndProc(hWnd, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        // WndProc has already run the set-up, so the focus is now what that left. It may lie
        // outside this dialog, hence IsChild; TRUE then lets the system choose the first control.
        HWND focus = GetFocus();
        return focus && IsChild(hWnd, focus) ? FALSE : TRUE;
    }
    return r;
}
