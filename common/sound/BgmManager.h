// cBgmManager: background music. Each song slot has an Ogg Vorbis name, a
// Standard MIDI File name and a kind (0 not yet known: Ogg, then MIDI; 1 Ogg;
// 2 MIDI); a song plays on a channel through an Ogg player of "Vox.dll"
// (cVox) or a MIDI stream player (cMidiSet). Without "Vox.dll" the manager
// still runs: Ogg attempts fail and songs of kind 0 fall back to MIDI. All
// calls come from the window thread.
#pragma once
#include <cstdint>
#include <string>

#include "common/sound/MidiSet.h"
#include "common/sound/Vox.h"
#include "common/util/CheckedVector.h"

constexpr int kBgmOggNameSize = 260;
constexpr int kBgmMidiNameSize = 264;

class cBgmManager {
public:
    enum { kKindUnknown = 0, kKindOgg = 1, kKindMidi = 2 };
    enum { kChannelSilent = 0, kChannelOgg = 1, kChannelMidi = 2 };

    cBgmManager() = default;
    cBgmManager(const cBgmManager&) = delete;
    cBgmManager& operator=(const cBgmManager&) = delete;
    ~cBgmManager() { Release(); }

    // Enables the manager with the caller's name tables (nSongs slots each,
    // written by SetFile) and nChannels channels; every kind 0. False when
    // "Vox.dll" cannot be used ("m_Vox.Init失敗！" in the error log): the
    // manager runs all the same, with MIDI only.
    bool Init(int nChannels, char (*lpOggNames)[kBgmOggNameSize], char (*lpMidiNames)[kBgmMidiNameSize], int nSongs);
    // n channels (MIDI players, Ogg players, channel states all silent).
    bool SetChannelCount(int n);
    // Names the song's file by its extension: "mid"/"MID" sets the MIDI name
    // (extension written "mid") and kind 2, "ogg"/"OGG" the Ogg name and
    // kind 1 (true); another extension sets both names and kind 0, none
    // clears both (false). True and nothing done while disabled.
    bool SetFile(int nSong, const char* lpPath);
    // Plays the song on the channel by its kind. The current song again
    // without force: true, nothing done. A failed start leaves the channel
    // silent and the current song -1, and returns false; the same song (slot,
    // kind and the files that kind tries) is then not tried again, nor
    // reported again, until another song has been asked for or
    // ForgetFailure is called (false, nothing done).
    bool Play(int nChannel, int nSong, int bLoop, int bForce);
    // The next Play tries the song again even if its start failed last: for
    // a play the author asks for, who may have put the file in place since.
    void ForgetFailure() { m_nFailedSong = -1; }
    // Stops the MIDI players and the Ogg player; the current song stays.
    void Stop();
    // Frees the Ogg players and the library, destroys the MIDI players and
    // disables the manager.
    void Release();

    bool IsEnabled() const { return m_bEnabled != 0; }
    int CurrentSong() const { return m_nCurrentSong; }
    int Kind(int nSong) const { return m_Kinds.InRange(nSong) ? m_Kinds.At(nSong) : kKindUnknown; }
    int ChannelState(int nChannel) const { return m_ChannelStates.InRange(nChannel) ? m_ChannelStates.At(nChannel) : 0; }
    const cVox& Vox() const { return m_Vox; }
    const cMidiSet& MidiPlayers() const { return m_MidiPlayers; }

private:
    bool PlayOgg(int nChannel, int nSong, int bLoop);
    bool PlayMidi(int nChannel, int nSong, int bLoop);

    int32_t m_bEnabled = 0;
    cVox m_Vox;
    char (*m_lpOggNames)[kBgmOggNameSize] = nullptr;
    cMidiSet m_MidiPlayers;
    char (*m_lpMidiNames)[kBgmMidiNameSize] = nullptr;
    int32_t m_nCurrentSong = -1;
    // The song whose start failed last (-1 none), its kind and its file
    // names then.
    int32_t m_nFailedSong = -1;
    int32_t m_nFailedKind = kKindUnknown;
    std::string m_strFailedOgg, m_strFailedMidi;
    cCheckedVector<int32_t> m_Kinds;
    cCheckedVector<int32_t> m_ChannelStates;
    int32_t m_nSongs = 0;
};
