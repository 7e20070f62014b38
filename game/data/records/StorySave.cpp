/*
 * Carries a run's play record between memory and its slot and challenge files, and sets up the
 * state of a new run. A load parses into a scratch record and copies it over the target only when
 * all of it was accepted; LoadSlot and LoadChallenge then apply the mode's lives rule.
 * DeclareFields and Load share the version limits: one leaves out a field an old file lacks, the
 * other supplies its value. Validate reads WorldMap and SystemData, so both must be filled before
 * a record is loaded or saved.
 */
#include "game/data/records/StorySave.h"

#include <cstdio>
#include <cstring>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/platform/SysLocalTime.h"
#include "common/record/SafeSave.h"
#include "common/util/MesBox.h"
#include "game/data/DataPaths.h"
#include "game/data/records/EdWorldMap.h"
#include "game/data/records/ListLimits.h"

namespace {

// The damage an outside file may hold beyond its own bytes: lists longer
// than the run's sizes, indexes that leave their ranges, a negative lap.
bool WithinSizes(const cStorySave& s)
{
    // Only too long is damage here: shorter lists pass, since Load fills them up afterwards. Slot
    // -1 passes too, as the value of a run never saved.
    return s.m_StoredFlags.Count() <= kStockPropertyCount && s.m_WorldCleared.Count() <= kWorldFlagCount &&
           s.m_CommonVars.Count() <= kCommonVariableCount && s.m_Stocks.Count() <= kMaxStockPlayers &&
           s.m_nSaveSlot >= -1 && s.m_nSaveSlot < kStorySlotCount && s.m_nMapFacing >= 0 && s.m_nMapFacing <= 3 &&
           s.m_nRankingItem >= 0 && s.m_nRankingItem < kRankingItemCount && s.m_nLap >= 0;
}

// A list as long as the run uses, new entries value.
void SizeList(cCheckedVector<int32_t>& list, int32_t n, int32_t value = 0) { list.resize(n, value); }

// Reads path into a scratch record; on success the target takes it.
bool LoadInto(cStorySave& target, const char* path, bool& damaged)
{
    // A false result with damaged still false means the file could not be opened, which callers
    // pass over in silence; damaged true means it opened but Load refused it.
    damaged = false;
    cDataFile* f = OpenDataFileForRead(path);
    if (!f)
        return false;
    cStorySave scratch;
    const bool ok = scratch.Load(*f);
    CloseDataFile(f);
    if (!ok) {
        damaged = true;
        return false;
    }
    target = scratch;
    return true;
}

bool SaveTo(cStorySave& record, const char* path)
{
    if (SaveRecordFileSafely(record, path))
        return true;
    ReportFileFailure("%s の保存に失敗しました！", path);
    return false;
}

cSaveTime LocalTime()
{
    const cSysLocalTime t = SysGetLocalTime();
    cSaveTime s;
    s.wYear = t.wYear;
    s.wMonth = t.wMonth;
    s.wDayOfWeek = t.wDayOfWeek;
    s.wDay = t.wDay;
    s.wHour = t.wHour;
    s.wMinute = t.wMinute;
    s.wSecond = t.wSecond;
    s.wMilliseconds = t.wMilliseconds;
    return s;
}

} // namespace

void ReportFileFailure(const char* fmt, const char* path)
{
    // The box writes the report's line; the error log keeps its own.
    ErrorLogF(fmt, path);
    ErrBoxF(fmt, path);
}

cStorySave::cStorySave()
{
    EnsureDeclared(g_nDataVersion);
    Reset();
}

cStorySave::cStorySave(const cStorySave& src) : cSerialData()
{
    // AddField takes member addresses, so the copy declares its own members; a field list taken
    // over from src would point into src.
    EnsureDeclared(g_nDataVersion);
    *this = src;
}

void cStorySave::DeclareFields(uint32_t v)
{
    // The order here is the order in the file. Later fields stand between older ones, so a version
    // test must keep its place: version 185 yields 24 of the 28 numbers, without facing, return
    // mark and previous cell.
    ClearFields();
    AddField(&m_bStockPresent);
    AddField(&m_nMapX);
    AddField(&m_nMapY);
    AddField(&m_nCurrentEvent);
    AddField(&m_nLap);
    AddField(&m_nWorld);
    AddField(&m_nArea);
    AddField(&m_nStartLives);
    AddField(&m_nLives);
    AddField(&m_nScore);
    AddField(&m_nStageScore);
    AddField(&m_nTotalScore);
    AddField(&m_nRestTime);
    AddField(&m_nClearTime);
    if (v >= 182) {
        AddField(&m_nRestHp);
        AddField(&m_nRestSp);
    }
    AddField(&m_bNumbered);
    AddField(&m_nStageBgm);
    if (v >= 166)
        AddField(&m_nStageBgmOption);
    if (v >= 194)
        AddField(&m_nMapFacing);
    if (v >= 190)
        AddField(&m_bReturnedAfterDeath);
    if (v >= 191) {
        AddField(&m_nPrevMapX);
        AddField(&m_nPrevMapY);
    }
    AddField(&m_nUnlockedWorlds);
    AddField(&m_nSaveSlot);
    if (v >= 169)
        AddField(&m_bAutoSave);
    AddField(&m_bRankingShown);
    AddField(&m_nRankingItem);
    AddString(&m_strStageKey);
    AddString(&m_strRankingName);
}

bool cStorySave::Load(cDataFile& file)
{
    const uint32_t v = g_nFileVersion;
    if (!cSerialData::Load(file) || !file.Read(&m_SaveDate, sizeof m_SaveDate))
        return false;
    // A list longer than the run keeps is refused before it is read.
    bool ok = (v < 501 || LoadPlainList(file, m_StoredFlags, kStockPropertyCount)) &&
              LoadRecordListUpTo(file, m_Stocks, kMaxStockPlayers) &&
              LoadRecordListUpTo(file, m_BestScores, kMaxBestScores) &&
              LoadRecordListUpTo(file, m_Challenge, kMaxChallengeWorlds) &&
              LoadPlainList(file, m_WorldCleared, kWorldFlagCount) &&
              LoadPlainList(file, m_CommonVars, kCommonVariableCount);
    if (!ok)
        return false;
    // Fields the file's version lacks.
    if (v < 166)
        m_nStageBgmOption = 1;
    if (v < 169)
        m_bAutoSave = 0;
    if (v < 182)
        m_nRestHp = m_nRestSp = 0;
    if (v < 190)
        m_bReturnedAfterDeath = 0;
    if (v < 191)
        m_nPrevMapX = m_nPrevMapY = 0;
    if (v < 194)
        m_nMapFacing = 0;
    // Such a file does not say which properties its stock holds, so all 25 count as held, where a
    // new run starts with none.
    if (v < 501)
        m_StoredFlags.Raw().assign(kStockPropertyCount, 1);
    // Checked before the resizing below, which would cut an overlong list to size and hide the
    // damage.
    if (!WithinSizes(*this)) {
        file.MarkDamaged();
        return false;
    }
    // Lists as long as the run uses them; the stored event is never used.
    SizeList(m_StoredFlags, kStockPropertyCount);
    SizeList(m_WorldCleared, kWorldFlagCount);
    SizeList(m_CommonVars, kCommonVariableCount);
    if (m_Stocks.empty())
        ResetPlayerStatusList(1);
    m_nCurrentEvent = -1;
    // A cell off the map or too many unlocked worlds is corrected, not refused like the values in
    // WithinSizes.
    Validate();
    return true;
}

bool cStorySave::Save(cDataFile& file)
{
    // This changes the record in play, not a copy: saving moves a cell outside the map to the
    // start cell.
    Validate();
    if (!cSerialData::Save(file))
        return false;
    file.Write(&m_SaveDate, sizeof m_SaveDate);
    // From here the order must match the reads in Load. The flag list needs no version test, since
    // a save uses the current layout.
    SavePlainList(file, m_StoredFlags);
    if (!SaveRecordList(file, m_Stocks) || !SaveRecordList(file, m_BestScores) || !SaveRecordList(file, m_Challenge))
        return false;
    SavePlainList(file, m_WorldCleared);
    SavePlainList(file, m_CommonVars);
    return true;
}

void cStorySave::Validate()
{
    // Each coordinate is corrected alone: with a width of 20 and a start column of 2, cell (25, 3)
    // becomes (2, 3).
    if (m_nMapX < 0 || m_nMapX >= WorldMap.m_nWidth)
        m_nMapX = WorldMap.m_nStartX;
    if (m_nMapY < 0 || m_nMapY >= WorldMap.m_nHeight)
        m_nMapY = WorldMap.m_nStartY;
    int32_t worlds = SystemData.m_nChallengeWorlds;
    // Clamped before the cast, since a negative count would turn into a huge size: -5 gives 0,
    // 1200 gives 999. A lowered count drops the progress entries beyond it, and the next save
    // loses them.
    worlds = worlds < 0 ? 0 : worlds > kMaxChallengeWorlds ? kMaxChallengeWorlds : worlds;
    m_Challenge.resize(static_cast<size_t>(worlds));
    if (m_nUnlockedWorlds > worlds)
        m_nUnlockedWorlds = worlds;
}

void cStorySave::Reset()
{
    cSerialData::Reset();
    m_SaveDate = cSaveTime();
    m_StoredFlags.Raw().assign(kStockPropertyCount, 0);
    ResetPlayerStatusList(1);
    m_WorldCleared.Raw().assign(kWorldFlagCount, 0);
    m_WorldCleared.At(0) = 1;
    m_CommonVars.Raw().assign(kCommonVariableCount, 0);
    // These copies are not declared fields, so they are cleared by hand.
    m_StartCommonVars.clear();
    m_nStartSpareLives = m_nStartStageScore = 0;
    m_BestScores.clear();
    m_Challenge.clear();
    m_nUnlockedWorlds = 1;
    m_nSaveSlot = -1;
    m_nCurrentEvent = -1;
    m_strRankingName = "aaa";
}

void cStorySave::ResetPlayerStatusList(int32_t n)
{
    m_Stocks.clear();
    const cPlayerStatus stock;
    for (int32_t i = 0; i < n; ++i)
        m_Stocks.push_back(stock);
}

bool cStorySave::SlotPath(char* buf, size_t size, int32_t n)
{
    if (n < 0 || n >= kStorySlotCount)
        return false;
    char digits[16];
    FormatDigits(digits, sizeof digits, n + 1, 2, true, false);
    const int len = std::snprintf(buf, size, "%s%s.dat", DataPath(PATH_STORY_PREFIX), digits);
    // snprintf returns the length it wanted, so a cut path shows as len at or above size; equal
    // already means a lost character.
    return len > 0 && static_cast<size_t>(len) < size;
}

bool cStorySave::SaveSlot(int32_t n, cCheckedVector<cSaveSlotInfo>& slots)
{
    char path[kPathBufferSize];
    if (!SlotPath(path, sizeof path, n))
        return false;
    // The date is part of the file, so it is set before the write and put back if that fails.
    const cSaveTime old = m_SaveDate;
    m_SaveDate = LocalTime();
    if (!SaveTo(*this, path)) {
        m_SaveDate = old;
        return false;
    }
    if (slots.InRange(n)) {
        slots.At(n).m_bExists = 1;
        slots.At(n).m_Date = m_SaveDate;
    }
    return true;
}

bool cStorySave::LoadSlot(int32_t n)
{
    char path[kPathBufferSize];
    if (!SlotPath(path, sizeof path, n))
        return false;
    bool damaged = false;
    if (!LoadInto(*this, path, damaged)) {
        if (damaged)
            ReportFileFailure("%s が壊れているため読み込めません！", path);
        return false;
    }
    ApplyLivesRule(PLAY_STORY);
    return true;
}

bool cStorySave::LoadChallenge()
{
    const char* path = DataPath(PATH_CHALLENGE_RECORD);
    bool damaged = false;
    if (!LoadInto(*this, path, damaged)) {
        if (damaged)
            ReportFileFailure("%s が壊れているため読み込めません！", path);
        return false;
    }
    ApplyLivesRule(PLAY_CHALLENGE);
    return true;
}

bool cStorySave::SaveChallenge() { return SaveTo(*this, DataPath(PATH_CHALLENGE_RECORD)); }

void cStorySave::ApplyLivesRule(int32_t mode)
{
    if (SystemData.m_InfiniteLives.InRange(mode) && SystemData.m_InfiniteLives.At(mode)) {
        m_nStartLives = m_nLives = kInfiniteLives;
        return;
    }
    // Infinite lives were saved but the setting is now off: with 3 initial lives 999999 becomes 3,
    // while a saved 7 stays 7.
    if (m_nLives == kInfiniteLives && SystemData.m_InitialLives.InRange(mode))
        m_nLives = SystemData.m_InitialLives.At(mode);
}

void cStorySave::SetModeLives(int32_t mode)
{
    if (SystemData.m_InfiniteLives.InRange(mode) && SystemData.m_InfiniteLives.At(mode)) {
        m_nStartLives = m_nLives = kInfiniteLives;
        return;
    }
    // The start count includes the player in play, the spare count does not: 3 gives 3 and 2. A
    // mode without an entry gets 1 and 0.
    const int32_t lives = SystemData.m_InitialLives.InRange(mode) ? SystemData.m_InitialLives.At(mode) : 1;
    m_nStartLives = lives;
    m_nLives = lives - 1;
}

void ScanSaveSlots(cCheckedVector<cSaveSlotInfo>& slots)
{
    for (int32_t n = 0; n < slots.Count(); ++n) {
        cSaveSlotInfo& info = slots.At(n);
        // Cleared first, so an entry whose file is skipped below shows as missing.
        info.m_bExists = 0;
        info.m_Date = cSaveTime();
        char path[kPathBufferSize];
        cStorySave scratch;
        bool damaged = false;
        // The whole file is loaded for its date, since only a file that loads counts as present.
        // damaged is ignored here; LoadSlot reports it.
        if (!cStorySave::SlotPath(path, sizeof path, n) || !LoadInto(scratch, path, damaged))
            continue;
        info.m_bExists = 1;
        info.m_Date = scratch.m_SaveDate;
    }
}

void NewGameData(cStorySave& data)
{
    data.Reset();
    data.m_nMapX = WorldMap.m_nStartX;
    data.m_nMapY = WorldMap.m_nStartY;
    data.m_nLap = 0;
    data.SetModeLives(PLAY_STORY);
}

int32_t CountDigits(int32_t value)
{
    // Subtracting as unsigned gives the right magnitude for -2147483648 too, which has no positive
    // int32_t.
    uint32_t m = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    int32_t n = 1;
    while (m >= 10) {
        m /= 10;
        ++n;
    }
    return n;
}

void FormatDigits(char* buf, size_t size, int32_t value, int32_t width, bool zeroPad, bool plusSign)
{
    if (!buf || size == 0)
        return;
    uint32_t m = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    if (width < 0)
        width = 0;
    // The largest magnitude, 2147483648, has 10 digits, so with this cap digits and text cannot
    // overflow: sign, 10 digits and the terminator take 12 of 16.
    if (width > 10)
        width = 10;
    char digits[12];
    int32_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m > 0 || n < width);
    char text[16];
    int32_t at = 0;
    if (value < 0)
        text[at++] = '-';
    else if (plusSign)
        text[at++] = '+';
    // Width counts digits without the sign, and the sign comes before the blanks: -7 with width 3
    // gives "-", two blanks and "7", with zeroPad "-007".
    bool significant = zeroPad;
    for (int32_t i = n - 1; i >= 0; --i) {
        significant = significant || digits[i] != '0' || i == 0;
        text[at++] = significant ? digits[i] : ' ';
    }
    text[at] = '\0';
    CopyText(buf, size, text);
}
