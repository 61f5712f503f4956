/*
 * Opens a dictionary file once and serves its bytes block by block. CDictionaryFile::Open records
 * the file's identity and allocates one empty slot per block. readBlock fills a slot on first use
 * under a mutex and publishes it with a release store, so later readers on any thread take it
 * without locking. CDictionaryStream keeps a cursor and the block it sits in, moving to another
 * block through enterBlock whenever the cursor leaves the one it holds.
 */
#include "spell/DictionaryStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

bool DictionaryFileIdentity::operator==(const DictionaryFileIdentity& other) const
{
    // Equal only when device, inode, size and modification time to the nanosecond all match.
    return device == other.device && inode == other.inode && size == other.size
        && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

std::shared_ptr<CDictionaryFile> CDictionaryFile::Open(const char* fileName)
{
    int fd = ::open(fileName, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    DictionaryFileIdentity identity { static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
        static_cast<uint64_t>(info.st_size), info.st_mtim };
    try {
        // A failed allocation of the object or its slot array closes the descriptor and gives
        // null.
        return std::shared_ptr<CDictionaryFile>(new CDictionaryFile(fd, identity));
    } catch (const std::bad_alloc&) {
        ::close(fd);
        return nullptr;
    }
}

// One slot per block, rounding up: a 10000-byte file gets 3 slots, the last for 1808 bytes; an
// empty file gets none.
CDictionaryFile::CDictionaryFile(int fd, const DictionaryFileIdentity& identity)
    : m_fd(fd)
    , m_identity(identity)
    , m_slots(new Slot[(identity.size + kBlockSize - 1) / kBlockSize])
{
}

CDictionaryFile::~CDictionaryFile()
{
    for (size_t i = 0; i < (Size() + kBlockSize - 1) / kBlockSize; ++i)
        delete[] m_slots[i].bytes.load(std::memory_order_relaxed);
    ::close(m_fd);
}

const BYTE* CDictionaryFile::readBlock(size_t index, size_t& length, uint64_t& read)
{
    Slot& slot = m_slots[index];
    std::lock_guard<std::mutex> hold(m_reading);
    // Checked again under the lock, so two threads that both passed the unlocked test in Block
    // read the block only once.
    if (const BYTE* bytes = slot.bytes.load(std::memory_order_acquire)) {
        length = slot.length;
        return bytes;
    }
    const uint64_t start = static_cast<uint64_t>(index) * kBlockSize;
    // Example: block 2 of a 10000-byte file starts at 8192 and wants 1808 bytes.
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(kBlockSize, Size() - start));
    auto* bytes = new (std::nothrow) BYTE[wanted];
    // The slot stays empty, so a later call tries again.
    if (bytes == nullptr) {
        length = 0;
        return nullptr;
    }
    size_t done = 0;
    while (done < wanted) {
        ssize_t got = ::pread(m_fd, bytes + done, wanted - done, static_cast<off_t>(start + done));
        // Interrupted reads are retried; end of file or an error stops with what was read so far,
        // and that shorter length stays with the slot.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    read += done;
    slot.length = done;
    // The length is written before the release store, so a thread that sees the pointer also sees
    // its length.
    slot.bytes.store(bytes, std::memory_order_release);
    length = done;
    return bytes;
}

bool CDictionaryStream::Open(const char* fileName)
{
    Close();
    m_file = CDictionaryFile::Open(fileName);
    return m_file != nullptr;
}

void CDictionaryStream::Share(std::shared_ptr<CDictionaryFile> file)
{
    Close();
    m_file = std::move(file);
}

void CDictionaryStream::Close()
{
    m_file.reset();
    m_cursor = 0;
    m_block = nullptr;
    m_blockStart = 0;
    m_blockLength = 0;
    m_bytesRead = 0;
}

const DictionaryFileIdentity& CDictionaryStream::Identity() const
{
    static const DictionaryFileIdentity none;
    return m_file ? m_file->Identity() : none;
}

bool CDictionaryStream::Seek(uint64_t position)
{
    if (!IsOpen() || position > Size())
        return false;
    m_cursor = position;
    return true;
}

// Makes the block holding the cursor the current one; false at the end of what can be read.
bool CDictionaryStream::enterBlock()
{
    // A null block after a failed allocation counts as empty, and a block shorter than expected
    // can leave the cursor past its end; both give false.
    if (!IsOpen() || m_cursor >= Size())
        return false;
    const size_t index = static_cast<size_t>(m_cursor / kBlockSize);
    size_t length = 0;
    const BYTE* block = m_file->Block(index, length, m_bytesRead);
    m_block = block;
    m_blockStart = static_cast<uint64_t>(index) * kBlockSize;
    m_blockLength = block ? length : 0;
    return m_cursor - m_blockStart < m_blockLength;
}

int CDictionaryStream::getFromNextBlock()
{
    if (!enterBlock())
        return -1;
    return m_block[m_cursor++ - m_blockStart];
}

bool CDictionaryStream::Read(void* target, size_t count)
{
    // Asking for more than remains moves the cursor to the end and copies nothing; the min guards
    // against a cursor already past Size after Advance.
    if (!IsOpen() || count > Size() - std::min(m_cursor, Size())) {
        m_cursor = Size();
        return false;
    }
    auto* out = static_cast<BYTE*>(target);
    while (count > 0) {
        // After a Seek to before the current block, the unsigned difference wraps to a large
        // value, so that case also enters a new block.
        if (m_cursor - m_blockStart >= m_blockLength && !enterBlock())
            return false;
        size_t part = std::min(count, static_cast<size_t>(m_blockStart + m_blockLength - m_cursor));
        std::memcpy(out, m_block + (m_cursor - m_blockStart), part);
        m_cursor += part;
        out += part;
        count -= part;
    }
    return true;
}
