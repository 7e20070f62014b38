/*
 * Builds Standard MIDI Files byte by byte in memory and checks what the parser and the stream
 * filler make of them. Small helpers join big-endian chunks into a file, which cMidiFile merges
 * into a single-track image. ImageEvents splits that image back into events, while StreamAll pulls
 * it through MidiFillBuffer and splits the resulting buffers, so both stages can be compared with
 * hand-written event lists. The position handed to MidiFillBuffer starts behind the image header
 * and is carried from one buffer to the next. The remaining tests cover variable-length numbers
 * and the log line written for a refused header.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/sound/MidiFile.h"
#include "tests/support/TestSupport.h"

namespace {

typedef std::vector<uint8_t> MidiBytes;

// MIDI files store numbers with the highest byte first, so 480 becomes 00 00 01 E0 here and 01 E0
// in Be16. The stream buffers use the opposite order, see Le32.
MidiBytes Be32(uint32_t v) { return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }
MidiBytes Be16(uint16_t v) { return {uint8_t(v >> 8), uint8_t(v)}; }
MidiBytes Cat(std::initializer_list<MidiBytes> parts)
{
    MidiBytes out;
    for (const MidiBytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
// Copies the characters without the terminating zero, so a chunk name takes exactly four bytes.
MidiBytes Str(const char* s) { return MidiBytes(s, s + std::strlen(s)); }

// The result is 14 bytes: a four-byte name, a length of 6, and three 16-bit fields. The first
// track chunk therefore starts at offset 14.
MidiBytes Header(uint16_t format, uint16_t tracks, uint16_t division = 480)
{
    return Cat({Str("MThd"), Be32(6), Be16(format), Be16(tracks), Be16(division)});
}
MidiBytes Track(const MidiBytes& events) { return Cat({Str("MTrk"), Be32(uint32_t(events.size())), events}); }
// Takes the length field separately from the events, so that a row can declare fewer or more bytes
// than the chunk really holds.
MidiBytes Track(const MidiBytes& events, uint32_t declared) { return Cat({Str("MTrk"), Be32(declared), events}); }

// One event of an image: its delta time and its bytes from the status on.
struct ImageEvent {
    uint32_t delta;
    MidiBytes bytes;
    // Needed to compare whole vectors of events in one EXPECT_EQ; the operator<< below lets gtest
    // print the events that differ.
    bool operator==(const ImageEvent& o) const { return delta == o.delta && bytes == o.bytes; }
};
std::ostream& operator<<(std::ostream& os, const ImageEvent& e)
{
    os << "{" << e.delta << ", " << tw_test::Hex(e.bytes) << "}";
    return os;
}

// Splits the events of a merged image, checking its header as it goes.
std::vector<ImageEvent> ImageEvents(const MidiBytes& image)
{
    std::vector<ImageEvent> out;
    // 22 is the 14-byte file header plus the 8-byte track head. This is a non-fatal check, so the
    // reads below still run after it fails.
    EXPECT_GE(image.size(), 22u);
    // The division at bytes 12 and 13 is copied from the image itself, so it matches whatever it
    // is; the tests that care check Division() instead. Format 0 and a track count of 1 are
    // required even when the source had several tracks.
    EXPECT_EQ(MidiBytes(image.begin(), image.begin() + 14), Cat({Str("MThd"), Be32(6), Be16(0), Be16(1), MidiBytes(image.begin() + 12, image.begin() + 14)}));
    EXPECT_EQ(MidiBytes(image.begin() + 14, image.begin() + 18), Str("MTrk"));
    uint32_t len = (image[18] << 24) | (image[19] << 16) | (image[20] << 8) | image[21];
    // The track length has to cover exactly the bytes after the 22-byte head, with nothing behind
    // the track.
    EXPECT_EQ(len, image.size() - 22);
    size_t p = 22;
    while (p < image.size()) {
        uint32_t delta;
        int n = ReadVarLen(&image[p], image.size() - p, delta);
        // A zero count means an unreadable delta. Without the break, p would not move past it
        // reliably and the loop would go on splitting at a wrong place.
        if (n == 0) {
            ADD_FAILURE() << "bad delta at " << p;
            break;
        }
        size_t q = p + n;
        // Taken as a status byte without looking back at the previous event: the image must have
        // running status written out, or the split goes wrong from here on.
        uint8_t status = image[q];
        size_t end;
        if (status == 0xFF || status == 0xF0 || status == 0xF7) {
            // A meta event has a type byte between the status and its count, a system exclusive
            // event does not. For FF 03 04 'T' 'e' 's' 't' the count is read at q + 2, giving end
            // = q + 2 + 1 + 4.
            size_t c = status == 0xFF ? q + 2 : q + 1;
            uint32_t count;
            int m = ReadVarLen(&image[c], image.size() - c, count);
            end = c + m + count;
        } else {
            // Program change (C0 to CF) and channel pressure (D0 to DF) carry one data byte, the
            // other channel messages two.
            end = q + 1 + ((status >= 0xC0 && status <= 0xDF) ? 1 : 2);
        }
        out.push_back({delta, MidiBytes(image.begin() + q, image.begin() + end)});
        p = end;
    }
    return out;
}

// One stream event of a filled buffer.
struct StreamEvent {
    uint32_t delta;
    uint32_t word;
    MidiBytes message;   // long messages: the bytes sent (without padding)
    bool operator==(const StreamEvent& o) const { return delta == o.delta && word == o.word && message == o.message; }
};
std::ostream& operator<<(std::ostream& os, const StreamEvent& e)
{
    os << "{" << e.delta << ", 0x" << std::hex << e.word << std::dec << ", " << tw_test::Hex(e.message) << "}";
    return os;
}
// Only the top byte needs the cast: shifted by 24 as a plain int, a value of 0x80 or more would
// reach the sign bit.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

// Walks one filled buffer. An event is a 12-byte head of delta, stream id and event word, followed
// for long messages by the message padded to a multiple of four bytes.
std::vector<StreamEvent> StreamEvents(const uint8_t* block, uint32_t used)
{
    std::vector<StreamEvent> out;
    uint32_t p = 0;
    while (p < used) {
        StreamEvent e{Le32(block + p), Le32(block + p + 8), {}};
        EXPECT_EQ(Le32(block + p + 4), 0u) << "stream id";
        p += 12;
        if (e.word & kMevtFLong) {
            // The low 24 bits of a long event's word are the message length without padding. A
            // length of 5 gives (5 + 3) & ~3 = 8, so three zero bytes follow the message and p
            // moves on by 8.
            uint32_t n = e.word & 0xFFFFFF;
            e.message.assign(block + p, block + p + n);
            for (uint32_t i = n; i < ((n + 3) & ~3u); ++i)
                EXPECT_EQ(block[p + i], 0) << "padding";
            p += (n + 3) & ~3u;
        }
        out.push_back(e);
    }
    // An event reaching over the used size would leave p beyond it, so equality also proves that
    // the last event is whole.
    EXPECT_EQ(p, used);
    return out;
}

// Fills buffers until the song is read; all events in order.
std::vector<StreamEvent> StreamAll(const MidiBytes& image, int* buffers = nullptr)
{
    std::vector<StreamEvent> all;
    // 24000 bytes hold exactly 2000 short events of 12 bytes; the buffer counts expected in the
    // tests follow from this size.
    std::vector<uint8_t> block(24000);
    uint32_t pos = kMidiImageHeaderSize;
    int count = 0;
    while (pos < image.size()) {
        uint32_t before = pos;
        // pos goes in as the place to read from and comes back as the place where the next buffer
        // has to continue.
        uint32_t used = MidiFillBuffer(image, pos, block.data(), 24000);
        EXPECT_GT(pos, before) << "no progress";
        // EXPECT_GT does not leave the function, so this break is what keeps a filler that stands
        // still from looping forever.
        if (pos <= before)
            break;
        auto events = StreamEvents(block.data(), used);
        // The callback flag has to sit on the last event of each buffer and on no other. It stays
        // in the returned words, which is why later comparisons either include it or mask it out.
        for (size_t i = 0; i < events.size(); ++i)
            EXPECT_EQ((events[i].word & kMevtFCallback) != 0, i + 1 == events.size()) << "callback only on the last";
        all.insert(all.end(), events.begin(), events.end());
        ++count;
    }
    if (buffers)
        *buffers = count;
    return all;
}

// Packs a short message with the status in the lowest byte: Short(0x90, 0x3C, 0x64) is 0x00643C90.
// Messages with one data byte leave d2 at 0.
uint32_t Short(uint8_t s, uint8_t d1, uint8_t d2 = 0) { return s | (d1 << 8) | (d2 << 16); }
// The end of track is the last event of a song and so also the last of its buffer, hence the
// callback flag.
constexpr uint32_t kEnd = kMidiEndOfTrackWord | kMevtFCallback;

// A format-1 file: a tempo track and two note tracks.
//  track 0: 0 tempo 500000, 0 name "Test", 960 tempo 1000000, end
//  track 1: 0 program 5, 0 note on 3C, 480 (running) 3C 00, 0 (running) 40 64, 480 note off 40, end
//  track 2: 0 note on 30 (channel 2), 700 marker "M", 260 note off 30, 100 sysex of 4 bytes, end
MidiBytes FormatOneFile()
{
    // Deltas hold seven bits a byte, the high bit meaning that more follow: 87 40 is 7 * 128 + 64
    // = 960. The tempo bytes 07 A1 20 are 500000.
    MidiBytes t0 = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x03, 0x04, 'T', 'e', 's', 't',
                0x87, 0x40, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x00, 0xFF, 0x2F, 0x00};
    // 83 60 is 3 * 128 + 96 = 480. The two events after the first note on have no status byte and
    // rely on the 0x90 before them.
    MidiBytes t1 = {0x00, 0xC0, 0x05, 0x00, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x3C, 0x00, 0x00, 0x40,
                0x64, 0x83, 0x60, 0x80, 0x40, 0x00, 0x00, 0xFF, 0x2F, 0x00};
    // 85 3C is 700 and 82 04 is 260, so the note off falls on tick 960, together with events of
    // both other tracks. This tests the order among equal ticks.
    MidiBytes t2 = {0x00, 0x91, 0x30, 0x50, 0x85, 0x3C, 0xFF, 0x06, 0x01, 'M', 0x82, 0x04, 0x81, 0x30, 0x00,
                0x64, 0xF0, 0x04, 0x7E, 0x7F, 0x09, 0xF7, 0x00, 0xFF, 0x2F, 0x00};
    return Cat({Header(1, 3), Track(t0), Track(t1), Track(t2)});
}

// dir is a member, so it is constructed before SetUp opens the log and lives until the test is
// over.
struct LogFixture : ::testing::Test {
    tw_test::TempDir dir;
    void SetUp() override { ASSERT_TRUE(CreateReportLog("report.txt")); }
    std::string Report() { return tw_test::ReadFileText("report.txt"); }
};

} // namespace

TEST(MidiVarLen, BoundariesAndRefusals)
{
    struct Row {
        uint32_t value;
        MidiBytes bytes;
    };
    // The values on both sides of each length change: one byte carries 7 bits, two 14, three 21
    // and four 28. 128 is the first to need two bytes, 81 00.
    std::vector<Row> rows = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x81, 0x00}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x81, 0x80, 0x00}},
        {2097151, {0xFF, 0xFF, 0x7F}},
        {2097152, {0x81, 0x80, 0x80, 0x00}},
        {268435455, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        // The 0xEE filling shows a write beyond the number; the fifth byte is there for the
        // four-byte rows.
        uint8_t out[5] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
        ASSERT_EQ(WriteVarLen(out, r.value), int(r.bytes.size()));
        EXPECT_EQ(MidiBytes(out, out + r.bytes.size()), r.bytes);
        EXPECT_EQ(out[r.bytes.size()], 0xEE) << "nothing written past the number";
        uint32_t back = 0xDEAD;
        EXPECT_EQ(ReadVarLen(r.bytes.data(), r.bytes.size(), back), int(r.bytes.size()));
        EXPECT_EQ(back, r.value);
        // One byte short of the number is a refusal.
        EXPECT_EQ(ReadVarLen(r.bytes.data(), r.bytes.size() - 1, back), 0);
    }
    // 2^28 is the first value that no longer fits into four bytes. It must be refused with nothing
    // written, not cut down.
    for (uint32_t big : {268435456u, 0xFFFFFFFFu}) {
        uint8_t out[5] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
        EXPECT_EQ(WriteVarLen(out, big), 0);
        EXPECT_EQ(out[0], 0xEE);
    }
    // The fourth byte still has its high bit set. Both forms of ReadVarLen, with and without a
    // size, must refuse it and leave v at 7.
    const uint8_t fourContinued[5] = {0x81, 0x80, 0x80, 0x80, 0x00};
    uint32_t v = 7;
    EXPECT_EQ(ReadVarLen(fourContinued, 5, v), 0);
    EXPECT_EQ(ReadVarLen(fourContinued, v), 0);
    EXPECT_EQ(v, 7u);
}

TEST_F(LogFixture, HeaderRefusalsAreLoggedWithTheirNumbers)
{
    struct Row {
        const char* name;
        MidiBytes file;
        const char* line;   // nullptr: accepted
    };
    MidiBytes track = Track({0x00, 0xFF, 0x2F, 0x00});
    // Held in a variable because the cut row needs two iterators into the same vector. Its 12
    // bytes stop before the two division bytes.
    MidiBytes head = Header(0, 1);
    std::vector<Row> rows = {
        {"empty", {}, "標準MIDIでない(4)"},
        {"RIFF", Cat({Str("RIFF"), Be32(6)}), "標準MIDIでない(4)"},
        {"header length 7", Cat({Str("MThd"), Be32(7), Be16(0), Be16(1), Be16(96), MidiBytes{0}, track}),
         "標準MIDIでない(6)"},
        {"header only, cut", MidiBytes(head.begin(), head.begin() + 12), "標準MIDIでない(4)"},
        {"format 2", Cat({Header(2, 1), track}), "対応フォーマットが2でない"},
        {"format 3", Cat({Header(3, 1), track}), "対応フォーマットが0または1でない"},
        {"no MTrk at 14", Cat({Header(1, 1), Str("XTrk"), Be32(4), MidiBytes{0x00, 0xFF, 0x2F, 0x00}}),
         "標準MIDIでない(4)"},
        {"shorter than the first track head", Cat({Header(0, 1), Str("MTr")}), "標準MIDIでない(4)"},
        {"format 0", Cat({Header(0, 1), track}), nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Starts the log anew for each row, so that the whole report can be compared with the
        // single line this row should write, or with nothing for an accepted file.
        ASSERT_TRUE(CreateReportLog("report.txt"));
        cMidiFile f;
        ASSERT_TRUE(tw_test::WriteFileBytes("t.mid", r.file));
        EXPECT_EQ(f.Load("t.mid"), r.line == nullptr);
        EXPECT_EQ(f.HasImage(), r.line == nullptr);
        if (r.line)
            EXPECT_EQ(Report(), std::string("Midi t.mid Init ") + r.line + "\r\n");
        else
            EXPECT_EQ(Report(), "");
    }
    ASSERT_TRUE(CreateReportLog("report.txt"));
    // The constructor taking a name loads at once. A file that cannot be opened is logged as
    // Create, while the refusals above are logged as Init.
    cMidiFile missing("nothere.mid");
    EXPECT_FALSE(missing.HasImage());
    EXPECT_EQ(Report(), "Midi nothere.mid Create ファイルが開けません\r\n");
}

TEST(MidiFile, FormatOneMergesIntoOneImageEventByEvent)
{
    cMidiFile f;
    MidiBytes file = FormatOneFile();
    ASSERT_TRUE(f.Parse(file.data(), file.size()));
    EXPECT_EQ(f.Division(), 480);
    // Events on the same tick come in track order, and deltas are counted from the previous merged
    // event whatever track it came from. The marker at tick 700 thus follows tick 480 with 220,
    // and the events at 960 follow it with 260. The tracks' own end events are replaced by a
    // single one.
    std::vector<ImageEvent> expected = {
        {0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}},        // tick 0: track 0, then 1, then 2
        {0, {0xFF, 0x03, 0x04, 'T', 'e', 's', 't'}},
        {0, {0xC0, 0x05}},
        {0, {0x90, 0x3C, 0x64}},
        {0, {0x91, 0x30, 0x50}},
        {480, {0x90, 0x3C, 0x00}},                       // running status written out
        {0, {0x90, 0x40, 0x64}},
        {220, {0xFF, 0x06, 0x01, 'M'}},                  // tick 700
        {260, {0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40}},     // tick 960: tempo of track 0 first
        {0, {0x80, 0x40, 0x00}},
        {0, {0x81, 0x30, 0x00}},
        {100, {0xF0, 0x04, 0x7E, 0x7F, 0x09, 0xF7}},     // tick 1060
        {0, {0xFF, 0x2F, 0x00}},                         // one end, at the largest tick
    };
    EXPECT_EQ(ImageEvents(f.Image()), expected);

    // The same file as format 0 (one track holding everything in time order)
    // gives the same image.
    MidiBytes one = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x03, 0x04, 'T', 'e', 's', 't',
                 0x00, 0xC0, 0x05, 0x00, 0x90, 0x3C, 0x64, 0x00, 0x91, 0x30, 0x50, 0x83, 0x60, 0x90, 0x3C,
                 0x00, 0x00, 0x40, 0x64, 0x81, 0x5C, 0xFF, 0x06, 0x01, 'M', 0x82, 0x04, 0xFF, 0x51, 0x03,
                 0x0F, 0x42, 0x40, 0x00, 0x80, 0x40, 0x00, 0x00, 0x81, 0x30, 0x00, 0x64, 0xF0, 0x04, 0x7E,
                 0x7F, 0x09, 0xF7, 0x00, 0xFF, 0x2F, 0x00};
    MidiBytes zero = Cat({Header(0, 1), Track(one)});
    cMidiFile g;
    ASSERT_TRUE(g.Parse(zero.data(), zero.size()));
    EXPECT_EQ(g.Image(), f.Image());
}

TEST(MidiFile, StreamEventsOfTheImage)
{
    cMidiFile f;
    MidiBytes file = FormatOneFile();
    ASSERT_TRUE(f.Parse(file.data(), file.size()));
    int buffers = 0;
    // Long messages lose their count byte: F0 04 7E 7F 09 F7 is sent as F0 and the four data
    // bytes, which makes the length 5. Events that are not sent still pass on their time, so the
    // marker's 220 and the tempo's 260 add up to 480.
    std::vector<StreamEvent> expected = {
        {0, kMevtTempo | 500000, {}},
        // the track name is not sent
        {0, Short(0xC0, 0x05), {}},
        {0, Short(0x90, 0x3C, 0x64), {}},
        {0, Short(0x91, 0x30, 0x50), {}},
        {480, Short(0x90, 0x3C, 0x00), {}},
        {0, Short(0x90, 0x40, 0x64), {}},
        // the marker at tick 700 moves its delta to the next event: tick 960
        {480, kMevtTempo | 1000000, {}},
        {0, Short(0x80, 0x40, 0x00), {}},
        {0, Short(0x81, 0x30, 0x00), {}},
        {100, kMevtFLong | 5, {0xF0, 0x7E, 0x7F, 0x09, 0xF7}},   // 5 bytes, padded to 8
        {0, kEnd, {}},
    };
    EXPECT_EQ(StreamAll(f.Image(), &buffers), expected);
    EXPECT_EQ(buffers, 1);
}

TEST(MidiFile, SystemExclusivePaddingAndOversizedMessages)
{
    struct Row {
        uint32_t dataBytes;
        uint32_t blockBytes;   // 12-byte head + padded message, 0: not sent
    };
    // The F0 counts as part of the message. Three data bytes make 4 and need no padding: 12 + 4 =
    // 16. Four make 5, padded to 8: 12 + 8 = 20. No data at all still sends F0 padded to 4.
    for (Row r : {Row{3, 16}, Row{4, 20}, Row{0, 16}, Row{7, 20}, Row{30000, 0}}) {
        SCOPED_TRACE(r.dataBytes);
        MidiBytes ev = {0x00, 0x90, 0x3C, 0x64};
        uint8_t len[4];
        int n = WriteVarLen(len, r.dataBytes);
        MidiBytes sysex = {0x10, 0xF0};
        sysex.insert(sysex.end(), len, len + n);
        // Data bytes are kept below 0x80, so none of them looks like a status byte.
        for (uint32_t i = 0; i < r.dataBytes; ++i)
            sysex.push_back(uint8_t(i & 0x7F));
        MidiBytes tail = {0x20, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
        MidiBytes file = Cat({Header(0, 1), Track(Cat({ev, sysex, tail}))});
        cMidiFile f;
        ASSERT_TRUE(f.Parse(file.data(), file.size()));
        std::vector<uint8_t> block(24000);
        uint32_t pos = kMidiImageHeaderSize;
        uint32_t used = MidiFillBuffer(f.Image(), pos, block.data(), 24000);
        EXPECT_EQ(pos, f.Image().size());
        // The other three terms are the note on, the note off and the end of track, at 12 bytes
        // each.
        EXPECT_EQ(used, 12 + r.blockBytes + 12 + 12);
        auto events = StreamEvents(block.data(), used);
        if (r.blockBytes) {
            ASSERT_EQ(events.size(), 4u);
            EXPECT_EQ(events[1].delta, 0x10u);
            EXPECT_EQ(events[1].word, kMevtFLong | (1 + r.dataBytes));
            EXPECT_EQ(events[1].message.size(), 1 + r.dataBytes);
            EXPECT_EQ(events[1].message[0], 0xF0);
            EXPECT_EQ(events[2].delta, 0x20u);
        } else {
            // Larger than a whole buffer: never sent, its time kept.
            ASSERT_EQ(events.size(), 3u);
            // The dropped message's 0x10 is added to the note off's 0x20, so the note still ends
            // at the right tick.
            EXPECT_EQ(events[1].delta, 0x30u);
        }
    }
}

TEST(MidiFile, LongSongsFillBufferAfterBuffer)
{
    // 2500 notes (5000 short events of 12 bytes): three buffers, the
    // first two full to the last whole event.
    MidiBytes ev;
    for (int i = 0; i < 2500; ++i) {
        MidiBytes on = {0x00, 0x90, uint8_t(i & 0x7F), 0x40, 0x0A, 0x80, uint8_t(i & 0x7F), 0x00};
        ev.insert(ev.end(), on.begin(), on.end());
    }
    MidiBytes meta = {0x00, 0xFF, 0x01, 0x02, 'h', 'i'};   // a text event at the very end: not sent
    ev.insert(ev.end(), meta.begin(), meta.end());
    MidiBytes end = {0x05, 0xFF, 0x2F, 0x00};
    ev.insert(ev.end(), end.begin(), end.end());
    MidiBytes file = Cat({Header(0, 1, 96), Track(ev)});
    cMidiFile f;
    ASSERT_TRUE(f.Parse(file.data(), file.size()));
    int buffers = 0;
    auto all = StreamAll(f.Image(), &buffers);
    // 5000 notes on and off plus the end of track are 5001 events of 12 bytes: 2000, 2000 and 1001
    // to a buffer.
    EXPECT_EQ(buffers, 3);
    ASSERT_EQ(all.size(), 5001u);
    for (int i = 0; i < 2500; ++i) {
        // The flag is masked because the last event of a full buffer carries it, wherever in the
        // song that falls: event 1999, for example, is the note off of i = 999.
        EXPECT_EQ(all[2 * i].word & ~kMevtFCallback, Short(0x90, uint8_t(i & 0x7F), 0x40));
        EXPECT_EQ(all[2 * i + 1].word & ~kMevtFCallback, Short(0x80, uint8_t(i & 0x7F), 0x00));
        EXPECT_EQ(all[2 * i + 1].delta, 10u);
    }
    EXPECT_EQ(all.back().word, kEnd);
    EXPECT_EQ(all.back().delta, 5u);
    // The end of track is found by its event word.
    std::vector<uint8_t> block(24000);
    uint32_t pos = kMidiImageHeaderSize;
    uint32_t used = MidiFillBuffer(f.Image(), pos, block.data(), 24000);
    EXPECT_EQ(used, 24000u);
    // The first buffer ends with a note off, so its last event is not the end of track. At used -
    // 4 too few bytes remain for a 12-byte event head, and the answer must be false as well.
    EXPECT_FALSE(MidiIsEndOfTrackEvent(block.data(), used, used - 12));
    EXPECT_FALSE(MidiIsEndOfTrackEvent(block.data(), used, used - 4));
}

TEST(MidiFile, ChunkLengthsAreHonouredAndDamagedTracksEnd)
{
    struct Row {
        const char* name;
        MidiBytes file;
        std::vector<ImageEvent> events;
    };
    MidiBytes note = {0x00, 0x90, 0x3C, 0x64};
    // Its delta of 0x10 shows in the expected lists whether the time of a kept event survives.
    MidiBytes off = {0x10, 0x80, 0x3C, 0x00};
    MidiBytes end = {0x00, 0xFF, 0x2F, 0x00};
    // Damage inside a track ends that track at the last whole event, and the image still gets its
    // end of track. With a declared length of 6, the four bytes of note remain and the two bytes
    // left of off are dropped. In the row with two ends, the tracks stop at ticks 480 and 16, so
    // the final delta after the note off is 480 - 16 = 464.
    std::vector<Row> rows = {
        {"track without end of track", Cat({Header(0, 1), Track(Cat({note, off}))}),
         {{0, {0x90, 0x3C, 0x64}}, {0x10, {0x80, 0x3C, 0x00}}, {0, {0xFF, 0x2F, 0x00}}}},
        {"length cuts an event", Cat({Header(0, 1), Track(Cat({note, off, end}), 6)}),
         {{0, {0x90, 0x3C, 0x64}}, {0, {0xFF, 0x2F, 0x00}}}},
        {"length past the file", Cat({Header(0, 1), Track(Cat({note, off}), 5000)}),
         {{0, {0x90, 0x3C, 0x64}}, {0x10, {0x80, 0x3C, 0x00}}, {0, {0xFF, 0x2F, 0x00}}}},
        {"events after end of track are not read", Cat({Header(0, 1), Track(Cat({note, end, off}))}),
         {{0, {0x90, 0x3C, 0x64}}, {0, {0xFF, 0x2F, 0x00}}}},
        {"other chunk between tracks", Cat({Header(1, 2), Track(Cat({note, end})), Str("XFIH"), Be32(3), MidiBytes{1, 2, 3},
                                            Track(Cat({off, end}))}),
         {{0, {0x90, 0x3C, 0x64}}, {0x10, {0x80, 0x3C, 0x00}}, {0, {0xFF, 0x2F, 0x00}}}},
        {"fewer tracks than the header says", Cat({Header(1, 9), Track(Cat({note, end}))}),
         {{0, {0x90, 0x3C, 0x64}}, {0, {0xFF, 0x2F, 0x00}}}},
        {"more tracks than the header says", Cat({Header(1, 1), Track(Cat({note, end})), Track(Cat({off, end}))}),
         {{0, {0x90, 0x3C, 0x64}}, {0, {0xFF, 0x2F, 0x00}}}},
        {"data byte without any status", Cat({Header(0, 1), Track(Cat({MidiBytes{0x00, 0x3C, 0x64}, off}))}),
         {{0, {0xFF, 0x2F, 0x00}}}},
        {"meta count past the track", Cat({Header(0, 1), Track(Cat({note, MidiBytes{0x00, 0xFF, 0x01, 0x7F, 'x'}}))}),
         {{0, {0x90, 0x3C, 0x64}}, {0, {0xFF, 0x2F, 0x00}}}},
        {"delta with a fourth continued byte", Cat({Header(0, 1), Track(Cat({note, MidiBytes{0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x80, 0x3C, 0x00}}))}),
         {{0, {0x90, 0x3C, 0x64}}, {0, {0xFF, 0x2F, 0x00}}}},
        {"running status survives a meta event",
         Cat({Header(0, 1), Track(Cat({note, MidiBytes{0x00, 0xFF, 0x01, 0x01, 'a', 0x10, 0x3C, 0x00}, end}))}),
         {{0, {0x90, 0x3C, 0x64}}, {0, {0xFF, 0x01, 0x01, 'a'}}, {0x10, {0x90, 0x3C, 0x00}}, {0, {0xFF, 0x2F, 0x00}}}},
        {"end of track waits for the longest track",
         Cat({Header(1, 2), Track(Cat({note, MidiBytes{0x83, 0x60, 0xFF, 0x2F, 0x00}})), Track(Cat({off, end}))}),
         {{0, {0x90, 0x3C, 0x64}}, {0x10, {0x80, 0x3C, 0x00}}, {464, {0xFF, 0x2F, 0x00}}}},
        {"no tracks at all", Cat({Header(1, 0), Track(end)}), {{0, {0xFF, 0x2F, 0x00}}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        cMidiFile f;
        // Each row has a good header, so Parse must succeed; what is wrong behind the header only
        // shortens the result.
        ASSERT_TRUE(f.Parse(r.file.data(), r.file.size()));
        EXPECT_EQ(ImageEvents(f.Image()), r.events);
        // Whatever was cut away, the stream must still finish with the end of track, here even
        // when no other event is left.
        EXPECT_EQ(StreamAll(f.Image()).back().word, kEnd);
    }
}

TEST(MidiFile, LargestDeltasStayExact)
{
    // Two deltas of 268435455 ticks in one track put the end 2^29 - 2 ticks
    // after the start, beyond 32 bits of tick sums of 16 such events.
    MidiBytes gap = {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x01, 0x00};
    MidiBytes file = Cat({Header(1, 2), Track(Cat({gap, gap, MidiBytes{0x00, 0xFF, 0x2F, 0x00}})),
                      Track({0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00})});
    cMidiFile f;
    ASSERT_TRUE(f.Parse(file.data(), file.size()));
    // The note of the second track comes first because it lies on tick 0, ahead of the first
    // track's earliest event. Both gaps must then come out at full size, neither wrapped nor
    // shortened.
    std::vector<ImageEvent> expected = {
        {0, {0x90, 0x3C, 0x64}},
        {kMaxVarLen, {0xFF, 0x01, 0x00}},
        {kMaxVarLen, {0xFF, 0x01, 0x00}},
        {0, {0xFF, 0x2F, 0x00}},
    };
    EXPECT_EQ(ImageEvents(f.Image()), expected);
}
