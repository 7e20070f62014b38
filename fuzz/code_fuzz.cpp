// Runs the code line of "コードの実行" on arbitrary text (the author's text
// from a data file) and the editor's syntax check on the same text, which
// must judge the line's form as the game does. The line runs in a small
// world of the hero and a computer chara: either runs it, with or without a
// target, with fewer chara variables than the names reach and common and
// stage variables of any value. Byte 0 chooses the runner and its target,
// byte 1 the hero's sight mode and whether the rest of the bytes are the
// line or pick its words.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "editor/flows/CodeCheck.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/StorySave.h"
#include "game/play/ExecuteCode.h"
#include "game/play/GameChara.h"
#include "game/play/PlayScene.h"

namespace {
cEdChara PlacedChara(int8_t operation, int16_t cellX)
{
    cEdChara c;
    c.m_byOperation = operation;
    c.m_sGraphic = 1;
    c.m_sCellX = cellX;
    c.m_sCellY = 12;
    return c;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = [] {
        tw_fuzz::UseSmallDatabase();
        return true;
    }();
    (void)once;
    if (size < 2)
        return 0;
    const uint8_t who = data[0];
    // With the high bit of byte 1 the line is made of the language's words
    // (each byte picks one), else it is the bytes themselves.
    std::string text;
    if (data[1] & 0x80) {
        static const char* const kWords[] = {
            "C1", "C255", "C256", "C-1", "Cx", "C99999999999", "S0", "S254", "S255", "v1", "v8", "hp", "mhp", "cid",
            "sight", "time", "life", "scrlx", "my.", "tg.", "pl.", "sys.", "xx.", "=", "+", "-", "*", "/", "%", "(",
            ")", "rand(", ",", "0", "1", "-5", "+7", "2147483647", "-2147483648", "12abc", "foo", ".", " ", " ",
            " ", " "};
        for (size_t i = 2; i < size; ++i)
            text += kWords[data[i] % (sizeof kWords / sizeof kWords[0])];
    } else {
        text.assign(reinterpret_cast<const char*>(data + 2), size - 2);
    }

    tw_fuzz::UseSmallStage();
    cEdChara hero = PlacedChara(0, 2);
    hero.m_byView = static_cast<int8_t>((data[1] & 0x7F) % 6);
    Stage.m_PlacedCharas.push_back(hero);
    Stage.m_PlacedCharas.push_back(PlacedChara(1, 8));
    PlayStage.CopyHeaderFrom(Stage);
    PlayData.m_CommonVars.Raw().assign(kCommonVariableCount, static_cast<int32_t>(who) * 100000 - 12000000);
    {
        std::unique_ptr<cPlayScene> scene(new cPlayScene);
        if (scene->SetStage(0, 1) && scene->Player1() && !CharaList.Raw().empty()) {
            cGameChara* hero = scene->Player1();
            cGameChara* enemy = CharaList.Raw().front();
            cGameChara* runner = who & 1 ? enemy : hero;
            // The target only for the line: the lists that name it stay as set up.
            cGameChara* const setUp = runner->m_lpTarget;
            runner->m_lpTarget = who & 2 ? (runner == hero ? enemy : hero) : nullptr;
            runner->m_Vars.resize((who >> 2) % 9);
            scene->StageVars().resize((who >> 4) % 3 * 100);
            bool played = false;
            const int32_t answer = ExecuteCode(text.c_str(), *runner, &played);
            tw_fuzz::Check(answer == 0 || answer == 1);
            runner->m_lpTarget = setUp;
            // The editor passes the form of exactly the lines whose form the
            // game runs, whatever the world's values.
            bool checked = false;
            const bool passed = CheckCode(text.c_str(), 0, &checked);
            tw_fuzz::Check(checked == played);
            tw_fuzz::Check(!passed || checked);
        }
    }
    Stage.SetDefault();
    PlayStage.SetDefault();
    CheckCode(text.c_str(), 0);
    return 0;
}
