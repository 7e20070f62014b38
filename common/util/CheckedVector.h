// Bounds-tested containers. Every indexed access of the programs' dynamic
// arrays (and of the few lists read by position) goes through At: a bad index
// is logged ("err V[..]" / "err L[..]" to the error and report logs), an
// orderly close of the program is requested, and a scratch element is handed
// back so that the work in progress can finish. The scratch element is freshly
// built for each bad access, so a write through a bad index never lands on
// real data.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <list>
#include <utility>
#include <vector>

// Logs the bad access and requests the orderly close. kind 'V' or 'L'.
void ReportBadIndex(char kind, int32_t index, int32_t count, int32_t elementSize);

template <class T>
T& BadIndexScratch()
{
    // One per thread and element type; rebuilt for every bad access.
    thread_local T scratch{};
    scratch = T{};
    return scratch;
}

template <class T>
class cCheckedVector {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    cCheckedVector() = default;
    explicit cCheckedVector(size_t n) : m_v(n) {}
    cCheckedVector(size_t n, const T& value) : m_v(n, value) {}
    cCheckedVector(std::initializer_list<T> init) : m_v(init) {}

    T& At(int32_t index)
    {
        if (index >= 0 && static_cast<size_t>(index) < m_v.size())
            return m_v[static_cast<size_t>(index)];
        return Bad(index);
    }
    const T& At(int32_t index) const { return const_cast<cCheckedVector*>(this)->At(index); }
    // True when At(index) would find a real element.
    bool InRange(int32_t index) const { return index >= 0 && static_cast<size_t>(index) < m_v.size(); }

    int32_t Count() const { return static_cast<int32_t>(m_v.size()); }
    size_t size() const { return m_v.size(); }
    bool empty() const { return m_v.empty(); }
    void clear() { m_v.clear(); }
    void resize(size_t n) { m_v.resize(n); }
    void resize(size_t n, const T& value) { m_v.resize(n, value); }
    void reserve(size_t n) { m_v.reserve(n); }
    void push_back(const T& value) { m_v.push_back(value); }
    void push_back(T&& value) { m_v.push_back(std::move(value)); }
    template <class... A>
    T& emplace_back(A&&... a) { return m_v.emplace_back(std::forward<A>(a)...); }
    void swap(cCheckedVector& other) { m_v.swap(other.m_v); }
    // Inserts before index (0..Count); false on a bad position.
    bool InsertAt(int32_t index, const T& value)
    {
        if (index < 0 || static_cast<size_t>(index) > m_v.size())
            return false;
        m_v.insert(m_v.begin() + index, value);
        return true;
    }
    // Opens a place at index keeping the length: every element from index to
    // the one before last moves one place towards the end, the last one is
    // lost, and the element at index keeps its value until the caller
    // replaces it. A bad index is reported as At reports it; nothing moves.
    void ShiftUp(int32_t index)
    {
        if (!InRange(index)) {
            Bad(index);
            return;
        }
        for (size_t i = m_v.size() - 1; i > static_cast<size_t>(index); --i)
            m_v[i] = m_v[i - 1];
    }
    // Removes the element at index; false on a bad index.
    bool RemoveAt(int32_t index)
    {
        if (!InRange(index))
            return false;
        m_v.erase(m_v.begin() + index);
        return true;
    }

    iterator begin() { return m_v.begin(); }
    iterator end() { return m_v.end(); }
    const_iterator begin() const { return m_v.begin(); }
    const_iterator end() const { return m_v.end(); }
    T* data() { return m_v.data(); }
    const T* data() const { return m_v.data(); }

    std::vector<T>& Raw() { return m_v; }
    const std::vector<T>& Raw() const { return m_v; }

    friend bool operator==(const cCheckedVector& a, const cCheckedVector& b) { return a.m_v == b.m_v; }

private:
    T& Bad(int32_t index)
    {
        ReportBadIndex('V', index, Count(), static_cast<int32_t>(sizeof(T)));
        return BadIndexScratch<T>();
    }

    std::vector<T> m_v;
};

template <class T>
class cCheckedList {
public:
    using iterator = typename std::list<T>::iterator;
    using const_iterator = typename std::list<T>::const_iterator;

    // Walks from the first element index times; a bad index is reported.
    T& At(int32_t index)
    {
        if (index >= 0 && static_cast<size_t>(index) < m_l.size()) {
            auto it = m_l.begin();
            std::advance(it, index);
            return *it;
        }
        ReportBadIndex('L', index, Count(), static_cast<int32_t>(sizeof(T)));
        return BadIndexScratch<T>();
    }

    int32_t Count() const { return static_cast<int32_t>(m_l.size()); }
    size_t size() const { return m_l.size(); }
    bool empty() const { return m_l.empty(); }
    void clear() { m_l.clear(); }
    void push_back(const T& v) { m_l.push_back(v); }
    void push_front(const T& v) { m_l.push_front(v); }
    iterator erase(iterator it) { return m_l.erase(it); }
    iterator begin() { return m_l.begin(); }
    iterator end() { return m_l.end(); }
    const_iterator begin() const { return m_l.begin(); }
    const_iterator end() const { return m_l.end(); }
    std::list<T>& Raw() { return m_l; }

private:
    std::list<T> m_l;
};
