// Status values of play: a chara's variables, HP, SP and definition values,
// the system's time, scroll speeds, score and lives, and the common and
// stage variables. The status command (command kind 22) changes one by an
// operation with a value from a source (constant, random, another status,
// a variable); the status condition (condition kind 4) compares one with
// such a value. Sums and products are taken in 64 bits and then held to
// each value's limits, so no data value overflows.
#pragma once
#include <cstdint>

class cEdCommand;
class cEdCondition;
class cGameChara;
class cGameCommand;

// Operations: 0 set, 1 add, 2 subtract, 3 multiply, 4 divide and 5
// remainder (nothing when the operand is 0), 6 percentage (value x operand
// / 100, to the nearest with halves away from zero); the result held to
// lo..hi. Any other operation leaves the value as it was.
int64_t ApplyOp(int64_t value, int64_t operand, int32_t op, int32_t lo, int32_t hi);
int32_t ApplyOpInt(int32_t& value, int32_t operand, int32_t op, int32_t lo, int32_t hi);
int8_t ApplyOpChar(int8_t& value, int32_t operand, int32_t op, int32_t lo, int32_t hi);
int16_t ApplyOpShort(int16_t& value, int32_t operand, int32_t op, int32_t lo, int32_t hi);
// a x b / 100 to the nearest integer, halves away from zero.
int64_t PercentRound(int64_t a, int64_t b);

// Common (space 0) or stage (space 1) variable [index]; null for any other
// space, an index outside the table or a stage variable without a play scene.
int32_t* PlayVariable(int32_t space, int32_t index);
// System item 0 time (0 without a time limit), 1 and 2 the auto-scroll
// speeds of x and y, 3 the score, 4 the lives (0 while infinite); false for
// an item outside the table or without a play scene.
bool ReadSystemItem(int32_t item, int64_t& out);
// Sets a system item within its limits (the scroll axis follows; infinite
// lives stay infinite); nothing for an item outside the table.
void SetSystemItem(int32_t item, int32_t value);

// The status command's body (also the item command's): p0 left side (0
// status, 1 variable), p1/p2 variable space and index, p3/p4 subject and
// item (p2 the chara variable index of item 0), p5 operation, p6 source,
// p7 constant, p8/p9 random bounds, p10/p11 source variable space and
// index, p12/p13 source subject and item, p14 percentage of the current
// value, p15 HP and SP calculation, p16 gauge, p17 nothing on an invincible
// chara. A missing parameter counts as 0.
void DoStatusOperation(cGameChara& chara, const cEdCommand& cmd);
// Command kind 22.
int32_t ExecStatusOperation(cGameChara& chara, cGameCommand& cmd);
// Condition kind 4 for chara.
bool CheckStatusCondition(const cEdCondition& c, const cGameChara* chara);
