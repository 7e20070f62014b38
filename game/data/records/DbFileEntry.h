// Pictures (cDbPicture: an image shown over the play screen), music (cDbBgm)
// and sound effects (cDbSound): a name and a file, declared alike (1 block,
// 2 strings, no tail). Record 0 of each table stands for none.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"

class cDbFileEntry : public cSerialData {
public:
    // Reset (every member 0 or empty).
    void SetDefault() { Reset(); }
    // Name, path; the same-as-file-name flag from version 151.
    void DeclareFields(uint32_t version) override;
    // Base part; files before version 153 get the same-as-file-name flag 0.
    bool Load(cDataFile& file) override;

    cString m_strName;               // name shown in the editor
    int32_t m_bSameAsFileName = 0;   // the editor keeps the name equal to the file name
    cString m_strPath;               // the image, music or sound file

protected:
    cDbFileEntry() { SetDefault(); }
};

// Own constructors keep the classes from being aggregates, whose brace
// initialisation could not reach the protected base constructor.
class cDbPicture : public cDbFileEntry {
public:
    cDbPicture() {}
};
class cDbBgm : public cDbFileEntry {
public:
    cDbBgm() {}
};
class cDbSound : public cDbFileEntry {
public:
    cDbSound() {}
};
