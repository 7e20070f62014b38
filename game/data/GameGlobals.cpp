// The definitions of the game's global objects. Objects with static storage
// in one file are built in the order of their definitions and destroyed in
// the reverse order, so the order below is the construction order. After
// each object a mark records that it was built (and, on the way out, that it
// is about to go). Numbers are the positions in the fixed order; objects
// whose classes other parts of the program bring join at their number.
#include "game/data/GameGlobals.h"

#include <cstdio>

#include "game/data/FrameTables.h"
#include "game/data/BlockMap.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/EdWorldMap.h"
#include "game/data/records/OptionRecords.h"
#include "game/data/records/StorySave.h"

#ifdef _WIN32
#include "common/util/win32/Thread.h"
#include "game/data/win32/LoaderThread.h"
#endif

namespace {

// Plain static storage: zero before any object is built, never destroyed.
constexpr int32_t kTraceCapacity = 128;
int32_t g_Trace[kTraceCapacity];
int32_t g_nTrace;
bool g_bTraceOutput;

void Trace(int32_t n)
{
    if (g_nTrace < kTraceCapacity)
        g_Trace[g_nTrace++] = n;
}

using cGlobalMark = cGlobalTraceMark;

// Built before every object and destroyed after all of them.
struct cTraceEnd {
    ~cTraceEnd()
    {
        if (!g_bTraceOutput)
            return;
        std::fputs("globals:", stderr);
        for (int32_t i = 0; i < g_nTrace; ++i)
            std::fprintf(stderr, " %+d", g_Trace[i]);
        std::fputs("\n", stderr);
        std::fflush(stderr);
    }
};
// Before the first objects of the fixed order, which are built at a
// priority of their own (GameGlobals.h).
__attribute__((init_priority(kFirstGlobalsPriority - 1))) cTraceEnd g_traceEnd;

} // namespace

void TraceGlobal(int32_t n) { Trace(n); }

int32_t GlobalTraceCount() { return g_nTrace; }
int32_t GlobalTraceAt(int32_t i) { return i >= 0 && i < g_nTrace ? g_Trace[i] : 0; }
void SetGlobalTraceOutput(bool on) { g_bTraceOutput = on; }

// 1 DialogManager and 2 MainWindow are the game program's main window and
// its dialogs' manager (game/shell/win32/MainWindow.cpp), built before all
// of these.

#ifdef _WIN32
cThread thGame;
static cGlobalMark g_mark3(3);
cThread thPause;
static cGlobalMark g_mark4(4);
cThread thRanking;
static cGlobalMark g_mark5(5);
cThread thLoader;
static cGlobalMark g_mark6(6);
#endif

cMenuCursor MenuCursor;
static cGlobalMark g_mark7(7);
cCheckedVector<cInputState> InputStates(1);
static cGlobalMark g_mark8(8);
// The key table: plain bytes, zero until start-up reads or defaults it.
cKeyConfig KeyConfig;

cCheckedVector<DDSURFACEDATA> CharaExcSurfaces;
static cGlobalMark g_mark9(9);
cCheckedVector<DDSURFACEINFO> CharaExcSurfaceInfos;
static cGlobalMark g_mark10(10);
cCheckedVector<DDSURFACEDATA> SwordSurfaces;
static cGlobalMark g_mark11(11);
cCheckedVector<DDSURFACEINFO> SwordSurfaceInfos;
static cGlobalMark g_mark12(12);
cCheckedVector<DDSURFACEDATA> EffectSurfaces;
static cGlobalMark g_mark13(13);
cCheckedVector<DDSURFACEINFO> EffectSurfaceInfos;
static cGlobalMark g_mark14(14);
cCheckedVector<DDSURFACEDATA> BackSurfaces;
static cGlobalMark g_mark15(15);
cCheckedVector<DDSURFACEINFO> BackSurfaceInfos;
static cGlobalMark g_mark16(16);
std::list<DDSURFACEDATA> PictureSurfaces;
static cGlobalMark g_mark17(17);
std::list<DDSURFACEINFO> PictureSurfaceInfos;
static cGlobalMark g_mark18(18);
std::list<DDSURFACEDATA> Off_Msg;
static cGlobalMark g_mark19(19);
std::list<DDSURFACEINFO> MsgSurfaceInfos;
static cGlobalMark g_mark20(20);

// Plain descriptors: cleared by static storage.
DDSURFACEDATA SurfaceTable[kSurfaceCount];
static cGlobalMark g_mark21(21);
cFont Fonts[kFontCount];
static cGlobalMark g_mark22(22);
DDSURFACEDATA DigitSurfaces[kFontCount];
static cGlobalMark g_mark23(23);
DDSURFACEINFO SurfaceInfos[kSurfaceCount];
static cGlobalMark g_mark24(24);
FONTDATA FontData[kFontCount];
static cGlobalMark g_mark25(25);
DDSURFACEINFO DigitSurfaceInfos[kFontCount];
static cGlobalMark g_mark26(26);

cCheckedVector<cSoundEntry> SoundList;
static cGlobalMark g_mark27(27);
cCheckedVector<SOUNDDATA> SoundDefinitions;
static cGlobalMark g_mark28(28);
cBgmManager BgmManager;
static cGlobalMark g_mark29(29);

cEdPalette CommonPalette;
static cGlobalMark g_mark30(30);
cEdSystem SystemData;
static cGlobalMark g_mark31(31);
cDatabase Database;
static cGlobalMark g_mark32(32);
cCheckedVector<cAnimeSequence> AnimeFrameTables;
static cGlobalMark g_mark33(33);
cCheckedVector<cAnimeSequence> EffectFrameTables;
static cGlobalMark g_mark34(34);
cCheckedVector<cEffectEntry> CharaEffectEntries;
static cGlobalMark g_mark35(35);
cCheckedVector<cEffectEntry> ScrEffectEntries;
static cGlobalMark g_mark36(36);
cCheckedVector<cEffectEntry> CharaEffectEntriesRev;
static cGlobalMark g_mark37(37);
cCheckedVector<cEffectEntry> ScrEffectEntriesRev;
static cGlobalMark g_mark38(38);
cReplayData Replay[kReplayBufferCount];
static cGlobalMark g_mark39(39);
static cGlobalMark g_mark40(40);
cCheckedVector<cGamePlayerChara*> Players;
static cGlobalMark g_mark41(41);
cBlockMap BlockMap;
static cGlobalMark g_mark42(42);
cCheckedList<cGameComChara*> CharaList;
static cGlobalMark g_mark43(43);
cCheckedList<cGameItem*> ItemList;
static cGlobalMark g_mark44(44);
cEdStage Stage;
static cGlobalMark g_mark45(45);
cEdStage PlayStage;
static cGlobalMark g_mark46(46);
cEdWorldMap WorldMap;
static cGlobalMark g_mark47(47);

cStorySave PlayData;
static cGlobalMark g_mark48(48);
cStorySave ReplayStart[kReplayBufferCount];
static cGlobalMark g_mark49(49);
static cGlobalMark g_mark50(50);

cOptionData OptionData;
static cGlobalMark g_mark51(51);

cCheckedVector<cSaveSlotInfo> SaveSlots(kSaveSlotCount);
static cGlobalMark g_mark52(52);
cRanking Ranking;
static cGlobalMark g_mark53(53);
// Read from "user_data\\Boot.dat" only when start-up asks for the renderer.
cBootConfig BootConfig;

namespace {
// Every object is built: the definition tables get their values.
struct cFillDefinitions {
    cFillDefinitions()
    {
        FillSurfaceDefinitions(SurfaceInfos);
        FillDigitSurfaceDefinitions(DigitSurfaceInfos);
        FillFontData(FontData);
    }
};
cFillDefinitions g_fillDefinitions;
} // namespace
