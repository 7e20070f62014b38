#include "editor/shell/win32/NewStageDialog.h"

#include <string>

#include "common/platform/Sys.h"
#include "common/util/MesBox.h"
#include "common/util/Path.h"
#include "common/window/win32/FileDialog.h"
#include "editor/data/EditConfig.h"
#include "editor/data/EditState.h"
#include "editor/data/StageLoad.h"
#include "editor/framework/win32/DlgItems.h"
#include "editor/shell/NewStage.h"
#include "editor/shell/win32/InputDialogs.h"
#include "editor/shell/win32/StageEditWindow.h"

namespace {

constexpr int32_t kPathBytes = 259;   // a path buffer of 260 with its NUL
// The filters: one description and pattern each, ended by an empty text.
constexpr char kStageFilter[] = "StageFile ( *.stg4_* )\0*.stg4_*\0";
constexpr char kPaletteFilter[] = "PaletteFile ( *.plt4 )\0*.plt4\0";
constexpr char kOutsideFolderText[] = "作業フォルダの外のファイルは選べません。";

} // namespace

cNewStageDialog::cNewStageDialog(cStageEditWindow* lpStageEdit, cDlgManager* lpManager)
    : cDialogBase(kNewStageDialogID, lpStageEdit, 0, lpManager),
      m_strTemplate(EditConfig.m_strTemplateStage),
      m_nPaletteMode(EditConfig.m_nNewStagePalette),
      m_strPaletteFile(EditConfig.m_strStagePaletteFile),
      m_lpStageEdit(lpStageEdit)
{
    m_Edits.resize(2);
    m_Edits.At(0).m_Param.Set(kNewStageTemplateID, &m_strTemplate, kPathBytes, 0);
    m_Edits.At(1).m_Param.Set(kNewStagePaletteFileID, &m_strPaletteFile, kPathBytes, 0);
    m_Combos.resize(1);
    m_Combos.At(0).m_Param.Set(kNewStagePaletteID, &m_nPaletteMode, NewStagePaletteNames, 0);
}

LRESULT cNewStageDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDialogBase::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Edits);
    AttachCtrls(m_Combos);
    ShowData();
    UpdateCtrls();
    return 0;
}

LRESULT cNewStageDialog::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The close box is Cancel.
    if (message == WM_CLOSE) {
        End(0);
        return TRUE;
    }
    const LRESULT r = WndProc(hWnd, message, wParam, lParam);
    return message == WM_INITDIALOG ? TRUE : r;
}

void cNewStageDialog::UpdateCtrls()
{
    auto* combo = FindCtrl(m_Combos, kNewStagePaletteID);
    if (!combo)
        return;
    const int32_t mode = combo->GetCurData();
    if (mode < kNewPaletteAsLoaded || mode > kNewPaletteFile)
        return;
    EnableCtrl(m_Edits, kNewStagePaletteFileID, mode == kNewPaletteFile);
    EnableWindow(GetDlgItem(m_hWnd, kNewStagePaletteBrowseID), mode == kNewPaletteFile);
}

void cNewStageDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDialogBase::OnCommand(wParam, lParam);
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
        case kDialogOkID:
        case IDOK:
            OnOK();
            return;
        case kDialogCancelID:
        case IDCANCEL:
            End(0);
            return;
        case kNewStageTemplateBrowseID: {
            // The filter shows stage files of every data version; a name
            // typed without its extension is the one this build writes (a
            // wildcard there would name no file).
            const std::string ext = StageFileExtension();
            Browse(kNewStageTemplateID, m_strTemplate, "ステージの選択", kStageFilter, ext.c_str(), "data\\stg4\\");
            return;
        }
        case kNewStagePaletteBrowseID:
            Browse(kNewStagePaletteFileID, m_strPaletteFile, "ステージパレットの選択", kPaletteFilter, "plt4",
                   "data\\plt4\\");
            return;
        default:
            break;
        }
    }
    if (GetChangedCtrlID(wParam))
        UpdateCtrls();
}

void cNewStageDialog::Browse(WORD wEditID, cString& path, const char* lpTitle, const char* lpFilter,
                             const char* lpDefExt, const char* lpFolder)
{
    char name[kPathBytes + 1] = "";
    if (!OpenFileDialog(m_hWnd, name, sizeof name, lpFolder, lpTitle, lpFilter, lpDefExt, 0, nullptr))
        return;
    if (!MakeRelativePath(name)) {
        // Another drive: the path could not be kept relative, and the game
        // folder would not carry the file.
        ErrBox(kOutsideFolderText);
        return;
    }
    path = name;
    if (auto* edit = FindCtrl(m_Edits, wEditID))
        edit->DataToCtrl();
}

void cNewStageDialog::OnOK()
{
    if (EditState.m_bPathSet &&
        SysMessageBox("現在のステージは破棄されます。\n新規作成しますか？\n", "新規作成の確認", MB_YESNO) != IDYES) {
        End(0);
        return;
    }
    AllCtrlToData();
    EditConfig.m_strTemplateStage = m_strTemplate;
    EditConfig.m_nNewStagePalette = m_nPaletteMode;
    EditConfig.m_strStagePaletteFile = m_strPaletteFile;

    ShowProgress(m_lpStageEdit, m_lpManager, "ステージを作成しています...", "ステージの新規作成", m_lpStageEdit, 1, 1);
    cEdStage fresh;
    const int32_t made = MakeNewStage(fresh, m_strTemplate.c_str(), m_nPaletteMode, m_strPaletteFile.c_str());
    if (made != kNewStageMade) {
        CloseProgress();
        switch (made) {
        case kNewStageNoTemplate:
            ErrBoxF("ステージファイル %s が見つかりません！", m_strTemplate.c_str());
            break;
        case kNewStageNoPaletteFile:
            ErrBoxF("ステージパレットファイル %s が見つかりません！", m_strPaletteFile.c_str());
            break;
        case kNewStagePaletteUnread:
            // The open stage stays: nothing the author made is lost.
            ErrBoxF("ステージパレットファイル %s の読み込みに失敗しました！", m_strPaletteFile.c_str());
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
