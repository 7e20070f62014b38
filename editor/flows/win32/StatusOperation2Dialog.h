// The edit dialog of the second status operation command (kind 23
// "ステータスの操作2", IDD_STATUS_OPERATION2_COMMAND): one switch-like state
// of a chara ("消滅" .. "オートスクロールとシンクロ") or of the system (the
// scroll modes) set to one of its named values; parameters 0 to 2. The value
// stored is the position in the state's list plus the state's lowest value.
// No time fields: a new one runs in parallel with run time 0.
#pragma once
#include <cstdint>

#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/StatusOperation2DialogIds.h"

struct cStateDef;

class cStatusOperation2Dialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_STATUS_OPERATION2_COMMAND;
    explicit cStatusOperation2Dialog(const Open& open);
    // The states of the chosen owner, then the values of the chosen state.
    void UpdateCtrls() override;

    cCheckedVector<cString> m_CharaStates;
    cCheckedVector<cString> m_SystemStates;

private:
    // The value list and its lowest value by the chosen owner and state.
    void UpdateValueList();

    int32_t m_nStateList = 0;                // 0 chara, 1 system
    const cStateDef* m_lpValueDef = nullptr; // whose values the value combo shows
    int32_t m_bUpdating = 0;
};
