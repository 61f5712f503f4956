/*
 * Maps a stored bottom-up, uncompressed picture onto the bounding box of four given corners. For
 * each output pixel it finds, by the inverse of the affine map fixed by corners 1 to 3, the
 * nearest source pixel. Corner 1 takes the source's top-left pixel, corner 2 the end of its top
 * row and corner 3 the foot of its first column, while corner 4 only widens the box. Alongside the
 * result it builds a 1-bit mask marking which output pixels received a source pixel.
 */
#include "imaging/Dib.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Larger output than any page coordinate can reach is refused rather than allocated.
constexpr int64_t kMaxExtent = 32767;

// A 1-bit pixel is read starting from the high bit of its byte, and a 4-bit pixel from the high
// nibble. Deeper pixels copy bits/8 bytes into the low end of a DWORD.
DWORD GetPixelValue(const BYTE* row, int x, UINT bits)
{
    switch (bits) {
    case 1:
        return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
        return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
    case 8:
        return row[x];
    default: {
        DWORD value = 0;
        std::memcpy(&value, row + size_t(x) * (bits / 8), bits / 8);
        return value;
    }
    }
}

void SetPixelValue(BYTE* row, int x, UINT bits, DWORD value)
{
    switch (bits) {
    case 1:
        // The 1-bit and 4-bit cases OR the value in, so they rely on rows that start zeroed, as
        // CreateBlank gives them.
        row[x / 8] = BYTE(row[x / 8] | (value << (7 - x % 8)));
        break;
    case 4:
        row[x / 2] = BYTE(row[x / 2] | (value << (x % 2 ? 0 : 4)));
        break;
    case 8:
        row[x] = BYTE(value);
        break;
    default:
        std::memcpy(row + size_t(x) * (bits / 8), &value, bits / 8);
        break;
    }
}

// The masks and colour table as they follow a 40-byte header, whatever header the picture has:
// longer headers hold the masks at the same place inside.
std::vector<BYTE> PlainTable(const BITMAPINFOHEADER& info)
{
    const BYTE* header = reinterpret_cast<const BYTE*>(&info);
    const bool bitFields = info.biCompression == BI_BITFIELDS;
    std::vector<BYTE> table;
    if (bitFields)
        table.assign(header + sizeof(BITMAPINFOHEADER), header + sizeof(BITMAPINFOHEADER) + 3 * sizeof(DWORD));
    BITMAPINFOHEADER colours = info;
    colours.biCompression = BI_RGB;
    // For a 40-byte BI_BITFIELDS header the colour table starts after the 12 mask bytes; otherwise
    // it starts right after the header. Counting it as BI_RGB leaves the masks out of its size.
    const BYTE* first = header + info.biSize + (bitFields && info.biSize == sizeof(BITMAPINFOHEADER) ? table.size() : 0);
    table.insert(table.end(), first, first + DibTableBytes(colours));
    return table;
}

}  // namespace

BOOL CDib::AffineTransform(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, CDib* result,
                           CDib* mask, POINT* origin) const
{
    // Top-down pictures, with a negative height, and run-length compressed ones are refused.
    if (!m_size || !result || !mask || m_info->biHeight < 0 ||
        (m_info->biCompression != BI_RGB && m_info->biCompression != BI_BITFIELDS))
        return FALSE;
    const int w = m_info->biWidth;
    const int h = m_info->biHeight;
    // The cross product of the edges from corner 1 to corner 3 and from corner 1 to corner 2 is
    // used as the divisor of the inverse map.
    const double det = double(x3 - x1) * (y2 - y1) - double(x2 - x1) * (y3 - y1);
    // A line of pixels or collinear corners has no inverse mapping.
    if (w < 2 || h < 2 || det == 0)
        return FALSE;
    const int minX = std::min({x1, x2, x3, x4});
    const int minY = std::min({y1, y2, y3, y4});
    // The widths are taken in 64 bits so that corners near both ends of the int range cannot
    // overflow before the limit is checked.
    const int64_t W = int64_t(std::max({x1, x2, x3, x4})) - minX + 1;
    const int64_t H = int64_t(std::max({y1, y2, y3, y4})) - minY + 1;
    if (W > kMaxExtent || H > kMaxExtent)
        return FALSE;

    BITMAPINFOHEADER header = *m_info;
    // The header shrinks to 40 bytes because the table built below puts the masks right after such
    // a header.
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = LONG(W);
    header.biHeight = LONG(H);
    header.biSizeImage = DibRowBytes(header.biWidth, header.biBitCount) * DWORD(H);
    const std::vector<BYTE> table = PlainTable(*m_info);
    if (!result->CreateBlank(header, table.data(), DWORD(table.size())))
        return FALSE;
    BITMAPINFOHEADER maskHeader{sizeof(BITMAPINFOHEADER), LONG(W), LONG(H), 1, 1, BI_RGB,
                                DibRowBytes(LONG(W), 1) * DWORD(H), 0, 0, 0, 0};
    const RGBQUAD blackWhite[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    if (!mask->CreateBlank(maskHeader, blackWhite, sizeof(blackWhite))) {
        // A failed mask frees the result, so the two are made together or not at all.
        result->Free();
        return FALSE;
    }

    const DWORD srcStride = DibRowBytes(w, WORD(m_bitCount));
    const DWORD dstStride = DibRowBytes(LONG(W), WORD(m_bitCount));
    const DWORD maskStride = DibRowBytes(LONG(W), 1);
    for (int j = 0; j < H; ++j) {
        // Output rows are stored bottom-up, so j counts rows from the top of the box.
        BYTE* dstRow = result->m_bits + size_t(H - 1 - j) * dstStride;
        BYTE* maskRow = mask->m_bits + size_t(H - 1 - j) * maskStride;
        const double dy = double(j) + minY - y1;
        for (int i = 0; i < W; ++i) {
            const double dx = double(i) + minX - x1;
            // With corners (0,0), (9,0) and (0,4) and a 10 by 5 source, det is -36. The output
            // pixel at dx 9, dy 0 gives sx = 9 * 1 * 4 / 36 = 9, the end of the top row.
            const double sx = std::trunc(dx * (1 - w) * (y3 - y1) / det + dy * (w - 1) * (x3 - x1) / det);
            const double sy = std::trunc(dx * (h - 1) * (y2 - y1) / det + dy * (1 - h) * (x2 - x1) / det);
            // Pixels mapping outside the source keep a zero mask bit and zero bits.
            if (sx < 0 || sx >= w || sy < 0 || sy >= h)
                continue;
            const BYTE* srcRow = m_bits + size_t(h - 1 - int(sy)) * srcStride;
            SetPixelValue(maskRow, i, 1, 1);
            SetPixelValue(dstRow, i, m_bitCount, GetPixelValue(srcRow, int(sx), m_bitCount));
        }
    }
    if (origin)
        *origin = POINT{minX, minY};
    return TRUE;
}
