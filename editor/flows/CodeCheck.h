// The syntax check of a "コードの実行" line before its dialog stores it: the
// game's two passes over the same vocabulary (CodeLanguage.h), where every
// name reads one placeholder and every assignment writes to another, so
// that checking changes nothing of the project. Each problem shows its
// error box at once; a line with any problem does not pass. A word that
// names nothing and is no number, a variable number outside its space, a
// chara value of "sys", an operator without a value on each side and an
// assignment to a number are refused, as the game refuses them. Editor
// window thread.
#pragma once
#include <cstdint>

#include "game/data/CodeLanguage.h"

// A word of a checked line.
typedef cExprValue cCodeToken;

// What every name of a line reads: a prime, so that a divisor such as
// (C1 % 10) or (hp - 1) is not taken for 0. A divisor made of names alone,
// (C1 - C2), still is.
constexpr int32_t kCodeCheckPlaceholder = 7919;

// True when the line showed no error. The context value is handed down and
// not used. With lpWellFormed, also whether no error lay in the line's form
// (every error but a division by 0): the game judges the form of the same
// line alike.
bool CheckCode(const char* text, int32_t context, bool* lpWellFormed = nullptr);
// Both passes over text: its value, 0 after an error (also marked for CheckCode).
int32_t CheckExpandExpression(const char* text, int32_t context);
// The second pass over a text without groups or calls.
int32_t CheckEvalStatement(const char* text, int32_t context);
