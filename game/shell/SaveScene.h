// cSaveScene: the save menu that the world map opens (scene 2). It offers
// the entries of the made game's save menu that the author enabled: save the
// run to one of the 99 story slots, switch the auto-save on or off, go back
// to the world map, or return to the title. States: 0 fade-in, 1 menu,
// 2 slot list (sub-state 2: the yes/no box over it), 3 auto-save, 4 back to
// the map, 5 return-to-title question, 6 fade-out.
#pragma once
#include <cstdint>
#include <vector>

#include "game/shell/Scene.h"

class cSaveScene : public cScene {
public:
    cSaveScene();
    // Releases its pictures.
    ~cSaveScene() override;
    void Init() override;
    void FadeIn() override;
    void FadeOut() override;

    // Indices into the save menu of the offered entries, in menu order.
    const std::vector<int32_t>& Entries() const { return m_Entries; }
    int32_t SlotTop() const { return m_nTop; }

private:
    int StateFadeIn();
    int OnMenu();
    int OnSlot();
    int OnConfirm();
    int OnBack();
    int OnDone();
    int StateFadeOut();

    // The menu screen: cleared, the menu window and the total score.
    void DrawMenuScreen();
    void DrawBack();
    void DrawInfo();
    // A yes/no box of texts first and first + 1 at y, its cursor on row row
    // of the current cursor level; returns 1 decided, 2 cancelled, 0 neither.
    int RunQuestion(int32_t first, int32_t lines, int32_t y);
    // Back to the menu from a box or the list.
    void BackToMenu();

    std::vector<int32_t> m_Entries;
    int32_t m_nTop = 0;   // first visible slot
    int32_t m_nRows = 0;  // visible slot rows
};
