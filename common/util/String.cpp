/*
 * Fits text into fixed buffers and cString values, keeping whole Shift-JIS characters when
 * formatted or normalised text is cut. Formatting goes through FormatToBuffer into a local buffer
 * and only then into the string, and SjisCutLength decides where a text that is too long ends. The
 * byte-class tests serve the walks over characters, which must begin at the start of the text.
 */
#include "common/util/String.h"

#include <cstdio>
#include <cstring>
#include <utility>

int FormatToBuffer(char* buf, size_t n, const char* fmt, va_list args)
{
    if (!buf || n == 0)
        return 0;
    buf[0] = '\0';
    if (!fmt)
        return 0;
    int r = std::vsnprintf(buf, n, fmt, args);
    if (r < 0) {
        buf[0] = '\0';
        return 0;
    }
    // vsnprintf returns the length the whole text would have had, so r at n or above means it was
    // cut.
    if (static_cast<size_t>(r) < n)
        return r;
    // Cut: a lead byte whose trail byte fell off would garble what follows.
    size_t len = SjisCutLength(buf, static_cast<size_t>(r), n - 1);
    buf[len] = '\0';
    return static_cast<int>(len);
}

size_t SjisCutLength(const char* text, size_t len, size_t max)
{
    if (len <= max)
        return len;
    size_t i = 0;
    while (i < max) {
        // A trail byte can have a lead byte's value, so only stepping from the start tells them
        // apart. With bytes 82 A0 82 A2 and max 3, i reaches 2, the next pair would end at 4, and
        // 2 is returned.
        size_t step = (IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < len) ? 2 : 1;
        if (i + step > max)
            break;
        i += step;
    }
    return i;
}

void CopyText(char* buf, size_t n, const char* text)
{
    if (!buf || n == 0)
        return;
    size_t len = text ? std::strlen(text) : 0;
    if (len > n - 1)
        len = n - 1;
    if (len)
        std::memcpy(buf, text, len);
    buf[len] = '\0';
}

void cString::FormatV(const char* fmt, va_list args)
{
    char buf[kTextBufferSize];
    int len = FormatToBuffer(buf, sizeof buf, fmt, args);
    if (len > 0)
        Str().assign(buf, static_cast<size_t>(len));
    else
        Empty();
}

void cString::Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

cString& cString::AppendFormat(const char* fmt, ...)
{
    // Formatted apart from the string, so an argument may point into this string's own text. The
    // buffer limits the added piece, not the total.
    char buf[kTextBufferSize];
    va_list args;
    va_start(args, fmt);
    int len = FormatToBuffer(buf, sizeof buf, fmt, args);
    va_end(args);
    if (len > 0)
        Str().append(buf, static_cast<size_t>(len));
    return *this;
}

const std::string& cString::EmptyText()
{
    static const std::string empty;
    return empty;
}

int cString::Normalize()
{
    if (!m_p)
        return 0;
    std::string& s = *m_p;
    size_t nul = s.find('\0');
    if (nul != std::string::npos)
        s.resize(nul);
    s.resize(SjisCutLength(s.data(), s.size(), kMaxTextBytes));
    return static_cast<int>(s.size());
}

cString cString::Mid(int start, int count)
{
    if (start < 0) {
        // Start -2 with count 5 becomes start 0 with count 3; with count 1 it becomes -1, which
        // takes the rest.
        count += start;
        start = 0;
    } else if (start > Normalize()) {
        return cString();
    }
    if (count == 0)
        return cString();
    int len = Normalize();
    if (start > len)
        return cString();
    // Widened so that a large count cannot overflow int.
    if (count < 0 || static_cast<long long>(start) + count > len)
        return cString(std::as_const(*this).Str().substr(static_cast<size_t>(start)));
    return cString(std::as_const(*this).Str().substr(static_cast<size_t>(start), static_cast<size_t>(count)));
}

bool IsSjisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

bool IsSjisTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

bool IsDBCSPair(const char* p)
{
    // A NUL is no trail byte, so a walk by pairs cannot step over the end of the text.
    return p && IsSjisLeadByte(static_cast<unsigned char>(p[0])) && IsSjisTrailByte(static_cast<unsigned char>(p[1]));
}

int CountChars(const char* text)
{
    if (!text)
        return 0;
    int n = 0;
    for (const char* p = text; *p;) {
        if (IsDBCSPair(p)) {
            ++n;
            p += 2;
        } else {
            if (*p != '\n')
                ++n;
            ++p;
        }
    }
    return n;
}
