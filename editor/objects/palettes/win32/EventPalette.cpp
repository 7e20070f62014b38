/*
 * Shows the world map's event templates in a list and keeps the template chosen there in step with
 * the map's editing state. The list works directly on WorldMap.m_Templates, so inserting, editing,
 * deleting and recounting act on the map at once, and each is followed by Synchronise. OnCommand
 * wraps the base handling to notice a changed template count and to hand a copied template to the
 * map's clipboard. MsgProc holds the owning map window busy during each message and stores the
 * window's place when it is destroyed.
 */
#include "editor/objects/palettes/win32/EventPalette.h"

#include <algorithm>
#include <iterator>

#include "editor/data/EditConfig.h"
#include "editor/data/EditState.h"
#include "editor/framework/ListCommandIds.h"
#include "editor/framework/ListInstances.h"
#include "editor/framework/win32/InputDialogs.h"
#include "editor/objects/worldmap/WorldMapEdit.h"
#include "editor/objects/worldmap/win32/WorldEventDialog.h"
#include "editor/objects/worldmap/win32/WorldMapIds.h"
#include "editor/objects/worldmap/win32/WorldMapWindow.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/win32/StageEditWindow.h"
#include "editor/shell/graphics/win32/ToolWindow.h"
#include "game/data/records/EdWorldMap.h"

namespace {

// The upper limit AskCount offers for the number of templates.
constexpr int32_t kMaxTemplates = 99;
// Cut and copy of the list (its popup and keys); "新規挿入" is the
// palette's own.
constexpr WORD kCopyCommands[] = {IDM_LIST1_CUT, IDM_LIST1_COPY, IDM_LIST1_CUT_KEY, IDM_LIST1_COPY_KEY};

cEdWindowPos* Placement()
{
    // Null when the settings hold no slot for this window, so users of the pointer must test it.
    return EDWND_EVENT_PALETTE < EditConfig.m_Windows.Count() ? &EditConfig.m_Windows.At(EDWND_EVENT_PALETTE)
                                                               : nullptr;
}

} // namespace

cEventPalette::cEventPalette(cWorldMapWindow* lpWorldMap, cDlgManager* lpManager)
    : cBoundDialog(IDD_EVENT_PALETTE, lpWorldMap, 0, lpManager), m_lpWorldMap(lpWorldMap)
{
    const cEdWindowPos* pos = Placement();
    RECT r;
    // A saved place wins over the default one. If neither window exists, the stored place is left
    // unset and OnInitDialog skips its move.
    if (pos && pos->m_bSaved) {
        m_nStoredX = pos->m_nX;
        m_nStoredY = pos->m_nY;
    } else if ((StageEditor && StageEditor->m_hWnd && ::GetWindowRect(StageEditor->m_hWnd, &r)) ||
               (lpWorldMap && lpWorldMap->m_hWnd && ::GetWindowRect(lpWorldMap->m_hWnd, &r))) {
        // Beside the stage editor window (hidden meanwhile), which the world
        // map window first stands on; without one, beside the world map window.
        m_nStoredX = r.right;
        m_nStoredY = r.top + 10;
    }
    // The list edits the map's templates in place.
    if (WorldMap.m_Templates.empty())
        WorldMap.m_Templates.emplace_back();
    cListParam<cEdWorldEvent> list;
    SetWorldEventListParam(list, &WorldMap.m_Templates);
    m_lpList = BindList(list);
    BindCheck(IDC_EVENT_EDIT_PLACED, &EditConfig.m_bEditIfPlaced);
    BindCheck(IDC_EVENT_EDIT_BEFORE, &EditConfig.m_bEditBeforePlacing);
    BindCheck(IDC_EVENT_AUTO_NUMBER, &EditConfig.m_bAutoWorldNumber);
    Handle(IDC_EVENT_TEMPLATES, LBN_SELCHANGE, [this] {
        m_lpList->ReadSel();
        Synchronise();
    });
    Handle(IDC_EVENT_TEMPLATES, LBN_DBLCLK, [this] { EditTemplate(); });
    OnClick(IDC_EVENT_INSERT, [this] { InsertTemplate(); });
    OnClick(IDC_EVENT_EDIT, [this] { EditTemplate(); });
    OnClick(IDC_EVENT_DELETE, [this] {
        m_lpList->Delete(-1, 0);
        Synchronise();
    });
    OnClick(IDC_EVENT_COUNT, [this] { AskCount(); });
    // Each check box is written to the settings as soon as it is clicked, as this window has no OK
    // step to do it later.
    for (WORD id : {IDC_EVENT_EDIT_PLACED, IDC_EVENT_EDIT_BEFORE, IDC_EVENT_AUTO_NUMBER})
        Handle(id, [this, id] {
            if (auto* c = CtrlOf<cCheckCtrl<int32_t>>(id))
                c->CtrlToData();
        });
}

// The window is destroyed while this class's part still exists, so that WM_DESTROY can reach its
// MsgProc and the place gets stored.
cEventPalette::~cEventPalette()
{
    if (m_hWnd && IsWindow(m_hWnd))
        DestroyModeless();
}

LRESULT cEventPalette::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // The binding's set-up, then its own place (not on the window that owns it).
    const int32_t x = m_nStoredX, y = m_nStoredY;
    // The place was copied to x and y beforehand, so the move below uses the constructor's choice
    // whatever this set-up does to the stored values.
    cBoundDialog::OnInitDialog(wParam, lParam);
    if (x != kNoPosition)
        SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_lpList->SetCommands(kWorldEventCommands);
    const int32_t row = WorldEditState.m_Tools.m_nSelTemplate;
    // Takes up the template chosen last time, or the first one if that row no longer exists.
    m_lpList->SetSelOnly(WorldMap.m_Templates.InRange(row) ? row : 0, 1);
    ShowData();
    Synchronise();
    return 0;
}

void cEventPalette::Refresh()
{
    if (!m_lpList || !m_hWnd)
        return;
    m_lpList->UpdateList();
    m_lpList->Refresh();
}

// Passes the list's current row to the map's editing state. Call it after anything that may change
// the current row or the templates.
void cEventPalette::Synchronise()
{
    if (!m_lpList)
        return;
    SyncTemplate(WorldMap, WorldEditState, m_lpList->GetCurIndex());
}

bool cEventPalette::AnySelected() const
{
    if (!m_lpList)
        return false;
    // The flags are counted from the list's first shown record, m_nFirst, and there may be more
    // flags than records. With m_nFirst 1 and 4 records, a flag at row 3 means record 4 and does
    // not count.
    for (int32_t row = 0; row < m_lpList->m_SelFlags.Count(); ++row)
        if (m_lpList->m_SelFlags.At(row) && row + m_lpList->m_nFirst < m_lpList->RecordCount())
            return true;
    return false;
}

void cEventPalette::TakeClipboard(const cEdWorldEvent& event)
{
    if (!m_lpList)
        return;
    // Replaces whatever the list's clipboard held, so a paste afterwards yields just this event.
    m_lpList->m_Clip.clear();
    m_lpList->m_Clip.push_back(event);
}

void cEventPalette::InsertTemplate()
{
    m_lpList->InsertEditWith([this]() -> int32_t {
        // The row is read when the list calls back, not when the command starts, so the dialog
        // opens on the record that is current at that moment. The callback answers 1 only when the
        // dialog ends with 1.
        const int32_t i = m_lpList->GetCurIndex();
        if (!WorldMap.m_Templates.InRange(i))
            return 0;
        cWorldEventDialog dialog(&WorldMap.m_Templates.At(i), this, m_lpManager, true);
        return dialog.DoModal(kRunDisableOthers) == 1 ? 1 : 0;
    });
    Synchronise();
}

void cEventPalette::EditTemplate()
{
    m_lpList->EditSelWith([this]() -> int32_t {
        const int32_t i = m_lpList->GetCurIndex();
        // Without a valid current row no dialog opens, and the callback answers 0 as for a
        // cancelled one.
        if (!WorldMap.m_Templates.InRange(i))
            return 0;
        cWorldEventDialog dialog(&WorldMap.m_Templates.At(i), this, m_lpManager, false);
        return dialog.DoModal(kRunDisableOthers) == 1 ? 1 : 0;
    });
    Synchronise();
}

void cEventPalette::AskCount()
{
    // The box starts from the present count; unless it is confirmed, the list keeps its length.
    int32_t n = WorldMap.m_Templates.Count();
    if (InputValue(this, m_lpManager, &n, 1, kMaxTemplates, "データ数", CtrlOf<cButtonCtrl>(IDC_EVENT_COUNT), 0))
        m_lpList->SetCount(n);
    Synchronise();
}

void cEventPalette::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const WORD id = LOWORD(wParam);
    // Whatever adds or removes templates changes the map; choosing one, or a
    // dialog cancelled, does not. (An edited template marks it on OK.)
    const int32_t count = WorldMap.m_Templates.Count();
    // The count is captured before the command runs and compared afterwards. An insertion that is
    // cancelled and taken back leaves it equal, so the map is not marked.
    const auto markChanged = [count] {
        if (WorldMap.m_Templates.Count() != count)
            EditState.m_bWorldMapModified = 1;
    };
    // A zero lParam means a menu or key command; a control's notification carries its window
    // handle there.
    if (id == IDM_EVENT_INSERT_NEW && !lParam) {
        InsertTemplate();
        RedrawList();
        markChanged();
        return;
    }
    // Decided before the base class handles the command, because a cut removes the selected rows
    // and AnySelected could then answer no.
    const bool copy = !lParam && AnySelected() &&
                      std::find(std::begin(kCopyCommands), std::end(kCopyCommands), id) != std::end(kCopyCommands);
    cBoundDialog::OnCommand(wParam, lParam);
    markChanged();
    if (copy && !m_lpList->m_Clip.empty()) {
        // A copied template can be pasted on the map.
        WorldEditState.m_Clipboard = m_lpList->m_Clip.At(0);
        WorldEditState.m_bClipboardValid = 1;
    }
    // Control notifications are left out here, as the list and button handlers bound in the
    // constructor synchronise by themselves.
    if (!lParam && m_lpList && m_lpList->OwnerDialog())
        Synchronise();
}

LRESULT cEventPalette::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The template dialogs, the count box and the list's popup run modal
    // loops here: the map that owns this palette must not close meanwhile.
    const cWorldMapWindow::cBusyHold hold(m_lpWorldMap);
    switch (message) {
    case WM_CLOSE:
        return RefuseMessage(hWnd);
    case WM_DESTROY: {
        const LRESULT r = cBoundDialog::MsgProc(hWnd, message, wParam, lParam);
        // Runs after the base handling, whose result is kept in r and returned unchanged.
        StoreWindowPlace(*this, Placement(), SpanX(m_rcClient), SpanY(m_rcClient));
        return r;
    }
    case WM_CONTEXTMENU:
        if (m_lpList && reinterpret_cast<HWND>(wParam) == GetDlgItem(hWnd, IDC_EVENT_TEMPLATES) &&
            GetActiveWindow() == hWnd) {
            // The screen position is packed as two signed 16-bit halves. Without the casts a point
            // on a monitor left of the main one would go wrong: 0xFFF6 must be read as -10, not
            // 65526.
            m_lpList->TrackPopup(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
            return TRUE;
        }
        break;
    default:
        break;
    }
    return cBoundDialog::MsgProc(hWnd, message, wParam, lParam);
}
