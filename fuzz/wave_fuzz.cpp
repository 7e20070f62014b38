// Feeds arbitrary bytes to the WAVE reader of the sound effects.
#include <cstddef>
#include <cstdint>

#include "common/sound/WaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cLoadedWave wave;
    if (!ParseWave(data, size, wave))
        return 0;
    if (wave.m_Samples.size() > size || wave.m_Samples.size() % wave.m_Format.nBlockAlign != 0 ||
        wave.m_Format.wFormatTag != kWaveFormatPcm)
        __builtin_trap();
    return 0;
}
