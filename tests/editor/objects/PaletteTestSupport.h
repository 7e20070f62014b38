// What the palette tests share: palette lists of named entries whose moves
// show in their names and graphics, and a fixture that gives each test its
// own common palette, stage, project options and edit state.
#pragma once
#include <string>
#include <vector>

#include "common/util/CheckedVector.h"
#include "editor/data/EdDefaults.h"
#include "editor/data/EditState.h"
#include "editor/data/PrjOption.h"
#include "editor/data/StageDocument.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "tests/editor/data/EdTestSupport.h"

namespace palette_test {

// Entries 0 to n: entry 0 empty, entry i named prefix + i with graphic
// graphicBase + i.
template <class T>
void FillNamed(cCheckedVector<T>& list, int n, const char* prefix, int graphicBase)
{
    list.clear();
    for (int i = 0; i <= n; ++i) {
        T e;
        if (i > 0) {
            e.m_strName.Format("%s%d", prefix, i);
            e.m_sGraphic = static_cast<int16_t>(graphicBase + i);
        }
        list.push_back(e);
    }
}

template <class T>
std::vector<std::string> Names(const cCheckedVector<T>& list)
{
    std::vector<std::string> names;
    for (const T& e : list.Raw())
        names.push_back(e.m_strName.GetStr());
    return names;
}

// The globals the palette code works on, kept and restored; each test starts
// on an 8 x 8 stage, the default project options, a fresh edit state, the
// common palette's blocks C1..C<common> (graphics commonBase + i) and the
// stage's S1..S<stage> (graphics stageBase + i).
class PaletteFixture : public ed_test::EditorDataTest {
protected:
    void SetUp() override
    {
        ed_test::EditorDataTest::SetUp();
        m_common = CommonPalette;
        m_stage.Swap(Stage);
        m_option = PrjOption;
    }
    void Prepare(int common, int commonBase, int stage, int stageBase)
    {
        PrjOption = cPrjOption();
        EdSetDefault(Stage);
        ASSERT_TRUE(SetSize(Stage, 8, 8, 0, 0));
        FillNamed(CommonPalette.m_Blocks, common, "C", commonBase);
        FillNamed(Stage.m_Blocks, stage, "S", stageBase);
        EditState.Reset();
    }
    void TearDown() override
    {
        EditState.Reset();
        EditState.m_lpSheetBlock = nullptr;
        EditState.m_lpSheetChara = nullptr;
        EditState.m_lpSheetItem = nullptr;
        PrjOption = m_option;
        Stage.Swap(m_stage);
        CommonPalette = m_common;
        ed_test::EditorDataTest::TearDown();
    }

private:
    cEdPalette m_common;
    cEdStage m_stage;
    cPrjOption m_option;
};

} // namespace palette_test
