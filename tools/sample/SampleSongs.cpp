/*
 * Synthesises the sample game's sound effects and songs and writes them out. An effect is a list
 * of tones rendered end to end into int samples, packed to 8 or 16 bits and wrapped in a WAVE
 * header. A song is two strings of notes, parsed to keys and lengths, turned into events at
 * absolute ticks, then sorted and written as MIDI tracks with delta times. The title song's notes
 * also go through the tone renderer. Noise seeds are fixed, so repeated runs give identical
 * samples.
 */
#include "tools/sample/SampleSongs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/platform/Sys.h"
#include "tools/sample/SampleFiles.h"
#include "tools/sample/SampleGame.h"

namespace sample_game {

namespace {

constexpr uint32_t kRate = 22050;

// Indexed by eSound, so the rows keep the enum's order. kEffects makes these files and must spell
// the paths the same.
const cSoundInfo kSounds[kSoundCount] = {
    {"なし", ""},
    {"ショット", "wave\\Shot.wav"},
    {"ジャンプ", "wave\\Jump.wav"},
    {"コイン", "wave\\Coin.wav"},
    {"回復", "wave\\Heal.wav"},
    {"敵ショット", "wave\\EnemyShot.wav"},
    {"ボス", "wave\\Boss.wav"},
};

const cSoundInfo kSongs[kSongCount] = {
    {"なし", ""},
    {"タイトル", "bgm\\Title.ogg"},
    {"ワールドマップ", "bgm\\WorldMap.mid"},
    {"草原", "bgm\\Field.mid"},
    {"城", "bgm\\Castle.mid"},
    {"ボス", "bgm\\Boss.mid"},
    {"チャレンジ", "bgm\\Challenge.mid"},
    {"オプション", "bgm\\Option.mid"},
};

// System sounds 0 to 16: cursor, decision, cancel, error, menu, save, page,
// damage, hero death, enemy death, block jump, message, message advance,
// warning, stage clear, extra life, ranking.
const char* const kSystemSounds[17] = {
    "wave\\Cursor.wav",  "wave\\Decide.wav", "wave\\Cancel.wav",  "wave\\Error.wav",   "wave\\Menu.wav",
    "wave\\Save.wav",    "wave\\Page.wav",   "wave\\Damage.wav",  "wave\\Death.wav",   "wave\\Defeat.wav",
    "wave\\Spring.wav",  "wave\\Message.wav", "wave\\Next.wav",   "wave\\Warning.wav", "wave\\Clear.wav",
    "wave\\OneUp.wav",   "wave\\Ranking.wav",
};

// ---- the synthesiser: integer phase accumulators, so every build makes
// the same samples ----

enum eWave { WAVE_SQUARE, WAVE_TRIANGLE, WAVE_NOISE };

// Noise ignores both frequencies. Volume 0 gives silence of full length, which is how
// TitleSongWave makes its rests.
struct cTone {
    eWave wave;
    int from;    // Hz at the start
    int to;      // Hz at the end
    int ms;      // length
    int volume;  // 0 to 127
};

// Signed samples of -32767 to 32767.
void Render(std::vector<int>& out, const cTone& t, uint32_t& noise)
{
    const int n = static_cast<int>(kRate) * t.ms / 1000;
    uint32_t phase = 0;
    for (int i = 0; i < n; ++i) {
        const int64_t hz = t.from + static_cast<int64_t>(t.to - t.from) * i / (n ? n : 1);
        // One turn is 2^24, so wrapping at 2^32 drops whole turns and causes no jump. At 440 Hz
        // the step is 334783, about 50 samples a turn.
        phase += static_cast<uint32_t>(hz * 65536 * 256 / kRate);  // 24.8 fixed point of one turn
        const uint32_t p = (phase >> 8) & 0xFFFF;
        int v = 0;
        switch (t.wave) {
        case WAVE_SQUARE: v = p < 0x8000 ? 32767 : -32767; break;
        case WAVE_TRIANGLE: v = p < 0x8000 ? static_cast<int>(p) * 2 - 32767 : 32767 - (static_cast<int>(p) - 0x8000) * 2; break;
        case WAVE_NOISE:
            // Each random value is held for four samples, which dulls the hiss. The caller owns
            // the state, so a later tone continues the sequence.
            if ((i & 3) == 0)
                noise = noise * 1103515245u + 12345u;
            v = static_cast<int>((noise >> 16) & 0xFFFF) - 32768;
            break;
        }
        // Linear fade over the tone, with a short attack against clicks.
        const int env = (n - i) * 128 / (n ? n : 1);
        const int attack = i < 64 ? i * 2 : 128;
        // Volume and envelope are both parts of 128. A square at volume 60 and envelope 100 gives
        // 255 * 60 / 128 = 119, then 11900. The attack reaches its full 128 after 64 samples,
        // about 3 ms.
        out.push_back(v / 128 * t.volume / 128 * std::min(env, attack) / 1);
    }
}

std::vector<int> Effect(std::initializer_list<cTone> tones)
{
    std::vector<int> s;
    // A fresh seed per call keeps an effect's samples independent of the effects made before it.
    uint32_t noise = 12345;
    for (const cTone& t : tones)
        Render(s, t, noise);
    return s;
}

std::vector<uint8_t> Samples(const std::vector<int>& s, int bits)
{
    std::vector<uint8_t> b;
    for (int v : s) {
        // Matters when parts are added together; the title's two stay within 22912 + 7552 = 30464.
        v = std::max(-32767, std::min(32767, v));
        if (bits == 8) {
            // 8-bit WAVE samples are unsigned with silence at 128; the results run from 1 to 255.
            b.push_back(static_cast<uint8_t>(128 + v / 256));
        } else {
            b.push_back(static_cast<uint8_t>(v & 0xFF));
            b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
        }
    }
    return b;
}

// bits must be 8 or 16. make is a plain function pointer, so the lambdas in the table cannot
// capture.
struct cEffectDef {
    const char* path;
    int bits;
    std::vector<int> (*make)();
};

// Holds the files named in kSystemSounds and kSounds; a path added there needs an entry here to be
// made.
const cEffectDef kEffects[] = {
    {"wave\\Cursor.wav", 8, [] { return Effect({{WAVE_SQUARE, 880, 880, 40, 60}}); }},
    {"wave\\Decide.wav", 8, [] { return Effect({{WAVE_SQUARE, 660, 660, 50, 70}, {WAVE_SQUARE, 990, 990, 80, 70}}); }},
    {"wave\\Cancel.wav", 8, [] { return Effect({{WAVE_SQUARE, 660, 440, 120, 70}}); }},
    {"wave\\Error.wav", 8, [] { return Effect({{WAVE_SQUARE, 150, 150, 180, 80}}); }},
    {"wave\\Menu.wav", 8, [] { return Effect({{WAVE_TRIANGLE, 440, 880, 120, 90}}); }},
    {"wave\\Save.wav", 8, [] { return Effect({{WAVE_TRIANGLE, 523, 523, 80, 90}, {WAVE_TRIANGLE, 784, 784, 160, 90}}); }},
    {"wave\\Page.wav", 8, [] { return Effect({{WAVE_NOISE, 0, 0, 60, 50}}); }},
    {"wave\\Damage.wav", 8, [] { return Effect({{WAVE_SQUARE, 400, 120, 200, 90}}); }},
    {"wave\\Death.wav", 8, [] { return Effect({{WAVE_SQUARE, 600, 80, 700, 100}}); }},
    {"wave\\Defeat.wav", 8, [] { return Effect({{WAVE_NOISE, 0, 0, 220, 90}}); }},
    {"wave\\Spring.wav", 8, [] { return Effect({{WAVE_TRIANGLE, 200, 1200, 250, 110}}); }},
    {"wave\\Message.wav", 8, [] { return Effect({{WAVE_TRIANGLE, 1046, 1046, 60, 80}}); }},
    {"wave\\Next.wav", 8, [] { return Effect({{WAVE_TRIANGLE, 784, 784, 40, 70}}); }},
    {"wave\\Warning.wav", 8, [] { return Effect({{WAVE_SQUARE, 1200, 1200, 100, 70}}); }},
    {"wave\\Clear.wav", 16, [] {
         return Effect({{WAVE_SQUARE, 523, 523, 120, 80}, {WAVE_SQUARE, 659, 659, 120, 80},
                        {WAVE_SQUARE, 784, 784, 120, 80}, {WAVE_SQUARE, 1046, 1046, 400, 90}});
     }},
    {"wave\\OneUp.wav", 8, [] {
         return Effect({{WAVE_SQUARE, 659, 659, 80, 80}, {WAVE_SQUARE, 784, 784, 80, 80},
                        {WAVE_SQUARE, 1318, 1318, 80, 80}, {WAVE_SQUARE, 1046, 1046, 80, 80},
                        {WAVE_SQUARE, 1174, 1174, 80, 80}, {WAVE_SQUARE, 1568, 1568, 160, 80}});
     }},
    {"wave\\Ranking.wav", 8, [] { return Effect({{WAVE_TRIANGLE, 784, 1568, 300, 100}}); }},
    {"wave\\Shot.wav", 8, [] { return Effect({{WAVE_SQUARE, 1500, 500, 90, 70}}); }},
    {"wave\\Jump.wav", 8, [] { return Effect({{WAVE_SQUARE, 300, 900, 150, 60}}); }},
    {"wave\\Coin.wav", 8, [] { return Effect({{WAVE_SQUARE, 988, 988, 60, 70}, {WAVE_SQUARE, 1318, 1318, 200, 70}}); }},
    {"wave\\Heal.wav", 8, [] {
         return Effect({{WAVE_TRIANGLE, 523, 523, 80, 100}, {WAVE_TRIANGLE, 659, 659, 80, 100},
                        {WAVE_TRIANGLE, 784, 784, 160, 100}});
     }},
    {"wave\\EnemyShot.wav", 8, [] { return Effect({{WAVE_NOISE, 0, 0, 60, 60}, {WAVE_SQUARE, 300, 150, 80, 60}}); }},
    {"wave\\Boss.wav", 16, [] { return Effect({{WAVE_SQUARE, 110, 70, 500, 110}, {WAVE_NOISE, 0, 0, 300, 80}}); }},
};

// ---- songs: two parts written as notes ("C4:2" a C of octave 4 for two
// eighths, "R:1" an eighth's rest) ----

struct cNote {
    // No note can be 0: the lowest Parse reads, C0, is key 12.
    int key;  // MIDI key, 0 a rest
    int eighths;
};

// Reads a letter A to G, an optional #, one octave digit and an optional length, one eighth by
// default. The text must keep to this form, since the letter indexes a table directly. G#4:4
// becomes key 68 for four eighths.
std::vector<cNote> Parse(const char* text)
{
    // Counted from C, where the octave number changes, so A and B lie at its top.
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    std::vector<cNote> notes;
    const char* p = text;
    while (*p) {
        while (*p == ' ')
            ++p;
        if (!*p)
            break;
        cNote n{0, 1};
        if (*p == 'R') {
            ++p;
        } else {
            int key = semis[*p - 'A'];
            ++p;
            if (*p == '#') {
                ++key;
                ++p;
            }
            const int octave = *p++ - '0';
            n.key = (octave + 1) * 12 + key;
        }
        if (*p == ':') {
            ++p;
            n.eighths = static_cast<int>(std::strtol(p, const_cast<char**>(&p), 10));
        }
        notes.push_back(n);
    }
    return notes;
}

// The channel is or-ed into status bytes, so it must be 0 to 15; PartEvents plays channel 0 louder
// than the rest.
struct cPart {
    int program;  // General MIDI program
    int channel;
    const char* notes;
};

struct cSongDef {
    int tempo;  // quarter notes per minute
    cPart parts[2];
    int format;  // 0 or 1
};

// Indexed by eSong. The empty first row has tempo 0, which TempoEvents cannot divide by, so
// MidiSong plays the title for song 0.
const cSongDef kSongDefs[kSongCount] = {
    {},
    // Title: a bright march.
    {132, {{80, 0, "G4:2 C5:2 E5:2 G5:3 E5:1 F5:2 D5:2 B4:2 G4:2 A4:2 C5:2 E5:2 A5:3 G5:1 F5:2 E5:2 D5:4 R:2 "
                   "G4:2 C5:2 E5:2 G5:3 E5:1 F5:2 A5:2 G5:2 F5:2 E5:2 D5:2 C5:2 B4:2 C5:6 R:2"},
           {33, 1, "C3:4 G2:4 C3:4 G2:4 A2:4 E2:4 F2:4 G2:4 C3:4 G2:4 F2:4 D2:4 G2:4 G2:4 C3:6 R:2"}}, 1},
    // World map: a walk, in format 0.
    {108, {{73, 0, "E5:2 G5:2 A5:4 G5:2 E5:2 D5:4 C5:2 D5:2 E5:2 G5:2 E5:4 R:4 "
                   "E5:2 G5:2 A5:4 C6:2 A5:2 G5:4 E5:2 D5:2 C5:2 D5:2 C5:4 R:4"},
           {32, 1, "A2:4 E3:4 F2:4 C3:4 G2:4 D3:4 C3:4 G2:4 A2:4 E3:4 F2:4 C3:4 G2:4 G2:4 C3:8"}}, 0},
    // Field: lively.
    {150, {{81, 0, "C5:1 E5:1 G5:2 G5:1 A5:1 G5:2 E5:2 C5:2 D5:2 R:2 D5:1 F5:1 A5:2 A5:1 B5:1 A5:2 F5:2 D5:2 E5:2 R:2 "
                   "C5:1 E5:1 G5:2 C6:2 B5:2 A5:2 G5:2 F5:2 E5:2 D5:2 C5:4 R:4"},
           {38, 1, "C3:2 C3:2 G2:2 G2:2 C3:2 C3:2 G2:2 G2:2 D3:2 D3:2 A2:2 A2:2 G2:2 G2:2 G2:2 G2:2 "
                   "C3:2 C3:2 E3:2 E3:2 F3:2 F3:2 G3:2 G3:2 C3:4 R:4"}}, 1},
    // Castle: minor and slow.
    {96, {{19, 0, "A4:4 C5:2 B4:2 A4:4 E4:4 F4:4 E4:2 D4:2 E4:8 A4:4 C5:2 D5:2 E5:4 C5:4 B4:4 G#4:4 A4:8"},
          {48, 1, "A2:8 A2:8 D3:8 E3:8 A2:8 A2:8 E3:8 A2:8"}}, 1},
    // Boss: fast and low.
    {168, {{30, 0, "E4:1 E4:1 G4:1 E4:1 A#4:2 A4:2 E4:1 E4:1 G4:1 E4:1 B4:2 A#4:2 "
                   "E4:1 E4:1 G4:1 E4:1 A#4:2 A4:2 G4:2 F#4:2 F4:2 E4:2"},
           {34, 1, "E2:1 E2:1 E3:1 E2:1 E2:1 E2:1 D3:1 E2:1 E2:1 E2:1 C3:1 E2:1 E2:1 E2:1 A#2:1 B2:1 "
                   "E2:1 E2:1 E3:1 E2:1 E2:1 E2:1 D3:1 E2:1 E2:1 E2:1 C3:1 E2:1 B2:2 A#2:2"}}, 1},
    // Challenge: driving.
    {140, {{62, 0, "D5:2 F5:2 A5:2 D6:2 C6:2 A5:2 G5:2 F5:2 E5:2 G5:2 A#5:2 A5:2 G5:2 F5:2 E5:4"},
           {35, 1, "D3:2 D3:2 D3:2 D3:2 F3:2 F3:2 F3:2 F3:2 G3:2 G3:2 A3:2 A3:2 A2:4 A2:4"}}, 1},
    // Options: calm.
    {84, {{11, 0, "E5:2 D5:2 C5:2 D5:2 E5:2 E5:2 E5:4 D5:2 D5:2 D5:4 E5:2 G5:2 G5:4"},
          {0, 1, "C3:8 G2:8 G2:8 C3:8"}}, 1},
};

// Writes a MIDI variable-length number: seven bits a byte, highest group first, the top bit set on
// every byte but the last. The groups come out lowest first, hence the reversal through tmp, whose
// four bytes limit v to below 2^28. 192 becomes 81 40 in hex, and 0 is a single 00.
void PutVar(std::vector<uint8_t>& b, uint32_t v)
{
    uint8_t tmp[4];
    int n = 0;
    tmp[n++] = v & 0x7F;
    while ((v >>= 7) != 0)
        tmp[n++] = static_cast<uint8_t>(0x80 | (v & 0x7F));
    while (n)
        b.push_back(tmp[--n]);
}

struct cEvent {
    uint32_t tick;
    int order;  // note-offs before note-ons at one tick
    std::vector<uint8_t> bytes;
};

constexpr uint32_t kDivision = 96;       // ticks per quarter note
constexpr uint32_t kEighth = kDivision / 2;

// A rest adds no events but still advances t, so the notes after it keep their place.
std::vector<cEvent> PartEvents(const cPart& part)
{
    std::vector<cEvent> ev;
    const uint8_t ch = static_cast<uint8_t>(part.channel);
    ev.push_back({0, 0, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(part.program)}});
    uint32_t t = 0;
    for (const cNote& n : Parse(part.notes)) {
        const uint32_t len = static_cast<uint32_t>(n.eighths) * kEighth;
        if (n.key) {
            const uint8_t vel = ch ? 80 : 100;
            ev.push_back({t, 1, {static_cast<uint8_t>(0x90 | ch), static_cast<uint8_t>(n.key), vel}});
            // Released 4 ticks early, so a repeated key is let go before it is struck again: an
            // eighth at tick 0 ends at 44, the next starts at 48.
            ev.push_back({t + len - 4, 0, {static_cast<uint8_t>(0x80 | ch), static_cast<uint8_t>(n.key), 0}});
        }
        t += len;
    }
    // An empty event carries only its tick, so that a closing rest counts towards the track's
    // length.
    ev.push_back({t, 2, {}});  // the end of the part
    return ev;
}

void PutTrack(std::vector<uint8_t>& out, std::vector<cEvent> ev)
{
    // The sort must be stable: in format 0 the tempo and program changes share tick 0 and order 0,
    // and stay in the order they were added.
    std::stable_sort(ev.begin(), ev.end(), [](const cEvent& a, const cEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> t;
    uint32_t now = 0;
    for (const cEvent& e : ev) {
        // now stays put here, so the next delta still counts from the last event written.
        if (e.bytes.empty())
            continue;
        PutVar(t, e.tick - now);
        now = e.tick;
        t.insert(t.end(), e.bytes.begin(), e.bytes.end());
    }
    // In a track with parts, the last entry after sorting is the latest end marker, so the longest
    // part sets the length.
    const uint32_t end = ev.empty() ? 0 : ev.back().tick;
    PutVar(t, end > now ? end - now : 0);
    t.push_back(0xFF);
    t.push_back(0x2F);
    t.push_back(0x00);
    PutText(out, "MTrk");
    // MIDI lengths are big-endian, so the little-endian Put32 does not fit.
    out.push_back(static_cast<uint8_t>(t.size() >> 24));
    out.push_back(static_cast<uint8_t>(t.size() >> 16));
    out.push_back(static_cast<uint8_t>(t.size() >> 8));
    out.push_back(static_cast<uint8_t>(t.size()));
    out.insert(out.end(), t.begin(), t.end());
}

std::vector<cEvent> TempoEvents(int tempo)
{
    // Microseconds per quarter note, in three bytes: tempo must be at least 4 to fit. 132 gives
    // 454545, stored as 06 EF 91.
    const uint32_t us = 60000000u / static_cast<uint32_t>(tempo);
    return {{0, 0, {0xFF, 0x51, 0x03, static_cast<uint8_t>(us >> 16), static_cast<uint8_t>(us >> 8), static_cast<uint8_t>(us)}},
            {0, 0, {0xFF, 0x58, 0x04, 4, 2, 24, 8}}};
}

} // namespace

// A number outside the table falls back to record 0, so the reference is valid for any argument.
const cSoundInfo& SoundInfo(int sound) { return kSounds[sound > 0 && sound < kSoundCount ? sound : 0]; }
const cSoundInfo& SongInfo(int song) { return kSongs[song > 0 && song < kSongCount ? song : 0]; }
const char* SystemSoundPath(int n) { return n >= 0 && n < 17 ? kSystemSounds[n] : ""; }

std::vector<uint8_t> WaveFile(const std::vector<uint8_t>& samples, uint32_t rate, int bits)
{
    const uint32_t block = static_cast<uint32_t>(bits / 8);
    std::vector<uint8_t> b;
    PutText(b, "RIFF");
    // 36 counts 4 bytes of WAVE, 24 of the format chunk and 8 of the data header. The pad byte
    // counts here but not in the data size: the 1323 samples of Page.wav give 1360 here and 1323
    // there.
    Put32(b, static_cast<uint32_t>(36 + samples.size() + (samples.size() & 1)));
    PutText(b, "WAVE");
    PutText(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, rate);
    Put32(b, rate * block);
    Put16(b, block);
    Put16(b, static_cast<uint32_t>(bits));
    PutText(b, "data");
    Put32(b, static_cast<uint32_t>(samples.size()));
    b.insert(b.end(), samples.begin(), samples.end());
    if (samples.size() & 1)
        b.push_back(0);  // pad byte of an odd chunk
    return b;
}

std::vector<uint8_t> MidiSong(int song)
{
    const cSongDef& d = kSongDefs[song > 0 && song < kSongCount ? song : SONG_TITLE];
    std::vector<uint8_t> out;
    PutText(out, "MThd");
    out.insert(out.end(), {0, 0, 0, 6});  // big-endian header length
    // Format 1 has a tempo track and one per part; format 0 puts them in a single track, where
    // PutTrack's sort interleaves the parts.
    const uint16_t tracks = d.format == 0 ? 1 : 3;
    out.insert(out.end(), {0, static_cast<uint8_t>(d.format), 0, static_cast<uint8_t>(tracks),
                           static_cast<uint8_t>(kDivision >> 8), static_cast<uint8_t>(kDivision)});
    if (d.format == 0) {
        std::vector<cEvent> all = TempoEvents(d.tempo);
        for (const cPart& p : d.parts) {
            std::vector<cEvent> e = PartEvents(p);
            all.insert(all.end(), e.begin(), e.end());
        }
        PutTrack(out, all);
    } else {
        PutTrack(out, TempoEvents(d.tempo));
        for (const cPart& p : d.parts)
            PutTrack(out, PartEvents(p));
    }
    return out;
}

std::vector<uint8_t> TitleSongWave()
{
    // Melody on a triangle, bass on a quiet square, twice through.
    const cSongDef& d = kSongDefs[SONG_TITLE];
    // Half a quarter note: 227 ms at tempo 132.
    const int eighthMs = 30000 / d.tempo;
    std::vector<int> mix;
    for (int part = 0; part < 2; ++part) {
        std::vector<int> s;
        uint32_t noise = 1;
        for (int pass = 0; pass < 2; ++pass)
            for (const cNote& n : Parse(d.parts[part].notes)) {
                // Equal temperament from A4 = 440 Hz, in integer steps of a semitone.
                static const int kA4Octave[12] = {440, 466, 494, 523, 554, 587, 622, 659, 698, 740, 784, 831};
                int hz = 0;
                if (n.key) {
                    const int rel = n.key - 69;
                    // Rounds down for notes below A4, as plain division rounds toward zero, and so
                    // keeps the index within 0 to 11. C3, key 48: rel -21, oct -2, index 3, 523 >>
                    // 2 = 130 Hz.
                    const int oct = (rel >= 0 ? rel / 12 : (rel - 11) / 12);
                    hz = kA4Octave[rel - oct * 12];
                    hz = oct >= 0 ? hz << oct : hz >> -oct;
                }
                Render(s, {part ? WAVE_SQUARE : WAVE_TRIANGLE, hz, hz, eighthMs * n.eighths, n.key ? (part ? 30 : 90) : 0},
                       noise);
            }
        if (mix.size() < s.size())
            mix.resize(s.size(), 0);
        for (size_t i = 0; i < s.size(); ++i)
            mix[i] += s[i];
    }
    return WaveFile(Samples(mix, 16), kRate, 16);
}

bool WriteSampleSounds(const char* songWave)
{
    if (!SysCreateDirectory("wave") || !SysCreateDirectory("bgm"))
        return false;
    for (const cEffectDef& e : kEffects)
        if (!WriteBytes(e.path, WaveFile(Samples(e.make(), e.bits), kRate, e.bits)))
            return false;
    // Starts after the title, whose table path is the Ogg file that must not receive MIDI bytes.
    for (int s = SONG_WORLD_MAP; s < kSongCount; ++s)
        if (!WriteBytes(SongInfo(s).path, MidiSong(s)))
            return false;
    // The title's MIDI twin, and the song names the game's music manager
    // starts with (a stage's own song replaces "Stage").
    if (!WriteBytes("bgm\\Title.mid", MidiSong(SONG_TITLE)) || !WriteBytes("bgm\\Stage.mid", MidiSong(SONG_FIELD)))
        return false;
    // No path given counts as success.
    return !songWave || WriteBytes(songWave, TitleSongWave());
}

} // namespace sample_game
