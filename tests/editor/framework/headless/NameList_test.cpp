// Name lists of the choosers and the preview of a chosen sound entry (over
// the headless multimedia seam).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/platform/headless/SysHeadless.h"
#include "editor/framework/MciPlayer.h"
#include "editor/framework/NameList.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdStageParts.h"
#include "tests/support/TestSupport.h"

namespace {

// Checks how record tables become numbered list rows, and how a chosen sound or song is played or
// its failure reported. Table builds records from names, MakeNameList turns them into rows, and
// Rows copies those out for comparison. The play tests work on process-wide state: the sound
// table, the preview player, the music manager and the message box hook. Each therefore undoes its
// changes in a destructor, which also runs when an ASSERT leaves the test early.
template <class T>
cCheckedVector<T> Table(const std::vector<const char*>& names)
{
    cCheckedVector<T> t(names.size());
    // T needs only an m_strName with Set; its other fields stay as constructed.
    for (size_t i = 0; i < names.size(); ++i)
        t.At(static_cast<int32_t>(i)).m_strName.Set(names[i]);
    return t;
}

std::vector<std::string> Rows(const cCheckedVector<cString>& list)
{
    std::vector<std::string> r;
    for (const cString& s : list)
        r.push_back(s.Str());
    return r;
}

TEST(NameList, RowsByFirstTextFirstIndexAndDigits)
{
    auto animes = Table<cDbAnime>({"", "A", "B", "C"});
    auto swords = Table<cDbSwordType>({"剣", "槍"});
    // A first text takes the place of the first row: from index 0 with "なし", entry 0 gives "なし"
    // rather than "00 ". Without it the unnamed entry still gets its number and a space. An index
    // equal to the table's size, 4 here, gives no rows.
    struct Case {
        const char* what;
        const char* first;
        int32_t firstIndex, digits;
        std::vector<std::string> rows;
    } cases[] = {
        {"move dialogs", "なし", 0, 2, {"なし", "01 A", "02 B", "03 C"}},
        {"cRunAnimeDialog", nullptr, 1, 3, {"001 A", "002 B", "003 C"}},
        {"entries from 0", nullptr, 0, 2, {"00 ", "01 A", "02 B", "03 C"}},
        {"past the table", nullptr, 4, 3, {}},
    };
    cCheckedVector<cString> list;
    // The same list serves every case, so the last one also shows that the rows of the case before
    // are cleared.
    for (const Case& c : cases) {
        MakeNameList(list, animes, c.first, c.firstIndex, c.digits, 0);
        EXPECT_EQ(Rows(list), c.rows) << c.what;
    }
    MakeNameList(list, swords, nullptr, 0, 2, 0);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"00 剣", "01 槍"}));

    // Entry 100 in a two-digit list keeps its three digits.
    cCheckedVector<cDbSound> sounds(101);
    sounds.At(100).m_strName.Set("ドン");
    MakeNameList(list, sounds, "なし", 0, 2, 0);
    // An ASSERT, since the next line reads the last of 101 rows.
    ASSERT_EQ(list.Count(), 101);
    EXPECT_EQ(list.At(100).Str(), "100 ドン");
    EXPECT_EQ(list.At(5).Str(), "05 ");

    // The short form: from entry 1, three digits (palettes, variables).
    cCheckedVector<cEdValInfo> vars(3);
    // Three records give two rows: entry 0 is left out and the unnamed entry 2 keeps its number.
    vars.At(1).m_strName.Set("HP");
    MakeNameList(list, vars);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"001 HP", "002 "}));
}

// The project's sound table holds none, a WAVE file, an Ogg file and a
// missing file; box texts are caught.
struct SoundRun {
    // Members are destroyed after the destructor's body, so the player is released while the
    // folder still stands.
    tw_test::TempDir dir;
    // Copied before the constructor's body replaces the table.
    cCheckedVector<cDbSound> saved = Database.m_Sounds;
    // The hook captures nothing, so the texts it catches need static storage.
    static std::vector<std::string>& Boxes()
    {
        static std::vector<std::string> b;
        return b;
    }
    SoundRun()
    {
        SysCreateDirectory("wave");
        tw_test::WriteFileBytes("wave\\a.wav", {'R', 'I', 'F', 'F'});
        tw_test::WriteFileBytes("wave\\b.ogg", {'O', 'g', 'g', 'S'});
        Database.m_Sounds = Table<cDbSound>({"", "a", "b", "c"});
        Database.m_Sounds.At(1).m_strPath.Set("wave\\a.wav");
        Database.m_Sounds.At(2).m_strPath.Set("wave\\b.ogg");
        Database.m_Sounds.At(3).m_strPath.Set("wave\\missing.wav");
        Boxes().clear();
        SysSetMessageBoxHook([](const char* text, const char*, UINT) {
            Boxes().push_back(text);
            return 1;
        });
        MciPlayerInit(&EditorPreviewPlayer());
        // A null pointer ends the list of files, one for each slot.
        const char* names[] = {"wave\\a.wav", nullptr};
        MciPlayerOpen(&EditorPreviewPlayer(), "waveaudio", names);
    }
    ~SoundRun()
    {
        MciPlayerRelease(&EditorPreviewPlayer());
        SysSetMessageBoxHook(nullptr);
        Database.m_Sounds = saved;
    }
};

TEST(NameList, SoundEntryPreviewPlaysOnlyRealEntriesAndReportsFailures)
{
    SoundRun run;
    // Entry 0, a negative index and 4, one past the table's last entry, are turned down without a
    // box. Entry 1 plays. Entries 2 and 3 name files that cannot be played, so each gives 0 and
    // one box.
    struct Case {
        int32_t v;
        int32_t result;
        int boxes;
    } cases[] = {{0, 0, 0}, {-1, 0, 0}, {4, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 0, 1}};
    for (const Case& c : cases) {
        SoundRun::Boxes().clear();
        EXPECT_EQ(PlaySoundEntry(nullptr, Database.m_Sounds, c.v), c.result) << c.v;
        EXPECT_EQ(static_cast<int>(SoundRun::Boxes().size()), c.boxes) << c.v;
        if (c.boxes) {
            EXPECT_EQ(SoundRun::Boxes().front(), "読み込み失敗！");
        }
    }
    // The record's path is left as it was.
    EXPECT_STREQ(Database.m_Sounds.At(2).m_strPath.c_str(), "wave\\b.ogg");
}

// The music play of the editor's windows: a song that failed is tried (and
// told) again on each request, so it plays once its file is there.
TEST(NameList, MusicPlayTriesEveryRequest)
{
    tw_test::TempDir dir;
    static std::vector<std::string> boxes;
    boxes.clear();
    SysSetMessageBoxHook([](const char* text, const char*, UINT) {
        boxes.push_back(text);
        return 1;
    });
    static char ogg[1][kBgmOggNameSize] = {};
    static char midi[1][kBgmMidiNameSize] = {};
    BgmManager.Init(1, ogg, midi, 1);   // no player library here: MIDI only
    // Drops anything reported during Init, so that only the play requests are counted.
    boxes.clear();
    // Declared after the folder and so destroyed before it: the music is released first.
    struct Release {
        ~Release()
        {
            BgmManager.Release();
            SysSetMessageBoxHook(nullptr);
        }
    } release;
    const std::vector<uint8_t> song = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 8,
                                       0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00};
    ASSERT_TRUE(SysCreateDirectory("bgm"));
    ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\Song.mid", song));

    EXPECT_EQ(1, PlayBgmOrReport("bgm\\Song.mid"));
    EXPECT_EQ(BgmManager.ChannelState(0), cBgmManager::kChannelMidi);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front());

    // The second round shows that a failure is not remembered. The first also shows that a failed
    // request silences the channel on which Song.mid was playing.
    for (int i = 0; i < 2; ++i) {
        boxes.clear();
        EXPECT_EQ(0, PlayBgmOrReport("bgm\\Later.mid")) << i;
        EXPECT_EQ(boxes, std::vector<std::string>{"読み込み失敗！"}) << "reported each time: " << i;
        EXPECT_EQ(BgmManager.ChannelState(0), cBgmManager::kChannelSilent);
    }
    // The same bytes as Song.mid, so the file's absence was the only cause of the failures.
    ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\Later.mid", song));
    boxes.clear();
    EXPECT_EQ(1, PlayBgmOrReport("bgm\\Later.mid"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(BgmManager.ChannelState(0), cBgmManager::kChannelMidi);
}

} // namespace
