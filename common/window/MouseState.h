// cMouseState: the mouse as a window of the framework sees it, in the client
// coordinates of its drawing area. The "pressed" and "released" values are
// edges: a held button reports "pressed" on one update only. The edge latches
// are program-wide, shared by every window.
#pragma once
#include <cstdint>

class cMouseState {
public:
    // Update flags: 1 read the button levels, 2 pressed edges, 4 released edges.
    enum { kLevels = 1, kPressed = 2, kReleased = 4, kAll = 7 };

    int32_t m_nX = 0;             // client x of the cursor
    int32_t m_nY = 0;             // client y of the cursor
    int32_t m_nFlags = kAll;      // update flags of the owner's updates
    int32_t m_bLeft = 0;          // left button down
    int32_t m_bRight = 0;         // right button down
    int32_t m_bLeftPush = 0;      // left pressed on this update
    int32_t m_bRightPush = 0;     // right pressed on this update
    int32_t m_bLeftRelease = 0;   // left released on this update
    int32_t m_bRightRelease = 0;  // right released on this update

    // Reads the buttons' asynchronous key states (Windows build) and updates.
    void Update(int flags);
    // The same update from given button levels (also the host tests' entry).
    void UpdateLevels(int flags, bool leftDown, bool rightDown);
};

// Clears the program-wide latches (tests).
void ResetMouseLatches();
