#include "editor/data/EdSettings.h"

#include "common/record/SerialData.h"
#include "editor/data/EdVocabulary.h"
#include "editor/data/PrjOption.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/FlowVocabulary.h"

void ApplyEditorRecordSettings()
{
    g_nDataVersion = kDataVersion;
    // An author's texts and test-only flows must survive opening and saving.
    g_bStripCR = false;
    g_bKeepTestPlayFlows = 1;
    InitScrollParamDescs(SystemStateTable);
    // Short palette lists offer the project's default entries at index 1.
    g_PaletteFill = PrjOption.EntryDefaults();
}
