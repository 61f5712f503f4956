/*
 * Supports device-independent bitmaps: DIB sections whose caller-visible bits are mirrored in a
 * QImage surface, checks on DIB headers and BMP files, conversion to and from DIB pixel formats,
 * and a DrawDib layer. A section keeps a hash per row of its bits and of its surface. PullFromBits
 * decodes only rows whose bits changed, PushToBits encodes only rows whose surface changed, and
 * DrawScope pulls before each draw and pushes after a writing one. DIB pixels reach a device by
 * decoding into a temporary memory DC and calling StretchBlt.
 */
#include "platform/gdi/Dib.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/DibCodec.h"
#include "platform/gdi/GdiState.h"
#include "platform/gdi/Mapping.h"

#include <algorithm>
#include <cstring>

using namespace gdi;

namespace gdi {

namespace {

std::optional<DibFormat> SectionFormat(const Bitmap& b)
{
    // The section's own info record, read with RGB colours and no palette.
    return ParseDibInfo(b.info.data(), b.info.size(), DIB_RGB_COLORS, nullptr);
}

// The format of a section whose bits and surface both hold all of its rows.
std::optional<DibFormat> WholeSection(const Bitmap& b)
{
    auto f = SectionFormat(b);
    // Exchange needs bits covering every row at the section's stride and a surface of exactly the
    // section's size; anything else is skipped.
    if (!f || b.bits.size() < size_t(f->stride()) * f->height || b.surface.size() != QSize(f->width, f->height))
        return std::nullopt;
    return f;
}

}  // namespace

void Bitmap::PullFromBits()
{
    auto f = WholeSection(*this);
    if (!f)
        return;
    const size_t rows = size_t(f->height), stride = f->stride(), rowBytes = size_t(f->width) * 4;
    // When either hash list has the wrong size, every row is decoded regardless of its hash.
    const bool first = bitsRows.size() != rows || surfaceRows.size() != rows;
    bitsRows.resize(rows);
    surfaceRows.resize(rows);
    for (size_t r = 0; r < rows; ++r) {
        const BYTE* from = bits.data() + r * stride;
        const uint64_t hash = RowHash(from, stride);
        if (!first && hash == bitsRows[r])
            continue;
        // A bottom-up section stores its last surface row first; with a height of 4, bits row 0
        // fills surface row 3.
        const int y = f->topDown ? int(r) : f->height - 1 - int(r);
        auto* row = reinterpret_cast<QRgb*>(surface.scanLine(y));
        DecodeRow(*f, from, row);
        bitsRows[r] = hash;
        // The decoded row's hash is stored too, so PushToBits sees it as unchanged and does not
        // write it back.
        surfaceRows[size_t(y)] = RowHash(reinterpret_cast<const BYTE*>(row), rowBytes);
    }
}

void Bitmap::PushToBits()
{
    auto f = WholeSection(*this);
    // PullFromBits must have run first so surfaceRows has one hash per row.
    if (!f || surfaceRows.size() != size_t(f->height))
        return;
    // Only rows drawn on since the last exchange; they are read back so the surface shows
    // what the bits can hold (palette entries, 16-bit precision).
    const size_t rowBytes = size_t(f->width) * 4;
    for (int y = 0; y < f->height; ++y) {
        if (RowHash(surface.constScanLine(y), rowBytes) == surfaceRows[size_t(y)])
            continue;
        auto* row = reinterpret_cast<QRgb*>(surface.scanLine(y));
        const size_t r = size_t(f->topDown ? y : f->height - 1 - y);
        BYTE* to = bits.data() + r * f->stride();
        EncodeRow(*f, row, to);
        DecodeRow(*f, to, row);
        surfaceRows[size_t(y)] = RowHash(reinterpret_cast<const BYTE*>(row), rowBytes);
        // Updating the bits hash keeps the next PullFromBits from decoding this row again.
        bitsRows[r] = RowHash(to, f->stride());
    }
}

DrawScope::DrawScope(Dc& dc, bool writes) : m_dc(dc), m_bitmap(dc.a.bitmap), m_surface(dc.Surface()), m_writes(writes)
{
    if (m_bitmap && m_bitmap->section)
        m_bitmap->PullFromBits();
    // An empty image counts as no surface.
    if (m_surface && m_surface->isNull())
        m_surface = nullptr;
}

DrawScope::~DrawScope()
{
    // Only writing scopes on window DCs mark the DC dirty, limited to the surface and the clip's
    // bounds.
    if (m_writes && m_surface && m_dc.kind == DcKind::Window) {
        QRect reach = m_surface->rect();
        if (m_dc.a.clip)
            reach &= m_dc.a.clip->boundingRect();
        // When m_named is set only m_touched within that reach is added, otherwise the whole
        // reach.
        m_dc.dirty |= m_named ? m_touched & reach : reach;
    }
    if (m_writes && m_bitmap && m_bitmap->section)
        m_bitmap->PushToBits();
}

}  // namespace gdi

namespace {

size_t InfoBytes(const BITMAPINFO* info)
{
    // The caller's record: header, then masks or up to 256 colours.
    return info ? info->bmiHeader.biSize + 256 * sizeof(RGBQUAD) + 12 : 0;
}

const Palette* DcPalette(HDC hdc)
{
    Dc* dc = LookupDc(hdc);
    return dc ? dc->a.palette : nullptr;
}

std::optional<DibFormat> Parse(HDC hdc, const BITMAPINFO* info, UINT usage)
{
    if (!info)
        return std::nullopt;
    // A core header has 12 bytes of header and three-byte colour entries.
    size_t avail = info->bmiHeader.biSize == sizeof(BITMAPCOREHEADER) ? 12 + 256 * 3 : InfoBytes(info);
    return ParseDibInfo(info, avail, usage, DcPalette(hdc));
}

size_t PixelBytes(const DibFormat& f)
{
    // Run-length pictures take their byte count from the header; uncompressed ones cover every row
    // at the format's stride.
    return f.compression == BI_RLE8 || f.compression == BI_RLE4 ? f.imageBytes : size_t(f.stride()) * f.height;
}

// A memory DC holding a copy of the DIB's pixels, for blits.
struct TempSource {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    TempSource(const QImage& image)
    {
        auto b = MakeBitmap(image.width(), image.height(), 32);
        if (!b)
            return;
        b->surface = image;
        bitmap = static_cast<HBITMAP>(Register(std::move(b)));
        dc = ::CreateCompatibleDC(nullptr);
        ::SelectObject(dc, bitmap);
    }
    // The DC is deleted before the bitmap it holds.
    ~TempSource()
    {
        ::DeleteDC(dc);
        ::DeleteObject(bitmap);
    }
};

}  // namespace

DWORD DibImageSize(const BITMAPINFOHEADER* header)
{
    // Zero marks an unusable header, including a height whose absolute value does not fit.
    if (!header || header->biWidth <= 0 || header->biHeight == 0 || header->biHeight == INT32_MIN)
        return 0;
    if (header->biCompression == BI_RLE8 || header->biCompression == BI_RLE4)
        return header->biSizeImage;
    // Rows past 32 bits would wrap in DibRowBytes and make a huge bitmap look small.
    int64_t row = (int64_t(header->biWidth) * header->biBitCount + 31) / 32 * 4;
    // A row already over the limit is kept as is so the check below returns 0 without multiplying.
    int64_t size = row > 0x7FFFFFFF ? row : row * std::abs(header->biHeight);
    return size > 0x7FFFFFFF ? 0 : DWORD(size);
}

namespace {

// Two bytes of runs give at most 255 pixels. A picture of runs larger than a few hundred of them
// could cover is a handful of bytes asking for a huge bitmap, which takes seconds and gigabytes.
constexpr int64_t kPixelsPerRunByte = 128;
constexpr int64_t kAnyRunPicturePixels = int64_t(1) << 16;

// With 100 run bytes the limit is max(65536, 12800) = 65536 pixels; a 1000 by 1000 picture needs
// at least 7813 bytes of runs.
bool RunsCanCover(const DibFormat& f)
{
    if (f.compression != BI_RLE8 && f.compression != BI_RLE4)
        return true;
    const int64_t pixels = int64_t(f.width) * f.height;
    return pixels <= std::max(kAnyRunPicturePixels, int64_t(f.imageBytes) * kPixelsPerRunByte);
}

}  // namespace

namespace gdi {

std::optional<DibFormat> CheckedDibInfo(const void* info, size_t available, int64_t maxPixels)
{
    BITMAPINFOHEADER h{};
    if (!info || available < sizeof h)
        return std::nullopt;
    // The header is copied out so it is read without depending on the caller's alignment.
    std::memcpy(&h, info, sizeof h);
    // Readers size the colour table from planes times bits and from the colours named: a
    // header that disagrees with the table the decoder reads is refused, not guessed at.
    if (h.biSize < sizeof h || h.biPlanes != 1 || (h.biBitCount <= 8 && h.biClrUsed > (1u << h.biBitCount)))
        return std::nullopt;
    auto f = ParseDibInfo(info, available, DIB_RGB_COLORS, nullptr);
    // Refuses pictures above maxPixels, with no pixel bytes, or with too few run bytes for their
    // size.
    if (!f || int64_t(f->width) * f->height > maxPixels || f->imageBytes == 0 || !RunsCanCover(*f))
        return std::nullopt;
    return f;
}

}  // namespace gdi

bool PackedDibExtent(const void* dib, size_t size, DibExtent& extent, int64_t maxPixels)
{
    auto f = CheckedDibInfo(dib, size, maxPixels);
    // Pixels follow the header directly and must fit in the bytes after it.
    if (!f || f->imageBytes > size - f->headerBytes)
        return false;
    extent = DibExtent{f->headerBytes, f->imageBytes};
    return true;
}

bool BmpFileExtent(const void* file, size_t size, DibExtent& extent, int64_t maxPixels)
{
    const auto* bytes = static_cast<const BYTE*>(file);
    BITMAPFILEHEADER head{};
    if (!file || size < sizeof head)
        return false;
    std::memcpy(&head, bytes, sizeof head);
    // The file-type field must match before the header that follows is checked.
    auto f = head.bfType == 0x4D42 ? CheckedDibInfo(bytes + sizeof head, size - sizeof head, maxPixels) : std::nullopt;
    // The pixel offset must lie past both headers and within the file, and the pixels must fit
    // after it.
    if (!f || head.bfOffBits < sizeof head + f->headerBytes || head.bfOffBits > size ||
        f->imageBytes > size - head.bfOffBits)
        return false;
    extent = DibExtent{head.bfOffBits, f->imageBytes};
    return true;
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD)
{
    if (bits)
        *bits = nullptr;
    auto f = Parse(hdc, info, usage);
    // Only uncompressed and bit-field sections are made.
    if (!f || (f->compression != BI_RGB && f->compression != BI_BITFIELDS))
        return nullptr;
    auto b = MakeBitmap(f->width, f->height, f->bitCount);
    if (!b)
        return nullptr;
    b->section = true;
    // Keep a plain info record: header (with a positive or negative height as given), masks, RGB colours.
    BITMAPINFOHEADER h{};
    // A core header copies nothing; every field used below is set explicitly.
    std::memcpy(&h, info, std::min<size_t>(sizeof(h), info->bmiHeader.biSize == 12 ? 0 : sizeof(h)));
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = f->width;
    h.biHeight = f->topDown ? -f->height : f->height;
    h.biPlanes = 1;
    h.biBitCount = f->bitCount;
    h.biCompression = f->compression;
    h.biSizeImage = f->stride() * DWORD(f->height);
    h.biClrUsed = DWORD(f->colors.size());
    b->info.resize(sizeof(h));
    std::memcpy(b->info.data(), &h, sizeof(h));
    // The twelve mask bytes follow the header only for bit fields, matching what ColorTableOffset
    // expects.
    if (f->compression == BI_BITFIELDS)
        b->info.insert(b->info.end(), reinterpret_cast<const BYTE*>(f->masks),
                       reinterpret_cast<const BYTE*>(f->masks) + 12);
    for (QRgb c : f->colors) {
        RGBQUAD q{BYTE(qBlue(c)), BYTE(qGreen(c)), BYTE(qRed(c)), 0};
        b->info.insert(b->info.end(), reinterpret_cast<BYTE*>(&q), reinterpret_cast<BYTE*>(&q) + 4);
    }
    // Bits start as zeros; PullFromBits then decodes them into the surface and fills both hash
    // lists.
    b->bits.assign(h.biSizeImage, 0);
    b->PullFromBits();
    if (bits)
        *bits = b->bits.data();
    return static_cast<HBITMAP>(Register(std::move(b)));
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage)
{
    if (!header || header->biWidth <= 0 || header->biHeight == 0 || header->biHeight == INT32_MIN)
        return nullptr;
    HBITMAP bm = ::CreateCompatibleBitmap(hdc, header->biWidth, std::abs(header->biHeight));
    // With no DC given and no bitmap made, the screen DC is tried.
    if (!bm && !hdc) {
        HDC screen = ::GetDC(nullptr);
        bm = ::CreateCompatibleBitmap(screen, header->biWidth, std::abs(header->biHeight));
        ::ReleaseDC(nullptr, screen);
    }
    if (bm && (init & CBM_INIT) && bits && info)
        SetDIBits(hdc, bm, 0, UINT(std::abs(header->biHeight)), bits, info, usage);
    return bm;
}

int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    Bitmap* b = LookupAs<Bitmap>(hbm, Kind::Bitmap);
    auto f = Parse(hdc, info, usage);
    if (!b || !f || !bits)
        return 0;
    // The bits are pulled first so rows this call does not replace keep the section's current
    // content before the push.
    if (b->section)
        b->PullFromBits();
    // The whole picture of the bitmap's size is decoded in place, without a copy of its pixels.
    const bool whole = start == 0 && lines >= UINT(f->height) && b->surface.size() == QSize(f->width, f->height) &&
                       b->surface.format() == QImage::Format_RGB32 && (b->bitsPixel != 1 || b->section);
    if (whole) {
        DecodeDibInto(*f, static_cast<const BYTE*>(bits), PixelBytes(*f), b->surface);
        if (b->section)
            b->PushToBits();
        return f->height;
    }
    QImage img = DecodeDib(*f, static_cast<const BYTE*>(bits), PixelBytes(*f));
    // Scan lines count from the bottom of a bottom-up DIB.
    int copied = 0;
    for (UINT i = 0; i < lines; ++i) {
        int dibRow = int(start + i);
        if (dibRow >= f->height)
            break;
        // For a bottom-up DIB of height 10, start 0 and three lines fill surface rows 9, 8 and 7.
        int y = f->topDown ? dibRow : f->height - 1 - dibRow;
        if (y >= b->surface.height())
            continue;
        const auto* src = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(b->surface.scanLine(y));
        // Only the width both images share is copied.
        for (int x = 0; x < std::min(img.width(), b->surface.width()); ++x)
            dst[x] = b->bitsPixel == 1 && !b->section ? ToMono(src[x]) : src[x];
        ++copied;
    }
    if (b->section)
        b->PushToBits();
    return copied;
}

namespace {

// Used only for 8 bits or fewer: black and white for 1 bit, 16 fixed colours for 4, and for 8 a
// 216-entry cube of six levels in steps of 51, those 16 colours, then black up to 256.
std::vector<QRgb> DefaultColors(int bitCount)
{
    std::vector<QRgb> c;
    if (bitCount == 1)
        return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    static const QRgb vga[16] = {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
                                 qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
                                 qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
                                 qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    c.assign(vga, vga + 16);
    if (bitCount == 8) {
        c.clear();
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    c.push_back(qRgb(r * 51, g * 51, b * 51));
        c.insert(c.end(), vga, vga + 16);
        while (c.size() < 256)
            c.push_back(qRgb(0, 0, 0));
    }
    return c;
}

// One index a pixel from uncompressed rows of four or eight bits.
std::vector<BYTE> Indexes(const DibFormat& f, const std::vector<BYTE>& rows)
{
    std::vector<BYTE> index(size_t(f.width) * f.height);
    for (int y = 0; y < f.height; ++y) {
        const BYTE* row = rows.data() + size_t(y) * f.stride();
        for (int x = 0; x < f.width; ++x)
            index[size_t(y) * f.width + x] = f.bitCount == 4 ? BYTE(row[x / 2] >> (x % 2 ? 0 : 4) & 0xF) : row[x];
    }
    return index;
}

}  // namespace

int GetDIBits(HDC, HBITMAP hbm, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage)
{
    Bitmap* b = LookupAs<Bitmap>(hbm, Kind::Bitmap);
    if (!b || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    // Packed pixels have no size of their own: the caller says how many bytes it has room for.
    const DWORD room = h.biSizeImage;
    // A bit count of zero asks for the bitmap's own size and depth.
    if (h.biBitCount == 0) {
        h.biWidth = b->surface.width();
        h.biHeight = b->surface.height();
        h.biPlanes = 1;
        h.biBitCount = WORD(b->bitsPixel);
        h.biCompression = BI_RGB;
    }
    std::vector<QRgb> colors;
    if (b->section) {
        auto sf = ParseDibInfo(b->info.data(), b->info.size(), DIB_RGB_COLORS, nullptr);
        // A section's table is used only when the requested depth is its own; otherwise the
        // default table is reported.
        if (sf && sf->bitCount == h.biBitCount)
            colors = sf->colors;
    }
    if (colors.empty() && h.biBitCount <= 8)
        colors = DefaultColors(h.biBitCount);
    h.biSizeImage = DibRowBytes(h.biWidth, h.biBitCount) * DWORD(std::abs(h.biHeight));
    // The table is written only for RGB colours; a biClrUsed of zero means the full table for the
    // depth.
    if (h.biBitCount <= 8 && usage == DIB_RGB_COLORS) {
        for (size_t i = 0; i < colors.size(); ++i)
            info->bmiColors[i] = {BYTE(qBlue(colors[i])), BYTE(qGreen(colors[i])), BYTE(qRed(colors[i])), 0};
        h.biClrUsed = 0;
    }
    // Run lengths come only bottom-up, four bits a pixel for BI_RLE4 and eight for BI_RLE8.
    const bool rle = h.biCompression == BI_RLE4 || h.biCompression == BI_RLE8;
    if (rle && (h.biBitCount != (h.biCompression == BI_RLE4 ? 4 : 8) || h.biHeight < 0))
        return 0;
    // Without a buffer, uncompressed requests only fill in the header and table; run-length ones
    // go on to learn their packed size.
    if (!bits && !rle)
        return 1;
    DibFormat f;
    f.width = h.biWidth;
    f.height = std::abs(h.biHeight);
    f.topDown = h.biHeight < 0;
    f.bitCount = h.biBitCount;
    f.compression = h.biCompression == BI_BITFIELDS ? BI_BITFIELDS : BI_RGB;
    f.colors = colors;
    if (f.width <= 0 || f.height <= 0 || (f.bitCount != 1 && f.bitCount != 4 && f.bitCount != 8 &&
                                          f.bitCount != 16 && f.bitCount != 24 && f.bitCount != 32))
        return 0;
    // Sixteen-bit output defaults to five bits per channel, deeper output to eight; bit fields
    // take the caller's three masks from bmiColors.
    if (f.bitCount == 16)
        f.masks[0] = 0x7C00, f.masks[1] = 0x03E0, f.masks[2] = 0x001F;
    else
        f.masks[0] = 0xFF0000, f.masks[1] = 0x00FF00, f.masks[2] = 0x0000FF;
    if (f.compression == BI_BITFIELDS)
        std::memcpy(f.masks, info->bmiColors, 12);
    if (b->section)
        b->PullFromBits();
    // The whole bitmap is encoded even when fewer lines are asked for.
    std::vector<BYTE> all(size_t(f.stride()) * f.height);
    EncodeDib(f, b->surface, all.data());
    if (rle) {
        // Run-length output always packs the whole picture and ignores start and lines; it fails
        // when it would exceed the caller's stated room.
        const std::vector<BYTE> packed = EncodeRle(Indexes(f, all), f.width, f.height, f.bitCount == 4);
        if (bits && packed.size() > room)
            return 0;
        h.biSizeImage = DWORD(packed.size());
        if (!bits)
            return 1;
        std::memcpy(bits, packed.data(), packed.size());
        return f.height;
    }
    // Copy the requested scan lines, counted from the bottom for a bottom-up DIB.
    UINT copied = 0;
    // Rows are taken in stored order from start, stopping at the last row; bits receives them from
    // its first byte.
    for (UINT i = 0; i < lines && start + i < UINT(f.height); ++i, ++copied)
        std::memcpy(static_cast<BYTE*>(bits) + size_t(i) * f.stride(), &all[size_t(start + i) * f.stride()],
                    f.stride());
    return int(copied);
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc, UINT,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    // The source and destination are the same size, so this draws one to one; the start scan line
    // is not used.
    int drawn = StretchDIBits(hdc, xDest, yDest, int(width), int(height), xSrc, ySrc, int(width), int(height), bits,
                              info, usage, SRCCOPY);
    return drawn ? int(std::min<UINT>(lines, UINT(drawn))) : 0;
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    auto f = Parse(hdc, info, usage);
    CDC* dc = CDC::FromHandle(hdc);
    if (!f || !dc || !bits)
        return 0;
    QImage img = DecodeDib(*f, static_cast<const BYTE*>(bits), PixelBytes(*f));
    TempSource src(img);
    // ySrc counts from the bottom in a bottom-up DIB; with height 100, ySrc 10 and srcHeight 20
    // the top source row is 70.
    int top = f->topDown ? ySrc : Sum(f->height, -int64_t(ySrc), -int64_t(srcHeight));
    if (!dc->StretchBlt(xDest, yDest, destWidth, destHeight, CDC::FromHandle(src.dc), xSrc, top, srcWidth,
                        srcHeight, rop))
        return 0;
    // Success reports the DIB's full height, not the rows drawn.
    return f->height;
}

namespace {

Bitmap* SelectedSection(HDC hdc)
{
    Dc* dc = LookupDc(hdc);
    // Only a DIB section selected into the DC has a colour table to read or write.
    return dc && dc->a.bitmap && dc->a.bitmap->section ? dc->a.bitmap : nullptr;
}

size_t ColorTableOffset(const Bitmap& b)
{
    const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(b.info.data());
    // The table follows the header, after the three masks for bit fields, as CreateDIBSection lays
    // it out.
    return sizeof(BITMAPINFOHEADER) + (h->biCompression == BI_BITFIELDS ? 12 : 0);
}

}  // namespace

namespace {

// The colour-table entries [start, start + count) of the selected section that exist:
// a pointer to the first and how many; null when there are none.
BYTE* TableEntries(HDC hdc, UINT start, UINT& count)
{
    Bitmap* b = SelectedSection(hdc);
    if (!b)
        return nullptr;
    size_t offset = ColorTableOffset(*b);
    UINT entries = UINT((b->info.size() - offset) / 4);
    if (start >= entries)
        return nullptr;
    // The count is cut to the entries that exist; with 16 entries, start 10 and count 10 it
    // becomes 6.
    count = std::min(count, entries - start);
    return b->info.data() + offset + start * 4;
}

}  // namespace

UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors)
{
    BYTE* entries = colors ? TableEntries(hdc, start, count) : nullptr;
    if (!entries)
        return 0;
    std::memcpy(entries, colors, count * 4);
    Bitmap* b = SelectedSection(hdc);
    // Clearing the hashes makes PullFromBits decode every row again with the new colours.
    b->bitsRows.clear();  // same bits, new colours: read them again
    b->PullFromBits();
    return count;
}

UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors)
{
    const BYTE* entries = colors ? TableEntries(hdc, start, count) : nullptr;
    if (!entries)
        return 0;
    std::memcpy(colors, entries, count * 4);
    return count;
}

// Reports success without doing anything.
BOOL GdiFlush() { return TRUE; }

namespace {

// One shared handle: opening returns it, and closing or setting a palette only check that it is
// this one.
HDRAWDIB__ theDrawDib;

}  // namespace

HDRAWDIB DrawDibOpen() { return &theDrawDib; }
BOOL DrawDibClose(HDRAWDIB hdd) { return hdd == &theDrawDib; }
BOOL DrawDibSetPalette(HDRAWDIB hdd, HPALETTE) { return hdd == &theDrawDib; }
UINT DrawDibRealize(HDRAWDIB, HDC, BOOL) { return 0; }

BOOL DrawDibDraw(HDRAWDIB hdd, HDC hdc, int xDst, int yDst, int dxDst, int dyDst, const BITMAPINFOHEADER* header,
                 const void* bits, int xSrc, int ySrc, int dxSrc, int dySrc, UINT)
{
    if (hdd != &theDrawDib || !header)
        return FALSE;
    int height = std::abs(header->biHeight);
    // A negative source size means the whole image, and a negative destination size means the
    // source size.
    if (dxSrc < 0)
        dxSrc = header->biWidth;
    if (dySrc < 0)
        dySrc = height;
    if (dxDst < 0)
        dxDst = dxSrc;
    if (dyDst < 0)
        dyDst = dySrc;
    ::SetStretchBltMode(hdc, COLORONCOLOR);
    // The header is passed as a BITMAPINFO, so any colour table must follow it in memory.
    return StretchDIBits(hdc, xDst, yDst, dxDst, dyDst, xSrc, ySrc, dxSrc, dySrc, bits,
                         reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS, SRCCOPY) != 0;
}
