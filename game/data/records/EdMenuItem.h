// cEdMenuItem: one item of a menu of the system settings (title, world map,
// option screen): whether it is offered and its text.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"

class cEdMenuItem : public cSerialData {
public:
    // Cleared, then offered.
    cEdMenuItem();
    // Shown or not with the given text.
    cEdMenuItem(int32_t show, const char* text);
    cEdMenuItem(const cEdMenuItem& src);
    cEdMenuItem& operator=(const cEdMenuItem& src);

    void DeclareFields(uint32_t version) override;

    int32_t m_bShow = 1;  // the item is offered
    cString m_strText;
};
