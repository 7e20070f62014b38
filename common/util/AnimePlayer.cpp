#include "common/util/AnimePlayer.h"

void cAnimePlayer::Create(const int32_t* const* table)
{
    if (!table)
        return;
    cCheckedVector<cAnimeSequence> sequences;
    for (const int32_t* const* p = table; *p; ++p) {
        cAnimeSequence seq;
        for (const int32_t* f = *p;; f += 3) {
            cAnimeFrame frame;
            frame.m_nValue = f[0];
            frame.m_nDuration = f[1];
            frame.m_bNoInterrupt = static_cast<uint8_t>(f[2]);  // the tables' flag is a byte
            seq.push_back(frame);
            if (frame.m_nValue < 0)
                break;
        }
        sequences.push_back(seq);
    }
    SetSequences(sequences);
}

void cAnimePlayer::SetSequences(const cCheckedVector<cAnimeSequence>& sequences)
{
    m_Sequences = sequences;
    m_nSequence = 0;
    m_nFrame = 0;
    m_nTicks = 0;
}

const cAnimeFrame& cAnimePlayer::Current() const
{
    return m_Sequences.At(m_nSequence).At(m_nFrame);
}

bool cAnimePlayer::IsNoInterrupt() const
{
    // A player that was never filled has no frame that could refuse.
    if (m_Sequences.empty())
        return false;
    return Current().m_bNoInterrupt != 0;
}

int cAnimePlayer::Start(int32_t n, int force)
{
    if (!force && IsNoInterrupt())
        return 0;
    m_nFrame = 0;
    m_nSequence = n;
    m_nTicks = 0;
    return 1;
}

int cAnimePlayer::Change(int32_t n, int force)
{
    if (n == m_nSequence)
        return 1;
    return Start(n, force);
}

int32_t cAnimePlayer::Update()
{
    if (m_Sequences.empty())
        return 0;
    cAnimeSequence& seq = m_Sequences.At(m_nSequence);
    const cAnimeFrame& cur = seq.At(m_nFrame);
    // The player rests on a control element only when it is an end code, or
    // when the sequence has no frame before its code. There is nothing to step
    // to: stepping on would read past the sequence.
    if (cur.m_nValue < 0)
        return cur.m_nValue;
    if (++m_nTicks >= cur.m_nDuration) {
        m_nTicks = 0;
        ++m_nFrame;
        const cAnimeFrame& next = seq.At(m_nFrame);
        switch (next.m_nValue) {
        case kAnimeJump:
            Start(next.m_nDuration, 1);
            break;
        case kAnimeRestart:
            m_nFrame = 0;
            break;
        case kAnimeHold:
            --m_nFrame;
            break;
        default:
            break;
        }
    }
    return GetValue();
}

int32_t cAnimePlayer::GetValue() const
{
    if (m_Sequences.empty())
        return 0;
    return Current().m_nValue;
}
