/*
 * Keeps a bitmap's pixels in one block of height times the line length, plus a palette for depths
 * of 8 bits or less. AllocateStorage sizes both and passes the dimensions to SetupBitmap.
 * BuildLineArray cuts the block into per-line pointers. ReleaseStorage drops all of it.
 */
#include "piclib/common/PLAnyBmp.h"

#include "piclib/common/PLBitmapSize.h"

PLAnyBmp::PLAnyBmp()
{
    // Starts with a 16 by 16, 8-bit bitmap, so a new object already has storage and a 256-entry
    // palette.
    AllocateStorage(16, 16, 8, false, false);
}

PLAnyBmp::~PLAnyBmp()
{
    ReleaseStorage();
}

int PLAnyBmp::GetMemoryUsed() const
{
    return static_cast<int>(sizeof(*this) + m_BitsSize + m_Palette.size() * sizeof(PLPixel32));
}

int PLAnyBmp::GetLineBytes() const
{
    return PLPackedLineBytes(GetWidth(), GetBitsPerPixel());
}

void PLAnyBmp::AllocateStorage(int width, int height, int bpp, bool alpha, bool greyscale)
{
    PLCheckBitmapSize(width, height, bpp);
    const size_t bytes = static_cast<size_t>(height) * PLPackedLineBytes(width, bpp);
    // Zeroed first, so a throwing allocate leaves 0 rather than the old size.
    m_BitsSize = 0;
    m_Bits.allocate(0, bytes);
    m_BitsSize = bytes;
    // Gets 1 << bpp entries up to 8 bits (2 for 1-bit, 256 for 8-bit) and none above.
    m_Palette.assign(bpp <= 8 ? size_t(1) << bpp : 0, PLPixel32{});
    m_pClrTab = m_Palette.empty() ? nullptr : m_Palette.data();
    SetupBitmap(width, height, bpp, alpha, greyscale);
}

void PLAnyBmp::BuildLineArray()
{
    const size_t lineBytes = static_cast<size_t>(GetLineBytes());
    const auto height = static_cast<size_t>(GetHeight());
    m_Lines.resize(height);
    uint8_t* line = m_Bits.pixels();
    // Uses the same stride as AllocateStorage, so row y starts y * lineBytes into the block.
    for (size_t y = 0; y < height; ++y, line += lineBytes)
        m_Lines[y] = line;
    m_pLineArray = m_Lines.data();
}

void PLAnyBmp::ReleaseStorage()
{
    m_Bits.release();
    m_BitsSize = 0;
    m_Palette.clear();
    m_Lines.clear();
    m_pClrTab = nullptr;
    m_pLineArray = nullptr;
}
