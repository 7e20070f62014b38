// The ranking files of the stages and the drawing of one ranking category.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/record/SafeSave.h"
#include "common/render/DDBlt.h"
#include "common/render/Font.h"
#include "common/util/Path.h"
#include "game/data/DataPaths.h"
#include "game/data/GameGlobals.h"
#include "game/data/MenuDisplay.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/Ranking.h"
#include "game/data/records/StorySave.h"

namespace {
constexpr int32_t kRow = 16;
constexpr int32_t kTextCategoryFirst = 5;  // term texts 5 to 9 name the categories
constexpr int32_t kTextCategoryHint = 24;  // "Vキーでジャンルの切り替え"
constexpr int32_t kAccessoryImage = 49;    // "bmp\\Accessory.bmp"

// An unknown number gives an empty text instead of a bounds report. The pointer belongs to
// SystemData and holds only while that text is unchanged.
const char* TermText(int32_t n) { return SystemData.m_Texts.InRange(n) ? SystemData.m_Texts.At(n).c_str() : ""; }
} // namespace

// False means that out must not be used, though it may already hold text: the checks on length and
// place come after the writing.
bool MakeRankingPath(char* out, size_t size, int32_t mode, const char* stageKey)
{
    const char* folder = RankingFolder(mode);
    if (!folder || !out || size == 0)
        return false;
    cString name = stageKey ? stageKey : "";
    StripDirectory(name);
    // snprintf returns the length it needed, so a result of size or more means the path was cut
    // and would name another file.
    const int n = std::snprintf(out, size, "%s%s%s", folder, name.c_str(), FileExtension(EXT_RANKING));
    // The key comes from data (a stage file's name): what it makes is read
    // and written only inside the game's folder.
    return n >= 0 && static_cast<size_t>(n) < size && CheckDataPath(out);
}

void FormatRankingValue(char* out, size_t size, int32_t v)
{
    if (v < 0)
        v = 0;
    // v counts hundredths of a second, 6000 to the minute: 12345 gives 02:03.45. The text is 8
    // characters long up to 599999 (99:59.99), the width both drawing functions reserve for a
    // time.
    std::snprintf(out, size, "%02d:%02d.%02d", v / 6000, (v / 100) % 60, v % 100);
}

bool cRanking::LoadForMode(int32_t mode, const char* stageKey)
{
    char path[260];
    if (MakeRankingPath(path, sizeof path, mode, stageKey)) {
        // Read into a separate object and swapped in only on success, so a file that fails halfway
        // leaves nothing of itself in m_Lists. On failure the default ranking takes its place, and
        // false only tells that no file was loaded.
        cRanking fresh;
        if (fresh.LoadFile(path)) {
            m_Lists.swap(fresh.m_Lists);
            return true;
        }
    }
    SetDefault();
    return false;
}

bool cRanking::SaveForMode(int32_t mode, const char* stageKey)
{
    char path[260];
    // Put in place whole: a cut write must not cost the player the old ranking.
    return MakeRankingPath(path, sizeof path, mode, stageKey) && SaveRecordFileSafely(*this, path);
}

void cRanking::Draw(DDSURFACEDATA* lpSurface, int32_t x, int32_t y, int32_t category, int32_t highlight,
                    int32_t mode) const
{
    if (m_Lists.InRange(category))
        m_Lists.At(category).Draw(lpSurface, x, y, category, highlight, mode);
}

// The title takes row 0 and entry i row i + 1. Unused entries are skipped but keep their row, so
// the printed place always matches the index.
void cRankingList::Draw(DDSURFACEDATA* lpSurface, int32_t x, int32_t y, int32_t category, int32_t highlight,
                        int32_t mode) const
{
    cFont& font = Fonts[1];
    font.DrawFrame(lpSurface, x + 1, y + 1, 270, 350);
    font.DrawF(lpSurface, x, y, "ランキング    %s", TermText(kTextCategoryFirst + category));
    int32_t digits = 8;
    // The first entry alone sets the width of the value column. A longer value further down keeps
    // the same right edge and starts further left.
    if (category != RANKING_CLEAR_TIME)
        digits = m_Entries.empty() ? 1 : CountDigits(m_Entries.At(0).m_nValue);
    // Row of the last used entry; the hint goes right below it, or right below the title when no
    // entry is used.
    int32_t last = 0;
    for (int32_t i = 0; i < m_Entries.Count(); ++i) {
        const cRankingEntry& e = m_Entries.At(i);
        if (!e.m_bUsed)
            continue;
        const int32_t row = y + kRow * (i + 1);
        last = i + 1;
        font.DrawF(lpSurface, x + 16, row, "%d", i + 1);
        // A name is drawn as typed, never as symbol pictures.
        if (SystemData.m_bSymbolText)
            font.SetSymbol(0);
        font.DrawF(lpSurface, x + 64, row, "%s", e.m_strName.c_str());
        // Fonts[1] is shared, so the symbol pictures are switched on again before other text is
        // drawn.
        if (SystemData.m_bSymbolText)
            font.SetSymbol(1);
        if (category == RANKING_CLEAR_TIME) {
            char text[32];
            FormatRankingValue(text, sizeof text, e.m_nValue);
            font.Draw(lpSurface, x + 144, row, text);
        } else {
            // Right-aligned: the last digit in the cell at x + 128 + 16 x digits.
            const int32_t n = CountDigits(e.m_nValue) + (e.m_nValue < 0 ? 1 : 0);
            // With digits 5 and the value 420, n is 3 and the text starts at x + 176, which puts
            // its last digit at x + 208, as for a five-digit value.
            font.DrawF(lpSurface, x + 128 + kRow * (digits - n + 1), row, "%d", e.m_nValue);
        }
    }
    // With one value or none shown in this mode there is no other category to switch to.
    if (CountRankingItems(mode) > 1) {
        const char* hint = TermText(kTextCategoryHint);
        // x + 136 is the middle of the frame, which starts at x + 1 and is 270 wide.
        font.Draw(lpSurface, x + 136 - kRow * CountChars(hint) / 2, y + kRow * (last + 1), hint);
    }
    // highlight counts from 0 like the entries, hence the extra row for the title; -1 means no
    // marker.
    if (highlight != -1)
        DDBlt(lpSurface, x, y + kRow * highlight + kRow, 16, 16, &SurfaceTable[kAccessoryImage], 16, 48, 1);
}

// Works in two passes: the first selects the values and measures the widest label and number, the
// second draws. The frame needs the final size and must be drawn before the texts that lie on it.
void DrawStageResult(DDSURFACEDATA* lpSurface, int32_t x, int32_t y, const std::vector<int32_t>& ranks, int32_t mode,
                     bool testPlay)
{
    const cEdRankingSetting* setting = SystemData.m_Rankings.InRange(mode) ? &SystemData.m_Rankings.At(mode) : nullptr;
    // The order is that of the category numbers: the same index i also picks the stage's and the
    // mode's item switches, the label text and the entry of ranks.
    const int32_t values[kRankingCategoryCount] = {PlayData.m_nStageScore, PlayData.m_nRestTime, PlayData.m_nClearTime,
                                                   PlayData.m_nRestHp, PlayData.m_nRestSp};
    bool shown[kRankingCategoryCount] = {};
    int32_t rows = 0, labelChars = 1, digits = 1;
    for (int32_t i = 0; i < kRankingCategoryCount; ++i) {
        const bool ranked = PlayStage.m_RankingItems.InRange(i) && PlayStage.m_RankingItems.At(i);
        const bool inMode = setting && setting->m_Items.InRange(i) && setting->m_Items.At(i);
        // The stage must rank the value in either case; test play only drops the condition that
        // the mode shows it too.
        shown[i] = ranked && (testPlay || inMode);
        if (!shown[i])
            continue;
        ++rows;
        labelChars = std::max(labelChars, CountChars(TermText(kTextCategoryFirst + i)));
        digits = std::max(digits, i == RANKING_CLEAR_TIME ? 8 : CountDigits(values[i]));
    }
    if (rows == 0)
        return;
    cFont& font = Fonts[1];
    // The 3 extra cells are the marker column, the gap after the label and a right margin. With 4
    // label characters and 8 digits the frame is 240 wide, the value starts at x + 96 and ends at
    // x + 224.
    font.DrawFrame(lpSurface, x, y, (digits + labelChars + 3) * kRow, rows * kRow);
    int32_t row = y;
    for (int32_t i = 0; i < kRankingCategoryCount; ++i) {
        if (!shown[i])
            continue;
        font.Draw(lpSurface, x + kRow, row, TermText(kTextCategoryFirst + i));
        const int32_t valueX = x + 2 * kRow + kRow * labelChars;
        if (i == RANKING_CLEAR_TIME) {
            char text[32];
            FormatRankingValue(text, sizeof text, values[i]);
            font.Draw(lpSurface, valueX, row, text);
        } else {
            font.DrawF(lpSurface, valueX, row, "%d", values[i]);
        }
        // Each marker on its own value's row.
        if (static_cast<size_t>(i) < ranks.size() && ranks[static_cast<size_t>(i)] != -1)
            DDBlt(lpSurface, x, row, 16, 16, &SurfaceTable[kAccessoryImage], 16, 48, 1);
        // Moves on only after a shown value, so hidden categories leave no gap and the rows fill
        // the frame exactly.
        row += kRow;
    }
}
