#include "editor/palette/win32/SheetConditions.h"

#include "game/data/records/FlowVocabulary.h"

bool ConditionChooserReady() { return false; }

int32_t EditListCondition(cListCtrl<cEdCondition>&, int32_t, int32_t) { return 0; }

void ConditionRowText(cString& out, int32_t, const cEdCondition* lpCondition)
{
    // The kind's name stands for the condition until the chooser's own texts
    // come; a kind the vocabulary lacks shows nothing rather than a wrong name.
    const int32_t kind = lpCondition ? lpCondition->m_byKind : 0;
    out = kind > 0 && kind < kConditionKindCount ? ConditionKindNames[kind] : "";
}
