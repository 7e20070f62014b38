// The syntax check of a "コードの実行" line before its dialog stores it: the
// game's two passes over the same vocabulary (CodeLanguage.h), where every
// name reads one placeholder and every assignment writes to another, so
// that checking changes nothing of the project. Each problem shows its
// error box at once; a line with any problem does not pass. Besides the
// game's errors the check refuses a word that names nothing and is no
// number, and an operator without a value on each side or an assignment
// to a number. Editor window thread.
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
// not used.
bool CheckCode(const char* text, int32_t context);
// Both passes over text: its value, 0 after an error (also marked for CheckCode).
int32_t CheckExpandExpression(const char* text, int32_t context);
// The second pass over a text without groups or calls.
int32_t CheckEvalStatement(const char* text, int32_t context);
