/*
 * Loading fills three local lists and swaps them into the stage only after the last one is read,
 * then refreshes the placed objects that inherit; saving streams the stage's own lists in the same
 * order.
 */
#include "editor/data/StagePaletteFile.h"

#include "common/record/SafeSave.h"
#include "editor/data/StageDocument.h"
#include "game/data/records/EdPalette.h"

bool ReadStagePalette(cEdStage& stage, cDataFile& file)
{
    // Three counts at least; each list read refuses a count its remaining
    // bytes could not hold.
    if (file.Remaining() < kMinStagePaletteFileBytes - 4)
        return false;
    cCheckedVector<cEdBlock> blocks;
    cCheckedVector<cEdChara> charas;
    cCheckedVector<cEdItem> items;
    // A copy of the stage's context is redirected to the local lists, so the stage's own context
    // keeps its pointers.
    cPaletteContext ctx = stage.Palettes();
    ctx.stage.pBlocks = &blocks;
    ctx.stage.pCharas = &charas;
    ctx.stage.pItems = &items;
    {
        // The scope ends before the swap, after which these locals hold the old entries.
        cPaletteScope scope(ctx);
        if (!ReadBlockList(blocks, file) || !ReadCharaList(charas, file) || !ReadItemList(items, file))
            return false;
    }
    stage.m_Blocks.swap(blocks);
    stage.m_Charas.swap(charas);
    stage.m_Items.swap(items);
    ApplyStageInheritBlocks(stage);
    ApplyStageInheritCharas(stage);
    ApplyStageInheritItems(stage);
    return true;
}

bool LoadPalette(cEdStage& stage, const char* path)
{
    cDataFile* f = OpenDataFileForRead(path);
    if (!f)
        return false;
    const bool ok = ReadStagePalette(stage, *f);
    // Closed on refusal as well as success.
    CloseDataFile(f);
    return ok;
}

bool SavePalette(cEdStage& stage, const char* path)
{
    cPaletteScope scope(stage.Palettes());
    return SaveDataFileSafely(path, [&stage](cDataFile& f) {
        return SaveRecordList(f, stage.m_Blocks) && SaveRecordList(f, stage.m_Charas) &&
               SaveRecordList(f, stage.m_Items);
    });
}
