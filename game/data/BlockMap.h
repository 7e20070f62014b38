// cBlockMap: the play scene's block map (the global BlockMap of
// GameGlobals.h): the cells of the stage with their margin, the compact
// attributes the edge scans read beside them, and the version those scans'
// memos hold on to. Its write operations are the only way to change a
// cell's block, and each renews the version and the cell's attributes, so a
// memo can never answer for a cell that changed. The held mark of a cell's
// "once" conditions is no attribute and is set on its own. Game thread (or
// the pause thread while it owns the frames).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/util/CheckedVector.h"
#include "game/data/records/BlockCell.h"

class cBlockMap {
public:
    // What the edge tests read of each cell, a few bytes a cell so that the
    // cells sampled round a chara share cache lines: the block type, the
    // faction it ignores and whether it has appearance conditions (those
    // are checked on the cell itself).
    struct cAttr {
        int8_t type = 0;
        int8_t exempt = -1;
        uint8_t conditional = 0;
        uint8_t unused = 0;
    };

    cBlockMap();

    // ---- reading ----
    size_t size() const { return m_Cells.size(); }
    bool empty() const { return m_Cells.empty(); }
    bool InRange(int32_t index) const { return m_Cells.InRange(index); }
    // Cell index; a bad one is reported as for every checked vector.
    const cBlockCell& At(int32_t index) const { return m_Cells.At(index); }
    // Cell index, or an empty cell (no graphic, no type) outside the map.
    const cBlockCell& Cell(int32_t index) const;
    const cBlockCell* begin() const { return m_Cells.Raw().data(); }
    const cBlockCell* end() const { return m_Cells.Raw().data() + m_Cells.size(); }
    // The attributes, as many as cells.
    const cAttr* Attrs() const { return m_Attrs.data(); }
    uint32_t AttrCount() const { return static_cast<uint32_t>(m_Attrs.size()); }
    // Changes with every write and every resize, and never repeats (not
    // across stages and scenes either); 0 is never a version.
    uint64_t Version() const { return m_uVersion; }
#ifndef NDEBUG
    // Stops the program when the attributes read of cell index are not the
    // cell's own (a cell changed behind the map's back).
    void CheckAttr(const cAttr& read, int32_t index) const;
#endif

    // ---- writing ----
    // count cells of fill; false (the map empty) when there is no room.
    bool Reset(size_t count, const cBlockCell& fill);
    void Clear();
    // The cell's block replaced, its held mark cleared; an index outside
    // the map is reported and changes nothing.
    void Write(int32_t index, const cEdBlock& block);
    // The cell as it was (a summon undone).
    void Write(int32_t index, const cBlockCell& cell);
    // The cell's "once" conditions have held.
    void MarkHeld(int32_t index);

private:
    static cAttr AttrOf(const cBlockCell& cell);
    void Renew(int32_t index);
    cCheckedVector<cBlockCell> m_Cells;
    std::vector<cAttr> m_Attrs;
    uint64_t m_uVersion = 0;
};
