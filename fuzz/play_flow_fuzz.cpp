// Drives the flow triggers of play with arbitrary flows and input: a small
// world whose hero and enemy carry flows made from the bytes (triggers,
// groups, start conditions of every kind with any operator, subject, item,
// index and value, key conditions with any key states, press bounds, mode
// and leniency, short lists of waits, flow and status operations, shots,
// swords and summons of any definition), chara,
// stage and common variables, and player 1's key history either played in
// frame by frame or written as arbitrary runs. Each frame fires triggers
// (also numbers outside the table), runs play frames, and asks the
// key-sequence matcher, the one-key test and the condition lists directly.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/EdShot.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/StorySave.h"
#include "game/play/GameChara.h"
#include "game/play/PlayConditions.h"
#include "game/play/PlayScene.h"
#include "game/shell/Input.h"

namespace {
// Mostly a value around the meaningful range lo..hi, sometimes any value.
template <class T>
T Pick(FuzzedDataProvider& in, T lo, T hi)
{
    return in.ConsumeBool() ? in.ConsumeIntegralInRange<T>(lo, hi) : in.ConsumeIntegral<T>();
}

// A shot, sword or summon definition: few objects a volley (so that a run
// stays short), everything else anywhere in or around its range.
cEdShot MakeShot(FuzzedDataProvider& in)
{
    cEdShot d;
    d.m_byCount = in.ConsumeIntegralInRange<int8_t>(-1, 6);
    d.m_byClones = in.ConsumeIntegralInRange<int8_t>(-1, 3);
    d.m_byFormation = Pick<int8_t>(in, -1, 6);
    for (int16_t& p : d.m_sFormationParam)
        p = Pick<int16_t>(in, -1, 50);
    d.m_byDirection = Pick<int8_t>(in, -1, 13);
    d.m_bAimAtTarget = in.ConsumeIntegral<int8_t>();
    d.m_sAngle = in.ConsumeIntegral<int16_t>();
    d.m_sAnglePerClone = in.ConsumeIntegral<int16_t>();
    d.m_bMirrorRotation = in.ConsumeIntegral<int8_t>();
    d.m_sSpread = Pick<int16_t>(in, 0, 180);
    d.m_bOffsetByAngle = in.ConsumeIntegral<int8_t>();
    d.m_sOffsetX = in.ConsumeIntegral<int16_t>();
    d.m_sOffsetXPerClone = in.ConsumeIntegral<int16_t>();
    d.m_sOffsetY = in.ConsumeIntegral<int16_t>();
    d.m_sOffsetYPerClone = in.ConsumeIntegral<int16_t>();
    d.m_bMirrorX = in.ConsumeIntegral<int8_t>();
    d.m_bMirrorY = in.ConsumeIntegral<int8_t>();
    d.m_sGraphic = in.ConsumeIntegral<int16_t>();
    d.m_bUserFaction = in.ConsumeIntegral<int8_t>();
    d.m_byFaction = Pick<int8_t>(in, -1, 8);
    d.m_byGiant = Pick<int8_t>(in, -1, 4);
    d.m_byMotion = Pick<int8_t>(in, -1, 10);
    for (int16_t& p : d.m_sMotionParam)
        p = Pick<int16_t>(in, -1, 100);
    d.m_bScrollSync = in.ConsumeIntegral<int8_t>();
    d.m_sSpeed = in.ConsumeIntegral<int16_t>();
    d.m_sSpeedPerClone = in.ConsumeIntegral<int16_t>();
    d.m_bAccelOn = in.ConsumeIntegral<int8_t>();
    d.m_sAccel = in.ConsumeIntegral<int16_t>();
    d.m_sAccelPerClone = in.ConsumeIntegral<int16_t>();
    d.m_bRangeOn = in.ConsumeIntegral<int8_t>();
    d.m_sRange = in.ConsumeIntegral<int16_t>();
    d.m_sRangePerClone = in.ConsumeIntegral<int16_t>();
    d.m_bStayAtEnd = in.ConsumeIntegral<int8_t>();
    d.m_bLifetimeOn = in.ConsumeIntegral<int8_t>();
    d.m_sLifetime = in.ConsumeIntegral<int16_t>();
    d.m_sLifetimePerClone = in.ConsumeIntegral<int16_t>();
    d.m_bPassBlocks = in.ConsumeIntegral<int8_t>();
    d.m_bySummonAction = Pick<int8_t>(in, -1, 3);
    d.m_bFailIfHero = in.ConsumeIntegral<int8_t>();
    d.m_bFailIfEnemy = in.ConsumeIntegral<int8_t>();
    d.m_bySummonPalette = Pick<int8_t>(in, -1, 2);
    d.m_sSummonIndex = Pick<int16_t>(in, -1, 4);
    d.m_bySummonFaction = Pick<int8_t>(in, -1, 3);
    d.m_bNoScore = in.ConsumeIntegral<int8_t>();
    d.m_bReverseFacing = in.ConsumeIntegral<int8_t>();
    return d;
}

cEdCondition MakeCondition(FuzzedDataProvider& in)
{
    cEdCondition c;
    c.m_byKind = Pick<int8_t>(in, 0, 8);
    c.m_byOwner = Pick<int8_t>(in, -1, 3);
    c.m_byItem = Pick<int8_t>(in, -1, 7);
    c.m_sIndex = Pick<int16_t>(in, -1, 9);
    c.m_nValue = Pick<int32_t>(in, -3, 40);
    c.m_byCompare = Pick<int8_t>(in, -1, 6);
    c.m_byDistanceMode = Pick<int8_t>(in, -1, 7);
    c.m_nRandomMin = in.ConsumeIntegral<int32_t>();
    c.m_nRandomMax = in.ConsumeIntegral<int32_t>();
    c.m_byLeftKind = in.ConsumeIntegral<int8_t>();
    c.m_byLeftScope = in.ConsumeIntegral<int8_t>();
    c.m_byValueSource = in.ConsumeIntegral<int8_t>();
    c.m_byValueOwner = in.ConsumeIntegral<int8_t>();
    c.m_byValueItem = in.ConsumeIntegral<int8_t>();
    c.m_byValueScope = in.ConsumeIntegral<int8_t>();
    c.m_sValueIndex = in.ConsumeIntegral<int16_t>();
    c.m_bPercent = in.ConsumeIntegral<int8_t>();
    return c;
}

cEdKeyCond MakeKeyCondition(FuzzedDataProvider& in)
{
    cEdKeyCond k;
    // A damaged record may hold fewer or more states than the 19 keys.
    const size_t states = in.ConsumeBool() ? kKeyStateCount : in.ConsumeIntegralInRange<size_t>(0, 24);
    k.m_KeyStates.resize(states);
    for (int8_t& s : k.m_KeyStates)
        s = Pick<int8_t>(in, 0, 2);
    k.m_bFacingRelative = in.ConsumeIntegral<int8_t>();
    k.m_sPressMin = Pick<int16_t>(in, -1, 8);
    k.m_sPressMax = Pick<int16_t>(in, -1, 8);
    k.m_bPressAnyLength = in.ConsumeIntegral<int8_t>();
    k.m_byMode = Pick<int8_t>(in, -1, 3);
    return k;
}

cEdFlow MakeFlow(FuzzedDataProvider& in)
{
    cEdFlow f;
    f.m_byTrigger = Pick<int8_t>(in, 0, 19);
    f.m_byId = Pick<int8_t>(in, 0, 3);
    f.m_byGroup = Pick<int8_t>(in, 0, 3);
    f.m_byConditionMode = Pick<int8_t>(in, 0, 2);
    f.m_bOnceSatisfied = in.ConsumeIntegral<int8_t>();
    f.m_byKeyTolerance = Pick<int8_t>(in, 0, 10);
    f.m_bAllowHoldRepeat = in.ConsumeIntegral<int8_t>();
    for (size_t n = in.ConsumeIntegralInRange<size_t>(0, 4); n > 0; --n)
        f.m_Conditions.push_back(MakeCondition(in));
    for (size_t n = in.ConsumeIntegralInRange<size_t>(0, 5); n > 0; --n)
        f.m_KeyConds.push_back(MakeKeyCondition(in));
    // Waits, flow operations and status operations (which change what the
    // conditions read), with any number of parameters; shots, swords and
    // summons with any definition.
    static const int8_t kinds[] = {1, 16, 22, 11, 12, 13, 14, 15};
    for (size_t n = in.ConsumeIntegralInRange<size_t>(0, 3); n > 0; --n) {
        cEdCommand c;
        c.m_byKind = kinds[in.ConsumeIntegralInRange<size_t>(0, 7)];
        if (c.m_byKind >= 11 && c.m_byKind <= 15) {
            c.CreateEdShot();
            *c.m_pShot = MakeShot(in);
        }
        c.m_sTime = in.ConsumeIntegralInRange<int16_t>(-2, 20);
        c.m_bParallel = in.ConsumeIntegral<int8_t>();
        for (size_t p = in.ConsumeIntegralInRange<size_t>(0, 20); p > 0; --p)
            c.m_Params.push_back(Pick<int32_t>(in, -2, 30));
        f.m_Commands.push_back(c);
    }
    return f;
}

// A chara of the stage's 20 x 15 cells, walking, standing on the floor row.
cEdChara MakeChara(FuzzedDataProvider& in, int8_t operation, int16_t cellX)
{
    cEdChara c;
    c.m_byOperation = operation;
    c.m_sGraphic = 1;
    c.m_sCellX = cellX;
    c.m_sCellY = 12;
    c.m_byCopies = 0;
    c.m_byGiant = in.ConsumeIntegralInRange<int8_t>(-1, 3);
    c.m_bTransparent = in.ConsumeIntegral<int8_t>();
    c.m_byFlying = in.ConsumeIntegralInRange<int8_t>(0, 1);
    for (size_t n = in.ConsumeIntegralInRange<size_t>(0, 4); n > 0; --n)
        c.m_Flows.push_back(MakeFlow(in));
    return c;
}

void FillVariables(FuzzedDataProvider& in, std::vector<int32_t>& vars)
{
    for (int32_t& v : vars)
        if (in.ConsumeBool())
            v = in.ConsumeIntegral<int32_t>();
}

// Every key log written as 32 runs of any state and any length a log can
// reach (0 for a fresh log up to the saturated 2^31 - 1).
void WriteKeyLogs(FuzzedDataProvider& in, cInputState& state)
{
    for (auto* logs : {&state.m_DirectionLogs, &state.m_ButtonLogs})
        for (cCheckedVector<cKeyLogEntry>& log : *logs)
            for (cKeyLogEntry& run : log) {
                run.bPressed = in.ConsumeBool() ? 1 : 0;
                run.nFrames = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(0, 12)
                                               : in.ConsumeIntegralInRange<int32_t>(0, INT_MAX);
            }
}

// The direct questions to the matcher and the conditions, on one chara.
void Ask(FuzzedDataProvider& in, cGameChara& c)
{
    const cInputState* input = PlayerInput(InputStates).m_DirectionLogs.empty() ? nullptr : &PlayerInput(InputStates);
    for (cGameFlow& f : c.m_Flows) {
        if (!f.m_lpDef)
            continue;
        c.MatchKeySequence(f.m_KeyConds, in.ConsumeIntegral<int8_t>());
        c.CheckFlowKeyConditions(f);
        CheckFlowConditions(f, c);
        CheckConditionList(f.m_lpDef->m_Conditions, in.ConsumeIntegralInRange<int32_t>(-1, 2), &c);
        if (input)
            for (const cEdKeyCond* k : f.m_KeyConds)
                if (k)
                    c.CheckKeyCondition(*input, *k);
    }
    if (input)
        cGameChara::FirstPressedDirection(*input);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = [] {
        tw_fuzz::UseSmallDatabase();
        return true;
    }();
    (void)once;
    FuzzedDataProvider in(data, size);

    SystemData.m_bReplaySaveKeys = 0;
    SystemData.m_bCompatFlowCheck = in.ConsumeBool();
    tw_fuzz::UseSmallStage();
    Stage.m_PlacedCharas.push_back(MakeChara(in, 0, 2));
    Stage.m_PlacedCharas.push_back(MakeChara(in, 1, in.ConsumeIntegralInRange<int16_t>(0, 19)));
    for (int16_t x = 0; x < 20; ++x) {
        cEdBlock b;
        b.m_sGraphic = 1;
        b.m_byBlockType = 1;
        b.m_sCellX = x;
        b.m_sCellY = 13;
        Stage.m_PlacedBlocks.push_back(b);
    }
    PlayStage.CopyHeaderFrom(Stage);
    PlayStage.m_nHitLevel = in.ConsumeIntegralInRange<int32_t>(1, 19);
    InputStates.clear();
    PlayerInput(InputStates).InitKeyLog();
    PlayData.m_CommonVars.resize(8);
    FillVariables(in, PlayData.m_CommonVars.Raw());

    {
        std::unique_ptr<cPlayScene> scene(new cPlayScene);
        if (scene->SetStage(0, 1)) {
            scene->m_nState = 2;
            scene->m_nSubState = 0;
            scene->StageVars().resize(8);
            FillVariables(in, scene->StageVars());
            cGamePlayerChara* hero = scene->Player1();
            std::vector<cGameChara*> charas;
            if (hero)
                charas.push_back(hero);
            for (cGameComChara* c : CharaList)
                charas.push_back(c);
            for (cGameChara* c : charas) {
                c->m_Vars.resize(in.ConsumeIntegralInRange<size_t>(0, 8));
                FillVariables(in, c->m_Vars);
                // Set-up makes player 1 every chara's target; some go without.
                if (in.ConsumeBool() && c->m_lpTarget) {
                    auto& v = c->m_lpTarget->m_TargetedBy;
                    v.erase(std::remove(v.begin(), v.end(), c), v.end());
                    c->m_lpTarget = nullptr;
                }
                if (in.ConsumeBool())
                    c->m_nFacing = 0;
            }
            if (in.ConsumeBool())
                WriteKeyLogs(in, PlayerInput(InputStates));
            for (int frame = 0; frame < 64 && in.remaining_bytes() > 0; ++frame) {
                cInputState& state = PlayerInput(InputStates);
                state.m_wDirection = in.ConsumeIntegral<uint16_t>();
                state.m_wButtons = in.ConsumeIntegral<uint16_t>();
                state.m_nDirectionCode = state.GetDirection();
                switch (in.ConsumeIntegralInRange<int>(0, 2)) {
                case 0:
                    // A play frame: the key logs, the guards, the sub-steps.
                    if (scene->m_nState == 2)
                        scene->UpdatePlay();
                    break;
                case 1:
                    state.UpdateKeyLog();
                    for (cGameChara* c : charas)
                        c->FireTrigger(in.ConsumeIntegralInRange<int32_t>(-2, 21));
                    break;
                default:
                    for (cGameChara* c : charas)
                        c->ClearTriggerGuards();
                    break;
                }
                // Play frames may remove charas: ask only the ones still there.
                charas.clear();
                if (scene->Player1())
                    charas.push_back(scene->Player1());
                for (cGameComChara* c : CharaList)
                    charas.push_back(c);
                for (cGameChara* c : charas)
                    Ask(in, *c);
            }
        }
    }
    Stage.SetDefault();
    PlayStage.SetDefault();
    InputStates.clear();
    return 0;
}
