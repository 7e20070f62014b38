// cCheckedVector<cEdFlow>: a list of flows (a chara's, or those a command
// holds) with the checked vector's interface, whose copies share one list
// until one of them is changed (copy on write). A large stage places the same
// few charas in thousands of cells; each owning a copy of its flows would hold
// as much memory again as the stage's grids.
//
// Reading through a const list never copies. Any access that could change an
// element (a non-const At, iterator, data or Raw, and every change) first
// makes the list this object's own, and marks it lent: while references
// handed out that way may be held, a copy of this object gets a copy of its
// own, so that a write through such a reference never reaches another list.
// An assignment to the object (or Settle, by a caller that holds no such
// reference) lets its copies share again.
//
// Included by EdFlow.h only: the specialization must be seen before any use.
#pragma once
#include <memory>
#include <vector>

#include "common/util/CheckedVector.h"

class cEdFlow;

template <>
class cCheckedVector<cEdFlow> {
public:
    using value_type = cEdFlow;
    using Vec = std::vector<cEdFlow>;
    using iterator = Vec::iterator;
    using const_iterator = Vec::const_iterator;

    cCheckedVector() = default;
    explicit cCheckedVector(size_t n) { Own().resize(n); }
    cCheckedVector(size_t n, const cEdFlow& value) { Own().resize(n, value); }
    cCheckedVector(std::initializer_list<cEdFlow> init) { Own().assign(init); }
    cCheckedVector(const cCheckedVector& src) : m_p(src.ShareOrCopy()) {}
    cCheckedVector(cCheckedVector&& src) noexcept : m_p(std::move(src.m_p)), m_bLent(src.m_bLent)
    {
        src.m_bLent = false;
    }
    cCheckedVector& operator=(const cCheckedVector& src)
    {
        if (this != &src) {
            // Taken first: src may be held by this list's own elements.
            std::shared_ptr<Vec> p = src.ShareOrCopy();
            m_p.swap(p);
            m_bLent = false;
        }
        return *this;
    }
    cCheckedVector& operator=(cCheckedVector&& src) noexcept
    {
        if (this != &src) {
            std::shared_ptr<Vec> p = std::move(src.m_p);
            m_p.swap(p);
            m_bLent = src.m_bLent;
            src.m_bLent = false;
        }
        return *this;
    }

    cEdFlow& At(int32_t index)
    {
        if (InRange(index))
            return Own()[static_cast<size_t>(index)];
        return Bad(index);
    }
    const cEdFlow& At(int32_t index) const
    {
        if (InRange(index))
            return (*m_p)[static_cast<size_t>(index)];
        return const_cast<cCheckedVector*>(this)->Bad(index);
    }
    bool InRange(int32_t index) const { return index >= 0 && static_cast<size_t>(index) < size(); }

    int32_t Count() const { return static_cast<int32_t>(size()); }
    size_t size() const { return m_p ? m_p->size() : 0; }
    bool empty() const { return size() == 0; }
    void clear()
    {
        if (m_p && m_p.use_count() > 1)
            m_p.reset();
        else if (m_p)
            m_p->clear();
    }
    void resize(size_t n) { Own().resize(n); }
    void resize(size_t n, const cEdFlow& value) { Own().resize(n, value); }
    void reserve(size_t n) { Own().reserve(n); }
    void push_back(const cEdFlow& value) { Own().push_back(value); }
    void push_back(cEdFlow&& value) { Own().push_back(std::move(value)); }
    template <class... A>
    cEdFlow& emplace_back(A&&... a) { return Own().emplace_back(std::forward<A>(a)...); }
    void swap(cCheckedVector& other) noexcept
    {
        m_p.swap(other.m_p);
        std::swap(m_bLent, other.m_bLent);
    }
    // As the checked vector's.
    bool InsertAt(int32_t index, const cEdFlow& value)
    {
        if (index < 0 || static_cast<size_t>(index) > size())
            return false;
        Vec& v = Own();
        v.insert(v.begin() + index, value);
        return true;
    }
    void ShiftUp(int32_t index)
    {
        if (!InRange(index)) {
            Bad(index);
            return;
        }
        Vec& v = Own();
        for (size_t i = v.size() - 1; i > static_cast<size_t>(index); --i)
            v[i] = v[i - 1];
    }
    bool RemoveAt(int32_t index)
    {
        if (!InRange(index))
            return false;
        Vec& v = Own();
        v.erase(v.begin() + index);
        return true;
    }

    iterator begin() { return Own().begin(); }
    iterator end() { return Own().end(); }
    const_iterator begin() const { return Const().begin(); }
    const_iterator end() const { return Const().end(); }
    cEdFlow* data() { return Own().data(); }
    const cEdFlow* data() const { return Const().data(); }

    Vec& Raw() { return Own(); }
    const Vec& Raw() const { return Const(); }

    // Sharing, for the records' own readers and writers.
    // True when another list holds the same elements.
    bool Shared() const { return m_p && m_p.use_count() > 1; }
    // The lists that hold these elements, this one included (0 when empty).
    long Holders() const { return m_p ? m_p.use_count() : 0; }
    // What identifies the elements while they are held (null when empty).
    const void* Identity() const { return m_p.get(); }
    // The caller holds no reference into the list handed out by a non-const
    // access: its copies may share it again.
    void Settle() { m_bLent = false; }
    bool Lent() const { return m_bLent; }

private:
    static const Vec& EmptyVec()
    {
        static const Vec empty;
        return empty;
    }
    const Vec& Const() const { return m_p ? *m_p : EmptyVec(); }
    // The elements, this list's own from here on, marked lent.
    Vec& Own()
    {
        if (!m_p)
            m_p = std::make_shared<Vec>();
        else if (m_p.use_count() > 1)
            m_p = std::make_shared<Vec>(*m_p);
        m_bLent = true;
        return *m_p;
    }
    // What a copy of this list holds: the same elements, or a copy of them
    // while references to them may be held.
    std::shared_ptr<Vec> ShareOrCopy() const
    {
        if (!m_p || m_p->empty())
            return nullptr;
        return m_bLent ? std::make_shared<Vec>(*m_p) : m_p;
    }
    cEdFlow& Bad(int32_t index);

    std::shared_ptr<Vec> m_p;
    bool m_bLent = false;
};
