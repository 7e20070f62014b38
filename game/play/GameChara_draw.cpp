// Drawing of the run-time objects: the cell a chara shows (its basic and
// command animations and the anime set's shifts), the chara itself, its
// popup gauges and drop-item mark, items and block cells.
#include <climits>

#include "common/render/DDBlt.h"
#include "game/data/GameGlobals.h"
#include "game/data/MenuDisplay.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdBlock.h"
#include "game/data/records/EdStage.h"
#include "game/play/GameChara.h"
#include "game/play/GraphicRef.h"
#include "game/play/MessageWindow.h"
#include "game/play/PlayScene.h"

namespace {
// DrawGauge counts a frame down before it compares, so a gauge with 61 frames left still shrinks
// its change part and one with 60 left drops it to zero.
constexpr int32_t kGaugeFramesKeepChange = 60;  // the change part shows while more frames are left
constexpr int32_t kGaugeSheet = kStatusSheet;

}

// Steps the chara's animations by one frame, then returns the cell value to show. A nonzero hold
// skips the stepping only; the choice below is still made, so a held chara keeps showing its
// present cell.
int32_t cGameChara::UpdateAnimation(int32_t hold)
{
    if (!hold) {
        m_Anime.Update();
        // A paused animation neither advances nor counts down, so it later resumes where it
        // stopped. The others lose one lead-in frame per update and go below zero once the lead-in
        // is over. An animation that reaches its end is erased here, and erase supplies the next
        // iterator.
        for (auto it = m_CommandAnimes.begin(); it != m_CommandAnimes.end();) {
            if (it->m_bPaused) {
                ++it;
                continue;
            }
            if (it->m_Anime.Update() == kAnimeEnd) {
                it = m_CommandAnimes.erase(it);
                continue;
            }
            --it->m_nFrames;
            ++it;
        }
        m_nCommandAnimes = static_cast<int32_t>(m_CommandAnimes.size());
    }
    // A command animation shows over the basic one: among the unpaused ones,
    // a holding animation whose lead-in is over wins (the one nearest its
    // start), else the one with the fewest lead-in frames left, else the
    // first one that does not hold.
    const cCommandAnime* chosen = nullptr;
    // INT_MAX stands for no holding animation found yet. A non-holding choice leaves it there, so
    // a later holding one with any smaller count displaces it. Holding animations with 12 and then
    // 5 lead-in frames give 5.
    int32_t best = INT_MAX;
    bool started = false;
    for (const cCommandAnime& a : m_CommandAnimes) {
        if (a.m_bPaused)
            continue;
        const int32_t count = a.m_nFrames;
        if (started) {
            if (count <= 0 && best <= 0 && count > best) {
                chosen = &a;
                best = count;
            }
        } else if (!a.m_bHold) {
            if (!chosen) {
                chosen = &a;
                best = INT_MAX;
            }
        } else if (count <= 0 && best <= 0) {
            chosen = &a;
            best = count;
            started = true;
        } else if (count < best) {
            chosen = &a;
            best = count;
        }
    }
    return chosen ? chosen->m_Anime.GetValue() : m_Anime.GetValue();
}

// The shifts add up, so several states can apply at once: offset 10 with a fly shift of 4 and an
// invincible shift of 20 gives cell 34. An anime set index outside the table leaves the plain
// offset.
int32_t cGameChara::CurrentCell() const
{
    int32_t cell = m_Def.m_sGraphicOffset;
    const cCheckedVector<cDbAnimeSet>& sets = Database.m_AnimeSets;
    const int32_t s = m_Def.m_sAnimeSet;
    if (s >= 0 && s < sets.Count()) {
        const cDbAnimeSet& set = sets.At(s);
        if (m_Def.m_byFlying)
            cell += set.m_nFlyShift;
        if (m_Def.m_byBlock)
            cell += set.m_nBlockShift;
        if (m_nInvincible)
            cell += set.m_nInvincibleShift;
    }
    return cell;
}

void cGameChara::SelectGraphic(cGraphicRef& ref, int32_t value) const
{
    ref.Select(OBJECT_CHARA, m_Def.m_byGraphicSource, m_nGraphic, CurrentCell(), this, value);
}

// Steps the chara effect without drawing: the null target and the zero draw flag make RunEffect
// skip its blits but still advance the ramp. An effect therefore ends on time even while its chara
// is hidden.
int32_t cGameChara::RunEffectHidden(int32_t hold)
{
    cGraphicRef ref;
    SelectGraphic(ref, 0);
    return RunEffect(nullptr, ref, hold, 0);
}

void cGameChara::Draw(DDSURFACEDATA* target, int32_t hold)
{
    // Comes before the hidden test so that the animations of an unseen chara keep their timing.
    const int32_t v = UpdateAnimation(hold);
    if (m_Def.m_bTransparent || m_bHide) {
        if (RunEffectHidden(hold))
            m_CharaEffect.Stop();
        return;
    }
    // A fixed position overwrites the screen rectangle itself, so the effect and the mark below
    // follow it too. The fraction is cut off, and right and bottom are inclusive: left 100 with
    // width 32 gives right 131.
    if (m_bFixedScreenX) {
        m_rcScreen.left = static_cast<int32_t>(m_dFixedScreenX);
        m_rcScreen.right = m_rcScreen.left + m_nDrawWidth - 1;
    }
    if (m_bFixedScreenY) {
        m_rcScreen.top = static_cast<int32_t>(m_dFixedScreenY);
        m_rcScreen.bottom = m_rcScreen.top + m_nDrawHeight - 1;
    }
    cGraphicRef ref;
    SelectGraphic(ref, v);
    if (RunEffect(target, ref, hold, 1))
        m_CharaEffect.Stop();
    if (m_Def.m_byMarkDisplay == 1)
        DrawMarkCell(target, m_rcScreen.left, m_rcScreen.top, Giant() > 1 ? m_nDrawWidth : kCell,
                     Giant() > 1 ? m_nDrawHeight : kCell, m_Def.m_sMark);
}

// Returns nonzero once the death display is over. The animations are not stepped here; the graphic
// is selected with value 0.
int32_t cGameChara::DrawWithEffect(DDSURFACEDATA* target, int32_t hold)
{
    cGraphicRef ref;
    SelectGraphic(ref, 0);
    // The death display runs the chara effect that the death started; a
    // computer chara without one is gone at once, a player stays hidden for
    // one second.
    if (m_nOperator != 0) {
        if (!m_CharaEffect.m_nIndex)
            return 1;
        const int32_t done = RunEffect(target, ref, hold, 1);
        if (done)
            m_CharaEffect.Stop();
        return done;
    }
    if (m_CharaEffect.m_nIndex) {
        if (RunEffect(target, ref, hold, 1))
            m_CharaEffect.Stop();
        return 0;
    }
    if (hold)
        return 0;
    // Counts only calls that are not held and have no effect running. At a frame rate of 60, the
    // first 60 calls return 0 and the 61st returns 1.
    return ++m_nHiddenFrames > PlayStage.m_nFrameRate ? 1 : 0;
}

// Draws one gauge over the chara, HP for k 0 and otherwise SP, and counts down its display time. A
// dead chara returns before the countdown.
void cGameChara::DrawGauge(DDSURFACEDATA* target, cGauge& g, int32_t k)
{
    if (g.m_nFrames <= 0 || m_bDead)
        return;
    DDSURFACEDATA* sheet = &SurfaceTable[kGaugeSheet];
    // The height of the sheet tells which layout it has: the gauge rows start at 208 and lie 2
    // apart, or start at 128 and lie 16 apart.
    const int32_t base = sheet->nHeight > 208 ? 208 : 128;
    const int32_t step = sheet->nHeight > 208 ? 2 : 16;
    const int32_t column = k == 0 ? 0 : 64;
    const int32_t x = m_rcScreen.left + m_nDrawWidth / 2 - kGaugeWidth / 2;
    const int32_t y = m_rcScreen.top - (k == 0 ? 3 : 7);
    const int32_t value = k == 0 ? m_nHp : m_nSp;
    const int32_t maximum = k == 0 ? m_Def.m_nHp : m_Def.m_nSp;
    DDBlt(target, x, y, kGaugeWidth, 2, sheet, column, base, 1);
    const int32_t low = IsStatusLow(k == 0 ? 2 : 3, value, maximum);
    if (g.m_nLength > 0)
        DDBlt(target, x, y, g.m_nLength, 2, sheet, column, base + (low ? 2 : 1) * step, 1);
    // A positive change covers the last pixels of the bar, a negative one the pixels just past it.
    // With length 20, a change of 5 fills 15 to 19 and a change of -5 fills 20 to 24. Less than
    // one whole pixel draws nothing.
    const int32_t change = static_cast<int32_t>(g.m_dChange);
    if (change > 0)
        DDBlt(target, x + g.m_nLength - change, y, change, 2, sheet, column, base + 4 * step, 1);
    else if (change < 0)
        DDBlt(target, x + g.m_nLength, y, -change, 2, sheet, column, base + 3 * step, 1);
    if (--g.m_nFrames < kGaugeFramesKeepChange)
        g.m_dChange = 0;
    else
        g.m_dChange -= g.m_dStep;
}

void cGameChara::DrawHpGauge(DDSURFACEDATA* target) { DrawGauge(target, m_HpGauge, 0); }

void cGameChara::DrawSpGauge(DDSURFACEDATA* target) { DrawGauge(target, m_SpGauge, 1); }

void cGameChara::PopupItemMessage(int32_t source, int32_t graphic, int32_t frame)
{
    if (!HasPlay())
        return;
    // The window is built as a local and copied into the scene's list at the end, so each field
    // has to be set before the push.
    cMessageWindow popup;
    popup.m_nKind = MESSAGE_ITEM;
    popup.m_nGraphicSource = source;
    popup.m_nGraphic = graphic;
    popup.m_nGraphicIndex = frame;
    popup.m_nPosMode = 4;
    popup.m_bFollowScreen = 1;
    popup.m_nTimeMode = MESSAGE_TIMED;
    popup.m_nFramesLeft = kPopupFrames;
    popup.m_nSpeakerId = m_nId;
    // A popup has no surface to make: this cannot fail.
    popup.Create(0, 0);
    Play().Messages().push_back(popup);
}

void cGameComChara::DrawMark(DDSURFACEDATA* target)
{
    const cGameItem& item = m_DropItem;
    if (m_DropItem.m_nGraphic == 0 || !IsOnScreen() || m_Def.m_bTransparent || item.m_Def.m_bTransparent)
        return;
    // The count runs from 1 to 96 and then restarts: 63 calls draw nothing and the next 33 draw
    // the item. It stands still while the chara is off screen or either of the two is transparent.
    if (++m_nDropIndicator < 64)
        return;
    DrawGraphicCell(target, CentreX() - item.m_nDrawWidth / 4, m_rcScreen.top - item.m_nDrawHeight / 2,
                    item.m_Def.m_byGraphicSource, item.m_nGraphic, item.m_Def.m_sFrame);
    if (m_nDropIndicator >= 96)
        m_nDropIndicator = 0;
}

// The flag has the opposite sense to the chara's hold: nonzero steps the animation. A transparent
// item returns first, so its animation stands still.
void cGameItem::Draw(DDSURFACEDATA* target, int32_t advance)
{
    if (m_Def.m_bTransparent)
        return;
    const int32_t v = advance ? m_Anime.Update() : m_Anime.GetValue();
    cGraphicRef ref;
    ref.Select(OBJECT_ITEM, m_Def.m_byGraphicSource, m_nGraphic, m_Def.m_sFrame, this, v);
    const int32_t giant = m_Def.m_byGiant > 0 ? m_Def.m_byGiant : 1;
    ref.Blit(target, m_rcScreen.left, m_rcScreen.top, m_nDrawWidth, m_nDrawHeight, IsCellScaled(ref, giant));
    if (m_Def.m_byMarkDisplay == 1)
        DrawMarkCell(target, m_rcScreen.left, m_rcScreen.top, giant > 1 ? m_nDrawWidth : kCell,
                     giant > 1 ? m_nDrawHeight : kCell, m_Def.m_sMark);
}

// A block has no run-time object, so no owner and an animation value of 0 go to the selection.
void DrawBlockCell(DDSURFACEDATA* target, const cEdBlock& b, int32_t x, int32_t y)
{
    cGraphicRef ref;
    ref.Select(OBJECT_BLOCK, b.m_byGraphicSource, b.m_sGraphic, b.m_sFrame, nullptr, 0);
    ref.Blit(target, x, y, kCell, kCell, false);
    if (b.m_byMarkDisplay == 1)
        DrawMarkCell(target, x, y, kCell, kCell, b.m_sMark);
}
