/*
 * Hands the chip drawing two lookups into the editor's global surface lists; an index outside a
 * list gives null, which the drawing skips.
 */
#include "editor/shell/graphics/win32/EditGraphics.h"
#include "editor/shell/graphics/win32/MapView.h"

namespace {

const cGdiSurface* Sheet(int32_t index)
{
    if (index < 0 || index >= kEditSheetCount)
        return nullptr;
    return &EditGraphics[index].m_Surface;
}

const cGdiSurface* ExcSheet(int32_t index)
{
    if (index < 0 || index >= EditCharaExcSurfaces.Count())
        return nullptr;
    return &EditCharaExcSurfaces.At(index);
}

} // namespace

cChipSheets EditorChipSheets()
{
    cChipSheets sheets;
    sheets.m_fnSheet = Sheet;
    sheets.m_fnExc = ExcSheet;
    return sheets;
}
