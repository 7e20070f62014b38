#include "common/render/TextureSize.h"

#include "common/log/Log.h"

namespace {
int NextPowerOfTwo(int n)
{
    // Sides below 1 make no texture and sides above 2^30 have no larger power
    // of two in an int; both are left for the size check to refuse.
    if (n < 1 || n > (1 << 30) || (n & (n - 1)) == 0)
        return n;
    int top = 1;
    while (top <= n / 2)
        top <<= 1;
    return top * 2;
}
}

void RoundTextureSize(int* width, int* height, int pow2, int square)
{
    if (pow2) {
        *width = NextPowerOfTwo(*width);
        *height = NextPowerOfTwo(*height);
    }
    if (square) {
        if (*width < *height)
            *width = *height;
        else
            *height = *width;
    }
}

bool CheckTextureSizeLimits(int width, int height, uint32_t maxWidth, uint32_t maxHeight)
{
    bool ok = true;
    if (static_cast<uint32_t>(width) > maxWidth) {
        ReportLogErr("このビデオカードでは横幅%dを超える画像はサポートされていません！", static_cast<int>(maxWidth));
        ok = false;
    }
    if (static_cast<uint32_t>(height) > maxHeight) {
        ReportLogErr("このビデオカードでは縦幅%dを超える画像はサポートされていません！", static_cast<int>(maxHeight));
        ok = false;
    }
    return ok;
}
