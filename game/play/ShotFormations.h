// Firing: the volleys of a shot or summon command laid out by its formation
// (how the objects of one volley stand and set off), and the motions that
// steer a shot in flight. Positions are map pixels, angles degrees (0 points
// left, 90 up, 180 right, 270 down: speed s at angle a moves by
// (-cos a x s, -sin a x s)). Game thread, inside a chara's flow pass.
#pragma once
#include <cstdint>

class cEdShot;
class cGameChara;
class cGameCommand;
class cGameShot;
struct cShotSlot;

// The angle of a resolved direction code (2 left 0, 3 right 180, 6 up 90,
// 7 down 270, diagonals between); 0 for other codes.
int32_t DirectionAngle(int32_t direction);
// The shot's direction option resolved for the shooter ("前", "後", "前Y",
// "後Y" by its facing, "入力方向" by player 1's direction keys).
int32_t ResolveShotDirection(const cGameChara& shooter, int32_t option);

// Every volley of a shot command into the scene's shot list.
void FireShots(cGameChara& shooter, cGameCommand& cmd, const cEdShot& def);

// One volley of a summon command (blocks, charas, items) laid out by the
// formation; an index past the chosen palette's list, or a chara that is
// not computer-operated, places nothing.
void SummonBlocks(cGameChara& user, cGameCommand& cmd, const cEdShot& def);
void SummonCharas(cGameChara& user, cGameCommand& cmd, const cEdShot& def);
void SummonItems(cGameChara& user, cGameCommand& cmd, const cEdShot& def);

// The formation handlers (index = "フォーメーション"): lay out the slot and
// make its objects through SpawnFromFormation. kind: the command's kind.
typedef void (*tShotFormation)(int32_t kind, cGameChara& user, const cEdShot& def, cShotSlot& slot);
constexpr int32_t kFormationCount = 6;
extern const tShotFormation ShotFormationTable[kFormationCount];

// The object of one slot by the command kind: a shot (11) into the scene,
// a block (13), chara (14) or item (15) summoned; other kinds nothing.
void SpawnFromFormation(int32_t kind, const cShotSlot& slot, cGameChara& user, const cEdShot& def);

// Angle in whole degrees from a map point to the user's target (180 facing
// right, 0 facing left without one); the slot's speed follows the aim when
// the screen carries the target.
int32_t AimAngleAtTarget(int32_t x, int32_t y, cGameChara& user, const cEdShot& def, cShotSlot& slot);

// The motion routine of the shot's "移動タイプ", once per sub-step before its
// speed is applied; a kind outside the table does nothing.
void RunShotMotion(cGameShot& shot);
