#pragma once
// A sequence of small trivially copyable values kept in blocks of at most
// BlockSize values: inserting or erasing anywhere moves at most one block's
// values and one entry per block, so editing in the middle of a million
// values costs about as much as at the end. Growing copies nothing but the
// first block, which starts small and doubles up to BlockSize, so that a
// short sequence holds little more memory than its values. Reading forwards
// in order finds each value's block in constant time (the block read last or
// the one after it); other reads search the blocks' starts. A large append
// may reserve its blocks first, as one large block.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "rtl/large_block.h"

namespace rtl {

template <typename T, size_t BlockSize = 4096>
class BlockedSequence {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    BlockedSequence() = default;
    BlockedSequence(const BlockedSequence&) = delete;
    BlockedSequence& operator=(const BlockedSequence&) = delete;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    T& operator[](size_t index) {
        const size_t block = BlockOf(index);
        return blocks_[block].values[index - starts_[block]];
    }
    const T& operator[](size_t index) const { return const_cast<BlockedSequence&>(*this)[index]; }

    void push_back(const T& value) {
        if (blocks_.empty()) {
            AddBlock(0, spare_.empty() ? kFirstCapacity : BlockSize);
        } else if (blocks_.back().count == blocks_.back().capacity) {
            if (!Grow(blocks_.back())) AddBlock(blocks_.size(), BlockSize);
        }
        Block& last = blocks_.back();
        last.values[last.count++] = value;
        ++size_;
    }

    // Room for count more values at the back, taken at once: the full
    // blocks they need come from one large block (huge pages where the
    // system has them), so that filling them touches a few pages instead of
    // one per 4 KB. Below kFewestReservedBlocks blocks nothing is reserved.
    // The large block stays with the sequence until clear(); blocks of it
    // that empty are used again.
    void reserve_back(size_t count) {
        const size_t room = blocks_.empty() ? 0 : blocks_.back().capacity - blocks_.back().count;
        if (count <= room) return;
        const size_t blocks = (count - room + BlockSize - 1) / BlockSize;
        if (blocks <= spare_.size() || blocks - spare_.size() < kFewestReservedBlocks) return;
        const size_t taken = blocks - spare_.size();
        // Room for every reserved block among the spare ones: a block that
        // leaves the sequence goes back there without an allocation.
        size_t reservedBlocks = taken;
        for (const Reserved& reserved : reserved_) reservedBlocks += reserved.bytes / (BlockSize * sizeof(T));
        spare_.reserve(reservedBlocks);
        reserved_.emplace_back(taken * BlockSize * sizeof(T));
        T* const values = static_cast<T*>(reserved_.back().memory);
        // Taken from the back: the first block first.
        for (size_t b = taken; b-- > 0;) spare_.push_back(values + b * BlockSize);
    }

    // Appends first, first + 1, ... count values in all (T an integer
    // type): what push_back of each would do, a block at a time.
    void append_rising(T first, size_t count) {
        while (count > 0) {
            if (blocks_.empty()) {
                AddBlock(0, spare_.empty() ? kFirstCapacity : BlockSize);
            } else if (blocks_.back().count == blocks_.back().capacity) {
                if (!Grow(blocks_.back())) AddBlock(blocks_.size(), BlockSize);
            }
            Block& last = blocks_.back();
            const size_t taken = std::min(count, last.capacity - last.count);
            T* values = &last.values[last.count];
            for (size_t i = 0; i < taken; ++i) values[i] = static_cast<T>(first + static_cast<T>(i));
            last.count += taken;
            size_ += taken;
            first = static_cast<T>(first + static_cast<T>(taken));
            count -= taken;
        }
    }

    void insert(size_t index, const T& value) {
        if (index == size_) {
            push_back(value);
            return;
        }
        size_t block = BlockOf(index);
        if (blocks_[block].count == blocks_[block].capacity && !Grow(blocks_[block])) {
            Split(block);
            if (index >= starts_[block + 1]) ++block;
        }
        Block& target = blocks_[block];
        const size_t offset = index - starts_[block];
        std::memmove(&target.values[offset + 1], &target.values[offset], (target.count - offset) * sizeof(T));
        target.values[offset] = value;
        ++target.count;
        for (size_t b = block + 1; b < starts_.size(); ++b) ++starts_[b];
        ++size_;
    }

    void erase(size_t index) {
        const size_t block = BlockOf(index);
        Block& target = blocks_[block];
        const size_t offset = index - starts_[block];
        std::memmove(&target.values[offset], &target.values[offset + 1], (target.count - offset - 1) * sizeof(T));
        --target.count;
        for (size_t b = block + 1; b < starts_.size(); ++b) --starts_[b];
        --size_;
        if (target.count == 0) {
            KeepIfReserved(target);
            blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block));
            starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(block));
            lastBlock_ = 0;
        }
    }

    // Drops the values from count on.
    void truncate(size_t count) {
        while (size_ > count) {
            Block& last = blocks_.back();
            const size_t drop = std::min(size_ - count, last.count);
            last.count -= drop;
            size_ -= drop;
            if (last.count == 0) {
                KeepIfReserved(last);
                blocks_.pop_back();
                starts_.pop_back();
            }
        }
        lastBlock_ = 0;
    }

    void clear() {
        blocks_.clear();
        spare_.clear();
        reserved_.clear();
        starts_.clear();
        size_ = 0;
        lastBlock_ = 0;
    }

private:
    static constexpr size_t kFirstCapacity = BlockSize < 16 ? BlockSize : 16;
    static constexpr size_t kFewestReservedBlocks = 16;

    // A block's values are its own, or part of a reserved large block.
    struct ReleaseValues {
        bool reserved = false;
        void operator()(T* values) const {
            if (!reserved) delete[] values;
        }
    };
    struct Block {
        std::unique_ptr<T[], ReleaseValues> values;
        size_t count = 0;
        size_t capacity = 0;
    };
    // A large block of reserved blocks, freed with the sequence or clear().
    struct Reserved {
        explicit Reserved(size_t size) : memory(AllocateLargeBlock(size)), bytes(size) {}
        Reserved(Reserved&& other) noexcept : memory(std::exchange(other.memory, nullptr)), bytes(other.bytes) {}
        Reserved(const Reserved&) = delete;
        Reserved& operator=(const Reserved&) = delete;
        Reserved& operator=(Reserved&&) = delete;
        ~Reserved() { FreeLargeBlock(memory, bytes); }
        void* memory;
        size_t bytes;
    };

    static std::unique_ptr<T[], ReleaseValues> OwnValues(size_t capacity) {
        return std::unique_ptr<T[], ReleaseValues>(std::make_unique_for_overwrite<T[]>(capacity).release());
    }
    // A reserved block that leaves the sequence is there for the next.
    void KeepIfReserved(Block& block) {
        if (block.values.get_deleter().reserved) spare_.push_back(block.values.get());
    }

    // Doubles a full block that is smaller than BlockSize; false when it
    // has that size already.
    static bool Grow(Block& block) {
        if (block.capacity >= BlockSize) return false;
        const size_t capacity = std::min(block.capacity * 2, BlockSize);
        auto values = OwnValues(capacity);
        std::memcpy(values.get(), block.values.get(), block.count * sizeof(T));
        block.values = std::move(values);
        block.capacity = capacity;
        return true;
    }

    // The block holding index (index < size_).
    size_t BlockOf(size_t index) const {
        size_t block = lastBlock_;
        if (block < blocks_.size() && index >= starts_[block] && index < starts_[block] + blocks_[block].count) {
            return block;
        }
        if (block + 1 < blocks_.size() && index >= starts_[block + 1] &&
            index < starts_[block + 1] + blocks_[block + 1].count) {
            block = block + 1;
        } else {
            block = static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), index) - starts_.begin()) - 1;
        }
        lastBlock_ = block;
        return block;
    }

    void AddBlock(size_t at, size_t capacity) {
        Block block;
        if (capacity == BlockSize && !spare_.empty()) {
            block.values = std::unique_ptr<T[], ReleaseValues>(spare_.back(), ReleaseValues{true});
            spare_.pop_back();
        } else {
            block.values = OwnValues(capacity);
        }
        block.capacity = capacity;
        const size_t start = at < starts_.size() ? starts_[at] : size_;
        blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(at), std::move(block));
        starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(at), start);
        lastBlock_ = 0;
    }

    // Moves the upper half of a full block into a new block after it.
    void Split(size_t block) {
        AddBlock(block + 1, BlockSize);
        Block& full = blocks_[block];
        Block& upper = blocks_[block + 1];
        const size_t keep = full.count / 2;
        upper.count = full.count - keep;
        std::memcpy(upper.values.get(), full.values.get() + keep, upper.count * sizeof(T));
        full.count = keep;
        starts_[block + 1] = starts_[block] + keep;
    }

    // Before the blocks, which may lie in them.
    std::vector<Reserved> reserved_;
    // Reserved blocks not in the sequence, the next one to use last.
    std::vector<T*> spare_;
    std::vector<Block> blocks_;
    // Index of the first value of each block.
    std::vector<size_t> starts_;
    size_t size_ = 0;
    // The block the last lookup found: reading in order stays in it or moves
    // to the next one.
    mutable size_t lastBlock_ = 0;
};

}  // namespace rtl
