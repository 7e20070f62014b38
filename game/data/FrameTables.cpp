/*
 * Turns the loaded Database records into the tables that play reads: frame arrays for animations
 * and effects, and paired normal and reversed entries for character and screen effects.
 * BuildDatabaseRunTimeTables first copies the two effect tables, because the entry builders
 * exchange start and end inside those copies, then fills the global tables. The builders size
 * their output to its source, so an index means the same record in both. Effect entries keep
 * pointers into Database's tables, so resizing or replacing those tables calls for a new build.
 */
#include "game/data/FrameTables.h"

#include <limits>

#include "game/data/records/Database.h"

int32_t TenthsToFrames(int32_t tenths)
{
    // The editor keeps times below 10000 tenths; a damaged file's larger
    // values must not overflow.
    int64_t frames = static_cast<int64_t>(tenths) * 6;
    // 15 tenths give 90 frames; 400000000 tenths would give 2400000000, above the 32-bit limit,
    // and are held at 2147483647.
    if (frames > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (frames < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(frames);
}

namespace {

cAnimeFrame Frame(int32_t value, int32_t duration, int32_t mark)
{
    cAnimeFrame f;
    f.m_nValue = value;
    f.m_nDuration = duration;
    f.m_bNoInterrupt = mark;
    return f;
}

// Record 0 stands for none: its frames pass at once, cannot be interrupted
// and restart; every other record ends once played.
cAnimeFrame Terminator(int32_t record)
{
    // The value here is a control code in the place of a cell number.
    return record == 0 ? Frame(kAnimeRestart, 0, 1) : Frame(kAnimeEnd, 0, 0);
}

} // namespace

void BuildAnimeFrameTables(cCheckedVector<cAnimeSequence>& tables)
{
    const cCheckedVector<cDbAnime>& animes = Database.m_Animes;
    // Emptying first makes resize create new, empty sequences; otherwise a rebuild would append to
    // the old frames.
    tables.clear();
    tables.resize(animes.size());
    for (int32_t i = 0; i < animes.Count(); ++i) {
        const cCheckedVector<cDbAnimePattern>& patterns = animes.At(i).m_Patterns;
        cAnimeSequence& frames = tables.At(i);
        frames.reserve(patterns.size() + 1);
        // Never reset within a record: with the command on the third of four patterns the marks
        // are 0, 0, 1, 1.
        int32_t marked = 0;  // a pattern that runs a command has been reached
        for (const cDbAnimePattern& p : patterns) {
            if (i == 0) {
                frames.push_back(Frame(p.m_nCell, 0, 1));
                continue;
            }
            if (p.m_bRunCommand)
                marked = 1;
            frames.push_back(Frame(p.m_nCell, TenthsToFrames(p.m_nTime), marked));
        }
        // Added even when the record has no patterns, so a sequence is never empty.
        frames.push_back(Terminator(i));
    }
}

void BuildEffectFrameTables(cCheckedVector<cAnimeSequence>& tables)
{
    const cCheckedVector<cDbEffect>& effects = Database.m_Effects;
    tables.clear();
    tables.resize(effects.size());
    for (int32_t i = 0; i < effects.Count(); ++i) {
        const cCheckedVector<cDbEffectPattern>& patterns = effects.At(i).m_Patterns;
        cAnimeSequence& frames = tables.At(i);
        frames.reserve(patterns.size() + 1);
        for (const cDbEffectPattern& p : patterns)
            frames.push_back(i == 0 ? Frame(p.m_nCell, 0, 1) : Frame(p.m_nCell, TenthsToFrames(p.m_nTime), 0));
        frames.push_back(Terminator(i));
    }
}

void BuildCharaEffectTables(cCheckedVector<cEffectEntry>& entries, cCheckedVector<cEffectEntry>& entriesRev)
{
    size_t n = Database.m_CharaEffects.size();
    entries.clear();
    entriesRev.clear();
    entries.resize(n);
    entriesRev.resize(n);
    for (int32_t i = 0; i < static_cast<int32_t>(n); ++i) {
        BuildCharaEffectEntry(entries.At(i), i, 0);
        // Mode 1 exchanges values in the reversed record itself, so calling this again without a
        // fresh copy would turn them back.
        BuildCharaEffectEntry(entriesRev.At(i), i, 1);
    }
}

void BuildScrEffectTables(cCheckedVector<cEffectEntry>& entries, cCheckedVector<cEffectEntry>& entriesRev)
{
    size_t n = Database.m_ScrEffects.size();
    entries.clear();
    entriesRev.clear();
    entries.resize(n);
    entriesRev.resize(n);
    for (int32_t i = 0; i < static_cast<int32_t>(n); ++i) {
        BuildScrEffectEntry(entries.At(i), i, 0);
        BuildScrEffectEntry(entriesRev.At(i), i, 1);
    }
}

void BuildDatabaseRunTimeTables()
{
    Database.m_CharaEffectsRev = Database.m_CharaEffects;
    Database.m_ScrEffectsRev = Database.m_ScrEffects;
    BuildAnimeFrameTables(AnimeFrameTables);
    BuildEffectFrameTables(EffectFrameTables);
    BuildCharaEffectTables(CharaEffectEntries, CharaEffectEntriesRev);
    BuildScrEffectTables(ScrEffectEntries, ScrEffectEntriesRev);
}
