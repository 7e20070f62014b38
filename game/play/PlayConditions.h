// Appearance and start conditions of play: a list holds when all (mode 0)
// or any (mode 1) of its conditions hold for a chara. The variable kinds
// compare a variable with the condition's value by its operator; the
// status kinds 5 and 6 read flags and states, kind 7 a distance.
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"
#include "game/data/records/EdCondition.h"

class cGameChara;
class cGameFlow;

// Mode 0 every condition (stops at the first that fails), 1 at least one
// (stops at the first that holds); any other mode never holds.
bool CheckConditionList(const cCheckedVector<cEdCondition>& list, int32_t mode, const cGameChara* chara);
// One condition: kinds 1 (common variable), 2 (stage variable), 3 (chara
// variable), 4 (status values), 5 and 6 (status flags and states), 7
// (distance); other kinds never hold (one report line). A variable index
// outside its table never holds.
bool CheckCondition(const cEdCondition& c, const cGameChara* chara);
// A flow's start conditions for chara: an empty list holds; with the
// definition's "held for good" option a list that held once holds; else
// the list by its mode (the held mark set when it holds).
bool CheckFlowConditions(cGameFlow& flow, const cGameChara& chara);
// Kind 5: auto-scroll switches (subject 2) or the definition's flag bytes.
bool CheckStatusCondition2(const cGameChara* chara, const cEdCondition& c);
// Kind 6: facing, standing on something, on the screen.
bool CheckStatusCondition3(const cGameChara* chara, const cEdCondition& c);
