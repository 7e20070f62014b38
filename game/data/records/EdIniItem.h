// cEdIniItem: one key of "System.ini" with its default value, a number or a
// text. The author may rename the key; the game reads the file with the keys
// as they stand here.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"

class cEdIniItem : public cSerialData {
public:
    enum { kNumber = 0, kText = 1 };

    // Cleared.
    cEdIniItem();
    cEdIniItem(const cEdIniItem& src);
    cEdIniItem& operator=(const cEdIniItem& src);

    void DeclareFields(uint32_t version) override;

    // A number item: type 0, the key, the number.
    void Set(const char* key, int32_t value);
    // A text item: type 1, the key, the text.
    void SetText(const char* key, const char* text);

    int32_t m_nType = kNumber;
    cString m_strKey;
    int32_t m_nValue = 0;
    cString m_strValue;
};
