// cTitleScene: the first screen of a made game (scene 0). The title picture
// and a menu of the title items the author enabled; an item's kind (its
// index in the System record's title menu) decides what it starts:
//   0 "はじめから" a new story (world map), 1 "つづきから" the save-slot list,
//   2 "チャレンジ" challenge mode (stage select), 3 "フリー" a stage file
//   (the stage file dialog, then play), 4 "リプレイ" a replay file, then
//   play, 5 "オプション" the options, 6 "しゅうりょう" closes the program.
// States: 0 fade-in, 1 menu, 2 save-slot list, 3 fade-out.
#pragma once
#include <cstdint>
#include <vector>

#include "game/shell/Scene.h"

struct DDSURFACEDATA;

class cTitleScene : public cScene {
public:
    cTitleScene();
    // Releases the title's surfaces and its work surface.
    ~cTitleScene() override;
    void Init() override;
    void FadeIn() override;
    void FadeOut() override;

    // The kinds of the shown items, in menu order.
    const std::vector<int32_t>& Items() const { return m_Items; }
    int32_t MenuX() const { return m_nMenuX; }
    int32_t MenuY() const { return m_nMenuY; }

private:
    int StateFadeIn();
    int OnMenu();
    int OnLoadSlot();
    int StateFadeOut();
    // The menu into a new work surface; WM_CLOSE when it cannot be made.
    void CreateBack();
    void DrawMenu(DDSURFACEDATA* lpSurface);
    // Title picture, menu and palette step.
    void ShowBack();
    // The stage file dialog on the window thread; true when a stage was chosen.
    bool RequestStageFile();

    std::vector<int32_t> m_Items;
    int32_t m_nMenuX = 192;
    int32_t m_nMenuY = 240;
    bool m_bSlotsStarted = false;
    int32_t m_nSlotTop = 0;
    int32_t m_nSlotRows = 0;
};

// Characters of a menu text as the menu measures it: a Shift-JIS pair counts
// as one, a line feed as none.
int32_t CountMenuChars(const char* text);
