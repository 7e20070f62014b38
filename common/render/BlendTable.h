// The blend table of the 8-bit palette modes: 256 x 256 palette indices, the
// entry at a x 256 + b the index that shows colour b drawn translucently over
// colour a. Its file holds exactly those 65536 bytes, no header.
#pragma once
#include <cstdint>

constexpr int kBlendTableSize = 65536;

// Reads a blend table file (Shift-JIS path) into table. False, with the
// report line "DDLoadBlendTable Err <file> (<reason>)" and table unchanged,
// when the file is missing or shorter than a table; bytes past the table are
// not read.
bool ReadBlendTable(const char* path, uint8_t* table);
