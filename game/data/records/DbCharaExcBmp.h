// cDbCharaExcBmp: a special bitmap of characters (an image file holding a
// character's own cells, possibly cells of a giant character). Record 0 of
// the table stands for none.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"

class cDbCharaExcBmp : public cSerialData {
public:
    cDbCharaExcBmp() { SetDefault(); }
    // Reset, then the defaults (giant cell side 2).
    void SetDefault();
    // Name, path; the same-as-file-name flag from version 152; the giant
    // members from version 172.
    void DeclareFields(uint32_t version) override;
    // Base part; files before version 153 get the same-as-file-name flag 0.
    bool Load(cDataFile& file) override;

    cString m_strName;               // name shown in the editor
    int32_t m_bSameAsFileName = 0;   // the editor keeps the name equal to the file name
    cString m_strPath;               // path of the image
    int32_t m_bGiant = 0;            // the image holds cells of a giant character
    int32_t m_nGiantSize = 2;        // side of a giant cell in blocks, 2 to 10
};
