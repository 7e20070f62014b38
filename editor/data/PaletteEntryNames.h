// The option lists that the block, chara and item data sheets offer, under
// the names the editor's windows use. Both programs hold one set of tables
// (game/data/records): each name below is that table, not a copy. Every list
// ends with an empty text; an option's value is its position unless noted.
#pragma once

#include "game/data/records/CharaValueNames.h"
#include "game/data/records/EdBlock.h"
#include "game/data/records/EdChara.h"
#include "game/data/records/EdItem.h"
#include "game/data/records/PaletteNames.h"

using NameList = const char* const*;

// Inherit kind, by where the entry lives: a placed element (0 none, 1 common
// palette, 2 stage palette), a stage palette entry (0, 1), a common palette
// entry (0 only). InheritStageNames stand for the values 0 and 2 (the project
// options' page for elements placed from the stage palette).
inline const NameList InheritSourceNames = InheritKindNames;
inline const NameList InheritCommonNames = InheritKindNamesStage;
inline const NameList InheritStageNames = InheritKindNamesOther;
inline const NameList NoInheritNames = InheritKindNamesCommon;

// GraphicSourceNames, BlockActionNames and PlayerNumberNames carry these
// names in the game's tables already.
inline const NameList OffOnNames = SwitchNames;
inline const NameList MarkDisplayNames = DisplayNames;
// 0 passable, 1 solid, 2 kills the hero.
inline const NameList BlockHitNames = BlockTypeNames;
// Value = position - 1: "なし" is stored as 255 (-1 in the 8-bit field).
inline const NameList FactionNames = ExemptFactionNames;
// The item a block gives: a placed element or stage palette entry names
// either palette, a common palette entry only the common one.
inline const NameList ItemSourceNames = PaletteRefNames;
inline const NameList ItemCommonNames = PaletteRefNamesCommon;
inline const NameList CharaOperationNames = OperationNames;
inline const NameList FlyModeNames = CharaFlyingNames;
inline const NameList InvincibleNames = CharaInvincibleNames;
// Value = position + 1 (1 normal, 2 to 10 = 2 x 2 to 10 x 10 cells).
inline const NameList GiantScaleNames = CharaGiantNames;
// The sizes 2 to 10 alone (the database editor's special-bitmap page).
inline const NameList GiantScaleNames2 = GiantNamesNoNone;
inline const NameList SightShapeNames = ViewNames;
inline const NameList HitRangeNames = BodyHitRangeNames;
inline const NameList ScreenRangeNames = ActivityRangeNames;
inline const NameList RangeGroupModeNames = ActivityJudgeNames;
inline const NameList ItemAcquireNames = TakeTypeNames;
