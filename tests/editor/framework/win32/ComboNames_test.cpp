// Name lists in a dialog's combo box and the preview of the sound entry it
// has selected, under Wine (null audio device).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "editor/framework/MciPlayer.h"
#include "editor/framework/win32/ComboNames.h"
#include "game/data/records/EdBlock.h"
#include "tests/editor/framework/win32/EdTestDialog.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

// Fills a real combo box with block names, then plays the sound entry at the selected position.
// The work runs in the callback given to Run, while the windows exist; results go into locals and
// are checked afterwards. The sound table, the preview player and the box hook are process-wide
// and are put back before those checks. The caught texts are global because the hook captures
// nothing.
std::vector<std::string> g_boxes;

// 0.1 s of silence.
std::vector<uint8_t> Silence() { return PcmWave8(std::vector<uint8_t>(2205, 0x80)); }

std::wstring ComboText(HWND combo, int i)
{
    // CB_GETLBTEXT is not told the buffer's size, so a row must fit in 63 characters and the
    // terminator. A bad index leaves the text empty.
    wchar_t buf[64] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
    return buf;
}

} // namespace

TEST(ComboNames, NameListInTheComboAndThePreviewOfItsSoundEntry)
{
    TempDir dir;
    SysCreateDirectory("wave");
    ASSERT_TRUE(WriteFileBytes("wave\\a.wav", Silence()));
    // The same content as a.wav, so entry 2 fails because of its extension and not its data.
    ASSERT_TRUE(WriteFileBytes("wave\\b.ogg", Silence()));
    cCheckedVector<cDbSound> saved = Database.m_Sounds;
    Database.m_Sounds.resize(3);
    Database.m_Sounds.At(1).m_strPath.Set("wave\\a.wav");
    Database.m_Sounds.At(2).m_strPath.Set("wave\\b.ogg");
    MciPlayerInit(&EditorPreviewPlayer());
    const char* names[] = {"wave\\a.wav", nullptr};
    MciPlayerOpen(&EditorPreviewPlayer(), "waveaudio", names);
    g_boxes.clear();
    SysSetMessageBoxHook([](const char* text, const char*, UINT) {
        g_boxes.push_back(text);
        return IDOK;
    });

    cCheckedVector<cEdBlock> blocks(4);
    blocks.At(1).m_strName.Set("土");
    blocks.At(2).m_strName.Set("草");
    // Declared before the dialog, so the rows outlive the combo filled from them.
    cCheckedVector<cString> list;
    int rows = -1;
    std::wstring first, second;
    std::vector<int32_t> played;
    cEdTestDialog d;
    d.Run([&](cEdTestDialog& dlg) {
        SetComboNameList(dlg.m_IntCombos, kComboPick, list, blocks);
        HWND combo = GetDlgItem(dlg.m_hWnd, kComboPick);
        rows = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
        first = ComboText(combo, 0);
        second = ComboText(combo, 1);
        // The combo's positions are the sound entries 0 ("なし"), 1 and 2.
        SendMessageW(combo, CB_SETCURSEL, 0, 0);
        played.push_back(PlayComboSound(dlg.m_hWnd, dlg.m_IntCombos, kComboPick));
        // Only the position counts, not the row's text: position 1 reads "002 草" but plays sound
        // entry 1.
        SendMessageW(combo, CB_SETCURSEL, 1, 0);
        played.push_back(PlayComboSound(dlg.m_hWnd, dlg.m_IntCombos, kComboPick));
        // Ends the preview, so the failing request starts with nothing playing.
        Stop(&EditorPreviewPlayer(), 0);
        SendMessageW(combo, CB_SETCURSEL, 2, 0);
        played.push_back(PlayComboSound(dlg.m_hWnd, dlg.m_IntCombos, kComboPick));
    });
    SysSetMessageBoxHook(nullptr);
    MciPlayerRelease(&EditorPreviewPlayer());
    Database.m_Sounds = saved;

    // Four blocks without entry 0 leave three rows, the last one unnamed.
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(first, L"001 土");
    EXPECT_EQ(second, L"002 草");
    EXPECT_EQ(played, (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(g_boxes, std::vector<std::string>{"読み込み失敗！"});
}
