// cCharaGroupInfoWindow: "キャラのグループ情報" (dialog 271), the small
// modeless window beside the stage editor that ticks each of the 60 chara
// group numbers a placed chara uses (UsedCharaGroups). The boxes only show:
// a click does not change them. The stage editor window makes it with the
// palette windows, shows it with the chara layer by its show flag and has it
// repaint when the charas change. A place the author chose by moving it is
// kept in the editor settings; until then it takes its default place each
// time it shows.
#pragma once
#include <array>
#include <cstdint>

#include "WinTypes.h"
#include "common/window/win32/DialogBase.h"
#include "editor/objects/palettes/CharaGroups.h"
#include "editor/objects/palettes/win32/CharaGroupInfoWindowIds.h"

class cCharaGroupInfoWindow : public cDialogBase {
public:
    // At the place the author chose (the stored one), else, each time it
    // shows, next to the stage editor where that stands then: above it, else
    // below it, where the work area has room; else over the lower left of
    // its map view. Never over its caption or menu bar.
    cCharaGroupInfoWindow(cWindowBase* lpStageEditor, cDlgManager* lpManager);
    ~cCharaGroupInfoWindow() override;

    void OnIdle() override {}
    // The stage editor's keys of its key table are passed on to it.
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The boxes ticked by the charas placed in the open stage.
    void OnPaint() override;
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // The dialog item of group number g (0 to 59).
    static WORD GroupCtrl(int32_t g);

private:
    // The default place, next to the owner where it stands now.
    void PlaceBesideOwner();

    // The groups found in the chara grid of the version counted last: a
    // paint walks the grid (a large stage's takes milliseconds) only when
    // its charas may have changed since.
    std::array<int32_t, kCharaGroupNumbers> m_Used{};
    uint64_t m_nCountedVersion = 0;
    bool m_bCounted = false;
    // Whether the author chose its place: stored at its end, else not.
    bool m_bPlaceChosen = false;
    // Its top-left when the system's move loop began.
    int32_t m_nMoveStartX = 0, m_nMoveStartY = 0;
    // A move loop ended and its outcome is still to be read.
    bool m_bMoveLoopEnded = false;
};
