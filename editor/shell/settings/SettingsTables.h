// Tables of the settings sheets that need no window: the control ids of the
// project options' inherit boxes in the order of the record's flag lists,
// and the word edits of the system settings with their lengths.
#pragma once
#include <cstdint>

class cPrjOption;

// The inherit boxes (183), situation-major ("ステージ", "コモン→配置",
// "ステージ→配置"), then block, chara, item, then property group; ended by -1.
extern const int32_t InheritCheckIds[];
constexpr int32_t kInheritCheckCount = 183;

// Whether the id list ended by -1 fits the flag lists of option: one id per
// flag of the nine lists, each list as long as its record kind has groups.
bool InheritIdsFit(const int32_t* lpIds, const cPrjOption& option);

// The word edits of the system settings (terms 0 to 27): the edit and the
// most characters it takes (a double-byte character counting as one).
struct cTermEdit {
    int32_t m_nID;
    int32_t m_nChars;
};
constexpr int32_t kTermEditCount = 28;
extern const cTermEdit TermEdits[kTermEditCount];
