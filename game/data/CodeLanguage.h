// The two passes of the code line that "コードの実行" runs, shared by the
// game's evaluator and the editor's syntax check. The first pass replaces
// each parenthesised group and each function call by its value in decimal;
// the second splits what is left into words at blanks and reduces them by
// operator level. Names mean different things to the two programs (the
// world's values, or placeholders), so a binding reads and writes them; the
// passes, the vocabulary, what a word may be and the error boxes they show
// are the same, so that a line the editor's check passes has a form the
// game runs, and one it refuses the game refuses too.
// One thread: the game thread, or the editor's window thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/records/CodeVocabulary.h"

// Token kinds.
enum eExprKind { EXPR_NUMBER, EXPR_VARIABLE, EXPR_CHARA_VALUE, EXPR_SYSTEM_VALUE, EXPR_OPERATOR };

// One word of a statement, or the result of an operation (a number).
struct cExprValue {
    int32_t m_nKind = EXPR_NUMBER;
    int32_t m_nValue = 0;                 // the value when the word was read
    void* m_lpStorage = nullptr;          // where the binding writes an assignment
    int32_t m_nWidth = 4;                 // bytes at m_lpStorage: 4, 2 or 1
    int32_t m_nMin = -kCodeValueMax;      // an assignment is held to m_nMin..m_nMax
    int32_t m_nMax = kCodeValueMax;
    int32_t m_nIndex = 0;                 // operator, variable space or chara value index
    int32_t m_nSystemIndex = 0;           // system value index
    void* m_lpOwner = nullptr;            // the binding's: the chara a chara value belongs to
};

// What the names of a statement stand for. The passes tell from a word's
// text alone what it is (an operator, a variable and its number, a chara
// value, a system value, a number) and refuse a word that is none of these,
// so that a line's form is judged alike by the game and the editor; the
// binding only reads and writes what the names stand for. A read that
// fails (no such chara or variable now) ends the statement's effects: its
// remaining words and operators are still checked for their form, and
// nothing more is read or written.
class cCodeBinding {
public:
    virtual ~cCodeBinding() = default;
    // A word that is no operator is read with this object (CODE_MY when it
    // has no prefix); false when the object names no chara now.
    virtual bool UseObject(int32_t object) = 0;
    // Variable number (inside its space t.m_nIndex).
    virtual bool ReadVariable(int32_t number, cExprValue& t) = 0;
    virtual bool ReadCharaValue(cExprValue& t) = 0;
    virtual bool ReadSystemValue(cExprValue& t) = 0;
    // Writes value (already held to the token's range) where the token
    // lives; false when it could not.
    virtual bool Assign(const cExprValue& left, int32_t value) = 0;
    // Shows one of the language's own texts about a word or an operator
    // that the line cannot have (the game only while the error log is on).
    virtual void ReportNameError(const char* text) = 0;
};

// One evaluation; Failed tells whether any error was reported since the
// run began, FormFailed whether one of them lies in the text's form (any
// error but a division by 0 and a name whose value cannot be read now):
// the same for a text in the game and in the editor's check. Nesting
// deeper than kMaxCodeDepth groups or calls and texts longer than
// kMaxCodeLength bytes are refused with a report line.
constexpr int32_t kMaxCodeDepth = 64;
constexpr size_t kMaxCodeLength = 4096;

class cCodeRun {
public:
    explicit cCodeRun(cCodeBinding& binding) : m_Binding(binding) {}
    // The first pass over a whole text, then the second: the statement's
    // value, 0 after an error.
    int32_t Expand(const char* text);
    // The second pass alone over a text without groups.
    int32_t Eval(const char* statement);
    bool Failed() const { return m_bError; }
    bool FormFailed() const { return m_bFormError; }

private:
    // How reading a word ended.
    enum eWordRead { WORD_READ, WORD_NOT_NOW, WORD_BAD };

    int32_t ExpandAt(std::string text, int32_t depth);
    // The call of function fn whose "(" is at open in text; its value, and
    // close set to its ")". False after an error.
    bool CallFunction(const std::string& text, size_t open, int32_t fn, int32_t depth, size_t& close, int32_t& value);
    int32_t EvalText(const std::string& statement);
    // live: the statement still reads and writes the world.
    eWordRead ReadWord(const std::string& word, int32_t object, bool live, cExprValue& t);
    int32_t Reduce(std::vector<cExprValue>& tokens, const std::string& statement, bool live);
    eWordRead Apply(const cExprValue& left, int32_t op, const cExprValue& right, const std::string& statement,
                    bool live, int32_t& value);
    // An error of the text's form.
    void FormError()
    {
        m_bError = true;
        m_bFormError = true;
    }

    cCodeBinding& m_Binding;
    bool m_bError = false;
    bool m_bFormError = false;
};

// The leading decimal integer of a word as atoi reads it (blanks, a sign,
// digits; 0 without digits), held to the 32-bit range.
int32_t ReadDecimal(const char* word);
// A sign ("+" or "-") or none, then one or more digits, and nothing else.
bool IsDecimalWord(const char* word);
