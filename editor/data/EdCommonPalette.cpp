/*
 * Checks, loads and saves a palette whose entries may refer to other entries of the same palette
 * or to a stage palette. Each operation first builds a context from the palette's own lists as the
 * common ones and the caller's lists as the stage ones. Checking hands that context to the entries
 * directly, while loading and saving put it in force through a cPaletteScope around the record
 * layer's call.
 */
#include "editor/data/EdCommonPalette.h"

#include "editor/data/LoadError.h"
#include "common/record/SafeSave.h"
#include "game/data/DataPaths.h"

namespace {

// The palettes an entry of palette sees.
cPaletteContext ContextOf(cEdPalette& palette, const cPaletteLists& stage)
{
    cPaletteContext ctx;
    ctx.common = palette.Lists();
    ctx.stage = stage;
    return ctx;
}

template <class T>
void ValidateList(cCheckedVector<T>& list, const cPaletteContext& ctx)
{
    for (auto& e : list)
        e.Validate(ctx);
}

template <class T>
void ValidateListLinks(cCheckedVector<T>& list, const cPaletteContext& ctx)
{
    for (auto& e : list)
        e.ValidateLinks(ctx);
}

} // namespace

void ValidateAll(cEdPalette& palette, bool links, const cPaletteLists& stage)
{
    const cPaletteContext ctx = ContextOf(palette, stage);
    ValidateList(palette.m_Blocks, ctx);
    ValidateList(palette.m_Charas, ctx);
    ValidateList(palette.m_Items, ctx);
    if (!links)
        return;
    // Links wait until all three lists have been through Validate, so a link test meets entries
    // that are already validated, whichever list they are in.
    ValidateListLinks(palette.m_Blocks, ctx);
    ValidateListLinks(palette.m_Charas, ctx);
    ValidateListLinks(palette.m_Items, ctx);
}

bool LoadCommonPaletteFile(cEdPalette& palette, const char* path, const cPaletteLists& stage)
{
    cEdPalette fresh;
    // The palette's own Load makes its entries name itself as the common
    // palette; the scope supplies the stage.
    cPaletteScope scope(ContextOf(fresh, stage));
    if (!fresh.LoadFile(path))
        return false;
    // Reached only after a complete read, which is what leaves the caller's palette unchanged on
    // failure. The old contents go into fresh and are dropped with it on return.
    palette.Swap(fresh);
    return true;
}

bool SaveCommonPaletteFile(cEdPalette& palette, const char* path, const cPaletteLists& stage)
{
    cPaletteScope scope(ContextOf(palette, stage));
    return SaveRecordFileSafely(palette, path);
}

bool LoadCommonPalette(const cPaletteLists& stage)
{
    const char* path = DataPath(PATH_COMMON_PALETTE);
    if (LoadCommonPaletteFile(CommonPalette, path, stage))
        return true;
    ShowLoadError(path);
    return false;
}

bool SaveCommonPalette(const cPaletteLists& stage)
{
    return SaveCommonPaletteFile(CommonPalette, DataPath(PATH_COMMON_PALETTE), stage);
}
