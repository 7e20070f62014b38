// Rules of the window framework that need no window, shared by both
// programs: the hit test of a control's rectangle, the right-click test that
// opens context menus, which WM_COMMAND notifications report a changed value,
// and the edge auto-scroll of a map view dragged past its edges. The Windows
// classes call these; the host build tests them.
#pragma once
#include <cstdint>

#include "common/window/MouseState.h"
#include "common/window/Rect.h"

// True when (x, y) lies inside r, every edge counted as inside
// (left <= x <= right, top <= y <= bottom): a window rectangle's right and
// bottom edge belong to the control here.
bool RectHitInclusive(const cRect& r, int32_t x, int32_t y);

// The right-click test of a window (cWindowBase::IsActive). bInitialised:
// its initialisation has finished; bArmed: it has seen the right button up
// since then (set here, so a window opened by a right-click ignores the
// release of that click); bActiveNow: the window (a page: its sheet's current
// page) is the active one. True only for a completed right-click without the
// left button held.
bool RightClickCompleted(int32_t bInitialised, int32_t& bArmed, const cMouseState& mouse, bool bActiveNow);

// Whether a WM_COMMAND notification code of a bound control of type nType
// reports its value as changed: the one rule of every dialog and page
// (cCtrlBase::IsChangeNotify, cDialogBase::GetChangedCtrlID and the handler
// tables of the editor's bound dialogs). A button's BN_CLICKED, an edit's
// EN_UPDATE (where the edits take the typed text in), anything from a check
// box, a combo box's CBN_SELCHANGE; never for the other kinds: a list box's
// selection moves the current record, it changes no value, and its owner
// handles LBN_SELCHANGE by name.
bool IsChangedNotification(int32_t nType, uint32_t nCode);

// Whether a WM_COMMAND notification code of a bound control of type nType
// reports only the focus passing over it or its drop-down list opening or
// closing (a tab chosen, Tab pressed, a click elsewhere), never an input: a
// button's or check box's BN_SETFOCUS and BN_KILLFOCUS, an edit's
// EN_SETFOCUS and EN_KILLFOCUS, a combo box's CBN_SETFOCUS, CBN_KILLFOCUS,
// CBN_DROPDOWN, CBN_CLOSEUP and CBN_SELENDCANCEL, a list box's LBN_SETFOCUS
// and LBN_KILLFOCUS.
bool IsFocusNotification(int32_t nType, uint32_t nCode);

// Edge auto-scroll while a mouse button is held in a map view: one counter
// per edge, shared by every dialog. A cursor just outside an edge moves that
// bar one position every 8 calls, one more than 32 pixels outside on every
// call; a counter is reset only by its own step.
struct cEdgeScroll {
    enum { kNearCalls = 8, kFarDistance = 32 };
    int32_t m_nLeft = 0, m_nRight = 0, m_nTop = 0, m_nBottom = 0;

    // For a cursor at client (x, y) of a w x h view: dx and dy become -1, 0
    // or 1, the positions each bar is to move now (both may move at once).
    void Step(int32_t x, int32_t y, int32_t w, int32_t h, int32_t& dx, int32_t& dy);
};
