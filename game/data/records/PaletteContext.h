// cPaletteContext: the palettes that palette entries refer to. An entry names
// its parent (and a block the item it gives) by palette kind and index: kind 1
// an entry of the common palette, kind 2 an entry of the current stage's
// palette. The game's own records look both up in its globals CommonPalette
// and Stage; a caller that holds other palettes (a stage being loaded into a
// new object, the editor's documents) hands them in, either directly to the
// entry operations or for a stretch of code through cPaletteScope.
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"
#include "game/data/records/PaletteLengths.h"

class cEdBlock;
class cEdChara;
class cEdItem;

// The three entry lists of one palette; a null list counts as empty.
struct cPaletteLists {
    cCheckedVector<cEdBlock>* pBlocks = nullptr;
    cCheckedVector<cEdChara>* pCharas = nullptr;
    cCheckedVector<cEdItem>* pItems = nullptr;

    int32_t BlockCount() const;
    int32_t CharaCount() const;
    int32_t ItemCount() const;
    // The list of an entry class (cEdBlock, cEdChara or cEdItem); may be null.
    template <class T>
    cCheckedVector<T>* List() const;
};

template <>
inline cCheckedVector<cEdBlock>* cPaletteLists::List<cEdBlock>() const { return pBlocks; }
template <>
inline cCheckedVector<cEdChara>* cPaletteLists::List<cEdChara>() const { return pCharas; }
template <>
inline cCheckedVector<cEdItem>* cPaletteLists::List<cEdItem>() const { return pItems; }

struct cPaletteContext {
    cPaletteLists common;  // kind 1
    cPaletteLists stage;   // kind 2

    // The palette named by an inherit kind or palette reference (1 common, 2
    // stage); null for any other kind.
    const cPaletteLists* Select(int32_t kind) const;
    // The six list lengths, as the command records check their references.
    cPaletteLengths Lengths() const;
};

// A palette list being read fills as its entries load, yet counts as long as
// its file says from the start: an entry that names a later entry of the same
// list as its parent keeps the reference and inherits a default entry, as if
// the list had been filled with default entries first. One list at a time per
// thread.
struct cLoadingPaletteList {
    const void* list = nullptr;
    int32_t length = 0;
};
cLoadingPaletteList& LoadingPaletteList();

class cLoadingPaletteScope {
public:
    cLoadingPaletteScope(const void* list, int32_t length) : m_prev(LoadingPaletteList())
    {
        LoadingPaletteList().list = list;
        LoadingPaletteList().length = length;
    }
    ~cLoadingPaletteScope() { LoadingPaletteList() = m_prev; }
    cLoadingPaletteScope(const cLoadingPaletteScope&) = delete;
    cLoadingPaletteScope& operator=(const cLoadingPaletteScope&) = delete;

private:
    cLoadingPaletteList m_prev;
};

// The length of a palette list (its file's count while it loads); 0 for null.
template <class T>
int32_t PaletteListLength(const cCheckedVector<T>* list, const cLoadingPaletteList& loading)
{
    if (!list)
        return 0;
    if (loading.list == list && loading.length > list->Count())
        return loading.length;
    return list->Count();
}
template <class T>
int32_t PaletteListLength(const cCheckedVector<T>* list)
{
    return PaletteListLength(list, LoadingPaletteList());
}

// Entry index of a palette list; while the list loads, an entry not yet
// loaded is a default entry.
template <class T>
const T& PaletteListEntry(cCheckedVector<T>& list, int32_t index)
{
    if (index >= list.Count() && LoadingPaletteList().list == &list && index < LoadingPaletteList().length) {
        static const T kDefault;
        return kDefault;
    }
    return list.At(index);
}

// The palettes of the calling thread: those of the innermost live
// cPaletteScope, else the game's globals (CommonPalette, Stage).
const cPaletteContext& CurrentPalettes();
// The game's globals as a context.
cPaletteContext GlobalPalettes();

// Makes a context current on this thread for the scope's lifetime.
class cPaletteScope {
public:
    explicit cPaletteScope(const cPaletteContext& ctx);
    ~cPaletteScope();
    cPaletteScope(const cPaletteScope&) = delete;
    cPaletteScope& operator=(const cPaletteScope&) = delete;

private:
    cPaletteContext m_ctx;
    const cPaletteContext* m_pPrev;
};
