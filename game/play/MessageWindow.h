// cMessageWindow: a window of the play screen's message list. A text
// window shows the text of a "メッセージ" command (its "#" escapes showing
// common and stage variables) in a frame box or on a transparent surface,
// placed on the screen, on the stage or at a chara, for a time, until the
// stage ends or until the confirm button ends the wait. The same record
// carries the timed entries without text: the game wait's timer, the taken
// item's popup and the 1UP mark. The play scene's Draw updates and draws
// every window each frame and removes those that end.
// Game thread, or the pause loop while it owns the frames.
#pragma once
#include <cstdint>
#include <list>
#include <string>

#include "common/render/DDSurface.h"

// Kinds of a window.
enum eMessageKind : int32_t { MESSAGE_TIMER = 0, MESSAGE_TEXT = 1, MESSAGE_ITEM = 2, MESSAGE_ONE_UP = 3 };
// "表示時間": until the confirm button, until the stage ends, for a time.
enum eMessageTime : int32_t { MESSAGE_UNTIL_KEY = 0, MESSAGE_UNTIL_STAGE_END = 1, MESSAGE_TIMED = 2 };
// Frames of a text window's opening zoom.
constexpr int32_t kMessageOpeningFrames = 10;
// Frames a popup (the taken item, the 1UP mark) is shown; its rise is
// counted from them.
constexpr int32_t kPopupFrames = 30;

// Expands the escapes of a message text in place: "#", a variable number
// and "C" (common) or "S" (stage), then "_" with a width digit, "P" (plus
// sign) and "Z" (leading zeros), ended by any other character (a "." is
// taken with it) or the text's end. A number outside 1..255, a missing
// kind or a variable that does not exist leaves the escape as written.
// Double-byte characters are skipped whole.
void PrepareMessageText(std::string& text);
// The formatted value of an escape: at least width digits (at most 10),
// leading zeros as spaces unless zeros, "-" or (with plus) "+" in front.
std::string FormatMessageValue(int32_t value, int32_t width, bool plus, bool zeros);
// The window size of a text in the message font: its cells plus a pixel
// on every side.
void MeasureMessageText(int32_t* lpWidth, int32_t* lpHeight, const std::string& text);

class cMessageWindow {
public:
    // What a creator gives (Create fills the rest).
    DDSURFACEDATA* m_lpSurface = nullptr;  // the text's image, in the message-surface list; null without
    int32_t m_nKind = MESSAGE_TIMER;
    std::string m_strText;                 // as shown (escapes expanded)
    std::string m_strSource;               // as given, expanded again by the automatic update
    int32_t m_nGraphicSource = 0, m_nGraphic = 0, m_nGraphicIndex = 0;  // what an item popup shows
    int32_t m_bExpand = 0;                 // "#C1～255. でコモン変数、 #S1～255. でステージ変数を表示"
    int32_t m_bAutoUpdate = 0;             // "自動で更新（変数の変化に対応）"
    int32_t m_nUpdateInterval = 0;         // "更新間隔（1/60s）", frames
    int32_t m_bWindowShown = 0;            // "ウインドウの表示": a frame box, else a transparent surface
    int32_t m_nPosMode = 0;                // "表示位置" 0 to 8
    int32_t m_nCellX = 0, m_nCellY = 0;    // "座標X(bl)", "座標Y(bl)" (modes 7 and 8)
    int32_t m_nOffsetX = 0, m_nOffsetY = 0;  // "表示位置のズレX(dot)", "表示位置のズレY(dot)"
    int32_t m_nWidth = 0, m_nHeight = 0;   // window size
    int32_t m_bKeepOnScreen = 0;           // "画面からはみ出ないように自動調整"
    int32_t m_nTimeMode = MESSAGE_UNTIL_KEY;  // "表示時間"
    int32_t m_bFollowScreen = 0;           // "画面に追従する（スクロールしても位置が変わらない）"
    int32_t m_bPlaced = 0;                 // the place below has been stored
    int32_t m_nPlacedX = 0, m_nPlacedY = 0;  // screen or stage coordinates (see Update)
    int32_t m_bIdUsed = 0, m_nId = 0;      // "メッセージID"
    int32_t m_nSpeakerId = 0;              // the chara it is placed at (0 none)
    int32_t m_nFramesLeft = 0;             // display time in frames (timed windows)
    int32_t m_bCountsPaused = 0;           // "一時停止": the time runs while the stage is frozen
    int32_t m_bOpening = 0;                // opens with the zoom
    double m_dOpening = 0;                 // frames of the zoom so far

    // Fills the window from the settings above: the text copied into the
    // source, expanded when asked, measured (popups 16 x 16), the opening
    // zoom for a key-wait window that is not immediate, and the text's
    // surface (made unless reuse, where the window keeps its own). False
    // when the surface cannot be made (the program is asked to close).
    bool Create(int32_t immediate, int32_t reuse);
    // The window with another text and settings, on its own surface.
    bool Recreate(const cMessageWindow& settings, int32_t immediate);
    // The text's surface of the window's size, in the message-surface list.
    bool CreateSurface();
    // The text drawn onto the surface (boxed, or on the transparent colour).
    void DrawText(DDSURFACEDATA* lpSurface);
    // Gives the surface back (none: nothing).
    void ReleaseSurface();
    // One frame: the time, the automatic update, the place, the drawing
    // (frozen: times count only while paused counting is on). True when the
    // window has ended (its surface given back).
    bool Update(DDSURFACEDATA* lpTarget, int32_t frozen);
    // The place of this frame on the screen (before it is kept on screen);
    // false when the chara it belongs to is gone and it is not a popup.
    bool Place(int32_t* lpX, int32_t* lpY);
};

// Takes a window off the list (its surface given back) when it is still
// there: a wait's drawing may have ended it already.
void RemoveMessage(std::list<cMessageWindow>& messages, const cMessageWindow* window);
// The windows of a list with their surfaces given back; the list emptied.
void ClearMessages(std::list<cMessageWindow>& messages);
