/*
 * Records two input words per frame as values with run lengths, and plays them back through a
 * cursor. Recording only appends to the lists, while playback only moves the cursor, so Rewind is
 * needed before playing from the start. The two channels split into runs independently and their
 * lists may differ in length, though recording adds one frame to both.
 */
#include "game/data/records/ReplayData.h"

namespace {
template <class T>
bool ReadValues(cDataFile& file, cCheckedVector<T>& out)
{
    uint32_t n = 0;
    if (!file.ReadCount(n, sizeof(T)))
        return false;
    out.clear();
    out.resize(n);
    return file.Read(out.data(), static_cast<size_t>(n) * sizeof(T));
}

template <class T>
void WriteValues(cDataFile& file, const cCheckedVector<T>& in)
{
    file.WriteU32(static_cast<uint32_t>(in.size()));
    file.Write(in.data(), in.size() * sizeof(T));
}

void Record(cCheckedVector<uint16_t>& values, cCheckedVector<uint32_t>& runs, uint16_t word)
{
    // Direction words 4, 4, 6 give the values {4, 6} and the runs {2, 1}. The equal counts make
    // sure that the last run belongs to the last value.
    if (!values.empty() && values.Raw().back() == word && runs.Count() == values.Count()) {
        ++runs.Raw().back();
        return;
    }
    values.push_back(word);
    runs.push_back(1);
}

// One channel's word of the next frame; false when the channel is exhausted.
bool Play(const cCheckedVector<uint16_t>& values, const cCheckedVector<uint32_t>& runs, int32_t& index,
          int32_t& played, uint16_t& word)
{
    if (index >= values.Count() || index >= runs.Count())
        return false;
    word = values.At(index);
    // The cursor moves on with the last frame of a run: with a run of 3, the third call resets
    // played to 0 and raises index. A stored run of 0 still plays one frame.
    if (static_cast<uint32_t>(++played) >= runs.At(index)) {
        played = 0;
        ++index;
    }
    return true;
}
}

cReplayData::cReplayData()
{
    EnsureDeclared(g_nDataVersion);
}

cReplayData::cReplayData(const cReplayData& src) : cReplayData()
{
    *this = src;
}

cReplayData& cReplayData::operator=(const cReplayData& src)
{
    m_nSeed = src.m_nSeed;
    m_DirValues = src.m_DirValues;
    m_ButtonValues = src.m_ButtonValues;
    m_DirRuns = src.m_DirRuns;
    m_ButtonRuns = src.m_ButtonRuns;
    return *this;
}

void cReplayData::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_nSeed);
}

bool cReplayData::Load(cDataFile& file)
{
    // Everything is read into a temporary, so a failure at any list leaves this recording intact.
    cReplayData r;
    if (!r.cSerialData::Load(file) || !ReadValues(file, r.m_DirValues) || !ReadValues(file, r.m_ButtonValues) ||
        !ReadValues(file, r.m_DirRuns) || !ReadValues(file, r.m_ButtonRuns))
        return false;
    // Each value has its run; a recording without them cannot be played.
    if (r.m_DirRuns.Count() != r.m_DirValues.Count() || r.m_ButtonRuns.Count() != r.m_ButtonValues.Count()) {
        file.MarkDamaged();
        return false;
    }
    *this = r;
    // The assignment does not touch the cursor, which may still point into the previous recording.
    Rewind();
    return true;
}

bool cReplayData::Save(cDataFile& file)
{
    if (!cSerialData::Save(file))
        return false;
    WriteValues(file, m_DirValues);
    WriteValues(file, m_ButtonValues);
    WriteValues(file, m_DirRuns);
    WriteValues(file, m_ButtonRuns);
    return true;
}

void cReplayData::Clear()
{
    Reset();
    m_DirValues.clear();
    m_ButtonValues.clear();
    m_DirRuns.clear();
    m_ButtonRuns.clear();
    Rewind();
}

void cReplayData::Rewind()
{
    m_nDirIndex = m_nButtonIndex = m_nDirPlayed = m_nButtonPlayed = 0;
}

void cReplayData::RecordFrame(uint16_t dir, uint16_t buttons)
{
    Record(m_DirValues, m_DirRuns, dir);
    Record(m_ButtonValues, m_ButtonRuns, buttons);
}

bool cReplayData::PlayFrame(uint16_t& dir, uint16_t& buttons)
{
    // Both channels are checked before either cursor moves, so they stay on the same frame at the
    // end.
    if (m_nDirIndex >= m_DirValues.Count() || m_nButtonIndex >= m_ButtonValues.Count())
        return true;
    // Local words keep the caller's values unchanged if a channel runs out.
    uint16_t d = 0, b = 0;
    if (!Play(m_DirValues, m_DirRuns, m_nDirIndex, m_nDirPlayed, d) ||
        !Play(m_ButtonValues, m_ButtonRuns, m_nButtonIndex, m_nButtonPlayed, b))
        return true;
    dir = d;
    buttons = b;
    return false;
}
