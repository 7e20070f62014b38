/*
 * Carries out the commands that change what play shows and sounds: a chara's graphic and
 * animations, effects, pictures, the screen's colour, backgrounds, sound effects and music. Each
 * Do function reads its numbered parameters from the command record and acts on the chara, the
 * stage or the play scene; the Exec functions wrap them for a cGameCommand. Effects and pictures
 * share PlaceByDisplayMode for their position and, when asked to wait, go through RunPauseThread
 * and then take away what they showed.
 */
#include "game/play/PresentationCommands.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <list>

#include "common/platform/Sys.h"
#include "common/render/DDReport.h"
#include "common/render/DDRender.h"
#include "common/util/MesBox.h"
#include "common/util/String.h"
#include "game/data/FrameTables.h"
#include "game/data/GameGlobals.h"
#include "game/data/SoundRequest.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/EdStage.h"
#include "game/play/GameChara.h"
#include "game/play/GameCommands.h"
#include "game/play/GameFlow.h"
#include "game/play/PauseThread.h"
#include "game/play/PlayScene.h"
#include "game/play/PlayStatus.h"
#include "game/shell/Requests.h"
#include "game/shell/ShellState.h"

namespace {
constexpr int32_t kPresentScreenW = 640, kPresentScreenH = 480;
// The serial of a command animation that no flow started (an item's list).
constexpr int32_t kNoFlowSerial = -1;

int32_t P(const cEdCommand& cmd, int32_t i) { return CommandParam(cmd, i); }

// Runs a body with the executor's command record.
template <class Body>
int32_t Exec(Body body, cGameChara& chara, cGameCommand& cmd)
{
    if (cmd.m_lpDef)
        body(chara, *cmd.m_lpDef);
    return 0;
}

// A picture's surface goes to system memory when it is drawn stretched or
// the video memory runs short (Direct3D).
int32_t PictureMemory(int32_t percent)
{
    if (!lpDTCon)
        return DTMEMORYTYPE_VIDEO_RT;
    int freeMB = 0, totalMB = 0;
    GetVideoMemoryMB(&freeMB, &totalMB);
    // Video memory counts as short when less than a fifth is free: of 512 MB, 100 free is short
    // (500 < 512) and 103 is not (515). A total of 0 says nothing about the memory and so does not
    // count as short.
    const bool lowVideo = totalMB > 0 && freeMB * 5 < totalMB;
    return percent != 100 || lowVideo ? DTMEMORYTYPE_SYSTEM : DTMEMORYTYPE_VIDEO_RT;
}

// The frames an effect plays: its pattern times in tenths, 6 frames each
// (held to the int range, as a damaged file's times may be huge).
int32_t EffectFrames(const cDbEffect& rec)
{
    int64_t frames = 0;
    for (const cDbEffectPattern& p : rec.m_Patterns)
        frames = std::min<int64_t>(frames + TenthsToFrames(p.m_nTime), std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(frames);
}
}

// The position comes out in dots of the map, so the modes tied to the screen add the scroll
// position. An unknown mode, or mode 2 without player 1, leaves x and y as the caller set them,
// which is why both callers here start from 0.
void PlaceByDisplayMode(double& x, double& y, int32_t w, int32_t h, const cGameChara& chara, int32_t mode,
                        int32_t cellX, int32_t cellY, int32_t dotX, int32_t dotY)
{
    const cPlayScene& play = Play();
    const double sx = play.Screen().AxisX().m_dPos, sy = play.Screen().AxisY().m_dPos;
    const cGameChara* who = mode == 2 ? play.Player1() : &chara;
    switch (mode) {
    case 0:
        // With the scroll at 100, dotX 10 and a width of 64, x is 10 + 100 + 320 - 32 = 398, which
        // puts the middle of the picture 10 dots right of the screen's centre.
        x = dotX + sx + kPresentScreenW / 2 - w / 2;
        y = dotY + sy + kPresentScreenH / 2 - h / 2;
        break;
    case 1:
    case 2:
        if (!who)
            break;
        x = dotX + who->m_rcScreen.left + who->m_nDrawWidth / 2 + sx - w / 2;
        y = dotY + who->m_rcScreen.top + who->m_nDrawHeight / 2 + sy - h / 2;
        break;
    case 3:
        x = sx + cellX * 32 + dotX;
        y = sy + cellY * 32 + dotY;
        break;
    case 4:
        // Counts whole cells from the axis origin and leaves the scroll position out: an origin of
        // 70 is 2 cells, and cellX 3 gives 5 * 32 = 160 before dotX is added.
        x = (cellX + play.Screen().AxisX().m_nOrigin / 32) * 32 + dotX;
        y = (cellY + play.Screen().AxisY().m_nOrigin / 32) * 32 + dotY;
        break;
    default:
        break;
    }
}

void DoChangeGraphic(cGameChara& chara, const cEdCommand& cmd)
{
    chara.m_Def.m_byGraphicSource = static_cast<int8_t>(P(cmd, 0));
    chara.m_Def.m_sGraphic = static_cast<int16_t>(P(cmd, 1));
    // The graphic's number is held twice, in 16 bits in the definition and in full here; both have
    // to change together or they disagree.
    chara.m_nGraphic = P(cmd, 1);
    chara.m_Def.m_sGraphicOffset = static_cast<int16_t>(P(cmd, 2));
}

void DoChangeAnimeSet(cGameChara& chara, const cEdCommand& cmd) { chara.SetAnimeSet(P(cmd, 0), 0); }

void DoRunAnime(cGameChara& chara, const cEdCommand& cmd)
{
    // The fallback to animation 0 needs at least one table, so an empty list ends the command.
    if (AnimeFrameTables.empty())
        return;
    cCheckedVector<cAnimeSequence> seqs;
    seqs.push_back(AnimeFrameTables.At(P(cmd, 0)));  // a bad number is reported and shows animation 0
    cCommandAnime ca;
    ca.m_Anime.SetSequences(seqs);
    ca.m_Anime.Start(0, 1);
    const cPlayScene& play = Play();
    ca.m_nSerial = play.Running().flow ? play.Running().flow->m_nSerial : kNoFlowSerial;
    chara.m_CommandAnimes.push_front(ca);
    chara.m_nCommandAnimes = static_cast<int32_t>(chara.m_CommandAnimes.size());
}

void DoRunEffect(cGameChara& chara, const cEdCommand& cmd)
{
    cPlayScene& play = Play();
    if (play.QuitAsked())
        return;
    const int32_t effect = P(cmd, 0);
    if (effect == 0) {
        play.Pictures().ClearEffects();
        return;
    }
    const cDbEffect& rec = Database.m_Effects.At(effect);
    const int32_t percent = P(cmd, 6);
    const int32_t w = static_cast<int32_t>(PercentRound(rec.m_nWidth, percent));
    const int32_t h = static_cast<int32_t>(PercentRound(rec.m_nHeight, percent));
    double x = 0, y = 0;
    PlaceByDisplayMode(x, y, w, h, chara, P(cmd, 1), P(cmd, 2), P(cmd, 3), P(cmd, 4), P(cmd, 5));
    cEffectInstance& shown = play.Pictures().AddEffect();
    shown.Create(effect, x, y, w, h, P(cmd, 7));
    if (!P(cmd, 7))
        return;
    // The world stands still while the effect plays once; then it goes.
    play.PauseRequest().Set(kPauseEffect, 0, EffectFrames(Database.m_Effects.At(shown.m_nEffect)), 0);
    RunPauseThread(play);
    // shown must still refer to the same instance after the wait, because the effect is taken out
    // by its address.
    play.Pictures().RemoveEffect(&shown);
}

void DoRunCharaEffect(cGameChara& chara, const cEdCommand& cmd)
{
    chara.m_CharaEffect.StartChara(P(cmd, 0), P(cmd, 1), P(cmd, 2));
}

void DoRunScreenEffect(cGameChara&, const cEdCommand& cmd) { Play().Screen().StartScreenEffect(P(cmd, 0), P(cmd, 1), P(cmd, 2)); }

void DoShowPicture(cGameChara& chara, const cEdCommand& cmd)
{
    cPlayScene& play = Play();
    if (play.QuitAsked())
        return;
    const int32_t picture = P(cmd, 0), idUsed = P(cmd, 12), id = P(cmd, 13);
    // Picture 0 asks for removal: without an ID the scene releases its pictures, with one only the
    // picture of that ID goes.
    if (picture == 0 && !idUsed) {
        play.ReleasePictures();
        return;
    }
    // The picture of the same ID gives up its place to the new one.
    cPlayPictures& pictures = play.Pictures();
    int32_t index = -1;
    if (idUsed) {
        index = pictures.FindPicture(id);
        if (index >= 0)
            pictures.RemovePicture(index);
        if (picture == 0)
            return;
    }
    const cDbPicture& rec = Database.m_Pictures.At(picture);
    const int32_t percent = P(cmd, 7);
    const int32_t count = static_cast<int32_t>(pictures.ShownPictures().size());
    // The count was taken after the removal. Replacing the second of three pictures gives index 1
    // and count 2, so the new one goes in between the other two; without an old picture it goes to
    // the end.
    const int32_t at = index < 0 || index > count ? count : index;
    DDSURFACEINFO info{};
    CopyText(info.szFileName, sizeof info.szFileName, rec.m_strPath.c_str());
    info.bColorKey = 1;
    info.nD3DMemType = PictureMemory(percent);
    DDSURFACEDATA* surface = &pictures.InsertSurface(at, info);
    const int r = DDCreateSurfaceFromFile(surface, info.szFileName, 1, g_nColorDepth, 0, info.nD3DMemType, nullptr,
                                          0, 0, 0, 0);
    if (!DDCheckSurfaceError(r) || r < 0) {
        ErrBoxF("%s 読み込み失敗！", info.szFileName);
        SysPostClose(g_hMainWnd);
    }
    // The drawn size depends on the size of the loaded surface, so it and the position can be
    // worked out only now: 200 dots at 150 percent become 300.
    const int32_t w = static_cast<int32_t>(PercentRound(surface->nWidth, percent));
    const int32_t h = static_cast<int32_t>(PercentRound(surface->nHeight, percent));
    double x = 0, y = 0;
    PlaceByDisplayMode(x, y, w, h, chara, P(cmd, 1), P(cmd, 2), P(cmd, 3), P(cmd, 4), P(cmd, 5));
    cPictureObj obj;
    obj.Set(picture, x, y, w, h, P(cmd, 11), P(cmd, 6), percent, P(cmd, 8), TenthsToFrames(P(cmd, 9)), P(cmd, 10),
            idUsed, id);
    const cPictureObj& shown = pictures.InsertPicture(at, obj);
    // With p10 the world waits for the key or for the picture's time; a
    // picture until the stage's end has nothing that would end a wait.
    if (!P(cmd, 10))
        return;
    // Mode 0 waits for the key and mode 2 for p9 tenths, so 15 gives 90 frames; with another mode
    // the picture stays and the command ends.
    switch (P(cmd, 8)) {
    case 0: play.PauseRequest().Set(kPausePicture, 1, 0, 0); break;
    case 2: play.PauseRequest().Set(kPausePicture, 0, TenthsToFrames(P(cmd, 9)), 0); break;
    default: return;
    }
    RunPauseThread(play);
    // The place is looked up again from the picture itself, so the removal does not depend on at
    // still being right after the wait.
    pictures.RemovePicture(pictures.IndexOf(&shown));
}

void DoChangeScreenColor(cGameChara&, const cEdCommand& cmd) { Play().Screen().StartScreenColor(cmd); }

void DoChangeBackground(cGameChara&, const cEdCommand& cmd)
{
    const int32_t n = P(cmd, 0);
    // Backgrounds are numbered from 1 in the command and from 0 in the list; a number outside the
    // list is ignored.
    if (n < 1 || n > PlayStage.m_Backgrounds.Count())
        return;
    cEdBackground& b = PlayStage.m_Backgrounds.At(n - 1);
    switch (P(cmd, 1)) {
    case 0: b.m_bVisible = 1; break;
    case 1: b.m_bVisible = 0; break;
    case 2: b.m_bVisible = !b.m_bVisible; break;
    default: break;
    }
}

void DoPlaySound(cGameChara& chara, const cEdCommand& cmd)
{
    if (cmd.m_bSoundOnScreenOnly && !chara.m_bOnScreen)
        return;
    PlayDbSe(static_cast<int16_t>(P(cmd, 0)));
}

void DoPlayBgm(cGameChara&, const cEdCommand& cmd)
{
    const int32_t music = P(cmd, 0);
    // The loop switch holds for this song only: a stage's own music loops.
    StageMusicLoop = P(cmd, 1) == 1 ? 1 : 0;
    // The request has to stand between the two writes, so that it is made with p1's switch and
    // later requests find looping on again.
    RequestBgm(4, music);
    StageMusicLoop = 1;
    Play().SetStageMusic(music);
}

// These wrappers add only what Exec does: a command without a record is skipped, and the answer is
// 0 either way. The Do functions need just a chara and a record, so they can also be called where
// there is no cGameCommand.
int32_t ExecChangeGraphic(cGameChara& c, cGameCommand& cmd) { return Exec(DoChangeGraphic, c, cmd); }
int32_t ExecChangeAnimeSet(cGameChara& c, cGameCommand& cmd) { return Exec(DoChangeAnimeSet, c, cmd); }
int32_t ExecRunAnime(cGameChara& c, cGameCommand& cmd) { return Exec(DoRunAnime, c, cmd); }
int32_t ExecRunEffect(cGameChara& c, cGameCommand& cmd) { return Exec(DoRunEffect, c, cmd); }
int32_t ExecRunCharaEffect(cGameChara& c, cGameCommand& cmd) { return Exec(DoRunCharaEffect, c, cmd); }
int32_t ExecRunScreenEffect(cGameChara& c, cGameCommand& cmd) { return Exec(DoRunScreenEffect, c, cmd); }
int32_t ExecShowPicture(cGameChara& c, cGameCommand& cmd) { return Exec(DoShowPicture, c, cmd); }
int32_t ExecChangeScreenColor(cGameChara& c, cGameCommand& cmd) { return Exec(DoChangeScreenColor, c, cmd); }
int32_t ExecChangeBackground(cGameChara& c, cGameCommand& cmd) { return Exec(DoChangeBackground, c, cmd); }
int32_t ExecPlaySound(cGameChara& c, cGameCommand& cmd) { return Exec(DoPlaySound, c, cmd); }
int32_t ExecPlayBgm(cGameChara& c, cGameCommand& cmd) { return Exec(DoPlayBgm, c, cmd); }
