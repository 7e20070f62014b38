// Feeds arbitrary bytes to the Standard MIDI File reader and what it accepts
// to the stream-buffer conversion. A merged image read again must give itself
// back, and every buffer fill must move on.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/sound/MidiFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cMidiFile file;
    if (!file.Parse(data, size))
        return 0;
    const std::vector<uint8_t>& image = file.Image();
    cMidiFile again;
    if (!again.Parse(image.data(), image.size()) || again.Image() != image)
        __builtin_trap();

    std::vector<uint8_t> block(24000);
    uint32_t pos = kMidiImageHeaderSize;
    while (pos < image.size()) {
        uint32_t before = pos;
        uint32_t used = MidiFillBuffer(image, pos, block.data(), static_cast<uint32_t>(block.size()));
        if (pos <= before || used > block.size())
            __builtin_trap();
        for (uint32_t off = 0; off + kMidiEventHeadSize <= used; off += 4)
            MidiIsEndOfTrackEvent(block.data(), used, off);
    }
    return 0;
}
