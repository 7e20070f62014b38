// Where the Windows sound tests find the songs that the build made with
// Debian's encoder (and their decoding by Debian's decoder), and the library
// "Vox.dll" copied beside the test programs.
#pragma once
#include <string>

#include "WinTypes.h"
#include "common/platform/win32/Sjis.h"

namespace tw_test {

// The folder of the running test program, with a trailing backslash.
inline std::string ProgramFolder()
{
    wchar_t path[1024];
    DWORD n = GetModuleFileNameW(nullptr, path, 1024);
    std::wstring w(path, n < 1024 ? n : 0);
    w.erase(w.find_last_of(L"\\/") + 1);
    return WideToSjis(w.c_str());
}

// Full path of a file made for the sound tests ("song.ogg", "song_ref.wav", ...).
inline std::string SoundFixture(const char* name) { return ProgramFolder() + "sound_fixtures\\" + name; }

} // namespace tw_test
