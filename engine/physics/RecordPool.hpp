#pragma once
// Storage for the physics layer's bookkeeping records.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine::detail {

// Records of one kind, made in blocks and handed out again after they are
// given back, so components joining and leaving the world (a ragdoll taking
// over from an animated body, a pooled car coming back) allocate nothing once
// the pool holds as many records as are ever in use at once. The first block
// holds `reserved` records; when every record is in use, another block of
// `block` records is made (one allocation; nothing is refused), and it is kept.
//
// A record given back is reset by `recycle(T&)`, found by argument lookup,
// which may keep the storage of the record's own lists; `prepare(T&)` is called once
// on every record a block makes (to reserve those lists).
template <class T>
class RecordPool {
public:
    RecordPool(std::size_t reserved, std::size_t block) : block_(block == 0 ? 1 : block) {
        blocks_.reserve(16);
        grow(reserved == 0 ? block_ : reserved);
    }
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;

    // A record in its default state.
    T* take() {
        if (free_.empty()) grow(block_);
        T* record = free_.back();
        free_.pop_back();
        return record;
    }
    // Hands a record back (it must have come from take()); it is reset at
    // once, so a free record holds on to nothing it named.
    void give(T* record) {
        recycle(*record);
        free_.push_back(record);
    }

    std::size_t capacity() const { return total_; }
    std::size_t inUse() const { return total_ - free_.size(); }

private:
    void grow(std::size_t n) {
        std::unique_ptr<T[]> block(new T[n]);
        // Room for every record to come back without the free list growing.
        free_.reserve(total_ + n);
        for (std::size_t i = n; i-- > 0;) {
            prepare(block[i]);
            free_.push_back(&block[i]);
        }
        blocks_.push_back(std::move(block));
        total_ += n;
    }

    std::size_t block_;
    std::size_t total_ = 0;
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::vector<T*> free_;
};

}  // namespace engine::detail
