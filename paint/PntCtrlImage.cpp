// Loading, creating and reading back the paint control's picture, and its transparency mask.
#include "paint/PntCtrl.h"

#include "imaging/Dib.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Dib.h"

#include <array>
#include <vector>

// A picture's header may come from any file or record: it is checked against its bytes before
// the canvas reads its table or pixels.
BOOL CPntCtrl::SetImage(const CDib* dib)
{
    // The block starts with a BITMAPFILEHEADER, the BITMAPINFO follows it, and the pixels start
    // extent.headerBytes into the block. When the extent check fails, the canvas is deleted and
    // FALSE is returned. Refresh runs in every case.
    DibExtent extent;
    const BYTE* block = dib ? dib->GetBlock() : nullptr;
    BOOL loaded = !block || BmpFileExtent(block, dib->GetSize(), extent);
    if (block && loaded)
        loaded = m_Image.SetBitmap(reinterpret_cast<const BITMAPINFO*>(block + sizeof(BITMAPFILEHEADER)),
                                   block + extent.headerBytes);
    else
        m_Image.DeleteObject();
    Refresh();
    return loaded;
}

BOOL CPntCtrl::GetImage(CDib* dib)
{
    if (!dib || !HasImage())
        return FALSE;
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    // The canvas's palette is selected and realized in the memory DC so that paletted bits read
    // back in the canvas's colours; the old palette is put back afterwards.
    CPalette* palette = m_Image.GetPalette()->GetSafeHandle() ? m_Image.GetPalette() : nullptr;
    CPalette* old = palette ? screen.SelectPalette(palette, FALSE) : nullptr;
    if (palette)
        screen.RealizePalette();
    // The DIB keeps the canvas's bit count.
    const BOOL done = dib->CreateFromBitmap(&screen, CBitmap::FromHandle(m_Image.GetSafeHandle()),
                                            static_cast<UINT>(m_Image.GetBitCount()), FALSE);
    if (palette)
        screen.SelectPalette(old, FALSE);
    return done;
}

BOOL CPntCtrl::CreateImage(int width, int height, int planes, int bitCount)
{
    // Refresh runs even when creation fails, so undo, the modified flag and the selection are
    // reset either way.
    const BOOL created = m_Image.Create(width, height, planes, bitCount, nullptr, nullptr);
    if (created)
        m_Image.FillSolid(PaletteWhite);
    Refresh();
    return created;
}

void CPntCtrl::Refresh()
{
    SetModified(FALSE);
    ClearUndo();
    ResetSelection();
    // Without a window, the state reset still happens, but scroll ranges and painting are skipped.
    if (!m_hWnd)
        return;
    UpdateScrollRanges();
    UpdateOrigin();
    Invalidate();
}

void CPntCtrl::ResetSelection() { m_rcSelection = WholeImage(); }

HBITMAP CPntCtrl::GetMaskBitmap()
{
    m_Mask.DeleteObject();
    if (!HasImage())
        return nullptr;
    const int w = m_Image.GetWidth(), h = m_Image.GetHeight();
    // A monochrome bitmap the size of the canvas. A colour-to-monochrome BitBlt turns pixels that
    // match the source's background colour white and all others black. With the transparency
    // colour set as background, white therefore marks the transparent pixels.
    m_Mask.CreateBitmap(w, h, 1, 1, nullptr);
    CDC maskDC;
    maskDC.CreateCompatibleDC(nullptr);
    CBitmap* old = maskDC.SelectObject(&m_Mask);
    if (DrawsTransparent()) {
        CDC* canvas = m_Image.GetMemoryDC(nullptr, FALSE);
        const COLORREF back = canvas ? canvas->SetBkColor(m_crTransparent) : 0;
        if (canvas) {
            maskDC.BitBlt(0, 0, w, h, canvas, 0, 0, SRCCOPY);
            // The canvas's own background colour is put back after the copy.
            canvas->SetBkColor(back);
        }
        m_Image.ReleaseMemoryDC();
    } else {
        // With no transparency in use, the mask is all black, meaning no pixel is transparent.
        maskDC.PatBlt(0, 0, w, h, BLACKNESS);
    }
    maskDC.SelectObject(old);
    return static_cast<HBITMAP>(m_Mask.GetSafeHandle());
}

BOOL CPntCtrl::GetMask(CDib* dib)
{
    if (!dib || !GetMaskBitmap())
        return FALSE;
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    return dib->CreateFromBitmap(&screen, &m_Mask, 1, FALSE);
}

// Draws the DIB into a monochrome bitmap of the DIB's size, then applies that bitmap. The HBITMAP
// overload rejects a size that differs from the canvas.
int CPntCtrl::ApplyMask(const CDib* mask)
{
    if (!mask || !mask->GetBlock() || !HasImage())
        return 0;
    CBitmap bits;
    if (!bits.CreateBitmap(mask->GetWidth(), mask->GetHeight(), 1, 1, nullptr))
        return -1;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bits);
    mask->Draw(&dc, 0, 0);
    dc.SelectObject(old);
    return ApplyMask(static_cast<HBITMAP>(bits.GetSafeHandle()));
}

// The colour least used under the opaque part of the mask becomes the transparency colour,
// and every masked pixel is painted with it.
int CPntCtrl::ApplyMask(HBITMAP maskHandle)
{
    // Only canvases with a colour table take a mask; other canvases return 0.
    if (!HasImage() || !m_Image.GetColorTableSize())
        return 0;
    BITMAP bm{};
    CBitmap* mask = CBitmap::FromHandle(maskHandle);
    if (!mask || !mask->GetBitmap(&bm))
        return -1;
    // The mask must be one bit per pixel and exactly the canvas's size; otherwise 0 is returned.
    if (bm.bmPlanes * bm.bmBitsPixel != 1 || bm.bmWidth != m_Image.GetWidth() || bm.bmHeight != m_Image.GetHeight())
        return 0;
    CDC maskDC;
    maskDC.CreateCompatibleDC(nullptr);
    CBitmap* old = maskDC.SelectObject(mask);
    // The per-pixel flags are remembered, so the second pass can paint without the mask still
    // selected.
    std::vector<bool> masked(static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight));
    std::array<int, 16> counts{};
    for (int y = 0; y < bm.bmHeight; ++y)
        for (int x = 0; x < bm.bmWidth; ++x) {
            // A non-black mask pixel is masked. Black pixels are opaque, and only those are
            // counted.
            const bool set = (maskDC.GetPixel(x, y) & 0xFFFFFF) != 0;
            masked[static_cast<size_t>(y * bm.bmWidth + x)] = set;
            if (set)
                continue;
            const COLORREF pixel = m_Image.GetPixel(x, y) & 0xFFFFFF;
            // Each opaque pixel adds to the count of every table colour equal to it. Pixels not in
            // the table are counted nowhere.
            for (size_t i = 0; i < counts.size(); ++i)
                counts[i] += g_PaintColours[i].colour == pixel;
        }
    maskDC.SelectObject(old);
    // The search starts from the last table entry and moves toward the first, replacing the choice
    // only on a strictly smaller count, and it stops as soon as the chosen count is zero. For
    // example, if entry 15 is unused it is chosen at once; if all sixteen colours occur and entry
    // 3 has the fewest, entry 3 wins. On ties, the higher index wins.
    size_t least = counts.size() - 1;
    for (size_t i = counts.size(); i-- > 0 && counts[least] != 0;)
        if (counts[i] < counts[least])
            least = i;
    const COLORREF colour = g_PaintColours[least].colour;
    for (int y = 0; y < bm.bmHeight; ++y)
        for (int x = 0; x < bm.bmWidth; ++x)
            if (masked[static_cast<size_t>(y * bm.bmWidth + x)])
                m_Image.SetPixel(x, y, 1, colour);
    // Invalidates the view and notifies previews only while transparency is on.
    SetTransparencyColour(colour);
    return 1;
}
