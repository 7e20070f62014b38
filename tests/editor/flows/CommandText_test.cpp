// The command list texts: one table of cases over every kind and the item
// effects (prefix, kind name, details, with the names looked up in a small
// project), the edges (estimates, fixed prefixes, held sums), the
// placeholders of what cannot be read, and a sweep of every kind over
// hostile values that must never read past a record; with the parameter
// counts that the dialogs size to.
#include "editor/flows/CommandText.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "editor/data/CommonVarNames.h"
#include "editor/flows/CommandKinds.h"
#include "editor/framework/EdClose.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/EdMove.h"
#include "game/data/records/EdShot.h"
#include "game/data/records/EdStage.h"
#include "tests/editor/data/EdTestSupport.h"

namespace {

// Builds a flow command and pads its parameters with zeros up to the count of its kind. A case can
// therefore list just the leading values that matter, or write a later one directly, as the
// message erase case does with index 15. A missing list is the same as all zeros.
cEdCommand Cmd(int32_t kind, std::initializer_list<int32_t> params = {}, int16_t time = 0, int8_t parallel = 0)
{
    cEdCommand c;
    c.m_byKind = static_cast<int8_t>(kind);
    c.m_sTime = time;
    c.m_bParallel = parallel;
    c.m_Params = params;
    // Taking the larger of the two counts means a list longer than the kind's count is kept whole.
    // The resize can add zeros here but cannot drop a value that the case passed in.
    c.m_Params.resize(static_cast<size_t>(std::max<int32_t>(FlowCommandParamCount(kind), c.m_Params.Count())), 0);
    return c;
}

// The same for an item effect, whose kinds are numbered in a table of their own: 3 is the game
// wait here and 18 in a flow. Time and parallel stay 0.
cEdCommand Item(int32_t kind, std::initializer_list<int32_t> params = {})
{
    // Kind 0 is passed on purpose. With the real number, Cmd would pad to the count of the flow
    // kind that happens to share it, such as 21, which is the target setting in a flow but the
    // code effect here, and the later resize would keep that surplus.
    cEdCommand c = Cmd(0, params);
    c.m_bItemCommand = 1;
    c.m_byKind = static_cast<int8_t>(kind);
    c.m_Params.resize(static_cast<size_t>(std::max<int32_t>(ItemCommandParamCount(kind), c.m_Params.Count())), 0);
    return c;
}

// Gives the command a move record and lets the case change it. Fields that a case leaves alone
// keep the values from CreateEdMove, and expected texts rely on them: the speed of 10 and both
// target axes switched on show up in rows whose cases never set them.
cEdCommand MoveCmd(int32_t kind, int16_t time, const std::function<void(cEdMove&)>& set, int8_t parallel = 0)
{
    cEdCommand c = Cmd(kind, {}, time, parallel);
    c.CreateEdMove();
    set(*c.m_pMove);
    return c;
}

// The counterpart for the kinds that read a shot record. Here too the untouched fields are part of
// the expectation: a shot with just its count set shows speed 0, power 0 and no clones.
cEdCommand ShotCmd(int32_t kind, int16_t time, const std::function<void(cEdShot&)>& set)
{
    cEdCommand c = Cmd(kind, {}, time);
    c.CreateEdShot();
    set(*c.m_pShot);
    return c;
}

// Formats one command as its list row. The text is copied into a std::string because the local
// cString is gone when the function returns.
std::string Row(const cEdCommand& c)
{
    cString out;
    CommandListRow(out, 0, &c);
    return out.c_str();
}

// Names entry i, growing the table to exactly i + 1 entries when it is too short. It does not
// shrink a table, so where a test needs a known end the table is cleared before or resized after
// the call.
template <class T>
void Named(cCheckedVector<T>& table, int32_t i, const char* name)
{
    // An index equal to the count is already outside, so i == Count() must grow the table as well.
    if (table.Count() <= i)
        table.resize(static_cast<size_t>(i + 1));
    table.At(i).m_strName = name;
}

// Loads the small project into the global database, palette, stage and variable names. The
// palette, the stage and the names are put aside first and put back in TearDown. The indexes and
// durations chosen in SetUp are what the expected rows are built on, so changing one means
// changing those rows.
class CommandTextTest : public ed_test::EditorDataTest {
protected:
    void SetUp() override
    {
        // The base class goes first here and last in TearDown, so the globals saved below are the
        // ones it left, and it gets them back before its own cleanup.
        EditorDataTest::SetUp();
        m_palette = CommonPalette;
        // Swapping with the fresh member puts the old stage aside and leaves a newly constructed
        // one in the global, whereas the palette and the names are saved as copies.
        m_stage.Swap(Stage);
        m_vars = CommonVarNames;
        cDatabase& db = Database;
        // The defaults come before the named entries, which are laid over them.
        db.SetDefault();
        Named(db.m_AnimeSets, 1, "勇者");
        Named(db.m_Animes, 1, "歩き");
        // The running time of an animation is the sum of its patterns: 3 + 4 gives the 7 in the
        // row "P-7".
        db.m_Animes.At(1).m_Patterns.resize(2);
        db.m_Animes.At(1).m_Patterns.At(0).m_nTime = 3;
        db.m_Animes.At(1).m_Patterns.At(1).m_nTime = 4;
        Named(db.m_Animes, 2, "長い");
        // Three patterns of 5000 add up to 15000, more than the prefix shows, so the row is held
        // at 9999.
        db.m_Animes.At(2).m_Patterns.resize(3);
        for (int i = 0; i < 3; ++i)
            db.m_Animes.At(2).m_Patterns.At(i).m_nTime = 5000;
        Named(db.m_Effects, 1, "爆発");
        // The same sum for an effect: 2 + 3 gives the prefix 5.
        db.m_Effects.At(1).m_Patterns.resize(2);
        db.m_Effects.At(1).m_Patterns.At(0).m_nTime = 2;
        db.m_Effects.At(1).m_Patterns.At(1).m_nTime = 3;
        Named(db.m_CharaEffects, 1, "揺れ");
        // For a chara effect the first parameter supplies the time. Played once it would be 12;
        // the case that plays it there and back expects 24.
        db.m_CharaEffects.At(1).m_Params[0] = 12;
        // Entry 0 is the "none" choice, whose row shows time 0, so its length must not be left to
        // the defaults.
        db.m_CharaEffects.At(0).m_Params[0] = 0;
        Named(db.m_ScrEffects, 1, "フラッシュ");
        db.m_ScrEffects.At(1).m_Params[0] = 7;
        Named(db.m_Pictures, 1, "タイトル");
        Named(db.m_Sounds, 1, "ジャンプ音");
        Named(db.m_Bgms, 1, "ステージ曲");
        Named(db.m_SwordTypes, 1, "剣");
        // Named does not shorten a table, so this cuts it to entries 0 and 1. Sword type 9 in the
        // placeholder test is then certainly past the end.
        db.m_SwordTypes.resize(2);
        // The common palette and the stage use different indexes for their named entries (blocks 3
        // and 4, charas and items 2 and 1), so a lookup in the wrong palette cannot produce the
        // expected name.
        Named(CommonPalette.m_Blocks, 3, "レンガ");
        Named(CommonPalette.m_Charas, 2, "スライム");
        Named(CommonPalette.m_Items, 2, "コイン");
        Named(Stage.m_Blocks, 4, "氷");
        Named(Stage.m_Charas, 1, "カエル");
        Named(Stage.m_Items, 1, "鍵の箱");
        CommonVarNames.clear();
        Named(CommonVarNames, 5, "スコア倍率");
        // Cleared first, so that naming entry 2 leaves exactly three entries and variable 9 has no
        // name to find.
        Stage.m_ValInfos.clear();
        Named(Stage.m_ValInfos, 2, "鍵");
    }
    void TearDown() override
    {
        CommonVarNames = m_vars;
        // The second swap returns the saved stage to the global; the test's stage ends up in the
        // member and is destroyed with the fixture.
        Stage.Swap(m_stage);
        CommonPalette = m_palette;
        EditorDataTest::TearDown();
    }

    cEdPalette m_palette;
    cEdStage m_stage;
    cCheckedVector<cEdValInfo> m_vars;
};

// One expected row. The command comes from a function, so each one is built when its case runs,
// and the description is printed when the comparison fails.
struct cCase {
    const char* what;
    std::function<cEdCommand()> make;
    const char* text;
};

} // namespace

// A row reads time, kind name, details. "P-" marks a command shown as parallel, and a "?" after a
// number marks an estimated time. Several kinds take their time from parameters or from the
// database instead of the command's own time: the flow operation given time 9 still shows 0.
TEST_F(CommandTextTest, EveryKindShowsItsPrefixNameAndDetails)
{
    const std::vector<cCase> cases = {
        {"wait in parallel", [] { return Cmd(1, {}, 30, 1); }, "P-30 ◆ ウエイト ◆"},
        {"wait", [] { return Cmd(1, {}, 30); }, "30 ◆ ウエイト ◆"},
        {"a time read as 16 bits", [] { return Cmd(1, {}, -5); }, "-5 ◆ ウエイト ◆"},
        {"straight, speed and distance",
         [] { return MoveCmd(2, 1, [](cEdMove& m) { m.m_bySpecMode = 2, m.m_sSpeed = 40, m.m_sDistance = 10; }); },
         "6.7? ◆ 直線移動 ◆ 前 速40 距10"},
        {"straight, speed 0",
         [] { return MoveCmd(2, 1, [](cEdMove& m) { m.m_bySpecMode = 2, m.m_sSpeed = 0, m.m_sDistance = 10; }); },
         "0.0? ◆ 直線移動 ◆ 前 速0 距10"},
        {"straight, estimate in dots, parallel",
         [] {
             // The estimates here fit distance in dots * 5 / (3 * speed): 30 dots at speed 10 give
             // 5.0. The first straight move gives 6.7 from distance 10 at speed 40 when its plain
             // unit counts as 16 dots, since 160 * 5 / 120 is 6.67.
             return MoveCmd(2, 1, [](cEdMove& m) { m.m_bySpecMode = 2, m.m_sSpeed = 10, m.m_sDistance = 30, m.m_byDistanceUnit = 1; }, 1);
         },
         "P-5.0? ◆ 直線移動 ◆ 前 速10 距30dot"},
        {"straight, direction and angle",
         [] { return MoveCmd(2, 12, [](cEdMove& m) { m.m_byDirection = 2, m.m_sAngle = 45, m.m_sSpeed = 5; }); },
         "12 ◆ 直線移動 ◆ 左45 時12 速5"},
        {"straight, target X only",
         [] {
             return MoveCmd(2, 6, [](cEdMove& m) {
                 // Mode 1 of a straight move shows time and distance, mode 2 speed and distance,
                 // and mode 0 time and speed. A target axis that is switched off shows "-" in
                 // place of its coordinate.
                 m.m_byTargetMode = 1, m.m_bTargetXOn = 1, m.m_bTargetYOn = 0, m.m_sTargetX = 3, m.m_bySpecMode = 1;
                 m.m_sDistance = 32, m.m_byDistanceUnit = 1;
             });
         },
         "6 ◆ 直線移動 ◆ 目標(3,-) 時6 距32dot"},
        {"straight, target Y only",
         [] { return MoveCmd(2, 6, [](cEdMove& m) { m.m_byTargetMode = 1, m.m_bTargetXOn = 0, m.m_bTargetYOn = 1, m.m_sTargetY = -2; }); },
         "6 ◆ 直線移動 ◆ 目標(-,-2) 時6 速10"},
        {"straight, no target",
         [] { return MoveCmd(2, 6, [](cEdMove& m) { m.m_byTargetMode = 1, m.m_bTargetXOn = 0, m.m_bTargetYOn = 0; }); },
         "6 ◆ 直線移動 ◆ 目標(-,-) 時6 速10"},
        {"straight, both targets",
         [] { return MoveCmd(2, 6, [](cEdMove& m) { m.m_byTargetMode = 1, m.m_sTargetX = 1, m.m_sTargetY = 2; }); },
         "6 ◆ 直線移動 ◆ 目標(1,2) 時6 速10"},
        {"ground turn", [] { return MoveCmd(3, 5, [](cEdMove& m) { m.m_bySpecMode = 1, m.m_sDistance = 4; }); },
         "5 ◆ 地上折り返し移動 ◆ 時5 距4"},
        {"circle by speed",
         [] { return MoveCmd(4, 1, [](cEdMove& m) { m.m_bySpecMode = 1, m.m_sSpeed = 20, m.m_sAngle = 0, m.m_sDistance = 360; }); },
         "30.0? ◆ 円移動 ◆ 速20 角0～360"},
        {"circle by speed 0",
         [] { return MoveCmd(4, 1, [](cEdMove& m) { m.m_bySpecMode = 1, m.m_sSpeed = 0, m.m_sDistance = 360; }); },
         "0.0? ◆ 円移動 ◆ 速0 角0～360"},
        {"circle by time",
         [] { return MoveCmd(4, 15, [](cEdMove& m) { m.m_bySpecMode = 0, m.m_sAngle = 90, m.m_sDistance = -90; }); },
         "15 ◆ 円移動 ◆ 時15 角90～-90"},
        {"charge", [] { return MoveCmd(5, 2, [](cEdMove& m) { m.m_sSpeed = 7; }); }, "2 ◆ 突撃移動 ◆ 時2 速7"},
        {"homing", [] { return MoveCmd(6, 2, [](cEdMove& m) { m.m_bySpecMode = 2, m.m_sSpeed = -40, m.m_sDistance = 10; }); },
         "-6.7? ◆ 誘導移動 ◆ 速-40 距10"},
        {"avoid off screen, target always both",
         [] { return MoveCmd(7, 3, [](cEdMove& m) { m.m_byTargetMode = 1, m.m_bTargetXOn = 0, m.m_sTargetX = 4, m.m_sTargetY = 5; }); },
         "3 ◆ 画面外回避移動 ◆ 目標(4,5) 時3 速10"},
        {"avoid off screen, direction",
         [] { return MoveCmd(7, 3, [](cEdMove& m) { m.m_byDirection = 12; }); }, "3 ◆ 画面外回避移動 ◆ 入力方向 時3 速10"},
        {"disable move in parallel", [] { return Cmd(8, {}, 8, 1); }, "P-8 ◆ 移動の無効化 ◆"},
        {"change direction", [] { return Cmd(9, {2}, 3); }, "3 ◆ 向き変更 ◆ ターゲットがいる方を向く"},
        {"jump, range", [] { return Cmd(10, {2, 0, 5, 0, 2}); }, "? ◆ ジャンプ ◆ 高さ2～5"},
        {"jump in parallel", [] { return Cmd(10, {0, 0, 5}, 0, 1); }, "P-? ◆ ジャンプ ◆ 高さ5"},
        {"jump, other height kind", [] { return Cmd(10, {3, 0, 5}); }, "? ◆ ジャンプ ◆"},
        {"shot",
         [] {
             // The clones stand in brackets after the count, and the angle follows the direction
             // directly, giving "右-15". The next case leaves the angle alone and shows the bare
             // direction.
             return ShotCmd(11, 4, [](cEdShot& s) {
                 s.m_byFormation = 2, s.m_byCount = 3, s.m_byClones = 1, s.m_byDirection = 3, s.m_sAngle = -15;
                 s.m_sSpeed = 8, s.m_nPower = 100, s.m_byMotion = 1;
             });
         },
         "4 ◆ ショット ◆ 拡散 数3(1) 右-15 速8 威100 主人公を狙う"},
        {"shot without angle", [] { return ShotCmd(11, 4, [](cEdShot& s) { s.m_byCount = 1; }); },
         "4 ◆ ショット ◆ 直進A 数1(0) 前 速0 威0 直進"},
        {"sword", [] { return ShotCmd(12, 2, [](cEdShot& s) { s.m_byMotion = 1, s.m_nPower = 50; }); }, "2 ◆ ソード ◆ 剣 威50"},
        {"summon block, erase", [] { return ShotCmd(13, 1, [](cEdShot& s) { s.m_bySummonAction = 1; }); },
         "1 ◆ ブロック召喚 ◆ ブロックを消す"},
        {"summon block, common", [] { return ShotCmd(13, 1, [](cEdShot& s) { s.m_sSummonIndex = 3; }); },
         "1 ◆ ブロック召喚 ◆ 「003 レンガ」"},
        {"summon block, toggle from the stage",
         [] { return ShotCmd(13, 1, [](cEdShot& s) { s.m_bySummonAction = 2, s.m_bySummonPalette = 1, s.m_sSummonIndex = 4; }); },
         "1 ◆ ブロック召喚 ◆ 「004 氷」"},
        {"summon block, other action", [] { return ShotCmd(13, 1, [](cEdShot& s) { s.m_bySummonAction = 3; }); },
         "1 ◆ ブロック召喚 ◆"},
        {"summon chara", [] { return ShotCmd(14, 0, [](cEdShot& s) { s.m_sSummonIndex = 2; }); }, "0 ◆ キャラ召喚 ◆ 「002 スライム」"},
        {"summon item, stage", [] { return ShotCmd(15, 0, [](cEdShot& s) { s.m_bySummonPalette = 1, s.m_sSummonIndex = 1; }); },
         "0 ◆ アイテム召喚 ◆ 「001 鍵の箱」"},
        {"flow operation by ID", [] { return Cmd(16, {1, 2, 3}); }, "0 ◆ フローの操作 ◆ 終了 IDで指定(C)"},
        {"flow operation", [] { return Cmd(16, {0, 0, 3}, 9, 1); }, "P-0 ◆ フローの操作 ◆ 開始 このフロー"},
        {"stage clear", [] { return Cmd(17, {}, 5); }, "0 ◆ ステージクリア ◆"},
        {"game wait", [] { return Cmd(18, {25}); }, "25 ◆ ゲームウエイト ◆"},
        {"message until the key, parallel",
         [] {
             // How long the message stays decides the prefix. Waiting for the key gives "?" even
             // though this command is parallel, and staying to the stage's end gives "P-∞" even
             // though that one is not. The timed message below takes its 40 from parameter 7 and
             // keeps the parallel mark.
             cEdCommand c = Cmd(19, {}, 0, 1);
             c.m_strText = "こんにちは";
             return c;
         },
         "? ◆ メッセージ ◆ こんにちは"},
        {"message to the stage's end", [] { return Cmd(19, {0, 0, 0, 0, 0, 0, 1}); }, "P-∞ ◆ メッセージ ◆ "},
        {"message for a time", [] { return Cmd(19, {0, 0, 0, 0, 0, 0, 2, 40}, 0, 1); }, "P-40 ◆ メッセージ ◆ "},
        {"message erase",
         [] {
             // Erasing overrides both the prefix and the details: the row is "P-0" although the
             // command is not parallel, and the stored text must not appear.
             cEdCommand c = Cmd(19);
             c.m_Params.At(15) = 1;
             c.m_strText = "消える";
             return c;
         },
         "P-0 ◆ メッセージ ◆ メッセージの消去"},
        {"warp by direction",
         [] { return MoveCmd(20, 0, [](cEdMove& m) { m.m_byTargetMode = 0, m.m_byDirection = 1, m.m_sDistance = 6; }); },
         "0 ◆ ワープ ◆ 方向と距離で指定 後 距6"},
        {"warp to a point",
         [] {
             return MoveCmd(20, 0, [](cEdMove& m) { m.m_byTargetMode = 2, m.m_byCoordMode = 1, m.m_sTargetX = 10, m.m_sTargetY = -3; });
         },
         "0 ◆ ワープ ◆ 目標座標で指定 絶対座標 (10,-3)"},
        {"set target", [] { return Cmd(21, {2}); }, "0 ◆ ターゲットの設定 ◆ 最も近いキャラ"},
        {"status: own HP plus a constant", [] { return Cmd(22, {0, 0, 0, 0, 1, 1, 0, 10}); },
         "0 ◆ ステータスの操作 ◆ 自分 の HP を ＋ 10"},
        {"status: target's chara variable set to a random value",
         [] { return Cmd(22, {0, 0, 3, 1, 0, 0, 1, 0, 1, 6}); },
         "0 ◆ ステータスの操作 ◆ ターゲット の 「3 キャラ変数-3」を ＝ 1～6"},
        {"status: system score times own SP in percent",
         [] { return Cmd(22, {0, 0, 0, 2, 3, 3, 2, 0, 0, 0, 0, 0, 0, 2, 1}); },
         "0 ◆ ステータスの操作 ◆ スコア を × 自分 の SP%"},
        {"status: common variable minus a stage variable",
         [] { return Cmd(22, {1, 0, 5, 0, 0, 2, 3, 0, 0, 0, 1, 2}); },
         "0 ◆ ステータスの操作 ◆ 「005 スコア倍率」を － 「002 鍵」"},
        {"status: a chara variable of the target as operand",
         [] { return Cmd(22, {0, 0, 0, 0, 2, 1, 2, 0, 0, 0, 0, 7, 1, 0}); },
         "0 ◆ ステータスの操作 ◆ 自分 の SP を ＋ ターゲット の 「7 キャラ変数-7」"},
        {"status: the system's time as operand", [] { return Cmd(22, {1, 1, 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0}); },
         "0 ◆ ステータスの操作 ◆ 「002 鍵」を ＝ 時間"},
        {"status 2: giant size 1", [] { return Cmd(23, {0, 5, 1}); }, "0 ◆ ステータスの操作2 ◆ 自分 の 巨大化 を しない にする"},
        {"status 2: a flag", [] { return Cmd(23, {1, 1, 1}); }, "0 ◆ ステータスの操作2 ◆ ターゲット の 透明 を ON にする"},
        {"status 2: vanish", [] { return Cmd(23, {0, 0, 0}); }, "0 ◆ ステータスの操作2 ◆ 自分 の 消滅 を ON にする"},
        {"status 2: flying", [] { return Cmd(23, {0, 3, 2}); },
         "0 ◆ ステータスの操作2 ◆ 自分 の 飛行 を ON (ブロックに当たる) にする"},
        {"status 2: system scrolling", [] { return Cmd(23, {2, 0, 1}); },
         "0 ◆ ステータスの操作2 ◆ 横スクロール を オートスクロール にする"},
        {"get item", [] { return Cmd(24, {0, 2}, 3); }, "3 ◆ アイテムの取得 ◆ 「002 コイン」"},
        {"get item of the stage, past its palette", [] { return Cmd(24, {1, 40}); }, "0 ◆ アイテムの取得 ◆ 「040 」"},
        {"change graphic", [] { return Cmd(25, {1, 2, 3}, 4); }, "0 ◆ グラフィックの変更 ◆"},
        {"anime set", [] { return Cmd(26, {1}); }, "0 ◆ 基本アニメセットの変更 ◆ 勇者"},
        {"anime", [] { return Cmd(27, {1}, 0, 1); }, "P-7 ◆ アニメの実行 ◆ 歩き"},
        {"anime held at 9999", [] { return Cmd(27, {2}); }, "9999 ◆ アニメの実行 ◆ 長い"},
        {"effect", [] { return Cmd(28, {1}); }, "5 ◆ エフェクトの実行 ◆ 爆発"},
        {"effect erase", [] { return Cmd(28, {0}); }, "P-0 ◆ ◆ エフェクトの実行 ◆ エフェクトの消去"},
        {"effect erase in parallel", [] { return Cmd(28, {0}, 0, 1); }, "P-0 ◆ ◆ エフェクトの実行 ◆ エフェクトの消去"},
        {"chara effect there and back, looped", [] { return Cmd(29, {1, 2, 1}); },
         "24 ◆ キャラエフェクトの実行 ◆ 揺れ 往復実行 ループ実行"},
        {"chara effect none", [] { return Cmd(29, {0, 0, 0}); }, "0 ◆ キャラエフェクトの実行 ◆ なし"},
        {"screen effect reversed", [] { return Cmd(30, {1, 1, 0}, 0, 1); }, "P-7 ◆ 画面エフェクトの実行 ◆ フラッシュ 反転実行"},
        {"picture erase", [] { return Cmd(31, {0}); }, "P-0 ◆ ピクチャーの表示 ◆ ピクチャーの消去"},
        {"picture for a time", [] { return Cmd(31, {1, 0, 0, 0, 0, 0, 0, 0, 2, 30}); }, "30 ◆ ピクチャーの表示 ◆ タイトル"},
        {"picture until the key", [] { return Cmd(31, {1, 0, 0, 0, 0, 0, 0, 0, 0, 30}, 0, 1); }, "? ◆ ピクチャーの表示 ◆ タイトル"},
        {"picture to the stage's end", [] { return Cmd(31, {1, 0, 0, 0, 0, 0, 0, 0, 1}); }, "P-∞ ◆ ピクチャーの表示 ◆ タイトル"},
        {"screen colour flashed", [] { return Cmd(32, {255, 0, 0, 50, 0, 10, 1, 3}); },
         "30 ◆ 画面の色を変更 ◆ R255 G0 B0 50% 瞬間表示 × 3"},
        {"screen colour back", [] { return Cmd(32, {255, 0, 0, 50, 1, 10, 0, 3}); }, "10 ◆ 画面の色を変更 ◆ 元に戻す"},
        {"background", [] { return Cmd(33, {2, 2}); }, "0 ◆ 背景の変更 ◆ 2番 を 反転(表示⇔非表示)"},
        {"sound", [] { return Cmd(34, {1}); }, "0 ◆ 効果音の再生 ◆ ジャンプ音"},
        {"music", [] { return Cmd(35, {1, 0}); }, "0 ◆ BGMの再生 ◆ ステージ曲"},
        {"code",
         [] {
             cEdCommand c = Cmd(36);
             c.m_strText = "C1 = C1 + 1";
             return c;
         },
         "0 ◆ コードの実行 ◆ C1 = C1 + 1"},
        {"item: code",
         [] {
             // Item effect 21 is the counterpart of flow kind 36, so its text is shown in the same
             // way.
             cEdCommand c = Item(21);
             c.m_strText = "V[1] = 2";
             return c;
         },
         "0 ◆ コードの実行 ◆ V[1] = 2"},
        {"item: flow change", [] { return Item(1, {1, 2}); }, "0 ◆ フローの変更 ◆"},
        {"item: game wait", [] { return Item(3, {12}); }, "12 ◆ ゲームウエイト ◆"},
        {"item: stage clear", [] { return Item(2); }, "0 ◆ ステージクリア ◆"},
        {"a command just inserted", [] { return Cmd(0); }, ""},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(c.text, Row(c.make())) << c.what;
}

// A lookup that fails costs just the part that needed it. An animation past its table loses its
// name and its time, since the time came from the same entry, while a move without its record
// keeps the command's time. Palette and variable lookups keep the number and leave the name blank,
// as in "「500 」". An unknown kind leaves a single "?" for the whole row.
TEST_F(CommandTextTest, WhatCannotBeReadShowsAPlaceholder)
{
    const std::vector<cCase> cases = {
        {"anime past its table", [] { return Cmd(27, {99}); }, "? ◆ アニメの実行 ◆ ?"},
        {"anime negative, parallel", [] { return Cmd(27, {-1}, 0, 1); }, "P-? ◆ アニメの実行 ◆ ?"},
        {"effect past its table", [] { return Cmd(28, {70000}); }, "? ◆ エフェクトの実行 ◆ ?"},
        {"chara effect past its table", [] { return Cmd(29, {5, 1, 1}); }, "? ◆ キャラエフェクトの実行 ◆ ? 反転実行 ループ実行"},
        {"screen effect past its table", [] { return Cmd(30, {9, 0, 0}); }, "? ◆ 画面エフェクトの実行 ◆ ?"},
        {"anime set past its table", [] { return Cmd(26, {3}); }, "0 ◆ 基本アニメセットの変更 ◆ ?"},
        {"picture past its table", [] { return Cmd(31, {8, 0, 0, 0, 0, 0, 0, 0, 2, 5}); }, "5 ◆ ピクチャーの表示 ◆ ?"},
        {"sound past its table", [] { return Cmd(34, {7}); }, "0 ◆ 効果音の再生 ◆ ?"},
        {"music past its table", [] { return Cmd(35, {-4, 0}); }, "0 ◆ BGMの再生 ◆ ?"},
        {"sword type past its table", [] { return ShotCmd(12, 2, [](cEdShot& s) { s.m_byMotion = 9; }); }, "2 ◆ ソード ◆ ? 威0"},
        {"straight move without its record", [] { return Cmd(2, {}, 5); }, "5 ◆ 直線移動 ◆ ?"},
        {"circle move without its record", [] { return Cmd(4, {}, 5, 1); }, "P-5 ◆ 円移動 ◆ ?"},
        {"warp without its record", [] { return Cmd(20); }, "0 ◆ ワープ ◆ ?"},
        {"shot without its record", [] { return Cmd(11, {}, 5); }, "5 ◆ ショット ◆ ?"},
        {"summon without its record", [] { return Cmd(13, {}, 1); }, "1 ◆ ブロック召喚 ◆ ?"},
        {"sword without its record", [] { return Cmd(12, {}, 1); }, "1 ◆ ソード ◆ ?"},
        {"summon past the palette", [] { return ShotCmd(14, 0, [](cEdShot& s) { s.m_sSummonIndex = 500; }); },
         "0 ◆ キャラ召喚 ◆ 「500 」"},
        {"summon from no palette", [] { return ShotCmd(14, 0, [](cEdShot& s) { s.m_bySummonPalette = 7, s.m_sSummonIndex = 1; }); },
         "0 ◆ キャラ召喚 ◆ 「001 」"},
        {"a variable past the names", [] { return Cmd(22, {1, 1, 9, 0, 0, 0, 0, 1}); }, "0 ◆ ステータスの操作 ◆ 「009 」を ＝ 1"},
        {"status operation short of parameters",
         [] {
             // Cmd has already padded the list to its full length, so a short one can be made only
             // by cutting it afterwards.
             cEdCommand c = Cmd(22);
             c.m_Params.resize(2);
             return c;
         },
         "? ◆ ステータスの操作 ◆ ?"},
        {"message with no parameters",
         [] {
             // With no parameters the message's display mode is unknown, so the prefix is a plain
             // "?" and the parallel flag does not show.
             cEdCommand c = Cmd(19, {}, 0, 1);
             c.m_Params.resize(0);
             return c;
         },
         "? ◆ メッセージ ◆ ?"},
        {"item effect short of parameters",
         [] {
             // The leading values are still there, yet the row gives up on the time as well as the
             // details: a list that is partly present counts as unreadable.
             cEdCommand c = Item(16);
             c.m_Params.resize(13);
             return c;
         },
         "? ◆ ピクチャーの表示 ◆ ?"},
        {"a kind past the table", [] { return Cmd(37); }, "?"},
        {"a negative kind", [] { return Cmd(-3); }, "?"},
        {"an item effect past its table", [] { return Item(22); }, "?"},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(c.text, Row(c.make())) << c.what;
}

// Every kind and item effect over extreme values, with and without its
// records, and with an empty database: a line in the frame, nothing read
// past a record (the sanitizers watch), the bad-index close never asked.
TEST_F(CommandTextTest, NoValueReadsPastARecord)
{
    InstallEditorCloseHandler();
    // The count so far is the baseline; the test compares against it, so requests made earlier do
    // not matter.
    const int closes = EditorCloseRequests();
    // The values also pass through narrower fields. As 16 bits INT32_MAX becomes -1 and INT32_MIN
    // becomes 0; as 8 bits 9999 becomes 15, because 9999 is 39 * 256 + 15. The full extremes
    // therefore reach just the 32-bit parameters.
    const int32_t extremes[] = {0, 1, 2, -1, 9999, INT32_MAX, INT32_MIN};
    // Checks the frame and not the details, which differ with each value. A row that is a bare "?"
    // fails, so every kind in the sweep must be recognised whatever its values are.
    auto check = [](const cEdCommand& c) {
        const std::string line = Row(c);
        const std::string name = CommandKindDef(c).m_strName;
        EXPECT_NE(std::string::npos, line.find(" ◆ " + name + " ◆")) << line;
    };
    // The first pass uses the project from SetUp, where small indexes find entries; the second has
    // empty tables, where even index 0 is out of range. The palettes and the stage stay filled in
    // both.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            Database = cDatabase();
            // This has to follow the assignment, which would otherwise bring back the table sizes
            // of a new database.
            tw_test::SetDatabaseTableSizes(0);
        }
        for (int32_t v : extremes) {
            for (int32_t item = 0; item < 2; ++item) {
                const int32_t count = item ? kItemEffectCount : kCommandKindCount;
                // Kind 0 is left out because a command just inserted has an empty row and no name
                // to look for. With 36 flow kinds and 21 item effects, seven values and two passes
                // this makes 798 commands, each checked twice.
                for (int32_t kind = 1; kind < count; ++kind) {
                    cEdCommand c = item ? Item(kind) : Cmd(kind);
                    for (int32_t i = 0; i < c.m_Params.Count(); ++i)
                        c.m_Params.At(i) = v;
                    c.m_sTime = static_cast<int16_t>(v);
                    // This check must come before the records are created, since it covers the
                    // kinds that need one and find none.
                    check(c);
                    // Both records are added to every command, including kinds that use neither,
                    // so a stray record must not upset a row.
                    c.CreateEdMove();
                    c.CreateEdShot();
                    cEdMove& m = *c.m_pMove;
                    m.m_byTargetMode = m.m_byDirection = m.m_bySpecMode = m.m_byCoordMode = static_cast<int8_t>(v);
                    m.m_sSpeed = m.m_sDistance = m.m_sAngle = static_cast<int16_t>(v);
                    cEdShot& s = *c.m_pShot;
                    s.m_byFormation = s.m_byDirection = s.m_byMotion = s.m_bySummonPalette = static_cast<int8_t>(v);
                    s.m_sSummonIndex = static_cast<int16_t>(v);
                    check(c);
                }
            }
        }
    }
    EXPECT_EQ(closes, EditorCloseRequests());
    // Takes the handler out again so that it does not stay installed for later tests. The checks
    // above are all EXPECTs, which do not leave the function, so this line is reached even when
    // one fails.
    SysSetCloseHandler(nullptr);
}

// Ties the two kind tables together and checks how a command's parameter list is fitted to its
// kind.
TEST(CommandKinds, TheTablesAndTheParametersSizedToTheKind)
{
    // An ASSERT, because the loop below indexes this table with e + 15: the last item effect, 21,
    // reads entry 36, the last of 37.
    ASSERT_EQ(37, kCommandKindCount);
    EXPECT_STREQ("", CommandKindTable[0].m_strName);
    EXPECT_STREQ("ウエイト", CommandKindTable[kCmdKindWait].m_strName);
    EXPECT_STREQ("移動の無効化", CommandKindTable[kCmdKindDisableMove].m_strName);
    EXPECT_STREQ("コードの実行", CommandKindTable[kCmdKindExecuteCode].m_strName);
    EXPECT_EQ(18, CommandKindTable[kCmdKindStatusOperation].m_nParamCount);
    EXPECT_STREQ("", ItemEffectTable[0].m_strName);
    EXPECT_STREQ("フローの変更", ItemEffectTable[1].m_strName);
    EXPECT_EQ(2, ItemEffectTable[1].m_nParamCount);
    // From 2 on, an item effect is the flow kind 15 places further: 2 is the stage clear (17) and
    // 21 the code (36). Effect 1, the flow change, is outside this rule and maps to 0.
    for (int32_t e = 2; e < kItemEffectCount; ++e) {
        EXPECT_STREQ(CommandKindTable[e + 15].m_strName, ItemEffectTable[static_cast<size_t>(e)].m_strName);
        EXPECT_EQ(CommandKindTable[e + 15].m_nParamCount, ItemEffectTable[static_cast<size_t>(e)].m_nParamCount);
        EXPECT_EQ(e + 15, FlowKindOfItemEffect(e));
    }
    EXPECT_EQ(0, FlowKindOfItemEffect(1));

    // Each case gives a list before and after sizing. Values are kept from the front, the surplus
    // is cut from the end, and a number outside its table leaves an empty list.
    struct {
        int8_t item, kind;
        std::vector<int32_t> before, after;
    } cases[] = {
        {0, kCmdKindChangeDirection, {4, 5, 6}, {4}},        // surplus dropped
        {0, kCmdKindJump, {1, 2}, {1, 2, 0, 0, 0}},          // padded with 0
        {0, kCmdKindWait, {9}, {}},
        {1, 1, {}, {0, 0}},                                  // the flow change keeps two
        {1, 3, {7, 8}, {7}},                                 // item 3 is the game wait
        {0, 40, {1}, {}},                                    // no such kind: none
        {1, 30, {1}, {}},
    };
    for (const auto& c : cases) {
        cEdCommand cmd;
        // The flag and the kind must both be set before sizing, since the flag selects the table:
        // kind 1 takes no parameters as a flow command and two as an item effect.
        cmd.m_bItemCommand = c.item;
        cmd.m_byKind = c.kind;
        for (int32_t v : c.before)
            cmd.m_Params.push_back(v);
        SizeCommandParams(cmd);
        // Copied into a std::vector so that the lists can be compared and printed by the test
        // library. The casts in the message make the 8-bit values print as numbers and not as
        // characters.
        EXPECT_EQ(c.after, std::vector<int32_t>(cmd.m_Params.data(), cmd.m_Params.data() + cmd.m_Params.size()))
            << int(c.item) << " " << int(c.kind);
    }
}
