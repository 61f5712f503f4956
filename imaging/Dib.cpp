/*
 * Keeps a complete ".bmp" image in one zeroed, locked global-memory block held through a shared
 * pointer. SetPointers finds the file header, info header and bits inside it again after every
 * change of block. CopyFrom and ShareIfSame let several pictures hold one block. Every change goes
 * through MakeOwn, directly or through GetBits, which first gives the picture a private copy.
 * Adopt and CreateBlank bring in a new image, Allocate sizes the block to m_size, and Serialize
 * stores the block as a tagged record, packed through the optional routine.
 */
#include "imaging/Dib.h"

#include "platform/core/Archive.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Dib.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

IMPLEMENT_SERIAL(CDib, CObject, 1)

// A locked global-memory block of zeros, freed with its last owner.
class CDib::Block {
public:
    // GHND gives a movable, zero-filled block. A size of 0, a failed allocation or a failed lock
    // all leave Bytes null and Size 0.
    explicit Block(DWORD size)
        : m_handle(size ? GlobalAlloc(GHND, size) : nullptr),
          m_bytes(m_handle ? static_cast<BYTE*>(GlobalLock(m_handle)) : nullptr), m_size(m_bytes ? size : 0)
    {
    }
    ~Block() { Release(); }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    BYTE* Bytes() const { return m_bytes; }
    DWORD Size() const { return m_size; }
    // Grows or shrinks in place, zeros after the old end; FALSE (and no bytes) when it cannot.
    BOOL Resize(DWORD size)
    {
        GlobalUnlock(m_handle);
        HGLOBAL handle = GlobalReAlloc(m_handle, size, GMEM_MOVEABLE | GMEM_ZEROINIT);
        // When reallocation fails the old block is freed too, so the Block ends empty rather than
        // holding the old bytes.
        if (!handle) {
            GlobalFree(m_handle);
            m_handle = nullptr;
        } else {
            m_handle = handle;
        }
        m_bytes = m_handle ? static_cast<BYTE*>(GlobalLock(m_handle)) : nullptr;
        m_size = m_bytes ? size : 0;
        return m_bytes != nullptr;
    }

private:
    void Release()
    {
        if (m_handle) {
            GlobalUnlock(m_handle);
            GlobalFree(m_handle);
        }
    }

    HGLOBAL m_handle;
    BYTE* m_bytes;
    DWORD m_size;
};

namespace {

constexpr WORD kBmpMagic = 0x4D42;  // "BM"

}  // namespace

// An 8-bit header with biClrUsed 0 gives 256 entries, which is 1024 bytes. A 16-bit BI_BITFIELDS
// picture with a 40-byte header gives 0 entries plus 3 masks, which is 12 bytes.
DWORD DibTableBytes(const BITMAPINFOHEADER& header)
{
    DWORD entries = header.biClrUsed;
    if (header.biBitCount <= 8 && entries == 0)
        entries = 1u << header.biBitCount;
    // Longer headers carry the masks inside.
    DWORD masks = header.biCompression == BI_BITFIELDS && header.biSize == sizeof(BITMAPINFOHEADER) ? 3 : 0;
    return (entries + masks) * sizeof(RGBQUAD);
}

BOOL IsUsableDibImage(const BYTE* image, DWORD size)
{
    DibExtent extent;
    return BmpFileExtent(image, size, extent);
}

CDib::~CDib()
{
    Free();
}

// Only this picture's share is dropped; the block itself is freed when its last holder lets go.
void CDib::Free()
{
    m_shared.reset();
    m_block = nullptr;
    m_size = 0;
    m_bitCount = 0;
    m_fileHeader = nullptr;
    m_info = nullptr;
    m_bitmapInfo = nullptr;
    m_bits = nullptr;
}

// With keep and sole ownership the block is resized in place, and a failed resize drops it.
// Otherwise a new zeroed block is made, and with keep it receives as many of the old bytes as fit.
// An m_size of 0 or any failure ends in Free and FALSE.
BOOL CDib::Allocate(BOOL keep)
{
    if (keep && m_shared && m_shared.use_count() == 1) {
        if (!m_shared->Resize(m_size))
            m_shared.reset();
    } else {
        auto block = m_size ? std::make_shared<Block>(m_size) : nullptr;
        if (block && !block->Bytes())
            block.reset();
        // Copies keep the block they share; this picture takes a copy of its part.
        if (block && keep && m_shared)
            std::memcpy(block->Bytes(), m_shared->Bytes(), std::min(m_size, m_shared->Size()));
        m_shared = std::move(block);
    }
    m_block = m_shared ? m_shared->Bytes() : nullptr;
    if (!m_block) {
        Free();
        return FALSE;
    }
    SetPointers();
    return TRUE;
}

// A failed copy returns FALSE and leaves the picture still sharing, so callers must not write.
BOOL CDib::MakeOwn()
{
    if (!m_shared || m_shared.use_count() == 1)
        return TRUE;
    auto own = std::make_shared<Block>(m_size);
    if (!own->Bytes())
        return FALSE;
    std::memcpy(own->Bytes(), m_block, m_size);
    m_shared = std::move(own);
    m_block = m_shared->Bytes();
    SetPointers();
    return TRUE;
}

BYTE* CDib::GetBits()
{
    return MakeOwn() ? m_bits : nullptr;
}

BOOL CDib::ShareIfSame(const std::shared_ptr<const Block>& block)
{
    if (!block || !m_block || block->Size() != m_size)
        return FALSE;
    // Equal size plus either the very same bytes or equal contents is required, and on FALSE the
    // picture is left as it was.
    if (block->Bytes() != m_block && std::memcmp(block->Bytes(), m_block, m_size) != 0)
        return FALSE;
    // Only pictures change blocks, and none changes one it shares: the block is safe to take.
    m_shared = std::const_pointer_cast<Block>(block);
    m_block = m_shared->Bytes();
    SetPointers();
    return TRUE;
}

void CDib::SetPointers()
{
    m_fileHeader = reinterpret_cast<BITMAPFILEHEADER*>(m_block);
    // The info header is pointed at only when the block holds both headers, 14 + 40 = 54 bytes.
    // The bits are pointed at only when bfOffBits lies within the block.
    m_info = m_size >= sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)
                 ? reinterpret_cast<BITMAPINFOHEADER*>(m_block + sizeof(BITMAPFILEHEADER))
                 : nullptr;
    m_bitmapInfo = reinterpret_cast<BITMAPINFO*>(m_info);
    m_bits = m_info && m_fileHeader->bfOffBits <= m_size ? m_block + m_fileHeader->bfOffBits : nullptr;
}

BOOL CDib::Adopt(const BYTE* image, DWORD size)
{
    // The image is checked before Free, so input that is refused leaves the current picture
    // untouched.
    if (!IsUsableDibImage(image, size))
        return FALSE;
    Free();
    m_size = size;
    if (!Allocate(FALSE))
        return FALSE;
    std::memcpy(m_block, image, size);
    // Allocate set the pointers from a zeroed block, whose offset of 0 put m_bits at the start;
    // they must be found again now that the header is in place.
    SetPointers();
    m_bitCount = m_info->biBitCount;
    return TRUE;
}

BOOL CDib::CreateBlank(const BITMAPINFOHEADER& header, const void* table, DWORD tableBytes)
{
    DWORD offBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + tableBytes;
    DWORD pixels = DibImageSize(&header);
    // The sum is taken in 64 bits so that a huge pixel count cannot wrap past the limit. The
    // picture is freed before the checks, so a refused header leaves it empty.
    uint64_t total = uint64_t(offBits) + pixels;
    Free();
    if (pixels == 0 || total > kGlobalMaxBlock)
        return FALSE;
    m_size = DWORD(total);
    if (!Allocate(FALSE))
        return FALSE;
    // The file header records the whole block size and puts the bits right after the 40-byte
    // header and the table. A 1-bit picture with an 8-byte table, for example, gets offBits of 14
    // + 40 + 8 = 62.
    BITMAPFILEHEADER file{kBmpMagic, m_size, 0, 0, offBits};
    std::memcpy(m_block, &file, sizeof(file));
    std::memcpy(m_block + sizeof(file), &header, sizeof(header));
    if (tableBytes)
        std::memcpy(m_block + sizeof(file) + sizeof(header), table, tableBytes);
    SetPointers();
    m_bitCount = header.biBitCount;
    return TRUE;
}

void CDib::CopyFrom(const CDib* other)
{
    if (other == this)
        return;
    Free();
    // The block is shared, not copied. The pack routine is taken even from an empty picture, and a
    // null source leaves this one empty.
    if (other && other->m_size && other->m_shared) {
        m_shared = other->m_shared;
        m_block = other->m_block;
        m_size = other->m_size;
        SetPointers();
        m_bitCount = other->m_bitCount;
    }
    if (other)
        m_pack = other->m_pack;
}

BOOL CDib::UsesCompression() const
{
    return m_pack != nullptr || (m_info && m_info->biCompression != BI_RGB);
}

void CDib::GetBitmapInfo(BITMAPINFO* out) const
{
    if (m_info && out)
        std::memcpy(out, m_info, std::min<size_t>(sizeof(BITMAPINFO), m_size - sizeof(BITMAPFILEHEADER)));
}

void CDib::GetBitmapInfoHeader(BITMAPINFOHEADER* out) const
{
    if (m_info && out)
        std::memcpy(out, m_info, sizeof(BITMAPINFOHEADER));
}

void CDib::SetMonoColours(COLORREF c0, COLORREF c1)
{
    // MakeOwn comes first so that copies sharing the block keep their colours. The two values go
    // where the table starts, right after however long the header is.
    if (m_info && m_bitCount == 1 && MakeOwn()) {
        const COLORREF colours[2] = {c0, c1};
        std::memcpy(reinterpret_cast<BYTE*>(m_info) + m_info->biSize, colours, sizeof(colours));
    }
}

BOOL CDib::GetMonoColours(COLORREF* c0, COLORREF* c1) const
{
    if (!m_info || m_bitCount != 1)
        return FALSE;
    COLORREF colours[2];
    std::memcpy(colours, reinterpret_cast<const BYTE*>(m_info) + m_info->biSize, sizeof(colours));
    if (c0)
        *c0 = colours[0];
    if (c1)
        *c1 = colours[1];
    return TRUE;
}

void CDib::WritePacked(CArchive& ar) const
{
    BYTE* out = nullptr;
    DWORD outSize = 0;
    // The routine is called with direction 1. Its output buffer is released with free whichever
    // branch runs.
    BOOL packed = m_pack(1, m_block, m_size, &out, &outSize);
    // A failed packing would store an empty picture; store it plain instead.
    if (packed && out) {
        ar << PackedTag << outSize;
        ar.Write(out, outSize);
    } else {
        ar << PlainTag << m_size;
        ar.Write(m_block, m_size);
    }
    std::free(out);
}

void CDib::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Storing uses the pack routine only when one is set, the picture is not empty and
        // compression is in use. Every other case writes the plain tag, the size and the raw
        // block.
        if (m_pack && m_size && UsesCompression())
            return WritePacked(ar);
        ar << PlainTag << m_size;
        if (m_size)
            ar.Write(m_block, m_size);
        return;
    }
    WORD tag = 0;
    DWORD size = 0;
    ar >> tag >> size;
    if (size == 0)
        return Free();
    // The length is checked against the archive before a buffer of that size is made.
    ar.CheckAvailable(size);
    std::vector<BYTE> bytes(size);
    if (ar.Read(bytes.data(), size) != size)
        ar.ThrowException(CArchiveException::endOfFile);
    // An unknown tag, or a packed record with no routine to unpack it, is consumed but leaves the
    // picture as it was.
    if (tag != PlainTag && !(tag == PackedTag && m_pack))
        return;
    if (tag == PackedTag) {
        BYTE* out = nullptr;
        DWORD outSize = 0;
        BOOL unpacked = m_pack(0, bytes.data(), size, &out, &outSize) && out;
        // When unpacking fails the range is empty, and the function returns before the check.
        bytes.assign(out, unpacked ? out + outSize : out);
        std::free(out);
        if (!unpacked)
            return;
    }
    // Bytes that are not a usable image raise an archive exception rather than being ignored.
    if (!IsUsableDibImage(bytes.data(), DWORD(bytes.size())))
        ar.ThrowException(CArchiveException::genericException);
    Adopt(bytes.data(), DWORD(bytes.size()));
}
