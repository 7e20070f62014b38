// "コードの実行" (command kind 36, item command 21): one line of code that
// reads and assigns the common and stage variables, the status values of
// the running chara, its target and player 1, and the system values, with
// "=", "+", "-", "*", "/", "%", parentheses and rand (CodeLanguage.h).
// Errors show an error box and make the line answer 0; what was assigned
// before the error stays. Game thread, inside a flow pass or an item's list.
#pragma once
#include <cstdint>

class cEdCommand;
class cGameChara;
class cGameCommand;

// Runs text for chara: 1, or 0 after an error. A change of the chara's own
// HP or SP shows its gauge (not after an error). With lpWellFormed, also
// whether no error lay in the line's form (the editor's check judges the
// form alike; a division by 0 and a name the world cannot give now, such as
// "tg" without a target, are no fault of the form).
int32_t ExecuteCode(const char* text, cGameChara& chara, bool* lpWellFormed = nullptr);
// Both passes over text: the statement's value, 0 after an error.
int32_t ExpandExpression(const char* text, cGameChara& chara);
// The second pass over a text without groups or calls: its value, 0 after an error.
int32_t EvalStatement(const char* text, cGameChara& chara);

// The command's body: its code text for chara; ExecuteCode's answer.
int32_t DoExecuteCode(cGameChara& chara, const cEdCommand& cmd);
// Command kind 36.
int32_t ExecExecuteCode(cGameChara& chara, cGameCommand& cmd);
