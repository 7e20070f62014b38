/*
 * Feeds the random seed and player 1's input either into or out of slot 0 of the replay buffers.
 * StartStage comes first and prepares the slot and seed; after that PlayFrame reads a frame or
 * RecordFrame appends one. Slot 1 holds the recording before it, and CheckSaveKeys passes the
 * chosen slot's number to the save request.
 */
#include "game/play/PlayReplay.h"

#include "common/platform/SysInput.h"
#include "common/platform/Sys.h"
#include "game/data/GameGlobals.h"
#include "game/data/ReplayFile.h"
#include "game/data/SoundRequest.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/InputState.h"
#include "game/data/records/StorySave.h"
#include "game/shell/PlaySeam.h"
#include "game/shell/ShellState.h"

namespace {
constexpr int32_t kVkF1 = 0x70, kVkF2 = 0x71;
constexpr int32_t kReplaySoundConfirm = 1, kSoundBuzz = 3;
constexpr int32_t kWarnFrames = 60;  // an empty buffer buzzes at most this often

bool InReplay() { return Game.m_nPlayMode == PLAY_REPLAY; }
bool Recording() { return !InReplay() && SystemData.m_bReplaySaveKeys; }
}

uint32_t cPlayReplay::StartStage()
{
    if (InReplay()) {
        Replay[0].Rewind();
        m_nSeed = static_cast<uint32_t>(Replay[0].m_nSeed);
        return m_nSeed;
    }
    if (!Recording())
        return m_nSeed;
    // This stage's recording becomes the previous one.
    ReplayStart[1] = ReplayStart[0];
    // Slot 0 must move to slot 1 before it is cleared and refilled below. The stage can be swapped
    // because slot 0's is overwritten anyway.
    Replay[1] = Replay[0];
    ReplayStage[1].Swap(ReplayStage[0]);
    ReplayStart[0] = PlayData;
    Replay[0].Clear();
    ReplayStage[0] = Stage;
    m_nSeed = SysTimeMs();
    // Stored signed and cast back on replay without loss: 3000000000 is kept as -1294967296 and
    // read as 3000000000 again.
    Replay[0].m_nSeed = static_cast<int32_t>(m_nSeed);
    return m_nSeed;
}

void cPlayReplay::ClearBuffers()
{
    for (cReplayData& r : Replay)
        r.Clear();
}

bool cPlayReplay::PlayFrame(cInputState& in)
{
    // The live keys are wiped first, so they do not leak in once the recording has ended.
    in.ClearDirection();
    in.ClearButtons();
    uint16_t dir = 0, buttons = 0;
    if (Replay[0].PlayFrame(dir, buttons))
        return true;
    in.m_wDirection = dir;
    in.m_wButtons = buttons;
    in.m_nDirectionCode = in.GetDirection();
    return false;
}

void cPlayReplay::RecordFrame(const cInputState& in)
{
    if (Recording())
        Replay[0].RecordFrame(in.m_wDirection, in.m_wButtons);
}

int32_t cPlayReplay::CheckSaveKeys()
{
    if (!Recording())
        return 0;
    // Counts down on calls without a key too.
    if (m_nWarnWait > 0)
        --m_nWarnWait;
    int32_t buffer;
    // F1 wins when both keys are held.
    if (SysKeyDown(kVkF1))
        buffer = 0;
    else if (SysKeyDown(kVkF2))
        buffer = 1;
    else
        return 0;
    if (Replay[buffer].Empty()) {
        if (m_nWarnWait <= 0) {
            PlaySe(kSoundBuzz);
            m_nWarnWait = kWarnFrames;
        }
        return 0;
    }
    PlaySe(kReplaySoundConfirm);
    RequestFile(kRequestReplaySave, static_cast<WPARAM>(buffer));
    return 1;
}
