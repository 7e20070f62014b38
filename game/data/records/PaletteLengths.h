// cPaletteLengths: the lengths of the palette lists that commands refer to by
// index (the common palette's and the current stage's blocks, characters and
// items). The owner that normalises its entries fills it from the palettes as
// they stand and hands it down through ValidateLinks.
#pragma once
#include <cstdint>

struct cPaletteLengths {
    int32_t m_nCommonBlocks = 0;
    int32_t m_nCommonCharas = 0;
    int32_t m_nCommonItems = 0;
    int32_t m_nStageBlocks = 0;
    int32_t m_nStageCharas = 0;
    int32_t m_nStageItems = 0;
};
