/*
 * Wraps a GDI DIB section with its header, colour table, palette and memory DC. Create builds a
 * blank section of a given size and depth, SetBitmap fills one from packed DIB data or from a
 * device bitmap, Copy duplicates another section, and Convert redraws this one at a new size and
 * depth. Create, both SetBitmap overloads and Copy clear the object first and clear it again on
 * failure, so it is left empty rather than half set. A 256-colour standard table, built once,
 * supplies palettes where none is given, and each object balances its own OLE initialisation.
 */
#include "imaging/DIBSection.h"

#include "imaging/CanvasPalette.h"

#include "platform/core/Exception.h"
#include "platform/gdi/Dib.h"
#include "platform/ole/OleInit.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

IMPLEMENT_DYNCREATE(CDIBSection, CObject)

namespace {

constexpr BYTE kCubeLevels[] = {0x00, 0x2C, 0x56, 0x87, 0xC0, 0xFF};
constexpr BYTE kStaticLow[10][3] = {{0, 0, 0},       {0x80, 0, 0},    {0, 0x80, 0},       {0x80, 0x80, 0},
                                    {0, 0, 0x80},    {0x80, 0, 0x80}, {0, 0x80, 0x80},    {0xC0, 0xC0, 0xC0},
                                    {0xC0, 0xDC, 0xC0}, {0xA6, 0xCA, 0xF0}};
constexpr BYTE kStaticHigh[10][3] = {{0xFF, 0xFB, 0xF0}, {0xA0, 0xA0, 0xA4}, {0x80, 0x80, 0x80}, {0xFF, 0, 0},
                                     {0, 0xFF, 0},       {0xFF, 0xFF, 0},    {0, 0, 0xFF},       {0xFF, 0, 0xFF},
                                     {0, 0xFF, 0xFF},    {0xFF, 0xFF, 0xFF}};

// The cube runs red fastest from the colour after black; the last two cube colours before
// white are left out to make room for the grey ramp.
std::array<PALETTEENTRY, 256> makeStandardColours()
{
    // Indices 0..9 and 246..255 take the two static tables, 10..222 the colour cube, and 223..245
    // a 23-step grey ramp.
    std::array<PALETTEENTRY, 256> colours {};
    auto put = [&](int index, BYTE r, BYTE g, BYTE b) { colours[size_t(index)] = {r, g, b, 0}; };
    for (int i = 0; i < 10; ++i) {
        put(i, kStaticLow[i][0], kStaticLow[i][1], kStaticLow[i][2]);
        put(246 + i, kStaticHigh[i][0], kStaticHigh[i][1], kStaticHigh[i][2]);
    }
    for (int i = 1; i <= 213; ++i)
        put(9 + i, kCubeLevels[i % 6], kCubeLevels[i / 6 % 6], kCubeLevels[i / 36]);
    for (int k = 0; k < 23; ++k) {
        // The ramp rises evenly from 0x11 at k = 0 to 0x11 + (0xEE * 22 + 11) / 22 = 0xFF at k =
        // 22.
        auto grey = BYTE(0x11 + (0xEE * k + 11) / 22);
        put(223 + k, grey, grey, grey);
    }
    return colours;
}

const std::array<PALETTEENTRY, 256> standardColours = makeStandardColours();

// Only 1, 4 and 8 bits get a colour table, of 2, 16 and 256 entries; every other depth gets 0.
int colourEntries(int depth)
{
    switch (depth) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// Only a plain bottom-up picture's table and pixels lie where the section takes them from; runs,
// masks, longer headers and top-down rows are drawn into a plain 32-bit section instead.
bool NeedsConversion(const BITMAPINFOHEADER& header)
{
    return header.biSize != sizeof(BITMAPINFOHEADER) || header.biCompression != BI_RGB || header.biHeight < 0;
}

} // namespace

const PALETTEENTRY* const g_StandardColours = standardColours.data();

CDIBSection::CDIBSection()
{
    // OleInitialize returns S_OK when this call started OLE on the thread and S_FALSE when OLE was
    // already started; both must be balanced, so S_FALSE is balanced at once and S_OK in the
    // destructor.
    HRESULT started = OleInitialize(nullptr);
    m_bOleStarted = started == S_OK;
    if (started < 0)
        AfxMessageBox("OLE initialization failed. Make sure that the OLE libraries are the correct version");
    else if (!m_bOleStarted)
        OleUninitialize();
}

CDIBSection::~CDIBSection()
{
    DeleteObject();
    ReleaseMemoryDC(TRUE);
    if (m_bOleStarted)
        OleUninitialize();
}

void CDIBSection::DeleteObject()
{
    // Each step checks or clears its own part, so this also runs on an empty object; turning
    // dithering off closes any DrawDib handle.
    ReleaseMemoryDC(TRUE);
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_pBits = nullptr;
    m_Info = {};
    m_Palette.DeleteObject();
    SetDither(FALSE);
    m_nColorTableSize = 0;
}

void CDIBSection::SetHeader(int width, int height, int bitCount)
{
    BITMAPINFOHEADER& h = m_Info.header;
    h = {};
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = WORD(bitCount);
    h.biCompression = BI_RGB;
    // Rows are padded to whole 32-bit words: 10 pixels at 24 bits take (240 + 31) / 32 * 4 = 32
    // bytes. The image size is clamped to fit a DWORD, so a negative height records 0.
    int64_t stride = (int64_t(bitCount) * width + 31) / 32 * 4;
    h.biSizeImage = DWORD(std::clamp<int64_t>(stride * height, 0, UINT32_MAX));
}

BOOL CDIBSection::CreateSection(CDC* screen)
{
    CDC memory;
    if (!memory.CreateCompatibleDC(screen))
        return FALSE;
    // The palette is selected into the memory DC before the section is made; m_pBits receives the
    // section's pixel memory, which belongs to m_hBitmap.
    SelectPaletteInto(&memory);
    m_hBitmap = ::CreateDIBSection(memory.GetSafeHdc(), GetBitmapInfo(), DIB_RGB_COLORS, &m_pBits, nullptr, 0);
    return m_hBitmap != nullptr;
}

BOOL CDIBSection::Create(int width, int height, int planes, int bitCount, const void* bits,
                         const LOGPALETTE* logPalette)
{
    DeleteObject();
    // A depth without a table gets 256 standard colours as its palette.
    m_nColorTableSize = colourEntries(planes * bitCount);
    SetHeader(width, height, bitCount);
    auto setPalette = [&]() -> BOOL {
        if (logPalette)
            return SetLogPalette(logPalette);
        CPalette standard;
        return CreateStandardPalette(&standard, m_nColorTableSize ? m_nColorTableSize : 256) && SetPalette(&standard);
    };
    // The palette is set before the section exists so CreateSection can select it, and set again
    // once the section is there.
    setPalette();
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    // A zero or negative size never reaches CreateDIBSection; the screen DC is released on both
    // outcomes before a failure clears the object.
    BOOL made = width > 0 && height > 0 && CreateSection(&screen);
    ::ReleaseDC(nullptr, screen.Detach());
    if (!made) {
        DeleteObject();
        return FALSE;
    }
    setPalette();
    // The new section starts white; given bits then overwrite `height` rows, read through the
    // section's own header.
    FillSolid(RGB(255, 255, 255));
    if (bits) {
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        ::SetDIBits(memory.GetSafeHdc(), m_hBitmap, 0, UINT(height), bits, GetBitmapInfo(), DIB_RGB_COLORS);
    }
    return TRUE;
}

BOOL CDIBSection::SetBitmap(const BITMAPINFO* info, const void* bits)
{
    DeleteObject();
    if (!info || !bits)
        return FALSE;
    if (NeedsConversion(info->bmiHeader))
        return SetConverted(info, bits);
    // Failures below throw a resource exception that the handler catches, so every failure path
    // clears the object and returns FALSE.
    try {
        m_Info.header = info->bmiHeader;
        m_nColorTableSize = colourEntries(m_Info.header.biBitCount);
        // A table may list fewer colours than the depth allows; the rest stay black.
        const DWORD listed = m_Info.header.biClrUsed;
        // At 8 bits with biClrUsed 16, 16 colours are copied and 240 stay black; biClrUsed 0 or
        // 300 copies all 256.
        const size_t held = listed && listed < DWORD(m_nColorTableSize) ? listed : size_t(m_nColorTableSize);
        std::fill_n(m_Info.colours, m_nColorTableSize, RGBQUAD {});
        std::memcpy(m_Info.colours, info->bmiColors, sizeof(RGBQUAD) * held);
        CDC screen;
        if (!screen.Attach(::GetDC(nullptr)))
            AfxThrowResourceException();
        BOOL made = CreateSection(&screen);
        ::ReleaseDC(nullptr, screen.Detach());
        if (!made)
            AfxThrowResourceException();
        // The header is rebuilt from width, height and depth so that biSizeImage, which sizes the
        // copy below, comes from the row formula and not from the caller's header.
        SetHeader(m_Info.header.biWidth, m_Info.header.biHeight, m_Info.header.biBitCount);
        ::GdiFlush();
        std::memcpy(m_pBits, bits, m_Info.header.biSizeImage);
        if (!CreateSectionPalette())
            AfxThrowResourceException();
        return TRUE;
    } catch (CResourceException* e) {
        e->Delete();
        DeleteObject();
        return FALSE;
    }
}

BOOL CDIBSection::SetConverted(const BITMAPINFO* info, const void* bits)
{
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // abs(INT32_MIN) would overflow, so that height becomes 0 and Create refuses it; a top-down
    // height of -50 gives a 50-row section.
    const int height = header.biHeight == INT32_MIN ? 0 : std::abs(header.biHeight);
    if (!Create(header.biWidth, height, 1, 32, nullptr, nullptr))
        return FALSE;
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    // The conversion counts only if SetDIBits reports every row written; otherwise the object is
    // cleared.
    if (::SetDIBits(memory.GetSafeHdc(), m_hBitmap, 0, UINT(height), bits, info, DIB_RGB_COLORS) == height)
        return TRUE;
    DeleteObject();
    return FALSE;
}

BOOL CDIBSection::SetBitmap(HBITMAP bitmap, CPalette* palette)
{
    DeleteObject();
    BITMAP bm {};
    if (!bitmap || !::GetObject(bitmap, sizeof bm, &bm))
        return FALSE;
    SetHeader(bm.bmWidth, std::abs(bm.bmHeight), bm.bmBitsPixel);
    m_nColorTableSize = colourEntries(bm.bmBitsPixel);
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    ::GetDIBits(screen.GetSafeHdc(), bitmap, 0, UINT(GetHeight()), nullptr,
                reinterpret_cast<BITMAPINFO*>(&m_Info), DIB_RGB_COLORS);
    SetHeader(bm.bmWidth, std::abs(bm.bmHeight), bm.bmBitsPixel);
    if (palette)
        SetPalette(palette);
    BOOL made = CreateSection(&screen);
    ::ReleaseDC(nullptr, screen.Detach());
    if (!made) {
        DeleteObject();
        return FALSE;
    }
    if (!palette)
        CreateSectionPalette();
    CDC from;
    from.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(from.GetSafeHdc(), bitmap);
    // The device bitmap is selected into its own DC, copied into the section through the memory
    // DC, and deselected afterwards.
    WithMemoryDC([&](CDC& to) { return to.BitBlt(0, 0, GetWidth(), GetHeight(), &from, 0, 0, SRCCOPY); });
    ::SelectObject(from.GetSafeHdc(), old);
    return TRUE;
}

BOOL CDIBSection::Copy(const CDIBSection& other)
{
    // Copying an empty section empties this one and reports failure.
    if (!other.m_hBitmap) {
        DeleteObject();
        return FALSE;
    }
    if (!SetBitmap(other.GetBitmapInfo(), other.m_pBits))
        return FALSE;
    // The source's colour table is written into the section, the palette is rebuilt from it, and
    // dithering follows the source.
    if (m_nColorTableSize)
        SetColorTable(UINT(m_nColorTableSize), other.m_Info.colours);
    CreateSectionPalette();
    SetDither(other.m_bDither);
    return TRUE;
}

BOOL CDIBSection::Convert(int width, int height, int planes, int bitCount, const POINT* origin)
{
    CanvasPalette target;
    int depth = planes * bitCount;
    auto take = [&](int from, int count) {
        for (int i = 0; i < count; ++i)
            target.entries[target.count++] = standardColours[size_t(from + i)];
    };
    // The target takes the first and last standard colour for 1 bit and the first and last eight
    // for 4 bits. At 8 bits with a palette it takes the whole standard table and this palette's
    // entries overwrite its start; other depths with a palette take only those entries. With no
    // entries, Create falls back to the standard palette.
    if (depth == 1) {
        take(0, 1);
        take(255, 1);
    } else if (depth == 4) {
        take(0, 8);
        take(248, 8);
    } else if (m_Palette.GetSafeHandle()) {
        if (depth == 8)
            take(0, 256);
        target.count = WORD(std::max<int>(target.count, m_Palette.GetEntryCount()));
        m_Palette.GetPaletteEntries(0, UINT(m_Palette.GetEntryCount()), target.entries);
    }
    CDIBSection converted;
    if (!converted.Create(width, height, planes, bitCount, nullptr, target.count ? target.get() : nullptr))
        return FALSE;
    converted.FillSolid(0x02FFFFFF);
    // Drawing goes into the new section's memory DC; only after it succeeds is this section
    // cleared and replaced by a copy, so a failed draw leaves it as it was.
    BOOL drawn = converted.WithMemoryDC([&](CDC& into) { return Draw(&into, 0, 0, origin, nullptr); });
    if (!drawn)
        return FALSE;
    DeleteObject();
    return Copy(converted);
}

void CDIBSection::SetDither(BOOL dither)
{
    m_bDither = dither;
    if (!dither && m_hDrawDib) {
        DrawDibClose(m_hDrawDib);
        m_hDrawDib = nullptr;
    }
}
