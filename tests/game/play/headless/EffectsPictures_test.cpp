// Effects and pictures of the play scene: a hit effect placed on the overlap
// of two hit ranges, an effect playing its frames once (standing still while
// frozen), hit effects of contact and shots, and pictures shown by the
// picture command: their size and place, pinned to the screen or moving with
// the stage, their time, their IDs and their removal with their surfaces.
#include "tests/game/play/headless/PlayDrawSupport.h"

#include <sstream>
#include <string>
#include <vector>

#include "common/util/Random.h"
#include "game/data/FrameTables.h"
#include "game/data/records/EdCommand.h"
#include "game/play/GameShot.h"
#include "game/play/PresentationCommands.h"

using namespace tw_test;

namespace {
constexpr int32_t kSpark = 1;        // the sample's hit effect: 32 x 32, four frames of a tenth
constexpr int32_t kTheEnd = 1;       // the sample's picture, 320 x 96
constexpr int32_t kPictureW = 320, kPictureH = 96;

// Field n (from 0) of a record line.
std::string Field(const std::string& line, int n)
{
    std::istringstream in(line);
    std::string f;
    for (int i = 0; i <= n && (in >> f); ++i) {
    }
    return f;
}

// "ピクチャーの表示" with its fourteen parameters.
cEdCommand Picture(int32_t picture, int32_t mode, int32_t percent, int32_t timeMode, int32_t tenths, int32_t follow = 0,
                   int32_t layer = 0, int32_t idUsed = 0, int32_t id = 0, int32_t cellX = 0, int32_t cellY = 0)
{
    cEdCommand c;
    c.m_byKind = 31;
    c.m_Params = {picture, mode, cellX, cellY, 0};
    const int32_t rest[] = {0, layer, percent, timeMode, tenths, 0, follow, idUsed, id};
    for (int32_t v : rest)
        c.m_Params.push_back(v);
    return c;
}

class EffectsPicturesTest : public PlayDrawingTest {
protected:
    void SetUp() override
    {
        PlayDrawingTest::SetUp();
        BuildDatabaseRunTimeTables();
    }
    void Enter()
    {
        EnterPlainStage(1);
        m_scene->LoadEffects();
    }
    // The cells of the effects drawn in one frame (the source x / 32).
    std::vector<int> DrawnCells(int32_t frozen = 0)
    {
        std::vector<int> cells;
        for (const std::string& line : Recorded([&] { m_scene->Pictures().DrawEffects(&BackBuffer, frozen); }))
            if (line.compare(0, 4, "Blt ") == 0)
                cells.push_back(std::stoi(Field(line, 7)) / 32);
        return cells;
    }
    std::vector<std::string> PictureDraws(int32_t layer, int32_t frozen = 0)
    {
        return Recorded([&] { m_scene->DrawPictures(&BackBuffer, layer, frozen); });
    }
    void Show(const cEdCommand& c) { DoShowPicture(*Players.At(0), c); }
};
}

TEST_F(EffectsPicturesTest, HitEffectSitsOnTheOverlapOfTheTwoRanges)
{
    Enter();
    const cRectD a{100, 100, 131, 131}, b{120, 110, 151, 141}, far{400, 400, 431, 431};
    const struct {
        const char* name;
        cRectD attacker, victim;
        int32_t allowGiant, multiplier;
        double x, y;   // before the jitter
        int32_t size, scaled, jitter;  // jitter: +- 4 x this
    } cases[] = {
        {"overlap", a, b, 1, 1, 120 + 6 - 16, 110 + 11 - 16, 32, 0, 1},
        {"the same either way", b, a, 1, 1, 120 + 6 - 16, 110 + 11 - 16, 32, 0, 1},
        {"apart: around (0, 0)", a, far, 1, 1, -16, -16, 32, 0, 1},
        {"a giant of 2 grows", a, b, 1, 2, 120 + 6 - 32, 110 + 11 - 32, 64, 1, 2},
        {"a record without giant size does not", a, b, 0, 2, 120 + 6 - 16, 110 + 11 - 16, 32, 0, 1},
    };
    for (const auto& c : cases) {
        Database.m_Effects.At(kSpark).m_bAllowGiant = c.allowGiant;
        RandSeed(77);
        const int32_t m = c.jitter;
        const int32_t jx = Rand() % (8 * m + 1) - 4 * m;
        const int32_t jy = Rand() % (8 * m + 1) - 4 * m;
        RandSeed(77);
        cEffectInstance e;
        e.CreateAtHit(kSpark, c.attacker, c.victim, c.multiplier);
        EXPECT_DOUBLE_EQ(c.x + jx, e.m_dX) << c.name;
        EXPECT_DOUBLE_EQ(c.y + jy, e.m_dY) << c.name;
        EXPECT_EQ(c.size, e.m_nWidth) << c.name;
        EXPECT_EQ(c.size, e.m_nHeight) << c.name;
        EXPECT_EQ(c.scaled, e.m_bScaled) << c.name;
    }
}

TEST_F(EffectsPicturesTest, EffectPlaysItsFramesOnceAndStandsStillWhileFrozen)
{
    Enter();
    m_scene->Pictures().AddEffect().Create(kSpark, m_scene->Screen().AxisX().m_dPos + 200, m_scene->Screen().AxisY().m_dPos + 100, 32, 32, 0);
    std::vector<int> shown;
    for (int f = 0; f < 40 && !m_scene->Pictures().Effects().empty(); ++f) {
        const std::vector<int> cells = DrawnCells();
        if (cells.empty())
            break;
        shown.push_back(cells[0]);
        // A frozen frame shows the same cell and does not count.
        EXPECT_EQ(cells, DrawnCells(1)) << f;
    }
    // Six frames a tenth each; the first is left after its first tick.
    std::vector<int> want;
    for (int cell = 0; cell < 4; ++cell)
        want.insert(want.end(), cell == 0 ? 5 : 6, cell);
    EXPECT_EQ(want, shown);
    EXPECT_TRUE(m_scene->Pictures().Effects().empty());
    // Drawn where it lies on the screen, unscaled; twice the size stretches.
    m_scene->Pictures().AddEffect().Create(kSpark, m_scene->Screen().AxisX().m_dPos + 200, m_scene->Screen().AxisY().m_dPos + 100, 64, 64, 0);
    const std::vector<std::string> r = Recorded([&] { m_scene->Pictures().DrawEffects(&BackBuffer, 0); });
    ASSERT_EQ(1u, r.size());
    EXPECT_EQ("Stretch Back 200 100 64 64", r[0].substr(0, 26));
    EXPECT_EQ("0 0 32 32 1", r[0].substr(r[0].size() - 11));
    // A new stage has no effects.
    Enter();
    EXPECT_TRUE(m_scene->Pictures().Effects().empty());
}

TEST_F(EffectsPicturesTest, HitsOfCharasAndShotsShowTheAttackersHitEffect)
{
    Enter();
    cGamePlayerChara& p = *Players.At(0);
    cGameComChara* enemy = SummonEnemy(320 + 200, 320 + 100, 1);
    ASSERT_NE(nullptr, enemy);
    enemy->m_Def.m_sBodyHitEffect = 0;
    p.DamageByChara(*enemy);
    EXPECT_TRUE(m_scene->Pictures().Effects().empty());
    enemy->m_Def.m_sBodyHitEffect = static_cast<int16_t>(kSpark);
    p.DamageByChara(*enemy);
    ASSERT_EQ(1u, m_scene->Pictures().Effects().size());
    EXPECT_EQ(kSpark, m_scene->Pictures().Effects().back().m_nEffect);
    // Apart, the two ranges put it around (0, 0).
    EXPECT_NEAR(-16, m_scene->Pictures().Effects().back().m_dX, 4);
    EXPECT_NEAR(-16, m_scene->Pictures().Effects().back().m_dY, 4);
    cGameShot shot;
    shot.m_Def.m_sEffect = static_cast<int16_t>(kSpark);
    shot.m_rcHit = p.m_HitShot.m_Rect;
    enemy->DamageByShot(shot);
    EXPECT_EQ(2u, m_scene->Pictures().Effects().size());
}

TEST_F(EffectsPicturesTest, PictureIsPlacedScaledAndDrawnInItsLayer)
{
    Enter();
    const double sx = m_scene->Screen().AxisX().m_dPos, sy = m_scene->Screen().AxisY().m_dPos;
    Show(Picture(kTheEnd, 0, 100, 1, 0));
    ASSERT_EQ(1u, m_scene->Pictures().ShownPictures().size());
    ASSERT_EQ(1u, PictureSurfaces.size());
    ASSERT_EQ(1u, PictureSurfaceInfos.size());
    EXPECT_EQ(kPictureW, PictureSurfaces.front().nWidth);
    const cPictureObj& pic = m_scene->Pictures().ShownPictures().front();
    EXPECT_DOUBLE_EQ(sx + 320 - kPictureW / 2, pic.m_dX);
    EXPECT_DOUBLE_EQ(sy + 240 - kPictureH / 2, pic.m_dY);
    const std::string file = "bmp\\picture\\TheEnd.bmp";
    EXPECT_EQ(std::vector<std::string>{"Blt Back 160 192 320 96 " + file + " 0 0 1"}, PictureDraws(0));
    EXPECT_TRUE(PictureDraws(1).empty());
    // At 50 % in front of the charas, on a cell of the screen: stretched.
    Show(Picture(kTheEnd, 3, 50, 1, 0, 0, 1, 0, 0, 2, 3));
    EXPECT_EQ(std::vector<std::string>{"Stretch Back 64 96 160 48 " + file + " 0 0 320 96 1"}, PictureDraws(1));
    // In the frame: layer 0 before the block map, layer 1 after the front layers.
    const std::vector<std::string> frame = Recorded([&] { m_scene->Draw(1, 0, 0, 0); });
    int behind = -1, front = -1;
    for (size_t i = 0; i < frame.size(); ++i) {
        if (frame[i].find(file) == std::string::npos)
            continue;
        (frame[i].compare(0, 4, "Blt ") == 0 ? behind : front) = static_cast<int>(i);
    }
    EXPECT_GE(behind, 0);
    EXPECT_GT(front, behind);
}

TEST_F(EffectsPicturesTest, PinnedPictureStaysWhileTheStageScrolls)
{
    PlainStage(60, 15, 10, 13);
    ASSERT_TRUE(m_scene->SetStage(0, 1));
    Show(Picture(kTheEnd, 0, 100, 1, 0, 1));   // pinned to the screen
    Show(Picture(kTheEnd, 0, 100, 1, 0, 0));   // on the stage
    const std::vector<std::string> before = PictureDraws(0);
    m_scene->Screen().AxisX().m_dPos += 100;
    const std::vector<std::string> after = PictureDraws(0);
    ASSERT_EQ(2u, before.size());
    ASSERT_EQ(2u, after.size());
    EXPECT_EQ(before[0], after[0]);
    EXPECT_EQ(std::stoi(Field(before[1], 2)) - 100, std::stoi(Field(after[1], 2)));
}

TEST_F(EffectsPicturesTest, TimedPictureEndsWithItsSurface)
{
    Enter();
    const struct {
        const char* name;
        int32_t countWhilePaused;
        int frozenFrames;  // drawn frozen before the timed frames
        int shown;         // frames drawn in all
    } cases[] = {
        {"a tenth: six frames", 0, 0, 6},
        {"frozen frames do not count", 0, 4, 10},
        {"unless it counts while the game waits", 1, 4, 6},
    };
    for (const auto& c : cases) {
        // A picture that counts while paused is one its own command waits
        // for (and takes off afterwards): the count is set on it here.
        Show(Picture(kTheEnd, 0, 100, 2, 1));
        cPlayPictures& pictures = m_scene->Pictures();
        pictures.Picture(static_cast<int32_t>(pictures.ShownPictures().size()) - 1)->m_bCountWhilePaused = c.countWhilePaused;
        int shown = 0;
        for (int f = 0; f < 40 && !m_scene->Pictures().ShownPictures().empty(); ++f)
            shown += PictureDraws(0, f < c.frozenFrames ? 1 : 0).size();
        EXPECT_EQ(c.shown, shown) << c.name;
        EXPECT_TRUE(m_scene->Pictures().ShownPictures().empty()) << c.name;
        EXPECT_TRUE(PictureSurfaces.empty()) << c.name;
        EXPECT_TRUE(PictureSurfaceInfos.empty()) << c.name;
    }
}

TEST_F(EffectsPicturesTest, PictureIdsReplaceAndEraseOnlyTheirOwn)
{
    Enter();
    Show(Picture(kTheEnd, 3, 100, 1, 0, 0, 0, 1, 2, 0, 0));  // ID 2 at cell (0, 0)
    Show(Picture(kTheEnd, 3, 100, 1, 0, 0, 0, 1, 3, 1, 0));  // ID 3 at (1, 0)
    Show(Picture(kTheEnd, 3, 100, 1, 0, 0, 0, 0, 0, 2, 0));  // no ID at (2, 0)
    const auto ids = [&] {
        std::string s;
        for (const cPictureObj& p : m_scene->Pictures().ShownPictures())
            s += std::to_string(p.m_bIdUsed ? p.m_nId : 0) + "@" +
                 std::to_string(static_cast<int>(p.m_dX - m_scene->Screen().AxisX().m_dPos) / 32) + " ";
        return s;
    };
    EXPECT_EQ("2@0 3@1 0@2 ", ids());
    // The same ID takes the old picture's place in the list.
    Show(Picture(kTheEnd, 3, 100, 1, 0, 0, 0, 1, 2, 5, 0));
    EXPECT_EQ("2@5 3@1 0@2 ", ids());
    // Picture 0 with an ID erases that picture alone; an ID not shown changes nothing.
    Show(Picture(0, 0, 100, 1, 0, 0, 0, 1, 3));
    EXPECT_EQ("2@5 0@2 ", ids());
    Show(Picture(0, 0, 100, 1, 0, 0, 0, 1, 9));
    EXPECT_EQ("2@5 0@2 ", ids());
    EXPECT_EQ(2u, PictureSurfaces.size());
    EXPECT_EQ(2u, PictureSurfaceInfos.size());
    // Picture 0 without an ID erases every picture.
    Show(Picture(0, 0, 100, 1, 0));
    EXPECT_EQ("", ids());
    EXPECT_TRUE(PictureSurfaces.empty());
    // A new stage starts without pictures.
    Show(Picture(kTheEnd, 0, 100, 1, 0));
    Enter();
    EXPECT_TRUE(m_scene->Pictures().ShownPictures().empty());
    EXPECT_TRUE(PictureSurfaces.empty());
}

// A picture taken away by its place goes with its own surface and
// definition, so that the three lists stay side by side; a place outside the
// list is refused and changes nothing.
TEST_F(EffectsPicturesTest, ARemovedPictureTakesItsOwnSurfaceAlong)
{
    const struct {
        const char* what;
        int32_t index;
        bool removed;
        const char* left;  // the pictures' IDs, then the tags of their definitions
    } cases[] = {
        {"before the first", -1, false, "1 2 3 / 1 2 3 "},
        {"the first", 0, true, "2 3 / 2 3 "},
        {"the middle", 1, true, "1 3 / 1 3 "},
        {"the last", 2, true, "1 2 / 1 2 "},
        {"past the last", 3, false, "1 2 3 / 1 2 3 "},
    };
    for (const auto& c : cases) {
        Enter();
        for (int32_t id = 1; id <= 3; ++id) {
            Show(Picture(kTheEnd, 3, 100, 1, 0, 0, 0, 1, id, id, 0));
            PictureSurfaceInfos.back().nMirrorW = id;  // unused by pictures: a tag
        }
        cPlayPictures& pictures = m_scene->Pictures();
        EXPECT_EQ(c.removed, pictures.RemovePicture(c.index)) << c.what;
        if (!c.removed)
            EXPECT_EQ(nullptr, pictures.Picture(c.index)) << c.what;
        std::string left;
        for (const cPictureObj& p : pictures.ShownPictures())
            left += std::to_string(p.m_nId) + " ";
        left += "/ ";
        for (const DDSURFACEINFO& info : PictureSurfaceInfos)
            left += std::to_string(info.nMirrorW) + " ";
        EXPECT_EQ(c.left, left) << c.what;
        EXPECT_EQ(pictures.ShownPictures().size(), PictureSurfaces.size()) << c.what;
    }
}
