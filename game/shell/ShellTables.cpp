/*
 * Answers start-up's questions from constant tables and rules: which music files to play, how loud
 * a volume level is and which display mode to use. ResetMusicNames copies the constant names into
 * writable arrays, while the two lookups read the constants and so still give the table's names
 * after an array has been changed. DecideDisplayMode works only on its argument and touches no
 * shared state.
 */
#include "game/shell/ShellTables.h"

#include "common/util/String.h"

namespace {

const char* const kOgg[kMusicSongCount] = {"bgm\\Title.ogg", "bgm\\WorldMap.ogg", "bgm\\Challenge.ogg",
                                           "bgm\\Option.ogg", "bgm\\Stage.ogg"};
const char* const kMidi[kMusicSongCount] = {"bgm\\Title.mid", "bgm\\WorldMap.mid", "bgm\\Challenge.mid",
                                            "bgm\\Option.mid", "bgm\\Stage.mid"};

const int32_t kVolumes[kVolumeLevelCount] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};

const char kMessageWindowDepth[] =
    "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！";
const char kMessageOther[] = "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！";

} // namespace

char MusicOggNames[kMusicSongCount][kMusicOggNameSize];
char MusicMidiNames[kMusicSongCount][kMusicMidiNameSize];

void ResetMusicNames()
{
    for (int32_t i = 0; i < kMusicSongCount; ++i) {
        CopyText(MusicOggNames[i], sizeof MusicOggNames[i], kOgg[i]);
        CopyText(MusicMidiNames[i], sizeof MusicMidiNames[i], kMidi[i]);
    }
}

const char* MusicOggName(int32_t n) { return n >= 0 && n < kMusicSongCount ? kOgg[n] : nullptr; }
const char* MusicMidiName(int32_t n) { return n >= 0 && n < kMusicSongCount ? kMidi[n] : nullptr; }

// Level 7 gives -150. Level 12 is brought down to 10 and gives 0, full volume; -1 is raised to 0
// and gives -10000, silence.
int32_t SoundVolumeOfLevel(int32_t level)
{
    if (level < 0)
        level = 0;
    if (level >= kVolumeLevelCount)
        level = kVolumeLevelCount - 1;
    return kVolumes[level];
}

cDisplayMode DecideDisplayMode(const cDisplayRequest& r)
{
    cDisplayMode m;
    m.nVSync = r.nVSync;
    if (r.bDirect3D) {
        m.bWindowed = r.nWindowMode != 0;
        if (m.nVSync >= 2)
            m.nVSync = 1;
    } else if (r.nWindowMode != 0) {
        m.bWindowed = 1;
        m.nVSync = 0;
    } else {
        m.bWindowed = 0;
        // Automatic vertical sync of full-screen DirectDraw only before Vista.
        if (m.nVSync >= 2)
            m.nVSync = r.bOs6OrLater ? 0 : 1;
    }

    if (r.nBpp == 0) {
        if (m.bWindowed)
            m.nDepth = r.nDesktopDepth;
        else if (r.bDirect3D)
            m.nDepth = 32;
        else
            m.nDepth = r.nColorFormat != 0 ? 32 : 8;
    } else {
        m.nDepth = r.nBpp;
    }

    // Asking for 16 bits in a window on a 32-bit desktop is refused here with the window message.
    // On a 24-bit desktop the automatic depth of 24 counts as no high colour and falls through to
    // the last refusal.
    const bool highColour = m.nDepth == 16 || m.nDepth == 32;
    const bool window = r.nWindowMode != 0;
    if (highColour && window && m.nDepth != r.nDesktopDepth) {
        m.lpMessage = kMessageWindowDepth;
        return m;
    }
    if (highColour) {
        m.bValid = true;
        m.nShowState = (!r.bDirect3D && !window) ? kShowMaximized : r.nCallerShow;
        return m;
    }
    // 8 bits pass only for full-screen DirectDraw with palette bitmaps.
    if (!r.bDirect3D && r.nColorFormat == 0 && m.nDepth == 8 && !window) {
        m.bValid = true;
        m.nShowState = kShowMaximized;
        return m;
    }
    m.lpMessage = kMessageOther;
    return m;
}
