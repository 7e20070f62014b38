// The names a common file dialog leaves in its buffer, read apart from the
// dialog: one full path ("path\0\0"), or a folder followed by the chosen
// names ("dir\0a\0b\0\0").
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Appends the chosen paths to out: "dir\name" for each name after a folder,
// else the single path. False, with out unchanged, when the buffer of len
// bytes holds no list ended by two NULs or names nothing.
bool ReadFileSelection(const char* buf, size_t len, std::vector<std::string>& out);
