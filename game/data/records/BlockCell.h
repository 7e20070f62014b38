// cBlockCell: one cell of the play scene's block map: a block record and one
// flag byte. A copy copies the block member-wise, then the flag byte.
#pragma once
#include <cstdint>

#include "game/data/records/EdBlock.h"

struct cBlockCell {
    cEdBlock m_Block;
    uint8_t m_byFlag = 0;
};
