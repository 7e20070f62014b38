// Tests of the Windows build: the keys a scripted run holds, asked by
// SysKeyDown (SysInput.h) in place of the keyboard, so that the game reads
// the same key in the same frame as the headless backend's scripted keys
// (SysHeadlessSetKey) give it. Not used by the programs.
#pragma once

// While a hook is set, SysKeyDown answers what it says for the virtual key;
// null gives the keyboard back. Any thread.
typedef bool (*SysKeyHook)(int vk);
void SysSetKeyHook(SysKeyHook hook);
