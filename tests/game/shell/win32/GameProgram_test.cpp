// game.exe under Wine as a player starts it from its folder: the start-up
// with its report log, the window and its first scene on the screen, the
// orderly end by WM_CLOSE and Escape, a second start, the notices to the
// editor, and a machine without a sound device.
#include <gtest/gtest.h>

#include "tests/common/window/win32/WindowTestSupport.h"
#include "common/render/BmpFile.h"
#include "game/data/DataPaths.h"
#include "game/data/records/EdSystem.h"
#include "game/shell/StartUp.h"
#include "tests/support/win32/NoSoundDevice.h"
#include "tests/game/shell/StartStepTimes.h"
#include "tests/game/shell/win32/GameProcess.h"

using namespace tw_test;

namespace {

const char kDiagnosticsStuck[] = "DirectX診断のスレッドが終了しないため";
const char kSecondStart[] = "既に起動しています。\n実行中のプログラムを閉じて再起動しますか？";

// The editor's top-level window of the tests: class "Tarnwick_Editor",
// title "Tarnwick"; it keeps every WM_COPYDATA it gets.
struct Notice {
    WPARAM wParam;
    ULONG_PTR dwData;
    DWORD cbData;
    int32_t value;
};
std::vector<Notice> g_notices;

LRESULT CALLBACK EditorProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_COPYDATA) {
        const COPYDATASTRUCT* cds = reinterpret_cast<const COPYDATASTRUCT*>(l);
        int32_t v = -1;
        if (cds->cbData == 4)
            std::memcpy(&v, cds->lpData, 4);
        g_notices.push_back({w, cds->dwData, cds->cbData, v});
        return TRUE;
    }
    return DefWindowProcW(h, m, w, l);
}

class EditorWindow {
public:
    HWND m_h = nullptr;
    EditorWindow()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = EditorProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"Tarnwick_Editor";
        RegisterClassW(&wc);
        m_h = CreateWindowExW(0, L"Tarnwick_Editor", L"Tarnwick", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                              wc.hInstance, nullptr);
        g_notices.clear();
    }
    ~EditorWindow() { DestroyWindow(m_h); }
    // Pumps until n notices have come (or ms passed).
    bool WaitNotices(size_t n, DWORD ms = 30000)
    {
        const DWORD start = GetTickCount();
        while (g_notices.size() < n && GetTickCount() - start < ms)
            Pump(20);
        return g_notices.size() >= n;
    }
};

class GameProgramTest : public ::testing::Test {
protected:
    TempDir m_dir;
    void SetUp() override { ASSERT_TRUE(PrepareGameFolder()); }
    static std::string Report() { return ReadFileText("Report_Game.txt"); }
};

// The screen colour at a point of the game's client area.
bool ClientPixel(const cScreenShot& shot, HWND game, int x, int y, uint32_t* rgb)
{
    POINT p = {x, y};
    ClientToScreen(game, &p);
    if (!shot.Contains(p.x, p.y))
        return false;
    *rgb = shot.Rgb(p.x, p.y);
    return true;
}

bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance)
            return false;
    }
    return true;
}

} // namespace

// Waits until the title picture of the first scene is on the screen: the sky
// at the top and the hills at the bottom of the client area, after the fade.
// The colour of a pixel of the sample game's title picture, 0xRRGGBB.
uint32_t TitleColour(int x, int y)
{
    cBmpImage img;
    if (!ReadBmpFile("bmp\\Title.bmp", &img) || img.m_nBitCount != 8)
        return 0xFFFFFFFF;
    const cPalEntry& e = img.m_aPalette[img.m_bits[static_cast<size_t>(y) * img.m_nPitch + x]];
    return static_cast<uint32_t>(e.m_cbRed) << 16 | static_cast<uint32_t>(e.m_cbGreen) << 8 | e.m_cbBlue;
}

bool TitlePictureShown(HWND w)
{
    const uint32_t sky = TitleColour(600, 100), ground = TitleColour(320, 470);
    cScreenShot shot;
    for (int i = 0; i < 40; ++i) {
        Pump(100);
        uint32_t top = 0, bottom = 0;
        if (TakeScreenShot("shot.ppm", shot) && ClientPixel(shot, w, 600, 100, &top) &&
            ClientPixel(shot, w, 320, 470, &bottom) && Near(top, sky, 8) && Near(bottom, ground, 8))
            return true;
    }
    return false;
}

TEST_F(GameProgramTest, DirectDrawShowsTheFirstSceneToo)
{
    const char ini[] = "Direct3D=0\r\nWindowMode=1\r\nVSync=0\r\nExit\r\n";
    ASSERT_TRUE(WriteFileBytes("System.ini", std::vector<uint8_t>(ini, ini + sizeof ini - 1)));
    cGameProcess game;
    ASSERT_TRUE(game.Start());
    HWND w = game.WaitMainWindow();
    ASSERT_NE(nullptr, w) << Report();
    EXPECT_TRUE(TitlePictureShown(w)) << "the title picture did not appear";
    // The display report of DirectDraw (Direct3D writes its device instead).
    EXPECT_NE(std::string::npos, Report().find("VRAM Total")) << Report();
    EXPECT_EQ(std::string::npos, Report().find("Device HAL")) << Report();
    PostMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, game.WaitExit());
}

// The colour of an entry of the sample's palette, 0xRRGGBB.
uint32_t PaletteColour(int i)
{
    cBmpImage img;
    if (!ReadBmpFile("bmp\\plt\\Palette.bmp", &img) || img.m_nBitCount != 8)
        return 0xFFFFFFFF;
    const cPalEntry& e = img.m_aPalette[i];
    return static_cast<uint32_t>(e.m_cbRed) << 16 | static_cast<uint32_t>(e.m_cbGreen) << 8 | e.m_cbBlue;
}

// What the title draws over its picture with fills and text: the frame
// counter in its box at the bottom right (its top edge at row 462 in the
// font's frame colour, entry 240, and text in its colour, entry 241), and
// the title picture beside the menu items where the menu's surface was
// filled with the transparent entry 0. Empty when all are on the screen.
std::string TitleOverlaysMissing(HWND w)
{
    cScreenShot shot;
    if (!TakeScreenShot("overlays.ppm", shot))
        return "no screenshot";
    const uint32_t frame = PaletteColour(240), text = PaletteColour(241);
    std::string missing;
    int edge = 0, ink = 0;
    uint32_t at = 0;
    for (int x = 500; x < 630; ++x)
        edge += ClientPixel(shot, w, x, 462, &at) && Near(at, frame, 8);
    for (int y = 464; y < 479; ++y)
        for (int x = 497; x < 638; ++x)
            ink += ClientPixel(shot, w, x, y, &at) && Near(at, text, 8);
    if (edge < 120)
        missing += "the frame counter's frame; ";
    if (ink < 20)
        missing += "the frame counter's text; ";
    if (!ClientPixel(shot, w, 208, 380, &at) || !Near(at, TitleColour(208, 380), 8))
        missing += "the title picture beside the menu items";
    return missing;
}

TEST_F(GameProgramTest, BothRenderersDrawTheTitlesFillsAndText)
{
    for (int renderer : {1, 0}) {
        // A player's earlier choice in the start dialog: 1 Direct3D, 0 DirectDraw.
        cBootConfig boot;
        boot.m_nRenderer = renderer;
        boot.m_bDontShow = 1;
        ASSERT_TRUE(boot.SaveFile("user_data\\Boot.dat"));
        cGameProcess game;
        ASSERT_TRUE(game.Start());
        HWND w = game.WaitMainWindow();
        ASSERT_NE(nullptr, w) << Report();
        ASSERT_TRUE(TitlePictureShown(w)) << "renderer " << renderer;
        std::string missing = TitleOverlaysMissing(w);
        for (int i = 0; i < 60 && !missing.empty(); ++i) {
            Pump(100);
            missing = TitleOverlaysMissing(w);
        }
        EXPECT_EQ("", missing) << "renderer " << renderer;
        // The display report of DirectDraw only.
        EXPECT_EQ(renderer == 0, Report().find("VRAM Total") != std::string::npos) << Report();
        PostMessageW(w, WM_CLOSE, 0, 0);
        EXPECT_EQ(0, game.WaitExit());
    }
}

TEST_F(GameProgramTest, StartsShowsItsFirstSceneAndEndsInOrder)
{
    cGameProcess game;
    ASSERT_TRUE(game.Start());
    HWND w = game.WaitMainWindow();
    ASSERT_NE(nullptr, w) << Report();
    RECT rc;
    ASSERT_TRUE(GetClientRect(w, &rc));
    EXPECT_EQ(640, rc.right - rc.left);
    EXPECT_EQ(480, rc.bottom - rc.top);

    // The first scene fades in the title picture.
    EXPECT_TRUE(TitlePictureShown(w)) << "the title picture did not appear";
    EXPECT_EQ("テストゲーム", WindowTitle(w));

    const std::string report = Report();
    EXPECT_EQ(0u, report.find("App : ver 666\r\n")) << report;
    EXPECT_NE(std::string::npos, report.find("Mode : Window")) << report;
    EXPECT_EQ(std::string::npos, report.find("err V")) << report;
    // Each start-up step's time, the last when the title stood faded in; the
    // adapter report read by the diagnostics thread is there whole.
    ASSERT_TRUE(WaitUntil([&] { return Report().find("Start Title : ") != std::string::npos; })) << Report();
    bool inOrder = false;
    const std::vector<std::string> steps = StartStepTimes(Report(), &inOrder);
    const std::vector<std::string> expected = {"System",   "Window", "Data",  "Device", "Display", "Surfaces",
                                               "Fonts",    "Music",  "Sound", "Ready",  "Title"};
    EXPECT_EQ(expected, steps) << Report();
    EXPECT_TRUE(inOrder) << Report();
    EXPECT_NE(std::string::npos, report.find("---デバイス0\r\n")) << report;
    EXPECT_NE(std::string::npos, report.find("\r\nDDI : ")) << report;

    PostMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, game.WaitExit());
    // Shutdown wrote the fonts' cache counts.
    EXPECT_NE(std::string::npos, Report().find("Font10 : ")) << Report();
}

// A pixel of a sample picture's cell that is not the transparent index 0:
// its position in the cell and its colour, 0xRRGGBB; false when the cell has none.
bool OpaquePixel(const char* file, int cellX, int cellY, int cellW, int cellH, int* x, int* y, uint32_t* rgb)
{
    cBmpImage img;
    if (!ReadBmpFile(file, &img) || img.m_nBitCount != 8)
        return false;
    // From the cell's middle outwards along its rows: away from the edges.
    for (int dy = cellH / 2; dy < cellH; ++dy) {
        for (int dx = 2; dx < cellW - 2; ++dx) {
            const uint8_t i = img.m_bits[static_cast<size_t>(cellY + dy) * img.m_nPitch + cellX + dx];
            if (i == 0)
                continue;
            const cPalEntry& e = img.m_aPalette[i];
            *x = dx;
            *y = dy;
            *rgb = static_cast<uint32_t>(e.m_cbRed) << 16 | static_cast<uint32_t>(e.m_cbGreen) << 8 | e.m_cbBlue;
            return true;
        }
    }
    return false;
}

TEST_F(GameProgramTest, TheTitleShowsItsMenuAndCursor)
{
    cGameProcess game;
    ASSERT_TRUE(game.Start());
    HWND w = game.WaitMainWindow();
    ASSERT_NE(nullptr, w) << Report();
    ASSERT_TRUE(TitlePictureShown(w)) << "the title picture did not appear";
    // The sample game's graphic menu: item pictures one 32-pixel row each,
    // 32 pixels right of the menu origin (288 - 192 / 2, 240); the cursor
    // at the origin on the first item.
    int ix = 0, iy = 0, cx = 0, cy = 0;
    uint32_t item = 0, cursor = 0;
    ASSERT_TRUE(OpaquePixel("bmp\\GameMode.bmp", 0, 32, 192, 32, &ix, &iy, &item));
    ASSERT_TRUE(OpaquePixel("bmp\\Accessory.bmp", 0, 0, 32, 32, &cx, &cy, &cursor));
    cScreenShot shot;
    bool itemShown = false, cursorShown = false;
    for (int i = 0; i < 40 && !(itemShown && cursorShown); ++i) {
        Pump(100);
        uint32_t at = 0;
        if (!TakeScreenShot("title.ppm", shot))
            continue;
        itemShown = ClientPixel(shot, w, 192 + 32 + ix, 240 + 32 + iy, &at) && Near(at, item, 8);
        cursorShown = ClientPixel(shot, w, 192 + cx, 240 + cy, &at) && Near(at, cursor, 8);
    }
    EXPECT_TRUE(itemShown) << "the second item's picture is not at its row";
    EXPECT_TRUE(cursorShown) << "the cursor is not on the first item";
    EXPECT_EQ(std::string::npos, Report().find("err V")) << Report();
    PostMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, game.WaitExit());
}

// A key held for a moment as a player presses it, the game's window in
// front; held long enough for a slow frame to see it (buttons act once per
// press however long they are held).
void PressGameKey(HWND w, WORD vk)
{
    SetForegroundWindow(w);
    SendVk(vk, false);
    Pump(400);
    SendVk(vk, true);
    Pump(400);
}

// The first pixel of a square cell, from its middle row down, that is
// neither transparent nor dark (a black outline would match a black screen).
bool BrightPixel(const char* file, int cellX, int cellY, int size, int* x, int* y, uint32_t* rgb)
{
    cBmpImage img;
    if (!ReadBmpFile(file, &img) || img.m_nBitCount != 8)
        return false;
    for (int dy = size / 2; dy < size; ++dy) {
        for (int dx = 1; dx < size - 1; ++dx) {
            const uint8_t i = img.m_bits[static_cast<size_t>(cellY + dy) * img.m_nPitch + cellX + dx];
            const cPalEntry& e = img.m_aPalette[i];
            if (i == 0 || e.m_cbRed + e.m_cbGreen + e.m_cbBlue < 120)
                continue;
            *x = dx;
            *y = dy;
            *rgb = static_cast<uint32_t>(e.m_cbRed) << 16 | static_cast<uint32_t>(e.m_cbGreen) << 8 | e.m_cbBlue;
            return true;
        }
    }
    return false;
}

// Waits until a cell of a picture file (its first bright pixel from the
// cell's middle) is on the screen at (x, y) of the client area; a second
// cell, when given, counts as well (a marker's other animation cell).
bool CellShown(HWND w, const char* file, int cellX, int cellY, int size, int x, int y, int otherX = -1)
{
    int px = 0, py = 0, qx = 0, qy = 0;
    uint32_t colour = 0, other = 0;
    if (!BrightPixel(file, cellX, cellY, size, &px, &py, &colour))
        return false;
    if (otherX >= 0 && !BrightPixel(file, otherX, cellY, size, &qx, &qy, &other))
        return false;
    cScreenShot shot;
    for (int i = 0; i < 60; ++i) {
        Pump(100);
        uint32_t at = 0;
        if (!TakeScreenShot("scene.ppm", shot))
            continue;
        if ((ClientPixel(shot, w, x + px, y + py, &at) && Near(at, colour, 8)) ||
            (otherX >= 0 && ClientPixel(shot, w, x + qx, y + qy, &at) && Near(at, other, 8))) {
            Pump(1500);  // the fade ends and the menu takes keys, also at a slow frame rate
            return true;
        }
    }
    return false;
}

// The key pressed until what it brings shows: a scene that is still fading
// in takes no key yet, and when it is ready shows only in what it draws. A
// press is repeated only once the picture has not come for a whole wait.
template <class Shown>
bool PressUntil(HWND w, WORD vk, Shown shown)
{
    for (int i = 0; i < 3; ++i) {
        PressGameKey(w, vk);
        if (shown())
            return true;
    }
    return false;
}

// The made game's title menu with only one item, which the cursor then
// stands on: no direction keys are needed to reach it.
bool OnlyTitleItem(int kind)
{
    cEdSystem system;
    if (!system.LoadFile(DataPath(PATH_SYSTEM)))
        return false;
    for (int i = 0; i < system.m_TitleMenu.Count(); ++i)
        system.m_TitleMenu.At(i).m_bShow = i == kind;
    return system.SaveFile(DataPath(PATH_SYSTEM));
}

// The game started and its title menu ready for keys; null when the title
// did not appear.
HWND StartAtTheTitle(cGameProcess& game)
{
    if (!game.Start())
        return nullptr;
    HWND w = game.WaitMainWindow();
    if (!w || !TitlePictureShown(w))
        return nullptr;
    Pump(1500);
    return w;
}

TEST_F(GameProgramTest, ANewStoryShowsTheWorldMapAndItsSaveMenu)
{
    cGameProcess game;
    HWND w = StartAtTheTitle(game);
    ASSERT_NE(nullptr, w) << Report();
    // "はじめから": the sample map with its marker at (288, 224) on the start
    // cell (3, 7) and the first world three cells to the right.
    EXPECT_TRUE(PressUntil(w, 'Z', [w] { return CellShown(w, "bmp\\WorldEvent.bmp", 0, 0, 32, 288 + 96, 224); }))
        << "the first world is not on the map";
    EXPECT_TRUE(CellShown(w, "bmp\\Accessory.bmp", 0, 64, 32, 288, 224, 32)) << "the marker is not on its cell";
    // Cancel: the save menu with its cursor on its first entry.
    EXPECT_TRUE(PressUntil(w, 'X', [w] { return CellShown(w, "bmp\\Accessory.bmp", 64, 0, 16, 264, 192); }))
        << "no save menu";
    EXPECT_EQ(std::string::npos, Report().find("err V")) << Report();
    PostMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, game.WaitExit());
}

TEST_F(GameProgramTest, TheChallengeAndOptionItemsShowTheirScreens)
{
    const struct {
        int kind;
        const char* file;
        int cellX, size, x, y;  // the screen's cursor
    } cases[] = {
        {2, "bmp\\Accessory.bmp", 0, 32, 32, 160},  // the world list, on the first world
        {5, "bmp\\Accessory.bmp", 64, 16, 48, 96},  // the options, on the first item
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(OnlyTitleItem(c.kind));
        cGameProcess game;
        HWND w = StartAtTheTitle(game);
        ASSERT_NE(nullptr, w) << Report();
        EXPECT_TRUE(PressUntil(w, 'Z', [&] { return CellShown(w, c.file, c.cellX, 0, c.size, c.x, c.y); }))
            << "item " << c.kind;
        // Cancel: the title again.
        EXPECT_TRUE(PressUntil(w, 'X', [w] { return TitlePictureShown(w); })) << "item " << c.kind;
        PostMessageW(w, WM_CLOSE, 0, 0);
        EXPECT_EQ(0, game.WaitExit());
    }
}

TEST_F(GameProgramTest, EscapeClosesTheProgram)
{
    cGameProcess game;
    ASSERT_TRUE(game.Start());
    HWND w = game.WaitMainWindow();
    ASSERT_NE(nullptr, w);
    PostMessageW(w, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(0, game.WaitExit());
}

TEST_F(GameProgramTest, TheEditorHearsTheStartAndTheEnd)
{
    EditorWindow editor;
    cGameProcess game;
    ASSERT_TRUE(game.Start(L"", SW_SHOW));
    ASSERT_TRUE(editor.WaitNotices(1));
    HWND w = game.WaitMainWindow();
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(reinterpret_cast<WPARAM>(w), g_notices[0].wParam);
    EXPECT_EQ(1u, g_notices[0].dwData);
    EXPECT_EQ(4u, g_notices[0].cbData);
    EXPECT_EQ(1, g_notices[0].value);
    // The game takes no WM_COPYDATA itself.
    int32_t value = 1;
    COPYDATASTRUCT cds = {1, 4, &value};
    DWORD_PTR answer = 99;
    ASSERT_NE(0, SendMessageTimeoutW(w, WM_COPYDATA, reinterpret_cast<WPARAM>(editor.m_h),
                                     reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL, 30000, &answer));
    EXPECT_EQ(0u, answer);
    PostMessageW(w, WM_CLOSE, 0, 0);
    ASSERT_TRUE(editor.WaitNotices(2));
    // The window being destroyed: the editor knows its game by its process.
    EXPECT_EQ(reinterpret_cast<WPARAM>(w), g_notices[1].wParam);
    EXPECT_EQ(0u, g_notices[1].dwData);
    EXPECT_EQ(1, g_notices[1].value);
    EXPECT_EQ(0, game.WaitExit());
    EXPECT_EQ(2u, g_notices.size());
}

TEST_F(GameProgramTest, AFailedStartTellsTheEditorWithZero)
{
    ASSERT_TRUE(DeleteFileW(L"data\\System.dat"));
    EditorWindow editor;
    cGameProcess game;
    ASSERT_TRUE(game.Start(L"", SW_SHOW));
    HWND box = game.WaitBox();
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("data\\System.dat の読み込みに失敗…", BoxText(box));
    Answer(box, IDOK);
    ASSERT_TRUE(editor.WaitNotices(2));
    EXPECT_EQ(1u, g_notices[0].dwData);
    EXPECT_EQ(0u, g_notices[1].dwData);
    EXPECT_EQ(0, g_notices[1].value);
    EXPECT_NE(0u, g_notices[1].wParam);
    EXPECT_EQ(0, game.WaitExit());
    EXPECT_EQ(std::string::npos, Report().find(kDiagnosticsStuck)) << Report();
}

TEST_F(GameProgramTest, ASecondStartAsksAndClosesTheFirstOnYes)
{
    cGameProcess first;
    ASSERT_TRUE(first.Start());
    ASSERT_NE(nullptr, first.WaitMainWindow());

    // No: the second program ends, the first runs on.
    {
        cGameProcess second;
        ASSERT_TRUE(second.Start());
        HWND box = second.WaitBox();
        ASSERT_NE(nullptr, box);
        EXPECT_EQ(kSecondStart, BoxText(box));
        EXPECT_EQ("二重起動", WindowTitle(box));
        Answer(box, IDNO);
        // Answered while its diagnostics thread is most likely still reading:
        // the program waits for that thread and then ends, neither hanging
        // nor cut short.
        EXPECT_EQ(0, second.WaitExit());
        EXPECT_EQ(std::string::npos, Report().find(kDiagnosticsStuck)) << Report();
        EXPECT_FALSE(first.Ended());
    }
    // Yes: the first is asked to close and ends in order; the second starts.
    cGameProcess second;
    ASSERT_TRUE(second.Start());
    HWND box = second.WaitBox();
    ASSERT_NE(nullptr, box);
    Answer(box, IDYES);
    EXPECT_EQ(0, first.WaitExit());
    HWND w = second.WaitMainWindow();
    ASSERT_NE(nullptr, w);
    PostMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, second.WaitExit());
}

TEST_F(GameProgramTest, AWindowOfTheClassFromAnotherProgramIsLeftAlone)
{
    // This test program holds the mutex and a window of the game's class.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, SjisToWide("ゲーム").c_str());
    ASSERT_NE(nullptr, mutex);
    static int closes = 0;
    closes = 0;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_CLOSE) {
            ++closes;
            return 0;
        }
        return DefWindowProcW(h, m, w, l);
    };
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"Tarnwick";
    RegisterClassW(&wc);
    HWND other = CreateWindowExW(0, L"Tarnwick", L"", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, other);

    cGameProcess game;
    ASSERT_TRUE(game.Start());
    HWND box = game.WaitBox();
    ASSERT_NE(nullptr, box);
    Answer(box, IDYES);
    // The window is not this kit's game: not closed, and the start ends.
    HWND failed = game.WaitBoxSaying("プログラムの終了に失敗しました。");
    ASSERT_NE(nullptr, failed);
    Answer(failed, IDOK);
    EXPECT_EQ(0, game.WaitExit());
    EXPECT_EQ(0, closes);
    DestroyWindow(other);
    UnregisterClassW(L"Tarnwick", wc.hInstance);
    CloseHandle(mutex);
}

TEST_F(GameProgramTest, WithoutASoundDeviceTheGameStartsAndSaysSoOnce)
{
    cGameProcess game;
    {
        cNoSoundDevice off;
        ASSERT_TRUE(off.Active());
        ASSERT_TRUE(game.Start());
        // Until the game has looked for its sound (the line comes then).
        const DWORD start = GetTickCount();
        while (Report().find(kMsgNoSound) == std::string::npos && !game.Ended() && GetTickCount() - start < 60000)
            Pump(100);
    }
    const std::string report = Report();
    const size_t told = report.find(kMsgNoSound);
    ASSERT_NE(std::string::npos, told) << report;
    EXPECT_EQ(told, report.rfind(kMsgNoSound)) << report;
    // It runs: the title comes, and it ends in order.
    HWND w = game.WaitMainWindow();
    ASSERT_NE(nullptr, w);
    EXPECT_TRUE(TitlePictureShown(w));
    EXPECT_FALSE(game.Ended());
    PostMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, game.WaitExit());
}
