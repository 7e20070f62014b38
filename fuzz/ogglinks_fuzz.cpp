// Feeds arbitrary bytes, as a whole file, to the chained Ogg link finder of
// "Vox.dll": the links it finds lie in order inside the file, each at a page
// that opens a stream and whose checksum holds, no two pages overlapping (so
// the file's size bounds their number).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "vox/OggLinks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto read = [&](int64_t at, void* dst, size_t n) -> size_t {
        if (at < 0 || static_cast<size_t>(at) > size)
            __builtin_trap();
        const size_t got = n < size - static_cast<size_t>(at) ? n : size - static_cast<size_t>(at);
        std::memcpy(dst, data + at, got);
        return got;
    };
    const std::vector<int64_t> links = FindOggLinks(read, static_cast<int64_t>(size));
    size_t pageEnd = 0;  // of the last link's page
    for (size_t i = 0; i < links.size(); ++i) {
        const int64_t at = links[i];
        if (at < 0 || static_cast<size_t>(at) < pageEnd || static_cast<size_t>(at) + 27 > size)
            __builtin_trap();
        const uint8_t* page = data + at;
        if (std::memcmp(page, "OggS", 4) != 0 || !(page[5] & 2))
            __builtin_trap();
        size_t bytes = 27 + page[26];
        for (size_t k = 0; k < page[26]; ++k)
            bytes += page[27 + k];
        if (static_cast<size_t>(at) + bytes > size)
            __builtin_trap();
        pageEnd = static_cast<size_t>(at) + bytes;
        std::vector<uint8_t> copy(page, page + bytes);
        std::memset(copy.data() + 22, 0, 4);
        uint32_t stored;
        std::memcpy(&stored, page + 22, 4);
        if (OggPageChecksum(copy.data(), bytes) != stored)
            __builtin_trap();
    }
    return 0;
}
