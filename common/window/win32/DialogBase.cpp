/*
 * Runs dialogs, modal or modeless, and routes their messages to the bound controls. DoModal and
 * CreateModeless record the run in StartRun and pass the object along at creation; DialogProc ties
 * it to the window by a property and forwards messages to it. OnInitDialog then puts ForwardProc
 * in front of the window's procedure, adds the own scroll bars, places the window and starts the
 * keyboard hook. Windows disabled for a run are given back through GiveBackHold, which clears the
 * hold, so the several paths that end a run can all call it.
 */
#include "common/window/win32/DialogBase.h"

#include <cstring>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/util/MesBox.h"
#include "common/window/CtrlRules.h"
#include "common/window/win32/DlgManager.h"

namespace {
const wchar_t kDlgProp[] = L"DLG_CLASS";
const wchar_t kHookProp[] = L"cHook";
WORD g_wHorzBarID = 1008;
WORD g_wVertBarID = 1009;
// One set of edge counters for every dialog that auto-scrolls.
cEdgeScroll g_EdgeScroll;
// Counted per thread. A message sent from inside a handler nests, so the count can be above 1.
thread_local int32_t t_nRunningHandlers = 0;

// Counts a dialog procedure for as long as it runs.
class cRunningHandler {
public:
    cRunningHandler() { ++t_nRunningHandlers; }
    ~cRunningHandler() { --t_nRunningHandlers; }
    // A copy would count down at its end without having counted up.
    cRunningHandler(const cRunningHandler&) = delete;
    cRunningHandler& operator=(const cRunningHandler&) = delete;
};

// The dialog's own scroll-bar control: the template's item of that id, or a
// new one.
void MakeOwnBar(HWND hDlg, HINSTANCE hInst, WORD wID, DWORD dwStyle)
{
    if (GetDlgItem(hDlg, wID))
        return;
    // Created with no size; PlaceScrollBars gives it its place. For a child window the menu
    // argument carries the control id.
    CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | dwStyle, 0, 0, 0, 0, hDlg,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(wID)), hInst, nullptr);
}
} // namespace

int32_t RunningHandlers() { return t_nRunningHandlers; }

void SetScrollBarIDs(WORD wHorz, WORD wVert)
{
    // OnInitDialog reads the ids, so a change reaches dialogs opened afterwards, not one already
    // up.
    g_wHorzBarID = wHorz;
    g_wVertBarID = wVert;
}

cDialogBase::cDialogBase() = default;

cDialogBase::cDialogBase(WORD wResID, cWindowBase* lpParent, int32_t nKind, cDlgManager* lpManager)
{
    Init(wResID, lpParent, nKind, lpManager);
}

cDialogBase::cDialogBase(WORD wResID, cWindowBase* lpParent, int32_t nKind, cDlgManager* lpManager,
                         cWindowBase* lpOwner, int32_t bCenter)
    : cWindowBase(lpOwner, bCenter)
{
    Init(wResID, lpParent, nKind, lpManager);
}

cDialogBase::cDialogBase(WORD wResID, cWindowBase* lpParent, int32_t nKind, cDlgManager* lpManager,
                         cCtrlBase* lpAnchor, int32_t bCenter)
    : cWindowBase(lpAnchor, lpAnchor ? bCenter : 0)
{
    Init(wResID, lpParent, nKind, lpManager);
}

cDialogBase::~cDialogBase()
{
    // Set while a modeless run is registered; DestroyModeless clears it, so the manager is not
    // asked a second time here.
    if (m_lpManager && m_lpRegistered)
        m_lpManager->Unregister(this);
    // A run deleted with its window still up: what it disabled comes back
    // all the same (its window's WM_DESTROY no longer reaches it).
    GiveBackHold();
    // A window that outlives its object must not reach it any more.
    if (m_hWnd && IsWindow(m_hWnd)) {
        // The old procedure returns and the properties go before DestroyWindow, so the messages of
        // the destruction find no object in DialogProc and cannot enter one that is half
        // destroyed.
        if (m_lpSavedProc)
            SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpSavedProc));
        m_lpSavedProc = nullptr;
        RemovePropW(m_hWnd, kDlgProp);
        RemovePropW(m_hWnd, kHookProp);
        if (m_bModeless)
            DestroyWindow(m_hWnd);
    }
}

void cDialogBase::Init(WORD wResID, cWindowBase* lpParent, int32_t nKind, cDlgManager* lpManager)
{
    m_nKind = nKind;
    m_bModeless = 0;
    m_nRunFlags = 0;
    m_nInitWord = 0;
    m_bFlag = 0;
    m_bFocus = 0;
    InitParent(wResID, lpParent, lpManager);
}

void cDialogBase::InitParent(WORD wResID, cWindowBase* lpParent, cDlgManager* lpManager)
{
    m_lpParentClass = lpParent;
    HWND hParent = lpParent ? lpParent->m_hWnd : nullptr;
    m_lpSavedProc = nullptr;
    cWindowBase::Init(wResID, hParent, lpManager);
}

INT_PTR CALLBACK cDialogBase::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    cDialogBase* self;
    // The pointer given at creation arrives with this message. Messages sent earlier, such as the
    // one setting the font, find no property and get the default handling.
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<cDialogBase*>(lParam);
        if (self)
            SetPropW(hWnd, kDlgProp, self);
    } else {
        self = static_cast<cDialogBase*>(GetPropW(hWnd, kDlgProp));
    }
    if (!self)
        return FALSE;
    // The counter lives outside the object, so its destructor touches nothing of self, even if the
    // message deleted it.
    const cRunningHandler running;
    return self->MsgProc(hWnd, message, wParam, lParam);
}

LRESULT CALLBACK cDialogBase::ForwardProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    cDialogBase* self = static_cast<cDialogBase*>(GetPropW(hWnd, kDlgProp));
    if (!self || !self->m_lpSavedProc)
        return DefDlgProcW(hWnd, message, wParam, lParam);
    // A local copy, because handling the message can clear the member.
    WNDPROC old = self->m_lpSavedProc;
    // The keys the keyboard hook posts to the dialog itself are the dialog's:
    // the modal loop's IsDialogMessage then hands them over as they are,
    // instead of making a posted Enter a second default-button command or a
    // letter a mnemonic.
    if (message == WM_GETDLGCODE && lParam && reinterpret_cast<const MSG*>(lParam)->hwnd == hWnd)
        return DLGC_WANTMESSAGE;
    // Apart from WM_DESTROY, self is not used after the call, so a handler may delete the object.
    // On WM_DESTROY it is still written to below, so it must outlive that message.
    if (message != WM_DESTROY)
        return CallWindowProcW(old, hWnd, message, wParam, lParam);
    // The dialog handles its destruction first, then lets go of the window.
    LRESULT r = CallWindowProcW(old, hWnd, message, wParam, lParam);
    SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    RemovePropW(hWnd, kDlgProp);
    self->m_lpSavedProc = nullptr;
    return r;
}

LRESULT cDialogBase::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // A derived dialog has to add its controls after this call, as those added earlier are
    // dropped. The own scroll bars therefore stand first in the list.
    m_Ctrls.clear();
    m_bInitDone = 0;
    // A window opened by a right-click must not take that click's release
    // for a new one.
    m_bRightArmed = LogicalButtonDown(true) ? 0 : 1;
    if (m_bModeless && m_lpManager) {
        m_lpRegistered = this;
        m_lpManager->Register(this);
    }
    // Done once per window: a second pass would save ForwardProc as the old procedure, and it
    // would then call itself without end. The property is set again because a dialog procedure
    // from m_lpDlgProc need not have set it.
    if (!m_lpSavedProc && m_hWnd) {
        SetPropW(m_hWnd, kDlgProp, this);
        m_lpSavedProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ForwardProc)));
    }
    UpdateStyle();
    // An empty initial rectangle leaves the window at the size of its template.
    if (SpanX(m_rcInit) > 0 && SpanY(m_rcInit) > 0)
        SetClientSize(SpanX(m_rcInit), SpanY(m_rcInit));
    if (m_nScrollFlags & kHorzBar) {
        MakeOwnBar(m_hWnd, m_hInst, g_wHorzBarID, SBS_HORZ);
        // Works on a copy, so the stored binding keeps its own id and bar kind. SB_CTL marks a
        // scroll-bar control, not a bar of the window's frame.
        cScrollParam p = m_HScroll.m_Param;
        p.m_wID = g_wHorzBarID;
        p.m_lphWnd = nullptr;
        p.m_nBar = SB_CTL;
        m_HScroll.m_Ctrl.Attach(this, p);
        AddCtrl(&m_HScroll.m_Ctrl);
    }
    if (m_nScrollFlags & kVertBar) {
        MakeOwnBar(m_hWnd, m_hInst, g_wVertBarID, SBS_VERT);
        cScrollParam p = m_VScroll.m_Param;
        p.m_wID = g_wVertBarID;
        p.m_lphWnd = nullptr;
        p.m_nBar = SB_CTL;
        m_VScroll.m_Ctrl.Attach(this, p);
        AddCtrl(&m_VScroll.m_Ctrl);
    }
    // Needed although WM_SIZE places the bars too: the resize above happened before they existed.
    PlaceScrollBars();
    // A property-sheet page is placed by its sheet.
    if (m_nKind != kWindowKindPage)
        Place();
    if (!m_Hook.KeyboardHook(m_hWnd, m_bModeless))
        ErrBox("KeyboardHookに失敗!");
    UpdateMouse(false, cMouseState::kAll);
    // Both states start equal, so a button already held at opening does not look like a change.
    m_MousePrev = m_Mouse;
    return 0;
}

void cDialogBase::PlaceScrollBars()
{
    // The bars lie against the drawing area's lower and right edges: with m_nDrawY 56 and m_nDrawH
    // 480 the horizontal one starts at y 536. The sizes must come from CalcFrameSize first.
    if ((m_nScrollFlags & kHorzBar) && m_HScroll.m_Ctrl.m_hWnd)
        SetWindowPos(m_HScroll.m_Ctrl.m_hWnd, nullptr, m_nDrawX, m_nDrawY + m_nDrawH, m_nDrawW, m_nHScrollH,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    if ((m_nScrollFlags & kVertBar) && m_VScroll.m_Ctrl.m_hWnd)
        SetWindowPos(m_VScroll.m_Ctrl.m_hWnd, nullptr, m_nDrawX + m_nDrawW, m_nDrawY, m_nVScrollW, m_nDrawH,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void cDialogBase::ScrollOwnBar(cScrollItem& item, WPARAM wParam)
{
    HWND bar = item.m_Ctrl.m_hWnd;
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    if (!GetScrollInfo(bar, SB_CTL, &si))
        return;
    int32_t old = si.nPos, pos = si.nPos;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= static_cast<int32_t>(si.nPage); break;
    case SB_PAGEDOWN: pos += static_cast<int32_t>(si.nPage); break;
    case SB_THUMBTRACK:
    // The position in wParam has only 16 bits, where 70000 would arrive as 4464; nTrackPos has the
    // full value.
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = si.nMax; break;
    // Other codes, such as the end of scrolling, leave position and picture alone.
    default: return;
    }
    si.fMask = SIF_POS;
    si.nPos = pos;
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
    // With a range of 0 to 99 and a page of 10 the last position is 90: a page down from 85 asks
    // for 95 and reads back 90. A further one changes nothing and so paints nothing.
    int32_t now = item.m_Ctrl.GetPos();  // the system keeps it inside the range
    if (item.m_Ctrl.m_lpValue)
        *item.m_Ctrl.m_lpValue = now;
    if (now != old)
        OnPaint();
}

LRESULT cDialogBase::WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = cWindowBase::WndProc(hWnd, message, wParam, lParam);
    if (m_bFocus && m_View.m_Ctrl.m_hWnd) {
        HWND f = GetFocus();
        // The null test matters: a dialog without own bars has null handles there, which would
        // equal a missing focus.
        if (f && (f == m_HScroll.m_Ctrl.m_hWnd || f == m_VScroll.m_Ctrl.m_hWnd))
            SetFocus(m_View.m_Ctrl.m_hWnd);
    }
    switch (message) {
    case WM_DESTROY:
        RemovePropW(hWnd, kHookProp);
        OnDestroy();
        break;
    case WM_SIZE:
        PlaceScrollBars();
        break;
    case WM_NOTIFY:
        // The first control that answers non-zero ends the search.
        for (int32_t i = 0; i < m_Ctrls.Count(); ++i) {
            if (int32_t handled = m_Ctrls.At(i)->OnNotify(wParam, lParam)) {
                // The sender learns that it was handled (an up-down control
                // then leaves its position and its buddy's text alone).
                SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, handled);
                return 1;
            }
        }
        break;
    case WM_KEYDOWN: {
        // The bar's handle goes along as lParam, by which the scroll case below recognises the own
        // bar. Without a bar it is null, and just the controls see the message.
        LPARAM v = reinterpret_cast<LPARAM>(m_VScroll.m_Ctrl.m_hWnd);
        LPARAM h = reinterpret_cast<LPARAM>(m_HScroll.m_Ctrl.m_hWnd);
        switch (wParam) {
        case VK_PRIOR: PostMessageW(hWnd, WM_VSCROLL, SB_PAGEUP, v); break;
        case VK_NEXT: PostMessageW(hWnd, WM_VSCROLL, SB_PAGEDOWN, v); break;
        case VK_UP: PostMessageW(hWnd, WM_VSCROLL, SB_LINEUP, v); break;
        case VK_DOWN: PostMessageW(hWnd, WM_VSCROLL, SB_LINEDOWN, v); break;
        // The left and right codes have the same values as the up and down ones, so ScrollOwnBar
        // serves both directions with one switch.
        case VK_HOME: PostMessageW(hWnd, WM_HSCROLL, SB_PAGELEFT, h); break;
        case VK_END: PostMessageW(hWnd, WM_HSCROLL, SB_PAGERIGHT, h); break;
        case VK_LEFT: PostMessageW(hWnd, WM_HSCROLL, SB_LINELEFT, h); break;
        case VK_RIGHT: PostMessageW(hWnd, WM_HSCROLL, SB_LINERIGHT, h); break;
        default:
            // The navigation keys above do not get here, so controls are not told of them through
            // OnKeyDown.
            if (!m_bModeless) {
                for (int32_t i = 0; i < m_Ctrls.Count(); ++i)
                    m_Ctrls.At(i)->OnKeyDown(static_cast<UINT>(wParam), lParam, cHook::CtrlHeld());
            }
            break;
        }
        break;
    }
    case WM_INITDIALOG:
        OnInitDialog(wParam, lParam);
        // The derived window's initialisation has run to its end.
        m_bInitDone = 1;
        break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        cScrollItem& own = message == WM_HSCROLL ? m_HScroll : m_VScroll;
        // A bar of the window's frame sends a null lParam, which must not match an own bar that
        // does not exist.
        if (lParam && reinterpret_cast<HWND>(lParam) == own.m_Ctrl.m_hWnd)
            ScrollOwnBar(own, wParam);
        for (int32_t i = 0; i < m_Ctrls.Count(); ++i) {
            if (m_Ctrls.At(i)->OnScroll(wParam, lParam))
                break;
        }
        break;
    }
    case WM_HOOK_SPECIALKEY:
        SendMessageW(hWnd, WM_KEYDOWN, wParam, lParam);
        break;
    default:
        break;
    }
    return r;
}

void cDialogBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Leaves before the lists' repainting is switched off below, so a refused command does not
    // freeze them.
    if (!IsCommandEnabled())
        return;
    WORD id = LOWORD(wParam), code = HIWORD(wParam);
    for (int32_t i = 0; i < m_Ctrls.Count(); ++i) {
        cCtrlBase* c = m_Ctrls.At(i);
        // The search goes on past a control that does not take the code, so a later one with the
        // same id still gets it.
        if (c->m_wID != id)
            continue;
        bool taken = true;
        switch (c->m_nType) {
        case kCtrlEditVal:
        case kCtrlEdit:
            if (code == EN_UPDATE)
                c->OnChange();
            else if (code == EN_KILLFOCUS)
                c->OnKillFocus();
            else
                taken = false;
            break;
        case kCtrlCombo:
            if (code == CBN_SELCHANGE)
                c->OnChange();
            else
                taken = false;
            break;
        case kCtrlList:
            if (code == LBN_SELCHANGE)
                c->OnChange();
            else if (code == LBN_KILLFOCUS)
                c->OnKillFocus();
            else
                taken = false;
            break;
        default:
            taken = false;
            break;
        }
        if (taken)
            break;
    }
    // Runs after each accepted command, whether or not a control took it. RedrawList goes through
    // the same list controls and calls their Refresh.
    for (int32_t i = 0; i < m_Ctrls.Count(); ++i) {
        cCtrlBase* c = m_Ctrls.At(i);
        if (c->m_nType == kCtrlList) {
            SendMessageW(c->m_hWnd, WM_SETREDRAW, FALSE, 0);
            c->OnRedrawOff();
        }
    }
}

void cDialogBase::RedrawList()
{
    for (int32_t i = 0; i < m_Ctrls.Count(); ++i) {
        if (m_Ctrls.At(i)->m_nType == kCtrlList)
            m_Ctrls.At(i)->Refresh();
    }
}

void cDialogBase::AllDataToCtrl()
{
    for (int32_t i = 0; i < m_Ctrls.Count(); ++i)
        m_Ctrls.At(i)->DataToCtrl();
}

void cDialogBase::AllCtrlToData()
{
    for (int32_t i = 0; i < m_Ctrls.Count(); ++i)
        m_Ctrls.At(i)->CtrlToData();
}

// Spares one control, such as the one GetChangedCtrlID reported, from having its contents
// rewritten.
void cDialogBase::AllDataToCtrlExcept(WORD wID)
{
    for (int32_t i = 0; i < m_Ctrls.Count(); ++i) {
        if (m_Ctrls.At(i)->m_wID != wID)
            m_Ctrls.At(i)->DataToCtrl();
    }
}

void cDialogBase::ShowData()
{
    BeginShow();
    AllDataToCtrl();
    EndShow();
}

void cDialogBase::ShowDataExcept(WORD wID)
{
    BeginShow();
    AllDataToCtrlExcept(wID);
    EndShow();
}

WORD cDialogBase::GetChangedCtrlID(WPARAM wParam) const
{
    for (int32_t i = 0; i < m_Ctrls.Count(); ++i) {
        if (m_Ctrls.At(i)->IsChangeNotify(wParam))
            return LOWORD(wParam);
    }
    // 0 stands for no change, so a control with id 0 cannot be told apart from none.
    return 0;
}

void cDialogBase::AddViewCtrl(cPictureItem& view)
{
    view.m_Ctrl.Attach(this, view.m_Param);
    AddCtrl(&view.m_Ctrl);
}

// Creates nothing: it feeds the mouse position and drawing size to the shared edge counters and
// hands a resulting step to the bar. What the bar returns is stored through lpX or lpY, either of
// which may be null; without a step the caller's value stays.
void cDialogBase::SetupScrollBars(int32_t* lpX, int32_t* lpY)
{
    int32_t dx = 0, dy = 0;
    g_EdgeScroll.Step(m_Mouse.m_nX, m_Mouse.m_nY, m_nDrawW, m_nDrawH, dx, dy);
    if (dx) {
        int32_t x = m_HScroll.m_Ctrl.SetPos(dx);
        if (lpX)
            *lpX = x;
    }
    if (dy) {
        int32_t y = m_VScroll.m_Ctrl.SetPos(dy);
        if (lpY)
            *lpY = y;
    }
}

void cDialogBase::DestroyModeless()
{
    if (!m_bModeless || !m_hWnd || !IsWindow(m_hWnd))
        return;
    End(0);
    bool listed = m_lpManager && m_lpManager->Unregister(m_lpRegistered);
    // Cleared so that the destructor does not unregister again.
    m_lpRegistered = nullptr;
    if (!listed)
        ErrBoxF("ウインドウの破棄に失敗！");
}

void cDialogBase::StartRun(int32_t bModeless, int32_t nRunFlags)
{
    // Has to be stored before the window is created, since OnInitDialog, which runs during
    // creation, decides by it whether to register.
    m_bModeless = bModeless;
    m_nRunFlags = nRunFlags;
    if (m_lpManager) {
        if (nRunFlags & kRunHideOthers)
            m_lpManager->ShowAll(0);
        if (nRunFlags & kRunDisableOthers)
            m_nDisableHold = m_lpManager->HoldDisabled();
    }
}

namespace {

// A copy of the dialog template wResID whose style makes it a popup dialog
// (a child template cannot be run on its own); false without the template.
bool PopupTemplate(HINSTANCE hInst, WORD wResID, std::vector<uint8_t>& out)
{
    HRSRC res = FindResourceW(hInst, MAKEINTRESOURCEW(wResID), reinterpret_cast<LPCWSTR>(RT_DIALOG));
    HGLOBAL mem = res ? LoadResource(hInst, res) : nullptr;
    const void* data = mem ? LockResource(mem) : nullptr;
    const DWORD size = res ? SizeofResource(hInst, res) : 0;
    // 16 bytes are the least that hold the style in the extended form, 4 bytes at offset 12.
    if (!data || size < 16)
        return false;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    out.assign(bytes, bytes + size);
    // DIALOGEX: version 1 and signature 0xFFFF, then help id, extended
    // style and style; the older form starts with the style.
    uint16_t head[2];
    std::memcpy(head, out.data(), sizeof head);
    // Version and signature take 2 bytes each, help id and extended style 4 each, which puts the
    // style at 12.
    const size_t at = head[0] == 1 && head[1] == 0xFFFF ? 12 : 0;
    DWORD style;
    std::memcpy(&style, out.data() + at, sizeof style);
    style &= ~static_cast<DWORD>(WS_CHILD);
    style |= WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    std::memcpy(out.data() + at, &style, sizeof style);
    return true;
}

} // namespace

INT_PTR cDialogBase::DoModal(int32_t nRunFlags)
{
    // A dialog already up is not run a second time; the caller gets 0, the same answer as for a
    // failed creation.
    if (m_hWnd && IsWindow(m_hWnd))
        return 0;
    // With no window this just resets the result and empties the control list.
    End(0);
    StartRun(0, nRunFlags);
    // -1 is also what the system returns on failure, so a missing popup template takes the same
    // error path below.
    INT_PTR r = -1;
    std::vector<uint8_t> popup;
    if (m_bRunAsPopup && PopupTemplate(m_hInst, m_wResID, popup))
        r = DialogBoxIndirectParamW(m_hInst, reinterpret_cast<LPCDLGTEMPLATEW>(popup.data()), m_hParent,
                                    m_lpDlgProc ? m_lpDlgProc : DialogProc, reinterpret_cast<LPARAM>(this));
    else if (!m_bRunAsPopup)
        r = DialogBoxParamW(m_hInst, MAKEINTRESOURCEW(m_wResID), m_hParent, m_lpDlgProc ? m_lpDlgProc : DialogProc,
                            reinterpret_cast<LPARAM>(this));
    m_hWnd = nullptr;
    // After a normal run WM_DESTROY has usually done this already and the hold is 0. It counts
    // when no window came up and no such message arrived.
    OnDestroy();
    if (r == -1) {
        // A dialog that could not be made was not confirmed.
        ErrorLogF("DialogBoxParam失敗 (%u)", static_cast<unsigned>(m_wResID));
        return 0;
    }
    return r;
}

void ExitNoResources()
{
    DebugBoxF("システムリソース不足です！");
    MessageBeep(MB_OK);
    if (g_hMainWnd)
        PostMessageW(g_hMainWnd, WM_CLOSE, 0, 0);
}

void cDialogBase::CreateModeless(int32_t nRunFlags, int32_t bShow)
{
    // Unlike DoModal, this closes a modeless window still open and makes a new one. A modal one is
    // only marked for ending by EndDialog and still exists at the next test, so the call stops
    // there.
    End(0);
    if (m_hWnd && IsWindow(m_hWnd))
        return;
    StartRun(1, nRunFlags);
    HWND h = CreateDialogParamW(m_hInst, MAKEINTRESOURCEW(m_wResID), m_hParent,
                                m_lpDlgProc ? m_lpDlgProc : DialogProc, reinterpret_cast<LPARAM>(this));
    m_hWnd = h;
    if (!h) {
        if (m_lpManager) {
            // Done by hand, because End returns early without a window and would not reach
            // GiveBackHold.
            m_lpManager->GiveBack(m_nDisableHold);
            m_nDisableHold = 0;
            // Hidden for this run: without them the user, who may still say
            // no to ending, would be left with no window to work in.
            if (nRunFlags & kRunHideOthers)
                m_lpManager->ShowAll(1);
        }
        ExitNoResources();
        return;
    }
    Show(bShow);
}

void cDialogBase::End(INT_PTR nResult)
{
    m_nResult = nResult;
    // Emptied even without a window. A loop over the controls that led here stops by itself, since
    // it reads Count on each round.
    m_Ctrls.clear();
    if (!m_hWnd || !IsWindow(m_hWnd))
        return;
    // The windows this run disabled come back before it goes: the system
    // hands the activation back to the owner only while that is enabled
    // (else no window of the program is active after it).
    GiveBackHold();
    // DestroyWindow has sent WM_DESTROY by the time it returns. EndDialog just sets the result,
    // and the dialog closes after the current message, when DoModal receives nResult.
    if (m_bModeless)
        DestroyWindow(m_hWnd);
    else
        EndDialog(m_hWnd, nResult);
}

void cDialogBase::OnDestroy()
{
    // StartRun hides and disables through the manager alone, so without one there is nothing to
    // undo.
    if (!m_lpManager)
        return;
    if (m_nRunFlags & kRunHideOthers)
        m_lpManager->ShowAll(1);
    GiveBackHold();
}

void cDialogBase::GiveBackHold()
{
    if (m_lpManager && m_nDisableHold)
        m_lpManager->GiveBack(m_nDisableHold);
    // 0 means no hold; clearing it keeps a second caller from giving the same one back again.
    m_nDisableHold = 0;
}
