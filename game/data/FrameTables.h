// Run-time tables built once at start-up from the loaded database and only
// read afterwards: one frame array per animation and per effect (played by
// cAnimePlayer, durations already in frames) and two effect entries (normal
// and reversed run) per character effect and per screen effect.
#pragma once
#include <cstdint>

#include "common/util/AnimePlayer.h"
#include "game/data/EffectEntry.h"

// Frame arrays per record of Database.m_Animes / m_Effects, at the same index.
extern cCheckedVector<cAnimeSequence> AnimeFrameTables;
extern cCheckedVector<cAnimeSequence> EffectFrameTables;
// Entries per record of Database.m_CharaEffects / m_ScrEffects, at the same index.
extern cCheckedVector<cEffectEntry> CharaEffectEntries;
extern cCheckedVector<cEffectEntry> ScrEffectEntries;
extern cCheckedVector<cEffectEntry> CharaEffectEntriesRev;
extern cCheckedVector<cEffectEntry> ScrEffectEntriesRev;

// A time in tenths of a second as frames (x 6), kept within 32 bits.
int32_t TenthsToFrames(int32_t tenths);

// Rebuilds tables from Database.m_Animes: per pattern {cell, time x 6, mark},
// the mark 1 from the first pattern that runs a command on; then {-4, 0, 0}.
// Animation 0 (none) has durations 0, marks 1 and ends with {-2, 0, 1}.
void BuildAnimeFrameTables(cCheckedVector<cAnimeSequence>& tables);
// Rebuilds tables from Database.m_Effects: per pattern {cell, time x 6, 0},
// then {-4, 0, 0}; effect 0 as animation 0.
void BuildEffectFrameTables(cCheckedVector<cAnimeSequence>& tables);
// Rebuilds both from Database.m_CharaEffects (normal) and m_CharaEffectsRev
// (reversed: the copy's start and end are exchanged). The copy must hold as
// many records as the table.
void BuildCharaEffectTables(cCheckedVector<cEffectEntry>& entries, cCheckedVector<cEffectEntry>& entriesRev);
// The same for the screen effects.
void BuildScrEffectTables(cCheckedVector<cEffectEntry>& entries, cCheckedVector<cEffectEntry>& entriesRev);

// The start-up step after cDatabase::LoadAll: the reversed copies of the two
// effect tables, then the four builders in order into the global tables.
void BuildDatabaseRunTimeTables();
