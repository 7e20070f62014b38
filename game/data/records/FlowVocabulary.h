// The vocabulary of flows, conditions, key conditions and commands: every
// small integer code those records store has its name here, and the command
// table carries the number of integer parameters of each command kind. The
// index of an entry is the stored value.
//
// All tables are constant data, complete before any code runs; only the
// system state table is writable (the editor names its two entries, the game
// leaves them empty). Name tables are closed by an empty text
// (VocabularyTable.h); the tables without a closing entry say so.
#pragma once
#include <cstdint>

#include "game/data/records/VocabularyTable.h"

// ---- Commands ----

// One command kind: its name and its count of integer parameters.
struct cCommandDef {
    const char* m_strName;
    int32_t m_nParamCount;
};

// Command kinds 0 .. 36 (no closing entry); kind 0 is no command (empty name, 0).
constexpr int32_t kCommandKindCount = 37;
extern const cCommandDef CommandTable[kCommandKindCount];

// ---- Flows ----

extern const char* const TriggerNames[21];         // 20 triggers, "常時" .. "なし（フローの操作コマンドで実行）"
extern const char* const FlowIdNames[28];          // "-" then "A" .. "Z"; also parameter 2 of kind 16
extern const char* const FlowGroupNames[28];       // "-" then "a" .. "z"
extern const char* const ConditionModeNames[3];    // all start conditions, or at least one

// ---- Conditions ----

// Condition kinds 0 .. 7 (no closing entry); kind 0 is no kind (empty name).
constexpr int32_t kConditionKindCount = 8;
extern const char* const ConditionKindNames[kConditionKindCount];

extern const char* const CompareNames[7];          // kinds 1 .. 5; a world-map page's comparison
extern const char* const TruthNames[3];            // kind 6
extern const char* const FacingStateNames[5];      // kind 6: facing and place states
extern const char* const DistanceOwnerNames[3];    // kind 7: whom
extern const char* const DistanceModeNames[8];     // kind 7: extent
extern const char* const InsideOutsideNames[3];    // kind 7: within or outside
extern const char* const LeftOperandNames[3];      // kind 4; parameter 0 of command kind 22
extern const char* const RightOperandNames[5];     // kind 4; parameter 6 of command kind 22
extern const char* const VariableScopeNames[3];    // common or stage variables
extern const char* const CharaVariableNames[9];    // character variables 0 .. 7

// Owners: 0 the condition's or command's own character (or the hero, for the
// appearance conditions of blocks and items), 1 its target, 2 the system.
extern const char* const OwnerNames[3];                    // kind 6 of a character
extern const char* const OwnerNamesWithSystem[4];          // kinds 4 and 5 of a character; command kinds 22, 23
extern const char* const HeroOwnerNames[3];                // kind 6 of a block or item
extern const char* const HeroOwnerNamesWithSystem[4];      // kinds 4 and 5 of a block or item

// ---- Key conditions ----

extern const char* const KeyCondModeNames[4];
extern const char* const KeyStateNames[4];         // "--", "押", "離"

// ---- Statuses and states ----

// A status of a character or of the system (no closing entry).
struct cStatusDef {
    const char* m_strName;
    int32_t m_nMin;         // value range
    int32_t m_nMax;
    int32_t m_nOperandMin;  // range of a constant or random operand
    int32_t m_nOperandMax;
    int32_t m_bReserved;    // 0 in every entry
    int32_t m_bMaximum;     // a status condition may give its value in percent of the maximum
    int32_t m_bPercent;     // a status operation may give its operand in percent
};

constexpr int32_t kCharaStatusCount = 15;
constexpr int32_t kSystemStatusCount = 5;
extern const cStatusDef CharaStatusTable[kCharaStatusCount];
extern const cStatusDef SystemStatusTable[kSystemStatusCount];

extern const char* const StatusCalcNames[4];       // parameter 15 of command kind 22
extern const char* const StatusOperatorNames[8];   // parameter 5 of command kind 22

// A state: values from m_nLow to m_nHigh; option i names the value m_nLow + i.
// A state without options is a flag (0 off, 1 on).
struct cStateDef {
    const char* m_strName = "";
    int32_t m_nLow = 0;
    int32_t m_nHigh = 0;
    const char* const* m_Options = nullptr;  // a name table, or null
    int32_t m_nDefault = 0;

    // Number of option names (0 for a flag).
    int32_t OptionCount() const { return CountNames(m_Options); }
};

constexpr int32_t kCharaStateCount = 7;
constexpr int32_t kSystemStateCount = 2;
extern const cStateDef CharaStateTable[kCharaStateCount];
// Horizontal and vertical scrolling mode; empty in the game, named by the editor.
extern cStateDef SystemStateTable[kSystemStateCount];

extern const char* const VanishOptionNames[2];     // options of the state "消滅": "ON"

// ---- Parameters of command kinds ----

extern const char* const FlowOperationNames[7];    // kind 16, parameter 0
extern const char* const FlowSelectNames[4];       // kind 16, parameter 1
extern const char* const NextStageNames[4];        // kind 17, parameter 0
extern const char* const MessagePlaceNames[10];    // kind 19, parameter 0
extern const char* const MessageDurationNames[4];  // kind 19, parameter 6
extern const char* const NewTargetNames[5];        // kind 21, parameter 0
extern const char* const TargetRangeNames[4];      // kind 21, parameter 3
extern const char* const ItemPaletteNames[3];      // kind 24, parameter 0
extern const char* const ItemPaletteNamesCommonOnly[2];
extern const char* const EffectPlaceNames[6];      // kinds 28 and 31, parameter 1
extern const char* const PictureDurationNames[4];  // kind 31, parameter 8
extern const char* const RunModeNames[4];          // kinds 29 and 30, parameter 1
extern const char* const BgLayerNames[4];          // kind 33, parameter 1
extern const char* const NewFacingNames[7];        // kind 9, parameter 0
extern const char* const JumpHeightNames[4];       // kind 10, parameter 0
