// The key condition dialog "キー条件" (IDD_KEY_COND; ids: KeyCondDialogIds.h),
// which the key condition list of a flow opens for its current row: the
// state of each of the 19 keys ("--", "押", "離"), "→" / "←" read as front
// and back, the press time (1/60 s) from a least to a most, or any length
// ("1～∞"), and the match rule. The most never falls below the least: its
// range starts at the least as it is typed. OK stores every control (the
// record then holds 19 key states; states it held past them stay), Cancel
// and the close box leave the key condition as it was. Window thread only.
#pragma once
#include <cstdint>

#include "editor/flows/win32/KeyCondDialogIds.h"
#include "editor/framework/win32/RecordDialog.h"
#include "game/data/records/EdKeyCond.h"

using cKeyCondEditContext = cEditContext<cEdKeyCond>;

class cKeyCondDialog : public cRecordDialog<cEdKeyCond> {
public:
    static constexpr WORD kTemplate = IDD_KEY_COND;
    explicit cKeyCondDialog(const Open& open);

    // The most's range from the least shown, the most kept inside it; both
    // times enabled only without "1～∞".
    void UpdateCtrls() override;

    cEditValCtrl<int16_t>* m_lpTimeMin = nullptr;
    cEditValCtrl<int16_t>* m_lpTimeMax = nullptr;
    cCheckCtrl<int8_t>* m_lpAnyTime = nullptr;

private:
    int32_t m_bUpdating = 0;
};

// The dialog ids of the 19 keys, in key order.
extern const WORD KeyCondKeyIDs[kKeyStateCount];

// The edit and insert commands of a key condition list: the dialog over the
// current row at its own place (edit), or over a new row before it,
// centred on the list and dropped again when cancelled (insert). Results
// as EditCondition and InsertCondition.
int32_t EditKeyCond(cListCtrl<cEdKeyCond>& list, cDlgManager* lpManager);
int32_t InsertKeyCond(cListCtrl<cEdKeyCond>& list, cDlgManager* lpManager);
