// cEditCtrl: the text edit control bound to a cString, with a byte limit, a
// line limit and a line-length limit that hold while the user types: long
// lines wrap, a line past the limit is refused (the previous text and caret
// come back), and a double-byte character is never split.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/util/String.h"
#include "common/window/EditParam.h"
#include "common/window/EditText.h"
#include "common/window/win32/CtrlBase.h"

// Base of the text and numeric edit controls.
class cEditBase : public cCtrlBase {
public:
    enum { kKindNone = 0, kKindValue = 1, kKindText = 2 };
    int32_t m_nEditKind = kKindNone;
};

class cEditCtrl : public cEditBase {
public:
    cEditCtrl() { m_nType = kCtrlEdit; }

    // Binds the item, takes the limits (defaults for 0), shows the bound
    // string and applies the limits to it once.
    void Attach(cDialogBase* lpOwner, const cEditParam& param);
    // The bound string into the control.
    void DataToCtrl() override;
    // The control's text (at most the area's bytes) into the bound string.
    void CtrlToData() override;
    // EN_UPDATE: applies the limits to what the user typed.
    void OnChange() override;
    // The text of the owner dialog's item (SetDlgItemString).
    void SetText(const cString& text);

    cEditLimits Limits() const;
    // The control's text in Shift-JIS, cut to the area's bytes.
    std::string ReadText() const;

    cString* m_lpString = nullptr;
    int32_t m_nMaxBytes = 4096;
    int32_t m_bDbcs = 0;
    int32_t m_nMaxLineChars = 1024;
    int32_t m_nMaxLines = 32;
    int32_t m_bInit = 0;            // set while Attach applies the limits
    cString m_strLast;              // the last accepted text
    int32_t m_nSelStart = 0;        // its selection (bytes)
    int32_t m_nSelEnd = 0;
    int32_t m_nExtra[4] = {};
};

using cEditItem = cCtrlItem<cEditCtrl, cEditParam>;
