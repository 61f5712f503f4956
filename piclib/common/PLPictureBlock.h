// Zeroed pixel storage of a picture. A large picture gets whole pages of its own, its pixels
// starting on a 2 MB boundary and advised onto huge pages, so that filling it faults once per
// 2 MB instead of once per 4 kB; a small one comes from the heap.
#pragma once

#include <cstddef>
#include <cstdint>

class PLPictureBlock {
public:
    PLPictureBlock() = default;
    ~PLPictureBlock();
    PLPictureBlock(const PLPictureBlock&) = delete;
    PLPictureBlock& operator=(const PLPictureBlock&) = delete;

    // Room for `prefix` bytes (a header) right before `bytes` of pixels, all zero; throws
    // std::bad_alloc when there is no memory. The previous block is released first.
    void allocate(size_t prefix, size_t bytes);
    void release();
    uint8_t* pixels() const { return m_pixels; }

private:
    uint8_t* m_start = nullptr;
    size_t m_mapped = 0;  // bytes of the own pages, or 0 for a heap block
    uint8_t* m_pixels = nullptr;
};
