#pragma once
// A double-ended queue of small trivially copyable values in one ring of
// slots: a push at either end takes the slot beside the ends, a pop gives it
// back, and the ring only grows (doubling, its values copied once) when every
// slot is taken. A queue that is filled and emptied over and over, as a
// dataset's window of records is at every move, so allocates only while it
// first grows; std::deque takes a new block of its own at many of those pushes.
#include <cstddef>
#include <type_traits>
#include <vector>

namespace rtl {

template <typename T>
class RingDeque {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // Index 0 is the front. The index must be below size().
    T& operator[](size_t index) { return slots_[Slot(index)]; }
    const T& operator[](size_t index) const { return slots_[Slot(index)]; }
    T& front() { return (*this)[0]; }
    T& back() { return (*this)[size_ - 1]; }

    void push_back(T value) {
        MakeRoom();
        slots_[Slot(size_)] = value;
        ++size_;
    }
    void push_front(T value) {
        MakeRoom();
        head_ = (head_ + slots_.size() - 1) & (slots_.size() - 1);
        slots_[head_] = value;
        ++size_;
    }
    // The queue must not be empty.
    void pop_front() {
        head_ = (head_ + 1) & (slots_.size() - 1);
        --size_;
    }
    void pop_back() { --size_; }
    // Keeps the slots for the next fill.
    void clear() {
        head_ = 0;
        size_ = 0;
    }

private:
    // The slot count is a power of two: a place wraps by a mask.
    size_t Slot(size_t index) const { return (head_ + index) & (slots_.size() - 1); }

    void MakeRoom() {
        if (size_ < slots_.size()) return;
        std::vector<T> grown(slots_.empty() ? 8 : slots_.size() * 2);
        for (size_t i = 0; i < size_; ++i) grown[i] = (*this)[i];
        slots_.swap(grown);
        head_ = 0;
    }

    std::vector<T> slots_;
    size_t head_ = 0;
    size_t size_ = 0;
};

}  // namespace rtl
