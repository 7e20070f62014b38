// Stage set-up and spawning: the world built from the loaded stage, and the
// summon operations that add charas, items and blocks during play.
#include <algorithm>
#include <new>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/render/DDPrimary.h"
#include "common/render/DDRender.h"
#include "common/util/MenuCursor.h"
#include "common/util/MesBox.h"
#include "common/util/Random.h"
#include "common/util/Timer.h"
#include "game/data/GameGlobals.h"
#include "game/data/ReplayFile.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/play/PlayScene.h"
#include "game/shell/Game.h"
#include "game/shell/Requests.h"
#include "game/shell/ShellState.h"

namespace {
// The centre in map pixels, margin included, of a cell counted from the stage's own corner: cell 3
// gives 3 * 32 + 16 = 112 plus the margin's width.
double CellCentre(int32_t cell) { return (cell + kMapMargin) * 32 + 16; }

// An empty block of the map (no graphic never collides).
cBlockCell EmptyCell()
{
    cBlockCell c;
    c.m_Block.m_sGraphic = 0;
    c.m_Block.m_byBlockType = 0;
    c.m_Block.m_bSummonLock = 0;
    return c;
}
}

// For a chara that no list of the scene holds, or that was just taken out of it. Its target keeps
// a back pointer to it in m_TargetedBy, which would dangle after the delete.
void cPlayScene::DiscardChara(cGameChara* chara)
{
    if (!chara)
        return;
    if (chara->m_lpTarget)
        RemoveFromPtrList(chara->m_lpTarget->m_TargetedBy, chara);
    delete chara;
}

// Builds the whole world for a start or a restart, in an order the steps depend on. On false the
// old world is already gone and no chara has been made, so the caller can't go on playing.
bool cPlayScene::SetStage(int32_t restore, int32_t entry)
{
    ErrorLog("In SetStage");
    EmptyWorld();
    RestoreStage(restore);
    // The area's score starts from nothing at every start (an area, a
    // retry, a replay's restart): the stage's score holds the areas
    // cleared, and the clear adds this one to it.
    PlayData.m_nScore = 0;
    // The random seed: the replay's, or a new one while replays are recorded.
    RandSeed(m_Replay.StartStage());
    const std::vector<cEdChara> playerDefs = CarryStockIn();
    RequestStageMusic(entry);
    // Ids and sub-steps.
    m_nNextId = 0;
    PlayStage.SetHitLevel(PlayStage.m_nHitLevel);
    // The axes come first, since BuildBlockMap takes its shift and pitch from them. If they fail,
    // the map isn't built.
    if (!m_Screen.SetAxes(PlayStage, SubSteps()) || !BuildBlockMap())
        return false;
    // Numbers are handed out from 0 in order of spawning: the players get the first ones, then the
    // placed charas and free items.
    SpawnPlayers(playerDefs);
    StartScroll();
    m_StageVars.assign(kStageVarCount, 0);
    SpawnPlacedObjects();
    // Only now, with all placed charas made: SpawnPlacedChara doesn't enter them in the faction
    // lists itself.
    FillFactionLists();
    SetVanishSwitches();
    ClearPresentation();
    MarkShotSubSteps();
    ResetCounters();
    TakeStageStart();
    FireStageStartTriggers();
    CreateSightSurfaces();
    ErrorLog("Out SetStage");
    return true;
}

void cPlayScene::EmptyWorld()
{
    m_nFrameCount = 0;
    m_FactionCharas.assign(kFactionCount, std::list<cGameChara*>());
    ClearWorld();
}

// With restore at 0 the stage's header stays as it is. A replay file that can't be read asks the
// window to close, but the set-up still runs on to its end.
void cPlayScene::RestoreStage(int32_t restore)
{
    if (!restore)
        return;
    // A replay starts again from its file.
    if (Game.m_nPlayMode == PLAY_REPLAY && !ReadReplayFile(ReplayPath.c_str(), Replay[0], PlayData))
        SysPostClose(g_hMainWnd);
    PlayStage.CopyHeaderFrom(Stage);
}

std::vector<cEdChara> cPlayScene::CarryStockIn()
{
    // The player's stored properties, and the remaining time and the music,
    // which the music request and the counters then use.
    cEdStage& st = PlayStage;
    const int32_t pi = Stage.FindPlayerChara();
    // One copy of the same placed definition for each player, or a blank one when the stage has no
    // player chara. A negative player count is taken as none.
    std::vector<cEdChara> playerDefs(static_cast<size_t>(std::max(m_nPlayerCount, 0)),
                                     pi >= 0 ? Stage.m_PlacedCharas.At(pi) : cEdChara());
    // The players share one time limit and one music number, so what the last player's call writes
    // there is what stays.
    if (st.m_bStatusFromStock)
        for (int32_t k = 0; k < m_nPlayerCount; ++k)
            PlayData.ApplyPlayerStatus(k, playerDefs[static_cast<size_t>(k)], &st.m_nTimeLimit, &st.m_nBgm);
    return playerDefs;
}

void cPlayScene::RequestStageMusic(int32_t entry)
{
    const cEdStage& st = PlayStage;
    const int32_t bgm = st.m_nBgm;
    const bool otherPlays = m_nMusic != bgm;
    // On entry the music is requested again even if it is already playing, unless m_bKeepBgm is
    // set. With music 5 playing and a stage that also wants 5, an entry requests it only without
    // m_bKeepBgm, and a call with entry 0 doesn't request it.
    const bool request = entry ? (!st.m_bKeepBgm || otherPlays || bgm == 0) : otherPlays;
    if (request) {
        RequestBgm(4, bgm);
        m_nMusic = bgm;
    }
}

bool cPlayScene::BuildBlockMap()
{
    const int32_t w = PlayStage.m_nWidth, h = PlayStage.m_nHeight;
    const int32_t shift = m_Screen.AxisX().m_nShift, pitch = m_Screen.AxisX().m_nPitch;
    // The map has a margin of kMapMargin cells on every side, filled with empty blocks like the
    // rest. Its size is reckoned with the pitch but rows are found with the shift, so the pitch
    // must be 1 << shift.
    if (!BlockMap.Reset(static_cast<size_t>(h + 2 * kMapMargin) * pitch, EmptyCell())) {
        MesBox("メモリ不足により、ステージの初期設定に失敗しました！", "エラー", 0);
        SysPostClose(g_hMainWnd);
        return false;
    }
    for (const cEdBlock& b : Stage.m_PlacedBlocks) {
        // A block outside the stage is dropped: its index would fall in the margin, in another row
        // or outside the map.
        if (b.m_sCellX < 0 || b.m_sCellX >= w || b.m_sCellY < 0 || b.m_sCellY >= h)
            continue;
        // With a shift of 7, the block at cell (2, 1) goes to (1 + kMapMargin) * 128 + 2 +
        // kMapMargin.
        BlockMap.Write(((b.m_sCellY + kMapMargin) << shift) + b.m_sCellX + kMapMargin, b);
    }
    return true;
}

void cPlayScene::SpawnPlayers(const std::vector<cEdChara>& playerDefs)
{
    const bool carry = PlayStage.m_bStatusFromStock != 0;
    Players.resize(static_cast<size_t>(m_nPlayerCount));
    // All players exist before the first one is initialised, so no entry of Players is unset while
    // InitFromDef runs.
    for (int32_t k = 0; k < m_nPlayerCount; ++k)
        Players.At(k) = new cGamePlayerChara;
    for (int32_t k = 0; k < m_nPlayerCount; ++k) {
        cGamePlayerChara* p = Players.At(k);
        const cEdChara& def = playerDefs[static_cast<size_t>(k)];
        const int32_t cx = def.m_sCellX, cy = def.m_sCellY;
        p->InitFromDef(m_nNextId++, def, CellCentre(cx), CellCentre(cy));
        p->SetCell(cx, cy);
        const double ox = def.GetCopyOffsetX(0, p->m_nFacing), oy = def.GetCopyOffsetY(0, p->m_nFacing);
        p->m_dX += ox;
        // The previous position takes the same offset, or the placing would look like a move in
        // the first contact test.
        p->m_dPrevX += ox;
        p->m_dY += oy;
        p->m_dPrevY += oy;
        p->UpdatePosX();
        p->UpdatePosY();
        if (carry)
            PlayData.GetCarriedStatus(k, p->m_nHp, p->m_nSp);
        p->m_Anime.Start(p->m_bFlying ? 2 : 0, 1);
    }
}

void cPlayScene::StartScroll()
{
    if (cGamePlayerChara* p1 = Player1()) {
        m_Screen.CentreOn(*p1);
        p1->UpdatePlayerScreenRect();
    }
}

void cPlayScene::SpawnPlacedObjects()
{
    // Charas (with their held items), then the free items.
    const int32_t pi = Stage.FindPlayerChara();
    // Marks the items that a chara holds, so that the second loop doesn't also lay them out as
    // free items. An item whose holder is skipped below is never marked and so appears free.
    std::vector<uint8_t> taken(Stage.m_PlacedItems.size(), 0);
    for (int32_t i = 0; i < Stage.m_PlacedCharas.Count(); ++i) {
        const cEdChara& c = Stage.m_PlacedCharas.At(i);
        if (i == pi || c.m_sGraphic == 0 || c.m_byOperation == 0)
            continue;
        if (Stage.m_PlacedItems.InRange(c.m_nHeldItem)) {
            cGameItem held;
            // The number is used here without being counted up; the first copy of the chara
            // spawned next is initialised with the same one.
            held.InitFromDef(m_nNextId, Stage.m_PlacedItems.At(c.m_nHeldItem), 1);
            taken[static_cast<size_t>(c.m_nHeldItem)] = 1;
            SpawnPlacedChara(c.m_sCellX, c.m_sCellY, c, &held);
        } else {
            SpawnPlacedChara(c.m_sCellX, c.m_sCellY, c, nullptr);
        }
    }
    for (int32_t i = 0; i < Stage.m_PlacedItems.Count(); ++i)
        if (!taken[static_cast<size_t>(i)]) {
            const cEdItem& it = Stage.m_PlacedItems.At(i);
            // The number is used up only if the item was really placed.
            if (m_Items.SpawnPlaced(m_nNextId, it.m_sCellX, it.m_sCellY, it))
                ++m_nNextId;
        }
    // Each node of the chara list was made beside its chara, a line apart
    // from the next: made anew one after another, a walk of the list reads
    // them in a row, not a line per chara (without room, they stay).
    try {
        // Only the pointers are copied: the charas keep their addresses and their order. Iterators
        // taken from the list before the swap don't survive it.
        std::list<cGameComChara*> packed(CharaList.Raw().begin(), CharaList.Raw().end());
        CharaList.Raw().swap(packed);
    } catch (const std::bad_alloc&) {
    }
}

// Relies on EmptyWorld having emptied the lists. Of the players only the first is entered. A chara
// with a faction out of range stays in CharaList but in no faction list.
void cPlayScene::FillFactionLists()
{
    auto enter = [&](cGameChara* c) {
        if (c->m_nFaction >= 0 && c->m_nFaction < kFactionCount)
            m_FactionCharas[static_cast<size_t>(c->m_nFaction)].push_back(c);
    };
    if (cGamePlayerChara* p1 = Player1())
        enter(p1);
    for (cGameComChara* c : CharaList)
        enter(c);
}

void cPlayScene::SetVanishSwitches()
{
    const cEdStage& st = PlayStage;
    // Condenses the first three auto-vanish records to one switch each, set when at least one side
    // is on. Records 3 and 4 belong to the shots, and UpdateShots reads them itself.
    for (int32_t k = 0; k < 3; ++k) {
        const cEdAutoVanish& v = st.m_AutoVanish[k];
        m_aVanish[k] = (v.m_bLeftOn || v.m_bRightOn || v.m_bTopOn || v.m_bBottomOn) ? 1 : 0;
    }
}

void cPlayScene::ClearPresentation()
{
    // No effect, picture, screen effect or colour change carries over.
    m_Pictures.ClearEffects();
    ReleasePictures();
    m_Screen.StopEffects();
}

// Marks m_nHitStep of the frame's sub-steps, spread evenly; 0 marks all of them and a negative
// value none. There must be at least one sub-step.
void cPlayScene::MarkShotSubSteps()
{
    const int32_t n = SubSteps();
    m_SubStepMarks.assign(static_cast<size_t>(n), 0);
    const int32_t k = PlayStage.m_nHitStep;
    if (k == 0) {
        std::fill(m_SubStepMarks.begin(), m_SubStepMarks.end(), 1);
    } else if (k > 0) {
        int32_t set = 0;
        const double step = static_cast<double>(n) / k;
        for (int32_t j = 0;; ++j) {
            // With 10 sub-steps and 4 marks the step is 2.5, so positions 0, 2, 5 and 7 are
            // marked, and j = 4 gives 10 and ends the loop.
            const int32_t pos = static_cast<int32_t>(j * step);
            if (pos >= n)
                break;
            // Counts different positions only: with more marks than sub-steps the step is below 1
            // and several j fall on the same one.
            if (!m_SubStepMarks[static_cast<size_t>(pos)])
                ++set;
            m_SubStepMarks[static_cast<size_t>(pos)] = 1;
        }
        if (set < k)
            m_SubStepMarks[static_cast<size_t>(n - 1)] = 1;
    }
}

void cPlayScene::ResetCounters()
{
    const cEdStage& st = PlayStage;
    m_Outcome.StartStage();
    m_nBanner = m_nBanner2 = 0;
    m_Outcome.StartTimeLimit(st.m_bTimeLimitOn != 0, st.m_nTimeLimit);
    m_nPlayFrames = m_nPlayTime = 0;
    CountEvery(0, 60);
    m_Activation.StartStage();
    m_nSubStep = m_nSubStepTotal = 0;
    m_ToggledCells.clear();
}

void cPlayScene::TakeStageStart()
{
    // The stage's results start again where a replay or the editor's test
    // play would otherwise carry them over; the stage-start copies that a
    // retry goes back to.
    if (Game.m_nPlayMode == PLAY_REPLAY || (g_bStageFilePlay && g_bTestPlay)) {
        PlayData.m_nStageScore = 0;
        PlayData.m_nRestTime = PlayData.m_nClearTime = PlayData.m_nRestHp = PlayData.m_nRestSp = 0;
    }
    // After the zeroing above, so that a retry goes back to the cleared results and not to the
    // carried ones.
    PlayData.SnapshotStageStart();
    // Keys pressed before the start (the previous attempt, a menu) are no
    // step of a key sequence typed in this one.
    for (cInputState& in : InputStates.Raw()) {
        in.ClearHistory();
        in.InitKeyLog();
    }
    // The menu cursor and the stage's frame rate.
    MenuCursor.Reset();
    Game.m_nFrameRate = PlayStage.m_nFrameRate;
}

void cPlayScene::FireStageStartTriggers()
{
    // Trigger 18 ("ステージ開始前"), then what it asked to go.
    if (cGamePlayerChara* p1 = Player1())
        p1->FireTrigger(18);
    for (cGameComChara* c : CharaList)
        c->FireTrigger(18);
    // Gathered first and detached afterwards, so that the list isn't changed while it is being
    // walked. A chara counts as gone if it asked to vanish or its trigger left it without HP.
    std::vector<cGameComChara*> gone;
    for (cGameComChara* c : CharaList)
        if (c->m_bVanish || c->m_nHp < 1)
            gone.push_back(c);
    for (cGameComChara* c : gone)
        DetachChara(c);
}

void cPlayScene::SpawnPlacedChara(int32_t cellX, int32_t cellY, const cEdChara& placed, const cGameItem* held)
{
    cEdChara def = placed;
    // m_byCopies counts the extra charas: 0 makes one, 2 makes three. A copy that falls outside
    // the stage is dropped without using a number, and the rest still come. Unlike SummonChara, no
    // test against blocks is made here.
    for (int32_t i = 0; i <= def.m_byCopies; ++i) {
        cGameComChara* c = new cGameComChara;
        c->InitFromDef(m_nNextId, def, held, CellCentre(cellX), CellCentre(cellY), i);
        c->SetCell(cellX, cellY);
        const double ox = def.GetCopyOffsetX(i, c->m_nFacing), oy = def.GetCopyOffsetY(i, c->m_nFacing);
        c->m_dX += ox;
        c->m_dPrevX += ox;
        c->m_dY += oy;
        c->m_dPrevY += oy;
        c->UpdatePosX();
        c->UpdatePosY();
        if (!c->IsInsideStage()) {
            DiscardChara(c);
            continue;
        }
        c->UpdateScreenRect();
        CharaList.push_back(c);
        ++m_nNextId;
    }
}

// A life time above 0 is turned into sub-steps, six frames to a unit: 5 at 10 sub-steps a frame is
// 300. Zero or less is passed on as 0.
void cPlayScene::SpawnItem(double x, double y, const cEdItem& def, int32_t lifeTime)
{
    if (m_Items.Spawn(m_nNextId, x, y, def, lifeTime > 0 ? lifeTime * SubSteps() * 6 : 0))
        ++m_nNextId;
}

void cPlayScene::SummonChara(double x, double y, int32_t facing, int32_t noDrop, int32_t lifeTime, const cEdChara& src)
{
    cEdChara def = src;
    def.m_bFacingRight = static_cast<int8_t>(facing);
    // x and y are the upper left corner without the map's margin; px and py are the centre of that
    // cell with it, as InitFromDef gets it for placed charas too.
    const double px = x + kMapMargin * 32 + 16, py = y + kMapMargin * 32 + 16;
    for (int32_t i = 0; i <= def.m_byCopies; ++i) {
        cGameComChara* c = new cGameComChara;
        c->InitFromDef(m_nNextId, def, nullptr, px, py, i);
        if (noDrop)
            c->m_DropItem.m_nGraphic = 0;
        // Back from the centre to the corner, then moved by the chara's own draw offset; the
        // copy's offset is added on top.
        c->m_dX = px - 16 + c->m_nBaseDrawOffsetX;
        c->m_dY = py - 16 + c->m_nBaseDrawOffsetY;
        c->m_dX += def.GetCopyOffsetX(i, c->m_nFacing);
        c->m_dY += def.GetCopyOffsetY(i, c->m_nFacing);
        c->UpdatePosX();
        c->UpdatePosY();
        if (!c->IsInsideStage()) {
            DiscardChara(c);
            continue;
        }
        CharaList.push_back(c);
        // The chara is already the list's last entry during this test. It has to be popped before
        // DiscardChara deletes it, or the list would keep a dead pointer.
        if (IsBlockedAt(*c)) {
            CharaList.Raw().pop_back();
            DiscardChara(c);
            continue;
        }
        // Same unit as in SpawnItem. Without a life time the timer stays as InitFromDef left it.
        if (lifeTime > 0)
            c->m_nLifeTimer = lifeTime * SubSteps() * 6;
        // Play is already running and FillFactionLists won't come again for this chara, so it is
        // entered here.
        if (c->m_nFaction >= 0 && c->m_nFaction < kFactionCount)
            m_FactionCharas[static_cast<size_t>(c->m_nFaction)].push_back(c);
        ++m_nNextId;
    }
}

// Mode 0 puts the block, 1 erases the cell and 2 toggles it; other modes do nothing. The two fail
// switches let a player or another chara in the cell prevent a put, but never an erase.
void cPlayScene::SummonBlock(double x, double y, int32_t mode, int32_t failOnPlayer, int32_t failOnChara,
                             const cEdBlock& block)
{
    // Rounds the corner to the nearest cell: x = 15 gives 31.5 / 32, cell 0, and x = 16 gives 32.5
    // / 32, cell 1. No margin is added, unlike in SummonChara: CheckPlayersInCell compares these
    // cells directly with chara positions.
    const int32_t cx = static_cast<int32_t>((x + 16.5) / 32);
    const int32_t cy = static_cast<int32_t>((y + 16.5) / 32);
    const int32_t index = CellIndex(cx, cy);
    if (!BlockMap.InRange(index))
        return;
    const cBlockCell& cell = BlockMap.At(index);
    // A locked cell refuses every mode under the compatibility switch. Otherwise it refuses only
    // while its block has a graphic and its conditions hold.
    if (cell.m_Block.m_bSummonLock &&
        (SystemData.m_bCompatBlockSummon || (cell.m_Block.m_sGraphic != 0 && CheckBlockConditions(index))))
        return;
    auto put = [&]() {
        if (!failOnPlayer && !failOnChara) {
            BlockMap.Write(index, block);
            // The result doesn't matter here; the call is made for the grace it gives to the
            // charas in the cell.
            CheckPlayersInCell(cx, cy, 0, 0);
            return;
        }
        const cBlockCell old = cell;
        // Written before the check, because the check reads the hit attribute of the new block
        // from the map. If a chara forbids it, the old block goes back.
        BlockMap.Write(index, block);
        if (CheckPlayersInCell(cx, cy, failOnPlayer, failOnChara))
            BlockMap.Write(index, old);
    };
    auto erase = [&]() {
        // An erased cell gets the common palette's first block, and a plain empty one only if that
        // palette has none.
        BlockMap.Write(index, CommonPalette.m_Blocks.empty() ? EmptyCell().m_Block : CommonPalette.m_Blocks.At(0));
    };
    switch (mode) {
    case 0:
        put();
        break;
    case 1:
        erase();
        break;
    case 2:
        // A cell is toggled once as long as it stays in this list, so a second summon on it can't
        // turn it back. A put that was undone counts as well.
        if (std::find(m_ToggledCells.begin(), m_ToggledCells.end(), index) != m_ToggledCells.end())
            return;
        if (cell.m_Block.m_sGraphic != 0 && CheckBlockConditions(index))
            erase();
        else
            put();
        m_ToggledCells.push_back(index);
        break;
    default:
        break;
    }
}

// Gives grace to the charas that the block now in this cell would hit, and returns 1 at the first
// one that forbids it. Charas after that one are not looked at.
int32_t cPlayScene::CheckPlayersInCell(int32_t cellX, int32_t cellY, int32_t failOnPlayer, int32_t failOnChara)
{
    cRectD r;
    r.left = cellX * 32;
    // Ends just short of the next cell, since touching edges count as overlap: cell 2 runs from 64
    // to 95.9, and a chara starting at 96 isn't in it.
    r.right = cellX * 32 + 32 - 0.1;
    r.top = cellY * 32;
    r.bottom = cellY * 32 + 32 - 0.1;
    const int32_t index = CellIndex(cellX, cellY);
    auto covers = [&](cGameChara& c) {
        // A block that isn't solid for the chara's faction, with a hit attribute other than 1,
        // can't trap it, so the chara doesn't count.
        if (c.m_bDead || GetHitAttr(index, c.m_nFaction) != 1)
            return false;
        cRectD b;
        b.left = c.m_dX;
        b.top = c.m_dY;
        b.right = c.m_dRight;
        b.bottom = c.m_dBottom;
        return b.IsOverlap(r);
    };
    for (cGamePlayerChara* p : Players.Raw()) {
        if (p && covers(*p)) {
            // Set before the fail switch is looked at, so the grace stays even if SummonBlock then
            // takes the block back.
            p->m_nGrace = 2;
            if (failOnPlayer)
                return 1;
        }
    }
    for (cGameComChara* c : CharaList) {
        if (c->m_bAppeared && covers(*c)) {
            c->m_nGrace = 2;
            if (failOnChara)
                return 1;
        }
    }
    return 0;
}
