// The ranking view after a registration: a nested frame loop like the
// pause loop's (same close handling, same backends), over the standing
// stage, with the ranking of one category and this clear's place in it.
#include <cstddef>

#include "common/platform/Sys.h"
#include "common/render/DDRender.h"
#include "game/data/GameGlobals.h"
#include "game/data/MenuDisplay.h"
#include "game/data/SoundRequest.h"
#include "game/data/records/Ranking.h"
#include "game/data/records/StorySave.h"
#include "game/play/PauseThread.h"
#include "game/play/PlayScene.h"
#include "game/shell/Game.h"
#include "game/shell/Input.h"
#include "game/shell/ShellState.h"

namespace {
constexpr int32_t kSoundConfirm = 1, kSoundPage = 6;
constexpr uint16_t kConfirmButton = 1, kNextCategoryButton = 8;
constexpr int32_t kViewX = 184, kViewY = 64;

bool Closing(const cPlayScene& scene) { return scene.QuitAsked() || PauseCloseAsked(); }

// This clear's place in the list of a category, or -1.
int32_t PlaceIn(const cPlayScene& scene, int32_t category) { return scene.Outcome().Place(category); }
} // namespace

uint32_t RankingThreadProc(cPlayScene* scene)
{
    if (!scene || Closing(*scene))
        return 0;
    const int32_t mode = Game.m_nPlayMode;
    PlayData.MoveRankingCursor(mode, 0);
    // The view's own input records: its presses stay out of the game's
    // histories and key logs. The buttons held as it begins (the confirm
    // that registered) stay latched until released.
    cCheckedVector<cInputState> inputs = InputStates;
    cInputState& in = PlayerInput(inputs);
    in.ClearHistory();
    in.InitKeyLog();
    cPauseLoopTurn turn;
    for (;;) {
        const cPauseLoopTurn::eTurn next = turn.Next(*scene);
        if (next == cPauseLoopTurn::kEnd)
            break;
        if (next == cPauseLoopTurn::kIdle)
            continue;
        cPauseLoopTurn::StartFrame(inputs, in);
        in.ApplyRepeat();
        in.WaitRelease(0);
        if (in.m_wButtons & kConfirmButton) {
            PlaySe(kSoundConfirm);
            break;
        }
        if ((in.m_wButtons & kNextCategoryButton) && CountRankingItems(mode) > 1) {
            PlaySe(kSoundPage);
            PlayData.MoveRankingCursor(mode, 1);
        }
        scene->Draw(0, 1, 0, 1);
        const int32_t category = PlayData.m_nRankingItem;
        Ranking.Draw(&BackBuffer, kViewX, kViewY, category, PlaceIn(*scene, category), mode);
        PresentFrame();
    }
    // The press that ended the view, still held, must not confirm the
    // result behind it: the game's own latch holds it until released.
    PlayerInput(InputStates).m_bLatch = in.m_bLatch;
    return 1;
}
