// cPlayReplay: the play scene's replays. While a stage is played, player
// 1's two input words of every frame are recorded, with the random seed and
// the play data of the stage start, into the replay buffers (Replay and
// ReplayStart of GameGlobals.h, ReplayStage of ReplayFile.h); F1 saves this
// stage's recording and F2 the one before it; in replay mode the recorded
// words take the place of the keys, so that the stage runs again exactly as
// it was played. Owned by the play scene; game thread (or the pause thread
// while it owns the frames).
#pragma once
#include <cstdint>

class cInputState;

class cPlayReplay {
public:
    // A stage start: in replay mode the recording from its first frame and
    // its seed; while recording, this stage's recording becomes the
    // previous one and a new one starts with a seed from the clock; else
    // the seed of the last start. The seed to play with is answered.
    uint32_t StartStage();
    // Both recordings emptied, their playback cursors at the start.
    static void ClearBuffers();
    // Replay mode: player 1's words of this frame from the recording; true
    // (nothing written) once it is played out.
    static bool PlayFrame(cInputState& in);
    // A played frame's words recorded (while recording).
    static void RecordFrame(const cInputState& in);
    // F1 (this stage) or F2 (the one before) held while recording: the
    // recording handed to the save request (1: the frame ends there); an
    // empty one only buzzes, at most once every 60 calls.
    int32_t CheckSaveKeys();

private:
    uint32_t m_nSeed = 0;
    int32_t m_nWarnWait = 0;  // calls until an empty buffer may buzz again
};
