// cString: the text string of both programs. A Shift-JIS byte string with an
// explicit length; c_str() is never null. Formatting and normalising pass
// through a 5120-byte work buffer, so such a text holds at most 5119 bytes
// (longer results are cut there).
#pragma once
#include <cstdarg>
#include <cstddef>
#include <string>
#include <utility>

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
    cString(const std::string& text) { if (!text.empty()) m_p = new std::string(text); }
    cString(const char* bytes, size_t len) { if (bytes && len) m_p = new std::string(bytes, len); }
    cString(const cString& src) : m_p(src.IsSet() ? new std::string(*src.m_p) : nullptr) {}
    cString(cString&& src) noexcept : m_p(src.m_p) { src.m_p = nullptr; }
    cString& operator=(const cString& src)
    {
        if (src.IsSet())
            Str() = *src.m_p;
        else
            Empty();
        return *this;
    }
    cString& operator=(cString&& src) noexcept
    {
        if (this != &src) {
            delete m_p;
            m_p = src.m_p;
            src.m_p = nullptr;
        }
        return *this;
    }
    ~cString() { delete m_p; }

    // Assigns the text; null assigns the empty string and gives null back,
    // else the stored text.
    const char* Set(const char* text)
    {
        if (!text || !*text) {
            Empty();
            return text ? c_str() : nullptr;
        }
        Str() = text;
        return m_p->c_str();
    }
    void Assign(const char* text) { Set(text); }
    cString& operator=(const char* text) { Set(text); return *this; }
    cString& operator=(const std::string& text)
    {
        if (text.empty())
            Empty();
        else
            Str() = text;
        return *this;
    }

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

    const char* c_str() const { return m_p ? m_p->c_str() : ""; }
    const char* CStr() const { return c_str(); }
    // The text; "" when empty (never null).
    const char* GetStr() const { return c_str(); }
    operator const char*() const { return c_str(); }
    int GetLength() const { return m_p ? static_cast<int>(m_p->size()) : 0; }
    bool IsEmpty() const { return !m_p || m_p->empty(); }
    bool IsSet() const { return !IsEmpty(); }
    void Empty()
    {
        if (m_p)
            m_p->clear();
    }

    std::string& Str()
    {
        if (!m_p)
            m_p = new std::string();
        return *m_p;
    }
    const std::string& Str() const { return m_p ? *m_p : EmptyText(); }

    cString& operator+=(const char* text) { if (text && *text) Str() += text; return *this; }
    cString& operator+=(const cString& s) { if (s.IsSet()) Str() += s.Str(); return *this; }
    cString& operator+=(char c) { Str() += c; return *this; }
    friend cString operator+(const cString& a, const char* b) { cString r(a); r += b; return r; }
    friend cString operator+(const cString& a, const cString& b) { cString r(a); r += b; return r; }
    friend bool operator==(const cString& a, const cString& b) { return a.Str() == b.Str(); }
    friend bool operator!=(const cString& a, const cString& b) { return !(a == b); }
    friend bool operator==(const cString& a, const char* b) { return a.Str() == (b ? b : ""); }
    friend bool operator!=(const cString& a, const char* b) { return !(a == b); }

private:
    static const std::string& EmptyText();

    // The text, made on first need: record classes hold many strings that
    // stay empty (names of placed objects, texts of most commands), and one
    // pointer costs a quarter of a string kept in place.
    std::string* m_p = nullptr;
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
