// cGame: the game object. It owns the scene objects and runs one frame of
// the program per Step on the game thread: pacing, lost-surface restore,
// input, scene switch, the current scene's Run, the frame-rate count and
// display, and the present. Also the palette services of the front end: the
// palette of the 8-bit screen chosen in the options (LoadPaletteFile) and the
// per-frame colour animation (CyclePalette).
#pragma once
#include <cstdint>
#include <list>

#include "common/render/DDBlt.h"
#include "common/render/DDSurface.h"
#include "common/util/CheckedVector.h"
#include "game/shell/Scene.h"

class cFont;

// Creates the scene of an id (constructor only); null when the program has
// no such scene.
typedef cScene* (*SceneFactory)(int32_t id);

class cGame {
public:
    cGame() = default;
    cGame(const cGame&) = delete;
    cGame& operator=(const cGame&) = delete;
    // Deletes every scene object.
    ~cGame();

    // One frame; false asks the game thread to close the program.
    bool Step();
    // Makes the scene of id the only scene object alive: every other one is
    // deleted; the wanted one is created when missing (its Init runs in its
    // first Run). An id above 5 only deletes. Acts on the frame after the
    // current id changed, since Step calls it every frame.
    void SetScene(int32_t id);
    // Deletes every scene object (shutdown).
    void DeleteScenes();
    cScene* SceneObject(int32_t id) const { return id >= 0 && id < kSceneCount ? m_lpScenes[id] : nullptr; }

    cScene* m_lpScenes[kSceneCount] = {};  // by id; null while a scene does not exist
    int32_t m_nScene = 0;          // scene run this frame
    int32_t m_nNextScene = 0;      // scene chosen by the current one, current after its fade-out
    int32_t m_nPrevScene = 0;      // set by a fade-out to its own id
    int32_t m_nStartKind = 0;      // title item that started the run (3 = stage file)
    int32_t m_nPlayMode = 0;       // 0 story, 1 challenge, 2 stage file, 3 replay
    int32_t m_nSelectCursor = 0;   // stage-select cursor, kept while that scene does not exist
    int32_t m_nSelectTop = 0;      // its first visible line
    int32_t m_bRankingOn = 0;      // ranking registration of the present run
    int32_t m_nFrameRate = 0;      // 60; the play scene sets the stage's own
    int32_t m_nFadeSpeed = 0;      // 10
    int32_t m_nFps = 0;            // frames counted in the last whole second (the play scene shows it)
};

// The game object, zero at program start (the first scene is the title).
extern cGame Game;
// The play scene while it exists (scene 4), else null.
extern cScene* PlayScene;

// The scene maker: the game's own by default; tests install theirs (null
// restores the default).
void SetSceneFactory(SceneFactory factory);
// The game's own scenes (SceneFactory.cpp); the play scene comes from the
// creator registered below, and there is none while none is.
cScene* CreateGameScene(int32_t id);
// Creates the play scene (constructor only). The play library's is
// registered by the program's entry, and by the tests that run the game's
// own scenes (RegisterPlay, game/play/PlayRegistration.h): the shell builds
// on no play code.
typedef cScene* (*PlaySceneCreator)();
void SetPlaySceneCreator(PlaySceneCreator creator);

// The frame-rate display: work times of the last 16 frames (ms) and their
// average, taken each time the ring fills (integer division), 0 before.
struct cFpsMeter {
    uint32_t m_aWork[16] = {};
    int32_t m_nIndex = 0;
    int32_t m_nAverage = 0;
    void Put(uint32_t work);
};
extern cFpsMeter FpsMeter;
// The frame-rate text of Step: "FPS%2d(%2d)".
void FormatFpsText(char* buf, size_t n, int32_t fps, int32_t average);
// Draws the frame-rate text as ShowFps asks (2: small plain text at (549,
// 469); any other non-zero value: boxed text at (495, 463)); the fonts may
// be null before they exist.
void DrawFpsText(int32_t nShowFps, int32_t fps, int32_t average);

// Steps of Step.
void WaitNextFrame();
void PresentFrame();
bool RestoreLostSurfaces();

// Restores a lost DirectDraw surface: true when there is nothing to do, the
// surface is blank (its owner draws it again) or its picture was reloaded.
bool RestoreSurface(DDSURFACEDATA* lpSD);
bool RestoreSurface(cCheckedVector<DDSURFACEDATA>& surfaces);  // false at the first failure
bool RestoreSurface(std::list<DDSURFACEDATA>& surfaces);
// The digit strips of n fonts drawn again where lost; always true.
bool RestoreSurface(DDSURFACEDATA* lpDigits, cFont* lpFonts, int32_t n);

// The 8-bit DirectDraw palette of palette option n (0 to 23): blend table
// "bmp\\hbt\\hbt%02d.dat", the palette image again, rows 16 to 207 rotated
// (n < 12) or filled with one row (12 to 23). True at once in other modes.
bool LoadPaletteFile(int32_t n);
// The palette rows the option gives, applied to a palette read from the
// palette image (entries 16 to 207).
void ApplyPaletteOption(cPalEntry* lpPalette, int32_t n);
// The per-frame colour animation (see Game.cpp); called by the scenes'
// background drawing and the play scene's drawing.
void CyclePalette();
// Moves value one step toward the end it heads for, turning at min and max;
// true when a falling value turned (a cycle completed).
bool StepToward(int32_t& value, int32_t& falling, int32_t step, int32_t minimum, int32_t maximum);

// The colour-animation state of Direct3D mode: values A to I, their falling
// flags, the phase of I, and the table that character drawing reads
// (entries 1 to 9: {ARGB colour, Direct3D texture colour operation}).
struct cColourAnimation {
    int32_t m_aValue[9] = {};
    int32_t m_aFalling[9] = {};
    int32_t m_nPhase = 0;
    int32_t m_nCounter = 0;        // DirectDraw: calls since the last rotation
    DDCOLORPAIR m_aTable[10] = {};
};
extern cColourAnimation ColourAnimation;
