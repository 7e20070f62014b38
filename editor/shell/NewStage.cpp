/*
 * Builds a stage step by step in the caller's document, with the path checks ahead of the first
 * write to it. MakeNewStage fills the stage from a template or from defaults, then lets the
 * palette mode replace its three lists, and normalises the result last. The open stage is only
 * read, for its wheel direction.
 */
#include "editor/shell/NewStage.h"

#include "common/platform/Sys.h"
#include "common/util/Path.h"
#include "editor/data/EdDefaults.h"
#include "editor/data/EdInherit.h"
#include "editor/data/PrjOption.h"
#include "editor/data/StageDocument.h"
#include "editor/data/StageLoad.h"
#include "editor/data/StagePaletteFile.h"
#include "editor/framework/FileUtils.h"

namespace {

// Context 1 of the project options: an entry made in the stage palette.
constexpr int32_t kStagePaletteContext = 1;

// Entry 0 gets the defaults and no inheritance; the others point at the entry of their own index.
// With three common entries, 1 and 2 inherit from common 1 and 2. An empty source leaves the
// target empty.
template <class T>
void CopyList(cCheckedVector<T>& to, const cCheckedVector<T>& from, int32_t kind, const cPaletteContext& ctx)
{
    to = from;
    if (to.Count() == 0)
        return;
    EdSetDefault(to.At(0));
    for (int32_t i = 1; i < to.Count(); ++i)
        SetInherit(to.At(i), kind, PrjOption.DefInheritSource(kStagePaletteContext, kind), i,
                   PrjOption.DefInheritCheck(kStagePaletteContext, kind), ctx);
}

template <class T>
void OneDefaultEntry(cCheckedVector<T>& list)
{
    list.clear();
    list.emplace_back();
    EdSetDefault(list.At(0));
}

} // namespace

bool FindTemplateFile(const char* lpTemplate, cString& out)
{
    if (!lpTemplate || !lpTemplate[0])
        return false;
    return FindNewestNumberedFile(out, cString(lpTemplate), "stg4");
}

// The context's common side is the palette passed in, so the inheritance set here refers to the
// lists being copied.
void CopyCommonPalette(cEdStage& stage, cEdPalette& common)
{
    cPaletteContext ctx = stage.Palettes();
    ctx.common = common.Lists();
    CopyList(stage.m_Blocks, common.m_Blocks, INHERIT_RECORD_BLOCK, ctx);
    CopyList(stage.m_Charas, common.m_Charas, INHERIT_RECORD_CHARA, ctx);
    CopyList(stage.m_Items, common.m_Items, INHERIT_RECORD_ITEM, ctx);
}

int32_t MakeNewStage(cEdStage& stage, const char* lpTemplate, int32_t nPaletteMode, const char* lpPaletteFile)
{
    const char* paletteFile = lpPaletteFile ? lpPaletteFile : "";
    // Both names may come from the editor's settings, which travel with the
    // folder: nothing outside it is looked at, read or recovered.
    if ((lpTemplate && lpTemplate[0] && !CheckStoredPath(lpTemplate)) ||
        (nPaletteMode == kNewPaletteFile && !CheckStoredPath(paletteFile)))
        return kNewStageOutsideFolder;
    // Tested before the template loads, so a missing palette file returns with stage untouched; an
    // unreadable one is found only after stage has been filled.
    if (nPaletteMode == kNewPaletteFile && (!paletteFile[0] || !SysPathExists(paletteFile)))
        return kNewStageNoPaletteFile;
    if (lpTemplate && lpTemplate[0]) {
        cString file;
        if (!FindTemplateFile(lpTemplate, file))
            return kNewStageNoTemplate;
        if (!LoadStageDocument(file.c_str(), stage))
            return kNewStageTemplateUnread;
    } else {
        // Read before the defaults go in and put back after them, so they cannot override it.
        const int32_t wheel = Stage.m_nWheelDir;
        EdSetDefault(stage);
        stage.m_nWheelDir = wheel;
        EdNormalize(stage);
    }
    switch (nPaletteMode) {
    case kNewPaletteEmpty:
        OneDefaultEntry(stage.m_Blocks);
        OneDefaultEntry(stage.m_Charas);
        OneDefaultEntry(stage.m_Items);
        break;
    case kNewPaletteCommon:
        CopyCommonPalette(stage, CommonPalette);
        break;
    case kNewPaletteFile:
        if (!LoadPalette(stage, paletteFile))
            return kNewStagePaletteUnread;
        break;
    // kNewPaletteAsLoaded and unknown modes keep the lists as they came.
    default:
        break;
    }
    // The palette may have been replaced since the stage was filled.
    EdNormalize(stage);
    stage.m_strFilePath.Empty();
    return kNewStageMade;
}
