// cPlayScene: scene 4, in which a stage is played. It owns the run-time
// world of one stage: the players, the computer charas and the items (heap
// objects held by pointer in the global lists, deleted only by the scene's
// removal and clearing), the faction lists, stage variables, the running
// flow, timers and counters. SetStage builds the world from the loaded
// stage; the block collision, the solid contact, the faction hits and the
// world dump are here too. Topics with an owner of their own, each asked
// through its operations:
//   the block map's cells  the global BlockMap (cBlockMap, game/data/BlockMap.h),
//                          their only writer;
//   replays                cPlayReplay (PlayReplay.h);
//   shots and blades       cPlayShots (PlayShots.h);
//   effects and pictures   cPlayPictures (PlayPictures.h);
//   scroll, screen effect, cPlayScreen (PlayScreen.h);
//   colour change, sight
//   end asked, dead mark,  cPlayOutcome (PlayOutcome.h);
//   time limit, ranking
//   items, the block under cPlayItems (PlayItems.h);
//   the player's feet
//   the activation pass,   cPlayActivation (PlayActivation.h).
//   the chara walks
// The scene's data is private.
// Game thread (or the pause thread while it owns the frames).
#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "common/render/DDSurface.h"
#include "game/data/BlockMap.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/BlockCell.h"
#include "game/data/records/EdCondition.h"
#include "game/data/records/StorySave.h"
#include "game/play/GameChara.h"
#include "game/play/MessageWindow.h"
#include "game/play/PauseThread.h"
#include "game/play/PlayItems.h"
#include "game/play/PlayActivation.h"
#include "game/play/PlayOutcome.h"
#include "game/play/PlayPictures.h"
#include "game/play/PlayReplay.h"
#include "game/play/PlayScreen.h"
#include "game/play/PlayShots.h"
#include "game/shell/Scene.h"

class cEdCommand;
class cGameShot;
class cInputState;

// What the flows run now: the chara whose flows run, the flow and the
// command (null between them).
struct cRunningFlow {
    cGameChara* chara = nullptr;
    cGameFlow* flow = nullptr;
    cGameCommand* command = nullptr;
};

// Answer codes of the play code.
enum ePlayAnswer : int32_t { PLAY_GO_ON = 0, PLAY_CLEAR = 1, PLAY_DIE = 2 };
constexpr int32_t kFactionCount = 8;
constexpr int32_t kStageVarCount = 255;
constexpr int32_t kMapMargin = 10;  // cells around the stage in the block map
constexpr int32_t kBackSurface = 55;   // surface table entry of background layer 0
constexpr int32_t kBackLayerCount = 8; // layers with a surface of their own

// The answer of an edge scan: the deciding cell and its attribute. reread:
// the attribute is to be asked again with GetHitAttr, as the tests always
// did before (a cell with conditions checks them once more; a scan that
// found no cell answers cell 0). conditions: a sampled cell has conditions.
struct cEdgeHit {
    int32_t index = 0;
    int32_t attr = -1;
    int32_t dist = 0;
    bool reread = true;
    bool conditions = false;
    // The stronger attribute, or an equally strong one strictly nearer to
    // the middle (horizontal edges; the vertical ones offer distance 0).
    void Offer(int32_t i, int32_t a, int32_t d, bool conditional)
    {
        if (a > attr || (a == attr && d < dist)) {
            attr = a;
            index = i;
            dist = d;
            reread = conditional;
        }
    }
};

class cPlayScene : public cScene {
public:
    cPlayScene();
    ~cPlayScene() override;

    // ---- states (PlayScene_states.cpp) ----
    // Prepares the stage: the life of entering it (from another scene), then SetStage.
    int Run() override;
    void Init() override;
    void FadeIn() override;
    void FadeOut() override;
    // 1 in stage test play; 1 with infinite lives; 0 with none left (kept
    // at what they are); else one life is used and 1 returned.
    static int32_t UseLife(int32_t& spareLives, int32_t stageTestPlay);
    void ResetForStage();
    // 1 when Space is held: the state and sub-state are saved (sound 4).
    int32_t CheckPauseKey();
    // The pause menu offers a retry: a free-play stage, or a cleared story
    // or challenge world whose mode's option allows it.
    bool RetryOffered() const;
    // The frame's picture (the stage drawing comes with the play drawing).
    void Draw(int32_t full, int32_t frozen, int32_t sound, int32_t banner);
    // Player 1's screen place; a dying player's end leads on (retry, game over).
    void DrawPlayer(int32_t frozen);

    // ---- set-up (PlayScene_stage.cpp) ----
    // Builds the world from the loaded stage (Stage) and its run-time copy
    // (PlayStage). restore: PlayStage is first restored from Stage; entry:
    // the stage is entered (not a retry). False when the block map cannot be
    // made (the program is asked to close).
    bool SetStage(int32_t restore, int32_t entry);
    // The placed chara and its clones at the end of the chara list.
    void SpawnPlacedChara(int32_t cellX, int32_t cellY, const cEdChara& placed, const cGameItem* held);
    // A chara and its clones from a definition at (x, y) in stage pixels;
    // noDrop clears the drop item, lifeTime in 1/10 s (0 unlimited).
    void SummonChara(double x, double y, int32_t facing, int32_t noDrop, int32_t lifeTime, const cEdChara& def);
    // An item from a definition at a map position; lifeTime in 1/10 s (0 none).
    void SpawnItem(double x, double y, const cEdItem& def, int32_t lifeTime);
    // Writes (mode 0), erases (1) or toggles (2) the cell at map position (x, y).
    void SummonBlock(double x, double y, int32_t mode, int32_t failOnPlayer, int32_t failOnChara,
                     const cEdBlock& block);
    // Marks the charas inside a summoned cell; 1 when the summon must be undone.
    int32_t CheckPlayersInCell(int32_t cellX, int32_t cellY, int32_t failOnPlayer, int32_t failOnChara);
    // Removes a chara: the charas that target it lose their target, it
    // leaves its faction list, its node is erased and the object deleted. A
    // chara walk in progress moves past a removed node.
    void DetachChara(cGameComChara* chara);
    // Deletes a chara that never entered the world (dropped at set-up),
    // after taking it out of its target's list.
    void DiscardChara(cGameChara* chara);
    // Deletes every chara, player and item of the world.
    void ClearWorld();
    // Cell index of a map pixel position (coordinates truncated, then
    // shifted); -1 (an empty cell) left of or above the world.
    int32_t CellIndexAt(double x, double y) const
    {
        if (x < 0 || y < 0)
            return -1;
        return CellIndex(static_cast<int32_t>(x) >> 5, static_cast<int32_t>(y) >> 5);
    }
    // Cell index of map cell (cx, cy); -1 outside the rows.
    int32_t CellIndex(int32_t cx, int32_t cy) const
    {
        // Left of or above the world, or right of the row: no cell (an empty
        // one is read there).
        const cScrollAxis& ax = m_Screen.AxisX();
        if (cx < 0 || cy < 0 || cx >= ax.m_nPitch)
            return -1;
        return cx + (cy << ax.m_nShift);
    }
    // The block map cell of an index; a scratch empty cell outside the map.
    const cBlockCell& Cell(int32_t index) const { return BlockMap.Cell(index); }
    int32_t SubSteps() const;

    // ---- block collision (PlayScene_block.cpp) ----
    // The hit attribute of a cell for a faction: 0 where its conditions do
    // not hold, where the faction is exempt, and outside the map. Inline
    // but for the cells with conditions, as moves read it every sub-step.
    int32_t GetHitAttr(int32_t index, int32_t faction)
    {
        if (static_cast<uint32_t>(index) >= BlockMap.AttrCount())
            return 0;
        const cBlockMap::cAttr a = BlockMap.Attrs()[index];
#ifndef NDEBUG
        BlockMap.CheckAttr(a, index);
#endif
        if (a.conditional)
            return ConditionalHitAttr(index, faction);
        return faction == a.exempt ? 0 : a.type;
    }
    int32_t ConditionalHitAttr(int32_t index, int32_t faction);
    int32_t FindBlockOnEdge(const cGameChara& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The better cell along the feet at y = bottom + dy.
    int32_t FindBlockUnderFeet(const cGameChara& c, int32_t dy = 0);
    int32_t FindBlockAtCorners(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t faction);
    int32_t CollideLeft(cGameChara& c);
    int32_t CollideRight(cGameChara& c);
    int32_t CollideTop(cGameChara& c);
    int32_t CollideBottom(cGameChara& c, bool countAirborne = true);
    int32_t CollideX(cGameChara& c);
    int32_t CollideY(cGameChara& c);
    int32_t CollideXBoth(cGameChara& c);
    int32_t CollideYBoth(cGameChara& c);
    void KeepInScreenX(cGamePlayerChara& p);
    int32_t KeepInScreenY(cGamePlayerChara& p);
    int32_t IsBlockedAt(const cGameChara& c);
    // The appearance conditions of block map cell index hold (the held mark
    // kept; a cell outside the map has none).
    bool CheckBlockConditions(int32_t index);

    // ---- one play frame (PlayScene_frame.cpp) ----
    // The Play state's frame without its drawing: quit, pause key, input,
    // play time, time limit, trigger guards and the N sub-steps of the
    // world. 1 when the frame goes on to be drawn, 0 when it ended early
    // (pause, a death, a clear, a restart).
    int32_t UpdatePlay();
    // The activation pass at the start of each sub-step (cPlayActivation):
    // appeared, on-screen and awake marks of player 1, the charas and the items.
    void UpdateActivation();
    // The appearance conditions of a chara (for itself) and of an item (for
    // player 1); the held mark kept as for blocks.
    bool CheckCharaConditions(cGameChara& chara);
    bool CheckItemConditions(cGameItem& item);
    // The rule shared by appearance conditions: an empty list holds; a list
    // held once with its "once" option holds; else the list decides and,
    // holding, sets the held mark.
    static bool ConditionsHold(const cCheckedVector<cEdCondition>& list, int32_t mode, int32_t once, uint8_t& held,
                               const cGameChara* chara);
    // Play frames and the play time in hundredths (at most 599999).
    void CountPlayTime();
    // Unless the time limit is off: every 60th call the limit changes by
    // delta (at most 999); 1 when it reached 0.
    int32_t CountDownTimeLimit(int32_t delta);
    // 2 for a player-operated chara; else Die when not dying (1: a clear follows).
    int32_t KillChara(cGameChara* chara);
    // KillChara with its consequences: 1 clears the stage, 2 kills player 1.
    int32_t DefeatChara(cGameChara* chara);
    // Charas that the flows left to go: player 1 at HP 0 dies (answer 1);
    // else charas asked to vanish are removed and charas at HP 0 defeated.
    // 1 when the frame must end.
    int32_t RemoveDeadCharas();
    // ---- the stage clear (PlayScene_clear.cpp) ----
    // The stage is cleared (sound 14): its results added up, and on its
    // last area (every area in a test play) the ranks this clear reaches.
    void ClearStage();
    // The area's score and results into the stage's; the extra lives its
    // score earns (sound 15 each), at most 99 spare lives.
    void AddStageScores();
    // The result confirmed: the next scene (the play scene again for the
    // next area, which is then loaded), with the world's progress recorded.
    int32_t FinishStage();
    // The clear's results into the ranking lists and file, once.
    void RegisterRanking();
    // Area n of the stage being played ("NAME-n", newest numbered file):
    // false, out empty, without the area switch, for n 0 or when none exists.
    bool GetNextAreaFileName(cString& out, int32_t n) const;
    bool IsLastArea(int32_t n) const;
    // Player 1 dies (sound 8); a clear that follows leads to the StageClear state.
    void KillPlayer();

    // ---- shots (cPlayShots) ----
    cPlayShots& Shots() { return m_Shots; }
    const cPlayShots& Shots() const { return m_Shots; }

    // ---- faction hits (PlayScene_hits.cpp) ----
    // Once per sub-step: shots hurt the charas of other factions (on the
    // sub-steps marked for shot hits), charas of different factions that
    // touch hurt each other, and shots of different factions that meet may
    // vanish. 0, 1 when a defeat cleared the stage, 2 when player 1 died.
    int32_t CheckGroupHits();
    // Shots against the charas of the other factions; a shot that hit
    // something it does not pierce vanishes after it met them all.
    int32_t HitShotsWithCharas();
    // A shot and a chara that meet: trigger 7, the shot's damage (unless it
    // has no effect or the chara is invincible for now), a defeat or the
    // chara's invincibility; vanish is set when the shot is spent.
    int32_t ShotMeetsChara(cGameShot& s, cGameChara& k, bool& vanish);
    // Charas of factions i < j whose ranges against charas overlap.
    int32_t HitCharasWithCharas();
    // Two charas that touch: trigger 4 on both, the contact damage each
    // takes from the other (unless immune), defeats and immunities.
    int32_t CharasMeet(cGameChara& l, cGameChara& n);

    // ---- solid contact (PlayScene_solid.cpp) ----
    // After a chara's move: block charas stop it at the sides and above,
    // stand it on themselves (it rides them) and push it. 2 when it is
    // squeezed between them (or, flying in block mode 2, meets one).
    int32_t SolidContact(cGameChara& c);
    // Settles c against the block charas on one axis (vertical: up and
    // down limits, else the sides).
    void ResolveCharaContacts(cGameChara& c, int32_t vertical);
    // 1 when c's remembered carrier lies within 5 pixels under it.
    int32_t IsTouchingBlockChara(const cGameChara& c) const;
    // The first solid block chara within 5 pixels under c; null when none.
    const cGameComChara* FindCarrierBelow(const cGameChara& c) const;
    // 1 when every corner of c, now or as it was in r, lies in a block chara.
    int32_t PushOutOfBlockCharas(const cGameChara& c, const cRectD& r) const;
    // Before a rider moves: its carrier's move since it was remembered is
    // added to its speed (triggers 16 and 17 on the carrier).
    void MoveWithCarrier(cGameChara& c);
    // 1 when a solid block chara overlaps c (never for a chara that flies
    // through blocks).
    int32_t IsBlockedBySolidChara(const cGameChara& c) const;
    // The same for c placed at r, also ignoring the block chara ignoredId.
    int32_t FindSolidCharaAt(const cGameChara& c, const cRectD& r, int32_t ignoredId) const;
    // The block map blocks c at the corners of its cell rectangle.
    bool BlockedByMap(const cGameChara& c);
    // ---- items and the block under the player (cPlayItems) ----
    cPlayItems& Items() { return m_Items; }
    const cPlayItems& Items() const { return m_Items; }
    int32_t TakeItem(const cGameItem* item, cGameChara& chara) { return cPlayItems::Take(item, chara); }
    bool ItemMessageShown() const { return m_Items.MessageShown(); }
    void SetItemMessageShown(bool shown) { m_Items.SetMessageShown(shown); }

    // ---- per-stage graphics (PlayScene_graphics.cpp) ----
    // The special bitmaps, swords and effects of the database into their
    // surface vectors (an image that does not load stays empty, logged).
    void LoadCharaExcBmps();
    void LoadSwords();
    // The composed shot sheets from the shot sheet and its mirror: each
    // 16-pixel cell centred in a 32-pixel slot, the rest transparent; their
    // lost marks cleared.
    static void BuildShotSheets();
    void LoadEffects();
    // Those surfaces and the background layers released.
    void ReleaseStageGraphics();
    // The background surfaces named after the stage's image layers (colour
    // layers and missing layers: no file).
    void SetBackgroundFiles();
    // The dark overlay of player 1's sight with its clear window (none
    // without a sight mode); one that cannot be made closes the program.
    void CreateSightSurfaces();
    // The part of the overlay that puts the window on player 1.
    void DrawSightOverlay(DDSURFACEDATA* target);

    // ---- drawing (PlayScene_draw.cpp) ----
    // Auto-scrolled layers move by their speed (once per drawn frame).
    void UpdateBackgrounds();
    // The back (front 0) or front layers in list order; the back side fills
    // the screen with colour 16 when it drew nothing.
    void DrawBackgrounds(DDSURFACEDATA* target, int32_t front);
    // The visible cells of the block map's display layer 0 or 1.
    void DrawBlockMap(DDSURFACEDATA* target, int32_t layer);
    // Player 1, the items and the charas, by Z layer when the stage says so.
    void DrawObjects(DDSURFACEDATA* target, int32_t frozen);
    // A chara with its gauges and mark; 1 when its death display ended and
    // it was removed.
    int32_t DrawCharaAll(cGameComChara* c, int32_t frozen);
    // The status window of the system's status items.
    void DrawHud(DDSURFACEDATA* target);
    // The remaining time, with the warning sound once a second.
    void DrawTimeLimit(DDSURFACEDATA* target, int32_t sound);

    // ---- effects and pictures (cPlayPictures) ----
    cPlayPictures& Pictures() { return m_Pictures; }
    const cPlayPictures& Pictures() const { return m_Pictures; }
    void DrawPictures(DDSURFACEDATA* target, int32_t layer, int32_t frozen)
    {
        m_Pictures.DrawPictures(target, layer, frozen);
    }
    void ReleasePictures() { m_Pictures.ReleasePictures(); }

    // ---- the screen: scroll, screen effect, colour, sight (cPlayScreen) ----
    cPlayScreen& Screen() { return m_Screen; }
    const cPlayScreen& Screen() const { return m_Screen; }
    // The running screen effect over the finished frame; frozen: drawn
    // without advancing.
    void RunScreenEffect(int32_t frozen) { m_Screen.RunScreenEffect(*this, frozen); }
    // The colour change over everything (the frame's last step).
    void DrawScreenColor(int32_t frozen) { m_Screen.DrawScreenColor(frozen); }

    // ---- replays (cPlayReplay) ----
    // F1 / F2 saving a recording (1: the frame ends there).
    int32_t CheckReplaySaveKeys() { return m_Replay.CheckSaveKeys(); }

    // ---- world dump (PlayScene_dump.cpp) ----
    // The world as text: scroll, score, random state, then every player,
    // chara and item with position and speed (6 decimals), HP, state, flow
    // and command. For golden files.
    std::string DumpWorld() const;

    cGamePlayerChara* Player1() const;

    // ---- clear, death and scoring (cPlayOutcome) ----
    cPlayOutcome& Outcome() { return m_Outcome; }
    const cPlayOutcome& Outcome() const { return m_Outcome; }

    // ---- what the flows' commands ask of the scene ----
    // What runs now: nested runs save it whole and put it back.
    cRunningFlow& Running() { return m_Running; }
    const cRunningFlow& Running() const { return m_Running; }
    // The ID of a new shot or blade (IDs are never given twice in a stage).
    int32_t TakeId() { return m_nNextId++; }
    int32_t NextId() const { return m_nNextId; }
    // Stage variable index; null outside the list.
    int32_t* StageVar(int32_t index)
    {
        return index >= 0 && static_cast<size_t>(index) < m_StageVars.size() ? &m_StageVars[static_cast<size_t>(index)]
                                                                               : nullptr;
    }
    const std::vector<int32_t>& StageVars() const { return m_StageVars; }
    std::vector<int32_t>& StageVars() { return m_StageVars; }
    // The charas of faction f (0..7); every faction's list.
    const std::list<cGameChara*>& FactionCharas(size_t f) const { return m_FactionCharas[f]; }
    const std::vector<std::list<cGameChara*>>& Factions() const { return m_FactionCharas; }
    // A chara of the world changes to faction f (0..7): it leaves its list
    // for the end of f's.
    void MoveToFaction(cGameChara& c, int32_t f);
    // The sub-step of the frame (1..N) and the sub-steps since the stage began.
    int32_t SubStep() const { return m_nSubStep; }
    int32_t SubStepTotal() const { return m_nSubStepTotal; }
    // The sub-steps on which shots hurt charas (one mark a sub-step).
    const std::vector<uint8_t>& ShotSubSteps() const { return m_SubStepMarks; }
    // The activation pass's awake groups and block charas.
    const cPlayActivation& Activation() const { return m_Activation; }
    // Play frames and the play time in hundredths.
    int32_t PlayFrames() const { return m_nPlayFrames; }
    int32_t PlayTime() const { return m_nPlayTime; }
    // Set by hand where a test starts mid-stage.
    void SetSubStep(int32_t i) { m_nSubStep = i; }
    void SetPlayTime(int32_t frames, int32_t hundredths)
    {
        m_nPlayFrames = frames;
        m_nPlayTime = hundredths;
    }
    // A wait ended by a key: the key reaches the player only once released.
    bool InputLatched() const { return m_bInputLatch != 0; }
    void LatchInput(bool on) { m_bInputLatch = on ? 1 : 0; }
    // The state a pause left, and the banner of the Ready state.
    int32_t SavedState() const { return m_nSavedState; }
    int32_t Banner() const { return m_nBanner; }
    // A toggling summon starts a new volley: each cell turns once in it.
    void ForgetToggledCells() { m_ToggledCells.clear(); }
    // The music a command started is the stage's now (a retry asks again).
    void SetStageMusic(int32_t music) { m_nMusic = music; }
    // The message windows, timer entries and popups, drawn in order.
    std::list<cMessageWindow>& Messages() { return m_Messages; }
    const std::list<cMessageWindow>& Messages() const { return m_Messages; }
    // What the next blocking command's wait does.
    cPauseRequest& PauseRequest() { return m_PauseRequest; }
    // The main window asked to close while the pause thread had the frames.
    bool QuitAsked() const { return m_bQuit != 0; }
    void AskQuit() { m_bQuit = 1; }
    void ClearQuit() { m_bQuit = 0; }

private:
    void AddStateHandlers();
    int StateFadeIn();
    int StateReady();
    int StatePlay();
    int StatePause();
    int StateStageClear();
    int StateRetryMenu();
    int StateGameOver();
    int StateFadeOut();
    // Parts of the frame; each answers 1 when the frame ends.
    int32_t ReadPlayInput();
    int32_t StepWorld(cGamePlayerChara& p);
    // The start of a chara sub-step: the life timers (not while player 1
    // is dying), then the immunity countdowns, contact flags and kept
    // positions of every chara.
    void BeginCharaSubStep(bool dying);
    int32_t BlockCharaPass();
    int32_t PlayerPass(cGamePlayerChara& p);
    int32_t CharaPass();
    int32_t SolidContactFlying(cGameChara& c);
    // A walker's contact with the block charas, in its steps: the contacts
    // of each block chara it touches; pushed down from above, put under
    // one when held between two sides only, or standing on one; the side
    // limits (pushed from both sides with something above: back on x and
    // under the one above); the triggers, the squeeze, the way out of the
    // map and the riding on.
    struct cWalkerContact;
    int32_t SolidContactWalking(cGameChara& c);
    void GatherWalkerContacts(cWalkerContact& w);
    bool SettleVertically(cWalkerContact& w);
    void PushDownFromAbove(cWalkerContact& w);
    void PutUnderBlockChara(cWalkerContact& w, bool upContact);
    void StandOnCarrier(cWalkerContact& w);
    void ApplySideLimits(cWalkerContact& w);
    int32_t FinishWalkerContact(cWalkerContact& w);
    // A walker's contact while no block chara appeared.
    int32_t SolidContactAlone(cGameChara& c);
    // A chara pushed into the map moves back toward each side it has a
    // contact on, a tenth of a pixel at a time (at most 15 steps a side),
    // until the map no longer blocks it.
    void UnstickFromMap(cGameChara& c);
    // A rider that did not land in this call keeps (or finds) its carrier.
    void KeepRiding(cGameChara& c);
    // A chara that its flows (or another's) left at HP 0: defeated, then
    // removed now or left dying on screen; 1 when the frame ends.
    int32_t DefeatAfterFlows(cGameComChara* c);
    // Movement and block collision of a chara: it left the world (vanish)
    // or blocks crushed it.
    void MoveChara(cGameComChara& c, bool& vanish, bool& crushed);
    // After the move: a crushed chara is defeated (sound 9), one that left
    // is removed, else its knockback counts down; 1 when the frame ends.
    int32_t AfterMove(cGameComChara* c, bool vanish, bool crushed);
    void AutoVanish();
    int32_t ResolveHits(cGamePlayerChara& p);
    // The death of player 1 by a collision check, logged with its reason.
    int32_t PlayerDies(const char* reason);
    // Squeezed between opposite contacts: the trace line, the previous
    // position back, then the death.
    int32_t PlayerSqueezed(cGamePlayerChara& p, const char* reason);
    // Walks the chara list calling step (answer nonzero: stop, answered);
    // the walk survives removals of the current chara and of any other
    // (cPlayActivation's walk).
    template <class Step>
    int32_t WalkCharas(Step step);
    // The next area of a clear loaded into the stage; false (area number
    // kept) when there is none or it does not load.
    bool EnterNextArea();
    // The players' status into the stock when the stage asks for it.
    void StoreStatusAfterClear();
    // SetStage (1, entry), then the Ready state.
    void Restart(int32_t entry);
    // The steps of SetStage, in its order: the world emptied; the run-time
    // stage restored from the loaded one (restore 1; a replay reads its
    // file again); the players' definitions with the stock carried in; the
    // stage music asked for (entry: the stage is entered, not retried); the
    // scroll axes (false: a stage of no size, the program closes) and the
    // block map (false: no room, the program closes); the players, the first
    // scroll position, the placed charas and items, the faction lists, the
    // vanish switches; no effect, picture or colour carried over; the
    // sub-steps of the shot hits; the counters and the time limit; the
    // stage-start copies (and fresh key logs); trigger 18 and what it asked
    // to go.
    void EmptyWorld();
    void RestoreStage(int32_t restore);
    std::vector<cEdChara> CarryStockIn();
    void RequestStageMusic(int32_t entry);
    bool BuildBlockMap();
    void SpawnPlayers(const std::vector<cEdChara>& playerDefs);
    void StartScroll();
    void SpawnPlacedObjects();
    void FillFactionLists();
    void SetVanishSwitches();
    void ClearPresentation();
    void MarkShotSubSteps();
    void ResetCounters();
    void TakeStageStart();
    void FireStageStartTriggers();
    // A menu of items texts from firstText: 1 confirmed, 2 cancelled, 0
    // shown (read: the frame's keys act).
    int32_t RunMenu(int32_t firstText, int32_t items, bool read);
    void EnterMenu(int32_t row);

private:

    // ---- scene state ----
    int32_t m_nSavedState = 0, m_nSavedSubState = 0;
    std::vector<std::list<cGameChara*>> m_FactionCharas;
    cPlayShots m_Shots;  // the shots and sword blades, by faction too
    cPlayOutcome m_Outcome;  // the end asked for, the dead mark, the time limit and the clear's ranking
    cPlayReplay m_Replay;  // the recording and playback of player 1's input
    cPlayItems m_Items;  // the item list's writer, the message mark of the items' commands
    cRunningFlow m_Running;
    int32_t m_nSubStep = 0, m_nSubStepTotal = 0;
    int32_t m_nPlayFrames = 0, m_nPlayTime = 0;
    int32_t m_nBanner = 0, m_nBanner2 = 0;
    int32_t m_bInputLatch = 0;
    std::vector<int32_t> m_StageVars;
    int32_t m_aVanish[3] = {};
    int32_t m_nFrameCount = 0;
    int32_t m_nNextId = 0;
    int32_t m_nPlayerCount = 1;
    std::vector<uint8_t> m_SubStepMarks;
    std::vector<int32_t> m_ToggledCells;
    int32_t m_nMusic = -1;         // stage music this scene asked for; -1 another plays
    int32_t m_bQuit = 0;           // the main window asked to close while paused
    cPauseRequest m_PauseRequest;  // what the next blocking command's wait does
    std::list<cMessageWindow> m_Messages;  // message windows, timer entries and popups, drawn in order
    cPlayPictures m_Pictures;  // the effects and pictures shown
    cPlayScreen m_Screen;  // the scroll axes, the screen effect, the colour change and the sight

private:
    // The edge scan of FindBlockOnEdge for edge 0 left, 1 right, 2 top, 3
    // bottom of c: the chosen cell and its attribute for c (conditions
    // checked), answered from the chara's edge memo where it repeats a scan.
    struct cEdgeAnswer {
        int32_t index, attr;
    };
    cEdgeAnswer CharaEdge(const cGameChara& c, int32_t edge, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    cEdgeAnswer ScanAndKeepEdge(const cGameChara& c, int32_t edge, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
#ifndef NDEBUG
    void CheckEdgeMemo(const cGameChara& c, int32_t edge, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
#endif
    // The attribute deciding the side edge at x (edge 0 left, 1 right).
    int32_t SideAttr(const cGameChara& c, int32_t edge, int32_t x);
    // The activation pass's marks, the block charas it gathered and the
    // chara walk in progress.
    cPlayActivation m_Activation;
};

// The play scene while it exists (the scene registers itself).
// Inline: the play code asks for it in most of its steps.
extern cPlayScene* g_lpPlay;
inline cPlayScene& Play() { return *g_lpPlay; }
inline bool HasPlay() { return g_lpPlay != nullptr; }
