#include "editor/shell/settings/win32/ProjectOptionSheet.h"

#include <new>

#include "common/util/MesBox.h"
#include "common/window/win32/FileDialog.h"
#include "editor/data/EditState.h"
#include "editor/data/StageDocument.h"
#include "editor/framework/FileUtils.h"
#include "editor/objects/sheets/SheetRules.h"
#include "editor/objects/sheets/win32/OpenDataSheet.h"
#include "editor/shell/settings/ProjectOptionIds.h"
#include "editor/shell/settings/SettingsTables.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/win32/StageEditWindow.h"
#include "game/data/DataPaths.h"

namespace {

const char kGameFilter[] = "ExeFile ( *.exe )\0*.exe\0\0";
const char* const kCommonKindNames[] = {"継承しない", "コモンパレット", ""};
const char* const kStageKindNames[] = {"継承しない", "ステージパレット", ""};
const char kMismatchText[] = "継承データの数が一致しません！";

constexpr WORD kKindCombos[kInheritRecordKindCount][kInheritContextCount] = {
    {IDC_INH_BLOCK_KIND_0, IDC_INH_BLOCK_KIND_1, IDC_INH_BLOCK_KIND_2},
    {IDC_INH_CHARA_KIND_0, IDC_INH_CHARA_KIND_1, IDC_INH_CHARA_KIND_2},
    {IDC_INH_ITEM_KIND_0, IDC_INH_ITEM_KIND_1, IDC_INH_ITEM_KIND_2},
};

} // namespace

// ---------------------------------------------------------------- the sheet

cProjectOptionSheet::cProjectOptionSheet(cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                                         std::function<void()> fnClosed)
    : cSettingsSheet(lpOwner, lpManager, lppSlot, std::move(fnClosed))
{
}

bool cProjectOptionSheet::Build()
{
    auto* general = new (std::nothrow) cProjectGeneralPage(this);
    auto* inherit = new (std::nothrow) cInheritDefaultPage(this, InheritCheckIds);
    if (!general || !inherit) {
        delete general;
        delete inherit;
        OutOfMemory();
        return false;
    }
    m_Pages.push_back(general);
    m_Pages.push_back(inherit);
    return CreatePages("プロジェクトオプション");
}

bool cProjectOptionSheet::Save()
{
    if (SavePrjOption(Stage.Palettes()))
        return true;
    ErrBoxF("%s の保存に失敗しました！", DataPath(PATH_PRJ_OPTION));
    return false;
}

// ---------------------------------------------------------------- "全般"

cProjectGeneralPage::cProjectGeneralPage(cProjectOptionSheet* lpSheet) : cSettingsPage(IDD_PRJ_GENERAL, lpSheet)
{
    OnClick(IDC_PRJ_DEFAULT_BLOCK, [this] { EditDefault(0); });
    OnClick(IDC_PRJ_DEFAULT_CHARA, [this] { EditDefault(1); });
    OnClick(IDC_PRJ_DEFAULT_ITEM, [this] { EditDefault(2); });
    BindCheck(IDC_PRJ_AUTO_GAME, &PrjOption.m_bAutoFindGame);
    BindText(IDC_PRJ_GAME_PATH, &PrjOption.m_strGamePath, kSettingsPathBytes, 0);
    OnClick(IDC_PRJ_GAME_BROWSE, [this] { Browse(); });
    BindCombo(IDC_PRJ_OLD_STAGE, &PrjOption.m_nOldStagePolicy, OldStageFilePolicyNames, 0);
}

cProjectGeneralPage::~cProjectGeneralPage()
{
    for (cPropSheet*& s : m_lpSheets) {
        delete s;
        s = nullptr;
    }
}

void cProjectGeneralPage::UpdateCtrls()
{
    auto* box = CtrlOf<cCheckCtrl<int32_t>>(IDC_PRJ_AUTO_GAME);
    EnableItem(IDC_PRJ_GAME_PATH, box && box->GetCheck() ? 0 : 1);
}

void cProjectGeneralPage::EditDefault(int32_t kind)
{
    EditState.m_nSheetContext = kContextDefault;
    EditState.m_nSheetIndex = -1;
    if (kind == 0)
        EditState.m_lpSheetBlock = &PrjOption.m_DefaultBlock;
    else if (kind == 1)
        EditState.m_lpSheetChara = &PrjOption.m_DefaultChara;
    else
        EditState.m_lpSheetItem = &PrjOption.m_DefaultItem;
    // The data sheet holds the windows (this sheet's among them) with a hold
    // of its own, which the manager gives back as it closes: nothing to do
    // then (a default record touches no stage view). Giving back a hold here
    // would take the one this sheet keeps on the editor while it is open.
    OpenDataSheet(kind + 1, this, m_lpManager, &m_lpSheets[kind], nullptr);
}

void cProjectGeneralPage::Browse()
{
    char name[kSettingsPathBytes + 1] = "";
    if (!OpenFileDialog(m_hWnd, name, sizeof name, ".\\", "ゲームプログラムの選択", kGameFilter, "exe", 0, nullptr))
        return;
    if (!TakePathInsideWorkFolder(name))
        return;
    if (auto* edit = CtrlOf<cEditCtrl>(IDC_PRJ_GAME_PATH))
        edit->SetText(cString(name));
}

// ---------------------------------------------------------------- "継承のデフォルト"

cInheritDefaultPage::cInheritDefaultPage(cProjectOptionSheet* lpSheet, const int32_t* lpIds)
    : cSettingsPage(IDD_PRJ_INHERIT, lpSheet), m_PlacedKinds{0, 2}
{
    for (int32_t k = 0; k < kInheritRecordKindCount; ++k)
        for (int32_t s = 0; s < kInheritContextCount; ++s) {
            int32_t* value = &PrjOption.m_nInheritSource[s][k];
            if (s < 2) {
                BindCombo(kKindCombos[k][s], value, kCommonKindNames, 0);
                continue;
            }
            auto& item = BindItem<cComboItem<int32_t>>();
            item.m_Param.Set(kKindCombos[k][s], value, kStageKindNames, 0);
            item.m_Param.m_lpConv = &m_PlacedKinds;
        }
    // The boxes stand for the flags one for one; a list that does not fit
    // binds none of them (OnInitDialog reports it and closes the sheet).
    m_bFits = InheritIdsFit(lpIds, PrjOption);
    if (!m_bFits)
        return;
    const int32_t* id = lpIds;
    for (int32_t s = 0; s < kInheritContextCount; ++s)
        for (int32_t k = 0; k < kInheritRecordKindCount; ++k) {
            cCheckedVector<int8_t>& flags = PrjOption.m_DefInheritCheck[s][k];
            for (int32_t g = 0; g < flags.Count(); ++g)
                BindCheck(static_cast<WORD>(*id++), &flags.At(g));
        }
}

LRESULT cInheritDefaultPage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cSettingsPage::OnInitDialog(wParam, lParam);
    if (!m_bFits) {
        // A damaged options file, or a list out of step with the record: the
        // boxes would show other groups' flags. Nothing is stored; the editor
        // goes on.
        ErrBoxF("%s(バグかデータファイルが破損しているかどちらか)", kMismatchText);
        if (m_lpSettings)
            m_lpSettings->Close();
    }
    return 0;
}
