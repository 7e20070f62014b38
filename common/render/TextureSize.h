// The device's texture-size rules, without a device.
#pragma once
#include <cstdint>

// Rounds a texture size to what a device accepts: with pow2, a side that is
// not a power of two becomes the next larger one (twice its highest set bit;
// sides below 1 or above 2^30 are left as they are); then, with square, the
// smaller side is raised to the larger.
void RoundTextureSize(int* width, int* height, int pow2, int square);
// Compares (unsigned) the size with the device's maxima; each side that is
// larger writes its report line ("このビデオカードでは横幅%dを超える..." /
// "...縦幅%d...") with the maximum. False when either side is too large.
bool CheckTextureSizeLimits(int width, int height, uint32_t maxWidth, uint32_t maxHeight);
