// Read-only byte stream over a dictionary file. The file is read in blocks as lookups reach
// them, never whole at once; blocks once read are kept with the file, which every reader of the
// same unchanged file shares, so a word area is read at most once per process.
#pragma once

#include "platform/core/Types.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>

// What tells one file from another, or from itself after a change.
struct DictionaryFileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    timespec modified {};

    bool operator==(const DictionaryFileIdentity& other) const;
};

// One open file and the blocks of it read so far.
class CDictionaryFile {
public:
    static constexpr size_t kBlockSize = 4096;

    // Null when the file cannot be opened or is no regular file.
    static std::shared_ptr<CDictionaryFile> Open(const char* fileName);
    ~CDictionaryFile();
    CDictionaryFile(const CDictionaryFile&) = delete;
    CDictionaryFile& operator=(const CDictionaryFile&) = delete;

    const DictionaryFileIdentity& Identity() const { return m_identity; }
    uint64_t Size() const { return m_identity.size; }
    // Block `index`, read now when it has not been; `length` is what it holds (short or none
    // where the file has been cut short since it was opened). `read` grows by the bytes read.
    const BYTE* Block(size_t index, size_t& length, uint64_t& read)
    {
        const Slot& slot = m_slots[index];
        if (const BYTE* bytes = slot.bytes.load(std::memory_order_acquire)) {
            length = slot.length;
            return bytes;
        }
        return readBlock(index, length, read);
    }

    // The block's bytes when read already, else null.
    const BYTE* Loaded(size_t index) const { return m_slots[index].bytes.load(std::memory_order_acquire); }

private:
    CDictionaryFile(int fd, const DictionaryFileIdentity& identity);
    const BYTE* readBlock(size_t index, size_t& length, uint64_t& read);

    struct Slot {
        std::atomic<const BYTE*> bytes { nullptr };
        size_t length = 0;
    };

    int m_fd;
    DictionaryFileIdentity m_identity;
    std::unique_ptr<Slot[]> m_slots;
    std::mutex m_reading;
};

class CDictionaryStream {
public:
    static constexpr size_t kBlockSize = CDictionaryFile::kBlockSize;
    static constexpr size_t kCacheLine = 64;

    bool Open(const char* fileName);
    // Reads through a file another stream opened.
    void Share(std::shared_ptr<CDictionaryFile> file);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }
    const std::shared_ptr<CDictionaryFile>& File() const { return m_file; }
    uint64_t Size() const { return m_file ? m_file->Size() : 0; }
    uint64_t Tell() const { return m_cursor; }
    const DictionaryFileIdentity& Identity() const;
    // Bytes this stream took from the file itself.
    uint64_t BytesRead() const { return m_bytesRead; }

    bool Seek(uint64_t position);
    // Next byte, or -1 at the end of the file (or where a file cut short since ends).
    int Get()
    {
        if (m_cursor - m_blockStart < m_blockLength)
            return m_block[m_cursor++ - m_blockStart];
        return getFromNextBlock();
    }
    // Steps back over the byte the last Get returned.
    void Unget()
    {
        if (m_cursor > 0)
            --m_cursor;
    }
    // Exactly `count` bytes, or false.
    bool Read(void* target, size_t count);
    // The bytes from the cursor to the end of its block, without moving; null at the end.
    const BYTE* Peek(size_t& available)
    {
        if (m_cursor - m_blockStart >= m_blockLength && !enterBlock())
            return nullptr;
        available = static_cast<size_t>(m_blockStart + m_blockLength - m_cursor);
        return m_block + (m_cursor - m_blockStart);
    }
    // Moves on over bytes Peek gave.
    void Advance(size_t count) { m_cursor += count; }
    // Has the processor fetch `count` bytes from a position, those in its block when that was
    // read already, ahead of a seek there; nothing else changes.
    void Prefetch(uint64_t position, size_t count) const
    {
        if (m_file == nullptr || position >= m_file->Size())
            return;
        const BYTE* block = m_file->Loaded(static_cast<size_t>(position / kBlockSize));
        if (block == nullptr)
            return;
        const size_t from = static_cast<size_t>(position % kBlockSize);
        const size_t to = std::min(from + count, kBlockSize);
        for (size_t at = from; at < to; at += kCacheLine)
            __builtin_prefetch(block + at);
    }

private:
    int getFromNextBlock();
    bool enterBlock();

    std::shared_ptr<CDictionaryFile> m_file;
    uint64_t m_cursor = 0;
    const BYTE* m_block = nullptr;
    uint64_t m_blockStart = 0;
    size_t m_blockLength = 0;
    uint64_t m_bytesRead = 0;
};
