// Charas hurting each other: the damage of a contact hit against defence
// and invincibility, knockback, the immunity that keeps one attacker from
// hurting every sub-step, and the faction pass that pairs charas.
#include <cstdint>

#include "common/platform/Sys.h"
#include "game/data/records/EdStage.h"
#include "tests/game/play/PlayFlowSupport.h"

using namespace tw_test;

namespace {
class PlayHitsTest : public PlayFlowTest {
protected:
    static bool Fired(const cGameChara& c, size_t flow) { return c.m_Flows[flow].m_bRunning != 0; }
    // An enemy of faction f at stage pixel (x, y) (map (x + 320, y + 320)).
    static cGameComChara* At(double x, double y, int8_t faction = 1, int32_t power = 1)
    {
        cGameComChara* c = Chara(x, y);
        c->m_nFaction = faction;
        c->m_Def.m_byFaction = faction;
        c->m_Def.m_nBodyHitPower = power;
        c->m_Def.m_nHp = c->m_nHp = 5;
        auto& lists = Play().m_FactionCharas;
        for (auto& l : lists)
            l.remove(c);
        lists[static_cast<size_t>(faction)].push_back(c);
        return c;
    }
    static void MoveTo(cGameChara& c, double mapX, double mapY)
    {
        c.m_dX = mapX;
        c.m_dY = mapY;
        c.ClampX(2);
        c.ClampY(2);
    }
};
}

TEST_F(PlayHitsTest, ContactDamageAgainstDefenceAndInvincibility)
{
    const struct {
        const char* what;
        int32_t power, defence, hp, maxHp;
        int8_t invincible, impact;
        int32_t hpAfter, result;
        bool trigger1, trigger2;
    } cases[] = {
        {"power less defence", 7, 3, 10, 10, 0, 0, 6, 0, true, false},
        {"defence takes it all, trigger 1 still", 10, 15, 10, 10, 0, 0, 10, 0, true, false},
        {"damage limited to 999999", 2000000, 0, 1500000, 2000000, 0, 0, 500001, 0, true, false},
        {"a negative power heals, defence aside", -5, 100, 3, 10, 0, 0, 8, 0, true, false},
        {"a heal stops at the maximum", -50, 0, 7, 10, 0, 0, 10, 0, true, false},
        {"invincible takes nothing", 7, 0, 10, 10, 1, 0, 10, 0, true, false},
        {"invincible, shots pass: heals still", -3, 0, 5, 10, 2, 0, 8, 0, true, false},
        {"impact alone: trigger 2 only", 0, 0, 10, 10, 0, 4, 10, 0, false, true},
        {"down to 0", 3, 1, 2, 10, 0, 2, 0, 1, true, true},
        {"the lowest power", INT32_MIN, 0, 1, 10, 0, 0, 10, 0, true, false},
    };
    for (const auto& c : cases) {
        cGameComChara* attacker = At(8 * 32, 8 * 32, 0, c.power);
        attacker->m_Def.m_byBodyHitImpact = c.impact;
        cGameComChara* victim = At(9 * 32, 8 * 32);
        victim->m_Def.m_nDefence = c.defence;
        victim->m_Def.m_nHp = c.maxHp;
        victim->m_nHp = c.hp;
        victim->m_Def.m_byInvincible = c.invincible;
        const size_t t1 = WatchTrigger(*victim, 1), t2 = WatchTrigger(*victim, 2);
        EXPECT_EQ(c.result, victim->DamageByChara(*attacker)) << c.what;
        EXPECT_EQ(c.hpAfter, victim->m_nHp) << c.what;
        EXPECT_EQ(c.trigger1, Fired(*victim, t1)) << c.what;
        EXPECT_EQ(c.trigger2, Fired(*victim, t2)) << c.what;
        // The gauge shows the change as it was limited.
        if (c.result == 0 && c.hpAfter != c.hp)
            EXPECT_DOUBLE_EQ((c.hpAfter - c.hp) * 50.0 / c.maxHp, victim->m_HpGauge.m_dChange) << c.what;
        Play().DetachChara(attacker);
        Play().DetachChara(victim);
    }
}

TEST_F(PlayHitsTest, KnockbackFollowsTheAttackersSpeed)
{
    const double g = PlayStage.m_dGravityPerStep;
    const struct {
        const char* what;
        int8_t flying;
        double vx, vy;
        int8_t impact, resist;
        int sx, sy;  // signs of the knockback speeds
    } cases[] = {
        {"walking into it", 0, 2, 0, 4, 0, 1, 0},
        {"a walker's small fall pushes sideways only", 0, -1, 7.9 * g, 4, 0, -1, 0},
        {"a walker falling onto it pushes down", 0, 0, 8 * g, 4, 0, 0, 1},
        {"a flyer pushes along its way", 1, 1, -1, 4, 0, 1, -1},
        {"a negative impact pulls", 1, 1, 0, -4, 0, -1, 0},
        {"resisted whole", 0, 2, 0, 4, 10, 0, 0},
    };
    for (const auto& c : cases) {
        cGameComChara* attacker = At(8 * 32, 8 * 32, 0);
        attacker->m_bFlying = c.flying;
        attacker->m_dVX = c.vx;
        attacker->m_dVY = c.vy;
        attacker->m_Def.m_byBodyHitImpact = c.impact;
        cGameComChara* victim = At(9 * 32, 8 * 32);
        victim->m_Def.m_byImpactResist = c.resist;
        victim->ImpactFromChara(*attacker);
        EXPECT_EQ(c.sx, (victim->m_dKnockVX > 0) - (victim->m_dKnockVX < 0)) << c.what;
        EXPECT_EQ(c.sy, (victim->m_dKnockVY > 0) - (victim->m_dKnockVY < 0)) << c.what;
        EXPECT_EQ(1, victim->m_bKnockActive) << c.what;
        Play().DetachChara(attacker);
        Play().DetachChara(victim);
    }
}

TEST_F(PlayHitsTest, ImmunityLastsItsSettingTimesTheSubSteps)
{
    // N = 3: the hero is invincible 60 x 3 sub-steps after a contact hit.
    PlayStage.m_nHitSubSteps = 3;
    PlayStage.m_nHeroImmune = 60;
    PlayStage.m_nHeroImmuneSame = 0;
    PlayStage.m_nEnemyImmune = 0;
    PlayStage.m_nEnemyImmuneSame = 30;
    cGamePlayerChara& hero = *Players.At(0);
    hero.StartImmunity(7);
    for (int i = 0; i < 179; ++i)
        hero.CountDownImmunity();
    EXPECT_EQ(1, hero.IsImmuneTo(8));
    EXPECT_EQ(1, hero.IsShotImmune());
    hero.CountDownImmunity();
    EXPECT_EQ(0, hero.IsImmuneTo(7));
    EXPECT_EQ(0, hero.IsShotImmune());
    EXPECT_EQ(0, hero.m_nImmunityCount);  // a node of 0 went at the first count
    // An enemy: immune to that attacker only, for 90 sub-steps.
    cGameComChara* e = At(8 * 32, 8 * 32);
    e->StartImmunity(7);
    e->StartImmunity(9);
    EXPECT_EQ(2, e->m_nImmunityCount);
    EXPECT_EQ(0, e->IsShotImmune());
    EXPECT_EQ(0, e->IsImmuneTo(8));
    for (int i = 0; i < 89; ++i)
        e->CountDownImmunity();
    EXPECT_EQ(1, e->IsImmuneTo(7));
    e->CountDownImmunity();
    EXPECT_EQ(0, e->IsImmuneTo(7));
    EXPECT_EQ(0, e->IsImmuneTo(9));
    EXPECT_EQ(0, e->m_nImmunityCount);
    e->CountDownImmunity();
    EXPECT_EQ(0, e->m_nInvincible);  // never below 0
    // A shot hit starts the invincibility only.
    e->StartShotImmunity();
    EXPECT_EQ(0, e->m_nImmunityCount);
}

TEST_F(PlayHitsTest, FactionPassPairsOnlyCharasThatCanHurt)
{
    const struct {
        const char* what;
        int8_t factionB;
        int32_t powerA, powerB;
        int8_t blockB;
        int32_t deadB;
        bool offScreenB;
        int32_t hpA, hpB;
        bool touched;
    } cases[] = {
        {"different factions hurt each other", 2, 1, 2, 0, 0, false, 3, 4, true},
        {"the same faction never", 1, 1, 2, 0, 0, false, 5, 5, false},
        {"one attack only", 2, 0, 2, 0, 0, false, 3, 5, true},
        {"a block chara is solid, not hurtful", 2, 1, 2, 1, 0, false, 5, 5, false},
        {"a dying chara is past hurting", 2, 1, 2, 0, 1, false, 5, 5, false},
        {"off screen spared", 2, 1, 2, 0, 0, true, 5, 5, false},
    };
    for (const auto& c : cases) {
        cGameComChara* a = At(8 * 32, 8 * 32, 1, c.powerA);
        cGameComChara* b = At(8 * 32 + 10, 8 * 32, c.factionB, c.powerB);
        b->m_Def.m_byBlock = c.blockB;
        b->m_bDead = c.deadB;
        const size_t ta = WatchTrigger(*a, 4), tb = WatchTrigger(*b, 4);
        Play().UpdateActivation();
        if (c.offScreenB)
            b->m_bOnScreen = 0;
        EXPECT_EQ(0, Play().CheckGroupHits()) << c.what;
        EXPECT_EQ(c.hpA, a->m_nHp) << c.what;
        EXPECT_EQ(c.hpB, b->m_nHp) << c.what;
        EXPECT_EQ(c.touched, Fired(*a, ta)) << c.what;
        EXPECT_EQ(c.touched, Fired(*b, tb)) << c.what;
        // Once hurt, the same attacker does not hurt again while the node runs.
        EXPECT_EQ(0, Play().CheckGroupHits()) << c.what;
        EXPECT_EQ(c.hpA, a->m_nHp) << c.what;
        EXPECT_EQ(c.hpB, b->m_nHp) << c.what;
        Play().DetachChara(a);
        Play().DetachChara(b);
    }
    // Off screen counts when the stage does not spare it.
    PlayStage.m_bNoDamageOffScreen = 0;
    cGameComChara* a = At(8 * 32, 8 * 32, 1);
    cGameComChara* b = At(8 * 32 + 10, 8 * 32, 2);
    Play().UpdateActivation();
    b->m_bOnScreen = 0;
    EXPECT_EQ(0, Play().CheckGroupHits());
    EXPECT_EQ(4, a->m_nHp);
}

TEST_F(PlayHitsTest, DefeatsScoreAndAnswerForTheStage)
{
    cGamePlayerChara& hero = *Players.At(0);
    auto besideHero = [&](cGameChara& c) { MoveTo(c, hero.m_dX + 4, hero.m_dY); };
    // The hero touches an enemy that can hurt it and that it can hurt.
    hero.m_Def.m_nBodyHitPower = 3;
    cGameComChara* e = At(0, 0, 1, 1);
    e->m_nHp = 2;
    e->m_Def.m_nScore = 100;
    besideHero(*e);
    Play().UpdateActivation();
    const int32_t hp = hero.m_nHp;
    EXPECT_EQ(0, Play().CheckGroupHits());
    EXPECT_EQ(hp - 1, hero.m_nHp);
    EXPECT_EQ(1, e->m_bDead);
    EXPECT_EQ(100, Play().m_nScore);
    EXPECT_EQ(0, hero.IsShotImmune());
    EXPECT_EQ(1, hero.IsImmuneTo(e->m_nId));
    // A dying enemy hurts no more.
    hero.m_Immunity.clear();
    EXPECT_EQ(0, Play().CheckGroupHits());
    EXPECT_EQ(hp - 1, hero.m_nHp);
    // A hero brought to 0 answers 2 (the frame lets it die).
    cGameComChara* f = At(0, 0, 1, 99);
    besideHero(*f);
    Play().UpdateActivation();
    EXPECT_EQ(2, Play().CheckGroupHits());
    EXPECT_EQ(0, hero.m_nHp);
    EXPECT_EQ(0, hero.m_bDead);
    // A defeat while the stage is being cleared answers 1.
    hero.m_nHp = hero.m_Def.m_nHp;
    hero.m_Def.m_byInvincible = 1;
    Play().m_nEndRequest = 1;
    f->m_nHp = 1;
    EXPECT_EQ(1, Play().CheckGroupHits());
    EXPECT_EQ(0, f->m_bDead);
}
