// The simple bound controls of the editor's dialogs: labels and buttons
// (reached by id to enable, show or hide them; a click is reported to the
// dialog) and check boxes bound to an integer, with their binding records and
// items. The dialog attaches items with cDialogBase::AttachCtrls.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/window/win32/CtrlBase.h"

struct cLabelParam {
    WORD m_wID = 0;
    void SetID(WORD wID) { m_wID = wID; }
};

class cLabelCtrl : public cCtrlBase {
public:
    cLabelCtrl() { m_nType = kCtrlLabel; }
    using cCtrlBase::Attach;
    void Attach(cDialogBase* lpOwner, const cLabelParam& param) { cCtrlBase::Attach(lpOwner, param.m_wID); }
};

struct cButtonParam {
    WORD m_wID = 0;
    void SetID(WORD wID) { m_wID = wID; }
};

class cButtonCtrl : public cCtrlBase {
public:
    cButtonCtrl() { m_nType = kCtrlButton; }
    using cCtrlBase::Attach;
    void Attach(cDialogBase* lpOwner, const cButtonParam& param) { cCtrlBase::Attach(lpOwner, param.m_wID); }
};

template <class T>
struct cCheckParam {
    WORD m_wID = 0;
    T* m_lpValue = nullptr;
    void Set(WORD wID, T* lpValue)
    {
        m_wID = wID;
        m_lpValue = lpValue;
    }
};

// A check box whose check state is the bound value.
template <class T>
class cCheckCtrl : public cCtrlBase {
public:
    cCheckCtrl() { m_nType = kCtrlCheck; }
    void Attach(cDialogBase* lpOwner, const cCheckParam<T>& param)
    {
        cCtrlBase::Attach(lpOwner, param.m_wID);
        m_lpValue = param.m_lpValue;
    }
    // BM_SETCHECK with the bound value (widened by its type).
    void DataToCtrl() override
    {
        if (m_lpValue)
            SetCheck(static_cast<int32_t>(*m_lpValue));
    }
    // The check state (0 off, 1 on) into the bound value.
    void CtrlToData() override
    {
        if (m_lpValue)
            *m_lpValue = static_cast<T>(GetCheck());
    }
    void SetCheck(int32_t nValue)
    {
        if (m_hWnd)
            SendMessageW(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(nValue), 0);
    }
    int32_t GetCheck() const { return m_hWnd ? static_cast<int32_t>(SendMessageW(m_hWnd, BM_GETCHECK, 0, 0)) : 0; }

    T* m_lpValue = nullptr;
};

using cLabelItem = cCtrlItem<cLabelCtrl, cLabelParam>;
using cButtonItem = cCtrlItem<cButtonCtrl, cButtonParam>;
template <class T>
using cCheckItem = cCtrlItem<cCheckCtrl<T>, cCheckParam<T>>;
