// Which of the 60 chara group numbers the charas placed in a stage use.
#pragma once
#include <array>
#include <cstdint>

#include "game/data/records/EdStage.h"

constexpr int32_t kCharaGroupNumbers = 60;

// 1 for every group number (0 to 59) that a placed chara with "グループあり"
// uses; a stored number outside 0 to 59 marks nothing.
std::array<int32_t, kCharaGroupNumbers> UsedCharaGroups(const cEdStage& stage);
