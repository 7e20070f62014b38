#include "editor/database/win32/DbEffectPages.h"

#include "common/util/win32/DlgText.h"
#include "common/window/GdiImage.h"
#include "editor/database/win32/DatabaseSheet.h"
#include "editor/shell/graphics/win32/ToolWindow.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"

namespace {

const cDbBrowse kEffectBrowse = {"bmp\\effect\\", "ビットマップの選択", "BitmapFile ( *.bmp )", "*.bmp", "bmp"};

const WORD kParamIDs[kEffectParamCount] = {IDC_DB_PARAM1, IDC_DB_PARAM2, IDC_DB_PARAM3, IDC_DB_PARAM4, IDC_DB_PARAM5};
const WORD kParamSpinIDs[kEffectParamCount] = {IDC_DB_PARAM1_SPIN, IDC_DB_PARAM2_SPIN, IDC_DB_PARAM3_SPIN,
                                               IDC_DB_PARAM4_SPIN, IDC_DB_PARAM5_SPIN};
const WORD kParamLabelIDs[kEffectParamCount] = {IDC_DB_PARAM1_LABEL, IDC_DB_PARAM2_LABEL, IDC_DB_PARAM3_LABEL,
                                                IDC_DB_PARAM4_LABEL, IDC_DB_PARAM5_LABEL};

// The chara effect kind whose parameter 4 is a colour of the editor palette.
constexpr int32_t kColourKind = 13;
// The parameter the swatch shows.
constexpr int32_t kColourParam = 3;

// A menu or accelerator command (no control sends it).
bool IsMenuCommand(WPARAM wParam, LPARAM lParam) { return !lParam && HIWORD(wParam) <= 1; }

} // namespace

// ---------------------------------------------------------------- effects

cDbEffectPage::cDbEffectPage(cDatabaseSheet* lpSheet)
    : cDbTablePage(IDD_DB_EFFECT_PAGE, lpSheet, &Database.m_Effects, IDC_DB_EFFECT_LIST, 1, 2, 999)
{
    BindFile(IDC_DB_PATH, IDC_DB_BROWSE, &m_Edit.m_strPath, &m_Edit.m_bSameAsFileName, &kEffectBrowse);
    BindValue(IDC_DB_EFFECT_WIDTH, &m_Edit.m_nWidth, 1, 640, IDC_DB_EFFECT_WIDTH_SPIN);
    BindValue(IDC_DB_EFFECT_HEIGHT, &m_Edit.m_nHeight, 1, 480, IDC_DB_EFFECT_HEIGHT_SPIN);
    BindCheck(IDC_DB_EFFECT_GIANT, &m_Edit.m_bAllowGiant);
    cListParam<cDbEffectPattern> patterns;
    SetDbEffectPatternListParam(patterns, &m_Edit.m_Patterns);
    m_lpPatterns = BindList(patterns);
    Handle(IDC_DB_PATTERN_LIST, LBN_SELCHANGE, [this] { m_lpPatterns->ReadSel(); });
    Handle(IDC_DB_PATTERN_LIST, LBN_DBLCLK, [this] { EditPattern(); });
    Handle(IDC_DB_EFFECT_PATTERN_EDIT, BN_CLICKED, [this] { EditPattern(); });
    Handle(IDC_DB_EFFECT_PATTERN_INSERT, BN_CLICKED, [this] { InsertPattern(); });
    Handle(IDC_DB_EFFECT_PATTERN_DELETE, BN_CLICKED, [this] { DeletePatterns(); });
}

void cDbEffectPage::FormatPatternRow(cString& out, int32_t nIndex, const cDbEffectPattern* lpPattern)
{
    DbEffectPatternRow(out, nIndex, lpPattern);
}

void cDbEffectPage::EditPattern()
{
    // The separator row, or no row: nothing to edit.
    if (m_lpPatterns->GetCurIndex() < 0) {
        m_lpPatterns->LbBeep();
        return;
    }
    if (m_lpPatterns->EditSel(m_lpPatternDialog, m_lpManager, 0, 1))
        m_lpList->StoreEdit();
}

void cDbEffectPage::InsertPattern()
{
    m_lpPatterns->InsertEdit(m_lpPatternDialog, m_lpManager, 0, 1);
    m_lpList->StoreEdit();
}

void cDbEffectPage::DeletePatterns()
{
    m_lpPatterns->Delete(-1, 0);
    m_lpList->StoreEdit();
}

LRESULT cDbEffectPage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDbTablePage::OnInitDialog(wParam, lParam);
    m_lpPatterns->SetMenuAccel(kDbPatternCommands.wAccelTable, kDbPatternCommands.wMenu, kDbPatternCommands.nMode,
                               kDbPatternCommands.nSet);
    m_nPatternsOf = m_lpList->GetCurIndex();
    m_lpPatterns->SetSelOnly(0, 0);
    return 0;
}

void cDbEffectPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A menu or accelerator command on the focused pattern list: run here,
    // the change kept by the record at once; the record list is not shown
    // again (it would reload the record over the change).
    if (IsMenuCommand(wParam, lParam) && m_bInitialised && m_lpList->GetCurIndex() >= 0 &&
        m_lpPatterns->LbHasFocus() &&
        (m_lpPatterns->OnAccelCommand(wParam) || m_lpPatterns->OnMenuCommand(wParam))) {
        m_lpList->StoreEdit();
        ShowDataExcept(m_lpList->m_wID);
        FollowCommand();
        AfterCommand();
        RedrawList();
        if (m_hSheet)
            SendMessageW(m_hSheet, PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
        return;
    }
    cDbTablePage::OnCommand(wParam, lParam);
    // The record list takes the others first, else the pattern list, whose
    // change the record then keeps.
    if (IsMenuCommand(wParam, lParam) && m_bInitialised && m_lpList->GetCurIndex() >= 0)
        m_lpList->StoreEdit();
    FollowRecord();
}

void cDbEffectPage::OnRowPicked(cListCtrlBase* lpList)
{
    cDbTablePage::OnRowPicked(lpList);
    FollowRecord();
}

void cDbEffectPage::FollowRecord()
{
    if (!m_bInitialised || !m_lpPatterns->m_hWnd)
        return;
    const int32_t record = m_lpList->GetCurIndex();
    if (record == m_nPatternsOf)
        return;
    // The previous record's row means nothing in this one's patterns.
    m_nPatternsOf = record;
    m_lpPatterns->SetSelOnly(0, 0);
}

// ---------------------------------------------------------------- kind effects

template <class T>
cDbKindEffectPage<T>::cDbKindEffectPage(WORD wResID, cDatabaseSheet* lpSheet, cCheckedVector<T>* lpTable,
                                        WORD wListID, const cDbEffectKinds& kinds, bool bSwatch)
    : cDbTablePage<T>(wResID, lpSheet, lpTable, wListID, 1, 2, 999), m_Kinds(kinds), m_wListID(wListID)
{
    m_lpKind = this->BindCombo(IDC_DB_KIND, &this->m_Edit.m_nKind, kinds.m_lpNames, 1);
    // Bound wide: a stored value is shown as it is until its kind's range
    // is applied (a negative one too).
    for (int32_t i = 0; i < kEffectParamCount; ++i)
        m_lpParams[i] = this->BindValue(kParamIDs[i], &this->m_Edit.m_Params[i], -9999, 9999, kParamSpinIDs[i]);
    if (bSwatch) {
        m_lpSwatch = this->BindPreview(IDC_DB_SWATCH, 32, 32);
    }
    // Picking a kind relabels the fields and writes the new kind's defaults;
    // the store step that follows saves kind and values.
    this->Handle(IDC_DB_KIND, [this] {
        if (this->m_bInitialised)
            OnEffectKindChanged(true, true);
    });
}

template <class T>
int32_t cDbKindEffectPage<T>::ShownKind()
{
    const int32_t pos = m_lpKind && m_lpKind->m_hWnd ? m_lpKind->GetCurSel() : -1;
    return pos >= 0 ? pos + 1 : this->m_Edit.m_nKind;
}

template <class T>
void cDbKindEffectPage<T>::ResetParamRanges()
{
    for (cEditValCtrl<int32_t>* p : m_lpParams)
        if (p && p->m_hWnd)
            p->SetRange(-9999, 9999);
}

template <class T>
void cDbKindEffectPage<T>::OnEffectKindChanged(bool bRanges, bool bDefaults)
{
    if (!this->m_hWnd || !m_lpKind || !m_lpKind->m_hWnd)
        return;
    const int32_t kind = ShownKind();
    const bool known = kind >= 1 && kind <= m_Kinds.m_nKinds;
    SetDlgItemString(this->m_hWnd, IDC_DB_KIND_NOTE, cString(m_Kinds.m_fnNote(kind)));
    // The edits' echo of what is written here is no edit of the record.
    this->BeginShow();
    for (int32_t i = 0; i < kEffectParamCount; ++i) {
        const cEffectParamDef& d = m_Kinds.m_fnParam(kind, i);
        SetDlgItemString(this->m_hWnd, kParamLabelIDs[i], cString(d.m_strLabel));
        this->EnableItem(kParamIDs[i], d.IsUsed() ? 1 : 0);
        if (bRanges && known) {
            m_lpParams[i]->SetRange(d.m_nMin, d.m_nMax);
            m_lpParams[i]->OnKillFocus();
        }
    }
    if (bDefaults) {
        int32_t values[kEffectParamCount];
        for (int32_t i = 0; i < kEffectParamCount; ++i)
            values[i] = m_lpParams[i]->GetValue();
        // Into the edit record too: a greyed edit is not read back.
        if (DbApplyEffectKind(m_Kinds, m_nRememberedKind, kind, values))
            for (int32_t i = 0; i < kEffectParamCount; ++i) {
                m_lpParams[i]->SetValue(values[i]);
                this->m_Edit.m_Params[i] = values[i];
            }
    }
    this->EndShow();
    if (m_lpSwatch) {
        this->ShowItem(IDC_DB_SWATCH, kind == kColourKind ? 1 : 0);
        DrawPreview();
    }
}

template <class T>
void cDbKindEffectPage<T>::OnRecordSelected()
{
    if (!this->m_bInitialised)
        return;
    // Shown again whatever the list did: the edits must not keep the
    // previous kind's ranges, labels or clamped numbers.
    ResetParamRanges();
    this->LoadSelected();
    this->ShowDataExcept(m_wListID);
    OnEffectKindChanged(true, false);
    m_nRememberedKind = ShownKind();
}

template <class T>
void cDbKindEffectPage<T>::OnRowPicked(cListCtrlBase* lpList)
{
    if (lpList->m_wID == m_wListID)
        OnRecordSelected();
    else
        cDbTablePage<T>::OnRowPicked(lpList);
}

template <class T>
bool cDbKindEffectPage<T>::ReadsBack(const cCtrlBase* lpCtrl)
{
    // A greyed number shows an unused parameter (0) or a stale kind's value
    // held to the edit's range: the stored value stays.
    for (const cEditValCtrl<int32_t>* p : m_lpParams)
        if (p == lpCtrl && p->m_hWnd && !IsWindowEnabled(p->m_hWnd))
            return false;
    return cDbTablePage<T>::ReadsBack(lpCtrl);
}

template <class T>
void cDbKindEffectPage<T>::DrawPreview()
{
    if (!this->m_bInitialised || !m_lpSwatch || !m_lpSwatch->m_hWnd || !m_lpSwatch->m_Surface[1].m_hDC)
        return;
    // Also while hidden or showing another kind's number: held to the palette.
    cGdiSurface& s = m_lpSwatch->m_Surface[1];
    s.FillRGB(GdiPalette() + 4 * DbSwatchColour(m_lpParams[kColourParam]->GetValue()));
    ShowSurface(m_lpSwatch->m_hWnd, s);
}

template <class T>
LRESULT cDbKindEffectPage<T>::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDbTablePage<T>::OnInitDialog(wParam, lParam);
    // Labels the fields for the first record and remembers its kind; no
    // defaults are written.
    OnEffectKindChanged(true, true);
    return 0;
}

template <class T>
void cDbKindEffectPage<T>::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    // What shows another record: the list's selection, "データ数", and the
    // list's menu and key commands (paste above all; the record list is the
    // page's only list).
    const bool selects = this->m_bInitialised && ((id == m_wListID && code == LBN_SELCHANGE) ||
                                                  (id == IDC_DB_COUNT && code == BN_CLICKED) ||
                                                  IsMenuCommand(wParam, lParam));
    if (selects)
        ResetParamRanges();
    cDbTablePage<T>::OnCommand(wParam, lParam);
    if (selects)
        OnRecordSelected();
}

template class cDbKindEffectPage<cDbCharaEffect>;
template class cDbKindEffectPage<cDbScrEffect>;

cDbCharaEffectPage::cDbCharaEffectPage(cDatabaseSheet* lpSheet)
    : cDbKindEffectPage(IDD_DB_CHARAEFFECT_PAGE, lpSheet, &Database.m_CharaEffects, IDC_DB_CHARAEFFECT_LIST,
                        DbCharaEffectKinds, true)
{
}

cDbScrEffectPage::cDbScrEffectPage(cDatabaseSheet* lpSheet)
    : cDbKindEffectPage(IDD_DB_SCREFFECT_PAGE, lpSheet, &Database.m_ScrEffects, IDC_DB_SCREFFECT_LIST,
                        DbScrEffectKinds, false)
{
}
