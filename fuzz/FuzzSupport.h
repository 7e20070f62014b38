// What the fuzz targets share: the check that ends a run as a finding, the
// input layout of the targets that feed several readers, and small database
// tables for the readers that validate indexes against them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/record/DataFile.h"
#include "common/record/SerialData.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdStage.h"

namespace tw_fuzz {

// A property that must hold for every input: a failure aborts (a finding).
inline void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// Byte 0 picks the reader, bytes 1 to 4 are the file's version word (made
// g_nFileVersion), the rest is the file's body. False for inputs shorter
// than 5 bytes, which are skipped.
inline bool SplitReaderInput(const uint8_t* data, size_t size, uint8_t& which, cDataFile& body)
{
    if (size < 5)
        return false;
    which = data[0];
    uint32_t version;
    std::memcpy(&version, data + 1, 4);
    g_nFileVersion = version;
    body = cDataFile::FromBytes(data + 5, size - 5);
    return true;
}

// Two records in each database table that palette entries and stages refer
// to, so that validation has something to test against.
inline void UseSmallDatabase()
{
    Database.m_AnimeSets.resize(2);
    Database.m_CharaExcBmps.resize(2);
    Database.m_Effects.resize(2);
    Database.m_CharaEffects.resize(2);
    Database.m_Sounds.resize(2);
    Database.m_Bgms.resize(2);
}

// The editing stage emptied to 20 x 15 cells, scrolling over all of them.
inline void UseSmallStage()
{
    Stage.SetDefault();
    Stage.m_nWidth = 20;
    Stage.m_nHeight = 15;
    Stage.m_nPixelWidth = 20 * 32;
    Stage.m_nPixelHeight = 15 * 32;
    Stage.m_nScrollRight = 19;
    Stage.m_nScrollBottom = 14;
}

} // namespace tw_fuzz
