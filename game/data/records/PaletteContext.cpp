#include "game/data/records/PaletteContext.h"

#include "game/data/records/EdBlock.h"
#include "game/data/records/EdChara.h"
#include "game/data/records/EdItem.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"

namespace {
// Each thread has its own innermost scope: the stage loader thread resolves
// against the palettes its caller handed it, never another thread's.
thread_local const cPaletteContext* t_pCurrent = nullptr;

template <class T>
int32_t CountOf(const cCheckedVector<T>* list)
{
    return PaletteListLength(list);
}
}

cLoadingPaletteList& LoadingPaletteList()
{
    thread_local cLoadingPaletteList loading;
    return loading;
}

int32_t cPaletteLists::BlockCount() const { return CountOf(pBlocks); }
int32_t cPaletteLists::CharaCount() const { return CountOf(pCharas); }
int32_t cPaletteLists::ItemCount() const { return CountOf(pItems); }

const cPaletteLists* cPaletteContext::Select(int32_t kind) const
{
    if (kind == 1)
        return &common;
    if (kind == 2)
        return &stage;
    return nullptr;
}

cPaletteLengths cPaletteContext::Lengths() const
{
    // Asked for every entry a save or load checks: one look at the list being
    // read serves all six.
    const cLoadingPaletteList& loading = LoadingPaletteList();
    cPaletteLengths n;
    n.m_nCommonBlocks = PaletteListLength(common.pBlocks, loading);
    n.m_nCommonCharas = PaletteListLength(common.pCharas, loading);
    n.m_nCommonItems = PaletteListLength(common.pItems, loading);
    n.m_nStageBlocks = PaletteListLength(stage.pBlocks, loading);
    n.m_nStageCharas = PaletteListLength(stage.pCharas, loading);
    n.m_nStageItems = PaletteListLength(stage.pItems, loading);
    return n;
}

cPaletteContext GlobalPalettes()
{
    cPaletteContext ctx;
    ctx.common = CommonPalette.Lists();
    ctx.stage = Stage.PaletteLists();
    return ctx;
}

const cPaletteContext& CurrentPalettes()
{
    if (t_pCurrent)
        return *t_pCurrent;
    // The globals live for the whole program, so their lists' addresses never
    // change; one context per thread serves every call.
    thread_local const cPaletteContext s_global = GlobalPalettes();
    return s_global;
}

cPaletteScope::cPaletteScope(const cPaletteContext& ctx) : m_ctx(ctx), m_pPrev(t_pCurrent)
{
    t_pCurrent = &m_ctx;
}

cPaletteScope::~cPaletteScope()
{
    t_pCurrent = m_pPrev;
}
