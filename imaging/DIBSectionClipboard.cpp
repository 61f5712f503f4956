// The canvas's bitmap exchange with the clipboard.
#include "imaging/DIBSection.h"

#include "platform/core/GlobalMemory.h"
#include "platform/ole/ClipSource.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataObject.h"

#include <cstdlib>
#include <cstring>

// GetPriorityClipboardFormat gives the format's number when a bitmap is on the clipboard, 0 when
// the clipboard is empty and -1 when only other formats are there, so the caller gets CF_BITMAP or
// 0.
UINT CDIBSection::CanPaste()
{
    UINT formats[] = {CF_BITMAP};
    int found = ::GetPriorityClipboardFormat(formats, 1);
    return found > 0 ? UINT(found) : 0;
}

// From the packed picture's header: a few bytes of runs may ask for a bitmap of gigabytes, which
// is only made once the picture is known to be pasted.
CSize CDIBSection::GetClipboardBitmapSize()
{
    CSize size(0, 0);
    if (!::OpenClipboard(nullptr))
        return size;
    ole::Bytes dib;
    BITMAPINFOHEADER header {};
    if (HGLOBAL block = ::GetClipboardData(CF_DIB); block && BytesFromGlobal(block, dib) && ole::PackedDibBitsOffset(dib)) {
        std::memcpy(&header, dib.data(), sizeof header);
        // The header is copied only after PackedDibBitsOffset gave a nonzero offset. A top-down
        // picture stores a negative height, so a biHeight of -480 still reports 480 rows.
        size = CSize(header.biWidth, std::abs(header.biHeight));
    }
    ::CloseClipboard();
    return size;
}

CRect CDIBSection::ClipboardArea(const CRect* rect) const
{
    // A null rect means the whole canvas, for example 0,0 to 640,480 for a 640 by 480 section.
    return rect ? *rect : CRect(0, 0, GetWidth(), GetHeight());
}

// The clipboard stays open until the drawing is done, because PasteInto fetches the bitmap and
// palette handles through GetClipboardData. It is closed whether or not the paste worked.
BOOL CDIBSection::Paste(const CRect* rect, BOOL takePalette)
{
    COleDataObject data;
    if (!m_hBitmap || !data.AttachClipboard() || !data.IsDataAvailable(CF_BITMAP) || !::OpenClipboard(nullptr))
        return FALSE;
    CRect area = ClipboardArea(rect);
    BOOL done = WithMemoryDC([&](CDC& target) { return PasteInto(&target, area, takePalette); });
    ::CloseClipboard();
    return done;
}

// With the clipboard open: its bitmap at its own size at the area's top-left, clipped to the area.
BOOL CDIBSection::PasteInto(CDC* target, const CRect& area, BOOL takePalette)
{
    auto bitmap = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    BITMAP bm {};
    CDC source;
    if (!bitmap || !::GetObject(bitmap, sizeof bm, &bm) || !source.CreateCompatibleDC(target))
        return FALSE;
    // The clipboard palette is selected as a background palette into the source DC and realized
    // before the blit. When takePalette is set and the canvas adopts it, the target gets the
    // canvas palette too, so BitBlt maps colours between the two.
    if (auto palette = static_cast<HPALETTE>(::GetClipboardData(CF_PALETTE))) {
        ::SelectPalette(source.GetSafeHdc(), palette, TRUE);
        source.RealizePalette();
        if (takePalette && SetPalette(CPalette::FromHandle(palette))) {
            target->SelectPalette(&m_Palette, TRUE);
            target->RealizePalette();
        }
    }
    HGDIOBJ old = source.SelectObject(bitmap);
    // The blit uses the bitmap's own size, not the area's, so the clip rect is what keeps a larger
    // clipboard bitmap inside the area.
    target->IntersectClipRect(area);
    BOOL done = target->BitBlt(area.left, area.top, bm.bmWidth, std::abs(bm.bmHeight), &source, 0, 0, SRCCOPY);
    // The clipboard's bitmap is taken back out before the source DC is destroyed.
    source.SelectObject(old);
    return done;
}

// Builds a piece of the area's size and the canvas's depth and colours, and fills it with the key
// colour. The clipboard is pasted at the piece's top-left, and the piece is then drawn with that
// colour left out. For a 100 by 50 area and a 40 by 40 clipboard bitmap, the uncovered strips keep
// the key colour and leave the canvas unchanged.
BOOL CDIBSection::PasteTransparent(const CRect* rect, COLORREF colour, BOOL takePalette)
{
    CRect area = ClipboardArea(rect);
    CDIBSection piece;
    LOGPALETTE* palette = GetLogPalette();
    if (!m_hBitmap || !piece.Create(area.Width(), area.Height(), 1, GetBitCount(), nullptr, palette))
        return FALSE;
    if (m_nColorTableSize)
        piece.SetColorTable(UINT(m_nColorTableSize), m_Info.colours);
    piece.FillSolid(colour);
    if (!piece.Paste(nullptr, takePalette))
        return FALSE;
    BOOL done = WithMemoryDC(
        [&](CDC& target) { return piece.DrawTransparent(&target, area.left, area.top, colour, nullptr, nullptr); });
    // The canvas takes the piece's colour table only after the piece has been drawn onto it, and
    // then rebuilds its palette from that table.
    if (takePalette && piece.m_nColorTableSize) {
        SetColorTable(UINT(piece.m_nColorTableSize), piece.m_Info.colours);
        CreateSectionPalette();
    }
    return done;
}

// A device-compatible bitmap of the area's size receives the canvas part drawn at 0,0. The screen
// DC is needed only to create it and is released at once. After SetClipboardData the clipboard
// owns the handles, so both are detached, and the palette handed over is a new copy.
BOOL CDIBSection::CopyToClipboard(const CRect* rect)
{
    CRect area = ClipboardArea(rect);
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    CBitmap bitmap;
    CDC memory;
    BOOL made = bitmap.CreateCompatibleBitmap(&screen, area.Width(), area.Height()) && memory.CreateCompatibleDC(&screen);
    ::ReleaseDC(nullptr, screen.Detach());
    if (!m_hBitmap || !made)
        return FALSE;
    CBitmap* old = memory.SelectObject(&bitmap);
    POINT origin = area.TopLeft();
    SIZE size = area.Size();
    BOOL drawn = Draw(&memory, 0, 0, &origin, &size);
    memory.SelectObject(old);
    if (!drawn || !::OpenClipboard(nullptr))
        return FALSE;
    ::EmptyClipboard();
    if (LOGPALETTE* palette = GetLogPalette()) {
        CPalette copy;
        if (copy.CreatePalette(palette))
            ::SetClipboardData(CF_PALETTE, copy.Detach());
    }
    ::SetClipboardData(CF_BITMAP, bitmap.Detach());
    ::CloseClipboard();
    return TRUE;
}
