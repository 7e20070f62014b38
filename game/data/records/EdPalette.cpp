/*
 * Keeps the three definition lists together and makes them their own common palette while they are
 * read, checked or written. Load and Save put a context naming these lists in force before
 * touching an entry, because entries look up their parents and references through it. Both run
 * Validate, which first brings each list to its minimum length and then checks the entries.
 */
#include "game/data/records/EdPalette.h"

cPaletteFill g_PaletteFill;

namespace {
template <class T>
void ExtendTo2(cCheckedVector<T>& list, const T* fill)
{
    while (list.size() < 2) {
        // Only index 1 takes the fill entry: an empty list gets a default entry first and the fill
        // on the second pass, a list of one gets just the fill.
        if (list.size() == 1 && fill)
            list.push_back(*fill);
        else
            list.emplace_back();
    }
}
}

void EnsurePaletteMinimum(cCheckedVector<cEdBlock>& blocks, cCheckedVector<cEdChara>& charas,
                          cCheckedVector<cEdItem>& items)
{
    ExtendTo2(blocks, g_PaletteFill.pBlock);
    ExtendTo2(charas, g_PaletteFill.pChara);
    ExtendTo2(items, g_PaletteFill.pItem);
}

cEdPalette::cEdPalette()
{
    EnsureDeclared(g_nDataVersion);
    Reset();
    ResetBlockList(m_Blocks, 2);
    ResetCharaList(m_Charas, 2);
    ResetItemList(m_Items, 2);
}

cEdPalette::cEdPalette(const cEdPalette& src)
    : cSerialData(), m_Blocks(src.m_Blocks), m_Charas(src.m_Charas), m_Items(src.m_Items)
{
    EnsureDeclared(g_nDataVersion);
}

void cEdPalette::DeclareFields(uint32_t version)
{
    ClearFields();
}

cPaletteLists cEdPalette::Lists()
{
    cPaletteLists l;
    l.pBlocks = &m_Blocks;
    l.pCharas = &m_Charas;
    l.pItems = &m_Items;
    return l;
}

void cEdPalette::Swap(cEdPalette& other)
{
    // Pointers obtained from Lists name the members, not their contents, so after a swap they lead
    // to the entries of the other palette.
    m_Blocks.swap(other.m_Blocks);
    m_Charas.swap(other.m_Charas);
    m_Items.swap(other.m_Items);
}

bool cEdPalette::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    // Entries of this palette that name the common palette name this one,
    // whichever object is being read.
    cPaletteContext ctx = CurrentPalettes();
    ctx.common = Lists();
    cPaletteScope scope(ctx);
    if (!ReadBlockList(m_Blocks, file) || !ReadCharaList(m_Charas, file) || !ReadItemList(m_Items, file))
        return false;
    // Whatever the file stored at index 0 is dropped, since index 0 means no parent. An empty list
    // is skipped here and extended by Validate below.
    if (!m_Blocks.empty())
        m_Blocks.At(0).SetDefault();
    if (!m_Charas.empty())
        m_Charas.At(0).SetDefault();
    if (!m_Items.empty())
        m_Items.At(0).SetDefault();
    // Common palette entries never inherit.
    for (auto& e : m_Blocks)
        std::fill(e.m_InheritFlags.begin(), e.m_InheritFlags.end(), 0);
    for (auto& e : m_Charas)
        std::fill(e.m_InheritFlags.begin(), e.m_InheritFlags.end(), 0);
    for (auto& e : m_Items)
        std::fill(e.m_InheritFlags.begin(), e.m_InheritFlags.end(), 0);
    Validate(ctx);
    return true;
}

bool cEdPalette::Save(cDataFile& file)
{
    cPaletteContext ctx = CurrentPalettes();
    ctx.common = Lists();
    cPaletteScope scope(ctx);
    // Validation comes before the first byte is written, so saving can lengthen the lists and
    // change entries in memory too.
    Validate(ctx);
    if (!cSerialData::Save(file))
        return false;
    return SaveRecordList(file, m_Blocks) && SaveRecordList(file, m_Charas) && SaveRecordList(file, m_Items);
}

void cEdPalette::Validate()
{
    cPaletteContext ctx = CurrentPalettes();
    ctx.common = Lists();
    Validate(ctx);
}

void cEdPalette::Validate(const cPaletteContext& ctx)
{
    EnsurePaletteMinimum(m_Blocks, m_Charas, m_Items);
    for (auto& e : m_Blocks) {
        e.Validate(ctx);
        e.ValidateLinks(ctx);
    }
    for (auto& e : m_Charas) {
        e.Validate(ctx);
        e.ValidateLinks(ctx);
    }
    for (auto& e : m_Items) {
        e.Validate(ctx);
        e.ValidateLinks(ctx);
    }
}
