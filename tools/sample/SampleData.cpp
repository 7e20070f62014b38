// The sample game's data: database, system settings, common palette with the
// hero, enemies, blocks and items and their flows, the world map and the
// stages. Written through the record classes, so the files are always in the
// current format.
#include <cstdio>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/record/SerialData.h"
#include "common/util/String.h"
#include "editor/data/CommonVarNames.h"
#include "editor/data/EditConfig.h"
#include "editor/data/EdDatabase.h"
#include "editor/data/PrjOption.h"
#include "game/data/DataPaths.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/EdMove.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdShot.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/EdWorldMap.h"
#include "tools/sample/SampleArt.h"
#include "tools/sample/SampleGame.h"
#include "tools/sample/SampleSongs.h"

namespace sample_game {

namespace {

// ---- database ----

enum eAnime : int16_t { ANIME_NONE, ANIME_ATTACK, ANIME_JUMP, ANIME_HURT };
enum eEffect : int16_t { EFFECT_NONE, EFFECT_SPARK, EFFECT_PUFF };
enum eCharaEffect : int16_t { CEFFECT_NONE, CEFFECT_BURST, CEFFECT_BLINK };
enum ePicture : int16_t { PICTURE_NONE, PICTURE_THE_END };

cDbAnime Anime(const char* name, std::initializer_list<std::pair<int, int>> frames)
{
    cDbAnime a;
    a.m_strName = name;
    a.m_Patterns.clear();
    for (const auto& f : frames) {
        cDbAnimePattern p;
        p.m_nCell = f.first;
        p.m_nTime = f.second;
        a.m_Patterns.push_back(p);
    }
    return a;
}

cDbAnimeSet AnimeSet(const char* name, const cDbAnime& stand, const cDbAnime& walk, const cDbAnime& fly,
                     const cDbAnime& flyMove)
{
    cDbAnimeSet s;
    s.m_strName = name;
    // Frames 10 to 15 of a row are the flashing copies of 0 to 5; no
    // character of the sample blocks or needs other cells in flight.
    s.m_nInvincibleShift = 10;
    s.m_nBlockShift = 0;
    s.m_nFlyShift = 0;
    s.m_Slots.clear();
    for (const cDbAnime* a : {&stand, &walk, &fly, &flyMove})
        s.m_Slots.push_back(*a);
    return s;
}

template <class T>
T FileEntry(const char* name, const char* path)
{
    T e;
    e.m_strName = name;
    e.m_strPath = path;
    return e;
}

cDbEffect Effect(const char* name, const char* path)
{
    cDbEffect e;
    e.m_strName = name;
    e.m_strPath = path;
    e.m_nWidth = 32;
    e.m_nHeight = 32;
    e.m_bAllowGiant = 1;
    e.m_Patterns.clear();
    for (int f = 0; f < 4; ++f) {
        cDbEffectPattern p;
        p.m_nCell = f;
        p.m_nTime = 1;
        e.m_Patterns.push_back(p);
    }
    return e;
}

template <class T>
T KindEffect(const char* name, int32_t kind, std::initializer_list<int32_t> params)
{
    T e;
    e.m_strName = name;
    e.m_nKind = kind;
    int i = 0;
    for (int32_t p : params)
        e.m_Params[i++] = p;
    return e;
}

void MakeDatabase(cDatabase& db)
{
    db.m_Animes.clear();
    db.m_Animes.push_back(Anime("なし", {{0, 1}}));
    db.m_Animes.push_back(Anime("攻撃", {{3, 3}}));
    db.m_Animes.push_back(Anime("ジャンプ", {{4, 10}}));
    db.m_Animes.push_back(Anime("やられ", {{5, 5}}));

    // Set 0 walks on the ground, set 1 flaps its wings.
    db.m_AnimeSets.clear();
    db.m_AnimeSets.push_back(AnimeSet("標準", Anime("立ち", {{0, 10}}), Anime("立ち移動", {{1, 2}, {0, 1}, {2, 2}, {0, 1}}),
                                      Anime("飛行", {{4, 10}}), Anime("飛行移動", {{4, 10}})));
    db.m_AnimeSets.push_back(AnimeSet("はばたき", Anime("立ち", {{1, 2}, {2, 2}}), Anime("立ち移動", {{1, 2}, {2, 2}}),
                                      Anime("飛行", {{1, 2}, {2, 2}}), Anime("飛行移動", {{1, 1}, {2, 1}})));

    db.m_CharaExcBmps.clear();
    db.m_CharaExcBmps.push_back(FileEntry<cDbCharaExcBmp>("なし", ""));

    db.m_SwordTypes.clear();
    cDbSwordType sword;
    sword.m_strName = "ショートソード";
    sword.m_strLeftPath = "bmp\\sword\\SwordL.bmp";
    sword.m_strRightPath = "bmp\\sword\\SwordR.bmp";
    sword.m_Positions.clear();
    for (int k = 0; k < 2; ++k) {
        cDbSwordPos p;
        p.m_nSrcX = k * 32;
        p.m_nWidth = 32;
        p.m_nHeight = 32;
        p.m_nTime = 1;
        sword.m_Positions.push_back(p);
    }
    db.m_SwordTypes.push_back(sword);

    db.m_Effects.clear();
    db.m_Effects.push_back(cDbEffect());
    db.m_Effects.At(0).m_strName = "なし";
    db.m_Effects.push_back(Effect("ヒット", "bmp\\effect\\Spark.bmp"));
    db.m_Effects.push_back(Effect("けむり", "bmp\\effect\\Puff.bmp"));

    db.m_CharaEffects.clear();
    db.m_CharaEffects.push_back(KindEffect<cDbCharaEffect>("なし", 0, {}));
    db.m_CharaEffects.push_back(KindEffect<cDbCharaEffect>("やられ", 1, {5, 0, 32}));
    db.m_CharaEffects.push_back(KindEffect<cDbCharaEffect>("点滅", 6, {10, 2}));

    db.m_ScrEffects.clear();
    db.m_ScrEffects.push_back(KindEffect<cDbScrEffect>("なし", 0, {}));
    db.m_ScrEffects.push_back(KindEffect<cDbScrEffect>("ゆれ", 2, {5, 4, 4}));

    db.m_Pictures.clear();
    db.m_Pictures.push_back(FileEntry<cDbPicture>("なし", ""));
    db.m_Pictures.push_back(FileEntry<cDbPicture>("エンディング", "bmp\\picture\\TheEnd.bmp"));

    db.m_Sounds.clear();
    db.m_Sounds.push_back(FileEntry<cDbSound>("なし", ""));
    for (int s = 1; s < kSoundCount; ++s)
        db.m_Sounds.push_back(FileEntry<cDbSound>(SoundInfo(s).name, SoundInfo(s).path));

    db.m_Bgms.clear();
    db.m_Bgms.push_back(FileEntry<cDbBgm>("なし", ""));
    for (int s = 1; s < kSongCount; ++s)
        db.m_Bgms.push_back(FileEntry<cDbBgm>(SongInfo(s).name, SongInfo(s).path));

    db.m_CharaEffectsRev.clear();
    db.m_ScrEffectsRev.clear();
}

// ---- flows ----

enum eKey { KEY_LEFT = 1, KEY_RIGHT = 2, KEY_Z = 11, KEY_X = 12 };

cEdKeyCond KeyHeld(int key)
{
    cEdKeyCond k;
    k.m_KeyStates.At(key) = 1;
    k.m_bPressAnyLength = 1;
    k.m_sPressMin = 1;
    k.m_sPressMax = 1;
    return k;
}

cEdCommand Command(int kind, int16_t time)
{
    cEdCommand c;
    c.m_byKind = static_cast<int8_t>(kind);
    c.m_sTime = time;
    c.m_Params.clear();
    c.m_Params.resize(FlowCommandParamCount(kind), 0);
    return c;
}

cEdCommand Walk(int direction, int16_t speed, int16_t time)
{
    cEdCommand c = Command(2, time);  // "直線移動"
    c.CreateEdMove();
    c.m_pMove->m_byTargetMode = 0;
    c.m_pMove->m_byDirection = static_cast<int8_t>(direction);
    c.m_pMove->m_bySpecMode = 0;  // time and speed
    c.m_pMove->m_sSpeed = speed;
    return c;
}

cEdCommand GroundPatrol(int16_t speed, int16_t time)
{
    cEdCommand c = Command(3, time);  // "地上折り返し移動": turns at walls and ledges
    c.CreateEdMove();
    c.m_pMove->m_bySpecMode = 0;
    c.m_pMove->m_sSpeed = speed;
    return c;
}

cEdCommand Jump(int mode, int32_t height, int16_t sound)
{
    cEdCommand c = Command(10, 1);  // "ジャンプ"; its time follows from the height
    c.m_Params = {mode, 100, height, 0, height};
    c.m_sSound = sound;
    c.m_sAnime = ANIME_JUMP;
    return c;
}

// "自分の左右にブロックが当たった時": a wall on either side.
constexpr int TRIGGER_WALL = 10;

cEdCommand Turn(int32_t toward)
{
    cEdCommand c = Command(9, 1);  // "向き変更"
    c.m_Params = {toward};
    return c;
}

cEdCommand Wait(int16_t time)
{
    return Command(1, time);  // "ウエイト"
}

cEdCommand Shot(int16_t graphic, int count, int formation, int16_t speed, int32_t power, int16_t sound, bool aim)
{
    cEdCommand c = Command(11, 2);  // "ショット"
    c.CreateEdShot();
    cEdShot& s = *c.m_pShot;
    s.m_byCount = static_cast<int8_t>(count);
    s.m_byFormation = static_cast<int8_t>(formation);
    if (formation == 2) {  // "拡散": spread over an angle
        s.m_sSpread = 40;
        s.m_sFormationParam[0] = 20;
    }
    s.m_byDirection = 0;  // "前"
    s.m_bAimAtTarget = aim ? 1 : 0;
    s.m_sGraphic = graphic;
    s.m_sSpeed = speed;
    s.m_nPower = power;
    s.m_bUserFaction = 1;
    s.m_byGiant = 1;
    s.m_bRangeOn = 1;
    s.m_sRange = 30;
    s.m_sEffect = EFFECT_SPARK;
    c.m_sSound = sound;
    c.m_sAnime = ANIME_ATTACK;
    return c;
}

cEdCommand ShowPicture(int16_t picture, int32_t tenths)
{
    cEdCommand c = Command(31, 1);  // "ピクチャーの表示"
    c.m_Params.At(0) = picture;
    c.m_Params.At(1) = 0;   // centre of the screen
    c.m_Params.At(7) = 100; // size in percent
    c.m_Params.At(8) = 2;   // shown for a time
    c.m_Params.At(9) = tenths;
    c.m_Params.At(10) = 1;  // the game waits meanwhile
    return c;
}

cEdFlow Flow(int trigger, std::initializer_list<cEdCommand> commands)
{
    cEdFlow f;
    f.m_byTrigger = static_cast<int8_t>(trigger);
    for (const cEdCommand& c : commands)
        f.m_Commands.push_back(c);
    return f;
}

cEdFlow KeyFlow(int key, bool holdRepeat, std::initializer_list<cEdCommand> commands)
{
    cEdFlow f = Flow(0, commands);
    f.m_KeyConds.push_back(KeyHeld(key));
    f.m_bAllowHoldRepeat = holdRepeat ? 1 : 0;
    return f;
}

// The item commands share the flow kinds 17 to 36 as item kinds 2 to 21.
cEdCommand ItemCommand(int flowKind, std::vector<int32_t> params)
{
    cEdCommand c;
    c.m_bItemCommand = 1;
    c.m_byKind = static_cast<int8_t>(flowKind - 15);
    c.m_Params.clear();
    for (int32_t p : params)
        c.m_Params.push_back(p);
    c.m_Params.resize(ItemCommandParamCount(c.m_byKind), 0);
    return c;
}

// "ステータスの操作": owner (0 self, 2 system), status, plus a constant.
cEdCommand AddStatus(int32_t owner, int32_t status, int32_t amount)
{
    return ItemCommand(22, {0, 0, 0, owner, status, 1, 0, amount});
}

// "ステータスの操作" of a flow: stage variable n set to a constant.
cEdCommand SetStageVariable(int32_t n, int32_t value)
{
    cEdCommand c = Command(22, 0);
    c.m_Params.At(0) = 1;  // a variable
    c.m_Params.At(1) = 1;  // of the stage
    c.m_Params.At(2) = n;
    c.m_Params.At(5) = 0;  // set
    c.m_Params.At(6) = 0;  // to a constant
    c.m_Params.At(7) = value;
    c.m_bParallel = 1;     // as the editor stores the kinds that do not wait
    return c;
}

// A flow command of kinds 17 to 36 as the item command of the same kind.
cEdCommand AsItemCommand(cEdCommand c)
{
    c.m_bItemCommand = 1;
    c.m_byKind = static_cast<int8_t>(c.m_byKind - 15);
    c.m_Params.resize(ItemCommandParamCount(c.m_byKind), 0);
    return c;
}

// The stage variable that the black knight's defeat sets, and the crown
// waits for.
constexpr int16_t kKnightDefeated = 0;

// ---- palette entries ----

enum eBlockEntry : int16_t {
    PB_GRASS = 1, PB_DIRT, PB_BRICK, PB_STONE, PB_CASTLE_WALL, PB_ITEM_BOX, PB_USED_BOX, PB_SPIKES, PB_SPRING,
    PB_CLOUD, PB_ICE, PB_BRIDGE, PB_LAVA, PB_WATER, PB_GOAL_BASE, kBlockEntries
};
enum eCharaEntry : int16_t { PC_HERO = 1, PC_SLIME, PC_FROG, PC_TURRET, PC_KNIGHT, PC_BAT, kCharaEntries };
enum eItemEntry : int16_t { PI_COIN = 1, PI_HEART, PI_GOAL, PI_LIFE, PI_GEM, PI_CROWN, kItemEntries };

cEdBlock Block(const char* name, int graphic, int type)
{
    cEdBlock b;
    b.m_strName = name;
    b.m_sGraphic = static_cast<int16_t>(graphic);
    b.m_byGraphicSource = 0;
    b.m_byBlockType = static_cast<int8_t>(type);
    return b;
}

cEdChara Chara(const char* name, int graphic, int hp, int faction)
{
    cEdChara c;
    c.m_strName = name;
    c.m_sGraphic = static_cast<int16_t>(graphic);
    c.m_byGraphicSource = 1;
    c.m_nHp = hp;
    c.m_byFaction = static_cast<int8_t>(faction);
    c.m_nHeldItem = -1;
    c.m_bFixedDirection = 0;
    c.m_sDeathEffect = CEFFECT_BURST;
    return c;
}

cEdItem Item(const char* name, int graphic, int16_t sound)
{
    cEdItem i;
    i.m_strName = name;
    i.m_sGraphic = static_cast<int16_t>(graphic);
    i.m_byGraphicSource = 2;
    i.m_sSound = sound;
    return i;
}

void MakePalette(cEdPalette& p)
{
    p.m_Blocks.clear();
    p.m_Blocks.emplace_back();
    p.m_Blocks.push_back(Block("草地", BLOCK_GRASS, 1));
    p.m_Blocks.push_back(Block("土", BLOCK_DIRT, 1));
    p.m_Blocks.push_back(Block("レンガ", BLOCK_BRICK, 1));
    p.m_Blocks.push_back(Block("石", BLOCK_STONE, 1));
    p.m_Blocks.push_back(Block("城壁", BLOCK_CASTLE_WALL, 0));
    cEdBlock box = Block("コインブロック", BLOCK_ITEM_BOX, 1);
    box.m_byItemPalette = 1;  // standing on it gives a coin
    box.m_sItemIndex = PI_COIN;
    p.m_Blocks.push_back(box);
    p.m_Blocks.push_back(Block("空ブロック", BLOCK_USED_BOX, 1));
    p.m_Blocks.push_back(Block("トゲ", BLOCK_SPIKES, 2));
    cEdBlock spring = Block("ジャンプ台", BLOCK_SPRING, 1);
    spring.m_byAction = 1;  // jump
    spring.m_nActionValue = 9;
    p.m_Blocks.push_back(spring);
    p.m_Blocks.push_back(Block("雲", BLOCK_CLOUD, 1));
    cEdBlock ice = Block("氷", BLOCK_ICE, 1);
    ice.m_byAction = 3;  // speed change
    ice.m_nActionValue = 110;
    p.m_Blocks.push_back(ice);
    p.m_Blocks.push_back(Block("橋", BLOCK_BRIDGE, 1));
    p.m_Blocks.push_back(Block("溶岩", BLOCK_LAVA, 2));
    cEdBlock water = Block("水", BLOCK_WATER, 0);
    water.m_bFront = 1;
    p.m_Blocks.push_back(water);
    p.m_Blocks.push_back(Block("ゴール台", BLOCK_GOAL_BASE, 1));

    p.m_Charas.clear();
    p.m_Charas.emplace_back();

    // The hero: arrows walk, Z jumps (higher while held), X shoots.
    cEdChara hero = Chara("主人公", CHARA_HERO, 5, 0);
    hero.m_byOperation = 0;
    hero.m_byZ = 4;
    hero.m_sDeathEffect = CEFFECT_NONE;
    hero.m_Flows.push_back(KeyFlow(KEY_LEFT, true, {Walk(2, 25, 1)}));
    hero.m_Flows.push_back(KeyFlow(KEY_RIGHT, true, {Walk(3, 25, 1)}));
    hero.m_Flows.push_back(KeyFlow(KEY_Z, false, {Jump(1, 5, SOUND_JUMP)}));
    hero.m_Flows.push_back(KeyFlow(KEY_X, false, {Shot(SHOT_HERO, 1, 0, 60, 1, SOUND_SHOT, false)}));
    p.m_Charas.push_back(hero);

    // Enemies (faction 1) hurt by touch.
    cEdChara slime = Chara("スライム", CHARA_SLIME, 1, 1);
    slime.m_nBodyHitPower = 1;
    slime.m_nScore = 100;
    // Its direction fixed, so that it turns away from a wall it walks into
    // (the patrol turns it at ledges).
    slime.m_bFixedDirection = 1;
    slime.m_Flows.push_back(Flow(0, {GroundPatrol(8, 10)}));
    slime.m_Flows.push_back(Flow(TRIGGER_WALL, {Turn(5)}));
    p.m_Charas.push_back(slime);

    cEdChara frog = Chara("カエル", CHARA_FROG, 2, 1);
    frog.m_nBodyHitPower = 1;
    frog.m_nScore = 200;
    frog.m_bFixedDirection = 1;
    frog.m_Flows.push_back(Flow(0, {GroundPatrol(10, 12), Jump(0, 4, SOUND_NONE)}));
    frog.m_Flows.push_back(Flow(TRIGGER_WALL, {Turn(5)}));
    p.m_Charas.push_back(frog);

    cEdChara turret = Chara("砲台", CHARA_TURRET, 3, 1);
    turret.m_nBodyHitPower = 1;
    turret.m_nScore = 300;
    turret.m_bFixedDirection = 1;
    turret.m_Flows.push_back(Flow(0, {Turn(2), Wait(15), Shot(SHOT_FIRE, 1, 0, 25, 1, SOUND_ENEMY_SHOT, true)}));
    p.m_Charas.push_back(turret);

    // The last enemy: patrols, jumps and fires a fan of orbs. Its defeat
    // brings the crown (below), which shows the ending and clears the world:
    // the knight bursts and leaves the hall before the result is shown.
    cEdChara knight = Chara("黒騎士", CHARA_KNIGHT, 20, 1);
    knight.m_byGiant = 2;
    // Turns to the hero before it fires (a turn acts only on a fixed direction).
    knight.m_bFixedDirection = 1;
    knight.m_nBodyHitPower = 2;
    knight.m_nScore = 5000;
    knight.m_Flows.push_back(Flow(0, {GroundPatrol(12, 15), Jump(0, 6, SOUND_BOSS), Turn(2),
                                      Shot(SHOT_ORB, 3, 2, 30, 1, SOUND_ENEMY_SHOT, true), Wait(10)}));
    knight.m_Flows.push_back(Flow(3, {SetStageVariable(kKnightDefeated, 1)}));
    p.m_Charas.push_back(knight);

    cEdChara bat = Chara("コウモリ", CHARA_BAT, 1, 1);
    bat.m_byFlying = 1;
    bat.m_sAnimeSet = 1;
    bat.m_nBodyHitPower = 1;
    bat.m_nScore = 150;
    bat.m_Flows.push_back(Flow(0, {Walk(2, 15, 20), Walk(3, 15, 20)}));
    p.m_Charas.push_back(bat);

    p.m_Items.clear();
    p.m_Items.emplace_back();
    cEdItem coin = Item("コイン", ITEM_COIN, SOUND_COIN);
    coin.m_Commands.push_back(AddStatus(2, 3, 100));  // system score + 100
    p.m_Items.push_back(coin);
    cEdItem heart = Item("ハート", ITEM_HEART, SOUND_HEAL);
    heart.m_Commands.push_back(AddStatus(0, 1, 2));  // the taker's HP + 2
    p.m_Items.push_back(heart);
    cEdItem goal = Item("ゴール", ITEM_GOAL, SOUND_NONE);
    goal.m_Commands.push_back(ItemCommand(17, {0, 1, 0, 0, 0}));  // next stage (or the world cleared)
    p.m_Items.push_back(goal);
    cEdItem life = Item("1UP", ITEM_LIFE, SOUND_HEAL);
    life.m_Commands.push_back(AddStatus(2, 4, 1));  // lives + 1
    p.m_Items.push_back(life);
    cEdItem gem = Item("宝石", ITEM_GEM, SOUND_COIN);
    gem.m_Commands.push_back(AddStatus(2, 3, 500));
    p.m_Items.push_back(gem);
    // Shown once the knight is defeated; taken, it shows the ending picture
    // (the game waits meanwhile) and clears the world.
    cEdItem crown = Item("王冠", ITEM_CROWN, SOUND_HEAL);
    cEdCondition defeated;
    defeated.m_byKind = 2;  // a stage variable
    defeated.m_sIndex = kKnightDefeated;
    defeated.m_byCompare = 0;
    defeated.m_nValue = 1;
    crown.m_Conditions.push_back(defeated);
    crown.m_Commands.push_back(AsItemCommand(ShowPicture(PICTURE_THE_END, 30)));
    crown.m_Commands.push_back(ItemCommand(17, {0, 1, 0, 0, 0}));
    p.m_Items.push_back(crown);
}

// ---- stages ----

class cStageBuilder {
public:
    cStageBuilder(const cEdPalette& palette, const char* name, int width, int16_t bgm, const char* back)
        : m_Palette(palette), m_nW(width), m_Cells(static_cast<size_t>(width) * kH, 0)
    {
        m_Stage.SetDefault();
        m_Stage.m_strName = name;
        int exp = 0;
        while ((1 << exp) < width)
            ++exp;
        m_Stage.m_nWidth = width;
        m_Stage.m_nHeight = kH;
        m_Stage.m_nPitchExp = exp;
        m_Stage.m_nPitch = 1 << exp;
        m_Stage.m_nPixelWidth = width * 32;
        m_Stage.m_nPixelHeight = kH * 32;
        m_Stage.m_nScrollRight = width - 1;
        m_Stage.m_nScrollBottom = kH - 1;
        m_Stage.m_nBgm = bgm;
        m_Stage.m_bBgmLoop = 1;
        m_Stage.m_bShowStageNo = 1;
        m_Stage.m_Backgrounds.At(0).m_bColorFill = back ? 0 : 1;
        m_Stage.m_Backgrounds.At(0).m_strImage = back ? back : "";
        m_Stage.m_Backgrounds.At(0).m_dSpeedX = 0.2;
        m_Stage.m_Backgrounds.At(0).m_dSpeedY = 0.0;
        m_Stage.m_Backgrounds.At(0).m_nColor = 16;
    }

    // Ground from column x0 to x1 - 1: the top block at row top, fill below.
    void Ground(int x0, int x1, int top, int16_t surface, int16_t fill)
    {
        for (int x = x0; x < x1; ++x)
            for (int y = top; y < kH; ++y)
                Put(x, y, y == top ? surface : fill);
    }
    void Row(int x, int y, int n, int16_t block)
    {
        for (int i = 0; i < n; ++i)
            Put(x + i, y, block);
    }
    void Column(int x, int y, int n, int16_t block)
    {
        for (int i = 0; i < n; ++i)
            Put(x, y + i, block);
    }
    void Clear(int x0, int x1)
    {
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < kH; ++y)
                Put(x, y, 0);
    }
    void Put(int x, int y, int16_t block)
    {
        if (x >= 0 && x < m_nW && y >= 0 && y < kH)
            m_Cells[static_cast<size_t>(y) * m_nW + x] = block;
    }
    void Chara(int x, int y, int16_t entry, bool facingRight = false)
    {
        cEdChara c = Placed(m_Palette.m_Charas.At(entry), entry, kCharaGroupCount, x, y);
        // The facing is the placed object's own: its group is not inherited.
        c.m_bFacingRight = facingRight ? 1 : 0;
        c.m_InheritFlags.At(kCharaFacingGroup) = 0;
        m_Stage.m_PlacedCharas.push_back(c);
    }
    void Item(int x, int y, int16_t entry)
    {
        m_Stage.m_PlacedItems.push_back(Placed(m_Palette.m_Items.At(entry), entry, kItemGroupCount, x, y));
    }
    void Coins(int x, int y, int n)
    {
        for (int i = 0; i < n; ++i)
            Item(x + i, y, PI_COIN);
    }

    cEdStage& Finish()
    {
        // Blocks are placed row by row, so the file lists them in map order.
        m_Stage.m_PlacedBlocks.clear();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < m_nW; ++x)
                if (const int16_t b = m_Cells[static_cast<size_t>(y) * m_nW + x])
                    m_Stage.m_PlacedBlocks.push_back(Placed(m_Palette.m_Blocks.At(b), b, kBlockGroupCount, x, y));
        return m_Stage;
    }

    static constexpr int kH = 15;
    static constexpr int kCharaFacingGroup = 5;  // "向き" among the character's property groups

private:
    // A placed object: the palette entry itself at a cell, inheriting every
    // property group from its common-palette entry.
    template <class T>
    static T Placed(const T& entry, int16_t index, int32_t groups, int x, int y)
    {
        T t = entry;
        t.m_sCellX = static_cast<int16_t>(x);
        t.m_sCellY = static_cast<int16_t>(y);
        t.m_byInheritKind = 1;
        t.m_sParentIndex = index;
        t.m_InheritFlags.clear();
        t.m_InheritFlags.resize(groups, 1);
        return t;
    }

    const cEdPalette& m_Palette;
    int m_nW;
    std::vector<int16_t> m_Cells;
    cEdStage m_Stage;
};

// The hero's jump (5 hbl while Z is held) rises about 77 pixels and carries
// it about 98 pixels at its walking speed. On its way through a stage every
// jump it must make leaves it half a cell to spare: no step higher than one
// block, no gap wider than two cells, spikes and lava with room to take off
// before them. Springs throw it about 140 pixels up, onto higher ways.
cEdStage FieldOne(const cEdPalette& pal)
{
    cStageBuilder b(pal, "はじまりの草原 1", 64, SONG_FIELD, "bmp\\back\\Sky.bmp");
    b.Ground(0, 64, 13, PB_GRASS, PB_DIRT);
    b.Clear(22, 24);  // first pit
    b.Clear(41, 43);  // second pit
    // A step up onto the coin bricks.
    b.Put(8, 12, PB_BRICK);
    b.Row(9, 11, 3, PB_BRICK);
    b.Put(10, 11, PB_ITEM_BOX);
    // The spring throws the hero onto the bridge; from there the clouds.
    b.Put(25, 12, PB_SPRING);
    b.Row(27, 10, 4, PB_BRIDGE);
    b.Row(33, 9, 3, PB_CLOUD);
    b.Put(47, 12, PB_BRICK);
    b.Column(48, 11, 2, PB_BRICK);
    b.Ground(58, 64, 12, PB_GOAL_BASE, PB_DIRT);
    b.Chara(2, 12, PC_HERO, true);
    b.Chara(14, 12, PC_SLIME);
    b.Chara(31, 12, PC_SLIME);
    b.Chara(37, 12, PC_FROG);
    b.Chara(45, 8, PC_BAT);
    b.Chara(52, 12, PC_SLIME);
    b.Coins(6, 11, 3);
    b.Coins(28, 8, 4);
    b.Coins(33, 7, 3);
    b.Item(48, 9, PI_HEART);
    b.Item(61, 11, PI_GOAL);
    return b.Finish();
}

cEdStage FieldTwo(const cEdPalette& pal)
{
    cStageBuilder b(pal, "はじまりの草原 2", 72, SONG_FIELD, "bmp\\back\\Dusk.bmp");
    b.Ground(0, 72, 13, PB_GRASS, PB_DIRT);
    b.Put(11, 12, PB_BRICK);
    b.Row(12, 11, 4, PB_BRICK);
    b.Clear(20, 22);  // the pond
    b.Row(20, 13, 2, PB_WATER);
    b.Row(20, 14, 2, PB_WATER);
    b.Put(28, 12, PB_SPIKES);
    b.Put(32, 12, PB_STONE);
    b.Column(33, 11, 2, PB_STONE);
    b.Row(35, 10, 5, PB_BRIDGE);
    b.Row(44, 12, 6, PB_ICE);
    b.Clear(53, 55);
    b.Row(53, 8, 3, PB_CLOUD);
    b.Ground(66, 72, 12, PB_GOAL_BASE, PB_DIRT);
    b.Chara(2, 12, PC_HERO, true);
    b.Chara(9, 12, PC_FROG);
    b.Chara(30, 12, PC_TURRET);
    b.Chara(37, 9, PC_SLIME);
    b.Chara(47, 11, PC_SLIME);
    b.Chara(58, 7, PC_BAT);
    b.Chara(62, 12, PC_TURRET);
    b.Coins(12, 9, 4);
    b.Coins(35, 8, 5);
    b.Item(53, 10, PI_LIFE);  // over the gap: a jump takes it
    b.Item(69, 11, PI_GOAL);
    return b.Finish();
}

cEdStage CastleOne(const cEdPalette& pal)
{
    cStageBuilder b(pal, "魔王の城 1", 64, SONG_CASTLE, "bmp\\back\\Castle.bmp");
    b.Ground(0, 64, 13, PB_STONE, PB_STONE);
    b.Row(0, 0, 64, PB_STONE);
    b.Clear(16, 18);
    b.Row(16, 14, 2, PB_LAVA);
    b.Clear(34, 38);
    b.Row(34, 14, 4, PB_LAVA);
    b.Row(34, 12, 4, PB_BRIDGE);
    b.Row(24, 10, 5, PB_BRICK);
    b.Put(43, 12, PB_STONE);
    b.Column(44, 11, 2, PB_STONE);
    b.Put(51, 12, PB_SPIKES);
    b.Ground(60, 64, 12, PB_GOAL_BASE, PB_STONE);
    b.Chara(2, 12, PC_HERO, true);
    b.Chara(12, 12, PC_SLIME);
    b.Chara(22, 6, PC_BAT);
    b.Chara(27, 9, PC_TURRET);
    b.Chara(41, 12, PC_FROG);
    b.Chara(48, 5, PC_BAT);
    b.Chara(56, 12, PC_TURRET);
    b.Coins(24, 8, 5);
    b.Item(35, 9, PI_HEART);
    b.Item(44, 9, PI_GEM);
    b.Item(62, 11, PI_GOAL);
    return b.Finish();
}

cEdStage CastleTwo(const cEdPalette& pal)
{
    cStageBuilder b(pal, "魔王の城 2", 24, SONG_BOSS, "bmp\\back\\Castle.bmp");
    b.Ground(0, 24, 13, PB_STONE, PB_STONE);
    b.Row(0, 0, 24, PB_STONE);
    b.Column(0, 1, 12, PB_STONE);
    b.Column(23, 1, 12, PB_STONE);
    b.Row(4, 9, 3, PB_BRICK);
    b.Row(17, 9, 3, PB_BRICK);
    b.Chara(3, 12, PC_HERO, true);
    b.Chara(16, 11, PC_KNIGHT);
    b.Item(5, 8, PI_HEART);
    b.Item(18, 8, PI_HEART);
    b.Item(12, 12, PI_CROWN);
    return b.Finish();
}

// The editor's template of a new stage: one screen of ground and the hero.
cEdStage Template(const cEdPalette& pal)
{
    cStageBuilder b(pal, "", 20, SONG_NONE, nullptr);
    b.Ground(0, 20, 13, PB_GRASS, PB_DIRT);
    b.Chara(2, 12, PC_HERO, true);
    return b.Finish();
}

std::string StagePath(const char* name)
{
    char path[64];
    std::snprintf(path, sizeof path, "data\\stg4\\%s.stg4_%u", name, static_cast<unsigned>(g_nDataVersion));
    return path;
}

// ---- world map ----

cEdWorldEventPage Page(int type, int graphic, int world, const char* name, const char* stage)
{
    cEdWorldEventPage p;
    p.m_nType = type;
    p.m_nGraphic = graphic;
    p.m_nWorldNumber = world;
    p.m_bReplayable = 1;
    p.m_strWorldName = name;
    p.m_strStartStage = stage;
    return p;
}

void MakeWorldMap(cEdWorldMap& map)
{
    map.SetDefault();  // 20 x 15 cells and the ten chips of the chip sheet
    map.m_strName = "タルンウィック";
    // An island of grass in the sea, with woods and hills, and a road from
    // the start through the first world and a gate to the castle.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) {
            int chip = CHIP_SEA;
            if (x >= 2 && x <= 17 && y >= 3 && y <= 11)
                chip = (x + y) % 7 == 0 ? CHIP_FOREST : (x * 3 + y) % 11 == 0 ? CHIP_MOUNTAIN : CHIP_GRASS;
            if (y == 7 && x >= 3 && x <= 15)
                chip = CHIP_ROAD;
            if (x == 11 && y == 7)
                chip = CHIP_BRIDGE;
            map.m_Cells.At((y << map.m_nPitchShift) + x) = chip;
        }
    for (int y = 3; y <= 11; ++y)
        map.m_Cells.At((y << map.m_nPitchShift) + 11) = y == 7 ? CHIP_BRIDGE : CHIP_SEA;  // a river
    map.m_nStartX = 3;
    map.m_nStartY = 7;
    map.m_nBgColour = Col(HUE_BLUE, 6);

    map.m_Events.clear();
    cEdWorldEvent field;
    field.m_nX = 6;
    field.m_nY = 7;
    field.m_strName = "草原";
    field.m_Pages.clear();
    field.m_Pages.push_back(Page(WORLD_EVENT_WORLD, 0, 1, "はじまりの草原", StagePath("Field-1").c_str()));
    map.m_Events.push_back(field);

    // The gate opens once the first world is cleared.
    cEdWorldEvent gate;
    gate.m_nX = 10;
    gate.m_nY = 7;
    gate.m_strName = "関所";
    gate.m_Pages.clear();
    cEdWorldEventPage open = Page(WORLD_EVENT_ROAD, 2, 0, "", "");
    open.m_nNeedWorld = 1;
    gate.m_Pages.push_back(open);
    gate.m_Pages.push_back(Page(WORLD_EVENT_WALL, 2, 0, "", ""));
    map.m_Events.push_back(gate);

    cEdWorldEvent castle;
    castle.m_nX = 15;
    castle.m_nY = 7;
    castle.m_strName = "城";
    castle.m_Pages.clear();
    cEdWorldEventPage last = Page(WORLD_EVENT_WORLD, 1, 2, "魔王の城", StagePath("Castle-1").c_str());
    last.m_nGameClear = 2;  // back to the title: the game is over
    castle.m_Pages.push_back(last);
    map.m_Events.push_back(castle);
}

// ---- system settings ----

void MakeSystem(cEdSystem& s, const char* title)
{
    s.SetDefault();
    s.m_strTitle = title;
    s.m_bColourAnimation = 1;
    // The pause menu stands over the stage, and the challenge's second world
    // opens once the first is cleared.
    s.m_bHidePlacedOnPause = 0;
    s.m_bAllWorldsOpen = 0;
    s.m_nChallengeWorlds = 2;
    s.m_bOneUpOnClear = 1;
    s.m_nOneUpScore = 10000;
    s.m_InitialLives = {3, 3, 3, 99};
    s.m_InfiniteLives = {0, 0, 0, 1};
    for (int i = 0; i < kSystemSoundCount; ++i)
        s.m_SoundFiles.At(i) = SystemSoundPath(i);
    s.m_BgmNumbers = {SONG_TITLE, SONG_WORLD_MAP, SONG_CHALLENGE, SONG_OPTION};
}

// Globals that record validation reads (database, common palette) hold the
// sample's own while it is written, and get their old contents back after.
struct cGlobalsScope {
    cDatabase db = Database;
    cEdPalette palette = CommonPalette;
    ~cGlobalsScope()
    {
        Database = db;
        CommonPalette = palette;
    }
};

} // namespace

bool WriteSampleData(const char* title)
{
    cGlobalsScope restore;
    for (const char* d : {"data", "data\\database", "data\\stg4"})
        if (!SysCreateDirectory(d))
            return false;

    MakeDatabase(Database);
    if (!SaveAll(Database))
        return false;

    cEdSystem system;
    MakeSystem(system, title);
    if (!system.SaveFile(DataPath(PATH_SYSTEM)))
        return false;

    MakePalette(CommonPalette);
    if (!CommonPalette.SaveFile(DataPath(PATH_COMMON_PALETTE)))
        return false;

    cEdWorldMap map;
    MakeWorldMap(map);
    if (!map.SaveFile(DataPath(PATH_WORLD_MAP)))
        return false;

    const struct {
        const char* name;
        cEdStage (*make)(const cEdPalette&);
    } stages[] = {
        {"Default", Template},  {"Field-1", FieldOne}, {"Field-2", FieldTwo}, {"Castle-1", CastleOne},
        {"Castle-2", CastleTwo}, {"c01-1", FieldOne},  {"c01-2", FieldTwo},  {"c02-1", CastleOne},
        {"c02-2", CastleTwo},
    };
    for (const auto& s : stages) {
        cEdStage stage = s.make(CommonPalette);
        if (!stage.SaveFile(StagePath(s.name).c_str()))
            return false;
    }
    // The editor's own files of the project: its options (new entries start
    // from the sample's slime, grass and coin) and the names of the common
    // variables (none used).
    cPrjOption option;
    option.m_DefaultBlock = CommonPalette.m_Blocks.At(PB_GRASS);
    option.m_DefaultChara = CommonPalette.m_Charas.At(PC_SLIME);
    option.m_DefaultItem = CommonPalette.m_Items.At(PI_COIN);
    cPaletteContext ctx;
    ctx.common = CommonPalette.Lists();
    cCheckedVector<cEdValInfo> names(1);
    if (!SavePrjOptionFile(option, DataPath(PATH_PRJ_OPTION), ctx) || !SaveValInfo(names, DataPath(PATH_GVAL_INFO)))
        return false;

    // "default\\" is the template of "data\\": a copy of the same files.
    if (SysIsDirectory("default") && !SysRemoveTree("default"))
        return false;
    return SysCopyTree("data", "default");
}

bool WriteEditorSettings()
{
    cEditConfig config;
    config.m_strLastStage = StagePath("Field-1").c_str();
    return SysCreateDirectory("e_data") && SaveEditConfigFile(config, "e_data\\EditConfig.dat");
}

} // namespace sample_game
