// cPictureCtrl: a picture item used as a drawing area: it holds the item's
// own device context and a 32-bit back buffer of the drawing area's size.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/window/win32/CtrlBase.h"
#include "common/window/win32/GdiSurface.h"

struct cPictureParam {
    WORD m_wID = 0;
    int32_t m_nWidth = 0;   // 0, 0: keep the item's size
    int32_t m_nHeight = 0;

    void Set(WORD wID, int32_t nWidth, int32_t nHeight);
};

class cPictureCtrl : public cCtrlBase {
public:
    cPictureCtrl() { m_nType = kCtrlPicture; }

    // Binds the item, takes its device context, resizes it to the binding's
    // size where one is given (in place) and makes the back buffer.
    void Attach(cDialogBase* lpOwner, const cPictureParam& param);
    // Moves the item to (x, y) in its dialog, keeping its size, and reads
    // its positions again.
    void Move(int32_t x, int32_t y);

    cGdiSurface m_Surface[2];   // [0] the item's device context, [1] the back buffer
    int32_t m_nAreaW = 0;
    int32_t m_nAreaH = 0;
};

using cPictureItem = cCtrlItem<cPictureCtrl, cPictureParam>;
