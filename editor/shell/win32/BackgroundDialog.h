// The background layer dialog ("背景", dialog 136), opened by the stage
// settings' layer list on its selected layer: shown from the start, image
// (with "参照") or colour number with its swatch in the editor palette,
// drawn in front of the charas, scroll speeds and auto-scroll. The image
// controls and speeds are greyed while the layer is a colour, the colour
// number while it is not. OK stores, Cancel and the close box leave the
// layer as it was. Window thread only.
#pragma once
#include <cstdint>

#include "common/window/win32/PictureCtrl.h"
#include "editor/framework/win32/RecordDialog.h"
#include "editor/shell/win32/BackgroundDialogIds.h"
#include "game/data/records/EdStageParts.h"

class cBackgroundDialog : public cRecordDialog<cEdBackground> {
public:
    static constexpr WORD kTemplate = IDD_BACKGROUND;
    explicit cBackgroundDialog(const Open& open);
    // Any layer, given directly.
    cBackgroundDialog(cEdBackground* lpLayer, cWindowBase* lpParent, cDlgManager* lpManager);

    void UpdateCtrls() override;
    // The swatch: the editor palette's colour of the number shown.
    void OnPaint() override;
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The colour number the edit shows, held to 16 .. 207.
    int32_t ShownColor();

    cPictureCtrl* m_lpSwatch = nullptr;

private:
    void Bind();
    void Browse();
};
