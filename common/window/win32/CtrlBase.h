// cCtrlBase: base of every bound control. A control wraps one dialog item,
// remembers where the value it shows lives, and moves the value between the
// variable and the item only when the dialog asks (DataToCtrl, CtrlToData).
// The dialog routes notifications to the controls by their type code and id.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/util/String.h"

class cDialogBase;

// Control type codes.
enum {
    kCtrlLabel = 0,
    kCtrlButton = 1,
    kCtrlEditVal = 2,
    kCtrlEdit = 3,
    kCtrlPicture = 4,
    kCtrlCheck = 5,
    kCtrlRadio = 6,
    kCtrlCombo = 7,
    kCtrlList = 8,
    kCtrlSpin = 9,
    kCtrlSlider = 10,
    kCtrlScroll = 11,
};

class cCtrlBase {
public:
    cCtrlBase() = default;
    cCtrlBase(const cCtrlBase&) = default;
    cCtrlBase& operator=(const cCtrlBase&) = default;

    // Slots 0 to 11.
    virtual ~cCtrlBase() = default;
    virtual void Enable(int32_t bEnable);
    virtual void DataToCtrl() {}
    virtual void CtrlToData() {}
    // The control's value changed (edit update, combo or list selection).
    virtual void OnChange() {}
    // WM_NOTIFY (sender id, NMHDR*); non-zero when handled.
    virtual int32_t OnNotify(WPARAM wParam, LPARAM lParam) { return 0; }
    // WM_HSCROLL / WM_VSCROLL; non-zero when handled.
    virtual int32_t OnScroll(WPARAM wParam, LPARAM lParam) { return 0; }
    virtual void Reserved() {}
    // Redraw and restore the selection (list controls).
    virtual void Refresh() {}
    virtual void OnKillFocus() {}
    // Right after the dialog switched the control's repainting off.
    virtual void OnRedrawOff() {}
    // A key of the dialog (modal dialogs), with the keyboard hook's Ctrl flag.
    virtual void OnKeyDown(UINT nKey, LPARAM lParam, int32_t bCtrlHeld) {}

    // Binds the control to the owner's dialog item id and reads its position.
    void Attach(cDialogBase* lpOwner, WORD wID);
    // Whether a WM_COMMAND (its wParam) reports a change of this control's
    // value: its id, and the change notification of its type
    // (IsChangedNotification, the one rule every dialog decides by).
    bool IsChangeNotify(WPARAM wParam) const;
    // Screen position from the window rectangle; position relative to the
    // owner's client area (parent window's top-left and frame taken off).
    void UpdatePos();
    // Resizes the control at its relative position.
    void SetSize(int32_t cx, int32_t cy);
    // Clears style bits of the control (no redraw).
    void ClearStyle(DWORD dwBits);
    // True when all the bits are set in the control's style.
    bool HasStyle(DWORD dwBits) const;
    // True unless WS_DISABLED is set.
    bool IsEnabled() const;
    // True when the screen point lies in the control's window rectangle,
    // the right and bottom edges included.
    bool HitTest(POINT pt) const;
    // ShowWindow SW_SHOW (non-zero) or SW_HIDE.
    void Show(int32_t bShow);
    // The control's text from a Shift-JIS text.
    void SetText(const char* lpText);
    // The same through the 5120-byte formatting buffer: a longer text is cut
    // there, never in the middle of a double-byte character.
    void SetTextA(const char* lpText);
    // The control's text in Shift-JIS, at most 1023 bytes (a double-byte
    // character that does not fit is left out whole).
    void GetTextStr(cString& out) const;

    HWND m_hWnd = nullptr;
    int32_t m_nWord = 0;
    WNDPROC m_lpOldProc = nullptr;    // set while the control has subclassed its window
    cDialogBase* m_lpOwner = nullptr;
    HWND m_hParent = nullptr;
    int32_t m_nType = kCtrlLabel;
    WORD m_wID = 0;
    HMENU m_hMenu = nullptr;          // the record list's popup menu
    int32_t m_nScreenX = 0, m_nScreenY = 0;
    int32_t m_nRelX = 0, m_nRelY = 0;
    int32_t m_bBusy = 0;              // re-entry guard of change handlers
    cString m_strTip;
};

// A control held by value together with its binding record; dialogs keep
// items in one vector per control kind.
template <class Ctrl, class Param>
struct cCtrlItem {
    Ctrl m_Ctrl;
    Param m_Param;
};

// printf-style text of a control through a 1024-byte buffer (a longer
// result is cut there, never in the middle of a double-byte character).
void SetCtrlTextF(cCtrlBase* lpCtrl, const char* lpFormat, ...) TW_PRINTF(2, 3);

// Stores or finds a control object on its window under a property name.
void SetCtrlProp(HWND hWnd, const wchar_t* lpName, void* lpObject);
void* GetCtrlProp(HWND hWnd, const wchar_t* lpName);
void RemoveCtrlProp(HWND hWnd, const wchar_t* lpName);
