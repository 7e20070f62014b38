// Finding and starting the game program for a test play. The game program is
// recognised by string 1 of its string table, "GAME", read from the file as
// data (it is never run to find out). Window thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "WinTypes.h"

// The names of the "*.exe" files of the working folder in the order the file
// system returns them; false when there is none. A name that Shift-JIS
// cannot hold is left out (reported).
bool ListExeFiles(std::vector<std::string>& names);
// String id of the string table of module: a copy of it, or empty when the
// module has no such string or it is empty. A damaged table gives empty.
std::wstring ReadStringResource(HMODULE module, UINT id);
// Whether the program file at path carries string 1 "GAME".
bool IsGameProgramFile(const char* path);
// The first "*.exe" of the working folder that is a game program: true with
// its bare name.
bool FindGameProgramInFolder(std::string& path);
// The game program of a test play: the one of the working folder when the
// project options find it by themselves, else the path the options hold, and
// that only when it names a game program. False with an empty path when
// there is none.
bool FindGameProgram(std::string& path);

// Starts program with the parameters (none when empty) and SW_SHOW, owned by
// hOwner; the shell's result (above 32 on success). With lpProcess, the
// started process's handle is stored there (the caller closes it), or null
// when the shell gave none (also through the hook).
intptr_t LaunchGameProgram(HWND hOwner, const std::string& program, const std::string& params,
                           HANDLE* lpProcess = nullptr);
// Tests stand in for the start of the program; null: the shell starts it.
typedef intptr_t (*GameLaunchHook)(HWND hOwner, const char* lpVerb, const char* lpFile, const char* lpParams,
                                   int nShow);
void SetGameLaunchHook(GameLaunchHook hook);

// When the running test play was started (timeGetTime, ms).
extern uint32_t TestPlayStartTime;
