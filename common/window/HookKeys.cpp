/*
 * Sorts each key into pass on or post to the dialog, and holds the program-wide Ctrl flag;
 * DecideKey changes only the flag its caller hands in.
 */
#include "common/window/Hook.h"

namespace {
// Virtual-key codes (Windows' values; the host build has no windows.h).
constexpr UINT kVkTab = 0x09, kVkReturn = 0x0D, kVkControl = 0x11, kVkSpace = 0x20;
constexpr UINT kVkLeft = 0x25, kVkDown = 0x28, kVkDelete = 0x2E, kVkF1 = 0x70, kVkF8 = 0x77;
constexpr UINT kVkLControl = 0xA2, kVkRControl = 0xA3;

int32_t g_bCtrlHeld = 0;

bool IsCtrl(UINT vk) { return vk == kVkControl || vk == kVkLControl || vk == kVkRControl; }
} // namespace

bool cHook::IsSpecialKey(UINT vk)
{
    return vk == kVkSpace || (vk >= kVkLeft && vk <= kVkDown) || vk == kVkDelete || (vk >= kVkF1 && vk <= kVkF8);
}

int cHook::DecideKey(UINT vk, uint32_t keyData, bool bComposition, int32_t nCtrlMode, int32_t& bCtrlHeld)
{
    if (keyData & 0x80000000u) {
        // Cleared before the test below, so releasing Ctrl is itself posted even in Ctrl mode.
        if (IsCtrl(vk))
            bCtrlHeld = 0;
        return (nCtrlMode && bCtrlHeld) ? kPassOnly : kPostKeyUp;
    }
    // Enter confirms the composition: the input method gets it, not the dialog.
    if (vk == kVkReturn && bComposition)
        return kPassOnly;
    if (vk == kVkTab)
        return kPassOnly;
    // Tested before Ctrl, so arrows and F1 to F8 arrive even in Ctrl mode with Ctrl held. During
    // composition they fall through as ordinary keys.
    if (!bComposition && IsSpecialKey(vk))
        return kPostSpecialKey;
    if (IsCtrl(vk))
        bCtrlHeld = 1;
    return (nCtrlMode && bCtrlHeld) ? kPassOnly : kPostKeyDown;
}

int32_t cHook::CtrlHeld() { return g_bCtrlHeld; }

void cHook::SetCtrlHeld(int32_t bHeld) { g_bCtrlHeld = bHeld; }
