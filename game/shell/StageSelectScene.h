// cStageSelectScene: the world list of challenge mode (scene 3). World n is
// the stage whose first area is the newest "data\\stg4\\c" + n as two digits
// + "-1.stg4_NNN"; the list shows the worlds that may be chosen with their
// cleared marks and best scores, the challenge total score and, on request
// (button 3, button 4 for the category), the ranking of the world under the
// cursor. Choosing a world starts it; cancel returns to the title. The
// cursor and the list's top survive the scene in the game object.
// States: 0 fade-in, 1 select, 2 fade-out.
#pragma once
#include <cstdint>
#include <string>

#include "game/shell/FrontEnd.h"

struct DDSURFACEDATA;

class cStageSelectScene : public cWorkSurfaceScene {
public:
    cStageSelectScene();
    // Releases its pictures and its background.
    ~cStageSelectScene() override;
    void Init() override;
    void FadeIn() override;
    void FadeOut() override;

    // The first-area stage name of world n (1-based): "data\\stg4\\c07-1.stg4".
    static std::string StageName(int32_t world);
    int32_t Selectable() const { return m_nSelectable; }
    int32_t Rows() const { return m_nRows; }
    int32_t Top() const { return m_nTop; }

private:
    int StateFadeIn();
    int OnSelect();
    int StateFadeOut();

    // The stage key of world n into the play data and, with rankings on,
    // the world's ranking.
    void MakeStagePath(int32_t world);
    // Selectable worlds and visible rows.
    void SetStage();
    void DrawBack(DDSURFACEDATA* lpSurface) override;

    int32_t m_nTop = 0;
    int32_t m_nSelectable = 0;
    int32_t m_nRows = 0;
};
