#include "game/data/records/DbKindEffect.h"

namespace {

// Version 511 added a roughness parameter to the two wave kinds (parameter 4)
// and to the circle kind (parameter 3); older records get its default.
void FixRoughnessBefore511(cDbKindEffect& e, int32_t waveH, int32_t waveV, int32_t circle,
                           const cEffectParamDef& (*param)(int32_t, int32_t))
{
    if (g_nFileVersion >= 511)
        return;
    if (e.m_nKind == waveH || e.m_nKind == waveV)
        e.m_Params[4] = param(e.m_nKind, 4).m_nDefault;
    else if (e.m_nKind == circle)
        e.m_Params[3] = param(e.m_nKind, 3).m_nDefault;
}

} // namespace

void cDbKindEffect::SetDefault()
{
    Reset();
    m_nKind = 1;
}

void cDbKindEffect::DeclareFields(uint32_t version)
{
    ClearFields();
    AddString(&m_strName);
    AddField(&m_nKind);
    AddField(m_Params, kEffectParamCount);
}

bool cDbCharaEffect::Load(cDataFile& file)
{
    if (!cDbKindEffect::Load(file))
        return false;
    FixRoughnessBefore511(*this, 4, 5, 10, CharaEffectParam);
    return true;
}

bool cDbScrEffect::Load(cDataFile& file)
{
    if (!cDbKindEffect::Load(file))
        return false;
    FixRoughnessBefore511(*this, 6, 7, 10, ScrEffectParam);
    return true;
}
