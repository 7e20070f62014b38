/*
 * Describes the system scroll switches in one loop where only the name differs, so the order of
 * names decides that index 0 is horizontal and 1 vertical.
 */
#include "editor/data/EdVocabulary.h"

#include "game/data/records/EdStage.h"

void InitScrollParamDescs(cStateDef (&descs)[kSystemStateCount])
{
    static const char* const names[kSystemStateCount] = {"横スクロール", "縦スクロール"};
    for (int i = 0; i < kSystemStateCount; ++i) {
        descs[i].m_strName = names[i];
        descs[i].m_nLow = 0;
        descs[i].m_nHigh = 1;
        descs[i].m_Options = ScrollModeNames;
        descs[i].m_nDefault = 0;
    }
}
