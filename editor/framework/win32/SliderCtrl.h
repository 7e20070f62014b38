// cSliderCtrl: a trackbar bound to an int, with a numeric edit that shows its
// position. The edit is never read back: typing there moves nothing.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/window/win32/CtrlBase.h"
#include "editor/framework/win32/EditValCtrl.h"

struct cSliderParam {
    WORD m_wID = 0;
    int32_t* m_lpValue = nullptr;
    int32_t m_nMin = 0;
    int32_t m_nMax = 0;
    int32_t m_nPage = 1;
    int32_t m_nLine = 1;
    WORD m_wEditID = 0;   // the value edit, 0 none

    // The trackbar moves by step with the keys and the page clicks.
    void Set(WORD wID, int32_t* lpValue, int32_t nMin, int32_t nMax, WORD wEditID, int32_t nStep)
    {
        m_wID = wID;
        m_lpValue = lpValue;
        m_nMin = nMin;
        m_nMax = nMax;
        m_wEditID = wEditID;
        m_nPage = m_nLine = nStep;
    }
};

class cSliderCtrl : public cCtrlBase {
public:
    cSliderCtrl() { m_nType = kCtrlSlider; }

    // Range, page and line size, the bound position, and the value edit.
    void Attach(cDialogBase* lpOwner, const cSliderParam& param);
    // TBM_SETPOS, and the value edit shows the position.
    void SetPos(int32_t nPos);
    int32_t GetPos() const;

    void Enable(int32_t bEnable) override;
    void DataToCtrl() override;
    void CtrlToData() override;
    // Dragging the trackbar shows its position in the value edit; 0, so the
    // other controls see the message too.
    int32_t OnScroll(WPARAM wParam, LPARAM lParam) override;

    int32_t* m_lpValue = nullptr;
    int32_t m_nMin = 0;
    int32_t m_nMax = 0;
    int32_t m_nPage = 1;
    int32_t m_nLine = 1;
    cEditValCtrl<int32_t> m_Edit;
};

using cSliderItem = cCtrlItem<cSliderCtrl, cSliderParam>;
