/*
 * Holds the stage's cells and a compact attribute for each in two parallel arrays, tied to one
 * version number. Both Write overloads end in Renew, which takes a new version and recomputes that
 * cell's attributes, while Reset and Clear replace or empty both arrays together.
 */
#include "game/data/BlockMap.h"

#include <cstdio>
#include <cstdlib>
#include <new>


namespace {
// Every map's versions come from one count, so that no chara's memo from
// another stage or scene ever matches; 64 bits never run out.
uint64_t NextVersion()
{
    static uint64_t s_uLast = 0;
    // Incrementing first makes 1 the first version handed out, which keeps 0 free.
    return ++s_uLast;
}
}

cBlockMap::cBlockMap() : m_uVersion(NextVersion()) {}

const cBlockCell& cBlockMap::Cell(int32_t index) const
{
    if (m_Cells.InRange(index))
        return m_Cells.At(index);
    // Outside the map (an object clamped at the world's edge samples no
    // further than the margin; anything else is empty).
    thread_local cBlockCell empty;
    empty = cBlockCell();
    empty.m_Block.m_sGraphic = 0;
    empty.m_Block.m_byBlockType = 0;
    return empty;
}

cBlockMap::cAttr cBlockMap::AttrOf(const cBlockCell& cell)
{
    cAttr a;
    a.type = cell.m_Block.m_byBlockType;
    a.exempt = cell.m_Block.m_byExemptFaction;
    a.conditional = cell.m_Block.m_Conditions.empty() ? 0 : 1;
    return a;
}

#ifndef NDEBUG
void cBlockMap::CheckAttr(const cAttr& read, int32_t index) const
{
    const bool same = m_Cells.size() == m_Attrs.size() && m_Cells.InRange(index);
    // With unequal sizes or a bad index there is no cell to compare, so the message prints the
    // read values twice.
    const cAttr c = same ? AttrOf(m_Cells.At(index)) : read;
    if (!same || read.type != c.type || read.exempt != c.exempt || read.conditional != c.conditional) {
        std::fprintf(stderr, "block map cell %d read as %d %d %d, the cell is %d %d %d\n", index, read.type,
                     read.exempt, read.conditional, c.type, c.exempt, c.conditional);
        std::abort();
    }
}
#endif

bool cBlockMap::Reset(size_t count, const cBlockCell& fill)
{
    // fill must not refer to a cell of this map, since clear() destroys the cells before fill is
    // copied.
    m_uVersion = NextVersion();
    try {
        m_Cells.clear();
        m_Attrs.clear();
        m_Cells.resize(count, fill);
        m_Attrs.assign(count, AttrOf(fill));
    } catch (const std::bad_alloc&) {
        // The cells may already have their new size when the attributes fail to allocate, so both
        // are emptied to keep the counts equal.
        Clear();
        return false;
    }
    return true;
}

void cBlockMap::Clear()
{
    m_uVersion = NextVersion();
    m_Cells.clear();
    m_Attrs.clear();
}

void cBlockMap::Renew(int32_t index)
{
    m_uVersion = NextVersion();
    // Unchecked: callers have tested index against m_Cells, which has the same size.
    m_Attrs[static_cast<size_t>(index)] = AttrOf(m_Cells.At(index));
}

void cBlockMap::Write(int32_t index, const cEdBlock& block)
{
    if (!m_Cells.InRange(index)) {
        m_Cells.At(index);  // reported
        return;
    }
    cBlockCell& cell = m_Cells.At(index);
    cell.m_Block = block;
    cell.m_byFlag = 0;
    Renew(index);
}

void cBlockMap::Write(int32_t index, const cBlockCell& cell)
{
    if (!m_Cells.InRange(index)) {
        m_Cells.At(index);  // reported
        return;
    }
    m_Cells.At(index) = cell;
    Renew(index);
}

void cBlockMap::MarkHeld(int32_t index)
{
    // Unlike in Write, an index outside the map is ignored without a report.
    if (m_Cells.InRange(index))
        m_Cells.At(index).m_byFlag = 1;
}
