// Name lists for the choosers: one row per table entry, its number
// zero-padded to a given number of digits, a blank and its name ("%s %s"),
// optionally after a first row such as "なし" that stands for no choice; and
// the preview of a chosen sound entry or music file. Table types need a cString m_strName.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/util/CheckedVector.h"
#include "common/util/String.h"
#include "editor/framework/TextHelpers.h"

// One row per entry from nFirst on; with lpFirst, row 0 is that text instead
// of entry nFirst's. Numbers are nOffset + the entry index, never cut to
// nDigits. A table no longer than nFirst gives an empty list.
template <class T>
void MakeNameList(cCheckedVector<cString>& out, const cCheckedVector<T>& table, const char* lpFirst, int32_t nFirst,
                  int32_t nDigits, int32_t nOffset)
{
    out.clear();
    int32_t n = table.Count();
    if (n <= nFirst || nFirst < 0)
        return;
    out.resize(static_cast<size_t>(n - nFirst));
    for (int32_t i = nFirst; i < n; ++i) {
        if (i == nFirst && lpFirst) {
            out.At(i - nFirst).Set(lpFirst);
            continue;
        }
        cString num;
        FormatNumberZ(num, nOffset + i, nDigits);
        out.At(i - nFirst).Format("%s %s", num.c_str(), table.At(i).m_strName.c_str());
    }
}

// Palette lists and variable names: from entry 1, three digits.
template <class T>
void MakeNameList(cCheckedVector<cString>& out, const cCheckedVector<T>& table)
{
    MakeNameList(out, table, nullptr, 1, 3, 0);
}

// Plays the sound file in the editor's preview player (slot 0, from the
// start; hOwner is told when a MIDI preview ends); "読み込み失敗！" and 0
// when the file is of another kind or does not open, else 1.
int32_t PlayPreviewOrReport(HWND hOwner, const char* lpPath);

// Plays the music file as song 0 of the music manager on channel 0, from its
// start and looping, and tries it even if it failed last; the manager judges
// the file by its content when the extension does not tell the kind, as the
// game does. "読み込み失敗！" and 0 when it does not play, else 1.
int32_t PlayBgmOrReport(const char* lpPath);

// Plays entry v of a sound table (PlayPreviewOrReport of its path): 0 and
// nothing for v <= 0 ("なし") or past the table.
template <class T>
int32_t PlaySoundEntry(HWND hOwner, const cCheckedVector<T>& sounds, int32_t v)
{
    if (v <= 0 || v >= sounds.Count())
        return 0;
    return PlayPreviewOrReport(hOwner, sounds.At(v).m_strPath.c_str());
}
