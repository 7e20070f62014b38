#include "common/sound/MidiFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/util/Path.h"

int ReadVarLen(const uint8_t* bytes, size_t avail, uint32_t& value)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        if (static_cast<size_t>(i) >= avail)
            return 0;
        v = (v << 7) | (bytes[i] & 0x7F);
        if (!(bytes[i] & 0x80)) {
            value = v;
            return i + 1;
        }
    }
    return 0;
}

int ReadVarLen(const uint8_t* bytes, uint32_t& value) { return ReadVarLen(bytes, 4, value); }

int WriteVarLen(uint8_t* bytes, uint32_t value)
{
    if (value > kMaxVarLen)
        return 0;
    int n = 1;
    while (n < 4 && (value >> (7 * n)) != 0)
        ++n;
    for (int i = 0; i < n; ++i) {
        uint8_t group = static_cast<uint8_t>((value >> (7 * (n - 1 - i))) & 0x7F);
        bytes[i] = static_cast<uint8_t>(i < n - 1 ? group | 0x80 : group);
    }
    return n;
}

namespace {

uint32_t ReadBe32(const uint8_t* p) { return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
uint16_t ReadBe16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
void WriteBe32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}
void WriteLe32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}
uint32_t ReadLe32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// One event of a source track: its absolute tick, its status byte and the
// bytes that follow the status in the source (data, or type/count/data).
struct cTrackEvent {
    uint64_t tick;
    uint32_t src;
    uint32_t len;
    uint8_t status;
};

// Reads the events of one track chunk body [begin, end). The end-of-track
// event closes it and is not stored; a track without one, or with a damaged
// event, ends after its last whole event. Returns the track's final tick.
uint64_t SplitTrack(const uint8_t* b, size_t begin, size_t end, std::vector<cTrackEvent>& out)
{
    uint64_t tick = 0;
    uint8_t running = 0;
    size_t p = begin;
    while (p < end) {
        uint32_t delta;
        int n = ReadVarLen(b + p, end - p, delta);
        if (!n || p + n >= end)
            break;
        size_t q = p + n;
        uint64_t t = tick + delta;
        uint8_t status;
        size_t data;
        if (b[q] & 0x80) {
            status = b[q];
            data = q + 1;
        } else {
            // Running status: only a channel message's status carries on
            // (system-exclusive and meta events do not set it).
            if (!running)
                break;
            status = running;
            data = q;
        }
        size_t evEnd;
        if (status == 0xFF || status == 0xF0 || status == 0xF7) {
            size_t countPos = status == 0xFF ? data + 1 : data;
            if (countPos >= end)
                break;
            uint32_t count;
            int m = ReadVarLen(b + countPos, end - countPos, count);
            if (!m || count > end - countPos - m)
                break;
            evEnd = countPos + m + count;
            if (status == 0xFF && b[data] == 0x2F) {
                tick = t;
                break;
            }
        } else {
            size_t k = (status >= 0xC0 && status <= 0xDF) ? 1 : 2;
            if (k > end - data)
                break;
            evEnd = data + k;
            if (status < 0xF0)
                running = status;
        }
        out.push_back({t, static_cast<uint32_t>(data), static_cast<uint32_t>(evEnd - data), status});
        tick = t;
        p = evEnd;
    }
    return tick;
}

} // namespace

cMidiFile::cMidiFile(const char* fileName) { Load(fileName); }

uint16_t cMidiFile::Division() const { return m_Image.size() >= 14 ? ReadBe16(m_Image.data() + 12) : 0; }

bool cMidiFile::Load(const char* fileName)
{
    m_strFileName = fileName;
    m_Image.clear();
    // Song files are named by data files: nothing outside the game's folder.
    if (fileName && !CheckDataPath(fileName))
        return false;
    FILE* f = fileName ? SysOpenFile(fileName, "rb") : nullptr;
    if (!f) {
        ReportLogErr("Midi %s Create ファイルが開けません", m_strFileName.c_str());
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(f);
    return Parse(bytes.data(), bytes.size());
}

bool cMidiFile::Parse(const uint8_t* b, size_t size)
{
    m_Image.clear();
    const char* name = m_strFileName.c_str();
    if (!b || size < 8 || std::memcmp(b, "MThd", 4) != 0) {
        ReportLogErr("Midi %s Init 標準MIDIでない(4)", name);
        return false;
    }
    if (ReadBe32(b + 4) != 6) {
        ReportLogErr("Midi %s Init 標準MIDIでない(6)", name);
        return false;
    }
    if (size < 14) {
        ReportLogErr("Midi %s Init 標準MIDIでない(4)", name);
        return false;
    }
    uint16_t format = ReadBe16(b + 8);
    if (format == 2) {
        ReportLogErr("Midi %s Init 対応フォーマットが2でない", name);
        return false;
    }
    if (format > 2) {
        ReportLogErr("Midi %s Init 対応フォーマットが0または1でない", name);
        return false;
    }
    if (size < kMidiImageHeaderSize || std::memcmp(b + 14, "MTrk", 4) != 0) {
        ReportLogErr("Midi %s Init 標準MIDIでない(4)", name);
        return false;
    }

    // Split: every "MTrk" chunk up to the header's track count, each within
    // its own length (clipped to the file); other chunks are stepped over.
    uint32_t trackCount = ReadBe16(b + 10);
    std::vector<cTrackEvent> events;
    uint64_t lastTick = 0;
    uint64_t pos = 14;
    for (uint32_t read = 0; read < trackCount && pos + 8 <= size;) {
        uint64_t len = ReadBe32(b + pos + 4);
        uint64_t body = pos + 8;
        if (std::memcmp(b + pos, "MTrk", 4) == 0) {
            size_t end = static_cast<size_t>(std::min<uint64_t>(size, body + len));
            lastTick = std::max(lastTick, SplitTrack(b, static_cast<size_t>(body), end, events));
            ++read;
        }
        pos = body + len;
    }

    // Merge: the tracks lie one after another and each is in time order, so
    // a stable sort by tick gives equal ticks in track order and keeps the
    // order inside a track.
    std::stable_sort(events.begin(), events.end(),
                     [](const cTrackEvent& x, const cTrackEvent& y) { return x.tick < y.tick; });

    // Build the image.
    std::vector<uint8_t> image(kMidiImageHeaderSize);
    std::memcpy(image.data(), "MThd", 4);
    WriteBe32(image.data() + 4, 6);
    image[8] = 0;
    image[9] = 0;
    image[10] = 0;
    image[11] = 1;
    image[12] = b[12];
    image[13] = b[13];
    std::memcpy(image.data() + 14, "MTrk", 4);
    uint64_t prev = 0;
    uint8_t head[5];
    for (const cTrackEvent& e : events) {
        // A gap too long for one delta (days of silence) is shortened.
        uint64_t delta = std::min<uint64_t>(e.tick - prev, kMaxVarLen);
        int n = WriteVarLen(head, static_cast<uint32_t>(delta));
        head[n] = e.status;
        image.insert(image.end(), head, head + n + 1);
        image.insert(image.end(), b + e.src, b + e.src + e.len);
        prev = e.tick;
    }
    uint64_t delta = std::min<uint64_t>(lastTick - std::min(prev, lastTick), kMaxVarLen);
    int n = WriteVarLen(head, static_cast<uint32_t>(delta));
    image.insert(image.end(), head, head + n);
    static const uint8_t kEnd[3] = {0xFF, 0x2F, 0x00};
    image.insert(image.end(), kEnd, kEnd + 3);
    WriteBe32(image.data() + 18, static_cast<uint32_t>(image.size() - kMidiImageHeaderSize));
    m_Image.swap(image);
    return true;
}

uint32_t MidiFillBuffer(const std::vector<uint8_t>& image, uint32_t& readPos, uint8_t* block, uint32_t blockSize)
{
    std::memset(block, 0, blockSize);
    const uint8_t* img = image.data();
    const uint32_t end = static_cast<uint32_t>(image.size());
    uint32_t used = 0;
    uint32_t carry = 0;   // delta of events not written, added to the next one
    int64_t last = -1;    // offset of the last event written
    int64_t carryFrom = -1;   // image offset of the first event not written
    while (readPos < end) {
        uint32_t p = readPos;
        uint32_t delta;
        int n = ReadVarLen(img + p, end - p, delta);
        if (!n || p + n >= end) {
            readPos = end;
            break;
        }
        uint32_t q = p + n;
        uint8_t status = img[q++];
        uint64_t sum = static_cast<uint64_t>(carry) + delta;
        uint32_t d = sum > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(sum);

        uint32_t word = 0;
        const uint8_t* msg = nullptr;
        uint32_t msgData = 0;   // data bytes of a long message
        bool skip = false, endOfTrack = false;
        uint32_t evEnd;
        if (status == 0xFF || status == 0xF0 || status == 0xF7) {
            uint32_t countPos = status == 0xFF ? q + 1 : q;
            uint32_t count;
            int m = countPos < end ? ReadVarLen(img + countPos, end - countPos, count) : 0;
            if (!m || count > end - countPos - m) {
                readPos = end;
                break;
            }
            uint32_t data = countPos + m;
            evEnd = data + count;
            if (status != 0xFF) {
                msg = img + data;
                msgData = count;
            } else if (img[q] == 0x51 && count >= 3) {
                word = kMevtTempo | (img[data] << 16) | (img[data + 1] << 8) | img[data + 2];
            } else if (img[q] == 0x2F) {
                word = kMidiEndOfTrackWord | kMevtFCallback;
                endOfTrack = true;
            } else {
                skip = true;
            }
        } else {
            uint32_t k = (status >= 0xC0 && status <= 0xDF) ? 1 : 2;
            if (k > end - q) {
                readPos = end;
                break;
            }
            word = kMevtShortMsg | status | (img[q] << 8);
            if (k == 2)
                word |= static_cast<uint32_t>(img[q + 1]) << 16;
            evEnd = q + k;
        }

        uint32_t need = kMidiEventHeadSize;
        if (msg) {
            uint64_t length = 1 + static_cast<uint64_t>(msgData);
            uint64_t padded = (length + 3) & ~static_cast<uint64_t>(3);
            if (kMidiEventHeadSize + padded > blockSize)
                skip = true;   // could never be sent in one buffer
            else
                need = kMidiEventHeadSize + static_cast<uint32_t>(padded);
        }
        if (skip) {
            if (carryFrom < 0)
                carryFrom = p;
            carry = d;
            readPos = evEnd;
            continue;
        }
        if (need > blockSize - used) {
            // Left for the next buffer, with the meta events before it, so
            // that their delta times are not lost.
            if (carryFrom >= 0)
                readPos = static_cast<uint32_t>(carryFrom);
            break;
        }
        uint8_t* out = block + used;
        WriteLe32(out, d);
        WriteLe32(out + 4, 0);
        if (msg) {
            WriteLe32(out + 8, kMevtFLong | (1 + msgData));
            out[12] = status;
            std::memcpy(out + 13, msg, msgData);
        } else {
            WriteLe32(out + 8, word);
        }
        last = used;
        used += need;
        carry = 0;
        carryFrom = -1;
        readPos = evEnd;
        if (endOfTrack)
            break;
    }
    if (last >= 0)
        WriteLe32(block + last + 8, ReadLe32(block + last + 8) | kMevtFCallback);
    return used;
}

bool MidiIsEndOfTrackEvent(const uint8_t* block, uint32_t blockSize, uint32_t offset)
{
    if (!block || offset > blockSize || blockSize - offset < kMidiEventHeadSize)
        return false;
    uint32_t word = ReadLe32(block + offset + 8);
    // A short message (type 0, any callback flag) whose bytes are FF 2F 00.
    return (word & ~kMevtFCallback) == kMidiEndOfTrackWord;
}
