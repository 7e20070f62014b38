// The stage editor window's file commands: opening and saving stages (with
// the kept copy of the old file and the files of older data versions), the
// save questions, stage palette files and the common palette.
#include <cstring>

#include "common/platform/Sys.h"
#include "common/util/MesBox.h"
#include "common/util/Path.h"
#include "common/window/win32/FileDialog.h"
#include "editor/data/EdCommonPalette.h"
#include "editor/data/EditState.h"
#include "editor/data/OldVersionFiles.h"
#include "editor/data/PrjOption.h"
#include "editor/data/StageDocument.h"
#include "editor/data/StageLoad.h"
#include "editor/data/StagePaletteFile.h"
#include "editor/framework/win32/InputDialogs.h"
#include "editor/shell/win32/NewStageDialog.h"
#include "editor/shell/win32/StageEditWindow.h"
#include "game/data/DataPaths.h"

namespace {

constexpr char kDriveMessage[] =
    "Tarnwick本体が存在するドライブとステージファイルが存在するドライブとが異なります！\n"
    "Tarnwickにおける全てのデータファイルは同一ドライブに保存することを推奨します。";
// A filter of one description and pattern (the dialogs' pairs end with an
// empty text).
std::string Filter(const char* lpName, const char* lpPattern)
{
    std::string f = lpName;
    f += '\0';
    f += lpPattern;
    f += '\0';
    return f;
}

// The path relative to the working folder; a file outside it (another
// drive, or a parent folder reached through "..") keeps its absolute path
// after telling the author.
void MakeStagePathRelative(char* lpPath)
{
    if (!MakePathInsideWorkingFolder(lpPath))
        SysMessageBox(kDriveMessage, "警告", MB_OK);
}

std::string WithoutExtension(const char* lpPath)
{
    cString s(lpPath);
    RemoveExtension(s);
    return s.GetStr();
}

} // namespace

bool cStageEditWindow::WriteStage(const char* lpPath)
{
    ShowProgress(this, m_lpManager, "ステージを保存しています...", "ステージの保存", this, 1, 1);
    const bool saved = SaveStageFile(Stage, lpPath);
    CloseProgress();
    if (saved)
        return true;
    // The old file is back in its place; the author is told that the stage
    // is not on disk.
    ErrBoxF("ステージファイル %s の保存に失敗しました！", lpPath);
    return false;
}

bool cStageEditWindow::OpenStage()
{
    char path[260] = "";
    const std::string filter = Filter("StageFile ( *.stg4_* )", "*.stg4_*");
    if (!OpenFileDialog(m_hWnd, path, sizeof path, "data\\stg4", "読み込むファイルの選択", filter.c_str(), nullptr, 0,
                        nullptr)) {
        CheckStagePath();
        return false;
    }
    MakeStagePathRelative(path);
    // While the loader thread reads, the other windows are disabled: nothing
    // can change the palettes it reads or ask for a second load.
    ShowProgress(this, m_lpManager, "ステージを読み込んでいます...", "ステージの読み込み", this, 1, 1);
    const bool loaded = LoadStageByName(path);
    CloseProgress();
    if (!loaded) {
        // The loader has told why; the stage that was open stays open with
        // its history, so its edits can still be undone.
        return false;
    }
    // The history belonged to the stage just replaced.
    ReleaseUndo();
    EditState.m_bPathSet = 1;
    EditState.m_strStagePath = path;
    return true;
}

bool cStageEditWindow::NewStage()
{
    cNewStageDialog dialog(this, m_lpManager);
    return dialog.DoModal(0) == IDOK;
}

bool cStageEditWindow::SaveStage(bool bOverwrite)
{
    if (!HasPlayer(Stage))
        SysMessageBox("まだプレイヤーが配置されていないので遊ぶことはできません！", "警告", MB_OK);
    KeepOnePlayer(Stage);
    const std::string ext = StageFileExtension();
    const cString current = EditState.m_strStagePath;
    char curExt[260] = "";
    const bool hasExt = current.IsSet() && GetExtension(curExt, current.GetStr());
    if (current.IsSet() && bOverwrite && hasExt && ext == curExt) {
        if (!EditState.m_bModified)
            return true;
        if (!WriteStage(current.GetStr()))
            return false;
        EditState.m_bModified = 0;
        return true;
    }

    // Save as: a file of an older version is proposed under the current
    // extension.
    char name[260] = "";
    int32_t keep = 0;
    if (current.IsSet() && bOverwrite && ChangeExtension(name, current.GetStr(), ext.c_str()))
        keep = 1;
    const std::string filterName = "StageFile ( *." + ext + " )";
    const std::string filter = Filter(filterName.c_str(), ("*." + ext).c_str());
    if (!SaveFileDialog(m_hWnd, name, "data\\stg4\\", "保存先のファイルの選択", filter.c_str(), ext.c_str(), keep)) {
        CheckStagePath();
        return false;
    }
    if (!WriteStage(name))
        return false;
    MakeStagePathRelative(name);
    EditState.m_strStagePath = name;
    if (bOverwrite && current.IsSet() && current != EditState.m_strStagePath &&
        WithoutExtension(current.GetStr()) == WithoutExtension(name))
        if (!RetireOldStageFile(current.GetStr(), PrjOption.m_nOldStagePolicy))
            ErrBoxF("旧バージョンのステージファイル %s を %s へ移動できませんでした！\n"
                    "ファイルは元の場所に残っています。",
                    current.GetStr(), DataPath(PATH_OLD_STAGES));
    EditState.m_bModified = 0;
    return true;
}

bool cStageEditWindow::ConfirmSave(bool bCancelStops)
{
    bool settled = true;
    if (EditState.m_bPathSet && EditState.m_bModified) {
        const int answer =
            SysMessageBox("ステージが変更された可能性があります。\n保存しますか？", "保存確認", MB_YESNOCANCEL);
        if (answer == IDCANCEL) {
            settled = false;
        } else if (answer == IDYES) {
            // A save that did not happen keeps the editor where it was:
            // going on would drop the changes the author wanted kept.
            const bool saved = SaveStage(true);
            UpdateTitle();
            if (saved)
                EditState.m_bModified = 0;
            else
                settled = false;
        }
        // Unless nothing can keep the editor going (the session's end), the
        // questions end here.
        if (!settled && bCancelStops)
            return false;
    }
    if (EditState.m_bPaletteModified) {
        const int answer =
            SysMessageBox("コモンパレットが変更された可能性があります。\n保存しますか？", "保存確認", MB_YESNOCANCEL);
        if (answer == IDCANCEL || (answer == IDYES && !SaveCommonPaletteFile()))
            settled = false;
    }
    return settled;
}

void cStageEditWindow::CheckStagePath()
{
    if (EditState.m_strStagePath.IsSet() && !SysPathExists(EditState.m_strStagePath.GetStr()))
        SysMessageBox("現在編集中のステージのファイル名が変更された可能性があります。\n"
                      "ステージファイルを開き直さないとデータの上書き保存やテストプレイに失敗する可能性があります。",
                      "警告", MB_OK);
}

bool cStageEditWindow::LoadStagePalette()
{
    char path[260] = "";
    const std::string filter = Filter("StagePaletteFile ( *.plt4 )", "*.plt4");
    if (!OpenFileDialog(m_hWnd, path, sizeof path, "data\\plt4", "読み込むファイルの選択", filter.c_str(), "plt4", 0,
                        nullptr))
        return false;
    if (!LoadPalette(Stage, path)) {
        // The stage palette is left as it was; the editor goes on.
        ErrBoxF("%s の読み込みに失敗しました！", path);
        return false;
    }
    EditState.m_bModified = 0;
    return true;
}

bool cStageEditWindow::SaveStagePalette()
{
    char path[260] = "";
    const std::string filter = Filter("StagePaletteFile ( *.plt4 )", "*.plt4");
    if (!SaveFileDialog(m_hWnd, path, "data\\plt4\\", "保存先のファイルの選択", filter.c_str(), "plt4", 0))
        return false;
    if (!SavePalette(Stage, path))
        ErrBoxF("%s の保存に失敗しました！", path);
    return true;
}

bool cStageEditWindow::SaveCommonPaletteFile()
{
    if (!SaveCommonPalette(Stage.PaletteLists())) {
        ErrBoxF("%s の保存に失敗しました！", "data\\CommonPalette.cplt4");
        return false;
    }
    EditState.m_bPaletteModified = 0;
    return true;
}
