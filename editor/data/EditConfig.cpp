#include "editor/data/EditConfig.h"

#include "common/log/Log.h"
#include "common/record/SafeSave.h"
#include "game/data/DataPaths.h"

cEditConfig EditConfig;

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
    EnsureDeclared(g_nDataVersion);
}

void cEditConfig::DeclareFields(uint32_t version)
{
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
        m_Windows.resize(EDWND_COUNT);
        for (auto& w : m_Windows)
            if (!w.Load(file))
                return false;
    }
    if (v < kDataVersion) {
        if (v < 198) {
            m_nWidthSide = 0;
            m_nHeightSide = 0;
        }
        if (v < 288) {
            m_nBarHeight1 = 20;
            m_nBarHeight2 = 28;
        }
    }
    SyncPaletteVisibility();
    return true;
}

bool cEditConfig::Save(cDataFile& file)
{
    SyncPaletteVisibility();
    if (!cSerialData::Save(file))
        return false;
    m_Windows.resize(EDWND_COUNT);
    for (auto& w : m_Windows)
        if (!w.Save(file))
            return false;
    return true;
}

void cEditConfig::SyncPaletteVisibility()
{
    m_Windows.resize(EDWND_COUNT);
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
    ErrorLog("EditConfig.Load 失敗");
    return false;
}

bool SaveEditConfig()
{
    return SaveEditConfigFile(EditConfig, DataPath(PATH_EDIT_CONFIG));
}
