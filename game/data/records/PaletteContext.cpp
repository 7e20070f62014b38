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
    cPaletteLengths n;
    n.m_nCommonBlocks = common.BlockCount();
    n.m_nCommonCharas = common.CharaCount();
    n.m_nCommonItems = common.ItemCount();
    n.m_nStageBlocks = stage.BlockCount();
    n.m_nStageCharas = stage.CharaCount();
    n.m_nStageItems = stage.ItemCount();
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
