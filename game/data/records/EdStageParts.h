// The small records a stage holds besides its palette and placed objects:
// automatic removal of objects that leave the screen (cEdAutoVanish), one
// background layer (cEdBackground) and one stage-variable name (cEdValInfo).
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"

// Automatic removal of one group of objects that leave the screen by more
// than a distance (in cells) on a side. Version 125 added the right, top and
// bottom switches: older records hold 5 blocks (20 bytes), later 8 (32).
class cEdAutoVanish : public cSerialData {
public:
    int32_t m_bLeftOn = 0;
    int32_t m_bRightOn = 0;   // since 125
    int32_t m_bTopOn = 0;     // since 125
    int32_t m_bBottomOn = 0;  // since 125
    int32_t m_nLeft = 0;      // cells beyond the edge, 0 to 99
    int32_t m_nRight = 0;
    int32_t m_nTop = 0;
    int32_t m_nBottom = 0;

    cEdAutoVanish();
    cEdAutoVanish(const cEdAutoVanish& src);
    cEdAutoVanish& operator=(const cEdAutoVanish& src) = default;
    cEdAutoVanish(cEdAutoVanish&& src) noexcept = default;
    cEdAutoVanish& operator=(cEdAutoVanish&& src) noexcept = default;
    void DeclareFields(uint32_t version) override;
    // All four switches and distances set at once.
    void Set(int32_t on, int32_t distance);
};

// One background layer: an image (or a plain colour) scrolled at its own
// speed. Layouts: below 61 fields 2 to 4 and two dropped words (20 bytes);
// 61 fields 2 to 8 and two dropped words (44); from 62 all ten (56).
class cEdBackground : public cSerialData {
public:
    int32_t m_bVisible = 1;     // since 62: shown from the start
    int32_t m_bColorFill = 0;   // a plain colour instead of an image
    int32_t m_nColor = 16;      // palette index of the colour, 16 to 207
    int32_t m_bFront = 0;       // drawn in front of characters
    double m_dSpeedX = 0.1;     // since 61: 1.00 moves with the player (no auto-scroll)
    double m_dSpeedY = 0.1;     // since 61
    int32_t m_bAutoX = 0;       // since 61: auto-scroll
    int32_t m_bAutoY = 0;       // since 61
    double m_dOffsetX = 0;      // since 62: offset of the auto-scrolled image
    double m_dOffsetY = 0;      // since 62
    cString m_strImage;         // image file path

    // Declared for the current version, the defaults above.
    cEdBackground();
    cEdBackground(const cEdBackground& src);
    cEdBackground& operator=(const cEdBackground& src) = default;
    cEdBackground(cEdBackground&& src) noexcept = default;
    cEdBackground& operator=(cEdBackground&& src) noexcept = default;
    void DeclareFields(uint32_t version) override;
    // Reset, then the defaults above.
    void SetDefault();
};

// The name of one stage variable (its only declared member).
class cEdValInfo : public cSerialData {
public:
    cString m_strName;

    cEdValInfo();
    cEdValInfo(const cEdValInfo& src);
    cEdValInfo& operator=(const cEdValInfo& src) = default;
    cEdValInfo(cEdValInfo&& src) noexcept = default;
    cEdValInfo& operator=(cEdValInfo&& src) noexcept = default;
    void DeclareFields(uint32_t version) override;
};

// Reads a list of backgrounds (each new layer at its defaults before it loads)
// or of variable names; the list is replaced only when every element loaded.
bool ReadBackgroundList(cCheckedVector<cEdBackground>& list, cDataFile& file);
// At most maxCount names (a stage's variables, or the common ones).
bool ReadValInfoList(cCheckedVector<cEdValInfo>& list, cDataFile& file, uint32_t maxCount);
