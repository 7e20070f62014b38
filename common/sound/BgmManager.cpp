#include "common/sound/BgmManager.h"

#include <cstdio>
#include <cstring>

#include "common/log/Log.h"
#include "common/util/Path.h"

namespace {

template <size_t N>
void PutName(char (&slot)[N], const char* text)
{
    std::snprintf(slot, N, "%s", text ? text : "");
}

} // namespace

bool cBgmManager::Init(int nChannels, char (*lpOggNames)[kBgmOggNameSize], char (*lpMidiNames)[kBgmMidiNameSize],
                       int nSongs)
{
    m_bEnabled = 1;
    m_MidiPlayers.Release();
    // Without the library the manager still plays MIDI files: the tables and
    // channels are set up whatever the library did.
    bool ok = m_Vox.Init();
    if (!ok)
        ErrorLog("m_Vox.Init失敗！");
    SetChannelCount(nChannels);
    m_lpOggNames = lpOggNames;
    m_lpMidiNames = lpMidiNames;
    m_nSongs = nSongs > 0 ? nSongs : 0;
    m_Kinds.clear();
    m_Kinds.resize(static_cast<size_t>(m_nSongs), kKindUnknown);
    m_nCurrentSong = -1;
    m_nFailedSong = -1;
    return ok;
}

bool cBgmManager::SetChannelCount(int n)
{
    if (!m_bEnabled)
        return true;
    if (n < 0)
        n = 0;
    m_MidiPlayers.SetCount(n);
    m_Vox.Create(n);
    m_ChannelStates.clear();
    m_ChannelStates.resize(static_cast<size_t>(n), kChannelSilent);
    return true;
}

bool cBgmManager::SetFile(int nSong, const char* lpPath)
{
    if (!m_bEnabled)
        return true;
    if (nSong < 0 || nSong >= m_nSongs || !m_lpOggNames || !m_lpMidiNames)
        return false;
    if (!lpPath)
        lpPath = "";
    char ext[kPathBufferSize];
    if (!GetExtension(ext, lpPath)) {
        m_lpOggNames[nSong][0] = '\0';
        m_lpMidiNames[nSong][0] = '\0';
        m_Kinds.At(nSong) = kKindUnknown;
        return false;
    }
    if (std::strcmp(ext, "mid") == 0 || std::strcmp(ext, "MID") == 0) {
        char midi[kPathBufferSize];
        ChangeExtension(midi, lpPath, "mid");
        PutName(m_lpMidiNames[nSong], midi);
        m_Kinds.At(nSong) = kKindMidi;
        return true;
    }
    if (std::strcmp(ext, "ogg") == 0 || std::strcmp(ext, "OGG") == 0) {
        PutName(m_lpOggNames[nSong], lpPath);
        m_Kinds.At(nSong) = kKindOgg;
        return true;
    }
    PutName(m_lpOggNames[nSong], lpPath);
    PutName(m_lpMidiNames[nSong], lpPath);
    m_Kinds.At(nSong) = kKindUnknown;
    return false;
}

bool cBgmManager::PlayOgg(int nChannel, int nSong, int bLoop)
{
    if (!m_Vox.Play(nChannel, m_lpOggNames[nSong], bLoop))
        return false;
    m_ChannelStates.At(nChannel) = kChannelOgg;
    m_MidiPlayers.Stop(false);
    return true;
}

bool cBgmManager::PlayMidi(int nChannel, int nSong, int bLoop)
{
    if (!m_MidiPlayers.Play(nChannel, m_lpMidiNames[nSong], bLoop))
        return false;
    m_ChannelStates.At(nChannel) = kChannelMidi;
    m_Vox.Stop();
    return true;
}

bool cBgmManager::Play(int nChannel, int nSong, int bLoop, int bForce)
{
    if (!m_bEnabled || (nSong == m_nCurrentSong && !bForce))
        return true;
    const bool names = nSong >= 0 && nSong < m_nSongs && m_lpOggNames && m_lpMidiNames;
    // A song that failed is asked for again each time its screen starts: a
    // device that could not open it would fail (or hang) the same way, and
    // report it again, so it waits for another song first. Only the names
    // its kind tries count: the other slot keeps whatever an earlier song
    // left there.
    if (names && nSong == m_nFailedSong && m_Kinds.At(nSong) == m_nFailedKind) {
        const bool ogg = m_nFailedKind != kKindMidi;
        const bool midi = m_nFailedKind != kKindOgg;
        if ((!ogg || m_strFailedOgg == m_lpOggNames[nSong]) && (!midi || m_strFailedMidi == m_lpMidiNames[nSong]))
            return false;
    }
    m_nFailedSong = -1;
    m_nCurrentSong = nSong;
    // A song or channel that does not exist is a start that failed.
    if (names && m_ChannelStates.InRange(nChannel)) {
        int kind = m_Kinds.At(nSong);
        if ((kind == kKindUnknown || kind == kKindOgg) && PlayOgg(nChannel, nSong, bLoop))
            return true;
        if ((kind == kKindUnknown || kind == kKindMidi) && PlayMidi(nChannel, nSong, bLoop))
            return true;
        m_ChannelStates.At(nChannel) = kChannelSilent;
    }
    if (names) {
        m_nFailedSong = nSong;
        m_nFailedKind = m_Kinds.At(nSong);
        m_strFailedOgg = m_lpOggNames[nSong];
        m_strFailedMidi = m_lpMidiNames[nSong];
    }
    m_nCurrentSong = -1;
    m_Vox.Stop();
    m_MidiPlayers.Stop(false);
    return false;
}

void cBgmManager::Stop()
{
    if (!m_bEnabled)
        return;
    m_MidiPlayers.Stop(false);
    m_Vox.Stop();
}

void cBgmManager::Release()
{
    if (!m_bEnabled)
        return;
    m_Vox.Release();
    m_MidiPlayers.Release();
    m_ChannelStates.clear();
    m_bEnabled = 0;
}
