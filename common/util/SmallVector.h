// cSmallVector<T, N>: a bounds-tested list of plain values, as cCheckedVector,
// that keeps up to N of them inside itself and only a longer list on the heap.
// Records held by the hundred thousand (the objects placed on a stage) carry
// such short lists: kept inside, they cost no allocation and little room.
// Every change of length reallocates a heap list exactly, so it suits lists
// that are sized once and then mostly read.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <vector>

#include "common/util/CheckedVector.h"

template <class T, size_t N>
class cSmallVector {
    static_assert(std::is_trivially_copyable<T>::value, "plain values");
    static_assert(N > 0 && N < 0xFFFF, "inline length");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    cSmallVector() = default;
    explicit cSmallVector(size_t n) { resize(n); }
    cSmallVector(size_t n, const T& value) { resize(n, value); }
    cSmallVector(std::initializer_list<T> init) { Assign(init.begin(), init.size()); }
    cSmallVector(const cSmallVector& src) { Assign(src.data(), src.size()); }
    explicit cSmallVector(const cCheckedVector<T>& src) { Assign(src.data(), src.size()); }
    cSmallVector(cSmallVector&& src) noexcept { TakeFrom(src); }
    cSmallVector& operator=(const cSmallVector& src)
    {
        if (this != &src)
            Assign(src.data(), src.size());
        return *this;
    }
    cSmallVector& operator=(cSmallVector&& src) noexcept
    {
        if (this != &src) {
            FreeHeap();
            TakeFrom(src);
        }
        return *this;
    }
    cSmallVector& operator=(std::initializer_list<T> init)
    {
        Assign(init.begin(), init.size());
        return *this;
    }
    cSmallVector& operator=(const cCheckedVector<T>& src)
    {
        Assign(src.data(), src.size());
        return *this;
    }
    ~cSmallVector() { FreeHeap(); }

    T& At(int32_t index)
    {
        if (InRange(index))
            return data()[index];
        ReportBadIndex('V', index, Count(), static_cast<int32_t>(sizeof(T)));
        return BadIndexScratch<T>();
    }
    const T& At(int32_t index) const { return const_cast<cSmallVector*>(this)->At(index); }
    bool InRange(int32_t index) const { return index >= 0 && static_cast<size_t>(index) < size(); }

    int32_t Count() const { return static_cast<int32_t>(size()); }
    size_t size() const { return OnHeap() ? HeapCount() : m_count; }
    bool empty() const { return size() == 0; }
    void clear()
    {
        FreeHeap();
        m_count = 0;
    }
    void resize(size_t n) { resize(n, T{}); }
    // New elements (past the old length) take value.
    void resize(size_t n, const T& value)
    {
        const T v = value;  // value may be an element that moves
        const size_t old = size();
        if (n == old)
            return;
        if (n <= N) {
            if (OnHeap()) {
                T* heap = HeapData();
                std::memcpy(m_bytes, heap, n * sizeof(T));
                ::operator delete(heap);
            }
            m_count = static_cast<uint16_t>(n);
        } else {
            T* heap = static_cast<T*>(::operator new(n * sizeof(T)));
            std::memcpy(heap, data(), std::min(old, n) * sizeof(T));
            FreeHeap();
            SetHeap(heap, n);
        }
        std::fill(data() + std::min(old, n), data() + n, v);
    }
    void push_back(const T& value) { resize(size() + 1, value); }

    T* data() { return OnHeap() ? HeapData() : reinterpret_cast<T*>(m_bytes); }
    const T* data() const { return const_cast<cSmallVector*>(this)->data(); }
    iterator begin() { return data(); }
    iterator end() { return data() + size(); }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size(); }

    // A copy of the values (for comparisons).
    std::vector<T> Values() const { return std::vector<T>(begin(), end()); }

    friend bool operator==(const cSmallVector& a, const cSmallVector& b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator!=(const cSmallVector& a, const cSmallVector& b) { return !(a == b); }

private:
    // Where the inline elements lie, a heap list keeps its address and length.
    static constexpr size_t kHeapBytes = sizeof(T*) + sizeof(uint32_t);
    static constexpr size_t kBytes = std::max(N * sizeof(T), kHeapBytes);
    static constexpr uint16_t kOnHeap = 0xFFFF;

    bool OnHeap() const { return m_count == kOnHeap; }
    T* HeapData() const
    {
        T* p;
        std::memcpy(&p, m_bytes, sizeof p);
        return p;
    }
    size_t HeapCount() const
    {
        uint32_t n;
        std::memcpy(&n, m_bytes + sizeof(T*), sizeof n);
        return n;
    }
    void SetHeap(T* p, size_t n)
    {
        const uint32_t count = static_cast<uint32_t>(n);
        std::memcpy(m_bytes, &p, sizeof p);
        std::memcpy(m_bytes + sizeof(T*), &count, sizeof count);
        m_count = kOnHeap;
    }
    void FreeHeap()
    {
        if (OnHeap()) {
            ::operator delete(HeapData());
            m_count = 0;
        }
    }
    void TakeFrom(cSmallVector& src)
    {
        std::memcpy(m_bytes, src.m_bytes, src.OnHeap() ? kHeapBytes : src.m_count * sizeof(T));
        m_count = src.m_count;
        src.m_count = 0;
    }
    void Assign(const T* values, size_t n)
    {
        if (n > N || OnHeap()) {
            // Through a fresh list: values may lie in this one.
            cSmallVector fresh;
            fresh.resize(n);
            if (n)
                std::memcpy(fresh.data(), values, n * sizeof(T));
            *this = static_cast<cSmallVector&&>(fresh);
            return;
        }
        if (n)
            std::memmove(m_bytes, values, n * sizeof(T));
        m_count = static_cast<uint16_t>(n);
    }

    alignas(T) unsigned char m_bytes[kBytes];
    uint16_t m_count = 0;  // the inline length, or kOnHeap
};
