// The game's long-lived objects: built in one fixed order before the entry
// function runs (all in GameGlobals.cpp, whose definition order is the
// construction order) and destroyed in the reverse order after it returns.
// The start-up fills them; nothing rebuilds them. Objects of the data model
// are declared with their classes (Database, SystemData, CommonPalette,
// Stage, PlayStage, WorldMap, the frame tables); the others here.
#pragma once
#include <cstdint>
#include <list>

#include "common/render/DDSurface.h"
#include "common/render/Font.h"
#include "common/sound/BgmManager.h"
#include "common/sound/DSound.h"
#include "common/util/CheckedVector.h"
#include "common/util/MenuCursor.h"
#include "game/data/records/InputState.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/Ranking.h"
#include "game/data/records/ReplayData.h"

constexpr int32_t kSurfaceCount = 71;
constexpr int32_t kFontCount = 3;
constexpr int32_t kSaveSlotCount = 99;
constexpr int32_t kReplayBufferCount = 2;

// Run-time objects of the play code (created and destroyed by it; the
// containers start empty).
class cGamePlayerChara;
class cGameComChara;
class cGameItem;

// A cell of the play scene's block map: a block and one flag byte.
class cBlockMap;

extern cMenuCursor MenuCursor;
extern cCheckedVector<cInputState> InputStates;  // element 0 is player 1

// Images of the current stage and of the front-end screens, with their
// definitions at the same positions.
extern cCheckedVector<DDSURFACEDATA> CharaExcSurfaces;
extern cCheckedVector<DDSURFACEINFO> CharaExcSurfaceInfos;
extern cCheckedVector<DDSURFACEDATA> SwordSurfaces;
extern cCheckedVector<DDSURFACEINFO> SwordSurfaceInfos;
extern cCheckedVector<DDSURFACEDATA> EffectSurfaces;
extern cCheckedVector<DDSURFACEINFO> EffectSurfaceInfos;
extern cCheckedVector<DDSURFACEDATA> BackSurfaces;
extern cCheckedVector<DDSURFACEINFO> BackSurfaceInfos;
extern std::list<DDSURFACEDATA> PictureSurfaces;
extern std::list<DDSURFACEINFO> PictureSurfaceInfos;
extern std::list<DDSURFACEDATA> Off_Msg;
extern std::list<DDSURFACEINFO> MsgSurfaceInfos;

// The renderer's surface table and its definitions, index by index.
extern DDSURFACEDATA SurfaceTable[kSurfaceCount];
extern DDSURFACEDATA DigitSurfaces[kFontCount];  // one digit strip per font
extern DDSURFACEINFO SurfaceInfos[kSurfaceCount];
extern DDSURFACEINFO DigitSurfaceInfos[kFontCount];

// The loaded sound effects (the 17 system sounds, then the database's), one
// definition per entry, and the music manager (idle until start-up).
extern cCheckedVector<cSoundEntry> SoundList;
extern cCheckedVector<SOUNDDATA> SoundDefinitions;
extern cBgmManager BgmManager;

extern cReplayData Replay[kReplayBufferCount];  // 0: this stage (F1), 1: the previous one (F2)
// The play data each replay buffer's stage began with (PlayData is declared
// with its class).
class cStorySave;
extern cStorySave ReplayStart[kReplayBufferCount];
extern cCheckedVector<cGamePlayerChara*> Players;  // element 0 is player 1
extern cBlockMap BlockMap;  // the only writer of its cells
extern cCheckedList<cGameComChara*> CharaList;
extern cCheckedList<cGameItem*> ItemList;
extern cCheckedVector<cSaveSlotInfo> SaveSlots;  // kSaveSlotCount summaries
extern cRanking Ranking;                          // the ranking of the current stage

// One font definition of the game's text fonts, as the table gives it.
struct cFontDefinition {
    const char* lpFaceName;
    int32_t nWidth, nHeight;
    int32_t nSpacing, nLineHeight;
    int32_t nColor;         // palette index of the text
    int32_t nFrameImage;    // surface table index of the box background
    int32_t nFrameThickness;
    int32_t nFrameColor;    // palette index of the box frame
    int32_t nSymbolImage;   // surface table index of the "a".."z" pictures
    int32_t nCacheMode;     // 0 none, 1 glyph caches, 2 as System.ini says
};
extern const cFontDefinition FontDefinitions[kFontCount];
// The three text fonts and the definitions they are made from (the values of
// FontDefinitions; start-up writes the made game's face and cache setting).
extern cFont Fonts[kFontCount];
extern FONTDATA FontData[kFontCount];
void FillFontData(FONTDATA* lpData);

// Links each shared surface of SurfaceTable to its base (3 to 2, the mirrored
// and system-memory character and shot sheets to theirs, 41 to 40, 44 to 43,
// 68 to 67). Called once after the renderer has started, before the table
// is loaded.
void InitSurfaceTable();
// The surface definitions and digit-strip definitions as built (the
// construction fills the globals with these).
void FillSurfaceDefinitions(DDSURFACEINFO* lpInfos);
void FillDigitSurfaceDefinitions(DDSURFACEINFO* lpInfos);

// Construction and destruction order of the objects above, for the test that
// checks it: +n when object n of the fixed order had been built, -n when it
// is about to be destroyed. The record is kept in static storage that is
// never destroyed.
int32_t GlobalTraceCount();
int32_t GlobalTraceAt(int32_t i);
// When set, the last destruction writes the trace to stderr as one line
// "globals: +1 +2 ... -2 -1".
void SetGlobalTraceOutput(bool on);
// The construction priority of the objects that come before all others
// (the game program's dialog manager and main window); the trace's own
// bracket is built just before them.
constexpr int kFirstGlobalsPriority = 1001;
// Adds an entry to the trace.
void TraceGlobal(int32_t n);
// Placed after object n: records +n when built, -n when destroyed.
struct cGlobalTraceMark {
    explicit cGlobalTraceMark(int32_t n) : m_n(n) { TraceGlobal(n); }
    ~cGlobalTraceMark() { TraceGlobal(-m_n); }
    int32_t m_n;
};
