// cCellGrid: one layer of a stage's placed records as the editor holds it,
// a record per cell, kept in chunks of 1,024 cells that copies of the grid
// share. Copying a grid (an undo step keeps a copy of a layer) copies only
// the chunks' handles; the first write into a chunk that another grid also
// holds gives the writing grid a copy of that chunk alone, so a copy never
// sees a later write into the grid it was taken from, and an edit of a few
// cells costs a few chunks, not the layer. Reads through a const grid never
// copy.
//
// Writers reach their record through the non-const At (its chunk made the
// grid's own first) or the non-const begin and end (every chunk made its
// own). A reference into a grid is the grid's own only until the grid is
// next copied: after a copy (an undo step) take it again before writing.
// A bad index is reported as cCheckedVector reports it.
//
// Version tells a reader that caches what it found in the records (the
// chara groups in use) whether to look again.
#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "common/util/CheckedVector.h"

template <class T>
class cCellGrid {
public:
    static constexpr int32_t kChunkShift = 10;
    static constexpr size_t kChunkCells = static_cast<size_t>(1) << kChunkShift;
    using value_type = T;

    // Walks the records in cell order; a non-const walk starts only once
    // every chunk is the grid's own.
    template <class G, class R>
    class cIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = R*;
        using reference = R&;
        cIterator(G* grid, size_t index) : m_grid(grid), m_index(index) {}
        R& operator*() const { return (*m_grid->m_chunks[m_index >> kChunkShift])[m_index & (kChunkCells - 1)]; }
        R* operator->() const { return &**this; }
        cIterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const cIterator& o) const { return m_index == o.m_index; }
        bool operator!=(const cIterator& o) const { return m_index != o.m_index; }

    private:
        G* m_grid;
        size_t m_index;
    };
    using iterator = cIterator<cCellGrid, T>;
    using const_iterator = cIterator<const cCellGrid, const T>;

    cCellGrid() = default;
    // A copy shares the chunks and the version; the next write into either
    // grid gives it a version of its own.
    cCellGrid(const cCellGrid& o) : m_chunks(o.m_chunks), m_size(o.m_size), m_nVersion(o.m_nVersion), m_bSeen(true)
    {
        o.m_bSeen = true;
    }
    cCellGrid& operator=(const cCellGrid& o)
    {
        if (this != &o) {
            m_chunks = o.m_chunks;
            m_size = o.m_size;
            m_nVersion = o.m_nVersion;
            m_bSeen = o.m_bSeen = true;
        }
        return *this;
    }
    cCellGrid(cCellGrid&& o) noexcept { swap(o); }
    cCellGrid& operator=(cCellGrid&& o) noexcept
    {
        swap(o);
        return *this;
    }

    T& At(int32_t index)
    {
        if (!InRange(index))
            return Bad(index);
        Written();
        const size_t i = static_cast<size_t>(index);
        return Own(i >> kChunkShift)[i & (kChunkCells - 1)];
    }
    const T& At(int32_t index) const
    {
        if (!InRange(index))
            return const_cast<cCellGrid*>(this)->Bad(index);
        const size_t i = static_cast<size_t>(index);
        return (*m_chunks[i >> kChunkShift])[i & (kChunkCells - 1)];
    }
    bool InRange(int32_t index) const { return index >= 0 && static_cast<size_t>(index) < m_size; }

    int32_t Count() const { return static_cast<int32_t>(m_size); }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    void clear()
    {
        m_chunks.clear();
        m_size = 0;
        m_nVersion = NextVersion();
        m_bSeen = false;
    }
    // n copies of proto (default records unless given). The chunks start as
    // one chunk shared by all, made a chunk's own at its first write, so an
    // empty grid costs one chunk whatever its size.
    void Reset(size_t n, const T& proto = T())
    {
        clear();
        if (n == 0)
            return;
        const size_t whole = n >> kChunkShift, rest = n & (kChunkCells - 1);
        std::vector<std::shared_ptr<Chunk>> chunks;
        chunks.reserve(whole + (rest ? 1 : 0));
        if (whole) {
            auto full = std::make_shared<Chunk>(kChunkCells, proto);
            chunks.assign(whole, full);
        }
        if (rest)
            chunks.push_back(std::make_shared<Chunk>(rest, proto));
        m_chunks.swap(chunks);
        m_size = n;
    }
    // As Reset(n), then cell i takes records[at[i]] (moved from there)
    // wherever at[i] >= 0: a chunk that takes none stays the shared chunk,
    // and the others are built with their records in place rather than
    // copied from it first and then written over.
    void Build(size_t n, std::vector<T>& records, const std::vector<int32_t>& at)
    {
        Reset(n);
        for (size_t k = 0; k < m_chunks.size(); ++k) {
            const size_t from = k << kChunkShift, to = std::min(n, from + kChunkCells);
            size_t i = from;
            while (i < to && at[i] < 0)
                ++i;
            if (i == to)
                continue;
            const Chunk& proto = *m_chunks[k];
            auto chunk = std::make_shared<Chunk>();
            chunk->reserve(to - from);
            for (i = from; i < to; ++i) {
                if (at[i] >= 0)
                    chunk->push_back(std::move(records[static_cast<size_t>(at[i])]));
                else
                    chunk->push_back(proto[i - from]);
            }
            m_chunks[k] = std::move(chunk);
        }
    }
    void swap(cCellGrid& other) noexcept
    {
        m_chunks.swap(other.m_chunks);
        std::swap(m_size, other.m_size);
        std::swap(m_nVersion, other.m_nVersion);
        std::swap(m_bSeen, other.m_bSeen);
    }

    // Changes whenever the records may have changed (a write through the
    // non-const At, begin or end; Reset, clear, swap): two grids of the same
    // version hold the same records.
    uint64_t Version() const
    {
        m_bSeen = true;
        return m_nVersion;
    }

    // True when the cell's chunk is one and the same in both grids.
    bool SharesCell(const cCellGrid& other, int32_t index) const
    {
        if (!InRange(index) || !other.InRange(index))
            return false;
        const size_t k = static_cast<size_t>(index) >> kChunkShift;
        return m_chunks[k] == other.m_chunks[k];
    }

    iterator begin()
    {
        Written();
        for (size_t k = 0; k < m_chunks.size(); ++k)
            Own(k);
        return iterator(this, 0);
    }
    iterator end() { return iterator(this, m_size); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_size); }

private:
    using Chunk = std::vector<T>;

    static uint64_t NextVersion()
    {
        static std::atomic<uint64_t> s_next{0};
        return ++s_next;
    }
    // A write to come: a version that a reader or a copy has seen is
    // replaced by a new one.
    void Written()
    {
        if (m_bSeen) {
            m_nVersion = NextVersion();
            m_bSeen = false;
        }
    }

    // Chunk k made the grid's own (copied when another grid holds it too).
    Chunk& Own(size_t k)
    {
        std::shared_ptr<Chunk>& p = m_chunks[k];
        if (p.use_count() != 1)
            p = std::make_shared<Chunk>(*p);
        return *p;
    }
    T& Bad(int32_t index)
    {
        ReportBadIndex('V', index, Count(), static_cast<int32_t>(sizeof(T)));
        return BadIndexScratch<T>();
    }

    std::vector<std::shared_ptr<Chunk>> m_chunks;
    size_t m_size = 0;
    uint64_t m_nVersion = NextVersion();
    mutable bool m_bSeen = false;
};
