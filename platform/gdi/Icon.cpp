/*
 * Keeps icons and cursors as pairs of bitmaps behind handles in a process-wide table, and builds
 * them from an ICONINFO, from one resource picture (a bottom-up DIB with its AND mask, or a PNG)
 * or from a whole .ico or .cur file by picking one of its directory entries. Each icon owns
 * private copies of its bitmaps: creation copies what it is given, GetIconInfo hands out fresh
 * copies, and removal from the table deletes them. Pictures read from data are decoded to QImages,
 * scaled when another size is asked, split into colour and mask, and made into bitmaps. Drawing
 * goes through DrawMasked, which ANDs the mask and then XORs the picture onto the destination.
 */
#include "platform/gdi/Icon.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/DibCodec.h"
#include "platform/gdi/GdiState.h"
#include "platform/gdi/HandleTable.h"
#include "platform/gdi/MaskedDraw.h"
#include "platform/gdi/PngPicture.h"
#include "platform/gdi/SysColors.h"

#include <QImage>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace gdi {

namespace {

// One icon or cursor as the table stores it; it owns both bitmaps and its destructor deletes them,
// so dropping it from the table frees them. A null colour bitmap marks a monochrome icon whose
// mask holds both halves.
struct Icon {
    HBITMAP color = nullptr;
    HBITMAP mask = nullptr;
    POINT hotspot{0, 0};
    BOOL isIcon = TRUE;
    bool shared = false; // loaded from the resources: lives as long as the program
    ~Icon()
    {
        ::DeleteObject(color);
        ::DeleteObject(mask);
    }
};

using IconTable = HandleTable<HICON, Icon>;

Icon* FindIcon(HICON h) { return IconTable::Instance().Find(h); }
HICON AddIcon(std::unique_ptr<Icon> icon) { return IconTable::Instance().Add(std::move(icon)); }

// When GetObject fails the BITMAP stays zeroed, so an unknown handle gives {0, 0}.
SIZE BitmapSize(HBITMAP bm)
{
    BITMAP info{};
    ::GetObject(bm, sizeof(info), &info);
    return {info.bmWidth, info.bmHeight};
}

}  // namespace

// Returns a new bitmap with the same pixels, owned by the caller, or null for an unknown handle. A
// section bitmap is first brought up to date from its bits and is always copied at 32 bits per
// pixel; other bitmaps keep their depth.
HBITMAP CopyBitmap(HBITMAP source)
{
    Bitmap* b = LookupAs<Bitmap>(source, Kind::Bitmap);
    if (!b)
        return nullptr;
    if (b->section)
        b->PullFromBits();
    auto copy = MakeBitmap(b->surface.width(), b->surface.height(), b->section ? 32 : b->bitsPixel);
    if (!copy)
        return nullptr;
    copy->surface = b->surface.copy();
    return static_cast<HBITMAP>(Register(std::move(copy)));
}

// Stretches the source box imageWidth x imageHeight onto the destination box. When both parts are
// asked, the mask goes down with SRCAND and the picture with SRCINVERT, so clear mask pixels keep
// the destination and set ones take the picture; a single part is copied as it is. The DC's
// colours and the memory DC's selection are put back at the end.
void DrawMasked(HDC hdc, int x, int y, int width, int height, HBITMAP image, HBITMAP mask, int imageWidth,
                int imageHeight, UINT parts)
{
    CDC* dc = CDC::FromHandle(hdc);
    if (!dc)
        return;
    CDC mem;
    mem.CreateCompatibleDC(dc);
    // The monochrome mask maps onto the destination as black and white.
    COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
    COLORREF oldBk = dc->SetBkColor(RGB(255, 255, 255));
    HGDIOBJ old = nullptr;
    if (mask && (parts & DI_MASK)) {
        old = mem.SelectObject(mask);
        dc->StretchBlt(x, y, width, height, &mem, 0, 0, imageWidth, imageHeight, (parts & DI_IMAGE) ? SRCAND : SRCCOPY);
    }
    if (parts & DI_IMAGE) {
        // With no colour bitmap the XOR half lies below the AND half of the mask, so the copy
        // starts at source row imageHeight.
        HGDIOBJ prev = mem.SelectObject(image ? image : mask);
        // Only the first selection's previous object is kept, since that is what the memory DC
        // held at the start.
        if (!old)
            old = prev;
        DWORD rop = (mask && (parts & DI_MASK)) ? SRCINVERT : SRCCOPY;
        dc->StretchBlt(x, y, width, height, &mem, 0, image ? 0 : imageHeight, imageWidth, imageHeight, rop);
    }
    if (old)
        mem.SelectObject(old);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBk);
}

}  // namespace gdi

using namespace gdi;

// Needs a known mask bitmap and, when one is given, a known colour bitmap. Both are copied, so the
// caller keeps and deletes its own. A cursor takes its hot spot from info; an icon's is put at its
// centre.
HICON CreateIconIndirect(const ICONINFO* info)
{
    if (!info || !LookupAs<Bitmap>(info->hbmMask, Kind::Bitmap))
        return nullptr;
    if (info->hbmColor && !LookupAs<Bitmap>(info->hbmColor, Kind::Bitmap))
        return nullptr;
    auto icon = std::make_unique<Icon>();
    icon->mask = CopyBitmap(info->hbmMask);
    icon->color = info->hbmColor ? CopyBitmap(info->hbmColor) : nullptr;
    icon->isIcon = info->fIcon;
    icon->hotspot = info->fIcon ? POINT{0, 0} : POINT{LONG(info->xHotspot), LONG(info->yHotspot)};
    if (icon->isIcon) {
        SIZE s = BitmapSize(info->hbmMask);
        // A monochrome mask is twice as high, so the centre is a quarter of the way down: a 32 x
        // 64 mask gives {16, 16}.
        icon->hotspot = {s.cx / 2, (info->hbmColor ? s.cy : s.cy / 2) / 2};
    }
    return AddIcon(std::move(icon));
}

BOOL GetIconInfo(HICON h, ICONINFO* info)
{
    // Fails for an unknown handle or a null info; a monochrome icon reports a null colour bitmap.
    Icon* icon = FindIcon(h);
    if (!icon || !info)
        return FALSE;
    info->fIcon = icon->isIcon;
    info->xHotspot = DWORD(icon->hotspot.x);
    info->yHotspot = DWORD(icon->hotspot.y);
    info->hbmMask = CopyBitmap(icon->mask);
    info->hbmColor = icon->color ? CopyBitmap(icon->color) : nullptr;
    return TRUE;
}

HICON CopyIcon(HICON h)
{
    // Both GetIconInfo and CreateIconIndirect copy the bitmaps, so the intermediate copies are
    // deleted here and the new icon owns its own.
    ICONINFO info{};
    if (!GetIconInfo(h, &info))
        return nullptr;
    HICON copy = CreateIconIndirect(&info);
    ::DeleteObject(info.hbmMask);
    ::DeleteObject(info.hbmColor);
    return copy;
}

BOOL DestroyIcon(HICON h)
{
    Icon* icon = FindIcon(h);
    // A shared icon is found, stays in the table and still reports TRUE. Otherwise Take removes
    // it, and the returned pointer, dropped at the end of the expression, deletes the Icon and its
    // bitmaps. An unknown handle gives FALSE.
    return icon && (icon->shared || IconTable::Instance().Take(h)) ? TRUE : FALSE;
}

void MarkIconShared(HICON h)
{
    if (Icon* icon = FindIcon(h))
        icon->shared = true;
}

BOOL DestroyCursor(HCURSOR h) { return DestroyIcon(h); }

BOOL DrawIconEx(HDC hdc, int x, int y, HICON h, int width, int height, UINT, HBRUSH, UINT flags)
{
    // The step and brush arguments are unused. The natural size comes from the mask, with the
    // height halved for monochrome icons. A width or height of 0 takes the system icon size under
    // DI_DEFAULTSIZE, and the natural one otherwise.
    Icon* icon = FindIcon(h);
    if (!icon || !CDC::FromHandle(hdc))
        return FALSE;
    SIZE s = BitmapSize(icon->mask);
    if (!icon->color)
        s.cy /= 2;
    if (width == 0)
        width = (flags & DI_DEFAULTSIZE) ? ::GetSystemMetrics(SM_CXICON) : s.cx;
    if (height == 0)
        height = (flags & DI_DEFAULTSIZE) ? ::GetSystemMetrics(SM_CYICON) : s.cy;
    // Flags that carry neither part bit draw both parts.
    UINT parts = flags & DI_NORMAL;
    DrawMasked(hdc, x, y, width, height, icon->color, icon->mask, s.cx, s.cy, parts ? parts : DI_NORMAL);
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) { return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

BOOL CDC::DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }

BOOL CDC::DrawState(POINT pt, SIZE size, HICON h, UINT flags, HBRUSH)
{
    // An icon draws normally unless DSS_DISABLED is set, and the brush argument is unused. A
    // disabled icon uses only its mask, painted twice through a brush: first the highlight colour
    // one pixel down and right, then the shadow colour at the point itself, which covers most of
    // the first pass and leaves a light edge.
    Icon* icon = FindIcon(h);
    if (!icon)
        return FALSE;
    SIZE s = BitmapSize(icon->mask);
    if (!icon->color)
        s.cy /= 2;
    if (size.cx == 0 || size.cy == 0)
        size = s;
    if (!(flags & DSS_DISABLED))
        return DrawIconEx(m_hDC, pt.x, pt.y, h, size.cx, size.cy, 0, nullptr, DI_NORMAL);
    // Opaque pixels (mask clear) take the brush; transparent ones keep the destination.
    CDC mem;
    mem.CreateCompatibleDC(this);
    HGDIOBJ old = mem.SelectObject(icon->mask);
    COLORREF oldText = SetTextColor(RGB(0, 0, 0)), oldBk = SetBkColor(RGB(255, 255, 255));
    for (auto [offset, colour] : {std::pair{1, COLOR_3DHILIGHT}, std::pair{0, COLOR_3DSHADOW}}) {
        CBrush brush(::GetSysColor(colour));
        CBrush* oldBrush = SelectObject(&brush);
        StretchBlt(pt.x + offset, pt.y + offset, size.cx, size.cy, &mem, 0, 0, s.cx, s.cy, 0x00B8074A);
        SelectObject(oldBrush);
    }
    SetTextColor(oldText);
    SetBkColor(oldBk);
    mem.SelectObject(old);
    return TRUE;
}

namespace {

// The format's own limit: a directory entry's size bytes count up to 256.
constexpr int kMaxIconSide = 256;

HBITMAP BitmapFromImage(const QImage& image, int bitsPixel)
{
    // The bitmap is made with the given depth, but its surface is replaced by an RGB32 copy of the
    // image.
    auto b = MakeBitmap(image.width(), image.height(), bitsPixel);
    if (!b)
        return nullptr;
    b->surface = image.convertToFormat(QImage::Format_RGB32);
    return static_cast<HBITMAP>(Register(std::move(b)));
}

// Asks for the length of the full eight-byte signature but compares only its first four bytes.
bool IsPng(const BYTE* data, size_t size) { return size >= 8 && std::memcmp(data, "\x89PNG", 4) == 0; }

// The size a PNG's header gives, read before anything is decoded: its decoder sizes the
// picture by it whatever the icon's directory says. Empty without a header.
QSize PngHeaderSize(const BYTE* data, size_t size)
{
    // The IHDR chunk follows the eight-byte signature and its own length, so its type sits at byte
    // 12 and the width and height at bytes 16 and 20, each big-endian.
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return {};
    auto bigEndian = [data](size_t at) {
        return quint32(data[at]) << 24 | quint32(data[at + 1]) << 16 | quint32(data[at + 2]) << 8 | data[at + 3];
    };
    const quint32 width = bigEndian(16), height = bigEndian(20);
    // A zero side, or one that no int can hold, reads as no header.
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX)
        return {};
    return QSize(int(width), int(height));
}

// The same, empty when it can't be an icon's picture.
QSize PngSize(const BYTE* data, size_t size)
{
    const QSize png = PngHeaderSize(data, size);
    return png.width() > kMaxIconSide || png.height() > kMaxIconSide ? QSize() : png;
}

// The picture over its mask, so that scaling weighs only opaque pixels: a clear pixel's XOR
// colour, which inverts what lies under it, does not survive a change of size.
QImage Composed(const QImage& color, const QImage& mask)
{
    // A pixel whose mask has any red is fully transparent; all others are made opaque.
    QImage argb(color.size(), QImage::Format_ARGB32);
    for (int y = 0; y < color.height(); ++y)
        for (int x = 0; x < color.width(); ++x)
            argb.setPixel(x, y, qRed(mask.pixel(x, y)) ? 0u : (color.pixel(x, y) | 0xFF000000u));
    return argb;
}

// Alpha decides the mask; clear pixels are black in the picture, drawing nothing over the mask.
void Split(const QImage& argb, QImage& color, QImage& mask)
{
    mask = QImage(argb.size(), QImage::Format_RGB32);
    color = QImage(argb.size(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            QRgb p = argb.pixel(x, y);
            // Alpha below 128 counts as clear, so the soft edges that smooth scaling leaves round
            // to one side or the other.
            bool clear = qAlpha(p) < 128;
            mask.setPixel(x, y, clear ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
            color.setPixel(x, y, clear ? qRgb(0, 0, 0) : (p | 0xFF000000u));
        }
}

// An icon asked for at another size than its picture's is shrunk or stretched to it, never cut;
// a side asked as 0 keeps the picture's.
HICON MakeIcon(QImage color, QImage mask, bool isIcon, POINT hotspot, QSize wanted)
{
    const QSize size(wanted.width() > 0 ? wanted.width() : color.width(),
                     wanted.height() > 0 ? wanted.height() : color.height());
    if (size.width() > kMaxIconSide || size.height() > kMaxIconSide)
        return nullptr;
    if (size != color.size()) {
        // The hot spot scales with the picture and rounds down: (5, 7) in a 32 x 32 picture asked
        // at 48 x 48 becomes (7, 10).
        hotspot = {LONG(hotspot.x * size.width() / color.width()), LONG(hotspot.y * size.height() / color.height())};
        QImage scaled = Composed(color, mask).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        Split(scaled.convertToFormat(QImage::Format_ARGB32), color, mask);
    }
    auto icon = std::make_unique<Icon>();
    icon->mask = BitmapFromImage(mask, 1);
    icon->color = BitmapFromImage(color, 32);
    icon->isIcon = isIcon;
    // An icon's hot spot is always the centre of the final picture; only a cursor keeps the scaled
    // one.
    icon->hotspot = isIcon ? POINT{color.width() / 2, color.height() / 2} : hotspot;
    // Returning here drops `icon`, whose destructor deletes whichever bitmap was made.
    if (!icon->mask || !icon->color)
        return nullptr;
    return AddIcon(std::move(icon));
}

// A PNG-compressed picture as modern icon files hold them: alpha decides the mask.
HICON IconFromPng(const BYTE* data, size_t size, bool isIcon, POINT hotspot, QSize wanted)
{
    // This checks the header before PngPicture decodes anything, so a picture claiming more than
    // 256 pixels a side is refused undecoded.
    if (PngSize(data, size).isEmpty())
        return nullptr;
    const QImage png = PngPicture(data, size);
    if (png.isNull())
        return nullptr;
    QImage color, mask;
    Split(png, color, mask);
    return MakeIcon(color, mask, isIcon, hotspot, wanted);
}

}  // namespace

HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL isIcon, DWORD, int width, int height, UINT)
{
    // The version and flags are unused. A cursor's data starts with its hot spot as two
    // little-endian 16-bit values, which are read and skipped before the picture. Apart from a
    // PNG, only an uncompressed bottom-up DIB with an even height and halves of at most 256 x 256
    // is accepted.
    if (!bits)
        return nullptr;
    POINT hotspot{0, 0};
    if (!isIcon) {
        if (size < 4)
            return nullptr;
        hotspot = {bits[0] | bits[1] << 8, bits[2] | bits[3] << 8};
        bits += 4;
        size -= 4;
    }
    const QSize wanted(width, height);
    if (IsPng(bits, size))
        return IconFromPng(bits, size, isIcon, hotspot, wanted);
    auto format = CheckedDibInfo(bits, size, int64_t(kMaxIconSide) * kMaxIconSide * 2);
    if (!format || format->compression != BI_RGB || format->height % 2 != 0 || format->topDown ||
        format->width > kMaxIconSide || format->height / 2 > kMaxIconSide)
        return nullptr;
    // The header's height covers both halves: XOR picture, then the one-bit AND mask.
    DibFormat picture = *format;
    // A header height of 64, for example, gives two halves of 32 rows.
    picture.height = format->height / 2;
    DibFormat and1;
    and1.width = picture.width;
    and1.height = picture.height;
    and1.bitCount = 1;
    and1.colors = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    size_t xorBytes = size_t(picture.stride()) * picture.height, andBytes = size_t(and1.stride()) * and1.height;
    // The picture itself must be complete; only the mask may be short.
    if (format->headerBytes + xorBytes > size)
        return nullptr;
    const BYTE* pixels = bits + format->headerBytes;
    QImage color = DecodeDib(picture, pixels, xorBytes);
    // The check above keeps this from going below zero.
    size_t andAvailable = size - format->headerBytes - xorBytes;
    QImage mask = DecodeDib(and1, pixels + xorBytes, std::min(andBytes, andAvailable));
    if (andAvailable < andBytes)
        mask.fill(qRgb(0, 0, 0));  // no mask stored: all opaque
    return MakeIcon(color, mask, isIcon, hotspot, wanted);
}

namespace {

// One directory entry of an .ico or .cur file: where its picture lies and the box it claims.
struct IconEntry {
    const BYTE* entry = nullptr;
    const BYTE* picture = nullptr;
    DWORD bytes = 0;
    int width = 0, height = 0;
};

// A stored side of 0 stands for 256, which one byte can't hold.
int EntrySide(BYTE stored) { return stored ? int(stored) : kMaxIconSide; }

// The entry closest in size, then the deepest; false for a damaged directory.
bool PickIconEntry(const BYTE* p, size_t size, int width, int height, IconEntry& picked)
{
    // The six-byte header is two zero bytes, a type of 1 for icons or 2 for cursors, a zero byte
    // and a little-endian entry count. Each entry then takes 16 bytes.
    if (!p || size < 6 || p[0] != 0 || p[1] != 0 || (p[2] != 1 && p[2] != 2) || p[3] != 0)
        return false;
    const bool isIcon = p[2] == 1;
    const int count = p[4] | p[5] << 8;
    if (count == 0 || size < 6 + size_t(count) * 16)
        return false;
    const int pickWidth = width > 0 ? width : ::GetSystemMetrics(SM_CXICON);
    const int pickHeight = height > 0 ? height : ::GetSystemMetrics(SM_CYICON);
    int best = -1;
    long bestScore = 0;
    for (int i = 0; i < count; ++i) {
        const BYTE* e = p + 6 + i * 16;
        const int w = EntrySide(e[0]), h = EntrySide(e[1]), depth = isIcon ? (e[6] | e[7] << 8) : 0;
        // Size distance outweighs depth a thousandfold, the lowest score wins and ties keep the
        // earlier entry. Asked 32 x 32 from 16 x 16 at 32 bits (31968), 32 x 32 at 8 bits (-8) and
        // 32 x 32 at 32 bits (-32), it picks the last. A cursor entry keeps its hot spot in those
        // bytes, so its depth counts as 0.
        const long score = long(std::abs(w - pickWidth) + std::abs(h - pickHeight)) * 1000 - depth;
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    const BYTE* e = p + 6 + best * 16;
    const DWORD bytes = DWORD(e[8] | e[9] << 8 | e[10] << 16 | DWORD(e[11]) << 24);
    const DWORD offset = DWORD(e[12] | e[13] << 8 | e[14] << 16 | DWORD(e[15]) << 24);
    // Written as a subtraction so that offset plus bytes can't wrap round.
    if (offset > size || bytes > size - offset)
        return false;
    picked = {e, p + offset, bytes, EntrySide(e[0]), EntrySide(e[1])};
    return true;
}

LONG LittleEndianLong(const BYTE* at) { return LONG(DWORD(at[0] | at[1] << 8 | at[2] << 16 | DWORD(at[3]) << 24)); }

}  // namespace

HICON CreateIconFromFileData(const void* data, size_t size, int width, int height)
{
    const BYTE* p = static_cast<const BYTE*>(data);
    IconEntry picked;
    if (!PickIconEntry(p, size, width, height, picked))
        return nullptr;
    // A picture fitted into its entry's box may be smaller than the entry, never larger.
    if (IsPng(picked.picture, picked.bytes)) {
        const QSize png = PngSize(picked.picture, picked.bytes);
        if (png.isEmpty() || png.width() > picked.width || png.height() > picked.height)
            return nullptr;
    }
    if (p[2] == 1)
        return CreateIconFromResourceEx(picked.picture, picked.bytes, TRUE, 0x30000, width, height, 0);
    // A cursor file keeps its hot spot in the directory entry.
    const BYTE* e = picked.entry;
    // Bytes 4 to 7 of a cursor entry hold the hot spot. They go in front of the picture to give
    // the cursor layout that CreateIconFromResourceEx reads.
    std::vector<BYTE> resource{e[4], e[5], e[6], e[7]};
    resource.insert(resource.end(), picked.picture, picked.picture + picked.bytes);
    return CreateIconFromResourceEx(resource.data(), DWORD(resource.size()), FALSE, 0x30000, width, height, 0);
}

bool PickedIconPictureSize(const void* data, size_t size, int width, int height, SIZE& picture, SIZE& box)
{
    // Picks the same entry as CreateIconFromFileData, but reads a PNG's size without the 256
    // limit, so it can report a picture that creation would refuse. The call also fails when a DIB
    // header is shorter than 12 bytes or gives a side that isn't positive.
    IconEntry picked;
    if (!PickIconEntry(static_cast<const BYTE*>(data), size, width, height, picked))
        return false;
    const BYTE* header = picked.picture;
    if (IsPng(header, picked.bytes)) {
        const QSize png = PngHeaderSize(header, picked.bytes);
        if (png.isEmpty())
            return false;
        picture = {png.width(), png.height()};
    } else {
        // A DIB's height counts its picture and its mask.
        const LONG width = picked.bytes >= 12 ? LittleEndianLong(header + 4) : 0;
        const LONG height = picked.bytes >= 12 ? LittleEndianLong(header + 8) / 2 : 0;
        if (width <= 0 || height <= 0)
            return false;
        picture = {width, height};
    }
    box = {picked.width, picked.height};
    return true;
}
