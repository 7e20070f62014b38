// The commands that stop the world or talk: "ゲームウエイト" freezes the stage
// for a while, "メッセージ" shows a message window (and waits for it when
// it pauses). Bodies take the command record, so that an item's command
// list runs the same ones. Game thread, inside a flow pass or an item's
// command list; a wait returns when the pause loop has ended.
#pragma once
#include <cstdint>

class cEdCommand;
class cGameChara;
class cGameCommand;
class cPlayScene;

// "ゲームウエイト": the stage stands still for p0 x 6 frames, redrawn (a
// timer entry heads the message list meanwhile).
void DoGameWait(cGameChara& chara, const cEdCommand& cmd);

// "メッセージ": the command's text in a window (p0 place, p1/p2 cell, p3/p4
// offset, p5 kept on screen, p6 display time mode, p7 time in tenths, p8
// pause, p9 variables shown, p10 follows the screen, p11/p16 automatic
// update and its interval, p12/p13 message ID, p14 frame box, p15 erase).
// With an ID the window of that ID is refilled (same size), replaced or
// (p15) erased; erasing needs an ID. With p8 the world waits: for the
// confirm button (display mode 0; sound 11 and the 10 locked frames unless
// shownBefore) or for the time (mode 2); the window is taken off afterwards.
// Nothing while the program is closing.
void DoMessage(cGameChara& chara, const cEdCommand& cmd, int32_t shownBefore);

// The extend message of a stage clear: the 1UP mark over player 1 for 30
// frames while the world stands still.
void ShowExtendMessage(cPlayScene& play);

// Executors of the flow commands (kinds 18 and 19); the message passes the
// flow's message-shown mark (the next message of a conversation).
int32_t ExecGameWait(cGameChara& chara, cGameCommand& cmd);
int32_t ExecMessage(cGameChara& chara, cGameCommand& cmd);
