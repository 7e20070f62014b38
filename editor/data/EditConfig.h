// cEditConfig: the editor's own settings, those of the author's working place
// rather than of a made game: window placements, the stage open at the last
// exit, the last choices of the new-stage dialog, the stage size page, the
// event palette and the bitmap converter, the last page of each data sheet,
// and two bar heights of the stage editor window. One global object,
// EditConfig, read from "e_data\\EditConfig.dat" at start-up and written at
// exit.
//
// File (version 666): the version word; the record: 17 blocks (bar heights 1
// and 2, new stage palette, the three sheet pages, the two change sides, the
// three event palette options, the converter's transparency flag and colour,
// line replacement flag, colours in and out, output-same-as-input), 4 strings
// (last stage, template stage, stage palette file, output folder); then the
// eleven window records, each of six blocks and no strings.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"
#include "editor/data/EdWindowPos.h"

// The eleven window records, in file order.
enum eEditWindow : int32_t {
    EDWND_STAGE_EDITOR = 0,
    EDWND_COMMON_BLOCKS = 1,
    EDWND_STAGE_BLOCKS = 2,
    EDWND_COMMON_CHARAS = 3,
    EDWND_STAGE_CHARAS = 4,
    EDWND_COMMON_ITEMS = 5,
    EDWND_STAGE_ITEMS = 6,
    EDWND_CHARA_GROUP = 7,
    EDWND_WORLD_MAP = 8,
    EDWND_MAP_CHIP_PALETTE = 9,
    EDWND_EVENT_PALETTE = 10,
    EDWND_COUNT = 11
};

class cEditConfig : public cSerialData {
public:
    cString m_strOld1;              // files before 129: a setting read and dropped
    cString m_strLastStage;         // since 73: the stage open at the last exit
    int32_t m_nBarHeight1 = 20;     // since 288: measured by the stage editor window
    int32_t m_nBarHeight2 = 28;     // since 288
    cString m_strTemplateStage;     // since 130: the new-stage dialog's template path
    int32_t m_nNewStagePalette = 1; // since 130: NewStagePaletteNames index
    cString m_strStagePaletteFile;  // since 130: the palette file of choice 3
    int32_t m_nBlockSheetPage = 0;  // since 95: last page of the block data sheet
    int32_t m_nCharaSheetPage = 0;  // since 95
    int32_t m_nItemSheetPage = 0;   // since 95
    int32_t m_nWidthSide = 0;       // since 198: 0 columns added or cut on the right, 1 on the left
    int32_t m_nHeightSide = 0;      // since 198: 0 rows at the bottom, 1 at the top
    cString m_strOld13;             // files of 130 only: a setting read and dropped
    int32_t m_bEditIfPlaced = 0;    // event palette "配置済みなら編集"
    int32_t m_bEditBeforePlacing = 1;  // "配置直前に編集"
    int32_t m_bAutoWorldNumber = 1;    // "ワールド番号を自動で振り分け"
    int32_t m_bUseTransparent = 1;     // bitmap converter "透過色を使用している"
    int32_t m_nTransparentColor = 0;   // its colour number, 0 to 255
    int32_t m_bReplaceLine = 0;        // since 87: "線色を置換する"
    int32_t m_nLineColorIn = 1;        // since 87: colour number replaced
    int32_t m_nLineColorOut = 15;      // since 87: colour number written instead
    int32_t m_bOutputSameAsInput = 0;  // "入力と同じ（※上書きする）"
    cString m_strOutputFolder;         // the converter's output folder
    cCheckedVector<cEdWindowPos> m_Windows;  // EDWND_COUNT placements (eEditWindow)

    // Declared for the current version, the defaults.
    cEditConfig();
    cEditConfig(const cEditConfig& src);
    cEditConfig& operator=(const cEditConfig& src) = default;

    void DeclareFields(uint32_t version) override;
    // The reset, then the defaults of each field; eleven default window
    // records (shown, nothing saved).
    void SetDefault();
    // The base Load; from 130 the eleven window records (clamped to the
    // screen); fields that older files lack take their defaults (change sides
    // before 198, bar heights before 288); CheckRanges;
    // SyncPaletteVisibility. False when
    // the data is damaged (load into a new object).
    bool Load(cDataFile& file) override;
    // Each number outside what the editor can set (a bar height outside the
    // window framework's range, an index, page, side, colour or flag past its
    // choices, a window of negative size) back to its default, each told by
    // one report line, so that no window or dialog opens on it. Run by Load.
    void CheckRanges();
    // SyncPaletteVisibility, the base Save, the eleven window records.
    bool Save(cDataFile& file) override;
    // The stage palette windows follow the common palette ones: window 1's
    // shown flag is copied to windows 3 and 5, window 2's to 4 and 6.
    void SyncPaletteVisibility();
};

extern cEditConfig EditConfig;

// The new-stage dialog's palette choices (m_nNewStagePalette), ended by an
// empty text.
extern const char* const NewStagePaletteNames[];

// Reads a configuration file into config; false, config unchanged, when the
// file cannot be opened or is damaged.
bool LoadEditConfigFile(cEditConfig& config, const char* path);
// Writes config safely (SaveDataFileSafely); false on failure.
bool SaveEditConfigFile(cEditConfig& config, const char* path);

// Start-up: EditConfig from "e_data\\EditConfig.dat". When that fails the
// error log gets "EditConfig.Load 失敗" and the defaults stay.
bool LoadEditConfig();
// Exit: EditConfig to "e_data\\EditConfig.dat"; false on failure, which the
// caller reports (it writes no line of its own).
bool SaveEditConfig();
