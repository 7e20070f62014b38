#include "game/data/records/EdStage.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/data/records/Database.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdPaletteLists.h"
#include "game/data/records/FlowShareScope.h"
#include "game/data/records/ListLimits.h"

namespace {
// Reads a placed list: count (at most maxCount, refused unread above it),
// then for each entry a cell index (ignored: an entry takes its position
// from its own cell X and Y) and the entry. Nothing refers to a placed entry
// by its position while the list loads, so entries are built where they
// stay as they load: a count the file cannot back up costs no more memory
// than the entries it does hold (and a list that loads whole no more than
// its entries: a placed list of a large stage would otherwise keep up to
// half its size unused).
template <class T>
bool ReadPlacedList(cCheckedVector<T>& list, cDataFile& file, size_t minEntryBytes, uint32_t maxCount)
{
    uint32_t n = 0;
    if (!ReadListCount<T>(file, n, minEntryBytes + 4, maxCount))
        return false;
    list.clear();
    list.reserve(ReserveForCount<T>(file, n));
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t cell = 0;
        if (!BacksElements(file, n - i, minEntryBytes + 4) || !file.ReadU32(cell) ||
            !AppendForCount(list.Raw(), n).Load(file))
            return false;
    }
    return true;
}

// An entry validated as Normalize validates it.
template <class T>
void ValidateEntry(T& e, const cPaletteContext& ctx)
{
    e.Validate(ctx);
    e.ValidateLinks(ctx);
}

// Every entry validated and its links checked. Entries in [from, to) were
// validated as they loaded and only have their links checked: validating them
// again would change nothing, as the palettes only grew since.
template <class T>
void ValidateAll(cCheckedVector<T>& list, const cPaletteContext& ctx, int32_t from = 0, int32_t to = 0)
{
    for (int32_t i = 0; i < list.Count(); ++i) {
        T& e = list.Raw()[static_cast<size_t>(i)];
        if (i < from || i >= to)
            e.Validate(ctx);
        e.ValidateLinks(ctx);
    }
}

// The writes of a save validate each entry right before it is written (an
// entry's validation looks at nothing but itself and the palettes' lengths,
// which a save does not change): a large stage's memory is passed over once,
// not once to normalize and again to write.

// A palette list: the count, then each entry.
template <class T>
bool SaveEntryList(cCheckedVector<T>& list, cDataFile& file, const cPaletteContext& ctx)
{
    file.WriteU32(static_cast<uint32_t>(list.size()));
    for (auto& e : list) {
        ValidateEntry(e, ctx);
        if (!e.Save(file))
            return false;
    }
    return true;
}

// Each placed entry with the index of its own cell in front, so that a stage
// the game writes is the file the editor writes for the same objects.
template <class T>
bool SavePlacedList(cCheckedVector<T>& list, cDataFile& file, int32_t pitchExp, const cPaletteContext& ctx)
{
    file.WriteU32(static_cast<uint32_t>(list.size()));
    const uint32_t shift = static_cast<uint32_t>(pitchExp) & 31u;
    for (auto& e : list) {
        ValidateEntry(e, ctx);
        const uint32_t x = static_cast<uint16_t>(e.m_sCellX), y = static_cast<uint16_t>(e.m_sCellY);
        file.WriteU32((y << shift) + x);
        if (!e.Save(file))
            return false;
    }
    return true;
}

// The most objects the editor places on a layer of a stage of this size: one
// per cell, on no more than 512 x 512 cells.
uint32_t MostPlaced(int32_t width, int32_t height)
{
    const int32_t most = static_cast<int32_t>(kMaxStageSide);
    return static_cast<uint32_t>(std::clamp(width, 0, most)) * static_cast<uint32_t>(std::clamp(height, 0, most));
}

// min(value, limit) without overflow when a damaged file holds extreme sizes.
int32_t ClipAbove(int32_t value, int32_t size, int32_t less)
{
    int64_t limit = static_cast<int64_t>(size) - less;
    return static_cast<int64_t>(value) > limit ? static_cast<int32_t>(std::max<int64_t>(limit, INT32_MIN)) : value;
}

// Normalize's part before the entries: scroll limits, hit values, music,
// palette minimum.
void NormalizeSettings(cEdStage& s)
{
    // 20 x 15 cells fill the screen: a limit never lies closer to the edge.
    s.m_nScrollLeft = ClipAbove(s.m_nScrollLeft, s.m_nWidth, 20);
    s.m_nScrollRight = ClipAbove(s.m_nScrollRight, s.m_nWidth, 1);
    s.m_nScrollTop = ClipAbove(s.m_nScrollTop, s.m_nHeight, 15);
    s.m_nScrollBottom = ClipAbove(s.m_nScrollBottom, s.m_nHeight, 1);
    s.SetHitLevel(s.m_nHitLevel);
    Database.ValidateRef(s.m_nBgm, DB_BGM);
    EnsurePaletteMinimum(s.m_Blocks, s.m_Charas, s.m_Items);
}
}

cEdStage::cEdStage()
{
    EnsureDeclared(g_nDataVersion);
    SetDefault();
}

cEdStage::cEdStage(const cEdStage& src) : cSerialData()
{
    *this = src;
    EnsureDeclared(g_nDataVersion);
}

void cEdStage::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_nWidth);
    AddField(&m_nPitch);
    AddField(&m_nPitchExp);
    AddField(&m_nHeight);
    AddField(&m_bScrollLeftOn);
    AddField(&m_bScrollRightOn);
    AddField(&m_bScrollTopOn);
    AddField(&m_bScrollBottomOn);
    AddField(&m_nScrollLeft);
    AddField(&m_nScrollRight);
    AddField(&m_nScrollTop);
    AddField(&m_nScrollBottom);
    AddField(&m_nFrameRate);
    AddField(&m_bTimeLimitOn);
    AddField(&m_nTimeLimit);
    AddField(&m_nWarningTime);
    AddField(&m_nScrollModeX);
    AddField(&m_nScrollModeY);
    AddField(&m_nAutoScrollX);
    AddField(&m_nAutoScrollY);
    AddField(&m_dGravity);
    AddField(&m_nHitLevel);
    AddField(&m_nHitStep);
    AddField(&m_nBgm);
    if (version >= 166)
        AddField(&m_bBgmLoop);
    if (version >= 199)
        AddField(&m_bKeepBgm);
    AddField(&m_bZOn);
    AddField(&m_bStatusFromStock);
    AddField(&m_bStatusToStock);
    if (version >= 183)
        AddField(&m_bStatusWindow);
    if (version >= 184)
        AddField(&m_bNoWaitAfterClear);
    AddField(&m_bShowStageNo);
    if (version >= 225)
        AddField(&m_bShowReady);
    AddField(&m_bShowClear);
    AddField(&m_bShowGameOver);
    const bool v155 = version >= 155;
    const bool v200 = version >= 200;
    if (v200) {
        AddField(&m_nHeroBlockWalkW);
        AddField(&m_nHeroBlockWalkH);
        AddField(&m_nHeroBlockFlyW);
        AddField(&m_nHeroBlockFlyH);
    }
    AddField(&m_nHeroCharaWalkW);
    AddField(&m_nHeroCharaWalkH);
    if (v155) {
        AddField(&m_nHeroCharaFlyW);
        AddField(&m_nHeroCharaFlyH);
    }
    AddField(&m_nHeroShotW);
    AddField(&m_nHeroShotH);
    AddField(&m_nHeroItemW);
    AddField(&m_nHeroItemH);
    if (v200) {
        AddField(&m_nHeroBlockWalkPos);
        AddField(&m_nHeroBlockFlyPos);
    }
    if (v155) {
        AddField(&m_nHeroCharaWalkPos);
        AddField(&m_nHeroCharaFlyPos);
    }
    if (v200)
        AddField(&m_nShowHeroBlockRange);
    AddField(&m_nShowHeroCharaRange);
    AddField(&m_nShowHeroShotRange);
    AddField(&m_nShowHeroItemRange);
    if (v200)
        AddField(&m_nHeroBlockRangeColor);
    AddField(&m_nHeroCharaRangeColor);
    AddField(&m_nHeroShotRangeColor);
    AddField(&m_nHeroItemRangeColor);
    if (v200) {
        AddField(&m_nEnemyBlockWalkW);
        AddField(&m_nEnemyBlockWalkH);
        AddField(&m_nEnemyBlockFlyW);
        AddField(&m_nEnemyBlockFlyH);
    }
    AddField(&m_nEnemyCharaWalkW);
    AddField(&m_nEnemyCharaWalkH);
    if (v155) {
        AddField(&m_nEnemyCharaFlyW);
        AddField(&m_nEnemyCharaFlyH);
    }
    AddField(&m_nEnemyShotW);
    AddField(&m_nEnemyShotH);
    if (v200) {
        AddField(&m_nEnemyBlockWalkPos);
        AddField(&m_nEnemyBlockFlyPos);
    }
    if (v155) {
        AddField(&m_nEnemyCharaWalkPos);
        AddField(&m_nEnemyCharaFlyPos);
    }
    AddField(&m_nItemCharaW);
    AddField(&m_nItemCharaH);
    AddField(&m_nHeroShotCharaW);
    AddField(&m_nHeroShotCharaH);
    AddField(&m_nHeroShotShotW);
    AddField(&m_nHeroShotShotH);
    AddField(&m_nEnemyShotCharaW);
    AddField(&m_nEnemyShotCharaH);
    AddField(&m_nEnemyShotShotW);
    AddField(&m_nEnemyShotShotH);
    AddField(&m_nUndoDepth);
    AddField(&m_nPixelWidth);
    AddField(&m_nPixelHeight);
    AddField(&m_nHitSubSteps);
    AddField(&m_dHitSubSteps);
    AddField(&m_dHitSubStepsSq);
    AddField(&m_dSpeedLimit);
    AddField(&m_dGravityPerStep);
    AddField(&m_dSpeedLimitPerStep);
    AddField(&m_nHitSubSteps8);
    AddField(&m_bNoDamageOffScreen);
    AddField(&m_nHeroImmuneSame);
    AddField(&m_nHeroImmune);
    AddField(&m_nEnemyImmuneSame);
    AddField(&m_nEnemyImmune);
    AddString(&m_strName);
}

void cEdStage::SetDefault()
{
    Reset();
    m_PlacedBlocks.clear();
    m_PlacedCharas.clear();
    m_PlacedItems.clear();
    m_BlockGrid.clear();
    m_CharaGrid.clear();
    m_ItemGrid.clear();
    ResetBlockList(m_Blocks, 1);
    ResetCharaList(m_Charas, 1);
    ResetItemList(m_Items, 1);

    m_nTimeLimit = 200;
    m_bTimeLimitOn = 0;
    m_nWarningTime = 20;
    m_dGravity = 0.4;
    m_nFrameRate = 60;
    m_nHitLevel = 10;
    m_nHitStep = 0;
    m_bZOn = 1;
    m_bNoDamageOffScreen = 1;
    m_bStatusWindow = 1;
    m_bNoWaitAfterClear = 0;
    m_bShowStageNo = 0;
    m_bShowReady = 1;
    m_bShowClear = 1;
    m_bShowGameOver = 1;
    m_nHeroImmune = 0;
    m_nHeroImmuneSame = 30;
    m_nEnemyImmune = 0;
    m_nEnemyImmuneSame = 30;

    m_Backgrounds.clear();
    m_Backgrounds.emplace_back();
    m_Backgrounds.At(0).m_bColorFill = 1;

    m_RankingItems.clear();
    m_RankingItems.resize(kRankingItemCount, 1);

    for (int i = 0; i < 3; ++i)
        m_AutoVanish[i].Set(0, 0);
    m_AutoVanish[3].Set(1, 0);
    m_AutoVanish[4].Set(1, 10);

    m_nHeroBlockWalkW = 16;
    m_nHeroBlockWalkH = 24;
    m_nHeroBlockFlyW = 16;
    m_nHeroBlockFlyH = 16;
    m_nHeroCharaWalkW = 16;
    m_nHeroCharaWalkH = 24;
    m_nHeroCharaFlyW = 16;
    m_nHeroCharaFlyH = 16;
    m_nHeroShotW = 12;
    m_nHeroShotH = 8;
    m_nHeroItemW = 16;
    m_nHeroItemH = 16;
    m_nHeroBlockWalkPos = 1;
    m_nHeroBlockFlyPos = 0;
    m_nHeroCharaWalkPos = 1;
    m_nHeroCharaFlyPos = 0;
    m_nEnemyBlockWalkW = 16;
    m_nEnemyBlockWalkH = 24;
    m_nEnemyBlockFlyW = 16;
    m_nEnemyBlockFlyH = 16;
    m_nEnemyCharaWalkW = 12;
    m_nEnemyCharaWalkH = 24;
    m_nEnemyCharaFlyW = 12;
    m_nEnemyCharaFlyH = 16;
    m_nEnemyShotW = 30;
    m_nEnemyShotH = 30;
    m_nEnemyBlockWalkPos = 1;
    m_nEnemyBlockFlyPos = 0;
    m_nEnemyCharaWalkPos = 1;
    m_nEnemyCharaFlyPos = 0;
    m_nItemCharaW = 28;
    m_nItemCharaH = 28;
    m_nHeroShotCharaW = 16;
    m_nHeroShotCharaH = 16;
    m_nHeroShotShotW = 16;
    m_nHeroShotShotH = 16;
    m_nEnemyShotCharaW = 16;
    m_nEnemyShotCharaH = 16;
    m_nEnemyShotShotW = 16;
    m_nEnemyShotShotH = 16;

    m_nUndoDepth = 1;
}

cPaletteLists cEdStage::PaletteLists()
{
    cPaletteLists l;
    l.pBlocks = &m_Blocks;
    l.pCharas = &m_Charas;
    l.pItems = &m_Items;
    return l;
}

cPaletteContext cEdStage::Palettes()
{
    cPaletteContext ctx = CurrentPalettes();
    ctx.stage = PaletteLists();
    return ctx;
}

bool cEdStage::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    // Entries that name the stage palette name this stage's, whichever object
    // is being read (the loader reads into a new stage).
    cPaletteScope scope(Palettes());
    // Charas placed many times read and validate their flows once.
    cFlowShareScope shared;

    uint32_t n = 0;
    if (!file.ReadCount(n, 4))
        return false;
    m_RankingItems.clear();
    m_RankingItems.resize(n, 0);
    if (n > 0 && !file.Read(m_RankingItems.data(), static_cast<size_t>(n) * 4))
        return false;
    for (auto& a : m_AutoVanish)
        if (!a.Load(file))
            return false;

    if (!ReadBlockList(m_Blocks, file) || !ReadCharaList(m_Charas, file) || !ReadItemList(m_Items, file))
        return false;
    const int32_t loadedBlocks = m_Blocks.Count();
    const int32_t loadedCharas = m_Charas.Count();
    const int32_t loadedItems = m_Items.Count();
    if (!m_Blocks.empty())
        m_Blocks.At(0).SetDefault();
    if (!m_Charas.empty())
        m_Charas.At(0).SetDefault();
    if (!m_Items.empty())
        m_Items.At(0).SetDefault();

    const uint32_t placed = MostPlaced(m_nWidth, m_nHeight);
    if (!ReadPlacedList(m_PlacedBlocks, file, kMinBlockEntryBytes, placed) ||
        !ReadPlacedList(m_PlacedCharas, file, kMinCharaEntryBytes, placed) ||
        !ReadPlacedList(m_PlacedItems, file, kMinItemEntryBytes, placed))
        return false;
    if (!ReadBackgroundList(m_Backgrounds, file) || !ReadValInfoList(m_ValInfos, file, kMaxStageVariables))
        return false;

    const uint32_t v = g_nFileVersion;
    // The end marker's value is checked before a load by name; here it is
    // only passed over (a file that ends without it still loads).
    if (v >= 173 && file.Remaining() >= 4) {
        uint32_t marker = 0;
        file.ReadU32(marker);
    }

    if (v < 155) {
        m_nHeroCharaFlyW = m_nHeroCharaWalkW;
        m_nHeroCharaFlyH = m_nHeroCharaWalkH;
        m_nEnemyCharaFlyW = m_nEnemyCharaWalkW;
        m_nEnemyCharaFlyH = m_nEnemyCharaWalkH;
        m_nHeroCharaWalkPos = m_nHeroCharaFlyPos = 0;
        m_nEnemyCharaWalkPos = m_nEnemyCharaFlyPos = 0;
    }
    if (v < 166)
        m_bBgmLoop = 1;
    if (v < 181) {
        m_RankingItems.resize(kRankingItemCount, 0);
        m_RankingItems.At(3) = 0;
        m_RankingItems.At(4) = 0;
    }
    if (v < 183)
        m_bStatusWindow = 1;
    if (v < 184)
        m_bNoWaitAfterClear = 0;
    if (v < 199)
        m_bKeepBgm = 0;
    if (v < 200) {
        m_nHeroBlockWalkW = 16;
        m_nHeroBlockWalkH = 24;
        m_nHeroBlockWalkPos = 1;
        m_nHeroBlockFlyW = 16;
        m_nHeroBlockFlyH = 16;
        m_nHeroBlockFlyPos = 0;
        m_nShowHeroBlockRange = 0;
        m_nHeroBlockRangeColor = 5;
        m_nEnemyBlockWalkW = 16;
        m_nEnemyBlockWalkH = 30;
        m_nEnemyBlockFlyW = 16;
        m_nEnemyBlockFlyH = 30;
        m_nEnemyBlockWalkPos = 1;
        m_nEnemyBlockFlyPos = 1;
    }
    if (v < 208)
        m_nWheelDir = 0;
    if (v < 225)
        m_bShowReady = 0;

    NormalizeSettings(*this);
    // Each entry was validated as it loaded: only what the load reset or
    // added since (palette entry 0, the minimum of two) is validated here.
    const cPaletteContext ctx = Palettes();
    ValidateAll(m_Blocks, ctx, 1, loadedBlocks);
    ValidateAll(m_Charas, ctx, 1, loadedCharas);
    ValidateAll(m_Items, ctx, 1, loadedItems);
    ValidateAll(m_PlacedBlocks, ctx, 0, m_PlacedBlocks.Count());
    ValidateAll(m_PlacedCharas, ctx, 0, m_PlacedCharas.Count());
    ValidateAll(m_PlacedItems, ctx, 0, m_PlacedItems.Count());
    return true;
}

bool cEdStage::Save(cDataFile& file)
{
    return SaveWithHeader(file, *this);
}

bool cEdStage::SaveWithHeader(cDataFile& file, cEdStage& header)
{
    // Normalize, its validation of the entries done as they are written.
    NormalizeSettings(*this);
    const cPaletteContext ctx = Palettes();
    cPaletteScope scope(ctx);
    cFlowShareScope shared;
    if (!header.cSerialData::Save(file))
        return false;
    file.WriteU32(static_cast<uint32_t>(header.m_RankingItems.size()));
    if (!header.m_RankingItems.empty())
        file.Write(header.m_RankingItems.data(), header.m_RankingItems.size() * 4);
    for (auto& a : header.m_AutoVanish)
        if (!a.Save(file))
            return false;
    {
        // Every palette and placed entry is validated here: once per save.
        cOwnerValidates owner;
        if (!SaveEntryList(m_Blocks, file, ctx) || !SaveEntryList(m_Charas, file, ctx) ||
            !SaveEntryList(m_Items, file, ctx))
            return false;
        if (!SavePlacedList(m_PlacedBlocks, file, m_nPitchExp, ctx) ||
            !SavePlacedList(m_PlacedCharas, file, m_nPitchExp, ctx) ||
            !SavePlacedList(m_PlacedItems, file, m_nPitchExp, ctx))
            return false;
    }
    if (!SaveRecordList(file, header.m_Backgrounds) || !SaveRecordList(file, header.m_ValInfos))
        return false;
    file.WriteU32(kStageEndMarker);
    return true;
}

void cEdStage::Normalize()
{
    NormalizeSettings(*this);

    const cPaletteContext ctx = Palettes();
    ValidateAll(m_Blocks, ctx);
    ValidateAll(m_Charas, ctx);
    ValidateAll(m_Items, ctx);
    ValidateAll(m_PlacedBlocks, ctx);
    ValidateAll(m_PlacedCharas, ctx);
    ValidateAll(m_PlacedItems, ctx);
}

void cEdStage::SetHitLevel(int32_t level)
{
    if (level < 1 || level > 19)
        level = 10;
    m_nHitLevel = level;
    const int32_t b = level >= 11 ? level - 10 : level;
    m_nHitSubSteps = b;
    m_dHitSubSteps = b;
    m_nHitStepSpeed = 6 * b;
    m_dHitSubStepsSq = static_cast<double>(b) * b;
    m_nHitSubSteps8 = 8 * b;
    m_dSpeedLimit = level >= 11 ? 60.0 : 6.0 * b;
    m_dSpeedLimitPerStep = m_dSpeedLimit / b;
    m_dGravityPerStep = m_dGravity / (static_cast<double>(b) * b);
}

int32_t cEdStage::FindPlayerChara() const
{
    for (int32_t i = 0; i < m_PlacedCharas.Count(); ++i) {
        const cEdChara& c = m_PlacedCharas.At(i);
        if (c.m_sGraphic != 0 && c.m_byOperation == 0)
            return i;
    }
    return -1;
}

void cEdStage::CopyHeaderFrom(const cEdStage& src)
{
    if (&src == this)
        return;
    CopyFrom(src);
    m_RankingItems = src.m_RankingItems;
    for (int i = 0; i < kAutoVanishCount; ++i)
        m_AutoVanish[i] = src.m_AutoVanish[i];
    m_Backgrounds = src.m_Backgrounds;
    m_ValInfos = src.m_ValInfos;
    m_nHitStepSpeed = src.m_nHitStepSpeed;
    m_Blocks.clear();
    m_Charas.clear();
    m_Items.clear();
    m_PlacedBlocks.clear();
    m_PlacedCharas.clear();
    m_PlacedItems.clear();
    m_BlockGrid.clear();
    m_CharaGrid.clear();
    m_ItemGrid.clear();
}

void cEdStage::Swap(cEdStage& other)
{
    if (&other == this)
        return;
    // Declared fields and the name travel through a copy; the lists, which
    // can be large, are exchanged.
    cEdStage header;
    header.CopyFrom(*this);
    CopyFrom(other);
    other.CopyFrom(header);
    m_RankingItems.swap(other.m_RankingItems);
    for (int i = 0; i < kAutoVanishCount; ++i)
        std::swap(m_AutoVanish[i], other.m_AutoVanish[i]);
    m_Blocks.swap(other.m_Blocks);
    m_Charas.swap(other.m_Charas);
    m_Items.swap(other.m_Items);
    m_PlacedBlocks.swap(other.m_PlacedBlocks);
    m_PlacedCharas.swap(other.m_PlacedCharas);
    m_PlacedItems.swap(other.m_PlacedItems);
    m_BlockGrid.swap(other.m_BlockGrid);
    m_CharaGrid.swap(other.m_CharaGrid);
    m_ItemGrid.swap(other.m_ItemGrid);
    m_Backgrounds.swap(other.m_Backgrounds);
    m_ValInfos.swap(other.m_ValInfos);
    std::swap(m_nWheelDir, other.m_nWheelDir);
    std::swap(m_strFilePath, other.m_strFilePath);
    std::swap(m_bNumbered, other.m_bNumbered);
    std::swap(m_bLoaded, other.m_bLoaded);
    std::swap(m_nHitStepSpeed, other.m_nHitStepSpeed);
}
