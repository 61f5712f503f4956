// Pixel memory for window images and bitmaps, carved from large chunks that take huge pages.
// A window-sized image from the ordinary heap faults its memory in 4 KB steps, and on some
// machines those faults cost more than painting the window. A freed block joins its free
// neighbours. Of each free run, the huge pages wholly inside it go back to the system at once,
// but for the first: an image made and freed with every paint would clear it anew each time.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>

class CPixelArena {
public:
    static constexpr size_t ChunkSize = size_t(32) << 20;
    static constexpr size_t HugePage = size_t(2) << 20;
    static constexpr size_t Alignment = 64;

    // Without huge pages, each page comes in when it is first touched: for images of which
    // only some rows are drawn.
    explicit CPixelArena(bool hugePages = true) : m_hugePages(hugePages) {}
    ~CPixelArena();
    CPixelArena(const CPixelArena&) = delete;
    CPixelArena& operator=(const CPixelArena&) = delete;

    // A block of at least `bytes` aligned to Alignment; nullptr when the system has no memory
    // left. A block larger than a chunk gets a chunk of its own.
    void* Allocate(size_t bytes) noexcept;
    // Takes back a block that Allocate gave and says so; anything else is left alone. Only the
    // bytes asked for are readable under the address sanitizer, until the block is freed.
    bool Free(void* block) noexcept;
    size_t GetChunkCount() const;

private:
    using Runs = std::map<char*, size_t>;
    Runs::iterator AddChunk(size_t bytes) noexcept;

    const bool m_hugePages;
    mutable std::mutex m_lock;
    Runs m_free;  // free memory by its start
    Runs m_used;  // blocks given out
    Runs m_chunks;
};

// The program's shared pixel arenas (malloc in fuzz programs, whose memory limit counts only that):
// `sparse` for images of which only some rows are drawn. Under the address sanitizer a block's
// bytes are readable only while it is given out, so that overruns of an image are caught.
void* AllocatePixels(size_t bytes, bool sparse = false) noexcept;
void FreePixels(void* block) noexcept;
