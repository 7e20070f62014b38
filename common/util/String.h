// cString: the text string of both programs. A Shift-JIS byte string with an
// explicit length; c_str() is never null. Formatting and normalising pass
// through a 5120-byte work buffer, so such a text holds at most 5119 bytes
// (longer results are cut there).
#pragma once
#include <cstdarg>
#include <cstddef>
#include <string>

constexpr size_t kTextBufferSize = 5120;
constexpr size_t kMaxTextBytes = kTextBufferSize - 1;
constexpr size_t kPathBufferSize = 260;

#if defined(__GNUC__)
#define TW_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define TW_PRINTF(fmt, args)
#endif

class cString {
public:
    cString() = default;
    cString(const char* text) { Set(text); }
    cString(const std::string& text) : m_str(text) {}
    cString(const char* bytes, size_t len) : m_str(bytes ? std::string(bytes, len) : std::string()) {}

    // Assigns the text; null assigns the empty string and gives null back,
    // else the stored text.
    const char* Set(const char* text)
    {
        m_str = text ? text : "";
        return text ? m_str.c_str() : nullptr;
    }
    void Assign(const char* text) { Set(text); }
    cString& operator=(const char* text) { Set(text); return *this; }
    cString& operator=(const std::string& text) { m_str = text; return *this; }

    // printf into the work buffer, then assign / append.
    void Format(const char* fmt, ...) TW_PRINTF(2, 3);
    void FormatV(const char* fmt, va_list args);
    cString& AppendFormat(const char* fmt, ...) TW_PRINTF(2, 3);

    // Drops everything from the first NUL on; returns the new length.
    int Normalize();
    // Substring with the rules of the programs: a negative start shortens the
    // count; a start past the end or a count of 0 gives the empty string; a
    // count past the end (or made negative) takes the rest.
    cString Mid(int start, int count);

    const char* c_str() const { return m_str.c_str(); }
    const char* CStr() const { return m_str.c_str(); }
    // The text; "" when empty (never null).
    const char* GetStr() const { return m_str.c_str(); }
    operator const char*() const { return m_str.c_str(); }
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    bool IsSet() const { return !m_str.empty(); }
    void Empty() { m_str.clear(); }

    std::string& Str() { return m_str; }
    const std::string& Str() const { return m_str; }

    cString& operator+=(const char* text) { if (text) m_str += text; return *this; }
    cString& operator+=(const cString& s) { m_str += s.m_str; return *this; }
    cString& operator+=(char c) { m_str += c; return *this; }
    friend cString operator+(const cString& a, const char* b) { cString r(a); r += b; return r; }
    friend cString operator+(const cString& a, const cString& b) { cString r(a); r += b; return r; }
    friend bool operator==(const cString& a, const cString& b) { return a.m_str == b.m_str; }
    friend bool operator!=(const cString& a, const cString& b) { return a.m_str != b.m_str; }
    friend bool operator==(const cString& a, const char* b) { return a.m_str == (b ? b : ""); }
    friend bool operator!=(const cString& a, const char* b) { return !(a == b); }

private:
    std::string m_str;
};

// Formats printf-style into buf of size n (cut to n - 1 bytes, never inside a
// double-byte character, always ended); the length of the result.
int FormatToBuffer(char* buf, size_t n, const char* fmt, va_list args);
// Copies text into buf of size n, cut to n - 1 bytes, always ended.
void CopyText(char* buf, size_t n, const char* text);
// The length of a text of len bytes cut to at most max bytes without splitting
// a lead-and-trail pair; reads only text[0 .. max).
size_t SjisCutLength(const char* text, size_t len, size_t max);

// Shift-JIS (code page 932) byte classes.
bool IsSjisLeadByte(unsigned char c);
bool IsSjisTrailByte(unsigned char c);
// True when p[0] is a lead byte and p[1] a trail byte.
bool IsDBCSPair(const char* p);
// Characters of a text: a lead-and-trail pair counts one, a line feed none.
int CountChars(const char* text);
