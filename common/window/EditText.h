// The text rules of the framework's text edit control (cEditCtrl), apart from
// the control: byte, line and line-length limits applied to what the user has
// typed, and the conversion of selection positions between the control's
// UTF-16 characters and the Shift-JIS bytes the programs hold.
#pragma once
#include <cstdint>
#include <string>

// Position of the first occurrence of pattern in text at or after start, or
// -1. Only whole characters match (a pattern never starts on the trail byte
// of a double-byte character). An empty pattern gives start when start lies
// within the text (start <= length); a start beyond the text, or negative,
// gives -1. The text is taken up to its first NUL byte.
int StrFind(const char* text, const char* pattern, int start);

// The limits of one edit control (defaults applied).
struct cEditLimits {
    int32_t nMaxBytes = 4096;      // byte count of the text area, NUL included
    int32_t bDbcs = 0;             // limits count characters; the area doubles
    int32_t nMaxLineChars = 1024;  // characters (bytes without bDbcs) per line
    int32_t nMaxLines = 32;        // lines; 0 or less: no limit
};

// Bytes of text the control's area holds: nMaxBytes - 1, or
// 2 x nMaxBytes - 2 with the double-byte flag (never below 0).
int32_t EditTextCapacity(const cEditLimits& limits);

// A text with its selection (byte offsets).
struct cEditText {
    std::string text;
    int32_t nSelStart = 0;
    int32_t nSelEnd = 0;
};

// Lines of a text: 0 for the empty text, else 1 + its line feeds.
int32_t CountLines(const std::string& text);

// One change of the control: `typed` is what the control holds now, `last`
// the last accepted text with the selection kept at that change. Applies, in
// order: the capacity (cut without splitting a character); a Backspace that
// would join a line onto a full previous line is refused; lines longer than
// the limit are wrapped, the rest joining the next line; a text with more
// lines than allowed is refused, or, while the control is being initialised,
// cut after the last allowed line; selection positions never rest between
// "\r" and "\n" nor past the end. A refused change gives the last text back
// with the caret where it stood before the change (for an edit at the caret),
// else with the selection of the last change.
cEditText ApplyEditLimits(const cEditText& typed, const cEditText& last, bool bBackspaceHeld, bool bInitialising,
                          const cEditLimits& limits);

// Selection positions: the control counts UTF-16 units, one per Shift-JIS
// character (single- or double-byte). Offsets inside a character count it.
int32_t SjisOffsetToCharIndex(const std::string& text, int32_t offset);
int32_t CharIndexToSjisOffset(const std::string& text, int32_t index);
