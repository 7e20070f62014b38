// The edit dialog of the effect command (kind 28 "エフェクトの実行"; also item
// effect 13): an effect record, or record 0 to erase the effects, shown at a
// place, offset and scale, in parameters 0 .. 7. No time fields: the pause
// box decides the parallel flag on OK (a pausing effect is not parallel). A
// new one shows effect 1 at the screen centre at 100 %.
#pragma once
#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/RunEffectDialogIds.h"

class cRunEffectDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_RUN_EFFECT_COMMAND;
    explicit cRunEffectDialog(const Open& open);
    // Erasing greys the rest; the block coordinates only for the screen
    // and stage positions.
    void UpdateCtrls() override;

    cCheckedVector<cString> m_Names;

protected:
    void OnOK() override;

private:
    cComboCtrl<int32_t>* m_lpEffect = nullptr;
    cComboCtrl<int32_t>* m_lpPlace = nullptr;
};
