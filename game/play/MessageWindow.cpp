/*
 * Prepares the text of message windows, places them and draws them frame by frame. Create keeps
 * the raw text, expands its escapes, measures the result and draws it once onto a surface held in
 * Off_Msg. Update then counts the time, expands the raw text again when due, asks Place for the
 * position and copies the surface to the target; true tells the caller to drop the window. Windows
 * have no destructor that frees the surface, and copies share the pointer, so ReleaseSurface must
 * run before a window is erased or overwritten.
 */
#include "game/play/MessageWindow.h"

#include <cctype>
#include <cstdlib>

#include "common/platform/Sys.h"
#include "common/render/DDBlt.h"
#include "common/render/DDRender.h"
#include "common/render/DDReport.h"
#include "common/render/Font.h"
#include "common/util/String.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/StorySave.h"
#include "game/play/GraphicRef.h"
#include "game/play/PlayScene.h"
#include "game/play/TargetSearch.h"

// The renderer's headers bring windows.h, whose DrawText macro would rename
// the window's member.
#undef DrawText

namespace {
constexpr int32_t kMessageFont = 1;  // the game's main text font
constexpr int32_t kPopupSize = 16;
constexpr int32_t kMaxDigits = 10;
constexpr int32_t kScreenW = 640, kScreenH = 480, kStatusBarH = 20;
constexpr int32_t kLowVideoMemoryPercent = 20;

// A variable of an escape; false when the kind or the number names none.
bool ReadEscapeVariable(char kind, int32_t number, int32_t* value)
{
    if (number < 1 || number > 255)
        return false;
    if (kind == 'C') {
        if (!PlayData.m_CommonVars.InRange(number))
            return false;
        *value = PlayData.m_CommonVars.At(number);
        return true;
    }
    // Stage variables exist only while a play scene does; without one, or for an unknown number,
    // the pointer is null and the escape stays as written.
    if (const int32_t* var = kind == 'S' && HasPlay() ? Play().StageVar(number) : nullptr) {
        *value = *var;
        return true;
    }
    return false;
}

cFont& MessageFont() { return Fonts[kMessageFont]; }

// The speaker's placing of modes 1 to 6: above, below or on its drawn cell.
void PlaceAtChara(const cGameObject& c, int32_t mode, int32_t w, int32_t h, int32_t sx, int32_t sy, int32_t* x,
                  int32_t* y)
{
    // Stage position minus scroll and draw offset gives the cell's corner on the screen. The
    // window is centred on the cell: left 100, cell width 32 and window width 60 give 100 + 16 -
    // 30 = 86.
    const int32_t left = static_cast<int32_t>(c.m_dX) - sx - c.m_nDrawOffsetX;
    const int32_t top = static_cast<int32_t>(c.m_dY) - sy - c.m_nDrawOffsetY;
    *x = left + c.m_nDrawWidth / 2 - w / 2;
    // Modes 4 to 6 repeat 1 to 3 for another speaker: mode 5 gives 4 % 3 = 1, below the cell.
    switch ((mode - 1) % 3) {
    case 0: *y = top - h; break;
    case 1: *y = top + c.m_nDrawHeight + 1; break;
    default: *y = top + c.m_nDrawHeight / 2 - h / 2; break;
    }
}
} // namespace

std::string FormatMessageValue(int32_t value, int32_t width, bool plus, bool zeros)
{
    // Widened to 64 bits first, because the magnitude of -2147483648 does not fit in 32.
    const int64_t magnitude = std::llabs(static_cast<int64_t>(value));
    int32_t n = 1;
    for (int64_t v = magnitude; v >= 10 && n < kMaxDigits; v /= 10)
        ++n;
    // A width smaller than the number is ignored, so 1234 with width 2 still shows four digits; -1
    // means no width was given.
    if (width >= n)
        n = width;
    std::string digits(static_cast<size_t>(n), '0');
    int64_t v = magnitude;
    for (int32_t i = n - 1; i >= 0; --i, v /= 10)
        digits[static_cast<size_t>(i)] = static_cast<char>('0' + v % 10);
    // The last digit is left alone, so 0 with width 3 becomes two spaces and a 0.
    if (!zeros)
        for (int32_t i = 0; i < n - 1 && digits[static_cast<size_t>(i)] == '0'; ++i)
            digits[static_cast<size_t>(i)] = ' ';
    // The sign goes before the padding and is not part of the width: -5 with width 3 is "-", two
    // spaces and "5", four characters.
    if (value < 0)
        return "-" + digits;
    return plus ? "+" + digits : digits;
}

void PrepareMessageText(std::string& text)
{
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsSjisLeadByte(c) && i + 1 < text.size()) {
            i += 2;
            continue;
        }
        if (c != '#') {
            ++i;
            continue;
        }
        // Example: with common variable 5 at 42, "#C5_3Z." reads number 5, kind C, width 3 and
        // zeros, and becomes "042".
        size_t end = i + 1;
        int64_t number = 0;
        char kind = 0;
        int32_t width = -1;
        bool options = false, plus = false, zeros = false;
        while (end < text.size()) {
            const char e = text[end];
            // The period is swallowed so that a digit can follow the value: "#C5.0" shows variable
            // 5 and then a 0, while "#C50" names variable 50.
            if (e == '.') {
                ++end;
                break;
            }
            // After "_" a digit is the width, and the last one wins. Before it, digits build the
            // number, which stops growing at six digits; that cannot overflow and is still refused
            // as above 255. The kind letter may stand before or after the digits.
            if (std::isdigit(static_cast<unsigned char>(e))) {
                if (options)
                    width = e - '0';
                else if (number < 100000)
                    number = number * 10 + (e - '0');
            } else if (!options && (e == 'C' || e == 'c' || e == 'S' || e == 's')) {
                kind = static_cast<char>(std::toupper(static_cast<unsigned char>(e)));
            } else if (e == '_') {
                options = true;
            } else if (options && (e == 'P' || e == 'p')) {
                plus = true;
            } else if (options && (e == 'Z' || e == 'z')) {
                zeros = true;
            } else {
                // The stopping character is not consumed and stays in the text.
                break;
            }
            ++end;
        }
        int32_t value = 0;
        if (!kind || !ReadEscapeVariable(kind, static_cast<int32_t>(number), &value)) {
            // Step over the "#" alone, so an escape starting inside the rejected part is still
            // found: in "#C#C1" the second one expands.
            ++i;
            continue;
        }
        const std::string shown = FormatMessageValue(value, width, plus, zeros);
        text.replace(i, end - i, shown);
        // The length of the text has changed, so continue right behind the inserted value.
        i += shown.size();
    }
}

void MeasureMessageText(int32_t* lpWidth, int32_t* lpHeight, const std::string& text)
{
    int w = 0, h = 0;
    // The two added pixels are the margin that DrawText uses by drawing at 1, 1.
    MessageFont().MeasureText(text.c_str(), &w, &h);
    *lpWidth = w + 2;
    *lpHeight = h + 2;
}

bool cMessageWindow::Create(int32_t immediate, int32_t reuse)
{
    // Must come before the expansion: once expanded, the text has lost its escapes and could not
    // be updated. For the same reason a second Create needs the raw text back in m_strText.
    m_strSource = m_strText;
    // Forget the stored place, so that the next Place call stores one for the new settings.
    m_bPlaced = 0;
    if (m_bExpand)
        PrepareMessageText(m_strText);
    if (m_nKind == MESSAGE_TEXT) {
        MeasureMessageText(&m_nWidth, &m_nHeight, m_strText);
    } else {
        m_nWidth = m_nHeight = kPopupSize;
    }
    m_dOpening = 0;
    m_bOpening = m_nTimeMode == MESSAGE_UNTIL_KEY && !immediate;
    if (m_nKind != MESSAGE_TEXT)
        return true;
    // With reuse the old surface stays, so the caller must have checked that the new text measures
    // the same.
    if (!reuse && !CreateSurface())
        return false;
    DrawText(m_lpSurface);
    return true;
}

bool cMessageWindow::Recreate(const cMessageWindow& settings, int32_t immediate)
{
    // The assignment overwrites the surface pointer too; saved here and put back, it keeps the
    // list entry from being lost.
    DDSURFACEDATA* surface = m_lpSurface;
    *this = settings;
    m_lpSurface = surface;
    return Create(immediate, 1);
}

bool cMessageWindow::CreateSurface()
{
    int32_t ddMemory = 0;
    if (!lpDTCon) {
        int free = 0, total = 0;
        GetVideoMemoryMB(&free, &total);
        // Example: with 256 MB in total, 50 free gives 5000 < 5120 and sets ddMemory, 52 free does
        // not. A total of 0 skips the test.
        if (total > 0 && free * 100 < total * kLowVideoMemoryPercent)
            ddMemory = 1;
    }
    if (!DDAddSurfaceToList(Off_Msg, MsgSurfaceInfos, m_nWidth, m_nHeight, 1, ddMemory, DTMEMORYTYPE_VIDEO_RT,
                            nullptr)) {
        // The failed descriptor stays out of the list.
        if (!Off_Msg.empty())
            DDRemoveSurface(Off_Msg, MsgSurfaceInfos, &Off_Msg.back());
        m_lpSurface = nullptr;
        SysPostClose(g_hMainWnd);
        return false;
    }
    // The window holds the address of an entry inside Off_Msg, so entries must not move while
    // others are added or removed.
    m_lpSurface = &Off_Msg.back();
    return true;
}

void cMessageWindow::DrawText(DDSURFACEDATA* lpSurface)
{
    if (!lpSurface)
        return;
    cFont& font = MessageFont();
    if (m_bWindowShown) {
        font.DrawBoxText(lpSurface, 1, 1, 0, 0, m_strText.c_str(), 0);
    } else {
        // A surface may be drawn on again after a text change; without the fill the old letters
        // would remain under the new ones.
        DDFillSurface(lpSurface, 0);
        font.Draw(lpSurface, 1, 1, m_strText.c_str());
    }
}

void cMessageWindow::ReleaseSurface()
{
    if (m_lpSurface)
        DDRemoveSurface(Off_Msg, MsgSurfaceInfos, m_lpSurface);
    // Makes a second release harmless for this window; a copy made earlier still holds the old
    // pointer.
    m_lpSurface = nullptr;
}

bool cMessageWindow::Place(int32_t* lpX, int32_t* lpY)
{
    const cPlayScene& play = Play();
    const int32_t sx = static_cast<int32_t>(play.Screen().AxisX().m_dPos), sy = static_cast<int32_t>(play.Screen().AxisY().m_dPos);
    const bool atChara = m_nPosMode >= 1 && m_nPosMode <= 6;
    if (atChara) {
        const cGameChara* speaker = FindCharaById(m_nSpeakerId);
        // The speaker is looked up by ID on each call, so one that is gone is noticed here. A
        // popup with a stored place goes on with the caller's coordinates, which the stored ones
        // replace further down.
        if (!speaker) {
            // A popup stays where it first appeared.
            if (m_nKind == MESSAGE_TEXT || !m_bPlaced)
                return false;
        } else {
            PlaceAtChara(*speaker, m_nPosMode, m_nWidth, m_nHeight, sx, sy, lpX, lpY);
        }
    } else if (m_nPosMode == 7) {
        *lpX = m_nCellX * 32;
        *lpY = m_nCellY * 32;
    } else if (m_nPosMode == 8) {
        *lpX = m_nCellX * 32 + play.Screen().AxisX().m_nOrigin - sx;
        *lpY = m_nCellY * 32 + play.Screen().AxisY().m_nOrigin - sy;
    } else {
        *lpX = kScreenW / 2 - m_nWidth / 2;
        *lpY = kScreenH / 2 - m_nHeight / 2;
    }
    *lpX += m_nOffsetX;
    *lpY += m_nOffsetY;
    // A window at a chara or on the stage that follows the screen stays
    // where it appeared on the screen; a screen window that does not
    // scrolls with the stage.
    const bool screenMode = m_nPosMode == 0 || m_nPosMode == 7;
    // The stored place already contains the offsets, so it replaces the sums above.
    if (!screenMode && m_bFollowScreen) {
        if (!m_bPlaced) {
            m_bPlaced = 1;
            m_nPlacedX = *lpX;
            m_nPlacedY = *lpY;
        }
        *lpX = m_nPlacedX;
        *lpY = m_nPlacedY;
    } else if (screenMode && !m_bFollowScreen) {
        // Stored as a stage position: first shown at x 100 with scroll 320 it keeps 420, and at
        // scroll 350 it is drawn at 70.
        if (!m_bPlaced) {
            m_bPlaced = 1;
            m_nPlacedX = *lpX + sx;
            m_nPlacedY = *lpY + sy;
        }
        *lpX = m_nPlacedX - sx;
        *lpY = m_nPlacedY - sy;
    }
    return true;
}

bool cMessageWindow::Update(DDSURFACEDATA* lpTarget, int32_t frozen)
{
    if (m_nTimeMode == MESSAGE_TIMED && (!frozen || m_bCountsPaused)) {
        // Tested before counting down, so a window given 30 frames passes this test 30 times and
        // ends on the 31st counted call.
        if (m_nFramesLeft <= 0) {
            ReleaseSurface();
            return true;
        }
        --m_nFramesLeft;
    }
    if (m_nKind == MESSAGE_TEXT && m_bExpand && m_bAutoUpdate && m_nUpdateInterval > 0 &&
        Play().PlayFrames() % m_nUpdateInterval == 0) {
        // Expand from the source, since the shown text no longer has escapes. The surface is
        // redrawn only if the result differs.
        std::string text = m_strSource;
        PrepareMessageText(text);
        if (text != m_strText) {
            m_strText = text;
            int32_t w = 0, h = 0;
            MeasureMessageText(&w, &h, m_strText);
            // The surface has exactly the window's size, so another size needs a new one; the
            // members are set first because CreateSurface reads them.
            if (w != m_nWidth || h != m_nHeight) {
                ReleaseSurface();
                m_nWidth = w;
                m_nHeight = h;
                if (!CreateSurface())
                    return true;
            }
            DrawText(m_lpSurface);
        }
    }
    int32_t x = 0, y = 0;
    if (!Place(&x, &y)) {
        ReleaseSurface();
        return true;
    }
    // On the right and at the bottom, a window reaching into the last two pixels is set flush with
    // the edge: width 100 at x 600 moves to 540. The top limit is 20, below the status bar.
    if (m_bKeepOnScreen) {
        if (x < 0)
            x = 0;
        else if (x + m_nWidth > kScreenW - 2)
            x = kScreenW - m_nWidth;
        if (y < kStatusBarH)
            y = kStatusBarH;
        else if (y + m_nHeight > kScreenH - 2)
            y = kScreenH - m_nHeight;
    }
    // Popups climb a pixel every four frames: 29 frames left gives 0, 10 gives 5 and 0 gives 7.
    // The time was already counted down above.
    const int32_t rise = (kPopupFrames - m_nFramesLeft) / 4;
    switch (m_nKind) {
    case MESSAGE_TEXT:
        // A lost surface has no usable image any more, so the text is drawn again before it is
        // copied.
        if (m_lpSurface && m_lpSurface->bLost) {
            m_lpSurface->bLost = 0;
            DrawText(m_lpSurface);
        }
        // An empty text draws neither letters nor box, but the window lives on and its time still
        // runs.
        if (m_strText.empty())
            break;
        // Frames 1 to 9 show just a growing frame around the window's centre, and the tenth shows
        // the text. At width 200, frame 3 is 60 wide and starts 70 pixels in. The factor 0.1
        // belongs to kMessageOpeningFrames = 10; change both together.
        if (m_bOpening && m_dOpening < kMessageOpeningFrames) {
            m_dOpening += 1;
            if (m_dOpening < kMessageOpeningFrames) {
                const int32_t w = static_cast<int32_t>(m_nWidth * m_dOpening * 0.1);
                const int32_t h = static_cast<int32_t>(m_nHeight * m_dOpening * 0.1);
                MessageFont().DrawFrame(lpTarget, x + (m_nWidth - w) / 2, y + (m_nHeight - h) / 2, w, h);
                break;
            }
        }
        if (m_lpSurface)
            DDBlt(lpTarget, x, y, m_nWidth, m_nHeight, m_lpSurface, 0, 0, 1);
        break;
    case MESSAGE_ITEM: DrawGraphicCell(lpTarget, x, y - rise, m_nGraphicSource, m_nGraphic, m_nGraphicIndex); break;
    case MESSAGE_ONE_UP:
        DDBlt(lpTarget, x, y - rise, kPopupSize, kPopupSize, &SurfaceTable[kStatusSheet], 0, 48, 1);
        break;
    default: break;
    }
    return false;
}

void RemoveMessage(std::list<cMessageWindow>& messages, const cMessageWindow* window)
{
    // Windows are told apart by address, not by ID or content. The loop must leave right after the
    // erase, which invalidates the iterator.
    for (auto it = messages.begin(); it != messages.end(); ++it)
        if (&*it == window) {
            it->ReleaseSurface();
            messages.erase(it);
            return;
        }
}

void ClearMessages(std::list<cMessageWindow>& messages)
{
    // Clearing the list would not free the surfaces, so they are given back first, while the
    // windows still hold the pointers.
    for (cMessageWindow& m : messages)
        m.ReleaseSurface();
    messages.clear();
}
