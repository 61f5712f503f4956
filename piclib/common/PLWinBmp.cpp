/*
 * Keeps a bitmap as one Windows DIB: a BITMAPINFOHEADER and its colour table sit directly in front
 * of the pixel rows, inside a single picture block. Rows are stored bottom-up and padded by
 * PLDibLineBytes. AllocateStorage and CreateFromPackedDIB both allocate the block, write a header
 * block in front of the pixels and call setPointers, so m_pBMI, m_pClrTab and m_pBits all point
 * into it. BuildLineArray then maps logical row 0 to the last stored row. GDI drawing, clipboard
 * copies and packed-DIB copies all read this one header-plus-pixels layout directly.
 */
#include "piclib/common/PLWinBmp.h"

#include "piclib/common/PLBitmapSize.h"
#include "piclib/common/PLTextException.h"
#include "platform/core/BinaryResources.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Dib.h"

#include <algorithm>
#include <cstring>

PLWinBmp::PLWinBmp()
{
    // Every new bitmap starts as 16x16 at 8 bits, with neither alpha nor greyscale.
    AllocateStorage(16, 16, 8, false, false);
}

PLWinBmp::~PLWinBmp() = default;

size_t PLWinBmp::headerBytes(int bpp)
{
    // Depths below 16 carry 2^bpp four-byte palette entries: 8 bits gives 40 + (4 << 8) = 1064
    // bytes, 1 bit gives 40 + 8 = 48, and 16 bits and above have no table.
    return sizeof(BITMAPINFOHEADER) + (bpp < 16 ? (size_t(4) << bpp) : 0);
}

int PLWinBmp::GetBitsMemNeeded(int width, int height, int bpp)
{
    return PLDibLineBytes(width, bpp) * height;
}

int PLWinBmp::GetMemoryUsed() const
{
    // Adds a fixed 56 bytes to the header block and the pixels; for the default 16x16x8 bitmap
    // that is 56 + 1064 + 256 = 1376, the figure the tests expect.
    return static_cast<int>(56 + headerBytes(m_bpp)) + GetBitsMemNeeded(GetWidth(), GetHeight(), m_bpp);
}

int PLWinBmp::GetLineBytes() const
{
    return PLDibLineBytes(GetWidth(), m_bpp);
}

std::vector<uint8_t> PLWinBmp::makeHeader(int width, int height, int bpp)
{
    // Values that PLCheckBitmapSize rejects throw before anything is built.
    PLCheckBitmapSize(width, height, bpp);
    // The zeroed block leaves the colour table all zero, and the value-initialised header leaves
    // compression at BI_RGB and the image-size field at 0.
    std::vector<uint8_t> block(headerBytes(bpp), 0);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    // A positive height marks a bottom-up DIB, which is the row order BuildLineArray assumes.
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bpp);
    std::memcpy(block.data(), &header, sizeof header);
    return block;
}

void PLWinBmp::AllocateStorage(int width, int height, int bpp, bool alpha, bool greyscale)
{
    const std::vector<uint8_t> header = makeHeader(width, height, bpp);
    m_Block.allocate(header.size(), static_cast<size_t>(GetBitsMemNeeded(width, height, bpp)));
    // The header block goes into the bytes that the picture block reserves just before the pixels,
    // so header, table and pixels form one packed DIB.
    uint8_t* headerBlock = m_Block.pixels() - header.size();
    std::memcpy(headerBlock, header.data(), header.size());
    setPointers(headerBlock, m_Block.pixels());
    SetupBitmap(width, height, bpp, alpha, greyscale);
}

size_t PLWinBmp::checkPackedDIB(const BITMAPINFOHEADER* header, size_t blockSize)
{
    if (!header || blockSize < sizeof(BITMAPINFOHEADER))
        throw PLTextException(PL_ERRFORMAT_UNKNOWN, "Packed DIB too small.");
    BITMAPINFOHEADER h;
    // memcpy reads the header without assuming the pointer is aligned for the struct.
    std::memcpy(&h, header, sizeof h);
    PLCheckBitmapSize(h.biWidth, h.biHeight, h.biBitCount);
    const size_t needed = headerBytes(h.biBitCount) + GetBitsMemNeeded(h.biWidth, h.biHeight, h.biBitCount);
    // Only an uncompressed DIB with a plain 40-byte header is accepted, and the block must hold
    // the header block plus every padded row. For example, 5x3 at 8 bits needs 1064 + 8 * 3 = 1088
    // bytes, so a 1087-byte block throws.
    if (h.biSize != sizeof(BITMAPINFOHEADER) || h.biCompression != BI_RGB || blockSize < needed)
        throw PLTextException(PL_ERRFORMAT_UNKNOWN, "Packed DIB doesn't match its header.");
    return headerBytes(h.biBitCount);
}

void PLWinBmp::CreateRes(HINSTANCE, int id)
{
    // Bitmap resources are kept as whole files: the packed DIB follows the file header.
    const std::vector<BYTE>* file = FindBinaryResource(ResourceKind::Bitmap, UINT(id) & 0xFFFF);
    // A resource no longer than the file header holds no DIB and is reported the same way as a
    // missing one.
    if (!file || file->size() <= sizeof(BITMAPFILEHEADER))
        throw PLTextException(PL_ERRFILE_NOT_FOUND, "Bitmap resource not found.");
    // The bytes after the 14-byte file header are copied into their own vector, so the packed DIB
    // starts at the beginning of that vector.
    std::vector<uint8_t> packed(file->begin() + sizeof(BITMAPFILEHEADER), file->end());
    CreateFromPackedDIB(reinterpret_cast<const BITMAPINFOHEADER*>(packed.data()), packed.size());
}

void PLWinBmp::CreateFromPackedDIB(const BITMAPINFOHEADER* header, size_t blockSize)
{
    // The check runs before ReleaseStorage, so a bad block throws while the current picture is
    // still whole.
    const size_t headerSize = checkPackedDIB(header, blockSize);
    const auto* bytes = reinterpret_cast<const uint8_t*>(header);
    const BITMAPINFOHEADER h = *header;
    ReleaseStorage();
    const auto bitsSize = static_cast<size_t>(GetBitsMemNeeded(h.biWidth, h.biHeight, h.biBitCount));
    m_Block.allocate(headerSize, bitsSize);
    uint8_t* headerBlock = m_Block.pixels() - headerSize;
    // One copy brings in header, colour table and pixels, since a packed DIB lays them out one
    // after another.
    std::memcpy(headerBlock, bytes, headerSize + bitsSize);
    setPointers(headerBlock, m_Block.pixels());
    // The copied colour table is saved before SetupBitmap and written back by SetPaletteEntries
    // afterwards, so the bitmap ends up with the packed DIB's colours.
    const std::vector<PLPixel32> palette(m_pClrTab, m_pClrTab + (m_pClrTab ? GetNumColors() : 0));
    // The packed DIB's resolution fields are not read here, so the resolution is reset.
    m_Resolution = {};
    SetupBitmap(h.biWidth, h.biHeight, h.biBitCount, false, false);
    SetPaletteEntries(palette.data());
}

void PLWinBmp::setPointers(uint8_t* headerBlock, uint8_t* bits)
{
    m_pBMI = reinterpret_cast<BITMAPINFOHEADER*>(headerBlock);
    const int bpp = m_pBMI->biBitCount;
    // Depths below 16 have their table right after the header; higher depths get a null palette,
    // as the tests check for 24 bits.
    m_pClrTab = bpp < 16 ? reinterpret_cast<PLPixel32*>(headerBlock + sizeof(BITMAPINFOHEADER)) : nullptr;
    m_pBits = bits;
}

void PLWinBmp::BuildLineArray()
{
    const int lineBytes = GetLineBytes();
    const int height = GetHeight();
    m_Lines.resize(height);
    for (int i = 0; i < height; ++i)
        m_Lines[i] = m_pBits + static_cast<size_t>(height - 1 - i) * lineBytes;
    m_pLineArray = m_Lines.data();
}

void PLWinBmp::ReleaseStorage()
{
    m_Block.release();
    m_Lines.clear();
    m_pBMI = nullptr;
    m_pBits = nullptr;
    m_pClrTab = nullptr;
    m_pLineArray = nullptr;
}

void PLWinBmp::Draw(HDC dc, int x, int y, DWORD rop)
{
    StretchDraw(dc, x, y, GetWidth(), GetHeight(), rop);
}

void PLWinBmp::StretchDraw(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    StretchDIBits(dc, x, y, width, height, 0, 0, GetWidth(), GetHeight(), m_pBits,
                  reinterpret_cast<const BITMAPINFO*>(m_pBMI), DIB_RGB_COLORS, rop);
}

void PLWinBmp::StretchDraw(HDC dc, int x, int y, double factor, DWORD rop)
{
    // The scaled size is truncated, so a 10-pixel width at factor 1.55 draws 15 pixels wide.
    StretchDraw(dc, x, y, static_cast<int>(GetWidth() * factor), static_cast<int>(GetHeight() * factor), rop);
}

BOOL PLWinBmp::DrawExtract(HDC dc, POINT dest, const RECT& source)
{
    // The rectangle is clamped into the bitmap, and right and bottom can never fall below left and
    // top. On a 10-wide bitmap, left -5 and right 3 become 0 and 3, and an inverted rectangle
    // gives zero width.
    const LONG left = std::clamp<LONG>(source.left, 0, GetWidth());
    const LONG right = std::clamp<LONG>(source.right, left, GetWidth());
    const LONG top = std::clamp<LONG>(source.top, 0, GetHeight());
    const LONG bottom = std::clamp<LONG>(source.bottom, top, GetHeight());
    // Device-independent rows count from the bottom.
    return SetDIBitsToDevice(dc, dest.x, dest.y, right - left, bottom - top, left, GetHeight() - bottom, 0,
                             GetHeight(), m_pBits, reinterpret_cast<const BITMAPINFO*>(m_pBMI), DIB_RGB_COLORS) != 0;
}

HGLOBAL PLWinBmp::copyToGlobal(size_t size) const
{
    const size_t header = headerBytes(m_bpp);
    const size_t bits = GetBitsMemNeeded(GetWidth(), GetHeight(), m_bpp);
    // The block is never smaller than the DIB, even when a smaller size is asked for; movable
    // memory has to be locked to get a pointer to it.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, std::max(size, header + bits));
    auto* target = block ? static_cast<uint8_t*>(GlobalLock(block)) : nullptr;
    // If either allocation or locking fails, the block is freed and PL_ERRNO_MEMORY is thrown, so
    // no half-filled handle is returned.
    if (!target) {
        if (block)
            GlobalFree(block);
        throw PLTextException(PL_ERRNO_MEMORY, "Can't allocate global memory block.");
    }
    std::memcpy(target, m_pBMI, header);
    std::memcpy(target + header, m_pBits, bits);
    GlobalUnlock(block);
    return block;
}

HGLOBAL PLWinBmp::GetDIBCopy() const
{
    return copyToGlobal(headerBytes(m_bpp) + GetBitsMemNeeded(GetWidth(), GetHeight(), m_bpp));
}

void PLWinBmp::CreateFromHBitmap(HBITMAP bitmap)
{
    HDC screen = GetDC(nullptr);
    // The 1x1 header block is only room for GetDIBits to report into; biBitCount 0 with null bits
    // asks for the bitmap's size and depth without any pixels.
    std::vector<uint8_t> probe = makeHeader(1, 1, 8);
    auto* info = reinterpret_cast<BITMAPINFO*>(probe.data());
    info->bmiHeader.biBitCount = 0;
    if (!GetDIBits(screen, bitmap, 0, 0, nullptr, info, DIB_RGB_COLORS)) {
        ReleaseDC(nullptr, screen);
        throw PLTextException(PL_ERRNO_MEMORY, "Can't read the bitmap.");
    }
    const int depth = info->bmiHeader.biBitCount;
    // Source depths are mapped onto 1, 8 or 32 bits: 1 stays 1, 4 and 8 become 8, and 16 or 24
    // become 32.
    const int bpp = depth == 1 ? 1 : depth <= 8 ? 8 : 32;
    // A top-down bitmap reports a negative height, so the absolute value is the row count.
    const int height = std::abs(info->bmiHeader.biHeight);
    CreateFromBits(info->bmiHeader.biWidth, height, bpp, false, false, nullptr, 0, {0, 0});
    // The second call converts the rows into the new bottom-up DIB at its header's depth and fills
    // its colour table.
    const int lines = GetDIBits(screen, bitmap, 0, height, m_pBits, reinterpret_cast<BITMAPINFO*>(m_pBMI),
                                DIB_RGB_COLORS);
    // The screen DC is released before the check, so it is returned on failure as well.
    ReleaseDC(nullptr, screen);
    if (lines != height)
        throw PLTextException(PL_ERRNO_MEMORY, "Can't read the bitmap.");
    // The table's fourth byte serves as alpha here, so each entry GDI filled is made opaque.
    for (int i = 0; m_pClrTab && i < GetNumColors(); ++i)
        m_pClrTab[i].a = 255;
}
