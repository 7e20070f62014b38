// Prefetching for the walks over a stage's charas: a stage's charas do not
// fit in the second-level cache, and a walk that does little with each one
// would otherwise wait for every chara's lines in turn.
#pragma once
#include <list>

// Asks the memory for the lines from one byte to another.
inline void PrefetchBytes(const void* from, const void* to)
{
    for (const char* p = static_cast<const char*>(from); p < static_cast<const char*>(to); p += 64)
        __builtin_prefetch(p);
}

// The element some places ahead of a walk of a list (null past the end),
// whose lines the walk asks for early. The walk may add elements, but it
// must remove none but the one it is at.
template <class T>
class cWalkAhead {
public:
    explicit cWalkAhead(const std::list<T*>& l) : m_it(l.begin()), m_end(l.end())
    {
        for (int i = 0; i < kDistance && m_it != m_end; ++i)
            ++m_it;
    }
    const T* Next() { return m_it == m_end ? nullptr : *m_it++; }

private:
    static constexpr int kDistance = 16;
    typename std::list<T*>::const_iterator m_it, m_end;
};
