#pragma once
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Vellum::Collections {

/// A growable array with an explicit capacity that doubles when full; the heap of PriorityQueue.
template <class T>
class ArrayList {
public:
    static constexpr int DefaultCapacity = 256;

    ArrayList() : ArrayList(DefaultCapacity) {}
    /// Capacities below 1 become 1, so doubling always makes room.
    explicit ArrayList(int capacity) : data(static_cast<std::size_t>(capacity < 1 ? 1 : capacity)) {}

    int Count() const { return count; }
    int Capacity() const { return static_cast<int>(data.size()); }

    /// index must lie in [0, Count); otherwise std::out_of_range.
    T& operator[](int index) { return data[Checked(index, count)]; }
    const T& operator[](int index) const { return data[Checked(index, count)]; }

    void InsertLast(T item) {
        if (count == Capacity()) Extend();
        data[static_cast<std::size_t>(count++)] = std::move(item);
    }
    /// Shifts the tail up; index may be Count (append).
    void Insert(int index, T item) {
        Checked(index, count + 1);
        if (count == Capacity()) Extend();
        for (int i = count; i > index; --i) data[i] = std::move(data[i - 1]);
        data[index] = std::move(item);
        ++count;
    }
    /// Shifts the tail down.
    void Erase(int index) {
        Checked(index, count);
        for (int i = index; i + 1 < count; ++i) data[i] = std::move(data[i + 1]);
        data[--count] = T{};
    }
    /// Nothing happens when the list is empty.
    void EraseLast() {
        if (count > 0) data[--count] = T{};
    }
    /// Doubles the capacity, keeping the elements.
    void Extend() { data.resize(data.size() * 2); }

    T* begin() { return data.data(); }
    T* end() { return data.data() + count; }
    const T* begin() const { return data.data(); }
    const T* end() const { return data.data() + count; }

private:
    static std::size_t Checked(int index, int limit) {
        if (index < 0 || index >= limit) throw std::out_of_range("ArrayList: index out of range");
        return static_cast<std::size_t>(index);
    }

    std::vector<T> data;
    int count = 0;
};

}  // namespace Vellum::Collections
