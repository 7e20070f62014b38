// Conversions between the programs' Shift-JIS texts and the UTF-16 of the
// W functions, always with code page 932 whatever the system's locale.
#pragma once
#include <string>

std::wstring SjisToWide(const char* text);
std::wstring SjisToWide(const std::string& text);
// Display texts: a character without a Shift-JIS form becomes its nearest
// look-alike or '?'.
std::string WideToSjis(const wchar_t* text);
// Paths and names that must lead back to the same file: false when a
// character has no Shift-JIS form ("é" would otherwise become "e" and name
// another file); *out then holds the text with '?' in its place, for reports.
bool WideToSjisExact(const wchar_t* text, std::string* out);
// A path the system handed back (a chosen file or folder, a directory
// entry): false, with a report line naming it, when a character has no
// Shift-JIS form, so that no other file is ever used in its place.
bool SystemPathToSjis(const wchar_t* path, std::string* out);
// A data path for a W function called outside the seam (a picture, a sound
// device, a program to start): taken against the working folder as the seam
// takes it (SysWorkPath), then converted.
std::wstring WorkPathToWide(const char* path);
