/*
 * Three plain records follow one pattern: a constructor makes sure the fields are declared, a copy
 * takes the values by assignment first, and DeclareFields clears the list before adding, so a
 * repeated call does not list a field twice.
 */
#include "game/data/records/ProgressRecords.h"

cStageScore::cStageScore()
{
    EnsureDeclared(g_nDataVersion);
}

cStageScore::cStageScore(const cStageScore& src) : cSerialData()
{
    *this = src;
    EnsureDeclared(g_nDataVersion);
}

void cStageScore::DeclareFields(uint32_t version)
{
    ClearFields();
    AddString(&m_strStage);
    AddField(&m_nScore);
}

cProgressEntry::cProgressEntry()
{
    EnsureDeclared(g_nDataVersion);
}

cProgressEntry::cProgressEntry(const cProgressEntry& src) : cSerialData()
{
    *this = src;
    EnsureDeclared(g_nDataVersion);
}

void cProgressEntry::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_bCleared);
    AddField(&m_nBestScore);
}

cSaveSlotInfo::cSaveSlotInfo()
{
    EnsureDeclared(g_nDataVersion);
}

cSaveSlotInfo::cSaveSlotInfo(const cSaveSlotInfo& src) : cSerialData()
{
    *this = src;
    EnsureDeclared(g_nDataVersion);
}

void cSaveSlotInfo::DeclareFields(uint32_t version)
{
    ClearFields();
    // m_Date is not declared, but copying and assignment still carry it.
    AddField(&m_bExists);
}
