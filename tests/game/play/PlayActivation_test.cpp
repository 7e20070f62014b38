// The activation pass and the chara walk: what is on the screen at its four
// borders (charas and items alike), items hidden by their conditions, the
// block charas gathered and leaving at once, and a walk that goes on past
// charas removed or added while it runs (an addition by the last chara's
// step waits for the next walk).
#include "game/play/PlayActivation.h"

#include <string>

#include "tests/game/play/GoldenRun.h"

using namespace tw_test;

namespace {
// A walk over charas named 'A'.. (by their ID), where the step at one of
// them removes some (not deleted) or adds one at the end.
TEST(PlayActivation, TheWalkGoesOnPastWhatItsStepsRemoveOrAdd)
{
    const struct {
        const char* what;
        char at;              // the chara whose step acts
        std::string removes;  // charas it removes, in turn
        bool adds;            // it adds 'E' at the end
        int32_t answer;       // its answer
        std::string walked;
        bool currentGone;     // the walk's chara is null after the step
    } cases[] = {
        {"nothing done", 'B', "", false, 0, "ABCD", false},
        {"the current removes itself", 'B', "B", false, 0, "ABCD", true},
        {"the last removes itself", 'D', "D", false, 0, "ABCD", true},
        {"the current removes the next", 'B', "C", false, 0, "ABD", false},
        {"the next two removed", 'A', "BC", false, 0, "AD", false},
        {"the next and itself removed", 'B', "CB", false, 0, "ABD", true},
        {"one already walked removed", 'C', "A", false, 0, "ABCD", false},
        {"one added at the end is reached", 'B', "", true, 0, "ABCDE", false},
        {"the last adds one: left for the next walk", 'D', "", true, 0, "ABCD", false},
        {"an answer stops the walk", 'C', "", false, 7, "ABC", false},
    };
    for (const auto& c : cases) {
        cGameComChara charas[5];
        cPlayActivation::cCharaList l;
        for (int i = 0; i < 5; ++i)
            charas[i].m_nId = 'A' + i;
        for (int i = 0; i < 4; ++i)
            l.push_back(&charas[i]);
        cPlayActivation a;
        std::string walked, nextSeen;
        bool gone = false;
        const int32_t answer = a.Walk(l, [&](cGameComChara* k) {
            walked += static_cast<char>(k->m_nId);
            const cGameComChara* next = a.WalkNext();
            nextSeen += next ? static_cast<char>(next->m_nId) : '-';
            if (k->m_nId != c.at)
                return 0;
            for (char r : c.removes)
                a.Remove(l, &charas[r - 'A']);
            if (c.adds)
                l.push_back(&charas[4]);
            gone = a.WalkChara() == nullptr;
            return c.answer;
        });
        EXPECT_EQ(c.walked, walked) << c.what;
        EXPECT_EQ(c.answer, answer) << c.what;
        EXPECT_EQ(c.currentGone, gone) << c.what;
        // The next chara named at each step is the one the walk then read
        // (the step's own changes aside).
        if (c.removes.empty() && !c.adds && !c.answer) {
            EXPECT_EQ("BCD-", nextSeen) << c.what;
        }
        EXPECT_EQ(nullptr, a.WalkChara()) << c.what;
        EXPECT_EQ(nullptr, a.WalkNext()) << c.what;
        for (char r : c.removes)
            for (const cGameComChara* k : l)
                EXPECT_NE(r, k->m_nId) << c.what;
    }
}

// Removed outside a walk, a chara leaves its list and nothing else moves.
TEST(PlayActivation, ARemovalBetweenWalksOnlyLeavesTheList)
{
    cGameComChara charas[3];
    cPlayActivation::cCharaList l{&charas[0], &charas[1], &charas[2]};
    cPlayActivation a;
    a.Remove(l, &charas[1]);
    a.Remove(l, &charas[1]);  // no longer there
    EXPECT_EQ((cPlayActivation::cCharaList{&charas[0], &charas[2]}), l);
    EXPECT_EQ(nullptr, a.WalkChara());
    EXPECT_EQ(nullptr, a.WalkNext());
}

class PlayActivationTest : public GoldenRunTest {
protected:
    // A 60 x 30 stage with the hero in the middle, so that the screen
    // shows neither end of the stage.
    void SetUp() override
    {
        GoldenRunTest::SetUp();
        PlainStage(60, 30, 30, 15);
        Solid(0, 59, 28, 29);
    }
    static cEdChara Flyer(int8_t block = 0)
    {
        cEdChara c = Enemy();
        c.m_byCopies = 0;
        c.m_nHeldItem = -1;
        c.m_byFlying = 1;
        c.m_byActivityRange = 0;
        c.m_byActivityJudge = 0;
        c.m_bGroupOn = 0;
        c.m_byBlock = block;
        return c;
    }
    // An item spawned dx pixels beside the hero (on the screen).
    static void SpawnAtHero(const cEdItem& def, double dx)
    {
        const cGamePlayerChara& p = *Players.At(0);
        Play().SpawnItem(p.m_dX + dx, p.m_dY, def, 0);
    }
    static std::vector<cGameComChara*> BlockCharasNow() { return Play().Activation().BlockCharas(); }
    // A stage variable condition (variable 4 == 1).
    static cEdCondition VarIsOne()
    {
        cEdCondition cond;
        cond.m_byKind = 2;
        cond.m_sIndex = 4;
        cond.m_byCompare = 0;
        cond.m_nValue = 1;
        return cond;
    }
    // o moved so that its box's left (or right, or top, or bottom) edge
    // lies at v, its size kept.
    static void PutEdge(cGameObject& o, char edge, double v)
    {
        const double w = o.m_dRight - o.m_dX, h = o.m_dBottom - o.m_dY;
        switch (edge) {
        case 'l': o.m_dX = v; break;
        case 'r': o.m_dX = v - w; break;
        case 't': o.m_dY = v; break;
        default: o.m_dY = v - h; break;
        }
        o.m_dRight = o.m_dX + w;
        o.m_dBottom = o.m_dY + h;
    }
};
}

// An object is on the screen while its box overlaps the 640 x 480 pixels
// from the scroll position: its right (bottom) edge on the screen's first
// column (row) or its left (top) edge on its last; a pixel further it is
// off, and a flying chara off the screen sleeps.
TEST_F(PlayActivationTest, OnTheScreenUpToItsBordersForCharasAndItems)
{
    const struct {
        const char* what;
        char edge;      // the box edge put
        char border;    // at the screen's left, right, top or bottom border
        int32_t shift;  // pixels out (+) from that border
        int32_t on;
    } cases[] = {
        {"right edge on the first column", 'r', 'l', 0, 1},
        {"right edge a pixel left of the screen", 'r', 'l', 1, 0},
        {"left edge on the last column", 'l', 'r', 0, 1},
        {"left edge a pixel right of the screen", 'l', 'r', 1, 0},
        {"bottom edge on the first row", 'b', 't', 0, 1},
        {"bottom edge a pixel above the screen", 'b', 't', 1, 0},
        {"top edge on the last row", 't', 'b', 0, 1},
        {"top edge a pixel below the screen", 't', 'b', 1, 0},
    };
    for (size_t k = 0; k < std::size(cases); ++k)
        Place(Flyer(), 30, 10);
    PlayStage.CopyHeaderFrom(Stage);
    Start();
    for (size_t k = 0; k < std::size(cases); ++k)
        SpawnAtHero(Coin(), 0);
    ASSERT_EQ(std::size(cases), CharaList.Raw().size());
    ASSERT_EQ(std::size(cases), ItemList.Raw().size());
    const double sx = Play().Screen().AxisX().m_dPos, sy = Play().Screen().AxisY().m_dPos;
    auto border = [&](char b, int32_t out) {
        switch (b) {
        case 'l': return sx - out;
        case 'r': return sx + 639 + out;
        case 't': return sy - out;
        default: return sy + 479 + out;
        }
    };
    auto chara = CharaList.Raw().begin();
    auto item = ItemList.Raw().begin();
    for (const auto& c : cases) {
        PutEdge(**chara++, c.edge, border(c.border, c.shift));
        PutEdge(**item++, c.edge, border(c.border, c.shift));
    }
    Play().UpdateActivation();
    chara = CharaList.Raw().begin();
    item = ItemList.Raw().begin();
    for (const auto& c : cases) {
        const cGameComChara& k = **chara++;
        const cGameItem& i = **item++;
        EXPECT_EQ(1, k.m_bAppeared) << c.what;
        EXPECT_EQ(c.on, k.m_bOnScreen) << c.what;
        EXPECT_EQ(c.on, k.m_bActivated) << c.what;
        EXPECT_EQ(c.on, k.m_bAwake) << c.what;
        EXPECT_EQ(1, i.m_bAppeared) << c.what;
        EXPECT_EQ(c.on, i.m_bOnScreen) << c.what;
    }
}

// Conditions that do not hold hide an object wherever it is: neither
// appeared nor on the screen, and a hidden block chara is no block.
TEST_F(PlayActivationTest, ConditionsHideItemsAndBlockCharasOnTheScreen)
{
    cEdChara hidden = Flyer(1);
    hidden.m_Conditions.push_back(VarIsOne());
    Place(Flyer(1), 28, 10);
    Place(hidden, 29, 10);
    Place(Flyer(), 31, 10);
    Place(Flyer(1), 50, 10);  // off the screen, yet a block
    PlayStage.CopyHeaderFrom(Stage);
    Start();
    cEdItem hiddenItem = Coin();
    hiddenItem.m_Conditions.push_back(VarIsOne());
    SpawnAtHero(hiddenItem, -64);
    SpawnAtHero(Coin(), 64);
    ASSERT_EQ(4u, CharaList.Raw().size());
    ASSERT_EQ(2u, ItemList.Raw().size());
    std::vector<cGameComChara*> k(CharaList.Raw().begin(), CharaList.Raw().end());
    const cGameItem* hiddenIt = ItemList.Raw().front();
    const cGameItem* shownIt = ItemList.Raw().back();

    Play().UpdateActivation();
    EXPECT_EQ(0, k[1]->m_bAppeared);
    EXPECT_EQ(0, k[1]->m_bOnScreen);
    EXPECT_EQ(0, k[1]->m_bAwake);
    EXPECT_EQ(0, hiddenIt->m_bAppeared);
    EXPECT_EQ(0, hiddenIt->m_bOnScreen);
    EXPECT_EQ(1, shownIt->m_bAppeared);
    EXPECT_EQ(1, shownIt->m_bOnScreen);
    EXPECT_EQ((std::vector<cGameComChara*>{k[0], k[3]}), BlockCharasNow());

    // The conditions hold: the hidden ones appear, the block in list order.
    Play().StageVars()[4] = 1;
    Play().UpdateActivation();
    EXPECT_EQ(1, k[1]->m_bAppeared);
    EXPECT_EQ(1, hiddenIt->m_bAppeared);
    EXPECT_EQ(1, hiddenIt->m_bOnScreen);
    EXPECT_EQ((std::vector<cGameComChara*>{k[0], k[1], k[3]}), BlockCharasNow());

    // A removed block chara leaves the gathered ones at once.
    Play().DetachChara(k[1]);
    EXPECT_EQ((std::vector<cGameComChara*>{k[0], k[3]}), BlockCharasNow());
}
