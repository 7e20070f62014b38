// The player's settings records of the game: "user_data\\Option.dat" (the
// options, written by the option scene) and "user_data\\Boot.dat" (the start
// dialog's choice). Both are global objects (GameGlobals.cpp).
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"
#include "common/util/String.h"

// "user_data\\Option.dat": the player's options.
class cOptionData : public cSerialData {
public:
    cOptionData();
    cOptionData(const cOptionData& src) : cOptionData() { *this = src; }
    cOptionData& operator=(const cOptionData& src);
    void DeclareFields(uint32_t version) override;
    // The record; a palette, volume or registration mode outside its table
    // (0 to 23, 0 to 10, 0 to 3) is damage: false.
    bool Load(cDataFile& file) override;
    void SetDefault();

    int32_t m_nPalette = 0;       // 8-bit screens: palette 0 to 23
    int32_t m_bMusic = 1;         // 0: no music at all
    int32_t m_nSeVolume = 7;      // 0 to 10 (volume table)
    int32_t m_nRankingMode = 0;   // 0 to 3
    cString m_strRankingName;     // "aaa"
};
extern cOptionData OptionData;

constexpr int32_t kPaletteOptionCount = 24;
constexpr int32_t kSeVolumeLevels = 11;
constexpr int32_t kRankingModeCount = 4;

// "user_data\\Boot.dat": the renderer chosen in the start dialog and whether
// the dialog is shown again.
class cBootConfig : public cSerialData {
public:
    cBootConfig();
    void DeclareFields(uint32_t version) override;

    int32_t m_nRenderer = 1;      // 1 Direct3D, any other value DirectDraw
    int32_t m_bDontShow = 0;      // 1: the start dialog is not shown
};
extern cBootConfig BootConfig;
