// Commands that change how a chara and the stage look and sound: the
// graphic, the anime set, a command animation, effects, chara effects,
// screen effects, pictures, the screen colour, background layers, sound
// effects and music. Each kind has a body that takes the command record,
// shared by the flow executors and the item commands; none has a time of
// its own. Game thread, inside a flow pass or an item's command list.
#pragma once
#include <cstdint>

class cEdCommand;
class cGameChara;
class cGameCommand;

// The place of an effect or picture of w x h (stage pixels, top-left) by
// display mode: 0 the screen's centre, 1 the chara's centre, 2 player 1's
// centre, 3 a cell of the screen, 4 a cell of the stage; each moved by
// (dotX, dotY). Another mode leaves x and y as they are.
void PlaceByDisplayMode(double& x, double& y, int32_t w, int32_t h, const cGameChara& chara, int32_t mode,
                        int32_t cellX, int32_t cellY, int32_t dotX, int32_t dotY);

// "グラフィックの変更": graphic source p0 and number p1 (also in the
// chara's definition), offset p2.
void DoChangeGraphic(cGameChara& chara, const cEdCommand& cmd);
// "基本アニメセットの変更": anime set p0 unless it is the chara's already.
void DoChangeAnimeSet(cGameChara& chara, const cEdCommand& cmd);
// "アニメの実行": animation p0 shown at once over the basic animation, as
// the first of the chara's command animations (tagged with the current
// flow, or with no flow from an item's list).
void DoRunAnime(cGameChara& chara, const cEdCommand& cmd);
// "エフェクトの実行": effect p0 (0 clears every effect) placed by display
// mode p1 (cell p2, p3, dots p4, p5) at p6 % of its size; with p7 the
// world stands still while it plays once (its pattern times), then it goes.
void DoRunEffect(cGameChara& chara, const cEdCommand& cmd);
// "キャラエフェクトの実行": chara effect p0, run type p1, loop p2.
void DoRunCharaEffect(cGameChara& chara, const cEdCommand& cmd);
// "画面エフェクトの実行": screen effect p0 (0 ends it), run type p1, loop p2.
void DoRunScreenEffect(cGameChara& chara, const cEdCommand& cmd);
// "ピクチャーの表示": picture p0 placed like an effect (p1 to p5) in layer
// p6 at p7 %, pinned to the screen with p11, shown until a key (p8 0), the
// stage's end (1) or for p9 tenths (2); with p10 the world stands still
// until the key or for that time (never for the stage's end), then the
// picture goes; with p12 it replaces the picture of ID p13. p0 = 0 erases that picture, or every
// picture without an ID. A file that does not load closes the program.
void DoShowPicture(cGameChara& chara, const cEdCommand& cmd);
// "画面の色を変更": the colour change of the command's parameters.
void DoChangeScreenColor(cGameChara& chara, const cEdCommand& cmd);
// "背景の変更": background p0 (1-based) shown (p1 0), hidden (1) or
// flipped (2); other numbers and operations do nothing.
void DoChangeBackground(cGameChara& chara, const cEdCommand& cmd);
// "効果音の再生": database sound p0, not for a chara off screen when the
// command says so.
void DoPlaySound(cGameChara& chara, const cEdCommand& cmd);
// "BGMの再生": database music p0 (0 stops the music), looped with p1.
void DoPlayBgm(cGameChara& chara, const cEdCommand& cmd);

// Executors of the flow commands (kinds 25 to 35).
int32_t ExecChangeGraphic(cGameChara& chara, cGameCommand& cmd);
int32_t ExecChangeAnimeSet(cGameChara& chara, cGameCommand& cmd);
int32_t ExecRunAnime(cGameChara& chara, cGameCommand& cmd);
int32_t ExecRunEffect(cGameChara& chara, cGameCommand& cmd);
int32_t ExecRunCharaEffect(cGameChara& chara, cGameCommand& cmd);
int32_t ExecRunScreenEffect(cGameChara& chara, cGameCommand& cmd);
int32_t ExecShowPicture(cGameChara& chara, cGameCommand& cmd);
int32_t ExecChangeScreenColor(cGameChara& chara, cGameCommand& cmd);
int32_t ExecChangeBackground(cGameChara& chara, cGameCommand& cmd);
int32_t ExecPlaySound(cGameChara& chara, cGameCommand& cmd);
int32_t ExecPlayBgm(cGameChara& chara, cGameCommand& cmd);
