/*
 * Runs the shared life of a data sheet and its pages. The sheet enters itself in the edit state
 * when it is constructed, its pages keep the current page there as they are activated and
 * destroyed, and the destructor takes the entry out. Values travel from the controls through
 * ReadAll into the working copy and back through ShowAll, so code that changes the working copy
 * reads first and shows afterwards. After a show the inherit groups are enabled or greyed before
 * the value handlers run again, because some handlers do nothing while their combo is greyed.
 * m_bPageReady stays 0 until a page's set-up has ended; activation, commands and painting check
 * it.
 */
#include "editor/objects/sheets/win32/DataSheet.h"

#include <algorithm>
#include <utility>

#include "common/platform/win32/Sjis.h"
#include "common/util/MesBox.h"
#include "common/window/GdiImage.h"
#include "editor/data/EditState.h"
#include "editor/data/StageDocument.h"
#include "editor/flows/ConditionText.h"
#include "editor/flows/win32/ConditionKindChooser.h"
#include "editor/framework/ListInstances.h"
#include "editor/framework/win32/EdBoxes.h"
#include "editor/shell/graphics/win32/GraphicChipDialog.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/win32/StageEditWindow.h"
#include "editor/shell/graphics/win32/ToolWindow.h"
#include "game/data/records/Database.h"

#include <commctrl.h>

namespace {

// The sheet the edit state names as open (one at a time).
const cDataSheetBase* g_lpOpenSheet = nullptr;

constexpr int32_t kPictureSize = 32;

// The commands of the condition list (its own and those the page takes).
bool IsListCommand(WORD wID)
{
    if (wID == IDC_SHEET_COND_INSERT_KEY || wID == IDC_SHEET_COND_INSERT_MENU)
        return true;
    // Zero entries of the command tables are empty slots; skipping them keeps a command with id 0
    // from matching one.
    for (uint16_t id : kConditionCommands.wAccelIds)
        if (id && id == wID)
            return true;
    for (uint16_t id : kConditionCommands.wMenuIds)
        if (id && id == wID)
            return true;
    return false;
}

// The system places a sheet beside its owner, which may be a palette window
// at the screen's edge: the sheet is moved wholly into the work area of its
// monitor (its top-left corner first, when it is larger).
void KeepOnScreen(HWND hWnd)
{
    RECT r = {}, area = {};
    MONITORINFO mi = {};
    // GetMonitorInfoW fails unless the size is filled in first.
    mi.cbSize = sizeof mi;
    if (!GetWindowRect(hWnd, &r) || !GetMonitorInfoW(MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &mi))
        return;
    area = mi.rcWork;
    // The right and bottom limits are applied before the left and top ones, so the latter win. In
    // a work area from 0 to 1920, a sheet 600 wide at 1500 moves to 1320; one 2000 wide is first
    // put at -80 and then brought back to 0.
    LONG x = std::min(r.left, area.right - (r.right - r.left));
    LONG y = std::min(r.top, area.bottom - (r.bottom - r.top));
    x = std::max(x, area.left);
    y = std::max(y, area.top);
    if (x != r.left || y != r.top)
        SetWindowPos(hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

// ---------------------------------------------------------------- the sheet

cDataSheetBase::cDataSheetBase(int32_t kind, cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                               std::function<void()> fnClosed)
    : cPropSheet(lpOwner, lpManager, lppSlot, std::move(fnClosed)), m_nKind(kind)
{
    // A later sheet takes over this entry. The destructor of the earlier one then finds another
    // sheet here and leaves the edit state alone.
    g_lpOpenSheet = this;
    EditState.m_nOpenSheetKind = kind;
    EditState.m_lpOpenSheet = nullptr;
}

cDataSheetBase::~cDataSheetBase()
{
    // The windows it disabled are given back before its window goes (the
    // system then activates one of them).
    if (m_lpManager)
        m_lpManager->GiveBackSheet(this);
    DiscardPages();
    if (g_lpOpenSheet == this) {
        g_lpOpenSheet = nullptr;
        EditState.m_nOpenSheetKind = kDataSheetNone;
        EditState.m_lpOpenSheet = nullptr;
    }
}

bool cDataSheetBase::CreatePages(const char* lpCaption)
{
    if (!cPropSheet::CreatePages(lpCaption))
        return false;
    KeepOnScreen(m_hWnd);
    // An index is used only from 1 to the page count less one: with four pages, 3 is selected,
    // while 4 is ignored and the sheet stays on the page it was created with.
    const int32_t page = RememberedSheetPage(m_nKind);
    if (page > 0 && page < static_cast<int32_t>(m_Pages.size()))
        SetCurPage(page);
    return true;
}

bool cDataSheetBase::AdoptPages(std::initializer_list<cDataSheetPage*> pages, const char* lpCaption)
{
    // All pointers are checked before one is appended, so on failure m_Pages has taken none of
    // them and the loop below is their only deletion; deleting the null ones does nothing. Once
    // appended, the pages belong to the sheet, even when CreatePages then fails.
    for (cDataSheetPage* p : pages) {
        if (!p) {
            for (cDataSheetPage* q : pages)
                delete q;
            OutOfMemory();
            return false;
        }
    }
    for (cDataSheetPage* p : pages)
        m_Pages.push_back(p);
    return CreatePages(lpCaption);
}

cDataSheetPage* cDataSheetBase::Page(int32_t index) const
{
    // The cast is unchecked: a sheet that fills m_Pages itself must put only cDataSheetPage
    // objects there.
    return static_cast<cDataSheetPage*>(PageAt(index));
}

void cDataSheetBase::OnPageActive(cDataSheetPage* lpPage)
{
    if (g_lpOpenSheet == this)
        EditState.m_lpOpenSheet = lpPage;
}

void cDataSheetBase::OnPageDestroyed(cDataSheetPage* lpPage)
{
    // Only the page named as current is cleared, so the destruction of another page does not lose
    // the parent of the dialogs opened from this one.
    if (g_lpOpenSheet == this && EditState.m_lpOpenSheet == lpPage)
        EditState.m_lpOpenSheet = nullptr;
}

void SheetPushUndo(int32_t mask)
{
    // Without a stage editor the step is recorded straight in the edit state, so the write-back
    // can still be undone.
    if (StageEditor)
        StageEditor->PushUndo(mask);
    else
        EditState.PushUndo(Stage, mask);
}

void SheetRepaintWindows()
{
    if (!StageEditor)
        return;
    // Painting needs a window that has finished its own set-up; the palettes are redrawn in either
    // case.
    if (StageEditor->m_hWnd && StageEditor->m_bInitDone)
        StageEditor->OnPaint();
    StageEditor->RedrawPalettes();
}

void SheetReadPage(cDataSheetPage* lpPage)
{
    // A page not yet set up, or whose window is being destroyed, is passed over: its controls hold
    // no values the record should take.
    if (lpPage && lpPage->m_bPageReady)
        lpPage->ReadAll();
}

// ---------------------------------------------------------------- the pages

cDataSheetPage::cDataSheetPage(WORD wResID, cDataSheetBase* lpSheet)
    : cSheetPage(wResID, lpSheet), m_lpDataSheet(lpSheet)
{
}

cDataSheetPage::cDataSheetPage(WORD wResID, cWindowBase* lpParent, cDlgManager* lpManager)
    : cSheetPage(wResID, lpParent, lpManager), m_lpDataSheet(nullptr)
{
}

void cDataSheetPage::BindNavigation()
{
    m_bNavBound = true;
    OnClick(IDC_SHEET_PREV, [this] { Step(-1); });
    OnClick(IDC_SHEET_NEXT, [this] { Step(+1); });
    BindLabel(IDC_SHEET_NO);
}

void cDataSheetPage::BindInheritBox(WORD wBox, int32_t nFlag, std::initializer_list<WORD> group)
{
    // m_Flags has 64 entries, so a flag outside 0 .. 63 leaves the box unbound and its group is
    // never greyed by it.
    if (nFlag < 0 || nFlag >= static_cast<int32_t>(m_Flags.size()))
        return;
    // No handler: a box is no value that others depend on, and is never run
    // again after a show (OnCtrlChanged takes its clicks).
    m_Boxes.push_back(cInheritBox{wBox, nFlag, std::vector<WORD>(group)});
    // The check is bound to the page's own array, whose address is fixed, and not to the record's
    // flag list, which StoreInheritFlags may resize. LoadInheritFlags and StoreInheritFlags copy
    // between the two.
    BindCheck(wBox, &m_Flags[static_cast<size_t>(nFlag)]);
}

void cDataSheetPage::OnCtrlChanged(WORD wID)
{
    for (const cInheritBox& b : m_Boxes) {
        if (b.m_wBox == wID) {
            OnInheritBox(b);
            return;
        }
    }
    cBoundDialog::OnCtrlChanged(wID);
}

void cDataSheetPage::BindConditions(cCheckedVector<cEdCondition>* lpConditions, bool bRefuseDistance)
{
    cListParam<cEdCondition> p;
    SetConditionListParam(p, lpConditions, ConditionToText);
    m_lpConditions = BindList(p);
    OnListPopup(p.m_wID);
    m_bRefuseDistance = bRefuseDistance;
    OnClick(IDC_SHEET_COND_INSERT, [this] { InsertCondition(); });
    OnClick(IDC_SHEET_COND_EDIT, [this] { EditCondition(); });
    OnClick(IDC_SHEET_COND_DELETE, [this] { DeleteCondition(); });
    Handle(IDC_SHEET_CONDITIONS, LBN_SELCHANGE, [this] { m_lpConditions->ReadSel(); });
    Handle(IDC_SHEET_CONDITIONS, LBN_DBLCLK, [this] { EditCondition(); });
    // WM_COMMAND carries code 1 for an accelerator and 0 for a menu choice, so each id is handled
    // with the code it arrives with. RefusePaste tells its two paste commands apart in the same
    // way.
    Handle(IDC_SHEET_COND_INSERT_KEY, 1, [this] { InsertCondition(); });
    Handle(IDC_SHEET_COND_INSERT_MENU, 0, [this] { InsertCondition(); });
}

cPictureCtrl* cDataSheetPage::BindPicture(WORD wID)
{
    cPictureCtrl* picture = BindPreview(wID, kPictureSize, kPictureSize);
    m_Pictures.push_back(picture);
    return picture;
}

void cDataSheetPage::HandleGraphicChoice(WORD wKind, WORD wNumber, WORD wList, WORD wFrame, int16_t* lpNumber,
                                         const cFrameLimits& limits)
{
    // The pointer is kept and ReadAll reads and writes through it, so the field must outlive the
    // page's use of it. A page can have one such field; a second call would replace it. The limits
    // are copied into the handler, so the caller's object need not last.
    m_lpGraphicNumber = lpNumber;
    Handle(wKind, [=] { OnGraphicKind(wKind, wNumber, wList, wFrame, limits); });
    OnClick(wList, [=] { PickGraphic(wKind, wNumber, wList); });
}

void cDataSheetPage::HandleMarkChoice(WORD wDisplay, WORD wMark, WORD wList)
{
    OnClick(wList, [=] { PickMark(wMark, wList); });
    Handle(wDisplay, [=] { OnMarkDisplay(wDisplay, wMark, wList); });
}

void cDataSheetPage::OnGraphicKind(WORD wKind, WORD wNumber, WORD wList, WORD wFrame, const cFrameLimits& limits)
{
    auto* kind = CtrlOf<cComboCtrl<int8_t>>(wKind);
    auto* number = CtrlOf<cEditValCtrl<int16_t>>(wNumber);
    auto* frame = CtrlOf<cEditValCtrl<int16_t>>(wFrame);
    // A greyed kind combo means its inherit box is ticked. Going on would enable the number, frame
    // and list controls again under that tick.
    if (!kind || !number || !frame || !kind->IsEnabled())
        return;
    const cGraphicRanges r = GraphicKindRanges(kind->GetCurData(), Database.m_CharaExcBmps.Count(), limits);
    EnableItem(wFrame, r.m_bFrameEnabled);
    Rerange(frame, r.m_nFrameMin, r.m_nFrameMax);
    EnableItem(wNumber, r.m_bNumberEnabled);
    // ReadAll goes by this flag to tell an empty choice from a number the author entered.
    m_bNoGraphicChoice = !r.m_bNumberEnabled;
    if (r.m_bNumberEnabled)
        Rerange(number, r.m_nNumberMin, r.m_nNumberMax);
    else {
        number->SetRange(0, 0);
        number->WriteText("");   // no special bitmap to choose: an empty choice
    }
    EnableItem(wList, r.m_bPickerEnabled);
    OnPaint();
}

void cDataSheetPage::OnMarkDisplay(WORD wDisplay, WORD wMark, WORD wList)
{
    auto* display = CtrlOf<cComboCtrl<int8_t>>(wDisplay);
    // As with the graphic kind, a greyed combo must not bring its mark controls back.
    if (!display || !display->IsEnabled())
        return;
    const int32_t shown = display->GetCurData() != 0 ? 1 : 0;
    EnableItem(wMark, shown);
    EnableItem(wList, shown);
    OnPaint();
}

void cDataSheetPage::PickGraphic(WORD wKind, WORD wNumber, WORD wList)
{
    auto* kind = CtrlOf<cComboCtrl<int8_t>>(wKind);
    auto* number = CtrlOf<cEditValCtrl<int16_t>>(wNumber);
    if (!kind || !number)
        return;
    // The chooser works on a local value, and the edit takes it only when the chooser returns
    // true; the working copy is not written here.
    int16_t v = number->GetValue();
    if (PickGraphicChip(&v, kind->GetCurData(), this, CtrlOf<cButtonCtrl>(wList)))
        number->SetValue(v);
}

void cDataSheetPage::PickMark(WORD wMark, WORD wList)
{
    auto* mark = CtrlOf<cEditValCtrl<int16_t>>(wMark);
    if (!mark)
        return;
    int16_t v = mark->GetValue();
    if (GraphicChipPicker(&v, kChipMarks, this, CtrlOf<cButtonCtrl>(wList)))
        mark->SetValue(v);
}

void cDataSheetPage::DrawEachPicture(const std::function<void(cGdiSurface*)>& fnDraw)
{
    for (cPictureCtrl* p : m_Pictures) {
        // Surface 1 is the back buffer that OnPaint later shows.
        cGdiSurface& s = p->m_Surface[1];
        if (!s.m_hDC)
            continue;
        s.FillRGB(GdiPalette());
        fnDraw(&s);
    }
}

void cDataSheetPage::BeginShow()
{
    // The inherit boxes are bound to m_Flags, so the array has to be refreshed for a show;
    // otherwise they would display the flags of the entry shown before.
    cBoundDialog::BeginShow();
    LoadInheritFlags();
}

void cDataSheetPage::ShowAll() { ShowData(); }

void cDataSheetPage::ReadAll()
{
    // The number is saved before AllCtrlToData overwrites it. With 57 stored and a kind that has
    // no number, the empty edit writes 0 and the last line puts 57 back. The flags are stored
    // after the controls are read, because the boxes write into m_Flags first.
    const int16_t kept = m_lpGraphicNumber ? *m_lpGraphicNumber : 0;
    AllCtrlToData();
    StoreInheritFlags();
    // The empty text would read as 0, which a placed element takes for an
    // empty cell: an OK that did not touch the number must not lose it.
    if (m_lpGraphicNumber && m_bNoGraphicChoice)
        *m_lpGraphicNumber = kept;
}

void cDataSheetPage::RunHandlersAgain(WORD wExcept)
{
    if (m_nRunning)
        return;
    ++m_nRunning;
    // While m_bRerun is set, Rerange shows the stored value in the new range instead of clamping
    // what the edit displays, and OnInheritSource does not read the controls back. The old value
    // is restored afterwards, so the next click counts as the author's again.
    const bool rerun = m_bRerun;
    m_bRerun = true;
    RunValueHandlers(wExcept);
    m_bRerun = rerun;
    --m_nRunning;
}

void cDataSheetPage::EnableGroupItem(WORD wID, bool bEnable) { EnableItem(wID, bEnable ? 1 : 0); }

void cDataSheetPage::UpdateInheritGroups()
{
    const bool offered = m_bSourceBound || WorkInheritSource() != 0;
    for (const cInheritBox& b : m_Boxes) {
        auto* box = CtrlOf<cCheckCtrl<int8_t>>(b.m_wBox);
        const bool ticked = box && box->GetCheck();
        // Where the source combo is bound, OnInheritSource enables or greys the boxes. The groups
        // follow the ticks in both cases, and a missing box counts as unticked.
        if (!m_bSourceBound)
            EnableItem(b.m_wBox, offered ? 1 : 0);
        for (WORD id : b.m_Group)
            EnableGroupItem(id, !ticked);
    }
}

void cDataSheetPage::ReleaseInheritBoxes(bool bEnableBoxes)
{
    for (const cInheritBox& b : m_Boxes) {
        // Flag and check are cleared together. A tick left in the control would return to m_Flags
        // at the next ReadAll, and a flag left in the array would be written to the record by
        // StoreInheritFlags.
        m_Flags[static_cast<size_t>(b.m_nFlag)] = 0;
        if (auto* box = CtrlOf<cCheckCtrl<int8_t>>(b.m_wBox))
            box->SetCheck(0);
        EnableItem(b.m_wBox, bEnableBoxes ? 1 : 0);
        for (WORD id : b.m_Group)
            EnableGroupItem(id, true);
    }
}

void cDataSheetPage::OnInheritBox(const cInheritBox& b)
{
    auto* box = CtrlOf<cCheckCtrl<int8_t>>(b.m_wBox);
    const bool ticked = box && box->GetCheck();
    // ReadAll puts the new tick into the working copy's flags, which has to happen before
    // ApplyWorkInherit can act on it. Unticking applies nothing, so the values shown stay as the
    // starting point for the author's own.
    ReadAll();
    if (ticked) {
        ApplyWorkInherit();
        ShowAll();
    }
    // The group is set before the handlers run: when a graphic box is unticked, the kind combo
    // must already be enabled for OnGraphicKind to pass its check and then grey the number if the
    // kind has none.
    for (WORD id : b.m_Group)
        EnableGroupItem(id, !ticked);
    RunHandlersAgain();
}

void cDataSheetPage::SetNoLabel()
{
    if (!m_lpDataSheet || !SheetNavigable(Context()))
        return;
    if (auto* label = CtrlOf<cLabelCtrl>(IDC_SHEET_NO))
        SetCtrlTextF(label, "No.%d", m_lpDataSheet->Index());
}

void cDataSheetPage::Step(int32_t step)
{
    if (!m_lpDataSheet || !SheetNavigable(Context()))
        return;
    // The page is read before the move, or what was typed would be lost to the entry being left.
    ReadAll();
    m_lpDataSheet->StepRecord(step);
    ShowAll();
    SetNoLabel();
    OnStepped();
    // The selection belonged to the list of the entry left, so it is set anew.
    if (m_lpConditions)
        m_lpConditions->SetSelOnly(0, 1);
    UpdateInheritGroups();
    RunHandlersAgain();
    OnPaint();
}

// The appearance conditions of a block, chara or item are no flow's: the
// distance kind is offered by the chooser's own rule only (the chara layer).
void cDataSheetPage::InsertCondition()
{
    if (m_lpConditions)
        ::InsertCondition(*m_lpConditions, m_lpManager, 0);
}

void cDataSheetPage::EditCondition()
{
    if (m_lpConditions)
        ::EditCondition(*m_lpConditions, m_lpManager, 0);
}

void cDataSheetPage::DeleteCondition()
{
    if (m_lpConditions)
        m_lpConditions->Delete(-1, 0);
}

bool cDataSheetPage::RefusePaste(WORD wID, WORD wCode)
{
    if (!m_bRefuseDistance || !m_lpConditions)
        return false;
    // Returning true makes OnCommand stop before the list sees the command, so nothing is pasted.
    const bool paste = (wID == IDC_SHEET_COND_PASTE_KEY && wCode == 1) || (wID == IDC_SHEET_COND_PASTE_MENU && wCode == 0);
    // Only a paste the list would carry out (it takes its commands while it
    // has the focus) is refused.
    if (!paste || !m_lpConditions->LbHasFocus() || !HasDistanceCondition(m_lpConditions->m_Clip))
        return false;
    ErrorBoxOwner(m_hWnd, "「距離条件」の貼り付けはできません！");
    return true;
}

LRESULT cDataSheetPage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // While this is 0, OnCommand takes the notifications of controls being filled as echoes and
    // reports no change to the sheet.
    m_bPageReady = 0;
    cBoundDialog::OnInitDialog(wParam, lParam);
    if (m_lpConditions)
        m_lpConditions->SetCommands(kConditionCommands);
    // OnInheritSource asks the same question when the handlers run again below, so the parent
    // combo stays greyed.
    if (m_bSourceBound && !InheritSourceEditable(Context())) {
        EnableItem(IDC_SHEET_INHERIT_SOURCE, 0);
        EnableItem(IDC_SHEET_INHERIT_PARENT, 0);
    }
    if (m_bNavBound) {
        const int32_t show = SheetNavigable(Context()) ? 1 : 0;
        for (WORD id : {IDC_SHEET_PREV, IDC_SHEET_NEXT, IDC_SHEET_NO})
            ShowItem(id, show);
        SetNoLabel();
    }
    UpdateInheritGroups();
    RunHandlersAgain();
    // Set before the paint, since OnPaint draws nothing on a page that is not ready.
    m_bPageReady = 1;
    OnPaint();
    return 0;
}

void cDataSheetPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    // The controls echo the values being shown: that is no edit.
    if (IsShowing() || !m_bPageReady) {
        cDialogBase::OnCommand(wParam, lParam);
        RedrawList();
        return;
    }
    // A zero lParam means a menu or accelerator command; notifications from controls carry the
    // control's window handle.
    if (!lParam) {
        if (RefusePaste(id, code))
            return;
        // A list command shows the other controls again afterwards: what
        // the author typed there is kept first.
        ReadAll();
    }
    cBoundDialog::OnCommand(wParam, lParam);
    // The command may have destroyed the page's window, and everything below needs it.
    if (!m_hWnd)
        return;
    // Run alone (an item's flow change) the page has no sheet to tell.
    if (m_lpDataSheet && (GetChangedCtrlID(wParam) || (!lParam && IsListCommand(id)))) {
        if (HWND sheet = GetParent(m_hWnd))
            SendMessageW(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
    }
    OnPaint();
}

void cDataSheetPage::OnSetActive()
{
    // The sheet is told first, so dialogs opened by the steps below would already find this page
    // as their parent.
    if (m_lpDataSheet)
        m_lpDataSheet->OnPageActive(this);
    if (m_bPageReady) {
        ShowAll();
        OnShownAgain();
        UpdateInheritGroups();
        RunHandlersAgain();
        SetNoLabel();
        OnPaint();
    }
}

void cDataSheetPage::OnKillActive()
{
    if (m_bPageReady)
        ReadAll();
}

bool cDataSheetPage::OnApply(bool bClosing)
{
    // The index is the sheet's current page and not this page's own, so it makes no difference
    // which page receives the notification.
    if (m_lpDataSheet)
        RememberSheetPage(m_lpDataSheet->Kind(), m_lpDataSheet->GetCurPage());
    return cSheetPage::OnApply(bClosing);
}

void cDataSheetPage::OnReset()
{
    if (m_lpDataSheet)
        RememberSheetPage(m_lpDataSheet->Kind(), m_lpDataSheet->GetCurPage());
}

LRESULT cDataSheetPage::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // The list works with its own m_Clip, filled here before the base handles the message and
        // handed back at WM_DESTROY. What is copied in the list reaches ConditionClipboard only
        // then.
        if (m_lpConditions)
            m_lpConditions->m_Clip = ConditionClipboard;
        break;
    case WM_DESTROY:
        if (m_lpConditions)
            ConditionClipboard = m_lpConditions->m_Clip;
        // From here on SheetReadPage, OnKillActive and OnPaint leave the page alone, so controls
        // that are going away are not read into the record.
        m_bPageReady = 0;
        if (m_lpDataSheet)
            m_lpDataSheet->OnPageDestroyed(this);
        break;
    default:
        break;
    }
    return cSheetPage::MsgProc(hWnd, message, wParam, lParam);
}

void cDataSheetPage::OnPaint()
{
    if (!m_bPageReady || !m_hWnd)
        return;
    // The back buffers are filled completely before they are put on screen, so no half-drawn
    // picture appears.
    DrawPictures();
    for (cPictureCtrl* p : m_Pictures)
        ShowSurface(p->m_hWnd, p->m_Surface[1]);
}
