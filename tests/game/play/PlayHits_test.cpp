// Charas and shots hurting each other: the damage of a contact hit against
// defence and invincibility, knockback, the immunity that keeps one
// attacker from hurting every sub-step, the faction pass that pairs charas,
// shots that hit charas (piercing, blades, the sub-steps marked for shot
// hits) and shots that put each other out.
#include <algorithm>
#include <cstdint>

#include "common/platform/Sys.h"
#include "game/data/records/EdStage.h"
#include "game/play/GameShot.h"
#include "tests/game/play/PlayFlowSupport.h"

using namespace tw_test;

namespace {
// The tests work at two depths. Some call one method, such as DamageByChara or DamageByShot, and
// read its result. Others lay objects over each other and run the whole CheckGroupHits pass. In
// both, HP, faction, power and flags are written straight into the objects before the call.
class PlayHitsTest : public PlayFlowTest {
protected:
    // flow is the index that WatchTrigger returned for this same chara. The flow has to be added
    // before the hit, or there is nothing for the trigger to start.
    static bool Fired(const cGameChara& c, size_t flow) { return c.m_Flows[flow].m_bRunning != 0; }
    // An enemy of faction f at stage pixel (x, y) (map (x + 320, y + 320)).
    static cGameComChara* At(double x, double y, int8_t faction = 1, int32_t power = 1)
    {
        cGameComChara* c = Chara(x, y);
        // The faction is held both in the play's faction lists and in the chara's definition, so
        // both are set to the same value.
        Play().MoveToFaction(*c, faction);
        c->m_Def.m_byFaction = faction;
        c->m_Def.m_nBodyHitPower = power;
        // The definition holds the maximum and m_nHp the current value. With both at 5, a hit of
        // power 2 reads as 3 and a heal has no room.
        c->m_Def.m_nHp = c->m_nHp = 5;
        return c;
    }
    // Takes map pixels, while At takes stage pixels: stage x 256 is map x 576, because of the
    // margin of 320.
    static void MoveTo(cGameObject& c, double mapX, double mapY)
    {
        c.m_dX = mapX;
        c.m_dY = mapY;
        c.ClampX(2);
        c.ClampY(2);
    }
    // A shot (or a blade) of faction f with power, its 16 x 16 hit area
    // where c's range against shots begins.
    static cGameShot* ShotOver(const cGameChara& c, int8_t faction, int32_t power, bool blade = false)
    {
        // This local ends with the function, so callers must work with the pointer that AddShot
        // returns, which is also the one Alive looks for.
        cGameShot s;
        s.m_nFaction = faction;
        s.m_Def.m_byFaction = faction;
        s.m_Def.m_nPower = power;
        s.m_bIsShot = blade ? 0 : 1;
        // The drawn size and the hit size are equal, so the hit area needs no offset to line up
        // with the object.
        s.m_nWidth = s.m_nHeight = s.m_nHitWidth = s.m_nHitHeight = 16;
        s.m_bFlying = 1;
        cGameShot* added = Play().Shots().AddShot(s);
        Over(*added, c);
        return added;
    }
    // Uses the victim's range against shots, not its position, so the overlap holds even where
    // that range is offset from the chara.
    static void Over(cGameShot& s, const cGameChara& c) { MoveTo(s, c.m_HitShot.m_Rect.left, c.m_HitShot.m_Rect.top); }
    // Only compares pointers and never reads through s, so it may be asked about a shot that has
    // already been removed. Ask before adding another shot, since a new one could get the same
    // address.
    static bool Alive(const cGameShot* s)
    {
        const auto& l = Play().Shots().All();
        return std::find(l.begin(), l.end(), s) != l.end();
    }
    // Runs one sub-step's hit pass. The sub-step is set first because it decides whether shots may
    // hit charas, and activation is refreshed for objects just placed or moved. The pass has to
    // answer 0 here, so cases that expect 1 or 2 call CheckGroupHits themselves.
    static void Hits(int32_t subStep = 1)
    {
        Play().SetSubStep(subStep);
        Play().UpdateActivation();
        EXPECT_EQ(0, Play().CheckGroupHits());
    }
};
}

TEST_F(PlayHitsTest, ContactDamageAgainstDefenceAndInvincibility)
{
    const struct {
        const char* what;
        // Damage is power less defence, so 7 against 3 takes 10 HP to 6. One hit takes at most
        // 999999, so 1500000 falls to 500001. A negative power skips defence: -5 against defence
        // 100 lifts 3 to 8.
        int32_t power, defence, hp, maxHp;
        int8_t invincible, impact;
        // The result is 1 only in the row where HP reaches 0: power 3 less defence 1 takes the
        // last 2.
        int32_t hpAfter, result;
        // Trigger 1 goes with a power other than 0, even when defence or invincibility leaves no
        // damage. Trigger 2 goes with an impact other than 0, so one hit can start both.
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
        // Heals stop at this maximum. INT32_MIN as power is the extreme case, since its negation
        // does not fit in 32 bits; HP must still end at 10.
        victim->m_Def.m_nHp = c.maxHp;
        victim->m_nHp = c.hp;
        victim->m_Def.m_byInvincible = c.invincible;
        const size_t t1 = WatchTrigger(*victim, 1), t2 = WatchTrigger(*victim, 2);
        EXPECT_EQ(c.result, victim->DamageByChara(*attacker)) << c.what;
        EXPECT_EQ(c.hpAfter, victim->m_nHp) << c.what;
        EXPECT_EQ(c.trigger1, Fired(*victim, t1)) << c.what;
        // The gauge change is the HP change scaled so that the full maximum is 50. A power of -50
        // at HP 7 of 10 heals only 3, so the gauge must show 3 * 50 / 10 = 15, not 250.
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
    // Falling speeds in the table are multiples of one step's gravity, so the limit holds for
    // whatever gravity the stage has. A walker falling at 7.9 steps' worth does not push down, one
    // at 8 does.
    const double g = PlayStage.m_dGravityPerStep;
    const struct {
        const char* what;
        int8_t flying;
        double vx, vy;
        // A resistance of 10 cancels an impact of 4 completely, and a negative impact turns the
        // direction round.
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
        // Positive gives 1, negative -1 and zero 0, so the case fixes the direction and leaves the
        // exact speed open.
        EXPECT_EQ(c.sx, (victim->m_dKnockVX > 0) - (victim->m_dKnockVX < 0)) << c.what;
        EXPECT_EQ(c.sy, (victim->m_dKnockVY > 0) - (victim->m_dKnockVY < 0)) << c.what;
        // The knockback counts as active even in the row where resistance leaves both speeds at 0.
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
    // The plain setting protects against everyone, the "Same" setting only against the attacker
    // that hit. The hero gets only the first kind here and the enemy only the second.
    PlayStage.m_nEnemyImmuneSame = 30;
    cGamePlayerChara& hero = *Players.At(0);
    hero.StartImmunity(7);
    // 60 x 3 makes 180 counts; this stops one short, so the checks below see the last protected
    // sub-step and the next count ends it.
    for (int i = 0; i < 179; ++i)
        hero.CountDownImmunity();
    // Asks about attacker 8 although 7 made the hit: the hero's invincibility covers attackers
    // that never touched it.
    EXPECT_EQ(1, hero.IsImmuneTo(8));
    EXPECT_EQ(1, hero.IsShotImmune());
    hero.CountDownImmunity();
    EXPECT_EQ(0, hero.IsImmuneTo(7));
    EXPECT_EQ(0, hero.IsShotImmune());
    EXPECT_EQ(0, hero.m_nImmunityCount);  // a node of 0 went at the first count
    // An enemy: immune to that attacker only, for 90 sub-steps.
    cGameComChara* e = At(8 * 32, 8 * 32);
    e->StartImmunity(7);
    // A second attacker gets its own node beside the first, and the two run down independently of
    // who is asked about.
    e->StartImmunity(9);
    EXPECT_EQ(2, e->m_nImmunityCount);
    EXPECT_EQ(0, e->IsShotImmune());
    EXPECT_EQ(0, e->IsImmuneTo(8));
    // 30 x 3 makes 90 counts, so after 89 the node for attacker 7 must still hold.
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
        // Each side loses the other's power: with 1 and 2, a falls from 5 to 3 and b from 5 to 4.
        // A power of 0 on one side does not stop the other side from hurting.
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
        // Ten pixels apart, so the two bodies overlap without sharing a position.
        cGameComChara* b = At(8 * 32 + 10, 8 * 32, c.factionB, c.powerB);
        b->m_Def.m_byBlock = c.blockB;
        b->m_bDead = c.deadB;
        const size_t ta = WatchTrigger(*a, 4), tb = WatchTrigger(*b, 4);
        Play().UpdateActivation();
        // The flag is cleared by hand after activation has run. The chara stays where it overlaps
        // a, so the flag is the only difference from the first case.
        if (c.offScreenB)
            b->m_bOnScreen = 0;
        EXPECT_EQ(0, Play().CheckGroupHits()) << c.what;
        EXPECT_EQ(c.hpA, a->m_nHp) << c.what;
        EXPECT_EQ(c.hpB, b->m_nHp) << c.what;
        // Trigger 4 starts on both sides of a pair that touches, including the side that takes no
        // damage.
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
    // At only needs some starting place; this then moves the chara to 4 pixels beside the hero,
    // wherever the hero stands.
    auto besideHero = [&](cGameChara& c) { MoveTo(c, hero.m_dX + 4, hero.m_dY); };
    // The hero touches an enemy that can hurt it and that it can hurt.
    hero.m_Def.m_nBodyHitPower = 3;
    cGameComChara* e = At(0, 0, 1, 1);
    // HP 2 is below the hero's power of 3, so the one touch defeats the enemy while the hero loses
    // 1 from the same contact.
    e->m_nHp = 2;
    e->m_Def.m_nScore = 100;
    besideHero(*e);
    Play().UpdateActivation();
    const int32_t hp = hero.m_nHp;
    EXPECT_EQ(0, Play().CheckGroupHits());
    EXPECT_EQ(hp - 1, hero.m_nHp);
    EXPECT_EQ(1, e->m_bDead);
    EXPECT_EQ(100, PlayData.m_nScore);
    // The contact left the hero immune to this enemy alone, so shots can still hurt it.
    EXPECT_EQ(0, hero.IsShotImmune());
    EXPECT_EQ(1, hero.IsImmuneTo(e->m_nId));
    // A dying enemy hurts no more.
    hero.m_Immunity.clear();
    // With the hero's immunity list emptied, only the enemy's dying state can keep the hero's HP
    // unchanged.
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
    // An unhurt hero rules out the answer 2, so the answer below can come only from the enemy's
    // defeat.
    hero.m_Def.m_byInvincible = 1;
    Play().Outcome().SetEnd(1);
    f->m_nHp = 1;
    EXPECT_EQ(1, Play().CheckGroupHits());
    // With the end already set, a defeat does not mark the chara as dying.
    EXPECT_EQ(0, f->m_bDead);
}

TEST_F(PlayHitsTest, ShotsHurtCharasOfOtherFactions)
{
    const struct {
        const char* what;
        int8_t shotFaction;
        int32_t power;
        // Power, impact or an item makes a touch a hit that spends the shot. Invincible 1 spends
        // it without damage, while 2 lets it through without even trigger 7. Block charas are
        // pierced by passBlockCharas alone: passCharas on its own still spends the shot on them.
        int8_t impact, item, invincible, block, passCharas, passBlockCharas;
        // A running count differs from the invincible setting: the shot stays and nothing is hurt,
        // yet trigger 7 starts.
        int32_t invincibleCount;
        int32_t hp;
        bool shotStays, trigger7, dead;
    } cases[] = {
        {"hurts and vanishes", 0, 2, 0, 0, 0, 0, 0, 0, 0, 3, false, true, false},
        {"the same faction never", 1, 2, 0, 0, 0, 0, 0, 0, 0, 5, true, false, false},
        {"no power, impact or item: a touch only", 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, true, true, false},
        {"an impact alone hits", 0, 0, 3, 0, 0, 0, 0, 0, 0, 5, false, true, false},
        {"an item alone hits", 0, 0, 0, 1, 0, 0, 0, 0, 0, 5, false, true, false},
        {"invincible: hit, unhurt", 0, 2, 0, 0, 1, 0, 0, 0, 0, 5, false, true, false},
        {"invincible, shots pass through", 0, 2, 0, 0, 2, 0, 0, 0, 0, 5, true, false, false},
        {"invincibility running: a touch only", 0, 2, 0, 0, 0, 0, 0, 0, 5, 5, true, true, false},
        {"pierces charas", 0, 2, 0, 0, 0, 0, 1, 0, 0, 3, true, true, false},
        {"pierces charas, not block charas", 0, 2, 0, 0, 0, 1, 1, 0, 0, 3, false, true, false},
        {"pierces block charas", 0, 2, 0, 0, 0, 1, 0, 1, 0, 3, true, true, false},
        {"defeats", 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, false, true, true},
    };
    for (const auto& c : cases) {
        cGameComChara* k = At(8 * 32, 8 * 32);
        k->m_Def.m_byInvincible = c.invincible;
        k->m_Def.m_byBlock = c.block;
        k->m_nInvincible = c.invincibleCount;
        const size_t t7 = WatchTrigger(*k, 7);
        cGameShot* s = ShotOver(*k, c.shotFaction, c.power);
        s->m_Def.m_byImpact = c.impact;
        s->m_Def.m_byItemSource = c.item;
        s->m_Def.m_bPassCharas = c.passCharas;
        s->m_Def.m_bPassBlockCharas = c.passBlockCharas;
        Hits();
        EXPECT_EQ(c.hp, k->m_nHp) << c.what;
        EXPECT_EQ(c.shotStays, Alive(s)) << c.what;
        EXPECT_EQ(c.trigger7, Fired(*k, t7)) << c.what;
        EXPECT_EQ(c.dead, k->m_bDead != 0) << c.what;
        // A spent shot has already left the list, so only a surviving one is removed here.
        if (Alive(s))
            Play().Shots().RemoveShot(s);
        Play().DetachChara(k);
    }
}

TEST_F(PlayHitsTest, AShotsItemGoesToTheHeroWhomeverItHits)
{
    CommonPalette.m_Items.At(1) = MakeItem(0, {AddScore(5)});
    CommonPalette.m_Items.At(2) = MakeItem(0, {AddScore(7), Clear(2)});
    cGamePlayerChara& hero = *Players.At(0);
    const struct {
        const char* what;
        int8_t shotFaction;
        bool atHero;
        int16_t item;
        int32_t invincibleCount;
        int32_t answer, score;
    } cases[] = {
        {"an enemy hit", 0, false, 1, 0, 0, 5},
        {"the hero hit by an enemy's shot", 1, true, 1, 0, 0, 5},
        {"an item that clears the stage answers for it", 0, false, 2, 0, 1, 7},
        {"a chara that cannot be hurt now gives nothing", 0, false, 1, 5, 0, 0},
    };
    for (const auto& c : cases) {
        PlayData.m_nScore = 0;
        // The clearing item leaves the end set, which would change the answers of the rows after
        // it.
        Play().Outcome().SetEnd(0);
        // The cast gives both branches a common type, as the two chara classes do not convert to
        // each other.
        cGameChara* k = c.atHero ? static_cast<cGameChara*>(&hero) : At(8 * 32, 8 * 32);
        k->m_nInvincible = c.invincibleCount;
        // Power 0 leaves the item as the only reason for this shot to count as a hit.
        cGameShot* s = ShotOver(*k, c.shotFaction, 0);
        s->m_Def.m_byItemSource = 1;
        s->m_Def.m_sItem = c.item;
        Play().SetSubStep(1);
        Play().UpdateActivation();
        EXPECT_EQ(c.answer, Play().CheckGroupHits()) << c.what;
        EXPECT_EQ(c.score, PlayData.m_nScore) << c.what;
        // The hero is shared by the rows, so invincibility gained from a hit must not reach the
        // next one.
        k->m_nInvincible = 0;
        if (Alive(s))
            Play().Shots().RemoveShot(s);
        if (!c.atHero)
            Play().DetachChara(static_cast<cGameComChara*>(k));
    }
}

TEST_F(PlayHitsTest, PiercingShotsAndBladesHurtEachCharaOnce)
{
    // Three charas in a row; the shot passes over each in turn, staying a
    // few sub-steps over each.
    for (const bool blade : {false, true}) {
        cGameComChara* row[3] = {At(6 * 32, 8 * 32), At(8 * 32, 8 * 32), At(10 * 32, 8 * 32)};
        // A blade cuts on without the switch.
        cGameShot* s = ShotOver(*row[0], 0, 1, blade);
        s->m_Def.m_bPassCharas = blade ? 0 : 1;
        for (cGameComChara* k : row) {
            Over(*s, *k);
            // Every call runs at sub-step 1, so the marking of sub-steps is not what prevents a
            // second and third hit. Each chara must still lose just 1.
            for (int i = 0; i < 3; ++i)
                Hits();
        }
        for (cGameComChara* k : row)
            EXPECT_EQ(4, k->m_nHp) << blade;
        // The shot remembers whom it has hit, one entry for each chara however long it stayed over
        // it.
        EXPECT_EQ(3u, s->m_HitCharas.size()) << blade;
        // A chara removed leaves the lists of the shots that hit it.
        Play().DetachChara(row[1]);
        EXPECT_EQ(2u, s->m_HitCharas.size()) << blade;
        Play().Shots().RemoveShot(s);
        Play().DetachChara(row[0]);
        Play().DetachChara(row[2]);
    }
    // A shot that does not pierce is spent on the first.
    cGameComChara* a = At(6 * 32, 8 * 32);
    cGameShot* s = ShotOver(*a, 0, 1);
    Hits();
    EXPECT_FALSE(Alive(s));
    EXPECT_EQ(4, a->m_nHp);
}

TEST_F(PlayHitsTest, ShotsHitCharasOnlyOnTheMarkedSubSteps)
{
    // One shot hit a frame at N = 5: the first sub-step only.
    PlainStage(20, 15, 1, 13);
    PlayStage.m_nHitLevel = 5;
    PlayStage.m_nHitStep = 1;
    // The hit settings are written before SetStage, and the next line confirms that they gave 5
    // sub-steps.
    ASSERT_TRUE(Play().SetStage(0, 1));
    ASSERT_EQ(5, Play().SubSteps());
    cGameComChara* k = At(8 * 32, 8 * 32);
    cGameShot* s = ShotOver(*k, 0, 1);
    // The unmarked sub-steps come first. Starting with 1 would spend the shot at once and leave
    // nothing to test on the others.
    for (int32_t i = 2; i <= 5; ++i)
        Hits(i);
    EXPECT_EQ(5, k->m_nHp);
    EXPECT_TRUE(Alive(s));
    Hits(1);
    EXPECT_EQ(4, k->m_nHp);
    EXPECT_FALSE(Alive(s));
}

TEST_F(PlayHitsTest, ShotsThatVanishOnShotsPutEachOtherOut)
{
    const struct {
        const char* what;
        int8_t factionQ;
        // Strength is compared only when both shots have the switch. Strength 9 with it still goes
        // out against strength 1 without it, and the other stays.
        int8_t vanishP, strengthP, vanishQ, strengthQ;
        bool pStays, qStays;
    } cases[] = {
        {"equal strength: both go", 2, 1, 3, 1, 3, false, false},
        {"the weaker goes", 2, 1, 2, 1, 5, false, true},
        {"the weaker goes, the other way", 2, 1, 5, 1, 2, true, false},
        {"against one without the switch: it goes alone", 2, 1, 9, 0, 1, false, true},
        {"neither has the switch", 2, 0, 3, 0, 3, true, true},
        {"the same faction", 1, 1, 3, 1, 3, true, true},
    };
    // The shots lie over a chara of a third faction, which they touch but
    // do nothing to.
    cGameComChara* k = At(8 * 32, 8 * 32, 3);
    for (const auto& c : cases) {
        // Power 0 keeps both shots from being spent on the chara beneath, so a missing shot was
        // put out by the other.
        cGameShot* p = ShotOver(*k, 1, 0);
        cGameShot* q = ShotOver(*k, c.factionQ, 0);
        p->m_Def.m_bVanishOnShot = c.vanishP;
        p->m_Def.m_byVanishValue = c.strengthP;
        q->m_Def.m_bVanishOnShot = c.vanishQ;
        q->m_Def.m_byVanishValue = c.strengthQ;
        Hits();
        EXPECT_EQ(c.pStays, Alive(p)) << c.what;
        EXPECT_EQ(c.qStays, Alive(q)) << c.what;
        Play().Shots().Clear();
    }
}

TEST_F(PlayHitsTest, ShotsPushAlongTheirFlightBladesTheWayTheyFace)
{
    const struct {
        const char* what;
        // A shot takes its push from its speed and ignores its facing. A blade does the reverse:
        // facing 1 pushes right even with vx -3, and its vertical speed adds nothing.
        bool blade;
        double vx, vy;
        int32_t facing;
        int sx, sy;
    } cases[] = {
        {"a shot flying left", false, -3, 0, 1, -1, 0},
        {"a shot falling", false, 0, 2, 0, 0, 1},
        {"a blade facing right", true, -3, 0, 1, 1, 0},
        {"a blade facing left", true, 3, 3, 0, -1, 0},
    };
    for (const auto& c : cases) {
        cGameComChara* k = At(8 * 32, 8 * 32);
        cGameShot* s = ShotOver(*k, 0, 0, c.blade);
        s->m_Def.m_byImpact = 5;
        s->m_dVX = c.vx;
        s->m_dVY = c.vy;
        s->m_nFacing = c.facing;
        const size_t t1 = WatchTrigger(*k, 1), t2 = WatchTrigger(*k, 2);
        EXPECT_EQ(0, k->DamageByShot(*s)) << c.what;
        EXPECT_EQ(c.sx, (k->m_dKnockVX > 0) - (k->m_dKnockVX < 0)) << c.what;
        EXPECT_EQ(c.sy, (k->m_dKnockVY > 0) - (k->m_dKnockVY < 0)) << c.what;
        // With power 0 and impact 5 the hit starts trigger 2 but not trigger 1, the same split as
        // for contact hits.
        EXPECT_FALSE(Fired(*k, t1)) << c.what;
        EXPECT_TRUE(Fired(*k, t2)) << c.what;
        // DamageByShot was called directly, outside the pass, so the shot is cleared by hand
        // before the next row.
        Play().Shots().Clear();
        Play().DetachChara(k);
    }
}
