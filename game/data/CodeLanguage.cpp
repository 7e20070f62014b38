#include "game/data/CodeLanguage.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "common/log/Log.h"
#include "common/util/MesBox.h"
#include "common/util/Random.h"

namespace {
// Results past 32 bits stop at its ends rather than wrap.
int32_t Held32(int64_t v) { return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, v))); }

// lo..hi; lo wins when a damaged range has hi below it.
int32_t HeldTo(int32_t v, int32_t lo, int32_t hi) { return std::max(lo, std::min(hi, v)); }

// The ")" that closes the "(" at open, counting nested pairs; npos when the
// text ends first.
size_t MatchingClose(const std::string& text, size_t open)
{
    int32_t depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')' && --depth == 0)
            return i;
    }
    return std::string::npos;
}

// The text with from..to (inclusive) replaced by value in decimal.
std::string Rewrite(const std::string& text, size_t from, size_t to, int32_t value)
{
    return text.substr(0, from) + std::to_string(value) + text.substr(to + 1);
}
}

int32_t ReadDecimal(const char* word)
{
    // strtoll holds what it reads to 64 bits, which then stop at 32.
    const long long v = std::strtoll(word ? word : "", nullptr, 10);
    return Held32(v);
}

bool IsDecimalWord(const char* word)
{
    if (!word)
        return false;
    if (*word == '+' || *word == '-')
        ++word;
    if (*word == '\0')
        return false;
    for (; *word; ++word)
        if (*word < '0' || *word > '9')
            return false;
    return true;
}

int32_t cCodeRun::Expand(const char* text)
{
    const std::string t = text ? text : "";
    if (t.size() > kMaxCodeLength) {
        // The length above the limit only: the exact count says nothing more.
        ReportLog("Code longer than %d bytes refused", static_cast<int>(kMaxCodeLength));
        FormError();
        return 0;
    }
    return ExpandAt(t, 0);
}

int32_t cCodeRun::Eval(const char* statement) { return EvalText(statement ? statement : ""); }

int32_t cCodeRun::ExpandAt(std::string text, int32_t depth)
{
    if (depth > kMaxCodeDepth) {
        // Every group and call takes a level of the machine's stack.
        ReportLog("Code nested deeper than %d levels refused", kMaxCodeDepth);
        FormError();
        return 0;
    }
    size_t start = 0;    // the current word begins here
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ') {
            start = ++i;
            continue;
        }
        if (c != '(') {
            ++i;
            continue;
        }
        size_t close;
        int32_t value;
        if (i == start) {
            close = MatchingClose(text, i);
            if (close == std::string::npos) {
                ErrBoxF("\")\"が見つかりません！");
                FormError();
                return 0;
            }
            value = ExpandAt(text.substr(i + 1, close - i - 1), depth + 1);
        } else {
            const int32_t fn = IndexOfName(CodeFunctionNames, text.substr(start, i - start).c_str());
            if (fn < 0) {
                // Not a call: the word is judged whole by the second pass.
                ++i;
                continue;
            }
            if (!CallFunction(text, i, fn, depth, close, value))
                return 0;
        }
        // The value stands for the word up to the ")", read again from its start.
        text = Rewrite(text, start, close, value);
        i = start;
    }
    return EvalText(text);
}

bool cCodeRun::CallFunction(const std::string& text, size_t open, int32_t fn, int32_t depth, size_t& close,
                            int32_t& value)
{
    const char* name = CodeFunctionNames[fn];
    // Arguments end at a "," or ")" outside nested groups; each is worked
    // out as it ends, so its own errors show before those of the call.
    std::vector<int64_t> args;
    std::string arg;
    int32_t nested = 0;
    for (close = open + 1;; ++close) {
        if (close >= text.size()) {
            ErrBoxF("関数 %s で\")\"が見つかりません！", name);
            FormError();
            return false;
        }
        const char c = text[close];
        if ((c == ',' || c == ')') && nested == 0) {
            // An empty argument is no argument: rand(,5) has one.
            if (!arg.empty())
                args.push_back(ExpandAt(arg, depth + 1));
            arg.clear();
            if (c == ')')
                break;
            continue;
        }
        nested += c == '(' ? 1 : c == ')' ? -1 : 0;
        arg += c;
    }
    if (args.size() != 2) {
        ErrBoxF("関数 %s の引数が不正です！", name);
        FormError();
        return false;
    }
    // 64 bits: the widest range has 2^32 values.
    const int64_t lo = std::min(args[0], args[1]), hi = std::max(args[0], args[1]);
    value = static_cast<int32_t>(lo + Rand() % (hi - lo + 1));
    return true;
}

int32_t cCodeRun::EvalText(const std::string& statement)
{
    std::vector<cExprValue> tokens;
    std::string word;
    int32_t object = CODE_MY;
    // Cleared when the world cannot give a word's value: the statement then
    // reads and writes nothing more, but its form is still checked.
    bool live = true;
    for (size_t i = 0; i <= statement.size(); ++i) {
        const char c = i < statement.size() ? statement[i] : ' ';
        if (c == '.') {
            object = IndexOfName(CodeObjectNames, word.c_str());
            if (object < 0) {
                ErrBoxF("オブジェクト \"%s.\" が認識できません！", word.c_str());
                FormError();
                return 0;
            }
            word.clear();
            continue;
        }
        if (c != ' ') {
            word += c;
            continue;
        }
        if (!word.empty()) {
            cExprValue t;
            switch (ReadWord(word, object, live, t)) {
            case WORD_BAD: FormError(); return 0;
            case WORD_NOT_NOW:
                m_bError = true;
                live = false;
                break;
            case WORD_READ: break;
            }
            tokens.push_back(t);
        }
        word.clear();
        object = CODE_MY;
    }
    return Reduce(tokens, statement, live);
}

cCodeRun::eWordRead cCodeRun::ReadWord(const std::string& word, int32_t object, bool live, cExprValue& t)
{
    const int32_t op = IndexOfName(CodeOperatorNames, word.c_str());
    if (op >= 0) {
        t.m_nKind = EXPR_OPERATOR;
        t.m_nIndex = op;
        return WORD_READ;
    }
    // What the word is, from its text alone.
    int32_t number = 0;
    t.m_nKind = -1;
    for (int32_t space = 0; space < CountNames(CodeVariableSpaceNames) && t.m_nKind < 0; ++space) {
        if (word[0] != CodeVariableSpaceNames[space][0])
            continue;
        // C5, C5x and Cx (C0) alike: the decimal number after the letter.
        number = ReadDecimal(word.c_str() + 1);
        if (number < 0 || number >= kCodeVariableCounts[space]) {
            m_Binding.ReportNameError("変数の識別エラー（未定義？）");
            return WORD_BAD;
        }
        t.m_nKind = EXPR_VARIABLE;
        t.m_nIndex = space;
    }
    if (t.m_nKind < 0) {
        const int32_t value = IndexOfName(CodeCharaValueNames, word.c_str());
        if (value >= 0) {
            // "sys" names no chara.
            if (object == CODE_SYSTEM) {
                m_Binding.ReportNameError("ステータスの識別エラー（未定義？）");
                return WORD_BAD;
            }
            t.m_nKind = EXPR_CHARA_VALUE;
            t.m_nIndex = value;
        }
    }
    if (t.m_nKind < 0) {
        const int32_t system = IndexOfName(CodeSystemValueNames, word.c_str());
        if (system >= 0) {
            t.m_nKind = EXPR_SYSTEM_VALUE;
            t.m_nSystemIndex = system;
        }
    }
    if (t.m_nKind < 0) {
        if (!IsDecimalWord(word.c_str())) {
            ErrBoxF("定数 \"%s\" が認識できません！", word.c_str());
            return WORD_BAD;
        }
        t.m_nKind = EXPR_NUMBER;
        t.m_nValue = ReadDecimal(word.c_str());
    }
    // What it stands for now.
    if (!live)
        return WORD_READ;
    if (!m_Binding.UseObject(object))
        return WORD_NOT_NOW;
    bool read = true;
    switch (t.m_nKind) {
    case EXPR_VARIABLE: read = m_Binding.ReadVariable(number, t); break;
    case EXPR_CHARA_VALUE: read = m_Binding.ReadCharaValue(t); break;
    case EXPR_SYSTEM_VALUE: read = m_Binding.ReadSystemValue(t); break;
    default: break;
    }
    return read ? WORD_READ : WORD_NOT_NOW;
}

int32_t cCodeRun::Reduce(std::vector<cExprValue>& tokens, const std::string& statement, bool live)
{
    // Without an operator the statement's value is its last word's.
    int32_t result = tokens.empty() ? 0 : tokens.back().m_nValue;
    for (int32_t level = 0; level < kCodeLevelCount; ++level) {
        for (;;) {
            const auto at = std::find_if(tokens.begin(), tokens.end(), [level](const cExprValue& t) {
                return t.m_nKind == EXPR_OPERATOR && CodeOperatorLevels[t.m_nIndex] == level;
            });
            if (at == tokens.end())
                break;
            const size_t i = static_cast<size_t>(at - tokens.begin());
            if (i == 0 || i + 1 >= tokens.size() || tokens[i - 1].m_nKind == EXPR_OPERATOR ||
                tokens[i + 1].m_nKind == EXPR_OPERATOR) {
                m_Binding.ReportNameError("演算子のエラー（未定義？）");
                FormError();
                return 0;
            }
            cExprValue r;
            switch (Apply(tokens[i - 1], tokens[i].m_nIndex, tokens[i + 1], statement, live, r.m_nValue)) {
            case WORD_BAD: FormError(); return 0;
            case WORD_NOT_NOW:
                m_bError = true;
                live = false;
                break;
            case WORD_READ: break;
            }
            result = r.m_nValue;
            tokens[i - 1] = r;
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i), tokens.begin() + static_cast<std::ptrdiff_t>(i + 2));
        }
    }
    return live ? result : 0;
}

cCodeRun::eWordRead cCodeRun::Apply(const cExprValue& left, int32_t op, const cExprValue& right,
                                    const std::string& statement, bool live, int32_t& value)
{
    value = 0;
    if (op == CODE_ASSIGN && left.m_nKind == EXPR_NUMBER) {
        // A number or a result has no place to write to.
        m_Binding.ReportNameError("演算子のエラー（未定義？）");
        return WORD_BAD;
    }
    if (op < 0 || op >= CODE_OPERATOR_COUNT) {
        m_Binding.ReportNameError("演算子のエラー（未定義？）");
        return WORD_BAD;
    }
    if (!live)
        return WORD_READ;
    const int64_t a = left.m_nValue, b = right.m_nValue;
    switch (op) {
    case CODE_ASSIGN:
        value = HeldTo(right.m_nValue, left.m_nMin, left.m_nMax);
        return m_Binding.Assign(left, value) ? WORD_READ : WORD_NOT_NOW;
    case CODE_ADD: value = Held32(a + b); return WORD_READ;
    case CODE_SUBTRACT: value = Held32(a - b); return WORD_READ;
    case CODE_MULTIPLY: value = Held32(a * b); return WORD_READ;
    default:
        if (b == 0) {
            // The divisor's value, not the text, is at fault.
            ErrBoxF("0除算が行われました！(%s)", statement.c_str());
            value = 0;
            return WORD_NOT_NOW;
        }
        // In 64 bits the least 32-bit value divided by -1 has a quotient.
        value = Held32(op == CODE_DIVIDE ? a / b : a % b);
        return WORD_READ;
    }
}
