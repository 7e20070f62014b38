// cOptionScene: the options (scene 5). The player changes the palette of
// the 8-bit screen, switches music on or off, sets the sound-effect volume,
// chooses how rankings are registered and enters the ranking name. Values
// change in OptionData at once (palette and volume are applied at once,
// music at the fade-out); the record is written when the scene fades out to
// the title. States: 0 fade-in, 1 menu (sub-states 0 entry, 1 choosing,
// 2 editing a value), 2 fade-out.
#pragma once
#include <cstdint>
#include <vector>

#include "game/shell/FrontEnd.h"

struct DDSURFACEDATA;

class cOptionScene : public cWorkSurfaceScene {
public:
    cOptionScene();
    // Releases its pictures and its work surface.
    ~cOptionScene() override;
    void Init() override;
    void FadeIn() override;
    void FadeOut() override;

    // Kinds of the shown items (indices into the option menu), in menu order.
    const std::vector<int32_t>& Items() const { return m_Items; }

private:
    int StateFadeIn();
    int OnMenu();
    int StateFadeOut();

    void DrawBack(DDSURFACEDATA* lpSurface) override;
    // A value of kind 0 or 2 takes effect (palette, sound volume).
    void Apply(int32_t kind);

    std::vector<int32_t> m_Items;
    int32_t m_nKind = 0;          // the kind being edited
    int32_t* m_lpValue = nullptr; // its value in OptionData
    int32_t m_nMax = 0;
    int32_t m_nBefore = 0;        // the value when editing began
};
