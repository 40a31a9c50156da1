#pragma once
// A block of text bytes that is not cleared before it is filled: a large file
// read into it is touched once, by the read itself. Bytes dropped from its
// front (a byte order mark) are skipped, never moved. The read that fills it
// may note where its first NUL byte lies, found while the bytes were fresh
// in the cache, so that a text that ends there needs no second look.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "rtl/large_block.h"
#include "rtl/lines.h"

namespace rtl {

class TextBuffer {
public:
    TextBuffer() = default;
    explicit TextBuffer(size_t capacity)
        : data_(static_cast<char*>(AllocateLargeBlock(capacity))), capacity_(capacity) {}
    ~TextBuffer() { FreeLargeBlock(data_, capacity_); }
    TextBuffer(TextBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          capacity_(std::exchange(other.capacity_, 0)),
          begin_(std::exchange(other.begin_, 0)),
          size_(std::exchange(other.size_, 0)),
          firstNul_(std::exchange(other.firstNul_, kUnknown)) {}
    TextBuffer& operator=(TextBuffer&& other) noexcept {
        if (this != &other) {
            FreeLargeBlock(data_, capacity_);
            data_ = std::exchange(other.data_, nullptr);
            capacity_ = std::exchange(other.capacity_, 0);
            begin_ = std::exchange(other.begin_, 0);
            size_ = std::exchange(other.size_, 0);
            firstNul_ = std::exchange(other.firstNul_, kUnknown);
        }
        return *this;
    }
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    static TextBuffer Copy(std::string_view text) {
        TextBuffer buffer(text.size());
        if (!text.empty()) std::memcpy(buffer.data_, text.data(), text.size());
        buffer.size_ = text.size();
        return buffer;
    }

    std::string_view View() const { return std::string_view(data_ + begin_, size_); }
    size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    // Room to fill behind the text.
    char* End() { return data_ + begin_ + size_; }
    size_t Room() const { return capacity_ - begin_ - size_; }
    void Grow(size_t added) {
        // The bytes added were not looked at; a NUL found before them stays the first.
        if (firstNul_ == size_) firstNul_ = kUnknown;
        size_ += added;
    }
    // Makes room for at least more bytes, keeping the text.
    void Reserve(size_t more) {
        if (Room() >= more) return;
        TextBuffer larger(size_ + std::max(more, size_ / 2 + 1));
        if (size_) std::memcpy(larger.data_, View().data(), size_);
        larger.size_ = size_;
        larger.firstNul_ = firstNul_;
        *this = std::move(larger);
    }
    // The text without its first count bytes (at most its size).
    void DropFront(size_t count) {
        count = std::min(count, size_);
        begin_ += count;
        size_ -= count;
        firstNul_ = firstNul_ == kUnknown || firstNul_ < count ? kUnknown : firstNul_ - count;
    }
    // The text up to its first NUL byte (all of it when it holds none), as
    // rtl::TextBeforeNul gives it.
    std::string_view ViewBeforeNul() const {
        return firstNul_ != kUnknown ? View().substr(0, firstNul_) : TextBeforeNul(View());
    }
    // What the read that filled the text found: its first NUL byte lies at
    // at (its size: it holds none).
    void NoteFirstNul(size_t at) { firstNul_ = std::min(at, size_); }

private:
    char* data_ = nullptr;
    size_t capacity_ = 0;
    static constexpr size_t kUnknown = ~size_t{0};

    size_t begin_ = 0;  // where the text begins in the block
    size_t size_ = 0;
    size_t firstNul_ = kUnknown;  // in the text, from its beginning
};

}  // namespace rtl
