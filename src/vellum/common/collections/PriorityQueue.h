#pragma once
#include <stdexcept>
#include <utility>

#include "vellum/common/collections/ArrayList.h"

namespace Vellum::Collections {

/// A binary max-heap: the greatest element (by operator<) comes out first; equal elements leave
/// in no defined order.
template <class T>
class PriorityQueue {
public:
    int Count() const { return buffer.Count(); }
    bool Any() const { return Count() > 0; }

    void Push(T item) {
        buffer.InsertLast(std::move(item));
        int i = Count() - 1;
        while (i > 0) {
            int parent = (i - 1) / 2;
            if (!(buffer[parent] < buffer[i])) break;
            std::swap(buffer[parent], buffer[i]);
            i = parent;
        }
    }
    void Enqueue(T item) { Push(std::move(item)); }

    /// The greatest element; std::out_of_range when empty.
    const T& Top() const {
        if (!Any()) throw std::out_of_range("PriorityQueue: empty");
        return buffer[0];
    }

    /// Removes the greatest element; nothing happens when empty.
    void Pop() {
        if (!Any()) return;
        const int last = Count() - 1;
        if (last > 0) buffer[0] = std::move(buffer[last]);
        buffer.EraseLast();
        const int n = Count();
        int i = 0;
        for (;;) {
            int left = 2 * i + 1, right = left + 1, greater = i;
            if (left < n && buffer[greater] < buffer[left]) greater = left;
            if (right < n && buffer[greater] < buffer[right]) greater = right;
            if (greater == i) break;
            std::swap(buffer[i], buffer[greater]);
            i = greater;
        }
    }

    /// Top, then Pop; std::out_of_range when empty.
    T Dequeue() {
        if (!Any()) throw std::out_of_range("PriorityQueue: empty");
        T top = std::move(buffer[0]);
        Pop();
        return top;
    }

private:
    ArrayList<T> buffer;
};

}  // namespace Vellum::Collections
