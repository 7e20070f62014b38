#include "editor/flows/win32/GetItemDialog.h"

#include "editor/data/EditState.h"
#include "editor/framework/NameList.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/FlowVocabulary.h"

namespace {
constexpr int32_t kStagePalette = 1;
constexpr int32_t kCommonEntryContext = 2;   // a data sheet over a common palette entry
constexpr int32_t kCharaSheet = 2;

void ListItems(cCheckedVector<cString>& out, int32_t palette)
{
    MakeNameList(out, palette == kStagePalette ? Stage.m_Items : CommonPalette.m_Items);
}
} // namespace

cGetItemDialog::cGetItemDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    cCommandParams& p = m_Work.m_Params;
    if (IsNew()) {
        m_Work.m_sTime = 0;
        m_Work.m_bParallel = 1;
        p.At(1) = 1;
    }
    // A common palette entry cannot name the stage palette: the entry lives
    // in every stage.
    const bool commonOnly = EditState.m_nOpenSheetKind != 0 && EditState.m_nSheetContext == kCommonEntryContext;
    m_lpPalette = BindCombo(IDC_GETITEM_PALETTE, &p.At(0), commonOnly ? ItemPaletteNamesCommonOnly : ItemPaletteNames, 0);
    m_nListed = p.At(0) == kStagePalette ? 1 : 0;
    ListItems(m_ItemNames, m_nListed);
    BindCombo(IDC_GETITEM_ITEM, &p.At(1), &m_ItemNames, 1);
}

LRESULT cGetItemDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    const LRESULT r = cCommandDialog::OnInitDialog(wParam, lParam);
    // Only a flow page's command meets the flows such an item adds.
    if (HWND note = GetDlgItem(m_hWnd, IDC_GETITEM_NOTE))
        ShowWindow(note, EditState.m_nOpenSheetKind == kCharaSheet ? SW_SHOW : SW_HIDE);
    return r;
}

void cGetItemDialog::UpdateCtrls()
{
    const int32_t listed = m_lpPalette->GetCurSel() == kStagePalette ? 1 : 0;
    if (m_lpPalette->GetCurSel() < 0 || listed == m_nListed)
        return;
    m_nListed = listed;
    ListItems(m_ItemNames, listed);
    if (auto* items = CtrlOf<cComboCtrl<int32_t>>(IDC_GETITEM_ITEM))
        items->SetStrings(&m_ItemNames);
}
