/*
 * Holds the editor's own settings and window placements, and reads and writes them as one record.
 * The settings are declared fields whose set depends on the file version; the placements follow
 * them as separate records. After a load, absent fields of old files get defaults, values outside
 * the editor's ranges are put back, and the palette windows' shown states are aligned, in that
 * order. Saving aligns those states too before it writes.
 */
#include "editor/data/EditConfig.h"

#include "common/log/Log.h"
#include "common/record/SafeSave.h"
#include "common/window/WindowLayout.h"
#include "game/data/DataPaths.h"

cEditConfig EditConfig;

namespace {
// A number of the file with the values the editor can set and its default.
struct cConfigRange {
    // A pointer to member lets one table describe the settings; CheckRanges applies it to its own
    // object through this->*.
    int32_t cEditConfig::*member;
    int32_t lo, hi, def;
    const char* name;
};

// The data sheets' page counts: the block sheet has one page, the chara
// sheet three and its flow page, the item sheet two.
const cConfigRange kConfigRanges[] = {
    {&cEditConfig::m_nBarHeight1, kMinBarHeight, kMaxBarHeight, kDefaultStatusBarHeight, "バーの高さ1"},
    {&cEditConfig::m_nBarHeight2, kMinBarHeight, kMaxBarHeight, kDefaultToolbarRowHeight, "バーの高さ2"},
    {&cEditConfig::m_nNewStagePalette, 0, 3, 1, "新規ステージのパレット"},
    {&cEditConfig::m_nBlockSheetPage, 0, 0, 0, "ブロックデータのページ"},
    {&cEditConfig::m_nCharaSheetPage, 0, 3, 0, "キャラデータのページ"},
    {&cEditConfig::m_nItemSheetPage, 0, 1, 0, "アイテムデータのページ"},
    {&cEditConfig::m_nWidthSide, 0, 1, 0, "横の拡張方向"},
    {&cEditConfig::m_nHeightSide, 0, 1, 0, "縦の拡張方向"},
    {&cEditConfig::m_bEditIfPlaced, 0, 1, 0, "配置済みなら編集"},
    {&cEditConfig::m_bEditBeforePlacing, 0, 1, 1, "配置直前に編集"},
    {&cEditConfig::m_bAutoWorldNumber, 0, 1, 1, "ワールド番号を自動で振り分け"},
    {&cEditConfig::m_bUseTransparent, 0, 1, 1, "透過色を使用している"},
    {&cEditConfig::m_nTransparentColor, 0, 255, 0, "透過色の色番号"},
    {&cEditConfig::m_bReplaceLine, 0, 1, 0, "線色を置換する"},
    {&cEditConfig::m_nLineColorIn, 0, 255, 1, "置換する線色"},
    {&cEditConfig::m_nLineColorOut, 0, 255, 15, "置換後の線色"},
    {&cEditConfig::m_bOutputSameAsInput, 0, 1, 0, "入力と同じ"},
};

// value back to def, told by one report line, when it lies outside lo..hi.
void KeepInRange(int32_t& value, int32_t lo, int32_t hi, int32_t def, const char* name, int32_t window = -1)
{
    // Both ends are allowed. A value outside takes def, not the nearest bound: a transparent
    // colour of 300 becomes 0, not 255. The window number only selects the wording of the report,
    // -1 meaning a setting that belongs to no window.
    if (value >= lo && value <= hi)
        return;
    if (window < 0)
        ReportLog("EditConfig : %s の値 %d は設定できる範囲 %d～%d の外なので %d にしました", name, value, lo, hi, def);
    else
        ReportLog("EditConfig : ウインドウ%d の%s の値 %d は設定できる範囲 %d～%d の外なので %d にしました", window, name,
                  value, lo, hi, def);
    value = def;
}
} // namespace

const char* const NewStagePaletteNames[] = {
    "上記ステージのパレットをそのまま使用", "データなし", "コモンパレットをコピー", "ステージパレットファイルからコピー", ""};

cEditConfig::cEditConfig() : m_Windows(EDWND_COUNT)
{
    EnsureDeclared(g_nDataVersion);
    SetDefault();
}

cEditConfig::cEditConfig(const cEditConfig& src) : cSerialData()
{
    *this = src;
    // The fields point into the object that declared them, so a copy declares its own.
    EnsureDeclared(g_nDataVersion);
}

void cEditConfig::DeclareFields(uint32_t version)
{
    // The calls below are the file layout, so their order must not change. Clearing first lets the
    // same object be declared again for another version. A version 130 file, for example, has
    // m_strOld13 but no m_strOld1, no bar heights and no extension sides.
    ClearFields();
    if (version < 129)
        AddString(&m_strOld1);
    if (version >= 73)
        AddString(&m_strLastStage);
    if (version >= 288) {
        AddField(&m_nBarHeight1);
        AddField(&m_nBarHeight2);
    }
    if (version >= 130) {
        AddString(&m_strTemplateStage);
        AddField(&m_nNewStagePalette);
        AddString(&m_strStagePaletteFile);
    }
    if (version >= 95) {
        AddField(&m_nBlockSheetPage);
        AddField(&m_nCharaSheetPage);
        AddField(&m_nItemSheetPage);
    }
    if (version >= 198) {
        AddField(&m_nWidthSide);
        AddField(&m_nHeightSide);
    }
    if (version == 130)
        AddString(&m_strOld13);
    AddField(&m_bEditIfPlaced);
    AddField(&m_bEditBeforePlacing);
    AddField(&m_bAutoWorldNumber);
    AddField(&m_bUseTransparent);
    AddField(&m_nTransparentColor);
    if (version >= 87) {
        AddField(&m_bReplaceLine);
        AddField(&m_nLineColorIn);
        AddField(&m_nLineColorOut);
    }
    AddField(&m_bOutputSameAsInput);
    AddString(&m_strOutputFolder);
}

void cEditConfig::SetDefault()
{
    Reset();
    // The current layout declares neither of these old strings, so they are emptied by hand.
    m_strOld1.Empty();
    m_strOld13.Empty();
    m_nBarHeight1 = 20;
    m_nBarHeight2 = 28;
    m_strTemplateStage = "data\\stg4\\Default.stg4_***";
    m_nNewStagePalette = 1;
    m_bEditBeforePlacing = 1;
    m_bAutoWorldNumber = 1;
    m_bUseTransparent = 1;
    m_nLineColorIn = 1;
    m_nLineColorOut = 15;
    m_strOutputFolder = "bmp\\convert";
    // Clearing before the resize builds every window anew with its own defaults; a resize alone
    // would keep the old placements.
    m_Windows.clear();
    m_Windows.resize(EDWND_COUNT);
}

bool cEditConfig::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    const uint32_t v = g_nFileVersion;
    // Files before 130 kept the placements in the project options.
    if (v >= 130) {
        // The file stores no window count: exactly EDWND_COUNT records follow the settings, in
        // index order. Changing that count changes the layout, and Save must match this loop.
        m_Windows.resize(EDWND_COUNT);
        for (auto& w : m_Windows)
            if (!w.Load(file))
                return false;
    }
    if (v < kDataVersion) {
        // Fields that the file's version did not declare were not read, so they get their defaults
        // here. A version 200 file keeps its own sides and receives only the bar heights.
        if (v < 198) {
            m_nWidthSide = 0;
            m_nHeightSide = 0;
        }
        if (v < 288) {
            m_nBarHeight1 = 20;
            m_nBarHeight2 = 28;
        }
    }
    // Ranges come first, so that a bad shown value of a block window is corrected before it is
    // copied to the chara and item windows.
    CheckRanges();
    SyncPaletteVisibility();
    return true;
}

void cEditConfig::CheckRanges()
{
    for (const cConfigRange& r : kConfigRanges)
        KeepInRange(this->*r.member, r.lo, r.hi, r.def, r.name);
    for (int32_t i = 0; i < m_Windows.Count(); ++i) {
        cEdWindowPos& w = m_Windows.At(i);
        KeepInRange(w.m_bSaved, 0, 1, 0, "保存済み", i);
        KeepInRange(w.m_bShown, 0, 1, 1, "表示", i);
        // A window is never of negative size: such a placement is dropped
        // and the window takes its own.
        if (w.m_bSaved && (w.m_nWidth < 0 || w.m_nHeight < 0)) {
            ReportLog("EditConfig : ウインドウ%d の大きさ %d x %d は設定できないので既定の配置にします", i, w.m_nWidth,
                      w.m_nHeight);
            // Clearing the saved flag is enough: the stored size stays but no longer counts. A
            // width or height of 0 passes.
            w.m_bSaved = 0;
        }
    }
}

bool cEditConfig::Save(cDataFile& file)
{
    SyncPaletteVisibility();
    if (!cSerialData::Save(file))
        return false;
    // Guarantees the number of records that Load expects, whatever was done to the list before.
    m_Windows.resize(EDWND_COUNT);
    for (auto& w : m_Windows)
        if (!w.Save(file))
            return false;
    return true;
}

void cEditConfig::SyncPaletteVisibility()
{
    // Makes the indexes below valid, also after loading a file that held no placements.
    m_Windows.resize(EDWND_COUNT);
    // The three windows of a palette share one shown state and the block window decides it: if the
    // common blocks are hidden, the common charas and items are hidden too, whatever they held.
    const int32_t common = m_Windows.At(EDWND_COMMON_BLOCKS).m_bShown;
    const int32_t stage = m_Windows.At(EDWND_STAGE_BLOCKS).m_bShown;
    m_Windows.At(EDWND_COMMON_CHARAS).m_bShown = common;
    m_Windows.At(EDWND_COMMON_ITEMS).m_bShown = common;
    m_Windows.At(EDWND_STAGE_CHARAS).m_bShown = stage;
    m_Windows.At(EDWND_STAGE_ITEMS).m_bShown = stage;
}

bool LoadEditConfigFile(cEditConfig& config, const char* path)
{
    return LoadRecordKeeping(config, path);
}

bool SaveEditConfigFile(cEditConfig& config, const char* path)
{
    return SaveRecordFileSafely(config, path);
}

bool LoadEditConfig()
{
    if (LoadEditConfigFile(EditConfig, DataPath(PATH_EDIT_CONFIG)))
        return true;
    // A failed load is only logged and returned; no message box is opened here.
    ErrorLog("EditConfig.Load 失敗");
    return false;
}

bool SaveEditConfig()
{
    return SaveEditConfigFile(EditConfig, DataPath(PATH_EDIT_CONFIG));
}
