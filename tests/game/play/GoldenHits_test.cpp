// Golden runs of charas hurting each other (see GoldenRun.h for adding
// one): the hero walks into the sample game's slimes.
#include "tests/game/play/GoldenRun.h"

using namespace tw_test;

namespace {
class GoldenHits : public GoldenRunTest {};
}

// The hero, given a contact attack of 1, walks right into two patrolling
// slimes: the first (HP 1) hurts it and is defeated at the touch (its score
// counts); the second (HP 3) hurts it again and loses 1 HP a touch, each
// side sparing the other for 30 frames after a hit.
TEST_F(GoldenHits, HeroHurtByASlimeDefeatsIt)
{
    PlainStage(30, 15, 3, 12);
    Solid(0, 29, 13, 14);
    Stage.m_PlacedCharas.Raw().front().m_nBodyHitPower = 1;
    Place(Enemy(), 9, 12);
    cEdChara tough = Enemy();
    tough.m_nHp = 3;
    Place(tough, 16, 12);
    PlayStage.CopyHeaderFrom(Stage);
    Start();
    cGamePlayerChara& hero = *Players.At(0);
    cGameComChara* first = CharaList.Raw().front();
    cGameComChara* second = CharaList.Raw().back();
    const int32_t hp = hero.m_nHp;
    const std::string dumps = Run({{1, 400, kInputRight, 0}}, {60, 120, 400});
    EXPECT_EQ(1, first->m_bDead);
    EXPECT_GE(PlayData.m_nScore, 100);
    EXPECT_LT(second->m_nHp, 3);
    EXPECT_LT(hero.m_nHp, hp - 1);
    ExpectGolden("slime_hits", dumps);
}
