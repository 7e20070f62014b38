// The picture, sound effect and music pages of the database window driven as
// the author works them, under Wine: the file fields edited and saved, read
// back by the game's loader; "再生" of the sound page through the real sound
// preview (MCI under Wine) and of the music page through the music manager
// (a MIDI song on a stand-in MIDI device, an Ogg Vorbis song through
// "Vox.dll" and DirectSound, Japanese names and extensions that do not tell
// the kind), its restart, the failures that change nothing, and the sound
// and music stopped with the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "WinTypes.h"

#include <mmsystem.h>

#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "common/sound/BgmManager.h"
#include "common/window/win32/DlgManager.h"
#include "editor/data/EdDatabase.h"
#include "editor/database/DbMediaPagesIds.h"
#include "editor/database/win32/DatabaseSheet.h"
#include "editor/database/win32/DbMediaPages.h"
#include "editor/framework/EdClose.h"
#include "editor/framework/MciPlayer.h"
#include "game/data/DataPaths.h"
#include "game/data/GameGlobals.h"
#include "tests/common/sound/win32/FakeMidiStream.h"
#include "tests/common/sound/win32/SoundTestFiles.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/data/EdTestSupport.h"
#include "tests/editor/framework/win32/SheetTestSupport.h"

#include <commctrl.h>

using namespace ed_test;
using namespace sheet_test;
using namespace tw_test;

namespace {

// With TW_DB_SHOT_DIR set (a Windows path), a screenshot of the display
// kept there under the name, to look at the pages.
void KeepMediaShot(const char* name)
{
    const char* dir = std::getenv("TW_DB_SHOT_DIR");
    cScreenShot shot;
    if (dir && TakeScreenShot("keep.ppm", shot))
        CopyFileA("keep.ppm", (std::string(dir) + "\\" + name).c_str(), FALSE);
}

// The MCI mode of a preview device: "play", "stop" or the number.
std::string MciMode(uint32_t device)
{
    MCI_STATUS_PARMS st = {};
    st.dwItem = MCI_STATUS_MODE;
    if (mciSendCommandW(device, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&st)))
        return "?";
    if (st.dwReturn == MCI_MODE_PLAY)
        return "play";
    if (st.dwReturn == MCI_MODE_STOP)
        return "stop";
    return std::to_string(st.dwReturn);
}

// A format-0 Standard MIDI File of one note.
const std::vector<uint8_t> kMediaSong = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0,
                                         12, 0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};

const char* const kErrorBox = "エラー|読み込み失敗！";

// The global players are freed however a test ends: a failed assertion must
// not leave a stand-in device's streams or open MCI devices to the next test.
struct BgmReleaser {
    ~BgmReleaser() { BgmManager.Release(); }
};
struct PreviewReleaser {
    ~PreviewReleaser() { MciPlayerRelease(&EditorPreviewPlayer()); }
};

class DbMediaPagesTest : public EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        m_dir = std::make_unique<TempDir>();
        for (const char* d : {"data", "data\\database", "bmp", "bmp\\picture", "wave", "bgm"})
            ASSERT_TRUE(SysCreateDirectory(d));
        Database.SetDefault();
        ASSERT_TRUE(SaveAll(Database));
        m_offers = EditorOfferCloseRequests();
        m_boxes = std::make_unique<BoxCatcher>();
    }
    void TearDown() override
    {
        delete m_slot;
        m_slot = nullptr;
        PumpMessages();
        EXPECT_EQ(m_offers, EditorOfferCloseRequests()) << "the editor was offered to close";
        EXPECT_EQ(nullptr, cDatabaseSheet::Open());
        m_boxes.reset();
        m_dir.reset();
        EditorDataTest::TearDown();
    }

    void Open()
    {
        ASSERT_TRUE(OpenDatabaseSheet(nullptr, &m_manager, &m_slot, [] {}));
        PumpMessages();
    }
    template <class P>
    P* Page(int index)
    {
        auto* sheet = static_cast<cDatabaseSheet*>(m_slot);
        sheet->SetCurPage(index);
        PumpMessages();
        return static_cast<P*>(sheet->Page(index));
    }
    // A closing sheet button; waits for the window manager to reap the sheet.
    void Press(int button) { PressSheetButton(m_manager, m_slot, button); }
    // The apply button, waiting until the sheet takes it back.
    void Apply()
    {
        ASSERT_NE(nullptr, m_slot);
        PostMessageW(m_slot->m_hWnd, PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
        RunManagerLoop(m_manager, [this] { return !ApplyOffered(); });
        ASSERT_NE(nullptr, m_slot);
    }
    bool ApplyOffered() const { return IsWindowEnabled(GetDlgItem(m_slot->m_hWnd, 0x3021 /* apply */)) != 0; }

    static void SelectRow(cDialogBase* page, int id, int row)
    {
        HWND l = Item(page, id);
        SendMessageW(l, LB_SETSEL, FALSE, -1);
        SendMessageW(l, LB_SETSEL, TRUE, row);
        SendMessageW(l, LB_SETCARETINDEX, row, 0);
        SendMessageW(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(l));
        PumpMessages();
    }
    static std::string Row(cDialogBase* page, int id, int row)
    {
        const std::vector<std::string> rows = Rows(page, id);
        return row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)] : std::string();
    }

    std::unique_ptr<TempDir> m_dir;
    cDlgManager m_manager;
    cPropSheet* m_slot = nullptr;
    int m_offers = 0;
    std::unique_ptr<BoxCatcher> m_boxes;
};

// The three pages edit their tables alike: the name follows the file, a new
// record is added, and the game reads the saved tables back. Only the sound
// and music pages have "再生".
TEST_F(DbMediaPagesTest, FileTablesAreEditedAndReadBackByTheGame)
{
    struct cCase {
        int page;
        int list;
        const char* caption;
        const char* path;
        const char* name;
        bool play;
    };
    const cCase cases[] = {
        {kDbPagePicture, IDC_DB_PICTURE_LIST, "ピクチャー", "bmp\\picture\\空.bmp", "空", false},
        {kDbPageSound, IDC_DB_SOUND_LIST, "効果音", "wave\\jump.wav", "jump", true},
        {kDbPageBgm, IDC_DB_BGM_LIST, "BGM", "bgm\\草原.mid", "草原", true},
    };
    Open();
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.caption);
        auto* page = Page<cDbPage>(c.page);
        ASSERT_NE(nullptr, page->m_hWnd);
        EXPECT_EQ(c.play, Item(page, IDC_DB_PLAY) != nullptr);
        // Record 0 stays hidden: the first row is record 1.
        EXPECT_EQ("1 ", Row(page, c.list, 0));
        SelectRow(page, c.list, 0);
        SetText(page, IDC_DB_PATH, c.path);
        ClickItem(page, IDC_DB_SAME_NAME);
        EXPECT_EQ(c.name, Text(page, IDC_DB_NAME));
        EXPECT_FALSE(IsWindowEnabled(Item(page, IDC_DB_NAME)));
        EXPECT_EQ(std::string("1 ") + c.name, Row(page, c.list, 0));
        ClickItem(page, IDC_DB_NEW);
        SetText(page, IDC_DB_NAME, "二");
        KeepMediaShot((std::to_string(c.page) + ".ppm").c_str());
    }
    EXPECT_TRUE(m_boxes->Boxes().empty());
    Press(PSBTN_OK);
    cDatabase loaded;
    ASSERT_TRUE(loaded.LoadAll());
    const auto check = [](const cDbFileEntry& one, const cDbFileEntry& two, const cCase& c) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.path, one.m_strPath.Str());
        EXPECT_EQ(c.name, one.m_strName.Str());
        EXPECT_EQ(1, one.m_bSameAsFileName);
        EXPECT_EQ("二", two.m_strName.Str());
        EXPECT_EQ("", two.m_strPath.Str());
    };
    ASSERT_EQ(3, loaded.m_Pictures.Count());
    ASSERT_EQ(3, loaded.m_Sounds.Count());
    ASSERT_EQ(3, loaded.m_Bgms.Count());
    check(loaded.m_Pictures.At(1), loaded.m_Pictures.At(2), cases[0]);
    check(loaded.m_Sounds.At(1), loaded.m_Sounds.At(2), cases[1]);
    check(loaded.m_Bgms.At(1), loaded.m_Bgms.At(2), cases[2]);
}

// "再生" on the sound page plays the path typed in through the editor's
// preview; an empty path plays nothing; a file the preview cannot open (of
// another kind, or not there) is told and the command goes on as any edit
// (apply offered). Closing the window stops the preview.
TEST_F(DbMediaPagesTest, SoundPagePlaysTheWaveFileThroughThePreview)
{
    // Ten seconds: still playing however slowly the checks run.
    std::vector<uint8_t> samples(22050 * 10);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (i / 25) % 2 ? 0xC0 : 0x40;
    ASSERT_TRUE(WriteFileBytes("wave\\hit.wav", PcmWave8(samples)));
    ASSERT_TRUE(WriteFileBytes("wave\\hit.ogg", PcmWave8(samples)));
    cMciPlayer& preview = EditorPreviewPlayer();
    PreviewReleaser release;
    MciPlayerInit(&preview);
    const char* slots[] = {"wave\\free.wav", nullptr};
    ASSERT_TRUE(MciPlayerOpen(&preview, "waveaudio", slots));
    Open();
    auto* page = Page<cDbSoundPage>(kDbPageSound);
    SelectRow(page, IDC_DB_SOUND_LIST, 0);
    ClickItem(page, IDC_DB_PLAY);
    EXPECT_EQ(-1, preview.m_nPlaying) << "an empty path plays nothing";
    EXPECT_TRUE(m_boxes->Boxes().empty());

    SetText(page, IDC_DB_PATH, "wave\\hit.wav");
    ClickItem(page, IDC_DB_PLAY);
    EXPECT_TRUE(m_boxes->Boxes().empty());
    ASSERT_EQ(0, preview.m_nPlaying);
    EXPECT_EQ("waveaudio", preview.m_Slots[0].m_strType);
    EXPECT_EQ("wave\\hit.wav", preview.m_Slots[0].m_strFile);
    EXPECT_EQ("play", MciMode(preview.m_Slots[0].m_nDevice));
    Stop(&preview, 0);
    KeepMediaShot("sound.ppm");

    for (const char* path : {"wave\\hit.ogg", "wave\\none.wav"}) {
        SCOPED_TRACE(path);
        SetText(page, IDC_DB_PATH, path);
        Apply();
        ASSERT_FALSE(ApplyOffered());
        CaughtBoxes().clear();
        ClickItem(page, IDC_DB_PLAY);
        EXPECT_EQ(std::vector<std::string>{kErrorBox}, m_boxes->Boxes());
        EXPECT_EQ(-1, preview.m_nPlaying);
        EXPECT_TRUE(ApplyOffered()) << "the command goes on as any edit";
        EXPECT_EQ(path, Text(page, IDC_DB_PATH));
    }

    // Playing when the window closes: stopped with it.
    SetText(page, IDC_DB_PATH, "wave\\hit.wav");
    CaughtBoxes().clear();
    ClickItem(page, IDC_DB_PLAY);
    EXPECT_TRUE(m_boxes->Boxes().empty());
    ASSERT_EQ(0, preview.m_nPlaying);
    const uint32_t device = preview.m_Slots[0].m_nDevice;
    ASSERT_EQ("play", MciMode(device));
    Press(PSBTN_CANCEL);
    EXPECT_EQ(-1, preview.m_nPlaying);
    EXPECT_EQ("stop", MciMode(device));
}

// "再生" on the music page: a MIDI song through the MIDI players, an Ogg
// Vorbis song through "Vox.dll", each started again by a second click, songs
// whose extension does not tell the kind and Japanese names; a song that
// does not play is told, silences the song before it, stores nothing and does
// not offer the apply button, and plays once its file is there; the song
// stops when the window closes.
TEST_F(DbMediaPagesTest, MusicPagePlaysRestartsAndStopsTheSong)
{
    cFakeMidiDevice device;   // outlives the manager's players
    BgmReleaser release;
    static char ogg[1][kBgmOggNameSize] = {};
    static char midi[1][kBgmMidiNameSize] = {};
    ASSERT_TRUE(BgmManager.Init(1, ogg, midi, 1)) << "Vox.dll beside the program";
    const std::vector<uint8_t> song = ReadFileBytes(SoundFixture("song.ogg").c_str());
    ASSERT_FALSE(song.empty());
    ASSERT_TRUE(WriteFileBytes("bgm\\title.ogg", song));
    ASSERT_TRUE(WriteFileBytes("bgm\\grass.mid", kMediaSong));
    Open();
    auto* page = Page<cDbBgmPage>(kDbPageBgm);
    SelectRow(page, IDC_DB_BGM_LIST, 0);
    ClickItem(page, IDC_DB_PLAY);
    EXPECT_EQ(0, device.Opens()) << "an empty path plays nothing";
    EXPECT_EQ(cBgmManager::kChannelSilent, BgmManager.ChannelState(0));

    // MIDI, and again from its start: a new stream.
    SetText(page, IDC_DB_PATH, "bgm\\grass.mid");
    ClickItem(page, IDC_DB_PLAY);
    EXPECT_TRUE(m_boxes->Boxes().empty());
    EXPECT_EQ(cBgmManager::kChannelMidi, BgmManager.ChannelState(0));
    ASSERT_NE(nullptr, BgmManager.MidiPlayers().Player(0));
    EXPECT_EQ(cMidiStream::kPlaying, BgmManager.MidiPlayers().Player(0)->GetState());
    const int opens = device.Opens();
    EXPECT_GE(opens, 1);
    ClickItem(page, IDC_DB_PLAY);
    EXPECT_EQ(opens + 1, device.Opens());
    EXPECT_EQ(cMidiStream::kPlaying, BgmManager.MidiPlayers().Player(0)->GetState());

    // Ogg Vorbis: the MIDI song stops; a second click starts it over (its
    // count of loops begins again).
    SetText(page, IDC_DB_PATH, "bgm\\title.ogg");
    ClickItem(page, IDC_DB_PLAY);
    EXPECT_TRUE(m_boxes->Boxes().empty());
    ASSERT_EQ(cBgmManager::kChannelOgg, BgmManager.ChannelState(0));
    EXPECT_TRUE(WaitUntil([] { return BgmManager.MidiPlayers().Player(0)->GetState() == cMidiStream::kStopped; }));
    cVoxPlayer* player = BgmManager.Vox().Player(0);
    ASSERT_NE(nullptr, player);
    EXPECT_TRUE(player->IsPlaying());
    ASSERT_TRUE(WaitUntil([&] { return player->GetLoopsDone() >= 1; })) << "the song loops";
    ClickItem(page, IDC_DB_PLAY);
    player = BgmManager.Vox().Player(0);
    ASSERT_NE(nullptr, player);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(0, player->GetLoopsDone()) << "started over";
    KeepMediaShot("bgm.ppm");

    // Names the game plays: an extension in mixed case or of neither kind
    // (the content decides), Japanese names (code page 932 down to the file).
    ASSERT_TRUE(WriteFileBytes("bgm\\ソング.Ogg", song));
    ASSERT_TRUE(WriteFileBytes("bgm\\title.bgm", song));
    ASSERT_TRUE(WriteFileBytes("bgm\\草原.mid", kMediaSong));
    struct cName {
        const char* path;
        int channel;
    };
    for (const cName& n : {cName{"bgm\\ソング.Ogg", cBgmManager::kChannelOgg},
                           cName{"bgm\\title.bgm", cBgmManager::kChannelOgg},
                           cName{"bgm\\草原.mid", cBgmManager::kChannelMidi}}) {
        SCOPED_TRACE(n.path);
        SetText(page, IDC_DB_PATH, n.path);
        const int before = device.Opens();
        ClickItem(page, IDC_DB_PLAY);
        EXPECT_TRUE(m_boxes->Boxes().empty());
        EXPECT_EQ(n.channel, BgmManager.ChannelState(0));
        if (n.channel == cBgmManager::kChannelOgg) {
            ASSERT_NE(nullptr, BgmManager.Vox().Player(0));
            EXPECT_TRUE(BgmManager.Vox().Player(0)->IsPlaying());
        } else {
            EXPECT_EQ(before + 1, device.Opens());
            EXPECT_EQ(cMidiStream::kPlaying, BgmManager.MidiPlayers().Player(0)->GetState());
        }
    }

    // Files that do not play, each asked for while a song plays: told, the
    // song silenced, nothing stored, apply not offered. The song played again
    // after a failed one of the other kind plays.
    for (const char* path : {"bgm\\none.mid", "bgm\\grass.wav", "bgm\\grass"}) {
        SCOPED_TRACE(path);
        SetText(page, IDC_DB_PATH, "bgm\\title.ogg");
        CaughtBoxes().clear();
        ClickItem(page, IDC_DB_PLAY);
        EXPECT_TRUE(m_boxes->Boxes().empty());
        ASSERT_EQ(cBgmManager::kChannelOgg, BgmManager.ChannelState(0));
        ASSERT_TRUE(BgmManager.Vox().Player(0)->IsPlaying());
        SetText(page, IDC_DB_PATH, path);
        Apply();
        ASSERT_FALSE(ApplyOffered());
        ClickItem(page, IDC_DB_PLAY);
        EXPECT_EQ(std::vector<std::string>{kErrorBox}, m_boxes->Boxes());
        EXPECT_FALSE(ApplyOffered());
        EXPECT_EQ(cBgmManager::kChannelSilent, BgmManager.ChannelState(0));
        EXPECT_FALSE(BgmManager.Vox().Player(0)->IsPlaying());
    }

    // A song that failed plays once the author has put its file in place.
    SetText(page, IDC_DB_PATH, "bgm\\none.mid");
    CaughtBoxes().clear();
    ClickItem(page, IDC_DB_PLAY);
    EXPECT_EQ(std::vector<std::string>{kErrorBox}, m_boxes->Boxes());
    ASSERT_TRUE(WriteFileBytes("bgm\\none.mid", kMediaSong));
    CaughtBoxes().clear();
    ClickItem(page, IDC_DB_PLAY);
    EXPECT_TRUE(m_boxes->Boxes().empty());
    EXPECT_EQ(cBgmManager::kChannelMidi, BgmManager.ChannelState(0));

    // Playing when the window closes: stopped with it.
    SetText(page, IDC_DB_PATH, "bgm\\title.ogg");
    CaughtBoxes().clear();
    ClickItem(page, IDC_DB_PLAY);
    EXPECT_TRUE(m_boxes->Boxes().empty());
    ASSERT_TRUE(BgmManager.Vox().Player(0)->IsPlaying());
    Press(PSBTN_CANCEL);
    EXPECT_FALSE(BgmManager.Vox().Player(0)->IsPlaying());
}

} // namespace
