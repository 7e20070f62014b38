// cEdStatusItem: one item of the status window shown during play (world
// score, score, HP, SP, remaining lives).
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"

class cEdStatusItem : public cSerialData {
public:
    // Cleared.
    cEdStatusItem();
    cEdStatusItem(const cEdStatusItem& src);
    cEdStatusItem& operator=(const cEdStatusItem& src);

    void DeclareFields(uint32_t version) override;
    // Base load; files older than 204 show the number beside the bar.
    bool Load(cDataFile& file) override;

    int32_t m_bShow = 0;
    int32_t m_bSymbol = 0;       // a symbol image is drawn with it
    cString m_strLabel;          // drawn before the value
    int32_t m_nDigits = 0;       // most digits shown (scores and lives)
    int32_t m_bShowValue = 0;    // from 204: HP and SP number beside the bar
    int32_t m_nWarnValue = 0;    // from 587: the bar changes colour at or below it
    int32_t m_bWarnPercent = 0;  // from 587: m_nWarnValue is a percentage of the maximum
};
