/*
 * Keeps a map whose cells lie in one flat array with rows padded to a power of two, so a cell is
 * found with a shift instead of a multiplication. Size, pitch, pitch shift and cell array describe
 * the same grid and have to change together, which SetSize and RepairGrid take care of. Loading
 * fills a scratch map in file order, lays the grid out again if its pitch or cell count disagrees
 * with the size, validates it and only then replaces the current map. Saving validates first and
 * writes the parts in the order LoadInto reads them.
 */
#include "game/data/records/EdWorldMap.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/log/Log.h"
#include "common/util/MesBox.h"
#include "game/data/records/ListLimits.h"

cEdWorldMap::cEdWorldMap()
{
    EnsureDeclared(g_nDataVersion);
    SetDefault();
}

cEdWorldMap::cEdWorldMap(const cEdWorldMap& src) : cSerialData()
{
    *this = src;
    EnsureDeclared(g_nDataVersion);
}

// The order of these calls is the order of the values in the file, so moving one would make
// existing maps read into the wrong members.
void cEdWorldMap::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_nWidth);
    AddField(&m_nHeight);
    AddField(&m_nPitch);
    AddField(&m_nPitchShift);
    AddField(&m_nStartX);
    AddField(&m_nStartY);
    AddField(&m_nBgColour);
    AddField(&m_bUseBgImage);
    AddString(&m_strName);
    AddString(&m_strBgImage);
}

void cEdWorldMap::SetDefault()
{
    Reset();
    m_strName = "ワールド";
    m_nStartX = 9;
    m_nStartY = 7;
    m_nBgColour = 16;
    m_bUseBgImage = 0;
    // Existing chips keep what the steps below do not set.
    m_Chips.resize(kWorldMapDefaultChips);
    for (int32_t i = 0; i < kWorldMapDefaultChips; ++i) {
        cEdWorldChip& c = m_Chips.At(i);
        c.m_nGraphic = i;
        c.m_bImpassable = i < 5 ? 1 : 0;
        c.m_strName = i < 5 ? "通行不可" : "通行可";
    }
    // Reset left an empty size, so the grid is built anew.
    m_Cells.clear();
    // With the cells cleared above, SetSize finds no old grid to carry over and shows no debug
    // box. The 20 x 15 map gets shift 5 and pitch 32, so 480 cells, all 0.
    SetSize(20, 15);
    m_Events.clear();
    m_Templates.clear();
    cEdWorldEvent& t = m_Templates.emplace_back();
    t.m_strName = "デフォルト";
}

// Starts from width - 1 so that an exact power of two is not doubled: 16 gives 4 (pitch 16), while
// 20 runs through 19, 9, 4, 2, 1 and gives 5 (pitch 32). Width 1 gives 0, a pitch of 1.
int32_t cEdWorldMap::PitchShiftFor(int32_t width)
{
    int32_t shift = 0;
    for (int32_t w = width - 1; w > 0; w /= 2)
        ++shift;
    return shift;
}

bool cEdWorldMap::SetSize(int32_t width, int32_t height)
{
    if (width == 0 || height == 0) {
        DebugBoxF("SetSize()で 0 を指定しました！");
        return false;
    }
    // Negative sizes and sizes past the bound are refused as quietly.
    if (width < 0 || height < 0 || width > kWorldMapMaxWidth || height > kWorldMapMaxHeight)
        return false;

    cCheckedVector<int32_t> old;
    // Taken before the members are overwritten; the copy below needs the old shift to find the old
    // rows.
    const int32_t oldWidth = m_nWidth, oldHeight = m_nHeight, oldShift = m_nPitchShift;
    if (!m_Cells.empty()) {
        DebugBoxF("nBeforeWidth = %d,nBeforePitch = %d,nBeforePitch_Shift = %d", m_nWidth, m_nPitch, m_nPitchShift);
        old.swap(m_Cells);
    }
    m_nWidth = width;
    m_nHeight = height;
    m_nPitchShift = PitchShiftFor(width);
    m_nPitch = 1 << m_nPitchShift;
    m_Cells.clear();
    m_Cells.resize(static_cast<size_t>(m_nPitch) * static_cast<size_t>(m_nHeight), 0);
    // A shift outside 0 to 30 cannot belong to a usable pitch, so the old cells are then dropped
    // and the new grid stays 0.
    if (!old.empty() && oldShift >= 0 && oldShift < 31) {
        // Only the overlap is copied, each side with its own shift. Going from 20 x 15 to 40 x 10
        // copies 10 rows of 20 cells, and cell (3, 2) moves from element 67 (shift 5) to 131
        // (shift 6).
        const int32_t rows = std::min(oldHeight, height), cols = std::min(oldWidth, width);
        for (int32_t i = 0; i < rows; ++i) {
            for (int32_t j = 0; j < cols; ++j) {
                // An old grid shorter than its size (set by hand) gives 0.
                const int64_t from = (static_cast<int64_t>(i) << oldShift) + j;
                if (from < old.Count())
                    m_Cells.At((i << m_nPitchShift) + j) = old.At(static_cast<int32_t>(from));
            }
        }
    }
    return true;
}

// The pointer refers to the element inside m_Events, so do not keep it while events are added or
// removed.
cEdWorldEvent* cEdWorldMap::FindEventAt(int32_t x, int32_t y)
{
    for (auto& e : m_Events)
        if (e.m_nX == x && e.m_nY == y)
            return &e;
    return nullptr;
}

void cEdWorldMap::Validate()
{
    // A start left of or above the map is as unusable as one past it.
    if (m_nStartX >= m_nWidth)
        m_nStartX = m_nWidth - 1;
    if (m_nStartY >= m_nHeight)
        m_nStartY = m_nHeight - 1;
    // Raised to 0 last: on a map of width 0 the step above yields -1, and this brings it back to
    // 0.
    m_nStartX = std::max(m_nStartX, 0);
    m_nStartY = std::max(m_nStartY, 0);
    for (auto& c : m_Chips)
        c.Validate();
    // The index advances only when the event stays, because a removal moves the next event into
    // position i. On a map 20 wide, columns 0 to 19 stay and an event at column 20 goes.
    for (int32_t i = 0; i < m_Events.Count();) {
        cEdWorldEvent& e = m_Events.At(i);
        e.Validate();
        if (e.m_nX < 0 || e.m_nY < 0 || e.m_nX >= m_nWidth || e.m_nY >= m_nHeight)
            m_Events.RemoveAt(i);
        else
            ++i;
    }
    // Templates are not tied to a cell, so their position is not checked against the size.
    for (auto& t : m_Templates)
        t.Validate();
}

bool cEdWorldMap::Load(cDataFile& file)
{
    // Read into a scratch map, so that a damaged file changes nothing here.
    cEdWorldMap map;
    if (!map.LoadInto(file))
        return false;
    // Moved, not copied: a large map is not held twice.
    *this = std::move(map);
    return true;
}

bool cEdWorldMap::LoadInto(cDataFile& file)
{
    if (!cSerialData::Load(file) || !ReadChipList(m_Chips, file))
        return false;
    uint32_t n = 0;
    if (!file.ReadCount(n, 4))
        return false;
    m_Cells.clear();
    m_Cells.resize(n, 0);
    if (!file.Read(m_Cells.data(), static_cast<size_t>(n) * 4))
        return false;
    // One placed event per cell of a map the editor makes.
    if (!ReadEventList(m_Events, file, kMaxWorldMapWidth * kMaxWorldMapHeight) ||
        !ReadEventList(m_Templates, file, kMaxWorldTemplates))
        return false;
    // Checked before the shift is used: a width of at most 1024 gives a shift of at most 10, so
    // the pitch below cannot overflow.
    if (m_nWidth < 1 || m_nHeight < 1 || m_nWidth > kWorldMapMaxWidth || m_nHeight > kWorldMapMaxHeight) {
        ReportLog("WorldMap : 大きさ %d x %d は読み込めません", m_nWidth, m_nHeight);
        return false;
    }
    const int32_t shift = PitchShiftFor(m_nWidth);
    // A 20 x 15 map passes with shift 5, pitch 32 and 480 cells; with 300 cells it is laid out
    // again. The product is formed in 64 bits to compare with a count from the file.
    if (m_nPitchShift != shift || m_nPitch != (1 << shift) ||
        static_cast<int64_t>(n) != (static_cast<int64_t>(m_nHeight) << shift))
        RepairGrid(m_nPitch, m_nPitchShift);
    Validate();
    return true;
}

// Needs a size already checked by LoadInto. A 20 wide map stored with pitch 64 and shift 6 has
// cell (3, 2) read from element 131 and written to 67; cells past the end of the stored data stay
// 0.
void cEdWorldMap::RepairGrid(int32_t storedPitch, int32_t storedShift)
{
    ReportLog("WorldMap : セル %d 個 (ピッチ %d) を %d x %d のマップに合わせました", m_Cells.Count(), storedPitch,
              m_nWidth, m_nHeight);
    // Rows are read at the stored pitch when it is a consistent power of two
    // at least as wide as the map, else at the pitch the width gives.
    const bool storedUsable = storedShift >= 0 && storedShift < 31 && storedPitch == (1 << storedShift) &&
                              storedPitch >= m_nWidth;
    const int32_t fromShift = storedUsable ? storedShift : PitchShiftFor(m_nWidth);
    cCheckedVector<int32_t> old;
    old.swap(m_Cells);
    m_nPitchShift = PitchShiftFor(m_nWidth);
    m_nPitch = 1 << m_nPitchShift;
    m_Cells.resize(static_cast<size_t>(m_nPitch) * static_cast<size_t>(m_nHeight), 0);
    for (int32_t y = 0; y < m_nHeight; ++y) {
        for (int32_t x = 0; x < m_nWidth; ++x) {
            const int64_t from = (static_cast<int64_t>(y) << fromShift) + x;
            if (from < old.Count())
                m_Cells.At((y << m_nPitchShift) + x) = old.At(static_cast<int32_t>(from));
        }
    }
}

// Validating changes this map as well as the file: events outside the map are gone from memory
// afterwards.
bool cEdWorldMap::Save(cDataFile& file)
{
    Validate();
    if (!cSerialData::Save(file) || !SaveRecordList(file, m_Chips))
        return false;
    file.WriteU32(static_cast<uint32_t>(m_Cells.size()));
    file.Write(m_Cells.data(), m_Cells.size() * 4);
    return SaveRecordList(file, m_Events) && SaveRecordList(file, m_Templates);
}

// "w1-1.txt" becomes "w1." and "w1-2.txt" becomes "w1-2.". Text after the last "-1" is dropped
// too, so "w3-12.txt" gives "w3.". Null or empty input gives ".".
cString WorldStageKey(const char* file)
{
    std::string key = file ? file : "";
    const size_t dot = key.rfind('.');
    if (dot != std::string::npos)
        key.resize(dot);
    const size_t one = key.rfind("-1");
    if (one != std::string::npos) {
        key.resize(one + 1);
        key[one] = '.';
    } else {
        key += '.';
    }
    return cString(key);
}

// Only the page's file name is turned into a key here, so the argument must already be one: "w1."
// matches a page starting "w1-1.txt", but passing that file name does not.
bool cEdWorldMap::HasStage(const char* key) const
{
    for (const cEdWorldEvent& e : m_Events)
        for (const cEdWorldEventPage& p : e.m_Pages)
            if (p.m_nType == 0 && WorldStageKey(p.m_strStartStage.c_str()) == key)
                return true;
    return false;
}
