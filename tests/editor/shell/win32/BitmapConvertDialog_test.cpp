// The bitmap converter run from the stage editor's menu and driven by real
// window messages: files dropped (a folder, a duplicate, a file in capitals)
// and chosen with the open-file dialog, the options' enables and their
// keeping in the editor settings, a conversion read back pixel by pixel
// with the refused file named, an overwriting run, and an output folder
// outside the working folder refused.
#include "tests/editor/shell/win32/StageEditFixture.h"

#include <cstring>
#include <shlobj.h>

#include "common/platform/win32/Sjis.h"
#include "common/render/BmpFile.h"
#include "common/window/GdiImage.h"
#include "editor/shell/BitmapConvert.h"
#include "editor/shell/win32/BitmapConvertDialogIds.h"
#include "editor/shell/win32/EditorApp.h"
#include "tests/common/render/BmpFixture.h"
#include "tests/common/window/win32/WindowTestSupport.h"

namespace {

const wchar_t kCaption[] = L"ビットマップ変換ツール";

// The HDROP a drop of these full paths hands the window (freed by the
// receiver's DragFinish).
HGLOBAL DropOf(const std::vector<std::wstring>& paths)
{
    size_t chars = 1;
    for (const auto& p : paths)
        chars += p.size() + 1;
    HGLOBAL h = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* df = static_cast<DROPFILES*>(GlobalLock(h));
    df->pFiles = sizeof(DROPFILES);
    df->fWide = TRUE;
    auto* out = reinterpret_cast<wchar_t*>(df + 1);
    for (const auto& p : paths) {
        std::memcpy(out, p.c_str(), p.size() * sizeof(wchar_t));
        out += p.size() + 1;
    }
    GlobalUnlock(h);
    return h;
}

std::wstring FullPath(const wchar_t* rel)
{
    wchar_t buf[MAX_PATH];
    GetFullPathNameW(rel, MAX_PATH, buf, nullptr);
    return buf;
}

bool Enabled(HWND dlg, int id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != FALSE; }
void Click(HWND dlg, int id) { PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
void Tick(HWND dlg, int id)
{
    SendDlgItemMessageW(dlg, id, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, id)));
}
std::vector<std::string> ListRows(HWND dlg)
{
    std::vector<std::string> rows;
    HWND list = GetDlgItem(dlg, IDC_CONVERT_LIST);
    const int n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        wchar_t text[300] = {};
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        rows.push_back(WideToSjis(text));
    }
    return rows;
}

class BitmapConvertDialogTest : public StageEditWindowTest {
protected:
    void SetUp() override
    {
        StageEditWindowTest::SetUp();
        std::memcpy(m_oldTarget, g_TargetPalette, sizeof m_oldTarget);
        std::memcpy(m_oldEdit, GdiPalette(), sizeof m_oldEdit);
        // Game colours far apart (each entry nearest to itself); editor
        // colours a grey ramp.
        for (int i = 0; i < 256; ++i) {
            g_TargetPalette[i * 4] = static_cast<uint8_t>(i);
            g_TargetPalette[i * 4 + 1] = static_cast<uint8_t>(255 - i);
            g_TargetPalette[i * 4 + 2] = static_cast<uint8_t>((i * 7) & 255);
            g_TargetPalette[i * 4 + 3] = 0;
            GdiPalette()[i * 4] = GdiPalette()[i * 4 + 1] = GdiPalette()[i * 4 + 2] = static_cast<uint8_t>(i);
        }
        ASSERT_TRUE(SysCreateDirectory("bmp"));
        ASSERT_TRUE(SysCreateDirectory("bmp\\convert"));
        ASSERT_TRUE(SysCreateDirectory("bmp\\sub"));
    }
    void TearDown() override
    {
        std::memcpy(g_TargetPalette, m_oldTarget, sizeof m_oldTarget);
        std::memcpy(GdiPalette(), m_oldEdit, sizeof m_oldEdit);
        StageEditWindowTest::TearDown();
    }
    uint32_t Game(int i) const
    {
        return uint32_t(g_TargetPalette[i * 4 + 2]) << 16 | uint32_t(g_TargetPalette[i * 4 + 1]) << 8 |
               g_TargetPalette[i * 4];
    }
    // A 5 x 2 picture whose input index k has the colour of game entry kEntries[k].
    tw_test::BmpSpec Picture() const
    {
        tw_test::BmpSpec s;
        s.width = 5;
        s.height = 2;
        s.bitCount = 8;
        for (int e : {100, 0, 255, 220, 17, 40})
            s.palette.push_back(Game(e));
        s.palette.resize(256, 0);
        s.pixels = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1};
        return s;
    }
    uint8_t m_oldTarget[1024];
    uint8_t m_oldEdit[1024];
};

} // namespace

TEST_F(BitmapConvertDialogTest, DroppedAndChosenFilesAreConvertedAndRefusedOnesNamed)
{
    ASSERT_TRUE(tw_test::WriteFileBytes("bmp\\a.bmp", tw_test::MakeBmp(Picture())));
    tw_test::BmpSpec deep;
    deep.width = deep.height = 2;
    deep.pixels = {1, 2, 3, 4};
    ASSERT_TRUE(tw_test::WriteFileBytes("bmp\\deep.bmp", tw_test::MakeBmp(deep)));
    ASSERT_TRUE(tw_test::WriteFileBytes("bmp\\sub\\inner.bmp", tw_test::MakeBmp(Picture())));
    ASSERT_TRUE(tw_test::WriteFileBytes("LOUD.BMP", tw_test::MakeBmp(Picture())));
    Create();
    ASSERT_TRUE(MenuEnabled(kCmdBitmapConverter));

    bool shownEnables = false, tickedEnables = false;
    std::vector<std::string> rows;
    ASSERT_TRUE(CommandWithDialogs(
        kCmdBitmapConverter,
        {{kCaption,
          [&](HWND dlg) {
              // Defaults: transparent index on, line colours off, folder on.
              shownEnables = Enabled(dlg, IDC_CONVERT_TRANS_INDEX) && !Enabled(dlg, IDC_CONVERT_LINE_FROM) &&
                             !Enabled(dlg, IDC_CONVERT_LINE_TO) && Enabled(dlg, IDC_CONVERT_FOLDER);
              Tick(dlg, IDC_CONVERT_REPLACE_LINE);
              tickedEnables = Enabled(dlg, IDC_CONVERT_LINE_FROM) && Enabled(dlg, IDC_CONVERT_LINE_TO);
              SetDlgItemTextW(dlg, IDC_CONVERT_LINE_FROM, L"4");
              SetDlgItemTextW(dlg, IDC_CONVERT_LINE_TO, L"12");
              // The folder gives its two bitmaps (not its sub-folder's), the
              // file in capitals nothing, a second drop of a.bmp nothing.
              PostMessageW(dlg, WM_DROPFILES,
                           reinterpret_cast<WPARAM>(DropOf({FullPath(L"bmp"), FullPath(L"LOUD.BMP")})), 0);
              PostMessageW(dlg, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({FullPath(L"bmp\\a.bmp")})), 0);
              Click(dlg, IDC_CONVERT_ADD);
          }},
         // The chooser opens on "bmp\\": a file of its sub-folder is added, a
         // second choice of a.bmp is not.
         {L"bmpの選択", [](HWND files) { TypeFileName(files, L"sub\\inner.bmp"); }},
         {kCaption, [](HWND dlg) { Click(dlg, IDC_CONVERT_ADD); }},
         {L"bmpの選択", [](HWND files) { TypeFileName(files, L"a.bmp"); }},
         {kCaption,
          [&](HWND dlg) {
              rows = ListRows(dlg);
              Click(dlg, IDC_CONVERT_RUN);
              PostMessageW(dlg, WM_CLOSE, 0, 0);
          }}}));
    EXPECT_TRUE(shownEnables);
    EXPECT_TRUE(tickedEnables);
    // The rows and the separator row; the system lists a folder in its own order.
    ASSERT_EQ(4u, rows.size());
    std::vector<std::string> files(rows.begin(), rows.begin() + 3);
    std::sort(files.begin(), files.begin() + 2);
    EXPECT_NE(std::string::npos, files[0].find("bmp\\a.bmp")) << files[0];
    EXPECT_NE(std::string::npos, files[1].find("bmp\\deep.bmp")) << files[1];
    EXPECT_NE(std::string::npos, files[2].find("bmp\\sub\\inner.bmp")) << files[2];

    // The 24-bit file is named; the others are converted and said to be.
    ASSERT_EQ(2u, g_boxes.size());
    EXPECT_NE(std::string::npos, g_boxes[0].find("deep.bmp は256色ではありません！")) << g_boxes[0];
    EXPECT_EQ("変換完了！", g_boxes[1]);
    EXPECT_FALSE(SysPathExists("bmp\\convert\\deep.bmp"));
    for (const char* out : {"bmp\\convert\\a.bmp", "bmp\\convert\\inner.bmp"}) {
        cBmpImage image;
        ASSERT_TRUE(ReadBmpFile(out, &image)) << out;
        ASSERT_EQ(8, image.m_nFileBitCount);
        // Index 0 transparent; 1 nearest entry 0 -> 52; 2 entry 255 -> 31;
        // 3 entry 220 -> 16; 4 the line colour -> 12; 5 entry 40 kept.
        const uint8_t want[] = {0, 52, 31, 16, 12, 40};
        const tw_test::BmpSpec in = Picture();
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(want[in.pixels[y * 5 + x]], image.m_bits[y * image.m_nPitch + x]) << out << x << y;
        // The game's colours, with the editor's line and system entries.
        EXPECT_EQ(Game(100), uint32_t(image.m_aPalette[100].m_cbRed) << 16 |
                                 uint32_t(image.m_aPalette[100].m_cbGreen) << 8 | image.m_aPalette[100].m_cbBlue);
        EXPECT_EQ(208, image.m_aPalette[208].m_cbRed);
        EXPECT_EQ(12, image.m_aPalette[12].m_cbGreen);
    }
    // The options stayed in the editor settings.
    EXPECT_EQ(1, EditConfig.m_bReplaceLine);
    EXPECT_EQ(4, EditConfig.m_nLineColorIn);
    EXPECT_EQ(12, EditConfig.m_nLineColorOut);
}

TEST_F(BitmapConvertDialogTest, OverwritingGreysTheFolderAndReplacesTheInputs)
{
    ASSERT_TRUE(tw_test::WriteFileBytes("bmp\\a.bmp", tw_test::MakeBmp(Picture())));
    tw_test::BmpSpec deep;
    deep.width = deep.height = 2;
    deep.pixels = {1, 2, 3, 4};
    ASSERT_TRUE(tw_test::WriteFileBytes("deep.bmp", tw_test::MakeBmp(deep)));
    EditConfig.m_bUseTransparent = 0;
    Create();
    bool greyed = false;
    const auto dropAndRun = [&](std::vector<std::wstring> paths) {
        return [&greyed, paths](HWND dlg) {
            Tick(dlg, IDC_CONVERT_OVERWRITE);
            greyed = !Enabled(dlg, IDC_CONVERT_FOLDER) && !Enabled(dlg, IDC_CONVERT_TRANS_INDEX);
            std::vector<std::wstring> full;
            for (const auto& p : paths)
                full.push_back(FullPath(p.c_str()));
            PostMessageW(dlg, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(full)), 0);
            Click(dlg, IDC_CONVERT_RUN);
            PostMessageW(dlg, WM_CLOSE, 0, 0);
        };
    };
    ASSERT_TRUE(CommandWithDialogs(kCmdBitmapConverter, {{kCaption, dropAndRun({L"bmp\\a.bmp"})}}));
    EXPECT_TRUE(greyed);
    EXPECT_EQ((std::vector<std::string>{"変換完了！"}), g_boxes);
    EXPECT_EQ(1, EditConfig.m_bOutputSameAsInput);
    cBmpImage image;
    ASSERT_TRUE(ReadBmpFile("bmp\\a.bmp", &image));
    EXPECT_EQ(100, image.m_bits[0]);   // index 0 without the transparent tick: entry 100's colour
    EXPECT_FALSE(SysPathExists("bmp\\convert\\a.bmp"));

    // Every file refused: each named, no "変換完了！".
    g_boxes.clear();
    ASSERT_TRUE(CommandWithDialogs(kCmdBitmapConverter, {{kCaption, dropAndRun({L"deep.bmp"})}}));
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_NE(std::string::npos, g_boxes[0].find("deep.bmp は256色ではありません！")) << g_boxes[0];
}

// Without overwriting, an output folder that names the listed input's own
// folder is refused however the author spells it; the input is untouched.
TEST_F(BitmapConvertDialogTest, AnOutputFolderNamingTheInputsFolderIsRefusedInEverySpelling)
{
    const std::vector<uint8_t> original = tw_test::MakeBmp(Picture());
    ASSERT_TRUE(tw_test::WriteFileBytes("bmp\\a.bmp", original));
    Create();
    const std::wstring full = FullPath(L"bmp");
    const struct {
        const wchar_t* what;
        std::wstring folder;
    } cases[] = {
        {L"as listed", L"bmp"},
        {L"absolute", full},
        {L"absolute, trailing backslash", full + L"\\"},
        {L"dot", L".\\bmp"},
        {L"trailing backslash", L"bmp\\"},
        {L"other capitals", L"BMP"},
        {L"slashes and a way round", L"./bmp/../bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToSjis(c.what));
        g_boxes.clear();
        ASSERT_TRUE(CommandWithDialogs(kCmdBitmapConverter,
                                       {{kCaption, [&](HWND dlg) {
                                             SetDlgItemTextW(dlg, IDC_CONVERT_FOLDER, c.folder.c_str());
                                             PostMessageW(dlg, WM_DROPFILES,
                                                          reinterpret_cast<WPARAM>(DropOf({FullPath(L"bmp\\a.bmp")})),
                                                          0);
                                             Click(dlg, IDC_CONVERT_RUN);
                                             PostMessageW(dlg, WM_CLOSE, 0, 0);
                                         }}}));
        ASSERT_EQ(1u, g_boxes.size());
        EXPECT_NE(std::string::npos, g_boxes[0].find("同じ名前なので、書き込みませんでした！")) << g_boxes[0];
        EXPECT_EQ(original, tw_test::ReadFileBytes("bmp\\a.bmp"));
    }
    // Another folder is written as before.
    g_boxes.clear();
    ASSERT_TRUE(CommandWithDialogs(kCmdBitmapConverter,
                                   {{kCaption, [&](HWND dlg) {
                                         SetDlgItemTextW(dlg, IDC_CONVERT_FOLDER, L".\\bmp\\convert\\");
                                         PostMessageW(dlg, WM_DROPFILES,
                                                      reinterpret_cast<WPARAM>(DropOf({FullPath(L"bmp\\a.bmp")})), 0);
                                         Click(dlg, IDC_CONVERT_RUN);
                                         PostMessageW(dlg, WM_CLOSE, 0, 0);
                                     }}}));
    EXPECT_EQ((std::vector<std::string>{"変換完了！"}), g_boxes);
    EXPECT_TRUE(SysPathExists("bmp\\convert\\a.bmp"));
}

// The output folder is kept in the editor's settings, which travel with the
// folder: one outside the working folder is refused once for the run, with
// the first output named, and nothing is written there.
TEST_F(BitmapConvertDialogTest, AnOutputFolderOutsideTheWorkingFolderIsRefused)
{
    ASSERT_TRUE(SysCreateDirectory("outside"));
    ASSERT_TRUE(SysCreateDirectory("game"));
    ASSERT_TRUE(SetCurrentDirectoryW(L"game"));
    ASSERT_TRUE(SysCreateDirectory("bmp"));
    ASSERT_TRUE(tw_test::WriteFileBytes("bmp\\a.bmp", tw_test::MakeBmp(Picture())));
    ASSERT_TRUE(tw_test::WriteFileBytes("bmp\\b.bmp", tw_test::MakeBmp(Picture())));
    EditConfig.m_strOutputFolder = "..\\outside";
    Create();
    ASSERT_TRUE(CommandWithDialogs(kCmdBitmapConverter,
                                   {{kCaption, [&](HWND dlg) {
                                         PostMessageW(dlg, WM_DROPFILES,
                                                      reinterpret_cast<WPARAM>(DropOf(
                                                          {FullPath(L"bmp\\a.bmp"), FullPath(L"bmp\\b.bmp")})),
                                                      0);
                                         Click(dlg, IDC_CONVERT_RUN);
                                         PostMessageW(dlg, WM_CLOSE, 0, 0);
                                     }}}));
    EXPECT_EQ((std::vector<std::string>{"..\\outside\\a.bmp は作業フォルダの外なので、書き込みませんでした！"}), g_boxes);
    EXPECT_FALSE(SysPathExists("..\\outside\\a.bmp"));
    EXPECT_FALSE(SysPathExists("..\\outside\\b.bmp"));
}
