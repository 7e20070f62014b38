#include "common/window/EditText.h"

#include <algorithm>
#include <cstring>

#include "common/util/String.h"

namespace {

// Length of the character starting at p (1 or 2 bytes) within [p, end).
size_t CharLen(const char* p, const char* end)
{
    return (end - p >= 2 && IsDBCSPair(p)) ? 2 : 1;
}

// Characters (or bytes) of text[begin, end); a lead-and-trail pair is one
// character with the double-byte flag.
int32_t MeasureLine(const std::string& text, size_t begin, size_t end, bool dbcs)
{
    if (!dbcs)
        return static_cast<int32_t>(end - begin);
    int32_t n = 0;
    const char* p = text.data() + begin;
    const char* e = text.data() + end;
    while (p < e) {
        p += CharLen(p, e);
        ++n;
    }
    return n;
}

// Byte length of the first `count` characters (bytes) of text[begin, end),
// never ending inside a double-byte character.
size_t CutLength(const std::string& text, size_t begin, size_t end, int32_t count, bool dbcs)
{
    const char* p = text.data() + begin;
    const char* e = text.data() + end;
    const char* q = p;
    if (dbcs) {
        for (int32_t i = 0; i < count && q < e; ++i)
            q += CharLen(q, e);
        return static_cast<size_t>(q - p);
    }
    // Counted in bytes, but a pair that would be split stays whole on the
    // next line.
    while (q < e) {
        size_t n = CharLen(q, e);
        if (q + n - p > count)
            break;
        q += n;
    }
    // At least one character moves on, so every wrap makes progress.
    if (q == p && q < e)
        q += CharLen(q, e);
    return static_cast<size_t>(q - p);
}

void ShiftAfterInsert(int32_t& pos, int32_t at, int32_t n)
{
    if (pos >= at)
        pos += n;
}

void ShiftAfterErase(int32_t& pos, int32_t at, int32_t n)
{
    if (pos >= at + n)
        pos -= n;
    else if (pos > at)
        pos = at;
}

// A refused change: the last accepted text comes back with the caret where it
// stood before the change, when the change was an edit at the caret (typing,
// Enter, Backspace, a paste); otherwise with the selection of the last change.
cEditText Refuse(const cEditText& typed, const cEditText& last)
{
    cEditText r = last;
    int64_t caret = typed.nSelStart;
    int64_t before = caret + static_cast<int64_t>(last.text.size()) - static_cast<int64_t>(typed.text.size());
    if (typed.nSelStart != typed.nSelEnd || caret < 0 || before < 0 ||
        caret > static_cast<int64_t>(typed.text.size()) || before > static_cast<int64_t>(last.text.size()))
        return r;
    size_t c = static_cast<size_t>(caret), b = static_cast<size_t>(before), head = std::min(c, b);
    if (last.text.compare(0, head, typed.text, 0, head) != 0 || last.text.compare(b, std::string::npos, typed.text, c) != 0)
        return r;
    r.nSelStart = r.nSelEnd = static_cast<int32_t>(before);
    return r;
}

} // namespace

int StrFind(const char* text, const char* pattern, int start)
{
    if (!text || !pattern || start < 0)
        return -1;
    size_t len = std::strlen(text);
    if (static_cast<size_t>(start) > len)
        return -1;
    size_t plen = std::strlen(pattern);
    if (plen == 0)
        return start;
    const char* end = text + len;
    for (const char* p = text; p < end; p += CharLen(p, end)) {
        if (p - text < start)
            continue;
        if (static_cast<size_t>(end - p) < plen)
            break;
        if (std::memcmp(p, pattern, plen) == 0)
            return static_cast<int>(p - text);
    }
    return -1;
}

int32_t EditTextCapacity(const cEditLimits& limits)
{
    int32_t n = limits.bDbcs ? limits.nMaxBytes * 2 - 2 : limits.nMaxBytes - 1;
    return n < 0 ? 0 : n;
}

int32_t CountLines(const std::string& text)
{
    if (text.empty())
        return 0;
    return 1 + static_cast<int32_t>(std::count(text.begin(), text.end(), '\n'));
}

cEditText ApplyEditLimits(const cEditText& typed, const cEditText& last, bool bBackspaceHeld, bool bInitialising,
                          const cEditLimits& limits)
{
    cEditText r = typed;
    size_t cap = static_cast<size_t>(EditTextCapacity(limits));
    r.text.resize(SjisCutLength(r.text.data(), r.text.size(), cap));
    const cEditText cutTyped = r;
    const bool dbcs = limits.bDbcs != 0;

    auto clampSel = [&r]() {
        int32_t size = static_cast<int32_t>(r.text.size());
        for (int32_t* pos : {&r.nSelStart, &r.nSelEnd}) {
            if (*pos < 0)
                *pos = 0;
            if (*pos > size)
                *pos = size;
        }
    };

    if (limits.nMaxLines <= 0 && limits.nMaxLineChars <= 0) {
        clampSel();
        return r;
    }

    // A Backspace at the start of a line joins it onto the previous line;
    // when that line is already full the join would only wrap back, so it is
    // refused and nothing changes.
    if (bBackspaceHeld && limits.nMaxLineChars > 0 && r.nSelStart == r.nSelEnd && r.nSelStart >= 0 &&
        static_cast<size_t>(r.nSelStart) <= r.text.size() &&
        last.text.size() == r.text.size() + 2 && CountLines(r.text) < CountLines(last.text) &&
        last.text.compare(static_cast<size_t>(r.nSelStart), 2, "\r\n") == 0) {
        size_t caret = static_cast<size_t>(r.nSelStart);
        size_t lineStart = 0;
        size_t cr = last.text.rfind('\r', caret == 0 ? 0 : caret - 1);
        if (caret > 0 && cr != std::string::npos)
            lineStart = cr + 2 <= caret ? cr + 2 : caret;
        if (MeasureLine(last.text, lineStart, caret, dbcs) >= limits.nMaxLineChars)
            return Refuse(cutTyped, last);
    }

    // Wrap: a line over the limit is cut, the rest starting a new line and
    // joining the line that followed.
    if (limits.nMaxLineChars > 0) {
        size_t pos = 0;
        for (int32_t line = 0; limits.nMaxLines <= 0 || line < limits.nMaxLines; ++line) {
            size_t end = r.text.find('\r', pos);
            if (end == std::string::npos)
                end = r.text.size();
            if (MeasureLine(r.text, pos, end, dbcs) > limits.nMaxLineChars) {
                size_t cut = pos + CutLength(r.text, pos, end, limits.nMaxLineChars, dbcs);
                r.text.insert(cut, "\r\n");
                ShiftAfterInsert(r.nSelStart, static_cast<int32_t>(cut), 2);
                ShiftAfterInsert(r.nSelEnd, static_cast<int32_t>(cut), 2);
                size_t oldBreak = end + 2;
                if (oldBreak < r.text.size()) {
                    size_t n = std::min<size_t>(2, r.text.size() - oldBreak);
                    r.text.erase(oldBreak, n);
                    ShiftAfterErase(r.nSelStart, static_cast<int32_t>(oldBreak), static_cast<int32_t>(n));
                    ShiftAfterErase(r.nSelEnd, static_cast<int32_t>(oldBreak), static_cast<int32_t>(n));
                }
                pos = cut + 2;
                continue;
            }
            if (end >= r.text.size())
                break;
            pos = end + 2;
            if (pos > r.text.size())
                break;
        }
        if (r.text.size() > cap) {
            // The inserted breaks may have pushed the end past the area.
            r.text.resize(SjisCutLength(r.text.data(), r.text.size(), cap));
            if (!r.text.empty() && r.text.back() == '\r')
                r.text.pop_back();
        }
    }

    if (limits.nMaxLines > 0 && CountLines(r.text) > limits.nMaxLines) {
        if (!bInitialising)
            return Refuse(cutTyped, last);
        // A bound text with too many lines keeps its first lines.
        size_t p = 0;
        for (int32_t i = 0; i < limits.nMaxLines; ++i)
            p = r.text.find('\n', p) + 1;
        size_t cut = p - 1;
        if (cut > 0 && r.text[cut - 1] == '\r')
            --cut;
        r.text.resize(cut);
    }

    clampSel();
    for (int32_t* pos : {&r.nSelStart, &r.nSelEnd}) {
        size_t q = static_cast<size_t>(*pos);
        if (q > 0 && q < r.text.size() && r.text[q] == '\n' && r.text[q - 1] == '\r')
            ++*pos;
    }
    return r;
}

int32_t SjisOffsetToCharIndex(const std::string& text, int32_t offset)
{
    const char* p = text.data();
    const char* e = p + text.size();
    int32_t n = 0;
    while (p < e && p - text.data() < offset) {
        p += CharLen(p, e);
        ++n;
    }
    return n;
}

int32_t CharIndexToSjisOffset(const std::string& text, int32_t index)
{
    const char* p = text.data();
    const char* e = p + text.size();
    for (int32_t i = 0; i < index && p < e; ++i)
        p += CharLen(p, e);
    return static_cast<int32_t>(p - text.data());
}
