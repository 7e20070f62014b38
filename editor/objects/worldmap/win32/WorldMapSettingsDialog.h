// cWorldMapSettingsDialog: "ワールドマップの設定" (dialog 153): the world
// map's size (20 to 200 by 15 to 150), start cell, background colour (16 to
// 207, a number of the editor's colour table) and background image. OK
// resizes the map (the overlap keeps its chips), loads the image again and
// tells the world map window to fit its scroll bars; Cancel changes nothing.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "editor/framework/win32/RecordDialog.h"
#include "game/data/records/EdWorldMap.h"

// What the dialog edits: the new size and the map's own settings.
struct cWorldMapSettings {
    int32_t m_nWidth = 20;
    int32_t m_nHeight = 15;
    int32_t m_nStartX = 0;
    int32_t m_nStartY = 0;
    int32_t m_nBgColour = 16;
    int32_t m_bUseBgImage = 0;
    cString m_strBgImage;
};

class cWorldMapSettingsDialog : public cRecordDialog<cWorldMapSettings> {
public:
    cWorldMapSettingsDialog(cWindowBase* lpParent, cDlgManager* lpManager);

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnOK() override;

private:
    cWorldMapSettings m_Settings;   // taken from the map at construction
};
