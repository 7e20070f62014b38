/*
 * Keeps one slot per channel, each null or holding a MIDI player that the set owns. Play pauses
 * and deletes the players before it looks at its arguments, so even a refused path ends the old
 * song. The other calls walk the slots and skip the null ones.
 */
#include "common/sound/MidiSet.h"

#include <cstring>
#include <new>

#include "common/util/Path.h"

void cMidiSet::DestroyPlayers()
{
    for (cMidiStream*& player : m_Players) {
        delete player;
        player = nullptr;
    }
}

void cMidiSet::SetCount(int n)
{
    if (n < 0)
        n = 0;
    // The vector holds raw pointers, so shrinking it alone would leak them: going from 4 channels
    // to 2 deletes slots 2 and 3 first.
    for (int i = n; i < m_Players.Count(); ++i) {
        delete m_Players.At(i);
        m_Players.At(i) = nullptr;
    }
    m_Players.resize(static_cast<size_t>(n), nullptr);
}

cMidiStream* cMidiSet::Player(int nChannel) const { return m_Players.InRange(nChannel) ? m_Players.At(nChannel) : nullptr; }

bool cMidiSet::Play(int nChannel, const char* lpPath, int bLoop)
{
    Stop(true);
    DestroyPlayers();
    char ext[kPathBufferSize];
    if (!lpPath || !GetExtension(ext, lpPath) || std::strcmp(ext, "mid") != 0)
        return false;
    if (!m_Players.InRange(nChannel))
        return false;
    cMidiStream* player = new (std::nothrow) cMidiStream(lpPath);
    // Stored before the checks, so a player that failed to open is still owned and freed by the
    // next DestroyPlayers.
    m_Players.At(nChannel) = player;
    // A stream that did not open plays nothing: the start failed.
    if (!player || !player->HasImage() || !player->IsOpen())
        return false;
    player->Restart(bLoop);
    return true;
}

void cMidiSet::Stop(bool bPause)
{
    for (cMidiStream* player : m_Players) {
        if (player)
            player->Stop(bPause);
    }
}

void cMidiSet::Release()
{
    DestroyPlayers();
    m_Players.clear();
}
