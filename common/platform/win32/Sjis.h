// Conversions between the programs' Shift-JIS texts and the UTF-16 of the
// W functions, always with code page 932 whatever the system's locale.
#pragma once
#include <string>

std::wstring SjisToWide(const char* text);
std::wstring SjisToWide(const std::string& text);
std::string WideToSjis(const wchar_t* text);
