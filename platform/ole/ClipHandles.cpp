// Clipboard handles and their stored bytes.
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Metafile.h"
#include "platform/ole/ClipSource.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ole {

namespace {

// Bit-field masks follow every header too short to hold them, as the DIB reader takes them.
size_t ColorTableBytes(const BITMAPINFOHEADER& h)
{
    // For example, an 8-bit DIB with biClrUsed 0 has 256 colours, or 1024 bytes. BI_BITFIELDS with
    // a 40-byte header adds 12 bytes of masks. A 24-bit DIB with no colours used has no table.
    size_t masks = h.biCompression == BI_BITFIELDS && h.biSize < sizeof(BITMAPINFOHEADER) + 12 ? 12 : 0;
    size_t colors = h.biClrUsed ? h.biClrUsed : (h.biBitCount <= 8 ? size_t{1} << h.biBitCount : 0);
    return masks + colors * sizeof(RGBQUAD);
}

bool BytesFromBitmap(HBITMAP bitmap, Bytes& bytes)
{
    BITMAPINFOHEADER probe{};
    probe.biSize = sizeof probe;
    HDC screen = GetDC(nullptr);
    // Leaves room for the header plus the largest colour table, 256 entries, which the first
    // GetDIBits call may fill.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    std::memcpy(info.data(), &probe, sizeof probe);
    auto* header = reinterpret_cast<BITMAPINFO*>(info.data());
    // With null bits, GetDIBits fills only the header and table, including biSizeImage, which
    // sizes the buffer.
    bool ok = GetDIBits(screen, bitmap, 0, 0, nullptr, header, DIB_RGB_COLORS) != 0;
    size_t head = sizeof(BITMAPINFOHEADER) + ColorTableBytes(header->bmiHeader);
    if (ok) {
        bytes.assign(head + header->bmiHeader.biSizeImage, 0);
        std::memcpy(bytes.data(), info.data(), head);
        // Reads every row into the buffer after the header and table, copying the header the first
        // call produced.
        ok = GetDIBits(screen, bitmap, 0, static_cast<UINT>(header->bmiHeader.biHeight), bytes.data() + head,
                       reinterpret_cast<BITMAPINFO*>(bytes.data()), DIB_RGB_COLORS) != 0;
    }
    ReleaseDC(nullptr, screen);
    return ok;
}

// Bytes that are not a packed DIB give null. Otherwise a screen-compatible bitmap is created, with
// the bits starting at the parsed offset.
HBITMAP BitmapFromBytes(const Bytes& dib)
{
    size_t offset = PackedDibBitsOffset(dib);
    if (!offset)
        return nullptr;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, dib.data() + offset, info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

bool BytesFromPalette(HPALETTE palette, Bytes& bytes)
{
    UINT count = GetPaletteEntries(palette, 0, 0, nullptr);
    if (count == 0)
        return false;
    // The 4 bytes ahead of the entries are the LOGPALETTE version and count words.
    bytes.assign(4 + count * sizeof(PALETTEENTRY), 0);
    auto* log = reinterpret_cast<LOGPALETTE*>(bytes.data());
    log->palVersion = 0x300;
    log->palNumEntries = static_cast<WORD>(count);
    return GetPaletteEntries(palette, 0, count, log->palPalEntry) == count;
}

HPALETTE PaletteFromBytes(const Bytes& bytes)
{
    if (bytes.size() < 4)
        return nullptr;
    const auto* log = reinterpret_cast<const LOGPALETTE*>(bytes.data());
    // Rejects empty palettes and counts that claim more entries than the bytes hold.
    if (log->palNumEntries == 0 || 4 + size_t{log->palNumEntries} * sizeof(PALETTEENTRY) > bytes.size())
        return nullptr;
    return CreatePalette(log);
}

bool BytesFromMetafile(HENHMETAFILE metafile, Bytes& bytes)
{
    // The first call asks for the size and the second copies the bits; any difference in the
    // copied size counts as failure.
    UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
    if (size == 0)
        return false;
    bytes.assign(size, 0);
    return GetEnhMetaFileBits(metafile, size, bytes.data()) == size;
}

// Frees the handle according to its medium type and leaves other media alone.
void ReleaseStgMediumHandle(STGMEDIUM& medium)
{
    if (medium.tymed == TYMED_HGLOBAL)
        GlobalFree(medium.hGlobal);
    else if (medium.tymed == TYMED_ENHMF)
        DeleteEnhMetaFile(medium.hEnhMetaFile);
    else if (medium.tymed == TYMED_GDI)
        DeleteObject(medium.hGdi);
}

// Pictures rendered from metafiles are at most this many pixels on a side.
constexpr LONG kMaxRenderedSide = 4096;

} // namespace

bool DibFromMetafile(const Bytes& emf, Bytes& dib)
{
    HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(emf.size()), emf.data());
    ENHMETAHEADER header{};
    if (!metafile || !GetEnhMetaFileHeader(metafile, sizeof header, &header)) {
        DeleteEnhMetaFile(metafile);
        return false;
    }
    // Each side is the inclusive span of the bounds, clamped to 1 through 4096. Bounds from 0 to
    // 99 give 100; an inverted box gives 1.
    auto side = [](LONG low, LONG high) { return std::clamp<LONG>(high - low + 1, 1, kMaxRenderedSide); };
    RECT area = {0, 0, side(header.rclBounds.left, header.rclBounds.right),
                 side(header.rclBounds.top, header.rclBounds.bottom)};
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The bitmap is painted white first, so areas the metafile does not draw come out white.
    PatBlt(memory, 0, 0, area.right, area.bottom, WHITENESS);
    PlayEnhMetaFile(memory, metafile, &area);
    // The bitmap is deselected from the memory DC before GetDIBits reads it.
    SelectObject(memory, old);
    bool ok = BytesFromBitmap(bitmap, dib);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DeleteEnhMetaFile(metafile);
    return ok;
}

// Zero means the bytes do not form a packed DIB, and callers treat it as failure. Otherwise the
// result is the extent's headerBytes, where the pixel bits begin.
size_t PackedDibBitsOffset(const Bytes& dib)
{
    DibExtent extent;
    return PackedDibExtent(dib.data(), dib.size(), extent) ? extent.headerBytes : 0;
}

// Enhanced metafiles travel as TYMED_ENHMF and bitmaps and palettes as GDI objects; every other
// format uses global memory.
DWORD MediumOf(UINT format)
{
    if (format == CF_ENHMETAFILE)
        return TYMED_ENHMF;
    return format == CF_BITMAP || format == CF_PALETTE ? TYMED_GDI : TYMED_HGLOBAL;
}

// Every format other than the three GDI kinds is copied byte for byte from global memory.
bool BytesFromHandle(UINT format, HANDLE handle, Bytes& bytes)
{
    switch (format) {
    case CF_BITMAP: return BytesFromBitmap(static_cast<HBITMAP>(handle), bytes);
    case CF_PALETTE: return BytesFromPalette(static_cast<HPALETTE>(handle), bytes);
    case CF_ENHMETAFILE: return BytesFromMetafile(static_cast<HENHMETAFILE>(handle), bytes);
    default: return BytesFromGlobal(handle, bytes);
    }
}

HANDLE HandleFromBytes(UINT format, const Bytes& bytes)
{
    switch (format) {
    case CF_BITMAP: return BitmapFromBytes(bytes);
    case CF_PALETTE: return PaletteFromBytes(bytes);
    case CF_ENHMETAFILE: return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    default: return GlobalFromBytes(bytes);
    }
}

// Destroys the handle the way its format's HandleFromBytes made it; null does nothing.
void FreeHandle(UINT format, HANDLE handle)
{
    if (!handle)
        return;
    switch (format) {
    case CF_BITMAP:
    case CF_PALETTE: DeleteObject(handle); break;
    case CF_ENHMETAFILE: DeleteEnhMetaFile(static_cast<HENHMETAFILE>(handle)); break;
    default: GlobalFree(handle); break;
    }
}

} // namespace ole

void ReleaseStgMedium(STGMEDIUM* medium)
{
    if (!medium)
        return;
    // A release object, when set, takes over freeing and the handle is left to it.
    if (medium->pUnkForRelease)
        medium->pUnkForRelease->Release();
    else
        ole::ReleaseStgMediumHandle(*medium);
    // Resetting means a second call finds TYMED_NULL and frees nothing.
    medium->tymed = TYMED_NULL;
    medium->hGlobal = nullptr;
    medium->pUnkForRelease = nullptr;
}
