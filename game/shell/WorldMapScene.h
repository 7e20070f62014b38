// cWorldMapScene: the world map of story mode (scene 1). The player walks a
// marker cell by cell over the made game's map; stepping onto a world that
// cannot be passed, or choosing one with button 1, opens a two-item menu
// that starts the world's stage. The screen shows the map, the marker, the
// lives, the world's name and best score and, on request (button 3, button 4
// for the category), the stage's ranking. Button 2 leads to the save scene.
// States: 0 fade-in (may start a stage at once), 1 walk, 2 stage menu,
// 3 fade-out. The marker's cell is the menu cursor's column and row.
#pragma once
#include <cstdint>

#include "common/util/MenuCursor.h"
#include "game/shell/Scene.h"

class cEdWorldEvent;
class cEdWorldEventPage;
struct DDSURFACEDATA;

class cWorldMapScene : public cScene {
public:
    cWorldMapScene();
    // Releases the map's surfaces and its work surface.
    ~cWorldMapScene() override;
    void Init() override;
    void FadeIn() override;
    void FadeOut() override;

    // The first page of the event whose appearance conditions all hold; null
    // for no event or no such page.
    static const cEdWorldEventPage* GetActivePage(const cEdWorldEvent* lpEvent);
    // The page's world is cleared.
    static bool IsFlagSet(const cEdWorldEventPage* lpPage);
    // The marker may stand on the page's world without playing it: it may be
    // passed uncleared, or it is cleared.
    static bool CanEnter(const cEdWorldEventPage* lpPage);
    // Index of cell (x, y) in the chip grid: x kept inside the map, a y above
    // the map taken as row 0, y kept above the map's bottom.
    static int32_t WorldCellIndex(int32_t x, int32_t y);

    int32_t ViewX() const { return m_nViewX; }
    int32_t ViewY() const { return m_nViewY; }
    int32_t Facing() const { return m_nFacing; }
    int32_t BestScore() const { return m_nBestScore; }
    const cEdWorldEventPage* Page() const { return m_lpPage; }

private:
    int StateFadeIn();
    int OnWalk();
    int OnStageMenu();
    int StateFadeOut();

    // One step of the marker by the direction keys; refused onto a wall or
    // onto an impassable chip without an event page.
    void MovePlayer(uint16_t keys);
    void CenterView();
    // Event and active page under the marker.
    void FindPage();
    // Buttons 3 (ranking shown) and 4 (its category) of the walk and the menu.
    void RankingKeys(uint16_t buttons);
    void LoadEventRanking();
    // The play data of the world's stage, just loaded.
    void StartStage();
    // The stage menu closes: the marker stays on a world it may stand on,
    // else it steps back to where it came from.
    void CloseMenu();
    // The marker's cell as the play data's map position.
    void StorePosition();
    void CreateBack();
    void DrawRanking();
    // The frame: map, marker, lives and, with showInfo, the world's ranking,
    // name and best score.
    void DrawInfo(bool showInfo);
    void Draw(DDSURFACEDATA* lpSurface);
    void DrawBack(DDSURFACEDATA* lpSurface);
    void DrawChips(DDSURFACEDATA* lpSurface);
    void DrawEvents(DDSURFACEDATA* lpSurface);
    void DrawPlayer();

    int32_t m_nViewX = 0, m_nViewY = 0;          // top-left visible cell
    int32_t m_nDrawnViewX = 0, m_nDrawnViewY = 0;  // view of the drawn map
    int32_t m_nFacing = 0;                       // 0 down, 1 up, 2 left, 3 right
    int32_t m_nEvent = -1;                       // event under the marker
    const cEdWorldEventPage* m_lpPage = nullptr; // its active page
    cMenuCursorLevel m_Saved;                    // the marker before its last step
    int32_t m_nRankX = -1, m_nRankY = -1;        // cell whose ranking is loaded
    int32_t m_nBestScore = 0;
    bool m_bMenuStarted = false;
    bool m_bStageLoaded = false;
    int32_t m_nMarkerFrame = 0;                  // 1 to 80: the marker's second cell on 41 to 80
};
