#include "game/data/records/DbKindEffect.h"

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
    if (g_nFileVersion < 511) {
        if (m_nKind == 4 || m_nKind == 5)
            m_Params[4] = CharaEffectParam(m_nKind, 4).m_nDefault;
        else if (m_nKind == 10)
            m_Params[3] = CharaEffectParam(m_nKind, 3).m_nDefault;
    }
    return true;
}

bool cDbScrEffect::Load(cDataFile& file)
{
    if (!cDbKindEffect::Load(file))
        return false;
    if (g_nFileVersion < 511) {
        if (m_nKind == 6 || m_nKind == 7)
            m_Params[4] = ScrEffectParam(m_nKind, 4).m_nDefault;
        else if (m_nKind == 10)
            m_Params[3] = ScrEffectParam(m_nKind, 3).m_nDefault;
    }
    return true;
}
