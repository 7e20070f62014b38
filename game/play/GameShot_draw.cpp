// Drawing of shots (two frames of the shot sheet of their facing) and sword
// blades (the sword type's image of their facing at the current position).
#include "common/render/DDBlt.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"
#include "game/play/GameShot.h"
#include "game/play/GraphicRef.h"

namespace {
constexpr int32_t kShotCell = 16;
}

void cGameShot::Draw(DDSURFACEDATA* target, int32_t frozen)
{
    if (m_Def.m_bTransparent)
        return;
    // Update advances the animation and GetValue only reads it, so a frozen shot keeps its frame.
    const int32_t f = frozen ? m_Anime.GetValue() : m_Anime.Update();
    const bool stretch = Giant() > 1;
    const int32_t x = m_rcScreen.left, y = m_rcScreen.top;
    DDSURFACEDATA* src = nullptr;
    int32_t sx = 0, sy = 0, sw = kShotCell, sh = kShotCell;
    if (IsShot()) {
        src = &SurfaceTable[SelectShotSheet(m_nFacing, UseAlternativeSheets())];
        // Each graphic has two frames side by side, with 30 graphics to a column: graphic 47 at
        // frame 1 lies at x (1 + 2) * 16 = 48, y 17 * 16 = 272.
        sx = (f + (m_nGraphic / 30) * 2) * kShotCell;
        sy = (m_nGraphic % 30) * kShotCell;
    } else {
        const cDbSwordType& type = SwordType();
        // FollowSwordOwner leaves the index one past the last position when the swing ends.
        if (!type.m_Positions.InRange(m_nBladePos))
            return;
        const cDbSwordPos& pos = type.m_Positions.At(m_nBladePos);
        // Four surfaces per sword type, left and right, then their alternative copies: type 3
        // facing right in the alternative set is 12 + 1 + 2 = 15.
        const int32_t i = static_cast<uint8_t>(m_Def.m_byMotion) * 4 + (m_nFacing ? 1 : 0) +
                          (UseAlternativeSheets() ? 2 : 0);
        if (!SwordSurfaces.InRange(i))
            return;
        src = &SwordSurfaces.At(i);
        sx = pos.m_nSrcX;
        sy = pos.m_nSrcY;
        sw = pos.m_nWidth;
        sh = pos.m_nHeight;
    }
    if (stretch)
        DDBltStretch(target, x, y, m_nDrawWidth, m_nDrawHeight, src, sx, sy, sw, sh, 1);
    else
        DDBlt(target, x, y, sw, sh, src, sx, sy, 1);
}
