#include "vox/OggLinks.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kHeaderBytes = 27;
// A file is searched for the next page in pieces of this size.
constexpr size_t kSearchBytes = 4096;

struct cPage {
    size_t bytes = 0;
    bool opens = false;  // beginning of a stream
};

uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// The page whose header lies at `at`, if its header and its segments lie
// inside the file; with check, only when its checksum holds too.
bool PageAt(const OggReadAt& read, int64_t size, int64_t at, bool check, cPage& page, std::vector<uint8_t>& buf)
{
    uint8_t h[kHeaderBytes + 255];
    if (size - at < static_cast<int64_t>(kHeaderBytes) || read(at, h, kHeaderBytes) != kHeaderBytes)
        return false;
    if (std::memcmp(h, "OggS", 4) != 0 || h[4] != 0)
        return false;
    const size_t segments = h[26];
    if (size - at < static_cast<int64_t>(kHeaderBytes + segments) ||
        read(at + static_cast<int64_t>(kHeaderBytes), h + kHeaderBytes, segments) != segments)
        return false;
    size_t bytes = kHeaderBytes + segments;
    for (size_t i = 0; i < segments; ++i)
        bytes += h[kHeaderBytes + i];
    if (size - at < static_cast<int64_t>(bytes))
        return false;
    if (check) {
        buf.resize(bytes);
        if (read(at, buf.data(), bytes) != bytes)
            return false;
        const uint32_t stored = ReadU32(buf.data() + 22);
        std::memset(buf.data() + 22, 0, 4);
        if (OggPageChecksum(buf.data(), bytes) != stored)
            return false;
    }
    page.bytes = bytes;
    page.opens = (h[5] & 2) != 0;
    return true;
}

// The first offset from `from` on where the capture pattern "OggS" begins;
// -1 when none does.
int64_t FindCapture(const OggReadAt& read, int64_t size, int64_t from)
{
    uint8_t buf[kSearchBytes];
    while (size - from >= 4) {
        const size_t want = static_cast<size_t>(std::min<int64_t>(size - from, kSearchBytes));
        const size_t got = read(from, buf, want);
        if (got < 4)
            return -1;
        for (size_t i = 0; i + 4 <= got; ++i)
            if (std::memcmp(buf + i, "OggS", 4) == 0)
                return from + static_cast<int64_t>(i);
        // The last three bytes may begin a pattern that the next piece ends.
        from += static_cast<int64_t>(got - 3);
    }
    return -1;
}

} // namespace

uint32_t OggPageChecksum(const uint8_t* data, size_t n)
{
    static const struct Table {
        uint32_t v[256];
        Table()
        {
            for (uint32_t i = 0; i < 256; ++i) {
                uint32_t r = i << 24;
                for (int k = 0; k < 8; ++k)
                    r = r & 0x80000000u ? (r << 1) ^ 0x04C11DB7u : r << 1;
                v[i] = r;
            }
        }
    } table;
    uint32_t crc = 0;
    for (size_t i = 0; i < n; ++i)
        crc = (crc << 8) ^ table.v[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

std::vector<int64_t> FindOggLinks(const OggReadAt& read, int64_t size)
{
    std::vector<int64_t> links;
    std::vector<uint8_t> buf;
    bool lastOpened = false;
    // In step, each page follows the last; out of step (at the start, after
    // bytes that are no page) a page is taken only when its checksum holds.
    bool inStep = false;
    int64_t at = 0;
    while (at < size) {
        cPage page;
        // A page that opens a stream is checked whatever the step: a link is
        // never split at a damaged page.
        bool found = PageAt(read, size, at, !inStep, page, buf);
        if (found && page.opens && inStep)
            found = PageAt(read, size, at, true, page, buf);
        if (!found) {
            inStep = false;
            at = FindCapture(read, size, at + 1);
            if (at < 0)
                break;
            continue;
        }
        inStep = true;
        if (page.opens && !lastOpened)
            links.push_back(at);
        lastOpened = page.opens;
        at += static_cast<int64_t>(page.bytes);
    }
    return links;
}
