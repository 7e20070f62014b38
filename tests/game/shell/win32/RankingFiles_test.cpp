// The ranking file of a stage whose name comes from a shared game folder,
// under Wine with the game in this process (InProcessGame.h): a stage named
// with slashes in its folder part, played from the command line (free play,
// rankings on) to its clear and registered with F3, keeps its ranking in
// "user_data\\free\\"; the file outside the game's folder that the name's
// slashes would climb to is neither read nor changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/record/SafeSave.h"
#include "game/data/records/Ranking.h"
#include "tests/game/play/PresentationStage.h"
#include "tests/game/shell/win32/GameProcess.h"
#include "tests/game/shell/win32/InProcessGame.h"

using namespace tw_test;

namespace {

// Windows shortens the ".." of "z/../../../.." before it opens anything: from
// "user_data\\free\\" the four climb to the folder above the game's, and the
// stage's own path, six names deep, stays in "stages\\free\\".
constexpr char kStagePath[] = "stages\\free\\a\\b\\c\\z/../../../../Goal-1.stg4";
constexpr char kStageFile[] = "stages\\free\\Goal-1.stg4_666";
constexpr char kOutside[] = "..\\Goal.rkg";
constexpr char kInside[] = "user_data\\free\\Goal.rkg";
constexpr int kVkF3 = 0x72;

// Closes the game's window once the ranking view runs, the registration
// before it done (its name dialog confirmed, its file written); the view
// waits for a confirm the held keys of the script cannot give.
class cCloseAtTheRankingView {
public:
    cCloseAtTheRankingView() : m_timer(SetTimer(nullptr, 0, 20, Tick)) { Shown() = false; }
    ~cCloseAtTheRankingView() { KillTimer(nullptr, m_timer); }
    cCloseAtTheRankingView(const cCloseAtTheRankingView&) = delete;
    cCloseAtTheRankingView& operator=(const cCloseAtTheRankingView&) = delete;
    static bool& Shown()
    {
        static bool shown = false;
        return shown;
    }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (Shown() || !thRanking.Running())
            return;
        Shown() = true;
        PostMessageW(g_hMainWnd, WM_CLOSE, 0, 0);
    }
    UINT_PTR m_timer;
};

class RankingFilesTest : public ::testing::Test {
protected:
    // The game's folder is "game" in the test's folder, so that what lies
    // above it is the test's own.
    TempDir m_dir;
    void SetUp() override
    {
        ASSERT_TRUE(CreateDirectoryW(L"game", nullptr) && SetCurrentDirectoryW(L"game"));
        ASSERT_TRUE(PrepareGameFolder());
    }
    static std::string Report() { return ReadFileText("Report_Game.txt"); }
};

} // namespace

TEST_F(RankingFilesTest, AStageNameWithSlashesKeepsItsRankingInUserData)
{
    ASSERT_TRUE(SysCreateDirectory("stages") && SysCreateDirectory("stages\\free"));
    ASSERT_TRUE(WriteGoalStage(kStageFile));
    // A ranking waits where the name would lead, with a name of its own.
    cRanking planted;
    planted.m_Lists.At(RANKING_SCORE).Insert("OUT", 1);
    ASSERT_TRUE(SaveRecordFileSafely(planted, kOutside));
    const std::vector<uint8_t> outsideBefore = ReadFileBytes(kOutside);

    // F3 held from the start: the goal is taken in the first frame of play,
    // and the registration comes on the clear's second frame.
    const cKeyScript keys(2000, std::vector<int>{kVkF3});
    cInProcessGame game;
    ASSERT_TRUE(game.Start(kStagePath)) << Report() << ::testing::PrintToString(game.m_Boxes);
    {
        cCloseAtTheRankingView closer;
        game.Play(keys);
    }
    EXPECT_TRUE(cCloseAtTheRankingView::Shown()) << "no registration came\n" << Report();
    EXPECT_TRUE(game.Close(false, 30000)) << Report();
    game.End();

    EXPECT_EQ(outsideBefore, ReadFileBytes(kOutside)) << "the ranking outside the game's folder changed";
    std::vector<std::string> above;
    ASSERT_TRUE(SysListDirectory("..", above));
    std::sort(above.begin(), above.end());
    EXPECT_EQ((std::vector<std::string>{"Goal.rkg", "game"}), above);
    // The registration went to the free play's file, without the ranking outside.
    cRanking inside;
    ASSERT_TRUE(inside.LoadFile(kInside)) << Report();
    const cRankingEntry& first = inside.m_Lists.At(RANKING_SCORE).m_Entries.At(0);
    EXPECT_EQ(1, first.m_bUsed);
    EXPECT_STRNE("OUT", first.m_strName.c_str());
}
