#include "editor/objects/palettes/win32/CharaGroupInfoWindow.h"

#include <algorithm>
#include <string>

#include "editor/data/EditConfig.h"
#include "editor/data/StageDocument.h"
#include "editor/objects/palettes/CharaGroups.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/win32/StageEditWindow.h"
#include "editor/shell/graphics/win32/ToolWindow.h"

namespace {

// Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+T, Ctrl+Y, Ctrl+Z and Ctrl+G of the stage
// editor's key table.
constexpr WORD kStageEditorCommands[] = {kCmdNewStageKey, kCmdOpenStageKey, kCmdSaveKey, kCmdTestPlayKey,
                                         kCmdRedoKey,     kCmdUndoKey,      kCmdWholeTestPlayKey};

HWND StageEditorHandle() { return StageEditor ? StageEditor->m_hWnd : nullptr; }

// Posted when the system's move loop ends: handled once the loop has put the
// window where it leaves it.
constexpr UINT kMsgMoveLoopEnded = WM_APP + 1;

cEdWindowPos* Placement()
{
    return EDWND_CHARA_GROUP < EditConfig.m_Windows.Count() ? &EditConfig.m_Windows.At(EDWND_CHARA_GROUP) : nullptr;
}

// The owner's rectangles in screen coordinates: its window, its client
// area (which starts below its caption and menu bar) and its map view.
struct cOwnerPlace {
    RECT window, client, view;
};

bool OwnerPlace(const cWindowBase& owner, cOwnerPlace& place)
{
    if (!owner.m_hWnd || !::GetWindowRect(owner.m_hWnd, &place.window) || !::GetClientRect(owner.m_hWnd, &place.client))
        return false;
    MapWindowPoints(owner.m_hWnd, nullptr, reinterpret_cast<POINT*>(&place.client), 2);
    place.view = {owner.m_nDrawX, owner.m_nDrawY, owner.m_nDrawX + owner.m_nDrawW, owner.m_nDrawY + owner.m_nDrawH};
    if (place.view.right <= place.view.left || place.view.bottom <= place.view.top)
        place.view = {0, 0, place.client.right - place.client.left, place.client.bottom - place.client.top};
    OffsetRect(&place.view, place.client.left, place.client.top);
    return true;
}

} // namespace

cCharaGroupInfoWindow::cCharaGroupInfoWindow(cWindowBase* lpStageEditor, cDlgManager* lpManager)
    : cDialogBase(IDD_CHARA_GROUP, lpStageEditor, 0, lpManager)
{
    // A place in the settings is one the author chose: its default place is
    // never stored there (it depends on where the owner stands when it shows).
    const cEdWindowPos* pos = Placement();
    if (pos && pos->m_bSaved) {
        m_nStoredX = pos->m_nX;
        m_nStoredY = pos->m_nY;
        m_bPlaceChosen = true;
    }
}

void cCharaGroupInfoWindow::PlaceBesideOwner()
{
    cOwnerPlace owner;
    RECT own, work;
    if (!m_lpParentClass || !OwnerPlace(*m_lpParentClass, owner) || !::GetWindowRect(m_hWnd, &own))
        return;
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    if (!GetMonitorInfoW(MonitorFromWindow(m_lpParentClass->m_hWnd, MONITOR_DEFAULTTONEAREST), &mi))
        return;
    work = mi.rcWork;
    const int32_t h = own.bottom - own.top;
    int32_t x = owner.window.left + 8, y;
    if (owner.window.top - h >= work.top) {
        // Above the owner, where it leaves all of the owner free.
        y = owner.window.top - h;
    } else if (owner.window.bottom + h <= work.bottom) {
        y = owner.window.bottom;
    } else {
        // No room beside it: over the lower left of its map view, never over
        // its caption and menu bar (without a window manager nothing could
        // move it off them).
        x = owner.view.left + 8;
        y = std::max<int32_t>(std::min<int32_t>(owner.view.bottom, work.bottom) - h - 8, owner.client.top);
    }
    m_nStoredX = x;
    m_nStoredY = y;
    // Placed by the stored place (kept inside the work area), not on the owner.
    cWindowBase* parent = m_lpParentClass;
    m_lpParentClass = nullptr;
    Place();
    m_lpParentClass = parent;
}

cCharaGroupInfoWindow::~cCharaGroupInfoWindow()
{
    if (m_hWnd && IsWindow(m_hWnd))
        DestroyModeless();
}

WORD cCharaGroupInfoWindow::GroupCtrl(int32_t g)
{
    if (g == 0)
        return IDC_CHARA_GROUP_0;
    return static_cast<WORD>(g <= 40 ? IDC_CHARA_GROUP_1 + g - 1 : IDC_CHARA_GROUP_41 + g - 41);
}

LRESULT cCharaGroupInfoWindow::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // Placed by its own stored position (kept inside the work area), not on
    // the window that owns it; without one it is placed when it shows.
    InitAtStoredPlace(*this, wParam, lParam);
    AddAccel(m_hWnd, kStageEditAccel);
    for (int32_t g = 0; g < kCharaGroupNumbers; ++g)
        SetDlgItemTextW(m_hWnd, GroupCtrl(g), std::to_wstring(g).c_str());
    OnPaint();
    return 0;
}

void cCharaGroupInfoWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDialogBase::OnCommand(wParam, lParam);
    const WORD id = LOWORD(wParam);
    for (WORD c : kStageEditorCommands) {
        if (c == id) {
            if (HWND se = StageEditorHandle())
                SendMessageW(se, WM_COMMAND, id, 0);
            return;
        }
    }
}

LRESULT cCharaGroupInfoWindow::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = WndProc(hWnd, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        StoreWindowPlace(*this, m_bPlaceChosen ? Placement() : nullptr, SpanX(m_rcClient), SpanY(m_rcClient));
        break;
    case WM_SHOWWINDOW:
        // Sent before it shows (not when it is shown already): the default
        // place is taken against where the owner stands now. Not when the
        // system shows it again with its owner restored (lParam
        // SW_PARENTOPENING): the owner may still stand minimised off screen.
        if (wParam && lParam == 0 && !m_bPlaceChosen)
            PlaceBesideOwner();
        break;
    case WM_ENTERSIZEMOVE:
        GetWindowPos(&m_nMoveStartX, &m_nMoveStartY);
        break;
    case WM_EXITSIZEMOVE:
        // The loop may still move it after this message (Escape puts it back
        // where it was; a window dragged as an outline moves at the end).
        m_bMoveLoopEnded = true;
        PostMessageW(hWnd, kMsgMoveLoopEnded, 0, 0);
        break;
    case kMsgMoveLoopEnded: {
        // Only the system's move loop moves it for the author (a drag of its
        // caption); its own placing and other programs' moves do not choose
        // its place, nor does this message posted by another program.
        if (!m_bMoveLoopEnded)
            break;
        m_bMoveLoopEnded = false;
        int32_t x = 0, y = 0;
        GetWindowPos(&x, &y);
        if (x != m_nMoveStartX || y != m_nMoveStartY)
            m_bPlaceChosen = true;
        break;
    }
    case WM_CLOSE:
        // It stays while the stage editor window lives (the view menu hides it).
        return RefuseMessage(hWnd);
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            if (HWND se = StageEditorHandle())
                SendMessageW(se, WM_KEYDOWN, VK_SPACE, 0);
        break;
    default:
        break;
    }
    return r;
}

void cCharaGroupInfoWindow::OnPaint()
{
    if (!m_hWnd)
        return;
    const uint64_t version = Stage.m_CharaGrid.Version();
    if (!m_bCounted || version != m_nCountedVersion) {
        m_Used = UsedCharaGroups(Stage);
        m_nCountedVersion = version;
        m_bCounted = true;
    }
    for (int32_t g = 0; g < kCharaGroupNumbers; ++g) {
        const UINT state = m_Used[static_cast<size_t>(g)] ? BST_CHECKED : BST_UNCHECKED;
        if (IsDlgButtonChecked(m_hWnd, GroupCtrl(g)) != state)
            CheckDlgButton(m_hWnd, GroupCtrl(g), state);
    }
}
