// The player objects of "Vox.dll": an Ogg Vorbis file decoded by cVoxDecoder
// and played through winmm's wave output on a thread of the player.
#pragma once
#include <atomic>
#include <cstdint>

#include "WinTypes.h"
#include "common/sound/VoxPlayer.h"
#include "vox/VoxDecoder.h"

class cVoxOggPlayer final : public cVoxPlayer {
public:
    // A new player, or null when none can be made.
    static cVoxOggPlayer* Create();

    bool Load(const char* lpPath) override;
    void Play() override;
    void Stop() override;
    void Close() override;
    void SetLoop(int32_t nCount) override;
    bool IsPlaying() override;
    int64_t GetPosition() override;
    int32_t GetLoopsDone() override;
    int64_t GetLength() override;
    void Destroy() override;

private:
    cVoxOggPlayer() = default;
    ~cVoxOggPlayer();
    static DWORD WINAPI ThreadProc(void* arg);
    void Run();
    // Decodes up to `frames` frames, restarting the song while loops remain.
    long Fill(int16_t* out, long frames);

    cVoxDecoder m_Decoder;            // used by the thread while it runs
    HANDLE m_hEvent = nullptr;        // wave output notifications and stop requests
    HANDLE m_hThread = nullptr;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bPlaying{false};
    std::atomic<int32_t> m_nLoop{0};
    std::atomic<int32_t> m_nLoopsDone{0};
    std::atomic<int64_t> m_nPosition{0};
    int64_t m_nPassFrames = 0;        // frames decoded in the current pass
};
