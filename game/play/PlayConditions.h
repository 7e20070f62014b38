// Appearance and start conditions of play: a list holds when all (mode 0)
// or any (mode 1) of its conditions hold for a chara. The variable kinds
// compare a variable with the condition's value by its operator.
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"
#include "game/data/records/EdCondition.h"

class cGameChara;

// Mode 0 every condition (stops at the first that fails), 1 at least one
// (stops at the first that holds); any other mode never holds.
bool CheckConditionList(const cCheckedVector<cEdCondition>& list, int32_t mode, const cGameChara* chara);
// One condition: kinds 1 (common variable), 2 (stage variable) and 3 (chara
// variable); the status and distance kinds come with the status operations
// and do not hold before them.
bool CheckCondition(const cEdCondition& c, const cGameChara* chara);
// Operator 0 ==, 1 !=, 2 >=, 3 <=, 4 >, 5 <; any other never holds.
bool CompareValues(int32_t value, int32_t op, int32_t operand);
