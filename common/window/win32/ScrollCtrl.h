// cScrollCtrl: a bound scroll bar: either a scroll-bar control of a dialog
// (SB_CTL) or the standard bar of a given window. The control's window is
// subclassed so that a right click opens no context menu.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/window/win32/CtrlBase.h"

struct cScrollParam {
    WORD m_wID = 0;              // the scroll-bar control
    HWND* m_lphWnd = nullptr;    // window whose bar is meant; null: the control
    int32_t m_nBar = 2;          // SB_HORZ, SB_VERT or SB_CTL (the control always SB_CTL)
    int32_t* m_lpValue = nullptr;  // receives the position when the dialog scrolls
    int32_t m_nMin = 0;
    int32_t m_nMax = 0;
    int32_t m_nPage = 0;
    int32_t m_bRedraw = 1;

    void Set(WORD wID, HWND* lphWnd, int32_t nBar, int32_t* lpValue, int32_t nMin, int32_t nMax, int32_t nPage,
             int32_t bRedraw);
};

class cScrollCtrl : public cCtrlBase {
public:
    cScrollCtrl() { m_nType = kCtrlScroll; }
    cScrollCtrl(const cScrollCtrl&) = default;
    cScrollCtrl& operator=(const cScrollCtrl&) = default;
    // A bar that outlives the object gets its own procedure back.
    ~cScrollCtrl() override;

    // Binds the bar, sets its range and page, hangs the object on the
    // control under "CTRL_SCROLL_CLASS" and subclasses it (once).
    void Attach(cDialogBase* lpOwner, const cScrollParam& param);
    // The current position (0 without bar).
    int32_t GetPos() const;
    // Stores the range and applies it (redrawn).
    void SetRange(int32_t nMin, int32_t nMax);
    // Stores the page size and applies it (redrawn).
    void SetPage(int32_t nPage);
    // Moves the position by a signed delta (not to an absolute position) and
    // returns the position read back, which the system keeps in the range.
    int32_t SetPos(int32_t nDelta);
    // The bound position into the bar, and back (nothing without a value).
    void DataToCtrl() override;
    void CtrlToData() override;
    // The window and bar kind that SetScrollInfo addresses.
    HWND BarWindow() const;
    int BarKind() const;
    // Sets the fields that si's mask names on the bar (redrawn with a
    // non-zero bRedraw); false, nothing set, without a bar.
    bool SetInfo(SCROLLINFO& si, int32_t bRedraw) const;

    HWND* m_lphWnd = nullptr;
    int32_t m_nBar = 2;
    int32_t* m_lpValue = nullptr;
    int32_t m_nMin = 0;
    int32_t m_nMax = 0;
    int32_t m_nPage = 0;
    int32_t m_bRedraw = 1;
};

// The subclass procedure of bound scroll bars: WM_RBUTTONUP is swallowed;
// WM_DESTROY gives the window its own procedure back.
LRESULT CALLBACK ScrollCtrlProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

using cScrollItem = cCtrlItem<cScrollCtrl, cScrollParam>;
