// cGameItem: an item lying in the stage, the drop item a computer chara
// carries, or a temporary item carrying the item commands of a block or a
// shot. It embeds a copy of its item definition.
#pragma once
#include <cstdint>

#include "game/data/records/EdItem.h"
#include "game/play/GameObject.h"

struct DDSURFACEDATA;

class cGameItem : public cGameObject {
public:
    cGameItem();
    // Root fields, then the definition and the presence value.
    cGameItem(const cGameItem& src);
    cGameItem& operator=(const cGameItem& src);

    // Set-up from a definition; a nonzero presence marks the item appeared
    // at once and keeps it at size 1.
    void InitFromDef(int32_t id, const cEdItem& def, int32_t presence);
    // Places the item on stage cell (cx, cy); the ClampY (2) code.
    int32_t PlaceAtCell(int32_t cx, int32_t cy);
    void OnScaleChanged(int32_t scale) override {}
    void KeepFooting(int32_t newScale, int32_t oldScale) override;
    // Draws the item at its screen rectangle (nothing when transparent); the
    // animation advances with advance.
    void Draw(DDSURFACEDATA* target, int32_t advance);

    cEdItem m_Def;
    int32_t m_nPresence = 0;
};

// The fixed item animation: cells 0 and 1, 15 ticks each, repeated.
extern const int32_t* const ItemAnimeTable[];
