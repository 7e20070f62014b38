#include "editor/data/StageDocument.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/log/Log.h"
#include "common/util/MesBox.h"
#include "editor/data/EdDefaults.h"
#include "editor/data/EdInherit.h"
#include "editor/data/PrjOption.h"
#include "game/data/records/EdPaletteLists.h"
#include "game/data/records/FlowShareScope.h"

namespace {

template <class T>
bool IsOccupied(const T& record)
{
    return record.m_sGraphic != 0;
}

bool IsPlayer(const cEdChara& c)
{
    return c.m_sGraphic != 0 && c.m_byOperation == 0;
}

// A grid that matches the stage's size (a stage the game built has none).
template <class T>
bool GridFits(const cCellGrid<T>& grid, int32_t pitchExp, int32_t height)
{
    if (pitchExp < 0 || pitchExp > 9 || height < 1 || height > kMaxStageCells)
        return false;
    return grid.size() == (static_cast<size_t>(1) << pitchExp) * static_cast<size_t>(height);
}

// min(value, size - less): limits are only lowered.
int32_t Lowered(int32_t value, int32_t size, int32_t less)
{
    return std::min(value, size - less);
}

void ClampScrollLimits(cEdStage& s)
{
    s.m_nScrollLeft = Lowered(s.m_nScrollLeft, s.m_nWidth, 20);
    s.m_nScrollRight = Lowered(s.m_nScrollRight, s.m_nWidth, 1);
    s.m_nScrollTop = Lowered(s.m_nScrollTop, s.m_nHeight, 15);
    s.m_nScrollBottom = Lowered(s.m_nScrollBottom, s.m_nHeight, 1);
}

// The grids of the stage's current size, every cell empty.
void ResetGrids(cEdStage& s)
{
    const size_t n = static_cast<size_t>(std::max(s.m_nPitch * s.m_nHeight, 0));
    s.m_BlockGrid.Reset(n);
    s.m_CharaGrid.Reset(n);
    s.m_ItemGrid.Reset(n);
}

// Old cell (x, y) lands on new cell (x + dx, y + dy) when that lies inside.
template <class T>
void CopyOverlap(const cCellGrid<T>& from, int32_t fromExp, int32_t fromW, int32_t fromH,
                 cCellGrid<T>& to, int32_t toExp, int32_t toW, int32_t toH, int32_t dx, int32_t dy)
{
    for (int32_t y = 0; y < fromH; ++y) {
        const int32_t ny = y + dy;
        if (ny < 0 || ny >= toH)
            continue;
        for (int32_t x = 0; x < fromW; ++x) {
            const int32_t nx = x + dx;
            if (nx < 0 || nx >= toW)
                continue;
            to.At((ny << toExp) + nx) = from.At((y << fromExp) + x);
        }
    }
}

// A palette list or a grid (every chunk of which becomes its own).
template <class L>
void ValidateGrid(L& grid, const cPaletteContext& ctx, bool links)
{
    for (auto& e : grid) {
        if (links)
            e.ValidateLinks(ctx);
        else
            e.Validate(ctx);
    }
}

// ApplyInherit on every entry of list whose inheritance kind is kind (and,
// with occupiedOnly, whose graphic is set). Entries are read before they are
// written, so a grid's chunks without such entries stay shared.
template <class L>
void ApplyInheritOf(L& list, int8_t kind, bool occupiedOnly, const cPaletteContext& ctx)
{
    const L& view = list;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const auto& e = view.At(i);
        if (e.m_byInheritKind == kind && (!occupiedOnly || IsOccupied(e)))
            list.At(i).ApplyInherit(ctx);
    }
}

template <class T>
void ApplyInheritLayer(cCheckedVector<T>& palette, cCellGrid<T>& grid, const cPaletteContext& ctx)
{
    ApplyInheritOf(palette, 1, false, ctx);
    ApplyInheritOf(grid, 1, true, ctx);
    ApplyInheritOf(grid, 2, true, ctx);
}

// Inheritance applied to every occupied cell (validated first with
// bValidate), and each occupied cell given its position; charas get their
// carried item index.
template <class T>
void PrepareCells(cEdStage& s, cCellGrid<T>& grid, const cPaletteContext& ctx, bool bValidate)
{
    for (int32_t y = 0; y < s.m_nHeight; ++y) {
        for (int32_t x = 0; x < s.m_nWidth; ++x) {
            T& e = grid.At(CellIndex(s, x, y));
            if (!IsOccupied(e))
                continue;
            if (bValidate) {
                e.Validate(ctx);
                e.ValidateLinks(ctx);
            }
            e.ApplyInherit(ctx);
            e.m_sCellX = static_cast<int16_t>(x);
            e.m_sCellY = static_cast<int16_t>(y);
        }
    }
}

// A computer chara that carries the item in its cell names that item's
// position among the items written (occupied item cells in row order);
// every other chara names none.
void SetCarriedItems(cEdStage& s)
{
    int32_t items = 0;
    for (int32_t y = 0; y < s.m_nHeight; ++y) {
        for (int32_t x = 0; x < s.m_nWidth; ++x) {
            const int32_t i = CellIndex(s, x, y);
            cEdChara& c = s.m_CharaGrid.At(i);
            const bool item = IsOccupied(s.m_ItemGrid.At(i));
            if (IsOccupied(c))
                c.m_nHeldItem = (c.m_byOperation == 1 && c.m_bCarryItem != 0 && item) ? items : -1;
            if (item)
                ++items;
        }
    }
}

// Occupied cells in row order, copied or moved into list; the cells' order
// in list is the file's.
template <class T>
void Collect(cEdStage& s, cCellGrid<T>& grid, cCheckedVector<T>& list, bool move)
{
    list.clear();
    for (int32_t y = 0; y < s.m_nHeight; ++y) {
        for (int32_t x = 0; x < s.m_nWidth; ++x) {
            T& e = grid.At(CellIndex(s, x, y));
            if (!IsOccupied(e))
                continue;
            if (move)
                list.push_back(std::move(e));
            else
                list.push_back(e);
        }
    }
}

// Moves list back into the cells it was collected from.
template <class T>
void Return(cEdStage& s, cCellGrid<T>& grid, cCheckedVector<T>& list)
{
    for (auto& e : list)
        grid.At(CellIndex(s, e.m_sCellX, e.m_sCellY)) = std::move(e);
    list.clear();
}

// The grids lent to the placed lists for one write.
class cGridLoan {
public:
    explicit cGridLoan(cEdStage& s) : m_s(s)
    {
        Collect(s, s.m_BlockGrid, s.m_PlacedBlocks, true);
        Collect(s, s.m_CharaGrid, s.m_PlacedCharas, true);
        Collect(s, s.m_ItemGrid, s.m_PlacedItems, true);
    }
    ~cGridLoan()
    {
        Return(m_s, m_s.m_BlockGrid, m_s.m_PlacedBlocks);
        Return(m_s, m_s.m_CharaGrid, m_s.m_PlacedCharas);
        Return(m_s, m_s.m_ItemGrid, m_s.m_PlacedItems);
    }
    cGridLoan(const cGridLoan&) = delete;
    cGridLoan& operator=(const cGridLoan&) = delete;

private:
    cEdStage& m_s;
};

// A placed list into its grid by each record's own cell; false for a cell
// outside the stage.
template <class T>
bool Scatter(cEdStage& s, cCheckedVector<T>& list, cCellGrid<T>& grid)
{
    // Each cell's entry (the last one for its cell), then the grid built
    // with them in place.
    std::vector<int32_t> at(grid.size(), -1);
    for (int32_t i = 0; i < list.Count(); ++i) {
        const T& e = list.Raw()[static_cast<size_t>(i)];
        const int32_t x = e.m_sCellX, y = e.m_sCellY;
        if (x < 0 || x >= s.m_nWidth || y < 0 || y >= s.m_nHeight)
            return false;
        at[static_cast<size_t>(CellIndex(s, x, y))] = i;
    }
    grid.Build(grid.size(), list.Raw(), at);
    // The list's room goes too: a large stage's would stay as large again
    // as its grid.
    cCheckedVector<T>().swap(list);
    return true;
}

// A short palette list: the project's default record at index 1, inheriting
// as a new stage palette entry does (context 1).
template <class T>
void FillShortList(cCheckedVector<T>& list, int32_t kind, const T& proto, const cPaletteContext& ctx)
{
    if (list.Count() >= 2)
        return;
    list.resize(2);
    list.At(1) = proto;
    SetInherit(list.At(1), kind, PrjOption.DefInheritSource(1, kind), 1, PrjOption.DefInheritCheck(1, kind), ctx);
}

// Every cell of the three grids prepared for writing (validated first with
// bValidate), then the carried items.
void PrepareGrids(cEdStage& s, bool bValidate)
{
    const cPaletteContext ctx = s.Palettes();
    PrepareCells(s, s.m_BlockGrid, ctx, bValidate);
    PrepareCells(s, s.m_CharaGrid, ctx, bValidate);
    PrepareCells(s, s.m_ItemGrid, ctx, bValidate);
    SetCarriedItems(s);
}

} // namespace

void CalcGridPitch(int32_t width, int32_t& pitch, int32_t& shift)
{
    shift = 0;
    for (int32_t w = width - 1; w > 0; w /= 2)
        ++shift;
    pitch = 1 << shift;
}

bool SetSize(cEdStage& s, int32_t width, int32_t height, int32_t extendLeft, int32_t extendTop)
{
    ErrorLog("SetSize In");
    if (width == 0 || height == 0) {
        DebugBoxF("%s", "SetSize()で 0 を指定しました！");
        return false;
    }
    if (width < 0 || height < 0 || width > kMaxStageCells || height > kMaxStageCells)
        return false;

    const int32_t oldW = s.m_nWidth, oldH = s.m_nHeight, oldExp = s.m_nPitchExp;
    const bool copy = GridFits(s.m_BlockGrid, oldExp, oldH) && GridFits(s.m_CharaGrid, oldExp, oldH) &&
                      GridFits(s.m_ItemGrid, oldExp, oldH) && oldW >= 1 && oldW <= (1 << oldExp);
    const int32_t dx = extendLeft ? width - oldW : 0;
    const int32_t dy = extendTop ? height - oldH : 0;

    int32_t px = -1, py = -1;
    cEdChara player;
    if (copy && FindPlayer(s, px, py))
        player = s.m_CharaGrid.At(CellIndex(s, px, py));

    cCellGrid<cEdBlock> blocks;
    cCellGrid<cEdChara> charas;
    cCellGrid<cEdItem> items;
    blocks.swap(s.m_BlockGrid);
    charas.swap(s.m_CharaGrid);
    items.swap(s.m_ItemGrid);

    s.m_nWidth = width;
    s.m_nHeight = height;
    s.m_nPixelWidth = width * 32;
    s.m_nPixelHeight = height * 32;
    CalcGridPitch(width, s.m_nPitch, s.m_nPitchExp);
    ResetGrids(s);

    if (copy) {
        CopyOverlap(blocks, oldExp, oldW, oldH, s.m_BlockGrid, s.m_nPitchExp, width, height, dx, dy);
        CopyOverlap(charas, oldExp, oldW, oldH, s.m_CharaGrid, s.m_nPitchExp, width, height, dx, dy);
        CopyOverlap(items, oldExp, oldW, oldH, s.m_ItemGrid, s.m_nPitchExp, width, height, dx, dy);
        // The stage keeps its player: one that the change cut off stands at
        // the new grid's first cell.
        const int32_t nx = px + dx, ny = py + dy;
        if (px >= 0 && (nx < 0 || nx >= width || ny < 0 || ny >= height))
            s.m_CharaGrid.At(0) = player;
    }
    ClampScrollLimits(s);
    return true;
}

bool FindPlayer(const cEdStage& s, int32_t& x, int32_t& y)
{
    x = y = -1;
    if (!GridFits(s.m_CharaGrid, s.m_nPitchExp, s.m_nHeight))
        return false;
    for (int32_t row = 0; row < s.m_nHeight; ++row) {
        for (int32_t col = 0; col < s.m_nWidth && col < s.m_nPitch; ++col) {
            if (IsPlayer(s.m_CharaGrid.At(CellIndex(s, col, row)))) {
                x = col;
                y = row;
                return true;
            }
        }
    }
    return false;
}

bool HasPlayer(const cEdStage& s)
{
    int32_t x, y;
    return FindPlayer(s, x, y);
}

void KeepOnePlayer(cEdStage& s)
{
    const cCellGrid<cEdChara>& grid = s.m_CharaGrid;
    int32_t last = -1;
    for (int32_t i = 0; i < grid.Count(); ++i)
        if (IsPlayer(grid.At(i)))
            last = i;
    for (int32_t i = 0; i < last; ++i) {
        if (IsPlayer(grid.At(i))) {
            cEdChara& c = s.m_CharaGrid.At(i);
            c.SetDefault();
            c.m_sGraphic = 0;
        }
    }
}

void SetCharaAt(cEdStage& s, int32_t cellIndex, const cEdChara& chara)
{
    cEdChara placed = chara;
    if (placed.m_InheritFlags.Count() > 1)
        placed.m_InheritFlags.At(1) = 0;
    // Cells are read through the const grid: only the cells written become
    // the grid's own.
    const cCellGrid<cEdChara>& grid = s.m_CharaGrid;
    const bool newPlayer = IsPlayer(placed);
    const bool oldPlayer = IsPlayer(grid.At(cellIndex));
    if (!(oldPlayer && newPlayer)) {
        if (oldPlayer) {
            // The displaced player moves to the first empty cell, or to cell 0
            // when every cell is taken.
            int32_t to = 0;
            bool found = false;
            for (int32_t y = 0; y < s.m_nHeight && !found; ++y)
                for (int32_t x = 0; x < s.m_nWidth && !found; ++x) {
                    const int32_t i = CellIndex(s, x, y);
                    if (i != cellIndex && !IsOccupied(grid.At(i))) {
                        to = i;
                        found = true;
                    }
                }
            const cEdChara player = grid.At(cellIndex);
            s.m_CharaGrid.At(to) = player;
        }
        if (newPlayer) {
            const cEdChara empty = s.m_Charas.empty() ? cEdChara() : s.m_Charas.At(0);
            bool done = false;
            for (int32_t y = 0; y < s.m_nHeight && !done; ++y) {
                for (int32_t x = 0; x < s.m_nWidth; ++x) {
                    const int32_t i = CellIndex(s, x, y);
                    if (IsPlayer(grid.At(i))) {
                        s.m_CharaGrid.At(i) = empty;
                        done = true;
                        break;
                    }
                }
            }
        }
    }
    s.m_CharaGrid.At(cellIndex) = placed;
}

void ValidateAll(cEdStage& s)
{
    const cPaletteContext ctx = s.Palettes();
    for (bool links : {false, true}) {
        ValidateGrid(s.m_Blocks, ctx, links);
        ValidateGrid(s.m_Charas, ctx, links);
        ValidateGrid(s.m_Items, ctx, links);
        ValidateGrid(s.m_BlockGrid, ctx, links);
        ValidateGrid(s.m_CharaGrid, ctx, links);
        ValidateGrid(s.m_ItemGrid, ctx, links);
    }
}

void ApplyInheritBlocks(cEdStage& s) { ApplyInheritLayer(s.m_Blocks, s.m_BlockGrid, s.Palettes()); }
void ApplyInheritCharas(cEdStage& s) { ApplyInheritLayer(s.m_Charas, s.m_CharaGrid, s.Palettes()); }
void ApplyInheritItems(cEdStage& s) { ApplyInheritLayer(s.m_Items, s.m_ItemGrid, s.Palettes()); }
void ApplyStageInheritBlocks(cEdStage& s) { ApplyInheritOf(s.m_BlockGrid, 2, true, s.Palettes()); }
void ApplyStageInheritCharas(cEdStage& s) { ApplyInheritOf(s.m_CharaGrid, 2, true, s.Palettes()); }
void ApplyStageInheritItems(cEdStage& s) { ApplyInheritOf(s.m_ItemGrid, 2, true, s.Palettes()); }

void EdNormalize(cEdStage& s, bool bGrids)
{
    const cPaletteContext ctx = s.Palettes();
    FillShortList(s.m_Blocks, INHERIT_RECORD_BLOCK, PrjOption.m_DefaultBlock, ctx);
    FillShortList(s.m_Charas, INHERIT_RECORD_CHARA, PrjOption.m_DefaultChara, ctx);
    FillShortList(s.m_Items, INHERIT_RECORD_ITEM, PrjOption.m_DefaultItem, ctx);
    // Limits, hit values, the music index, palette entries (and placed
    // lists, empty here) as the game does it.
    s.Normalize();
    if (!bGrids)
        return;
    for (bool links : {false, true}) {
        ValidateGrid(s.m_BlockGrid, ctx, links);
        ValidateGrid(s.m_CharaGrid, ctx, links);
        ValidateGrid(s.m_ItemGrid, ctx, links);
    }
}

void EdSetDefault(cEdStage& s)
{
    s.SetDefault();
    SetSize(s, 20, 15, 0, 0);
    s.m_ValInfos.clear();
    s.m_ValInfos.resize(255);
    for (auto& v : s.m_ValInfos)
        EdSetDefault(v);
}

void GridsToPlaced(cEdStage& s)
{
    if (!GridFits(s.m_BlockGrid, s.m_nPitchExp, s.m_nHeight))
        ResetGrids(s);
    PrepareGrids(s, false);
    Collect(s, s.m_BlockGrid, s.m_PlacedBlocks, false);
    Collect(s, s.m_CharaGrid, s.m_PlacedCharas, false);
    Collect(s, s.m_ItemGrid, s.m_PlacedItems, false);
}

bool EdSaveStage(cEdStage& s, cDataFile& file)
{
    if (!GridFits(s.m_BlockGrid, s.m_nPitchExp, s.m_nHeight) && !SetSize(s, s.m_nWidth, s.m_nHeight, 0, 0))
        return false;
    // Only the cells written are validated, each as the grids are prepared:
    // the others (empty cells, spare columns) never reach the file. Charas
    // that share their flows validate and write them once.
    cFlowShareScope shared;
    EdNormalize(s, false);
    PrepareGrids(s, true);
    cGridLoan loan(s);
    return s.Save(file);
}

bool PlacedToGrids(cEdStage& s)
{
    const int32_t w = s.m_nWidth, h = s.m_nHeight;
    if (w < 1 || h < 1 || w > kMaxStageCells || h > kMaxStageCells)
        return false;
    s.m_BlockGrid.clear();
    s.m_CharaGrid.clear();
    s.m_ItemGrid.clear();
    if (!SetSize(s, w, h, 0, 0))
        return false;
    return Scatter(s, s.m_PlacedBlocks, s.m_BlockGrid) && Scatter(s, s.m_PlacedCharas, s.m_CharaGrid) &&
           Scatter(s, s.m_PlacedItems, s.m_ItemGrid);
}

bool EdLoadStage(cEdStage& s, cDataFile& file)
{
    cPaletteScope scope(s.Palettes());
    if (!s.Load(file) || !PlacedToGrids(s))
        return false;
    EdNormalize(s, false);
    return true;
}

bool EdLoadStageFile(cEdStage& stage, const char* path)
{
    cEdStage fresh;
    cDataFile* f = OpenDataFileForRead(path);
    if (!f)
        return false;
    bool ok = EdLoadStage(fresh, *f);
    ok = CloseDataFile(f) && ok;
    if (!ok)
        return false;
    // The wheel direction is the editor's, not the file's: files before 208
    // reset it.
    fresh.m_nWheelDir = g_nFileVersion < 208 ? 0 : stage.m_nWheelDir;
    fresh.m_strFilePath = path;
    stage.Swap(fresh);
    return true;
}
