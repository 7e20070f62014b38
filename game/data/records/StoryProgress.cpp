// The play-progress operations of the play data: stage keys and best
// scores, the stage-start snapshot and retries, the player stock, laps and
// the ranking item cursor.
#include "game/data/records/StorySave.h"

#include <climits>
#include <string>

#include "game/data/records/EdWorldMap.h"

namespace {

// "ストックの対象" flag of property i.
bool Carried(int32_t i) { return SystemData.m_CarryOver.InRange(i) && SystemData.m_CarryOver.At(i) != 0; }

// Stock properties, by index.
enum eStockProperty : int32_t {
    // These numbers are positions in m_CarryOver, m_StoredFlags and m_ResetAfterDeath, so
    // renumbering a property would attach it to another one's settings.
    STOCK_GRAPHIC = 0,
    STOCK_ANIME_SET = 1,
    STOCK_Z = 2,
    STOCK_TRANSPARENT = 3,
    STOCK_CHARA_EFFECT = 4,
    STOCK_FIXED_DIRECTION = 5,
    STOCK_FLYING = 6,
    STOCK_INVINCIBLE = 7,
    STOCK_GIANT = 8,
    STOCK_FOLLOW_SCROLL = 9,
    STOCK_VIEW = 10,
    STOCK_REST_HP = 11,
    STOCK_REST_SP = 12,
    STOCK_MAX_HP = 13,
    STOCK_MAX_SP = 14,
    STOCK_BODY_RANGE = 15,
    STOCK_BODY_POWER = 16,
    STOCK_BODY_IMPACT = 17,
    STOCK_DEFENCE = 18,
    STOCK_IMPACT_RESIST = 19,
    STOCK_STOP_EASE = 20,
    STOCK_FLOWS = 21,
    STOCK_TIME = 22,
    STOCK_LIVES = 23,
    STOCK_MUSIC = 24
};

// Copies the chara-definition fields of property i from one definition to
// the other (the properties that live in the definition).
void CopyCharaProperty(int32_t i, const cEdChara& from, cEdChara& to)
{
    // Remaining HP and SP, time, lives and music are not part of the definition and end in the
    // default case. StorePlayerStatus and ApplyPlayerStatus handle them before coming here, and a
    // new property of that kind needs its own case in both.
    switch (i) {
    case STOCK_GRAPHIC:
        // The number, its source and its offset travel together, since the number refers to a
        // sheet that the source selects.
        to.m_sGraphic = from.m_sGraphic;
        to.m_byGraphicSource = from.m_byGraphicSource;
        to.m_sGraphicOffset = from.m_sGraphicOffset;
        break;
    case STOCK_ANIME_SET:
        to.m_sAnimeSet = from.m_sAnimeSet;
        break;
    case STOCK_Z:
        to.m_byZ = from.m_byZ;
        break;
    case STOCK_TRANSPARENT:
        to.m_bTransparent = from.m_bTransparent;
        break;
    case STOCK_CHARA_EFFECT:
        to.m_sInitEffect = from.m_sInitEffect;
        to.m_byInitEffectMode = from.m_byInitEffectMode;
        to.m_bInitEffectLoop = from.m_bInitEffectLoop;
        break;
    case STOCK_FIXED_DIRECTION:
        to.m_bFixedDirection = from.m_bFixedDirection;
        break;
    case STOCK_FLYING:
        to.m_byFlying = from.m_byFlying;
        break;
    case STOCK_INVINCIBLE:
        to.m_byInvincible = from.m_byInvincible;
        break;
    case STOCK_GIANT:
        to.m_byGiant = from.m_byGiant;
        break;
    case STOCK_FOLLOW_SCROLL:
        to.m_bFollowScroll = from.m_bFollowScroll;
        break;
    case STOCK_VIEW:
        to.m_byView = from.m_byView;
        to.m_byViewRange = from.m_byViewRange;
        break;
    case STOCK_MAX_HP:
        to.m_nHp = from.m_nHp;
        break;
    case STOCK_MAX_SP:
        to.m_nSp = from.m_nSp;
        break;
    case STOCK_BODY_RANGE:
        to.m_byBodyHitRange = from.m_byBodyHitRange;
        break;
    case STOCK_BODY_POWER:
        to.m_nBodyHitPower = from.m_nBodyHitPower;
        break;
    case STOCK_BODY_IMPACT:
        to.m_byBodyHitImpact = from.m_byBodyHitImpact;
        break;
    case STOCK_DEFENCE:
        to.m_nDefence = from.m_nDefence;
        break;
    case STOCK_IMPACT_RESIST:
        to.m_byImpactResist = from.m_byImpactResist;
        break;
    case STOCK_STOP_EASE:
        to.m_sStopEase = from.m_sStopEase;
        break;
    case STOCK_FLOWS:
        to.m_Flows = from.m_Flows;
        break;
    default:
        break;
    }
}

// The ranking setting's shown flag of item i of a mode.
bool RankingItemShown(int32_t mode, int32_t i)
{
    // A mode or an item that the settings do not contain counts as hidden.
    if (!SystemData.m_Rankings.InRange(mode))
        return false;
    const cCheckedVector<uint8_t>& items = SystemData.m_Rankings.At(mode).m_Items;
    return items.InRange(i) && items.At(i) != 0;
}

} // namespace

void cStorySave::SetStageFile(const char* path)
{
    // A null path is treated as an empty one and gives an empty key.
    std::string key = path ? path : "";
    m_bNumbered = 0;
    // Searches backwards for the last "-1" and puts a dot in place of the hyphen, dropping the
    // rest: "Cave-1.stg4" becomes "Cave." with m_bNumbered 1. Without a match the key ends at its
    // last dot, so "Cave.stg4" also gives "Cave.", with m_bNumbered 0.
    for (size_t i = key.size(); i-- > 1;) {
        if (key[i - 1] == '-' && key[i] == '1') {
            m_bNumbered = 1;
            key.resize(i);
            key[i - 1] = '.';
            m_strStageKey = key;
            return;
        }
    }
    const size_t dot = key.rfind('.');
    // A name without a dot gives an empty key.
    key = dot == std::string::npos ? std::string() : key.substr(0, dot + 1);
    m_strStageKey = key;
}

void cStorySave::SetStageScore(const char* key, int32_t score)
{
    for (cStageScore& s : m_BestScores) {
        if (!(s.m_strStage == key))
            continue;
        // The total grows by the improvement alone: with a best of 300 and a total of 1000, a
        // score of 450 makes the total 1150, while 200 or 300 changes nothing.
        if (s.m_nScore < score) {
            m_nTotalScore += score - s.m_nScore;
            s.m_nScore = score;
        }
        return;
    }
    // First result for this key: it is listed even when the score is 0, and the whole score enters
    // the total.
    cStageScore& s = m_BestScores.emplace_back();
    s.m_strStage = key;
    s.m_nScore = score;
    m_nTotalScore += score;
}

int32_t cStorySave::GetStageScore(const char* key) const
{
    for (const cStageScore& s : m_BestScores)
        if (s.m_strStage == key)
            return s.m_nScore;
    return 0;
}

void cStorySave::SumScores(const cEdWorldMap& map)
{
    // Rebuilds the total from the list, counting stages that the map contains. Scores of other
    // stages stay in the list but drop out of the total.
    m_nTotalScore = 0;
    for (const cStageScore& s : m_BestScores)
        if (map.HasStage(s.m_strStage.c_str()))
            m_nTotalScore += s.m_nScore;
}

void cStorySave::SnapshotStageStart()
{
    // ApplyRetry goes back to these three values, so they have to be taken before the stage
    // changes any of them.
    m_StartCommonVars = m_CommonVars;
    m_nStartSpareLives = m_nLives;
    m_nStartStageScore = m_nStageScore;
}

int32_t cStorySave::ApplyRetry(bool forced, int32_t mode, bool testPlay)
{
    // A forced retry restores the variables regardless of the settings. Otherwise the test play
    // setting goes before the one of the play mode, and a mode without a setting restores.
    bool restoreVars = forced;
    if (!forced) {
        if (testPlay)
            restoreVars = SystemData.m_bTestResetVars != 0;
        else if (mode == PLAY_STORY)
            restoreVars = SystemData.m_bStoryResetVars != 0;
        else if (mode == PLAY_CHALLENGE)
            restoreVars = SystemData.m_bChallengeResetVars != 0;
        else if (mode == PLAY_FREE)
            restoreVars = SystemData.m_bFreeResetVars != 0;
        else
            restoreVars = true;
    }
    // A snapshot never taken leaves the variables as they are.
    if (restoreVars && !m_StartCommonVars.empty())
        m_CommonVars = m_StartCommonVars;
    // Lives go back on a forced retry alone; the stage score goes back on every retry.
    if (forced)
        m_nLives = m_nStartSpareLives;
    m_nStageScore = m_nStartStageScore;
    return m_nStageScore;
}

void cStorySave::StorePlayerStatus(int32_t player, const cEdChara& chara, int32_t hp, int32_t sp, int32_t effect,
                                   int32_t effectMode, int32_t effectLoop, int32_t time, int32_t lives, int32_t music)
{
    if (player < 0 || player >= kMaxStockPlayers)
        return;
    // A copy first: the definition may be one of the stocks, which the list's
    // growth below moves.
    const cEdChara source = chara;
    m_bStockPresent = 1;
    // Stocks are indexed by player, so gaps are filled with default ones: storing player 2 into an
    // empty list creates stocks 0, 1 and 2.
    while (m_Stocks.Count() <= player)
        m_Stocks.emplace_back();
    // One flag list serves all players: a flag tells that a property has been stored, not for
    // whom.
    m_StoredFlags.resize(kStockPropertyCount);
    cPlayerStatus& stock = m_Stocks.At(player);
    for (int32_t i = 0; i < kStockPropertyCount; ++i) {
        // A property that is not carried keeps its earlier stock value and flag.
        if (!Carried(i))
            continue;
        switch (i) {
        // The effect comes from the arguments instead of the definition, and is put in the stock's
        // initial effect fields so that CopyCharaProperty can hand it back later. The values are
        // narrowed to 16 and 8 bits.
        case STOCK_CHARA_EFFECT:
            stock.m_Chara.m_sInitEffect = static_cast<int16_t>(effect);
            stock.m_Chara.m_byInitEffectMode = static_cast<int8_t>(effectMode);
            stock.m_Chara.m_bInitEffectLoop = static_cast<int8_t>(effectLoop);
            break;
        case STOCK_REST_HP:
            stock.m_nHp = hp;
            break;
        case STOCK_REST_SP:
            stock.m_nSp = sp;
            break;
        case STOCK_TIME:
            stock.m_nTime = time;
            break;
        case STOCK_LIVES:
            stock.m_nLives = lives;
            break;
        case STOCK_MUSIC:
            stock.m_nBgm = music;
            break;
        default:
            CopyCharaProperty(i, source, stock.m_Chara);
            break;
        }
        m_StoredFlags.At(i) = 1;
    }
}

void cStorySave::ApplyPlayerStatus(int32_t player, cEdChara& chara, int32_t* time, int32_t* music)
{
    // Without a stock for this player, the character, time, music and lives all stay as the caller
    // had them.
    if (!m_bStockPresent || !m_Stocks.InRange(player))
        return;
    const cPlayerStatus& stock = m_Stocks.At(player);
    for (int32_t i = 0; i < kStockPropertyCount; ++i) {
        // Two conditions must hold: the setting still carries the property now, and a value was
        // stored for it earlier. Otherwise a default stock value could overwrite the character's
        // own.
        if (!Carried(i) || !m_StoredFlags.InRange(i) || !m_StoredFlags.At(i))
            continue;
        switch (i) {
        case STOCK_REST_HP:
        case STOCK_REST_SP:
            break;  // GetCarriedStatus
        case STOCK_TIME:
            // Time and music are optional outputs; a null pointer skips that value.
            if (time)
                *time = stock.m_nTime;
            break;
        case STOCK_LIVES:
            // Lives go straight into the play data, not through an output parameter.
            m_nLives = stock.m_nLives;
            break;
        case STOCK_MUSIC:
            if (music)
                *music = stock.m_nBgm;
            break;
        case STOCK_GRAPHIC:
            CopyCharaProperty(i, stock.m_Chara, chara);
            // An empty cell gives no picture: the first one instead.
            if (chara.m_sGraphic == 0)
                chara.m_sGraphic = 1;
            break;
        default:
            CopyCharaProperty(i, stock.m_Chara, chara);
            break;
        }
    }
}

void cStorySave::GetCarriedStatus(int32_t player, int32_t& hp, int32_t& sp) const
{
    // hp and sp are written only when a stored value exists, so the caller should fill them with
    // its defaults beforehand.
    if (!m_bStockPresent || !m_Stocks.InRange(player))
        return;
    auto stored = [this](int32_t i) { return Carried(i) && m_StoredFlags.InRange(i) && m_StoredFlags.At(i); };
    if (stored(STOCK_REST_HP))
        hp = m_Stocks.At(player).m_nHp;
    if (stored(STOCK_REST_SP))
        sp = m_Stocks.At(player).m_nSp;
}

void cStorySave::ClearCarriedFlags()
{
    // Only the flags are cleared. The values remain in the stocks, but ApplyPlayerStatus and
    // GetCarriedStatus pass over them until StorePlayerStatus sets the flag again.
    for (int32_t i = 0; i < kStockPropertyCount && m_StoredFlags.InRange(i); ++i)
        if (SystemData.m_ResetAfterDeath.InRange(i) && SystemData.m_ResetAfterDeath.At(i))
            m_StoredFlags.At(i) = 0;
}

void cStorySave::StartNextLap(const cEdWorldMap& map)
{
    // The count stops at its largest value rather than wrap.
    if (m_nLap < INT32_MAX)
        ++m_nLap;
    // World 0 stays cleared, as in a new run: events of world 0 stay open.
    for (int32_t w = 1; w < m_WorldCleared.Count(); ++w)
        m_WorldCleared.At(w) = 0;
    // The new lap begins at the map's start position; scores, lives, variables and stocks are not
    // touched here.
    m_nMapX = map.m_nStartX;
    m_nMapY = map.m_nStartY;
}

void cStorySave::MoveRankingCursor(int32_t mode, int32_t steps)
{
    // At least one shown item is required: without it the search loops below would not end and the
    // remainder would divide by zero.
    bool any = false;
    for (int32_t i = 0; i < kRankingItemCount; ++i)
        any = any || RankingItemShown(mode, i);
    if (!any)
        return;
    // A cursor outside the items starts from 0.
    int32_t at = m_nRankingItem < 0 || m_nRankingItem >= kRankingItemCount ? 0 : m_nRankingItem;
    // A step back is taken as a step of count - 1 forward, so the remainder never becomes
    // negative: with 5 items, going back from 0 gives (0 + 4) % 5 = 4.
    const int32_t dir = steps < 0 ? kRankingItemCount - 1 : 1;
    // Widened to 64 bits before negating, because the smallest 32-bit value has no positive
    // counterpart in 32 bits.
    const int64_t times = steps < 0 ? -static_cast<int64_t>(steps) : steps;
    // Whole turns come back to the same item: only the rest counts.
    int32_t shown = 0;
    for (int32_t i = 0; i < kRankingItemCount; ++i)
        shown += RankingItemShown(mode, i) ? 1 : 0;
    // With 3 shown items, 7 steps become 6 % 3 + 1 = 1 move. Exactly 3 steps stay 3 moves rather
    // than 0, which matters when the cursor starts on a hidden item and would otherwise stop at
    // the next shown one.
    const int64_t count = times == 0 ? 0 : (times - 1) % shown + 1;
    for (int64_t t = 0; t < count; ++t) {
        do
            at = (at + dir) % kRankingItemCount;
        while (!RankingItemShown(mode, at));
    }
    // After a move the item is already shown; this loop matters for steps of 0, where a hidden
    // item gives way to the next shown one.
    while (!RankingItemShown(mode, at))
        at = (at + 1) % kRankingItemCount;
    m_nRankingItem = at;
}
