// cMidiSet: the MIDI players of the music manager, one per channel (null: no
// player). Starting a MIDI file stops and discards every player first.
#pragma once
#include "common/sound/MidiStream.h"
#include "common/util/CheckedVector.h"

class cMidiSet {
public:
    cMidiSet() = default;
    cMidiSet(const cMidiSet&) = delete;
    cMidiSet& operator=(const cMidiSet&) = delete;
    ~cMidiSet() { Release(); }

    // n channels; players of channels that go away are destroyed.
    void SetCount(int n);
    int Count() const { return m_Players.Count(); }
    // Destroys every player, then plays the file on the channel. False when
    // the extension is not exactly "mid", the channel does not exist, the
    // file gives no image or its stream did not open.
    bool Play(int nChannel, const char* lpPath, int bLoop);
    // Stop (pause) on every player.
    void Stop(bool bPause);
    // Destroys every player and empties the set.
    void Release();
    cMidiStream* Player(int nChannel) const;

private:
    void DestroyPlayers();
    cCheckedVector<cMidiStream*> m_Players;
};
