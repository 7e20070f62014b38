#include "editor/objects/palettes/win32/CharaGroupInfoWindow.h"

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

cEdWindowPos* Placement()
{
    return EDWND_CHARA_GROUP < EditConfig.m_Windows.Count() ? &EditConfig.m_Windows.At(EDWND_CHARA_GROUP) : nullptr;
}

} // namespace

cCharaGroupInfoWindow::cCharaGroupInfoWindow(cWindowBase* lpStageEditor, cDlgManager* lpManager)
    : cDialogBase(IDD_CHARA_GROUP, lpStageEditor, 0, lpManager)
{
    const cEdWindowPos* pos = Placement();
    RECT r;
    if (pos && pos->m_bSaved) {
        m_nStoredX = pos->m_nX;
        m_nStoredY = pos->m_nY;
    } else if (lpStageEditor && lpStageEditor->m_hWnd && ::GetWindowRect(lpStageEditor->m_hWnd, &r)) {
        m_nStoredX = r.left + 8;
        m_nStoredY = r.top - 80;
    }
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
    // the window that owns it.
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
        StoreWindowPlace(*this, Placement(), SpanX(m_rcClient), SpanY(m_rcClient));
        break;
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
