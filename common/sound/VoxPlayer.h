// The call interface of "Vox.dll", the Ogg Vorbis player library: the export
// "CreateVox" returns a new player object (null when none can be made), a
// table of operations each called with the object as its first argument. The
// slot order below is that interface: never reorder, insert or remove. The
// programs call slots 0 to 4 and 9; slots 5 to 8 report the player's state.
#pragma once
#include <cstdint>

class cVoxPlayer {
public:
    // 0: opens an Ogg Vorbis file (Shift-JIS path); true when it can be played
    // (also: the wave output takes its format now; without a wave device the
    // load fails, so that the caller plays the song another way).
    virtual bool Load(const char* lpPath) = 0;
    // 1: plays from the first sample, on a thread of the library.
    virtual void Play() = 0;
    // 2: stops playing; returns when the sound has stopped.
    virtual void Stop() = 0;
    // 3: stops and closes the file (called before every load).
    virtual void Close() = 0;
    // 4: how often the song is repeated after its first pass: 0 once,
    // kVoxLoopForever endlessly. Read at each end of the song.
    virtual void SetLoop(int32_t nCount) = 0;
    // 5: true from Play until the song has ended or was stopped.
    virtual bool IsPlaying() = 0;
    // 6: sample frames played since Play (all passes).
    virtual int64_t GetPosition() = 0;
    // 7: passes finished and restarted since Play.
    virtual int32_t GetLoopsDone() = 0;
    // 8: sample frames of one pass of the loaded song (0 without one).
    virtual int64_t GetLength() = 0;
    // 9: stops, closes and frees the object.
    virtual void Destroy() = 0;

protected:
    // Only Destroy frees a player (the library's own allocator).
    ~cVoxPlayer() = default;
};

// Type of the export "CreateVox".
typedef cVoxPlayer* (*CreateVoxFn)();

constexpr int32_t kVoxLoopForever = 2147483647;
