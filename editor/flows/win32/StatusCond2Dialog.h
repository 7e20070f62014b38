// The status condition 2 dialog "ステータス条件2" (274, kind 5; ids:
// StatusCond2DialogIds.h): a state flag of a chara or of the system against
// one of its named values. A chara's flags start at flag 1 ("消滅" is never
// offered), the system's at flag 0; the value list follows the chosen flag.
// A new condition starts at flag 1.
#pragma once
#include <cstdint>

#include "editor/flows/win32/ConditionDialog.h"
#include "editor/flows/win32/StatusCond2DialogIds.h"

class cStatusCond2Dialog : public cConditionDialog {
public:
    static constexpr WORD kTemplate = IDD_COND_STATUS2;
    explicit cStatusCond2Dialog(const Open& open);

    // The flags of the subject (a chara's from flag 1, the system's from
    // flag 0), then the values of the chosen flag.
    void UpdateCtrls() override;

    cCheckedVector<cString> m_Subjects;      // with "システム"
    cCheckedVector<cString> m_CharaFlags;    // flags 1 .. 6
    cCheckedVector<cString> m_SystemFlags;   // flags 0 .. 1

private:
    // The value list of the chosen flag.
    void UpdateValues();

    int32_t m_nFlagList = -1;                // 0 chara, 1 system
    const cStateDef* m_lpValueDef = nullptr; // whose values the value combo shows
    int32_t m_bUpdating = 0;
};
