#include "game/play/PlayConditions.h"

#include "game/play/GameChara.h"
#include "game/play/PlayScene.h"

bool CompareValues(int32_t value, int32_t op, int32_t operand)
{
    switch (op) {
    case 0: return value == operand;
    case 1: return value != operand;
    case 2: return value >= operand;
    case 3: return value <= operand;
    case 4: return value > operand;
    case 5: return value < operand;
    default: return false;
    }
}

bool CheckCondition(const cEdCondition& c, const cGameChara* chara)
{
    int32_t value = 0;
    switch (c.m_byKind) {
    case 1:
        // The common variables belong to the run's play data, which this
        // build does not carry yet: they read 0.
        value = 0;
        break;
    case 2: {
        if (!HasPlay())
            return false;
        const std::vector<int32_t>& vars = Play().m_StageVars;
        if (c.m_sIndex < 0 || static_cast<size_t>(c.m_sIndex) >= vars.size())
            return false;
        value = vars[static_cast<size_t>(c.m_sIndex)];
        break;
    }
    case 3:
        if (!chara || c.m_sIndex < 0 || static_cast<size_t>(c.m_sIndex) >= chara->m_Vars.size())
            return false;
        value = chara->m_Vars[static_cast<size_t>(c.m_sIndex)];
        break;
    default:
        return false;
    }
    return CompareValues(value, c.m_byCompare, c.m_nValue);
}

bool CheckConditionList(const cCheckedVector<cEdCondition>& list, int32_t mode, const cGameChara* chara)
{
    if (mode == 0) {
        for (const cEdCondition& c : list)
            if (!CheckCondition(c, chara))
                return false;
        return true;
    }
    if (mode == 1) {
        for (const cEdCondition& c : list)
            if (CheckCondition(c, chara))
                return true;
        return false;
    }
    return false;
}
