#include "editor/shell/win32/NewStageDialog.h"

#include <string>

#include "common/platform/Sys.h"
#include "common/util/MesBox.h"
#include "common/window/win32/FileDialog.h"
#include "editor/data/EditConfig.h"
#include "editor/data/EditState.h"
#include "editor/data/StageLoad.h"
#include "editor/framework/FileUtils.h"
#include "editor/framework/win32/InputDialogs.h"
#include "editor/shell/NewStage.h"
#include "editor/shell/win32/StageEditWindow.h"

namespace {

constexpr int32_t kPathBytes = 259;   // a path buffer of 260 with its NUL
// The filters: one description and pattern each, ended by an empty text.
constexpr char kStageFilter[] = "StageFile ( *.stg4_* )\0*.stg4_*\0";
constexpr char kPaletteFilter[] = "PaletteFile ( *.plt4 )\0*.plt4\0";

} // namespace

cNewStageDialog::cNewStageDialog(cStageEditWindow* lpStageEdit, cDlgManager* lpManager)
    : cRecordDialog(&EditConfig, IDD_NEW_STAGE, lpStageEdit, lpManager, nullptr, 0), m_lpStageEdit(lpStageEdit)
{
    BindText(IDC_NEW_STAGE_TEMPLATE, &m_Work.m_strTemplateStage, kPathBytes, 0);
    BindCombo(IDC_NEW_STAGE_PALETTE, &m_Work.m_nNewStagePalette, NewStagePaletteNames, 0);
    BindText(IDC_NEW_STAGE_PALETTE_FILE, &m_Work.m_strStagePaletteFile, kPathBytes, 0);
    OnClick(IDC_NEW_STAGE_TEMPLATE_BROWSE, [this] {
        // The filter shows stage files of every data version; a name typed
        // without its extension is the one this build writes (a wildcard
        // there would name no file).
        const std::string ext = StageFileExtension();
        Browse(IDC_NEW_STAGE_TEMPLATE, m_Work.m_strTemplateStage, "ステージの選択", kStageFilter, ext.c_str(),
               "data\\stg4\\");
    });
    OnClick(IDC_NEW_STAGE_PALETTE_BROWSE, [this] {
        Browse(IDC_NEW_STAGE_PALETTE_FILE, m_Work.m_strStagePaletteFile, "ステージパレットの選択", kPaletteFilter,
               "plt4", "data\\plt4\\");
    });
}

void cNewStageDialog::UpdateCtrls()
{
    auto* combo = CtrlOf<cComboCtrl<int32_t>>(IDC_NEW_STAGE_PALETTE);
    if (!combo)
        return;
    const int32_t mode = combo->GetCurData();
    if (mode < kNewPaletteAsLoaded || mode > kNewPaletteFile)
        return;
    EnableItem(IDC_NEW_STAGE_PALETTE_FILE, mode == kNewPaletteFile);
    EnableItem(IDC_NEW_STAGE_PALETTE_BROWSE, mode == kNewPaletteFile);
}

void cNewStageDialog::Browse(WORD wEditID, cString& path, const char* lpTitle, const char* lpFilter,
                             const char* lpDefExt, const char* lpFolder)
{
    char name[kPathBytes + 1] = "";
    if (!OpenFileDialog(m_hWnd, name, sizeof name, lpFolder, lpTitle, lpFilter, lpDefExt, 0, nullptr))
        return;
    if (!TakePathInsideWorkFolder(name))
        return;
    path = name;
    if (auto* edit = CtrlOf<cEditCtrl>(wEditID))
        edit->DataToCtrl();
}

void cNewStageDialog::OnOK()
{
    if (EditState.m_bPathSet &&
        SysMessageBox("現在のステージは破棄されます。\n新規作成しますか？\n", "新規作成の確認", MB_YESNO) != IDYES) {
        End(0);
        return;
    }
    // The choices are kept whatever becomes of the stage.
    Store();
    const char* templ = m_Work.m_strTemplateStage.c_str();
    const char* paletteFile = m_Work.m_strStagePaletteFile.c_str();

    ShowProgress(m_lpStageEdit, m_lpManager, "ステージを作成しています...", "ステージの新規作成", m_lpStageEdit, 1, 1);
    cEdStage fresh;
    const int32_t made = MakeNewStage(fresh, templ, m_Work.m_nNewStagePalette, paletteFile);
    if (made != kNewStageMade) {
        CloseProgress();
        switch (made) {
        case kNewStageNoTemplate:
            ErrBoxF("ステージファイル %s が見つかりません！", templ);
            break;
        case kNewStageNoPaletteFile:
            ErrBoxF("ステージパレットファイル %s が見つかりません！", paletteFile);
            break;
        case kNewStageOutsideFolder:
            // The report log names the path.
            ErrBox("作業フォルダの外のファイルは選べません。");
            break;
        case kNewStagePaletteUnread:
            // The open stage stays: nothing the author made is lost.
            ErrBoxF("ステージパレットファイル %s の読み込みに失敗しました！", paletteFile);
            break;
        default:
            break;   // the template's load has told why
        }
        // The open stage stays with its history: its edits can still be undone.
        End(0);
        return;
    }
    // The history belongs to the stage being replaced; it goes only now that
    // the new stage is whole.
    if (m_lpStageEdit)
        m_lpStageEdit->ReleaseUndo();
    Stage.Swap(fresh);
    EditState.m_bPathSet = 1;
    EditState.m_strStagePath.Empty();
    SaveEditConfigFile(EditConfig, "e_data\\EditConfig.dat");
    CloseProgress();
    End(IDOK);
}
