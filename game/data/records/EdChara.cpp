/*
 * Reads, writes and repairs one character record, and fills in what it inherits from a parent
 * entry. Loading takes the declared fields for the file's version, then the cell, held item,
 * inherit flags, conditions and flows; data of older versions is brought up to date, flagged
 * groups are copied from the parent, and the result is validated. Saving validates first and
 * writes the same order. Charas can share a flow list, so validation changes it through
 * ChangeFlowsOnce. The copy table's order, the inherit flags and the group numbers used in Load
 * must agree.
 */
#include "game/data/records/EdChara.h"

#include <algorithm>

#include "game/data/records/Database.h"
#include "game/data/records/EdPaletteLists.h"
#include "game/data/records/FlowShareScope.h"

const char* const OperationNames[] = {"プレイヤー", "コンピューター", ""};
const char* const PlayerNumberNames[] = {"1", ""};
const char* const CharaBlockNames[] = {"OFF", "ON", ""};
// Entry i names size i + 2, since the normal size 1 has no name here: entry 0 is "×4" for 2 x 2
// cells, entry 8 is "×100" for 10 x 10.
const char* const GiantNamesNoNone[] = {"×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""};
const char* const ViewNames[] = {
    "画面内全て", "キャラを中心とした円形", "キャラの前方に円形", "キャラを中心とした正方形", "キャラの前方に正方形", ""};
// Indexed by m_byBodyHitRange, so the order is tied to stored data: "32×32" stands at 3, the value
// Load moves it to for files before version 206.
const char* const BodyHitRangeNames[] = {
    "キャラ対キャラの当たり判定範囲（推奨）", "キャラ対ショットの当たり判定範囲", "ショット対キャラの当たり判定範囲",
    "32×32", ""};
const char* const ActivityRangeNames[] = {"画面内", "X座標のみ画面内", "Y座標のみ画面内", "全範囲", ""};
const char* const ActivityJudgeNames[] = {
    "範囲かグループが真なら成立", "一度範囲かグループが真になると、以後無条件で成立", "範囲とグループが偽なら成立", ""};

namespace {
using C = cEdChara;

// One copy per property group, in group order (the index of the inherit flag).
const InheritCopyFn<C> kCharaGroups[kCharaGroupCount] = {
    [](C& d, const C& s) { cEdPaletteEntry::CopyName(d, s); },
    [](C& d, const C& s) { d.m_byOperation = s.m_byOperation; d.m_byPlayerNumber = s.m_byPlayerNumber; },
    [](C& d, const C& s) { d.m_byFaction = s.m_byFaction; },
    [](C& d, const C& s) { d.m_byCharaId = s.m_byCharaId; },
    [](C& d, const C& s) { cEdPaletteEntry::CopyConditions(d, s); },
    [](C& d, const C& s) { d.m_bFacingRight = s.m_bFacingRight; },
    [](C& d, const C& s) { d.m_byCopies = s.m_byCopies; },
    [](C& d, const C& s) {
        // Group 7: a single flag covers the base offset, the step per copy and the mirror flag, as
        // GetCopyOffsetX combines all three.
        d.m_sOffsetX = s.m_sOffsetX;
        d.m_sOffsetXPerCopy = s.m_sOffsetXPerCopy;
        d.m_bMirrorOffsetX = s.m_bMirrorOffsetX;
    },
    [](C& d, const C& s) {
        d.m_sOffsetY = s.m_sOffsetY;
        d.m_sOffsetYPerCopy = s.m_sOffsetYPerCopy;
        d.m_bMirrorOffsetY = s.m_bMirrorOffsetY;
    },
    [](C& d, const C& s) {
        // Group 9: the cell number has meaning only within its source, so both are inherited
        // together.
        d.m_byGraphicSource = s.m_byGraphicSource;
        d.m_sGraphic = s.m_sGraphic;
        d.m_sGraphicOffset = s.m_sGraphicOffset;
    },
    [](C& d, const C& s) { d.m_sAnimeSet = s.m_sAnimeSet; },
    [](C& d, const C& s) { d.m_byZ = s.m_byZ; },
    [](C& d, const C& s) { d.m_bTransparent = s.m_bTransparent; },
    [](C& d, const C& s) {
        d.m_sInitEffect = s.m_sInitEffect;
        d.m_byInitEffectMode = s.m_byInitEffectMode;
        d.m_bInitEffectLoop = s.m_bInitEffectLoop;
    },
    [](C& d, const C& s) { d.m_sDeathEffect = s.m_sDeathEffect; d.m_byDeathEffectMode = s.m_byDeathEffectMode; },
    [](C& d, const C& s) { d.m_byMarkDisplay = s.m_byMarkDisplay; d.m_sMark = s.m_sMark; },
    [](C& d, const C& s) { d.m_bFixedDirection = s.m_bFixedDirection; },
    [](C& d, const C& s) { d.m_byFlying = s.m_byFlying; },
    [](C& d, const C& s) { d.m_byInvincible = s.m_byInvincible; d.m_byInvincibleEffect = s.m_byInvincibleEffect; },
    [](C& d, const C& s) { d.m_byBlock = s.m_byBlock; },
    [](C& d, const C& s) { d.m_byGiant = s.m_byGiant; },
    [](C& d, const C& s) { d.m_bFollowScroll = s.m_bFollowScroll; },
    [](C& d, const C& s) { d.m_byView = s.m_byView; d.m_byViewRange = s.m_byViewRange; },
    [](C& d, const C& s) { d.m_nHp = s.m_nHp; },
    [](C& d, const C& s) { d.m_nSp = s.m_nSp; },
    [](C& d, const C& s) { d.m_byBodyHitRange = s.m_byBodyHitRange; },
    [](C& d, const C& s) { d.m_nBodyHitPower = s.m_nBodyHitPower; },
    [](C& d, const C& s) { d.m_byBodyHitImpact = s.m_byBodyHitImpact; },
    [](C& d, const C& s) { d.m_sBodyHitEffect = s.m_sBodyHitEffect; },
    [](C& d, const C& s) { d.m_nDefence = s.m_nDefence; },
    [](C& d, const C& s) { d.m_byImpactResist = s.m_byImpactResist; },
    [](C& d, const C& s) { d.m_sStopEase = s.m_sStopEase; },
    [](C& d, const C& s) { d.m_byActivityRange = s.m_byActivityRange; d.m_byActivityJudge = s.m_byActivityJudge; },
    [](C& d, const C& s) { d.m_sGroup = s.m_sGroup; d.m_bGroupOn = s.m_bGroupOn; },
    [](C& d, const C& s) { d.m_nScore = s.m_nScore; },
    [](C& d, const C& s) { d.m_bCarryItem = s.m_bCarryItem; },
    [](C& d, const C& s) { d.m_Flows = s.m_Flows; },
};

// The changes of a chara's flows that many charas sharing a list make alike.
constexpr int32_t kValidateFlows = 1;
// Tells this change apart from kValidateFlows. It depends on the palette lengths, which are passed
// along with it, while kValidateFlows passes empty lengths.
constexpr int32_t kValidateFlowLinks = 2;

// Only the three lists count: a flow that has nothing but settings such as m_bTestPlayOnly is
// still empty.
bool EmptyFlow(const cEdFlow& f)
{
    return f.m_Conditions.empty() && f.m_KeyConds.empty() && f.m_Commands.empty();
}
}

cEdChara::cEdChara()
{
    DeclareAs<cEdChara>(g_nDataVersion);
    // The members start at SetDefault's values: only the flags are made.
    ClearInheritFlags(kCharaGroupCount);
}

cEdChara::cEdChara(const cEdChara& src) : cEdPaletteEntry()
{
    *this = src;
    // Declared after the assignment, so that the field list holds the addresses of this object's
    // members and not those of the source.
    DeclareAs<cEdChara>(g_nDataVersion);
}

// The order of the calls is the order in the file, so a field may not be moved, and a new one
// needs a version test. Version 200, for example, passes the tests for 168 and 196 but not 201,
// 210 or 285: 47 + 1 + 2 = 50 fields.
void cEdChara::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_byInheritKind);
    AddField(&m_sParentIndex);
    AddField(&m_byConditionMode);
    AddField(&m_bConditionOnce);
    AddField(&m_bFacingRight);
    AddField(&m_byCopies);
    AddField(&m_sOffsetX);
    AddField(&m_sOffsetXPerCopy);
    AddField(&m_sOffsetY);
    AddField(&m_sOffsetYPerCopy);
    AddField(&m_bMirrorOffsetX);
    AddField(&m_bMirrorOffsetY);
    AddField(&m_sGraphic);
    AddField(&m_byGraphicSource);
    AddField(&m_sGraphicOffset);
    AddField(&m_sAnimeSet);
    AddField(&m_byZ);
    AddField(&m_bTransparent);
    AddField(&m_sInitEffect);
    if (version >= 196)
        AddField(&m_byInitEffectMode);
    AddField(&m_bInitEffectLoop);
    AddField(&m_sDeathEffect);
    if (version >= 196)
        AddField(&m_byDeathEffectMode);
    AddField(&m_byMarkDisplay);
    AddField(&m_sMark);
    AddField(&m_byOperation);
    AddField(&m_byPlayerNumber);
    AddField(&m_byFaction);
    AddField(&m_byCharaId);
    AddField(&m_byFlying);
    AddField(&m_bFixedDirection);
    AddField(&m_byInvincible);
    if (version >= 285)
        AddField(&m_byInvincibleEffect);
    AddField(&m_byBlock);
    AddField(&m_byGiant);
    if (version >= 210)
        AddField(&m_bFollowScroll);
    AddField(&m_byView);
    AddField(&m_byViewRange);
    AddField(&m_nHp);
    AddField(&m_nSp);
    AddField(&m_sStopEase);
    if (version >= 201)
        AddField(&m_byBodyHitRange);
    AddField(&m_nBodyHitPower);
    AddField(&m_byBodyHitImpact);
    AddField(&m_sBodyHitEffect);
    if (version >= 168)
        AddField(&m_nDefence);
    AddField(&m_byImpactResist);
    AddField(&m_nScore);
    AddField(&m_bCarryItem);
    AddField(&m_bGroupOn);
    AddField(&m_sGroup);
    AddField(&m_byActivityRange);
    AddField(&m_byActivityJudge);
    AddString(&m_strName);
}

void cEdChara::SetDefault()
{
    Reset();
    // The held item is stored outside the declared fields, so it is set separately.
    m_nHeldItem = 0;
    ClearInheritFlags(kCharaGroupCount);
    m_nHp = 10;
    m_sStopEase = 10;
    m_byOperation = 1;
    m_byFaction = 1;
    m_byZ = 3;
    m_bInitEffectLoop = 1;
    m_nDefence = 0;
    m_byGraphicSource = 1;
    m_sGraphic = 0;
    m_byGiant = 1;
    m_bFixedDirection = 1;
    m_bCarryItem = 1;
}

bool cEdChara::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    if (!LoadCell(file) || !file.ReadI32(m_nHeldItem))
        return false;
    {
        // While this is alive, the commands inside the flows skip their own Validate. The block
        // ends it before this entry's Validate, which covers conditions and flows once.
        cOwnerValidates owner;
        if (!LoadInheritFlags(file) || !LoadConditions(file) || !ReadCharaFlows(m_Flows, file))
            return false;
    }
    const cCheckedVector<cEdFlow>& read = m_Flows;
    if (!TestPlayFlowsEnabled() && std::any_of(read.begin(), read.end(), [](const cEdFlow& f) { return f.m_bTestPlayOnly != 0; }))
        RemoveTestPlayFlows(m_Flows);

    const uint32_t v = g_nFileVersion;
    // The steps run from the oldest version up, because each group number counts the groups as
    // they stood at that version. Defence goes in at 27, the insert at 24 moves it to 28 and the
    // insert at 21 to 29, its place in kCharaGroups.
    if (v < 168) {
        m_nDefence = 0;
        InsertInheritGroup(27, kCharaGroupCount);
    }
    if (v < 196) {
        m_byInitEffectMode = 0;
        m_byDeathEffectMode = 0;
    }
    if (v < 201) {
        m_byBodyHitRange = 0;
        InsertInheritGroup(24, kCharaGroupCount);
    }
    // "32×32" moved from 2 to 3 when a range was inserted before it.
    if (v < 206 && m_byBodyHitRange >= 2)
        ++m_byBodyHitRange;
    if (v < 210) {
        m_bFollowScroll = 0;
        InsertInheritGroup(21, kCharaGroupCount);
    }
    if (v < 219)
        FixShotGraphic(m_byGraphicSource, m_sGraphic);
    // Older files do not store this field; they get 1, not the class default of 0.
    if (v < 285)
        m_byInvincibleEffect = 1;

    // Inherited values are copied in first, so that Validate checks them as well.
    ApplyInherit();
    Validate();
    return true;
}

bool cEdChara::Save(cDataFile& file)
{
    // Validated by an owner that saves this entry, else here, once.
    if (!cOwnerValidates::Active())
        Validate();
    if (!cSerialData::Save(file))
        return false;
    SaveCell(file);
    file.WriteI32(m_nHeldItem);
    SaveInheritFlags(file);
    // Made only after the Active test above, which would otherwise find this owner and skip the
    // entry's own Validate.
    cOwnerValidates owner;
    if (!SaveConditions(file))
        return false;
    return SaveFlowList(file, m_Flows);
}

void cEdChara::Validate()
{
    Validate(CurrentPalettes());
}

void cEdChara::Validate(const cPaletteContext& ctx)
{
    // Without a palette for this inherit kind there is no length to check against, and the parent
    // index stays as it is.
    if (const cPaletteLists* lists = ctx.Select(m_byInheritKind))
        CheckParentIndex(lists->CharaCount());
    // Only source 4 makes m_sGraphic a table index; for the other sources it is a cell number and
    // is left alone.
    if (m_byGraphicSource == 4)
        Database.ValidateRef(m_sGraphic, DB_CHARAEXCBMP, 1);
    if (m_byGiant <= 0)
        m_byGiant = 1;
    Database.ValidateRef(m_sAnimeSet, DB_ANIMESET);
    Database.ValidateRef(m_sInitEffect, DB_CHARAEFFECT);
    Database.ValidateRef(m_sDeathEffect, DB_CHARAEFFECT);
    Database.ValidateRef(m_sBodyHitEffect, DB_EFFECT);
    for (auto& c : m_Conditions)
        c.Validate();
    if (m_Flows.empty())
        return;
    // A flow with nothing in it does nothing: it is dropped.
    ChangeFlowsOnce(m_Flows, kValidateFlows, cPaletteLengths{}, [](cCheckedVector<cEdFlow>& list) {
        std::vector<cEdFlow>& flows = list.Raw();
        // Erasing moves the next flow to position i, so i advances only past a flow that is kept.
        // With A, empty, B, the second is erased at i = 1 and B is then checked at 1.
        for (size_t i = 0; i < flows.size();) {
            flows[i].Validate();
            if (EmptyFlow(flows[i]))
                flows.erase(flows.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
    });
}

void cEdChara::ValidateLinks()
{
    ValidateLinks(CurrentPalettes());
}

// Load, Save and Validate do not call this, so a caller that needs the flows' palette references
// checked has to do so itself, with palettes whose lengths are final.
void cEdChara::ValidateLinks(const cPaletteContext& ctx)
{
    if (m_Flows.empty())
        return;
    const cPaletteLengths lengths = ctx.Lengths();
    ChangeFlowsOnce(m_Flows, kValidateFlowLinks, lengths, [&lengths](cCheckedVector<cEdFlow>& list) {
        for (cEdFlow& f : list)
            f.ValidateLinks(lengths);
    });
}

void cEdChara::ApplyInherit()
{
    ApplyInherit(CurrentPalettes());
}

void cEdChara::ApplyInherit(const cPaletteContext& ctx)
{
    ApplyInheritGroups(*this, ctx, kCharaGroups);
}

double cEdChara::GetCopyOffsetX(int32_t n, int32_t direction) const
{
    // Converted to double before multiplying, so a large n cannot overflow an integer. Offset 16
    // with 8 per copy gives 40 for copy 3, and the mirror turns the whole sum into -40.
    double v = static_cast<double>(m_sOffsetX) + static_cast<double>(n) * m_sOffsetXPerCopy;
    return direction == 1 && m_bMirrorOffsetX ? -v : v;
}

double cEdChara::GetCopyOffsetY(int32_t n, int32_t direction) const
{
    double v = static_cast<double>(m_sOffsetY) + static_cast<double>(n) * m_sOffsetYPerCopy;
    // The Y offset too is flipped by the facing direction, under its own flag: -4 with 10 per copy
    // gives 16 for copy 2, or -16 mirrored.
    return direction == 1 && m_bMirrorOffsetY ? -v : v;
}

void ResetCharaList(cCheckedVector<cEdChara>& list, int32_t n)
{
    ResetEntryList(list, n);
}

bool ReadCharaList(cCheckedVector<cEdChara>& list, cDataFile& file)
{
    // Entries load in order, so one whose parent stands later in the same list finds that parent
    // still at its defaults.
    return ReadEntryList(list, file, kMinCharaEntryBytes);
}
