// cBitmapConvertDialog: "ビットマップ変換ツール" (dialog 188), run modally
// by the stage editor window. It holds a list of bitmap files (added by the
// open-file dialog or dropped on it, folders giving their bitmaps) and
// converts them to the game's colours (BitmapConvert.h), over the inputs or
// into an output folder. Its options are the editor settings' converter
// fields, stored the moment a control changes; the close box ends it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "WinTypes.h"
#include "editor/data/EditConfig.h"
#include "editor/framework/win32/RecordDialog.h"
#include "editor/shell/BitmapConvert.h"
#include "editor/shell/win32/BitmapConvertDialogIds.h"

class cBitmapConvertDialog : public cRecordDialog<cEditConfig> {
public:
    // Over lpConfig's converter fields; the palettes (256 entries of blue,
    // green, red, reserved) are the game's and the editor's, kept by the
    // caller while the dialog runs.
    cBitmapConvertDialog(cEditConfig* lpConfig, const uint8_t* lpGamePalette, const uint8_t* lpEditPalette,
                         cWindowBase* lpParent, cDlgManager* lpManager);

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // WM_DROPFILES adds the dropped files and folders.
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The transparent index with its tick, the line colours with theirs, the
    // output folder unless the inputs are overwritten.
    void UpdateCtrls() override;

    // Adds dropped paths (Shift-JIS) as a drop does, the list refilled; a
    // full list is told.
    void AddDropped(const std::vector<std::string>& paths);
    // Converts every listed file (nothing while a run is on or the list is
    // empty): each failure is named in a box, "変換完了！" follows when at
    // least one file was converted. The number converted.
    int32_t ConvertAll();

    cCheckedVector<cString> m_Files;  // the files to convert, in list order

protected:
    // Every change of a control is stored into the settings at once.
    void OnCtrlChanged(WORD wID) override;

private:
    void StoreOptions();
    void AddByDialog();
    void ChooseFolder();
    void ClearList();
    void RefillList();

    const uint8_t* m_lpGamePalette;
    const uint8_t* m_lpEditPalette;
    cListParam<cString> m_ListParam;
    int32_t m_bBusy = 0;
};
