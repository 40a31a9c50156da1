#pragma once
// A sequence of trivially copyable values kept in fixed-size chunks: growing
// never moves what it holds, and large sequences sit in large blocks
// (huge pages where the system has them). The first chunk is a plain heap
// block, so a small sequence costs only the pages it touches.
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "rtl/large_block.h"

namespace rtl {

template <typename T, size_t ChunkBytes = LargeBlockGranule>
class ChunkedVector {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    static constexpr size_t ChunkSize = ChunkBytes / sizeof(T);

    ChunkedVector() = default;
    ~ChunkedVector() { Release(); }
    ChunkedVector(const ChunkedVector&) = delete;
    ChunkedVector& operator=(const ChunkedVector&) = delete;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](size_t index) { return chunks_[index / ChunkSize][index % ChunkSize]; }
    const T& operator[](size_t index) const { return chunks_[index / ChunkSize][index % ChunkSize]; }
    T& back() { return (*this)[size_ - 1]; }

    void push_back(const T& value) {
        if (size_ == chunks_.size() * ChunkSize) AddChunk();
        (*this)[size_++] = value;
    }
    void pop_back() { --size_; }
    void insert(size_t index, const T& value) {
        push_back(value);
        for (size_t i = size_ - 1; i > index; --i) (*this)[i] = (*this)[i - 1];
        (*this)[index] = value;
    }
    void erase(size_t index) {
        for (size_t i = index; i + 1 < size_; ++i) (*this)[i] = (*this)[i + 1];
        --size_;
    }
    void clear() {
        Release();
        size_ = 0;
    }

private:
    void AddChunk() {
        T* chunk = chunks_.empty() ? static_cast<T*>(std::malloc(ChunkBytes))
                                   : static_cast<T*>(AllocateLargeBlock(ChunkBytes));
        if (!chunk) throw std::bad_alloc();
        chunks_.push_back(chunk);
    }
    void Release() {
        for (size_t i = 0; i < chunks_.size(); ++i) {
            if (i == 0) {
                std::free(chunks_[i]);
            } else {
                FreeLargeBlock(chunks_[i], ChunkBytes);
            }
        }
        chunks_.clear();
    }

    std::vector<T*> chunks_;
    size_t size_ = 0;
};

}  // namespace rtl
