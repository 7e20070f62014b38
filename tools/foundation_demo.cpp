// Shows the foundation working: the report log with the machine description;
// a record file written as numbered versions on a worker thread, the newest
// one found and read back; the 640 x 480 main window with the renderer
// (Direct3D 9, else DirectDraw 7) drawing a sprite sheet and a line of bitmap
// text at 60 frames a second for a few seconds; the default database's ten
// tables and a default stage written and read back; and a message box with
// the results. "/auto" on the command line skips the box (unattended checks).
// The exit code is 0 when every step worked, else 1.
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/log/Log.h"
#include "common/log/SystemReport.h"
#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "common/record/SerialData.h"
#include "common/render/DDBlt.h"
#include "common/render/DDRender.h"
#include "common/render/win32/DDState.h"
#include "common/util/MesBox.h"
#include "common/util/Path.h"
#include "common/util/Timer.h"
#include "common/util/win32/Thread.h"
#include "game/data/DataPaths.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdStage.h"

namespace {

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;
constexpr uint32_t kDrawMs = 3000;  // how long the window draws
constexpr int kCell = 32;           // sprite sheet: four 32 x 32 cells in a row
constexpr int kCells = 4;

struct cDemoRecord : cSerialData {
    int32_t m_nValue = 0;
    cString m_strText;
    cDemoRecord() { DeclareFields(g_nDataVersion); }
    void DeclareFields(uint32_t) override
    {
        ClearFields();
        AddField(&m_nValue);
        AddString(&m_strText);
    }
};

struct DemoWork {
    bool saved = false;
};

// Writes an older and a newer numbered copy of the record.
unsigned __stdcall SaveVersions(void* arg)
{
    DemoWork* work = static_cast<DemoWork*>(arg);
    cDemoRecord out;
    out.m_strText = "ソード表示";
    out.m_nValue = 172;
    bool ok = out.SaveFile("demo.rec_172");
    out.m_nValue = 666;
    ok = out.SaveFile("demo.rec_666") && ok;
    work->saved = ok;
    return 0;
}

bool g_bQuit = false;

LRESULT CALLBACK DemoWndProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_USER + 100:  // the renderer's request: the Direct3D device was lost
        DDRestoreSurface();
        return 0;
    case WM_CLOSE:  // closing ends the drawing; the window is destroyed at the end
        g_bQuit = true;
        return 0;
    default:
        return DefWindowProcW(hWnd, msg, wp, lp);
    }
}

void PumpMessages()
{
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

// The main window with a 640 x 480 client area, at the top left.
HWND CreateMainWindow(HINSTANCE hInst)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = DemoWndProc;
    wc.hInstance = hInst;
    wc.lpszClassName = L"TarnwickDemo";
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClassW(&wc);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE;
    RECT r{0, 0, kScreenW, kScreenH};
    AdjustWindowRect(&r, style, FALSE);
    HWND h = CreateWindowW(L"TarnwickDemo", L"Tarnwick Demo", style, 0, 0, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, hInst, nullptr);
    PumpMessages();
    return h;
}

// A 24-bit bottom-up DIB, whose pixel rows are laid out as a bitmap file's.
struct cDib {
    HBITMAP hBmp = nullptr;
    uint8_t* pBits = nullptr;
    int nWidth = 0, nHeight = 0, nStride = 0;
    BITMAPINFOHEADER bih{};
    cDib(int w, int h) : nWidth(w), nHeight(h), nStride((w * 3 + 3) & ~3)
    {
        bih.biSize = sizeof bih;
        bih.biWidth = w;
        bih.biHeight = h;
        bih.biPlanes = 1;
        bih.biBitCount = 24;
        bih.biCompression = BI_RGB;
        bih.biSizeImage = static_cast<DWORD>(nStride * h);
        void* bits = nullptr;
        hBmp = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&bih), DIB_RGB_COLORS, &bits, nullptr, 0);
        pBits = static_cast<uint8_t*>(bits);
    }
    ~cDib() { DeleteObject(hBmp); }
    void Set(int x, int y, uint32_t rgb)
    {
        uint8_t* p = pBits + (nHeight - 1 - y) * nStride + x * 3;
        p[0] = rgb & 0xFF;
        p[1] = (rgb >> 8) & 0xFF;
        p[2] = (rgb >> 16) & 0xFF;
    }
    void Fill(uint32_t rgb)
    {
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
                Set(x, y, rgb);
    }
    bool Save(const char* path)
    {
        if (!pBits)
            return false;
        GdiFlush();
        BITMAPFILEHEADER bfh{};
        bfh.bfType = 0x4D42;  // "BM"
        bfh.bfOffBits = sizeof bfh + sizeof bih;
        bfh.bfSize = bfh.bfOffBits + bih.biSizeImage;
        FILE* f = SysOpenFile(path, "wb");
        if (!f)
            return false;
        bool ok = fwrite(&bfh, sizeof bfh, 1, f) == 1 && fwrite(&bih, sizeof bih, 1, f) == 1 &&
                  fwrite(pBits, bih.biSizeImage, 1, f) == 1;
        return fclose(f) == 0 && ok;
    }
};

constexpr uint32_t kKey = 0xFF00FF;  // the transparent colour (top-left pixel of each file)

// The sprite sheet: a shaded ball in four cells, its highlight turning round.
bool WriteSheet(const char* path)
{
    cDib dib(kCell * kCells, kCell);
    dib.Fill(kKey);
    for (int c = 0; c < kCells; ++c) {
        const int hx = c == 1 || c == 2 ? 19 : 11, hy = c >= 2 ? 19 : 11;
        for (int y = 1; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                const int dx = x - 16, dy = y - 16;
                if (dx * dx + dy * dy >= 14 * 14)
                    continue;
                const int d2 = (x - hx) * (x - hx) + (y - hy) * (y - hy);
                const int shade = d2 > 255 ? 0 : 255 - d2;
                dib.Set(c * kCell + x, y, 0x3040C0 | static_cast<uint32_t>(shade) << 16 | (shade / 2) << 8);
            }
    }
    return dib.Save(path);
}

// The bitmap font: 8 x 16 cells, 16 across and 8 rows, each printable ASCII
// character in white with a dark shadow, drawn by the system's fixed font.
bool WriteFont(const char* path)
{
    cDib dib(16 * 8, 8 * 16);
    dib.Fill(kKey);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBmp = SelectObject(dc, dib.hBmp);
    HFONT font = CreateFontW(16, 8, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             NONANTIALIASED_QUALITY, FIXED_PITCH | FF_MODERN, L"Fixedsys");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    for (int ch = 0x21; ch < 0x7F; ++ch) {
        const wchar_t s[2] = {static_cast<wchar_t>(ch), 0};
        RECT cell{(ch & 15) * 8, (ch >> 4) * 16, (ch & 15) * 8 + 8, (ch >> 4) * 16 + 16};
        RECT shadow{cell.left + 1, cell.top + 1, cell.right + 1, cell.bottom + 1};
        SetTextColor(dc, RGB(0, 0, 0));
        DrawTextW(dc, s, 1, &shadow, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
        SetTextColor(dc, RGB(255, 255, 255));
        DrawTextW(dc, s, 1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBmp);
    DeleteObject(font);
    DeleteDC(dc);
    dib.Set(0, 0, kKey);  // the key is read from the top-left pixel
    return dib.Save(path);
}

// The background bands: entries of the current palette, so that one fill
// call serves both modes.
constexpr int kBandEntry = 16;
constexpr int kBands = 8;
void SetBandPalette()
{
    for (int band = 0; band < kBands; ++band)
        DDCurrentPalette()[kBandEntry + band] = cPalEntry{static_cast<uint8_t>(0x10 + band * 6),
                                                          static_cast<uint8_t>(0x20 + band * 8),
                                                          static_cast<uint8_t>(0x40 + band * 4), 0};
}

// One frame: a banded background, balls bouncing across, one stretched, and
// the renderer's mode and frame count in bitmap text.
void DrawFrame(DDSURFACEDATA* sheet, DDSURFACEDATA* font, const char* mode, int frame)
{
    for (int band = 0; band < kBands; ++band)
        DDFillRect(&BackBuffer, 0, band * 60, kScreenW, 60, kBandEntry + band);
    for (int i = 0; i < 6; ++i) {
        int x = (frame * (3 + i) + i * 97) % (2 * (kScreenW - kCell));
        if (x > kScreenW - kCell)
            x = 2 * (kScreenW - kCell) - x;
        const int y = 120 + i * 50;
        DDBlt(&BackBuffer, x, y, kCell, kCell, sheet, (frame / 8 + i) % kCells * kCell, 0, 1);
    }
    DDBltStretch(&BackBuffer, 480, 16, 128, 128, sheet, (frame / 8) % kCells * kCell, 0, kCell, kCell, 1);
    DDBltText(&BackBuffer, 16, 16, 8, 16, font, mode);
    DDBltTextF(&BackBuffer, 16, 40, 8, 16, font, "640 x 480  frame %d", frame);
}

// DirectDraw in a window: the shell's present, the back buffer copied into
// the window's client rectangle of the primary surface.
void PresentWindowDD()
{
    if (PrimarySurface.lpDD && PrimarySurface.lpDD->lpSurface && BackBuffer.lpDD && BackBuffer.lpDD->lpSurface)
        PrimarySurface.lpDD->lpSurface->Blt(&g_DD.rcClient, BackBuffer.lpDD->lpSurface, nullptr, DDBLT_WAIT, nullptr);
}

struct DrawResult {
    const char* mode = "なし";
    bool sheets = false;
    int frames = 0;
    uint32_t ms = 0;
};

// Starts the renderer (Direct3D 9, else DirectDraw 7), loads the sheet and
// the font the program wrote, draws for kDrawMs at 60 frames a second and
// releases everything it made.
DrawResult DrawForAWhile(HWND hWnd)
{
    DrawResult r;
    bool started = DDInit(1, hWnd, kScreenW, kScreenH, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0, 0);
    if (!started) {
        DDRelease();  // a failed Direct3D start leaves parts to release before DirectDraw
        started = DDInit(0, hWnd, kScreenW, kScreenH, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0, 0);
    }
    if (!started) {
        DDRelease();
        return r;
    }
    r.mode = lpDTCon ? "Direct3D 9" : "DirectDraw 7";
    ReportLog("Renderer : %s", r.mode);

    DDSURFACEDATA sheet{}, font{};
    r.sheets = WriteSheet("sheet.bmp") && WriteFont("font.bmp") && SetTrans("sheet.bmp") == 1 &&
               DDCreateSurfaceFromFile(&sheet, "sheet.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0) == 0 &&
               DDCreateSurfaceFromFile(&font, "font.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0) == 0;
    if (r.sheets) {
        SetBandPalette();
        ResetTimers();
        const uint32_t start = SysTimeMs();
        while (!g_bQuit && SysTimeMs() - start < kDrawMs) {
            PumpMessages();
            if (lpDTCon) {
                DrawFrame(&sheet, &font, r.mode, r.frames);
                if (!DDPresent(60, 0, nullptr))  // paces the frame, then presents
                    PostMessageW(hWnd, WM_USER + 100, 0, 0);
            } else {
                while (!IsFrameTime(60))
                    SysSleep(1);
                DrawFrame(&sheet, &font, r.mode, r.frames);
                PresentWindowDD();
            }
            ++r.frames;
        }
        r.ms = SysTimeMs() - start;
    }
    DDReleaseSurface(&sheet);
    DDReleaseSurface(&font);
    DDRelease();
    return r;
}

// Writes one table file as the editor does: version word, count, records.
template <class T>
bool SaveTable(eDbTable which, cCheckedVector<T>& table)
{
    cDataFile* f = OpenDataFileForWrite(DatabasePath(which));
    if (!f)
        return false;
    const bool ok = SaveRecordList(*f, table);
    return CloseDataFile(f) && ok;
}

struct DataResult {
    bool dbSaved = false, dbLoaded = false, dbSame = false;
    bool stageSaved = false, stageLoaded = false;
    cEdStage stage;
};

// The default database and a default stage written under data\ of the
// working folder and read back.
void SaveAndLoadData(DataResult* r)
{
    SysCreateDirectory(DataPath(PATH_DATA));
    SysCreateDirectory("data\\database");
    SysCreateDirectory("data\\stg4");

    Database.SetDefault();
    r->dbSaved = SaveTable(DB_ANIMESET, Database.m_AnimeSets) && SaveTable(DB_ANIME, Database.m_Animes) &&
                 SaveTable(DB_CHARAEXCBMP, Database.m_CharaExcBmps) && SaveTable(DB_SWORDTYPE, Database.m_SwordTypes) &&
                 SaveTable(DB_EFFECT, Database.m_Effects) && SaveTable(DB_CHARAEFFECT, Database.m_CharaEffects) &&
                 SaveTable(DB_SCREFFECT, Database.m_ScrEffects) && SaveTable(DB_PICTURE, Database.m_Pictures) &&
                 SaveTable(DB_SOUND, Database.m_Sounds) && SaveTable(DB_BGM, Database.m_Bgms);
    // A shortened table and a changed name, so that the values seen
    // afterwards can only have come from the files.
    Database.m_Animes.At(1).m_strName = "変更";
    Database.m_Bgms.resize(1);
    r->dbLoaded = r->dbSaved && Database.LoadAll();
    r->dbSame = Database.Count(DB_BGM) == 2 && Database.Count(DB_ANIME) == 2 &&
                strcmp(Database.m_Animes.At(1).m_strName.c_str(), "アクションA") == 0;

    cEdStage stage;
    stage.SetDefault();
    stage.m_nWidth = 20;
    stage.m_nHeight = 15;
    stage.m_strName = "デモステージ";
    char path[kPathBufferSize];
    snprintf(path, sizeof path, "data\\stg4\\Default.%s_%u", FileExtension(EXT_STAGE), g_nDataVersion);
    r->stageSaved = stage.SaveFile(path);
    r->stageLoaded = r->stageSaved && r->stage.LoadFile(path);
}

// A fresh folder for the demo's files under the system's temporary folder.
bool EnterTempFolder(std::string* folder)
{
    wchar_t tmp[MAX_PATH];
    DWORD n = GetTempPathW(MAX_PATH, tmp);
    if (n == 0 || n >= MAX_PATH)
        return false;
    char name[64];
    snprintf(name, sizeof name, "TarnwickDemo_%lu", GetCurrentProcessId());
    // A temporary folder whose path has no Shift-JIS form is not used.
    std::string base;
    if (!WideToSjisExact(tmp, &base))
        return false;
    *folder = base + name;
    SysRemoveTree(folder->c_str());
    return SysCreateDirectory(folder->c_str()) && SetCurrentDirectoryW(SjisToWide(*folder).c_str());
}

const char* OkNg(bool ok) { return ok ? "OK" : "NG"; }

} // namespace

int WINAPI WinMain(HINSTANCE hInst, HINSTANCE, LPSTR cmdLine, int)
{
    // Frame pacing and the thread stop protocol sleep 1 ms at a time.
    cSysTimerPeriod timerPeriod;
    const bool autoClose = cmdLine && strstr(cmdLine, "/auto");
    g_nDataVersion = kDataVersion;
    char report[kPathBufferSize] = "Report_Demo.txt";
    MakeAbsolutePath(report);
    CreateReportLog(report);
    ReportLog("App : ver %s", "666");
    TimerStart();
    ReportSystem();
    uint32_t reportMs = TimerElapsed(1);

    // Everything else the demo writes goes to a temporary folder.
    std::string folder;
    bool inTemp = EnterTempFolder(&folder);
    SetErrorLog(0, "EC_Demo.txt");

    DemoWork work;
    cThread saver;
    if (saver.Start(SaveVersions, &work))
        saver.Wait();
    char newest[kPathBufferSize] = "";
    cDemoRecord in;
    bool found = FindNewestNumberedFile(newest, "demo.dat", "rec");
    bool loaded = found && in.LoadFile(newest);

    g_hMainWnd = CreateMainWindow(hInst);
    DrawResult draw;
    if (g_hMainWnd)
        draw = DrawForAWhile(g_hMainWnd);

    DataResult data;
    if (inTemp)
        SaveAndLoadData(&data);

    cString os;
    GetOSName(&os, nullptr, nullptr);
    cString msg;
    msg.Format("%s\nOS : %s\nマシン情報 %u ms\n\n記録ファイル: 保存 %s / 最新 %s / 読込 %s\n値 %d, 文字列 %s", report,
               os.c_str(), reportMs, OkNg(work.saved), found ? newest : "なし", OkNg(loaded), in.m_nValue,
               in.m_strText.c_str());
    msg.AppendFormat("\n\n描画: %s / 画像 %s / %d フレーム %u ms (%u fps)", draw.mode, OkNg(draw.sheets), draw.frames,
                     draw.ms, draw.ms ? draw.frames * 1000u / draw.ms : 0u);
    msg.AppendFormat("\nデータベース: 10 表 保存 %s / 読込 %s / 内容 %s", OkNg(data.dbSaved), OkNg(data.dbLoaded),
                     OkNg(data.dbSame));
    msg.AppendFormat("\nステージ: 保存 %s / 読込 %s (%s, %d x %d)\n作業フォルダ (終了時に削除): %s", OkNg(data.stageSaved),
                     OkNg(data.stageLoaded), data.stage.m_strName.c_str(), data.stage.m_nWidth, data.stage.m_nHeight,
                     inTemp ? folder.c_str() : "なし");
    ReportLog("%s", msg.c_str());
    const bool allWorked = work.saved && loaded && g_hMainWnd && draw.sheets && draw.frames > 0 && data.dbLoaded &&
                           data.dbSame && data.stageLoaded;
    if (!autoClose)
        MesBox(msg, "Tarnwick", MB_OK);

    if (g_hMainWnd)
        DestroyWindow(g_hMainWnd);
    g_hMainWnd = nullptr;
    PumpMessages();
    if (inTemp) {
        SetCurrentDirectoryW(L"..");
        SysRemoveTree(folder.c_str());
    }
    return allWorked ? 0 : 1;
}
