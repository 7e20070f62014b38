// Key conditions: sequences matched backwards over player 1's key logs with
// leniency, press-time bounds, one start per hold, mirroring for a chara
// facing left, the first pressed direction and the cursor moves.
#include <string>

#include "tests/game/play/PlayFlowSupport.h"

using namespace tw_test;

namespace {
// Bit masks for Frame(), which takes directions and buttons as separate arguments; masks combine
// with |, so Z | X is 3. A key condition names the same keys by index instead (the Z button is
// kZKey, 11), so the two sets must not be mixed.
constexpr uint16_t L = kInputLeft, R = kInputRight, U = kInputUp, D = kInputDown;
constexpr uint16_t Z = 1, X = 2;
// Key state indices of a key condition.
constexpr int32_t kRightKey = 2, kDownKey = 4, kDownRightKey = 8, kZKey = 11, kXKey = 12;

// Builds one step of a sequence: each index in pressed is marked as wanted, and mode says how
// several wanted keys are judged together.
cEdKeyCond Key(std::initializer_list<int32_t> pressed, int16_t min = 0, int16_t max = 0, int8_t mode = 0)
{
    cEdKeyCond k;
    for (int32_t i : pressed)
        k.m_KeyStates.At(i) = 1;
    k.m_sPressMin = min;
    k.m_sPressMax = max;
    // A max of 0 means no bounds: Key({kZKey}) accepts a hold of any length, while Key({kZKey}, 1,
    // 5) clears the flag and keeps 1 to 5 frames.
    k.m_bPressAnyLength = max == 0 ? 1 : 0;
    k.m_byMode = mode;
    return k;
}

class PlayKeysTest : public PlayFlowTest {
protected:
    // Frames written as letters: d down, r right, n down-right, 0 nothing,
    // Z the Z button alone, R right with Z.
    static void Script(const std::string& frames)
    {
        for (char ch : frames) {
            switch (ch) {
            case 'd': Frame(D, 0); break;
            case 'r': Frame(R, 0); break;
            case 'n': Frame(D | R, 0); break;
            case 'Z': Frame(0, Z); break;
            case 'R': Frame(R, Z); break;
            // Any letter without a case is an empty frame, '0' included. X has no letter, so tests
            // that need it call Frame() themselves.
            default: Frame(0, 0); break;
            }
        }
    }
    // Tries the conditions, oldest step first, against the key log as it stands after the last
    // Frame(). Facing is 1 for right and 0 for left, and it matters only to conditions marked as
    // facing-relative.
    bool Matches(const std::vector<cEdKeyCond>& conds, int32_t leniency, int32_t facing = 1)
    {
        cGameComChara* c = Chara();
        c->m_nFacing = facing;
        // The list holds pointers into conds, so it is good only while conds lives unchanged, here
        // until the match returns.
        std::vector<const cEdKeyCond*> list;
        for (const cEdKeyCond& k : conds)
            list.push_back(&k);
        return c->MatchKeySequence(list, leniency);
    }
};
}

TEST_F(PlayKeysTest, SequencesMatchBackwardsWithLeniency)
{
    const std::vector<cEdKeyCond> downRightZ = {Key({kDownKey}), Key({kRightKey}), Key({kZKey})};
    struct {
        const char* frames;
        std::vector<cEdKeyCond> conds;
        // The expected answers at leniency 0, 1 and 3. Two empty frames between steps fail at 1
        // and pass at 3; four fail even at 3.
        bool at0, at1, at3;
    } cases[] = {
        {"dddrrrZ", downRightZ, true, true, true},
        {"dddrrR", downRightZ, true, true, true},       // Z pressed while right is still held
        {"ddd00rrrZ", downRightZ, false, false, true},  // two frames between down and right
        {"dddnrrrZ", downRightZ, false, true, true},    // a down-right frame between them
        {"ddd0000rrrZ", downRightZ, false, false, false},
        {"dddrrrZ0", downRightZ, false, false, false},  // the last step must be the newest input
        {"rrrdddZ", downRightZ, false, false, false},   // wrong order
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.frames);
        // Each row needs a fresh log, or frames of the row before would count as history for this
        // one.
        PlayerInput(InputStates).InitKeyLog();
        Script(k.frames);
        EXPECT_EQ(k.at0, Matches(k.conds, 0));
        EXPECT_EQ(k.at1, Matches(k.conds, 1));
        EXPECT_EQ(k.at3, Matches(k.conds, 3));
    }
    // Z held exactly 3 frames, X pressed on Z's last frame: the one frame of
    // overlap is found only with leniency.
    PlayerInput(InputStates).InitKeyLog();
    Frame(0, Z);
    Frame(0, Z);
    Frame(0, Z | X);
    Frame(0, X);
    // Z fills frames 1 to 3 and X frames 3 and 4. Equal bounds of 3 and 3 ask for exactly that
    // length of Z, so only the shared frame 3 decides the result.
    const std::vector<cEdKeyCond> zThenX = {Key({kZKey}, 3, 3), Key({kXKey})};
    EXPECT_FALSE(Matches(zThenX, 0));
    EXPECT_TRUE(Matches(zThenX, 1));
}

TEST_F(PlayKeysTest, PressTimeBoundsOnTheLastStep)
{
    const std::vector<cEdKeyCond> bounded = {Key({kZKey}, 1, 5)};
    const std::vector<cEdKeyCond> unbounded = {Key({kZKey})};
    for (int32_t frame = 1; frame <= 8; ++frame) {
        Frame(0, Z);
        // Here frame is also the length of the hold so far. Holds of 6 to 8 frames fail although
        // the leniency is 3: leniency does not stretch the upper bound.
        EXPECT_EQ(frame <= 5, Matches(bounded, 3)) << frame;
        EXPECT_TRUE(Matches(unbounded, 3)) << frame;
    }
    // One empty frame is enough to fail, since leniency does not excuse a last step that is no
    // longer held.
    Frame(0, 0);
    EXPECT_FALSE(Matches(unbounded, 3));
}

TEST_F(PlayKeysTest, JudgementModesCountTheTrueKeys)
{
    // With two wanted keys, mode 0 needs both and mode 1 needs at least one. Mode 2 accepts Z
    // alone but not both, and mode 3 refuses both.
    struct {
        uint16_t buttons;
        int8_t mode;
        bool want;
    } cases[] = {
        {Z, 0, false}, {Z | X, 0, true}, {Z, 1, true}, {0, 1, false},
        {Z, 2, true},  {Z | X, 2, false}, {Z | X, 3, false},
    };
    for (const auto& k : cases) {
        PlayerInput(InputStates).InitKeyLog();
        Frame(0, k.buttons);
        EXPECT_EQ(k.want, Matches({Key({kZKey, kXKey}, 0, 0, k.mode)}, 0)) << k.buttons << " " << int(k.mode);
        cGameComChara* c = Chara();
        // The direct check of the current input must agree with a sequence of one step at leniency
        // 0.
        EXPECT_EQ(k.want, c->CheckKeyCondition(PlayerInput(InputStates), Key({kZKey, kXKey}, 0, 0, k.mode)));
    }
}

TEST_F(PlayKeysTest, MirroredForACharaFacingLeft)
{
    cEdKeyCond forward = Key({kRightKey});
    // Without this flag the condition would mean the right key whatever the facing; with it, right
    // stands for forward, which is the left key for a chara facing left.
    forward.m_bFacingRelative = 1;
    Frame(L, 0);
    EXPECT_TRUE(Matches({forward}, 0, 0));
    EXPECT_FALSE(Matches({forward}, 0, 1));
    Frame(R, 0);
    EXPECT_FALSE(Matches({forward}, 0, 0));
    EXPECT_TRUE(Matches({forward}, 0, 1));
    // Diagonals swap too.
    cEdKeyCond downForward = Key({kDownRightKey});
    downForward.m_bFacingRelative = 1;
    Frame(L | D, 0);
    EXPECT_TRUE(Matches({downForward}, 0, 0));
}

TEST_F(PlayKeysTest, AHeldSequenceStartsItsFlowOncePerHold)
{
    for (int8_t repeat = 0; repeat <= 1; ++repeat) {
        SCOPED_TRACE(repeat);
        PlayerInput(InputStates).InitKeyLog();
        cGameComChara* c = Chara();
        const int32_t f = AddFlowOf(*c, 0, {{1, 0}});
        c->m_Def.m_Flows.At(f).m_KeyConds.push_back(Key({kZKey}));
        c->m_Def.m_Flows.At(f).m_bAllowHoldRepeat = repeat;
        // The key condition went into the chara's definition after the flow was added, so the
        // flows are linked to it again before the trigger fires.
        c->RelinkFlows();
        std::string starts;
        for (char ch : std::string("ZZZ0Z")) {
            Frame(0, ch == 'Z' ? Z : 0);
            c->ClearTriggerGuards();
            c->FireTrigger(0);
            starts += c->m_Flows[f].m_bRunning ? 'S' : '-';
            // Ended in every frame, so that an S marks a start in that frame and not a flow still
            // running from an earlier one.
            c->m_Flows[f].End(*c);
        }
        // Frames 2 and 3 belong to the hold that already started the flow, so they start it again
        // only with repeat set. The empty fourth frame ends the hold, and the fifth is a new
        // press.
        EXPECT_EQ(repeat ? "SSS-S" : "S---S", starts);
    }
}

// Two flows share trigger and group, but only one has a key condition. In frame 2 the held Z may
// not start the keyed flow again, yet it still keeps the plain one from starting; once Z is
// released in frame 3, the plain flow starts.
TEST_F(PlayKeysTest, HeldKeysKeepTheirGroupClosedForThePass)
{
    cGameComChara* c = Chara();
    const int32_t keyed = AddFlowOf(*c, 0, {{1, 0}}, 0, 2);
    const int32_t plain = AddFlowOf(*c, 0, {{1, 0}}, 0, 2);
    c->m_Def.m_Flows.At(keyed).m_KeyConds.push_back(Key({kZKey}));
    c->RelinkFlows();
    std::string starts;
    for (char ch : std::string("ZZ0")) {
        Frame(0, ch == 'Z' ? Z : 0);
        c->ClearTriggerGuards();
        c->FireTrigger(0);
        starts += c->m_Flows[keyed].m_bRunning ? 'K' : c->m_Flows[plain].m_bRunning ? 'P' : '-';
        c->m_Flows[keyed].End(*c);
        c->m_Flows[plain].End(*c);
        c->FinishFlowPass();
    }
    EXPECT_EQ("K-P", starts);
}

TEST_F(PlayKeysTest, FirstPressedDirectionAndTheStartKeyDirection)
{
    struct {
        uint16_t dirs;
        // 0 is no direction, 1 to 4 are the single ways, 5 to 8 the diagonals, and 9 stands for
        // left and right together, with or without up.
        int32_t want;
    } cases[] = {{0, 0}, {L, 1}, {R, 2}, {U, 3}, {D, 4}, {L | U, 5}, {L | D, 6}, {U | R, 7}, {R | D, 8}, {L | R, 9}, {L | R | U, 9}};
    for (const auto& k : cases) {
        Frame(k.dirs, 0);
        EXPECT_EQ(k.want, cGameChara::FirstPressedDirection(PlayerInput(InputStates))) << k.dirs;
    }
    cGameComChara* c = Chara();
    const int32_t f = AddFlowOf(*c, 19, {{1, 5}});
    Frame(U | R, 0);
    c->FireTrigger(19);
    EXPECT_EQ(1, c->m_Flows[f].m_bRunning);
    // The flow keeps the direction held at its start in the same numbering, 7 for up-right.
    EXPECT_EQ(7, c->m_Flows[f].m_nStartKeyDir);
}

TEST_F(PlayKeysTest, CursorsMovedBackAndForwardReturnWhereTheyWere)
{
    // Every key has its own runs of held and released frames. Seen from the newest frame, the Z
    // button reads 2 up, 3 held, 3 up, 2 held, 8 up, so going back 5 frames crosses runs for Z
    // that other keys do not have.
    Script("ddd00rrrZZnn0ZZZdr");
    const cInputState& in = PlayerInput(InputStates);
    for (int32_t k = 0; k < 18; ++k) {  // within the 18 frames of history
        cKeyCursors start, moved;
        cGameChara::ResetKeyCursors(in, start);
        moved = start;
        cGameChara::AdvanceKeyHistory(in, moved, -k);
        cGameChara::AdvanceKeyHistory(in, moved, k);
        for (size_t i = 0; i < start.size(); ++i) {
            // Both the run and the frames remaining in it must return, because a cursor may have
            // stopped in the middle of a run.
            EXPECT_EQ(start[i].m_nRun, moved[i].m_nRun) << k << " key " << i;
            EXPECT_EQ(start[i].m_nRemain, moved[i].m_nRemain) << k << " key " << i;
        }
    }
    // Past the oldest run the cursor stops at run 31.
    cKeyCursors deep;
    cGameChara::ResetKeyCursors(in, deep);
    cGameChara::AdvanceKeyHistory(in, deep, -1000);
    EXPECT_EQ(kKeyLogLength - 1, deep[0].m_nRun);
}
