/*
 * Builds the first three pages of the chara data sheet and joins them with the flow page under one
 * title. Each constructor binds its dialog's controls to fields of the working chara from Work(),
 * ties groups of controls to numbered inherit boxes, then registers handlers for controls whose
 * change affects others or the picture. The handlers combine the operation, the inherit boxes and
 * sometimes another control's value to decide what is enabled. Several first set a broad state and
 * then narrow it, so their order matters. The previews on pages 1 and 2 are drawn from a copy of
 * the working chara overlaid with what the controls show.
 */
#include "editor/objects/sheets/win32/CharaDataSheet.h"

#include <new>

#include "common/util/MesBox.h"
#include "editor/framework/NameList.h"
#include "editor/objects/sheets/win32/CharaDataPage4.h"
#include "editor/shell/graphics/win32/MapView.h"
#include "game/data/DataPaths.h"
#include "game/data/records/CharaValueNames.h"
#include "game/data/records/Database.h"
#include "game/data/records/FlowVocabulary.h"
#include "game/data/records/PaletteNames.h"

namespace {

// The chara's graphic shift: wider than a block's frame, both ways.
constexpr cFrameLimits kCharaShiftLimits = {-19, 19, -239, 239};

} // namespace

// ---------------------------------------------------------------- shared

bool cCharaPage::Ticked(WORD wBox)
{
    // A null control counts as unticked, so callers then treat the value as the chara's own and
    // not an inherited one.
    auto* box = CtrlOf<cCheckCtrl<int8_t>>(wBox);
    return box && box->GetCheck() != 0;
}

// Writes the state both ways: operation 1 with the box unticked enables every listed control, and
// any other combination disables them all. It overrides whatever was set before, so a narrower
// rule for the same control has to run after it.
void cCharaPage::EnableForComputer(std::initializer_list<WORD> ids, WORD wBox)
{
    const int32_t on = Operation() == 1 && !Ticked(wBox) ? 1 : 0;
    for (WORD id : ids)
        EnableItem(id, on);
}

// Callers pass the working chara itself or an altered copy, so a preview can show values that are
// not in the working chara. Each picture gets the same look at the same origin.
void cCharaPage::DrawChara(const cEdChara& look)
{
    DrawEachPicture([&](cGdiSurface* s) { DrawCharaChip(s, 0, 0, look, 0); });
}

// ---------------------------------------------------------------- page 1

cCharaDataPage1::cCharaDataPage1(cDataSheet<cEdChara>* lpSheet) : cCharaPage(IDD_CHARA_DATA1, lpSheet)
{
    // The binds below take addresses of fields in this object, not copies, so Work() must go on
    // returning the same chara while the page uses them.
    cEdChara& w = Work();
    BindNavigation();
    BindInheritSource();
    // The number identifies the inherited value, and the numbering runs across the pages without a
    // gap: 0 to 8 here, 9 to 22 on page 2, 23 to 35 on page 3. A new box needs a number none of
    // them uses.
    BindInheritBox(IDC_CHARA1_INHERIT_NAME, 0, {IDC_CHARA1_NAME});
    BindInheritBox(IDC_CHARA1_INHERIT_OPERATION, 1, {IDC_CHARA1_OPERATION, IDC_CHARA1_PLAYER});
    BindInheritBox(IDC_CHARA1_INHERIT_FACTION, 2, {IDC_CHARA1_FACTION});
    BindInheritBox(IDC_CHARA1_INHERIT_ID, 3, {IDC_CHARA1_ID});
    // These six controls are listed again in OnOperation, which enables them by operation as well.
    // A control added to one list belongs in the other too, or the two rules will disagree about
    // it.
    BindInheritBox(IDC_CHARA1_INHERIT_APPEARANCE, 4,
                   {IDC_SHEET_CONDITIONS, IDC_SHEET_COND_INSERT, IDC_SHEET_COND_EDIT, IDC_SHEET_COND_DELETE,
                    IDC_CHARA1_JUDGE, IDC_CHARA1_ONCE});
    BindInheritBox(IDC_CHARA1_INHERIT_FACING, 5, {IDC_CHARA1_FACING});
    BindInheritBox(IDC_CHARA1_INHERIT_CLONES, 6, {IDC_CHARA1_CLONES});
    // One box covers the offset, its step per copy and its mirror flag, so the three are inherited
    // together or not at all. The Y group below works the same way.
    BindInheritBox(IDC_CHARA1_INHERIT_OFFSET_X, 7, {IDC_CHARA1_OFFSET_X, IDC_CHARA1_CLONE_X, IDC_CHARA1_MIRROR_X});
    BindInheritBox(IDC_CHARA1_INHERIT_OFFSET_Y, 8, {IDC_CHARA1_OFFSET_Y, IDC_CHARA1_CLONE_Y, IDC_CHARA1_MIRROR_Y});

    BindText(IDC_CHARA1_NAME, &w.m_strName, 20, 0);
    BindCombo(IDC_CHARA1_OPERATION, &w.m_byOperation, OperationNames, 0);
    BindCombo(IDC_CHARA1_PLAYER, &w.m_byPlayerNumber, PlayerNumberNames, 0);
    BindValue(IDC_CHARA1_FACTION, &w.m_byFaction, 0, 7, IDC_CHARA1_FACTION_SPIN);
    BindValue(IDC_CHARA1_ID, &w.m_byCharaId, 0, 99, IDC_CHARA1_ID_SPIN);
    BindConditions(&w.m_Conditions, false);
    BindCombo(IDC_CHARA1_JUDGE, &w.m_byConditionMode, ConditionModeNames, 0);
    BindCheck(IDC_CHARA1_ONCE, &w.m_bConditionOnce);
    BindCheck(IDC_CHARA1_FACING, &w.m_bFacingRight);
    BindValue(IDC_CHARA1_CLONES, &w.m_byCopies, 0, 32, IDC_CHARA1_CLONES_SPIN);
    BindValue(IDC_CHARA1_OFFSET_X, &w.m_sOffsetX, -640, 640, IDC_CHARA1_OFFSET_X_SPIN);
    BindValue(IDC_CHARA1_CLONE_X, &w.m_sOffsetXPerCopy, -640, 640, IDC_CHARA1_CLONE_X_SPIN);
    BindCheck(IDC_CHARA1_MIRROR_X, &w.m_bMirrorOffsetX);
    BindValue(IDC_CHARA1_OFFSET_Y, &w.m_sOffsetY, -640, 640, IDC_CHARA1_OFFSET_Y_SPIN);
    BindValue(IDC_CHARA1_CLONE_Y, &w.m_sOffsetYPerCopy, -640, 640, IDC_CHARA1_CLONE_Y_SPIN);
    BindCheck(IDC_CHARA1_MIRROR_Y, &w.m_bMirrorOffsetY);
    BindPicture(IDC_CHARA1_PREVIEW);

    // After the frame's handlers ("←", "→", the inherit source and parent),
    // in the order they run again after a show: the operation's rules come
    // after every enable the inherit boxes set.
    Handle(IDC_CHARA1_OPERATION, [this] { OnOperation(); });
    // The picture takes the facing from the check box, so a repaint is all a change needs.
    Handle(IDC_CHARA1_FACING, [this] { OnPaint(); });
    Handle(IDC_CHARA1_CLONES, [] {});
}

// Reads the combo before the stored field, so a choice just made counts at once in every enable
// rule. The field serves only while there is no combo to ask.
int32_t cCharaDataPage1::Operation()
{
    auto* op = CtrlOf<cComboCtrl<int8_t>>(IDC_CHARA1_OPERATION);
    return op ? op->GetCurData() : Work().m_byOperation;
}

// Applies the operation's rules on top of the inherit boxes. Box 1 lists the player number among
// its controls and box 4 the conditions, so the states set here must be set again after those
// boxes have acted.
void cCharaDataPage1::OnOperation()
{
    // The player number has one choice: never to be changed.
    EnableItem(IDC_CHARA1_PLAYER, 0);
    // A placed chara or the default chara keeps its operation: the stage's
    // hero and enemies are chosen on the palettes.
    const int32_t context = Context();
    // The inherit box is locked together with the combo, because ticking it would be another way
    // to change the operation.
    if (context == kContextPlaced || context == kContextDefault) {
        EnableItem(IDC_CHARA1_INHERIT_OPERATION, 0);
        EnableItem(IDC_CHARA1_OPERATION, 0);
    }
    // With an operation other than 1 these controls are disabled even when nothing is inherited.
    // Only their enabled state changes here; the conditions and the clone count in the working
    // chara are not cleared.
    EnableForComputer({IDC_SHEET_CONDITIONS, IDC_SHEET_COND_INSERT, IDC_SHEET_COND_EDIT, IDC_SHEET_COND_DELETE,
                       IDC_CHARA1_JUDGE, IDC_CHARA1_ONCE},
                      IDC_CHARA1_INHERIT_APPEARANCE);
    EnableForComputer({IDC_CHARA1_CLONES}, IDC_CHARA1_INHERIT_CLONES);
}

// Clears every inherit flag of the working chara, including those that belong to the boxes of
// pages 2 and 3, and not just this page's nine. Only the flags are written here, not the boxes on
// screen.
void cCharaDataPage1::OnInheritReleased()
{
    auto& flags = Work().m_InheritFlags;
    for (int32_t i = 0; i < flags.Count(); ++i)
        flags.At(i) = 0;
}

// Works on a copy so that the ticked facing can be shown without drawing code writing to the
// working chara. Without the check box the stored facing is drawn.
void cCharaDataPage1::DrawPictures()
{
    cEdChara look = Work();
    if (auto* facing = CtrlOf<cCheckCtrl<int8_t>>(IDC_CHARA1_FACING))
        look.m_bFacingRight = static_cast<int8_t>(facing->GetCheck());
    DrawChara(look);
}

// ---------------------------------------------------------------- page 2

cCharaDataPage2::cCharaDataPage2(cDataSheet<cEdChara>* lpSheet) : cCharaPage(IDD_CHARA_DATA2, lpSheet)
{
    cEdChara& w = Work();
    // The name lists are filled before the combos that take their addresses, and they are members
    // so that they outlive this constructor.
    MakeNameList(m_AnimeNames, Database.m_AnimeSets, nullptr, 0, 2, 1);
    MakeNameList(m_CharaEffectNames, Database.m_CharaEffects, "なし", 0, 3, 0);
    // Stops one short of the count, so the last colour name is not offered. Names go in by index
    // from 0 with none skipped, which keeps a row's position equal to its colour index.
    for (int32_t i = 0; i < kColorNameCount - 1; ++i)
        m_InvincibleEffectNames.push_back(cString(ColorName(i)));

    BindNavigation();
    // The kind and the number together select the graphic, so they share one box with the list
    // button and the shift: a number inherited without its kind could point at a different
    // picture.
    BindInheritBox(IDC_CHARA2_INHERIT_GRAPHIC, 9,
                   {IDC_CHARA2_GRAPHIC_KIND, IDC_CHARA2_GRAPHIC, IDC_CHARA2_GRAPHIC_LIST, IDC_CHARA2_SHIFT});
    BindInheritBox(IDC_CHARA2_INHERIT_ANIME, 10, {IDC_CHARA2_ANIME});
    BindInheritBox(IDC_CHARA2_INHERIT_Z, 11, {IDC_CHARA2_Z});
    BindInheritBox(IDC_CHARA2_INHERIT_TRANSPARENT, 12, {IDC_CHARA2_TRANSPARENT});
    BindInheritBox(IDC_CHARA2_INHERIT_INIT_EFFECT, 13,
                   {IDC_CHARA2_INIT_EFFECT, IDC_CHARA2_INIT_MODE, IDC_CHARA2_INIT_LOOP});
    BindInheritBox(IDC_CHARA2_INHERIT_DEATH_EFFECT, 14, {IDC_CHARA2_DEATH_EFFECT, IDC_CHARA2_DEATH_MODE});
    BindInheritBox(IDC_CHARA2_INHERIT_MARK, 15, {IDC_CHARA2_MARK_DISPLAY, IDC_CHARA2_MARK, IDC_CHARA2_MARK_LIST});
    BindInheritBox(IDC_CHARA2_INHERIT_FIXED, 16, {IDC_CHARA2_FIXED});
    BindInheritBox(IDC_CHARA2_INHERIT_FLYING, 17, {IDC_CHARA2_FLYING});
    BindInheritBox(IDC_CHARA2_INHERIT_INVINCIBLE, 18, {IDC_CHARA2_INVINCIBLE, IDC_CHARA2_INVINCIBLE_EFFECT});
    BindInheritBox(IDC_CHARA2_INHERIT_BLOCK, 19, {IDC_CHARA2_BLOCK});
    BindInheritBox(IDC_CHARA2_INHERIT_GIANT, 20, {IDC_CHARA2_GIANT});
    BindInheritBox(IDC_CHARA2_INHERIT_SCROLL, 21, {IDC_CHARA2_SCROLL});
    BindInheritBox(IDC_CHARA2_INHERIT_SIGHT, 22, {IDC_CHARA2_SIGHT, IDC_CHARA2_SIGHT_RANGE});

    BindCombo(IDC_CHARA2_GRAPHIC_KIND, &w.m_byGraphicSource, GraphicSourceNames, 0);
    BindValue(IDC_CHARA2_GRAPHIC, &w.m_sGraphic, 1, 999, IDC_CHARA2_GRAPHIC_SPIN);
    BindPicture(IDC_CHARA2_PREVIEW);
    BindValue(IDC_CHARA2_SHIFT, &w.m_sGraphicOffset, -999, 999, IDC_CHARA2_SHIFT_SPIN);
    BindCombo(IDC_CHARA2_ANIME, &w.m_sAnimeSet, &m_AnimeNames, 0);
    BindValue(IDC_CHARA2_Z, &w.m_byZ, 0, 7, IDC_CHARA2_Z_SPIN);
    BindCombo(IDC_CHARA2_TRANSPARENT, &w.m_bTransparent, SwitchNames, 0);
    BindCombo(IDC_CHARA2_INIT_EFFECT, &w.m_sInitEffect, &m_CharaEffectNames, 0);
    BindCombo(IDC_CHARA2_INIT_MODE, &w.m_byInitEffectMode, RunModeNames, 0);
    BindCheck(IDC_CHARA2_INIT_LOOP, &w.m_bInitEffectLoop);
    BindCombo(IDC_CHARA2_DEATH_EFFECT, &w.m_sDeathEffect, &m_CharaEffectNames, 0);
    BindCombo(IDC_CHARA2_DEATH_MODE, &w.m_byDeathEffectMode, RunModeNames, 0);
    BindCombo(IDC_CHARA2_MARK_DISPLAY, &w.m_byMarkDisplay, DisplayNames, 0);
    BindValue(IDC_CHARA2_MARK, &w.m_sMark, 0, 119, IDC_CHARA2_MARK_SPIN);
    BindCheck(IDC_CHARA2_FIXED, &w.m_bFixedDirection);
    BindCombo(IDC_CHARA2_FLYING, &w.m_byFlying, CharaFlyingNames, 0);
    BindCombo(IDC_CHARA2_INVINCIBLE, &w.m_byInvincible, CharaInvincibleNames, 0);
    BindCombo(IDC_CHARA2_INVINCIBLE_EFFECT, &w.m_byInvincibleEffect, &m_InvincibleEffectNames, 0);
    BindCombo(IDC_CHARA2_BLOCK, &w.m_byBlock, CharaBlockNames, 0);
    // Giant size 1 is "しない": no stored 0 is offered.
    BindCombo(IDC_CHARA2_GIANT, &w.m_byGiant, CharaGiantNames, 1);
    BindCheck(IDC_CHARA2_SCROLL, &w.m_bFollowScroll);
    BindCombo(IDC_CHARA2_SIGHT, &w.m_byView, ViewNames, 0);
    BindValue(IDC_CHARA2_SIGHT_RANGE, &w.m_byViewRange, 0, 40, IDC_CHARA2_SIGHT_RANGE_SPIN);
    BindPicture(IDC_CHARA2_PREVIEW_TOP);

    // For controls whose change affects nothing but the preview. DrawPictures reads them afresh,
    // so no value has to be passed along.
    auto redraw = [this] { OnPaint(); };
    HandleGraphicChoice(IDC_CHARA2_GRAPHIC_KIND, IDC_CHARA2_GRAPHIC, IDC_CHARA2_GRAPHIC_LIST, IDC_CHARA2_SHIFT,
                        &w.m_sGraphic, kCharaShiftLimits);
    Handle(IDC_CHARA2_GRAPHIC, redraw);
    Handle(IDC_CHARA2_SHIFT, redraw);
    Handle(IDC_CHARA2_MARK, redraw);
    HandleMarkChoice(IDC_CHARA2_MARK_DISPLAY, IDC_CHARA2_MARK, IDC_CHARA2_MARK_LIST);
    Handle(IDC_CHARA2_FLYING, redraw);
    Handle(IDC_CHARA2_INVINCIBLE, redraw);
    Handle(IDC_CHARA2_BLOCK, [this] { OnBlock(); });
    Handle(IDC_CHARA2_SIGHT, [this] { OnSight(); });
}

// The block setting can be edited only for operation 1 and when it is not inherited. The repaint
// follows in either case, because the preview includes the block value.
void cCharaDataPage2::OnBlock()
{
    EnableForComputer({IDC_CHARA2_BLOCK}, IDC_CHARA2_INHERIT_BLOCK);
    OnPaint();
}

// The reverse of EnableForComputer: sight is editable for every operation except 1. With operation
// 0, sight 0 leaves the combo on and the range off, and sight 2 turns both on; with operation 1
// both are off.
void cCharaDataPage2::OnSight()
{
    // While sight is inherited its two controls belong to the inherit box, and going on would
    // enable them again.
    if (Ticked(IDC_CHARA2_INHERIT_SIGHT))
        return;
    auto* sight = CtrlOf<cComboCtrl<int8_t>>(IDC_CHARA2_SIGHT);
    if (!sight)
        return;
    // A computer's sight is its action conditions' business (page 3).
    const bool player = Operation() != 1;
    EnableItem(IDC_CHARA2_SIGHT, player ? 1 : 0);
    // A range has no use while the sight choice is 0, so it opens only with a nonzero choice. The
    // stored range is not touched.
    EnableItem(IDC_CHARA2_SIGHT_RANGE, player && sight->GetCurData() != 0 ? 1 : 0);
}

// Overlays the nine controls on a copy of the working chara and draws that. Fields not read here,
// such as the transparency, show their stored value.
void cCharaDataPage2::DrawPictures()
{
    auto* kind = CtrlOf<cComboCtrl<int8_t>>(IDC_CHARA2_GRAPHIC_KIND);
    auto* number = CtrlOf<cEditValCtrl<int16_t>>(IDC_CHARA2_GRAPHIC);
    auto* shift = CtrlOf<cEditValCtrl<int16_t>>(IDC_CHARA2_SHIFT);
    auto* anime = CtrlOf<cComboCtrl<int16_t>>(IDC_CHARA2_ANIME);
    auto* flying = CtrlOf<cComboCtrl<int8_t>>(IDC_CHARA2_FLYING);
    auto* invincible = CtrlOf<cComboCtrl<int8_t>>(IDC_CHARA2_INVINCIBLE);
    auto* block = CtrlOf<cComboCtrl<int8_t>>(IDC_CHARA2_BLOCK);
    auto* display = CtrlOf<cComboCtrl<int8_t>>(IDC_CHARA2_MARK_DISPLAY);
    auto* mark = CtrlOf<cEditValCtrl<int16_t>>(IDC_CHARA2_MARK);
    // All nine or nothing: if one control is missing the method returns before drawing, so no
    // half-filled look is shown.
    if (!kind || !number || !shift || !anime || !flying || !invincible || !block || !display || !mark)
        return;
    // What the controls show, not yet stored: a number past the tables
    // draws nothing (the map view's own checks).
    cEdChara look = Work();
    look.m_byGraphicSource = kind->GetCurData();
    // When the flag is set the number box is ignored and the copy keeps the working chara's
    // graphic.
    if (!m_bNoGraphicChoice)
        look.m_sGraphic = number->GetValue();
    look.m_sGraphicOffset = shift->GetValue();
    look.m_sAnimeSet = anime->GetCurData();
    look.m_byFlying = flying->GetCurData();
    look.m_byInvincible = invincible->GetCurData();
    look.m_byBlock = block->GetCurData();
    look.m_byMarkDisplay = display->GetCurData();
    look.m_sMark = mark->GetValue();
    DrawChara(look);
}

// ---------------------------------------------------------------- page 3

cCharaDataPage3::cCharaDataPage3(cDataSheet<cEdChara>* lpSheet) : cCharaPage(IDD_CHARA_DATA3, lpSheet)
{
    cEdChara& w = Work();
    // This list comes from m_Effects, while page 2's effect combos use m_CharaEffects. The stored
    // numbers refer to different tables and cannot be exchanged.
    MakeNameList(m_EffectNames, Database.m_Effects, "なし", 0, 2, 0);

    BindNavigation();
    BindInheritBox(IDC_CHARA3_INHERIT_HP, 23, {IDC_CHARA3_HP});
    BindInheritBox(IDC_CHARA3_INHERIT_SP, 24, {IDC_CHARA3_SP});
    BindInheritBox(IDC_CHARA3_INHERIT_HIT_AREA, 25, {IDC_CHARA3_HIT_AREA});
    BindInheritBox(IDC_CHARA3_INHERIT_POWER, 26, {IDC_CHARA3_POWER});
    BindInheritBox(IDC_CHARA3_INHERIT_IMPACT, 27, {IDC_CHARA3_IMPACT});
    BindInheritBox(IDC_CHARA3_INHERIT_BODY_EFFECT, 28, {IDC_CHARA3_BODY_EFFECT});
    BindInheritBox(IDC_CHARA3_INHERIT_DEFENCE, 29, {IDC_CHARA3_DEFENCE});
    BindInheritBox(IDC_CHARA3_INHERIT_RESIST, 30, {IDC_CHARA3_RESIST});
    BindInheritBox(IDC_CHARA3_INHERIT_STOPPING, 31, {IDC_CHARA3_STOPPING});
    // The area and the group have separate inherit boxes although the area restricts the group,
    // which is why OnArea has to look at both boxes.
    BindInheritBox(IDC_CHARA3_INHERIT_ACTION, 32, {IDC_CHARA3_AREA, IDC_CHARA3_AREA_JUDGE});
    BindInheritBox(IDC_CHARA3_INHERIT_GROUP, 33, {IDC_CHARA3_HAS_GROUP, IDC_CHARA3_GROUP});
    BindInheritBox(IDC_CHARA3_INHERIT_SCORE, 34, {IDC_CHARA3_SCORE});
    BindInheritBox(IDC_CHARA3_INHERIT_ITEM, 35, {IDC_CHARA3_HOLDS_ITEM});

    BindValue(IDC_CHARA3_HP, &w.m_nHp, 1, 999999, IDC_CHARA3_HP_SPIN);
    BindValue(IDC_CHARA3_SP, &w.m_nSp, 0, 999999, IDC_CHARA3_SP_SPIN);
    BindCombo(IDC_CHARA3_HIT_AREA, &w.m_byBodyHitRange, BodyHitRangeNames, 0);
    BindValue(IDC_CHARA3_POWER, &w.m_nBodyHitPower, -999999, 999999, IDC_CHARA3_POWER_SPIN);
    BindValue(IDC_CHARA3_IMPACT, &w.m_byBodyHitImpact, -20, 20, IDC_CHARA3_IMPACT_SPIN);
    BindCombo(IDC_CHARA3_BODY_EFFECT, &w.m_sBodyHitEffect, &m_EffectNames, 0);
    BindValue(IDC_CHARA3_DEFENCE, &w.m_nDefence, 0, 999999, IDC_CHARA3_DEFENCE_SPIN);
    BindValue(IDC_CHARA3_RESIST, &w.m_byImpactResist, 0, 20, IDC_CHARA3_RESIST_SPIN);
    BindValue(IDC_CHARA3_STOPPING, &w.m_sStopEase, 0, 200, IDC_CHARA3_STOPPING_SPIN);
    BindCombo(IDC_CHARA3_AREA, &w.m_byActivityRange, ActivityRangeNames, 0);
    BindCombo(IDC_CHARA3_AREA_JUDGE, &w.m_byActivityJudge, ActivityJudgeNames, 0);
    BindCheck(IDC_CHARA3_HAS_GROUP, &w.m_bGroupOn);
    BindValue(IDC_CHARA3_GROUP, &w.m_sGroup, 0, 59, IDC_CHARA3_GROUP_SPIN);
    BindValue(IDC_CHARA3_SCORE, &w.m_nScore, -999999, 999999, IDC_CHARA3_SCORE_SPIN);
    BindCheck(IDC_CHARA3_HOLDS_ITEM, &w.m_bCarryItem);
    BindPicture(IDC_CHARA3_PREVIEW);

    // The area first: its rule needs the operation's enables.
    Handle(IDC_CHARA3_AREA, [this] { OnArea(); });
    // Comes after the area's handler, which may have just disabled or cleared this box; OnHasGroup
    // relies on that result.
    Handle(IDC_CHARA3_HAS_GROUP, [this] { OnHasGroup(); });
    Handle(IDC_CHARA3_HOLDS_ITEM, [this] { OnRewards(); });
}

// Sets both groups of controls by operation and inherit box, then narrows the group by the area.
// With operation 1 and nothing inherited, area 3 unticks the group and disables it; area 1 enables
// the group box, and the group number only if that box is ticked.
void cCharaDataPage3::OnArea()
{
    EnableForComputer({IDC_CHARA3_AREA, IDC_CHARA3_AREA_JUDGE}, IDC_CHARA3_INHERIT_ACTION);
    // This also enables the group number when the group box is unticked. The code below, or
    // OnHasGroup when this method returns early, takes that back.
    EnableForComputer({IDC_CHARA3_HAS_GROUP, IDC_CHARA3_GROUP}, IDC_CHARA3_INHERIT_GROUP);
    auto* area = CtrlOf<cComboCtrl<int8_t>>(IDC_CHARA3_AREA);
    auto* group = CtrlOf<cCheckCtrl<int8_t>>(IDC_CHARA3_HAS_GROUP);
    // A disabled area means the operation is not 1 or the area is inherited. Its value then must
    // not decide about the group, so the states set above stand.
    if (!area || !group || !area->IsEnabled() || Ticked(IDC_CHARA3_INHERIT_ACTION))
        return;
    if (area->GetCurData() == 3) {
        // "全範囲": the chara acts everywhere, a group adds nothing.
        group->SetCheck(0);
        EnableItem(IDC_CHARA3_HAS_GROUP, 0);
        // An inherited group is left alone here, since enabling its controls would override the
        // inherit box.
        EnableItem(IDC_CHARA3_GROUP, 0);
    } else if (!Ticked(IDC_CHARA3_INHERIT_GROUP)) {
        EnableItem(IDC_CHARA3_HAS_GROUP, 1);
        EnableItem(IDC_CHARA3_GROUP, group->GetCheck() ? 1 : 0);
    }
}

// Lets the group number follow its check box. It returns on a disabled box so that the number
// stays off where OnArea or the operation has ruled the group out.
void cCharaDataPage3::OnHasGroup()
{
    auto* group = CtrlOf<cCheckCtrl<int8_t>>(IDC_CHARA3_HAS_GROUP);
    if (!group || !group->IsEnabled() || Ticked(IDC_CHARA3_INHERIT_GROUP))
        return;
    EnableItem(IDC_CHARA3_GROUP, group->GetCheck() ? 1 : 0);
}

// The score and the carried item are both open only for operation 1, but each obeys its own
// inherit box, so one may be editable while the other is inherited.
void cCharaDataPage3::OnRewards()
{
    EnableForComputer({IDC_CHARA3_SCORE}, IDC_CHARA3_INHERIT_SCORE);
    EnableForComputer({IDC_CHARA3_HOLDS_ITEM}, IDC_CHARA3_INHERIT_ITEM);
}

// ---------------------------------------------------------------- the sheet

bool cCharaDataSheet::Build()
{
    // A page whose allocation fails arrives as a null pointer, because nothrow new does not throw,
    // so AdoptPages may be handed nulls among the four. Build keeps none of the pointers and
    // passes the result on as its own. The flow page is made with its chara-mode constructor.
    return AdoptPages({new (std::nothrow) cCharaDataPage1(this), new (std::nothrow) cCharaDataPage2(this),
                       new (std::nothrow) cCharaDataPage3(this), new (std::nothrow) cCharaDataPage4(this)},
                      "キャラデータ");
}
