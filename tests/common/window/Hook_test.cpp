/*
 * Runs key codes through cHook's two decisions: which keys are special, and what becomes of a key
 * event. DecideKey gets the key, its data word, the composition flag and the control mode, and it
 * both reads and updates the held-Ctrl state. The tests therefore check the returned action
 * together with the state left behind.
 */
#include <gtest/gtest.h>

#include "common/window/Hook.h"

namespace {
constexpr UINT kTab = 0x09, kReturn = 0x0D, kCtrl = 0x11, kSpace = 0x20, kLeft = 0x25, kDown = 0x28;
constexpr UINT kDelete = 0x2E, kA = 0x41, kF1 = 0x70, kF8 = 0x77, kF9 = 0x78;
// Bit 31 of a keystroke's data is set on release and bit 30 when the key was down before; the low
// bit is a repeat count of 1.
constexpr uint32_t kUp = 0xC0000001u, kDown1 = 0x00000001u;
}

TEST(Hook, SpecialKeys)
{
    // F8 is still special and F9 below is not, which fixes the upper end of the function keys.
    for (UINT vk : {kSpace, kLeft, 0x26u, 0x27u, kDown, kDelete, kF1, 0x74u, kF8})
        EXPECT_TRUE(cHook::IsSpecialKey(vk)) << vk;
    for (UINT vk : {kReturn, kTab, kA, kF9, 0x24u, 0x21u, kCtrl})
        EXPECT_FALSE(cHook::IsSpecialKey(vk)) << vk;
}

TEST(Hook, WhatEachKeyBecomes)
{
    struct Case {
        UINT vk;
        uint32_t data;
        bool composition;
        int ctrlMode, heldBefore;
        int action, heldAfter;
    } cases[] = {
        {kA, kDown1, false, 0, 0, cHook::kPostKeyDown, 0},
        {kA, kUp, false, 0, 0, cHook::kPostKeyUp, 0},
        {kReturn, kDown1, false, 0, 0, cHook::kPostKeyDown, 0},   // Enter reaches the dialog
        {kReturn, kDown1, true, 0, 0, cHook::kPassOnly, 0},       // ... unless it confirms a composition
        {kTab, kDown1, false, 0, 0, cHook::kPassOnly, 0},
        {kLeft, kDown1, false, 0, 0, cHook::kPostSpecialKey, 0},
        {kLeft, kDown1, true, 0, 0, cHook::kPostKeyDown, 0},      // composing: the plain way
        {kCtrl, kDown1, false, 0, 0, cHook::kPostKeyDown, 1},
        {kCtrl, kDown1, false, 1, 0, cHook::kPassOnly, 1},        // modeless: nothing while Ctrl is held
        {kA, kDown1, false, 1, 1, cHook::kPassOnly, 1},
        {kA, kDown1, false, 0, 1, cHook::kPostKeyDown, 1},        // modal dialogs get them
        {kA, kUp, false, 1, 1, cHook::kPassOnly, 1},
        {kCtrl, kUp, false, 1, 1, cHook::kPostKeyUp, 0},          // the release itself is posted
        {kSpace, kDown1, false, 1, 1, cHook::kPostSpecialKey, 1},
    };
    for (const auto& c : cases) {
        int32_t held = c.heldBefore;
        EXPECT_EQ(c.action, cHook::DecideKey(c.vk, c.data, c.composition, c.ctrlMode, held))
            << c.vk << " data " << c.data << " comp " << c.composition << " mode " << c.ctrlMode;
        EXPECT_EQ(c.heldAfter, held) << c.vk;
    }
}
