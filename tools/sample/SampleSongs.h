// The sample game's sound effects and songs: generated PCM WAVE files (22050
// Hz mono, 8 bits, two at 16 bits) and small Standard MIDI Files (format 1,
// one in format 0); the title song is also rendered as a WAVE file for the
// build to encode as Ogg Vorbis.
#pragma once
#include <cstdint>
#include <vector>

namespace sample_game {

// Sound effects of the database's sound table (record 0 is none).
enum eSound : int16_t {
    SOUND_NONE, SOUND_SHOT, SOUND_JUMP, SOUND_COIN, SOUND_HEAL, SOUND_ENEMY_SHOT, SOUND_BOSS, kSoundCount
};
// Songs of the database's music table (record 0 is none).
enum eSong : int16_t {
    SONG_NONE, SONG_TITLE, SONG_WORLD_MAP, SONG_FIELD, SONG_CASTLE, SONG_BOSS, SONG_CHALLENGE, SONG_OPTION, kSongCount
};

struct cSoundInfo {
    const char* name;  // the table's name (Shift-JIS)
    const char* path;  // file under "wave\\" or "bgm\\"
};
const cSoundInfo& SoundInfo(int sound);
const cSoundInfo& SongInfo(int song);
// File of system sound n (0 to 16, the order of the system settings).
const char* SystemSoundPath(int n);

// A PCM WAVE file of the samples (8-bit unsigned or 16-bit signed, mono).
std::vector<uint8_t> WaveFile(const std::vector<uint8_t>& samples, uint32_t rate, int bits);

// The bytes of song n as a Standard MIDI File.
std::vector<uint8_t> MidiSong(int song);
// The title song rendered as a 16-bit mono WAVE at 22050 Hz.
std::vector<uint8_t> TitleSongWave();

} // namespace sample_game
