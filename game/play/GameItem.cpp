/*
 * Sets up a stage item from a copy of its definition and turns a stage cell into its map position.
 * Set-up must come before placing, because placing reads the base offsets and sizes it stores.
 * Later size changes reach KeepFooting through the root's SetScale.
 */
#include "game/play/GameItem.h"

#include "common/record/SerialData.h"
#include "game/data/records/EdStage.h"
#include "game/play/PlayScene.h"

namespace {
const int32_t kItemSequence[] = {0, 15, 0, 1, 15, 0, kAnimeRestart, 0, 0};
}
const int32_t* const ItemAnimeTable[] = {kItemSequence, nullptr};

namespace {
// Construction defaults of the embedded definition.
void SetItemDefaults(cEdItem& d)
{
    d.m_InheritFlags = cCheckedVector<int8_t>(kItemGroupCount, 0);
    d.m_byGraphicSource = 2;
    d.m_sGraphic = 0;
    d.m_byGiant = 1;
    d.m_bShowWhenTaken = 1;
}
}

cGameItem::cGameItem() { SetItemDefaults(m_Def); }

cGameItem::cGameItem(const cGameItem& src) : cGameObject(src), m_Def(src.m_Def), m_nPresence(src.m_nPresence) {}

cGameItem& cGameItem::operator=(const cGameItem& src)
{
    if (this != &src) {
        CopyFrom(src);
        m_Def = src.m_Def;
        m_nPresence = src.m_nPresence;
    }
    return *this;
}

void cGameItem::InitFromDef(int32_t id, const cEdItem& def, int32_t presence)
{
    m_Def = def;
    if (m_Def.m_byGiant == 0)
        m_Def.m_byGiant = 1;
    const int32_t w = PlayStage.m_nItemCharaW, h = PlayStage.m_nItemCharaH;
    // The offsets centre the hit box in the 32 x 32 picture: a width of 24 gives 16 - 12 = 4.
    SetupGraphic(id, 0, 0, 0, m_Def.m_sGraphic, ItemAnimeTable, 0, 16 - w / 2, 16 - h / 2, w, h, 32, 32, 0, 1, 0);
    m_bScrollSync = 0;
    m_nPresence = presence;
    if (presence != 0)
        m_bAppeared = 1;
    else
        SetScale(m_Def.m_byGiant, 1);
}

int32_t cGameItem::PlaceAtCell(int32_t cx, int32_t cy)
{
    const cPlayScene& p = Play();
    m_dX = (cx + p.Screen().AxisX().m_nMargin) * 32 + m_nBaseDrawOffsetX + 0.5;
    m_dY = (cy + p.Screen().AxisY().m_nMargin) * 32 + m_nBaseDrawOffsetY;
    const int32_t m = m_Def.m_byGiant;
    m_dX -= static_cast<double>(m - 1) * m_nBaseWidth / 2;
    KeepFooting(m, 1);
    ClampX(2);
    return ClampY(2);
}

void cGameItem::KeepFooting(int32_t newScale, int32_t oldScale)
{
    if (newScale == oldScale)
        return;
    // Keeps the picture's bottom edge in place: with height 24 and offset 4, going from 1 to 2
    // moves the item up 28, while the picture grows by 32 and its offset by 4.
    m_dY -= static_cast<double>(newScale - oldScale) * (m_nBaseHeight + m_nBaseDrawOffsetY);
    ClampY(2);
}
