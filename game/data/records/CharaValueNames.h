// Value-name tables of character fields that other vocabularies copy (the
// character states of the status operations offer the same choices). Each is
// closed by an empty text; entry i names value i, except the giant-size table,
// whose entry i names the size i + 1.
#pragma once

// Flying: 0 off, 1 through blocks, 2 stopped by blocks, 3 killed by blocks.
extern const char* const CharaFlyingNames[5];
// Invincible: 0 off, 1 hit by shots, 2 shots pass through.
extern const char* const CharaInvincibleNames[4];
// Giant size 1 .. 10 (size v covers v x v cells); 1 is "しない".
extern const char* const CharaGiantNames[11];
