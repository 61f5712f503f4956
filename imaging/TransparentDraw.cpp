/*
 * Draws a bitmap held in a memory DC onto a device, copied or stretched, with a key colour
 * optionally left out and optionally tiled over the clip box. DrawBitmapTransparent selects the
 * bitmap into a temporary MemoryDC and hands over to DrawSelectedTransparent, which chooses masked
 * or plain drawing for each copy. Printers are never masked and get the pixels as a DIB. Masked
 * drawing tries TransparentBlt first, then builds monochrome masks by hand.
 */
#include "imaging/TransparentDraw.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/GdiObject.h"

#include <functional>
#include <vector>

namespace {

// A memory DC compatible with dc that holds bitmap while it lives.
class MemoryDC : public CDC {
public:
    MemoryDC(CDC* dc, CBitmap* bitmap)
    {
        CreateCompatibleDC(dc);
        // The previous bitmap is kept so the destructor can put it back before the DC is deleted;
        // the caller still owns bitmap.
        m_old = SelectObject(bitmap);
    }
    ~MemoryDC() override { SelectObject(m_old); }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

private:
    CBitmap* m_old = nullptr;
};

// Calls draw with the top left of every copy that reaches into the clip box.
void ForEachTile(CDC* dc, POINT origin, CSize size, const std::function<void(int, int)>& draw)
{
    CRect clip;
    dc->GetClipBox(&clip);
    // A zero or negative step would never advance the loops.
    if (size.cx <= 0 || size.cy <= 0 || clip.IsRectEmpty())
        return;
    auto firstStep = [](LONG from, LONG edge, LONG step) {
        // C++ % can be negative, so the offset is moved into 0..step-1. Origin 10, clip left 3,
        // step 8: offset -7 becomes 1, first x is 2, on the grid through 10.
        LONG offset = (edge - from) % step;
        return edge - (offset < 0 ? offset + step : offset);
    };
    for (LONG y = firstStep(origin.y, clip.top, size.cy); y < clip.bottom; y += size.cy)
        for (LONG x = firstStep(origin.x, clip.left, size.cx); x < clip.right; x += size.cx)
            draw(x, y);
}

// A printer gets the pixels as a DIB rather than a device bitmap.
void PrintBitmap(CDC* dc, CBitmap* bitmap, POINT at, CSize source, CSize target)
{
    BITMAP bm{};
    bitmap->GetBitmap(&bm);
    // Room for the header and a colour table of up to 256 entries.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    HBITMAP handle = static_cast<HBITMAP>(bitmap->GetSafeHandle());
    // With no bits buffer, GetDIBits only fills in the header, from which DibImageSize gets the
    // buffer length.
    if (!GetDIBits(dc->GetSafeHdc(), handle, 0, UINT(bm.bmHeight), nullptr, reinterpret_cast<BITMAPINFO*>(header),
                   DIB_RGB_COLORS))
        return;
    std::vector<BYTE> bits(DibImageSize(header));
    if (bits.empty() || !GetDIBits(dc->GetSafeHdc(), handle, 0, UINT(bm.bmHeight), bits.data(),
                                   reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS))
        return;
    // DIB rows run bottom-up, so the top source.cy rows start at bm.bmHeight - source.cy.
    StretchDIBits(dc->GetSafeHdc(), at.x, at.y, target.cx, target.cy, 0, bm.bmHeight - source.cy, source.cx,
                  source.cy, bits.data(), reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS, SRCCOPY);
}

void DrawPlain(CDC* dc, CDC* memory, POINT at, CSize source, CSize target)
{
    if (dc->IsPrinting())
        return PrintBitmap(dc, memory->GetCurrentBitmap(), at, source, target);
    if (source == target) {
        dc->BitBlt(at.x, at.y, target.cx, target.cy, memory, 0, 0, SRCCOPY);
        return;
    }
    // The caller's stretch mode is restored afterwards.
    int oldMode = dc->SetStretchBltMode(COLORONCOLOR);
    dc->StretchBlt(at.x, at.y, target.cx, target.cy, memory, 0, 0, source.cx, source.cy, SRCCOPY);
    dc->SetStretchBltMode(oldMode);
}

// Masks out the key colour: in one copy where the device can, else picture AND inverse mask,
// background AND mask, the two ORed.
void DrawMasked(CDC* dc, CDC* sourceDC, POINT at, CSize source, CSize target, COLORREF key)
{
    // Where the device can't do this, the call fails and the hand-built masks below are used.
    if (dc->TransparentBlt(at.x, at.y, target.cx, target.cy, sourceDC, 0, 0, source.cx, source.cy, key))
        return;
    const int w = target.cx;
    const int h = target.cy;
    CBitmap work, mask, inverse, background;
    // If any bitmap can't be created, nothing is drawn.
    if (!work.CreateCompatibleBitmap(dc, w, h) || !mask.CreateBitmap(w, h, 1, 1, nullptr) ||
        !inverse.CreateBitmap(w, h, 1, 1, nullptr) || !background.CreateCompatibleBitmap(dc, w, h))
        return;
    MemoryDC workDC(dc, &work);
    // Stretching first builds the masks at target size; COLORONCOLOR blends no colours, so key
    // pixels stay exactly the key.
    workDC.SetStretchBltMode(COLORONCOLOR);
    if (source == target)
        workDC.BitBlt(0, 0, w, h, sourceDC, 0, 0, SRCCOPY);
    else
        workDC.StretchBlt(0, 0, w, h, sourceDC, 0, 0, source.cx, source.cy, SRCCOPY);
    MemoryDC maskDC(dc, &mask);
    MemoryDC inverseDC(dc, &inverse);
    MemoryDC backgroundDC(dc, &background);
    // Copying colour to monochrome turns pixels of the background colour white and all others
    // black, so the mask is white where the key was.
    workDC.SetBkColor(key);
    maskDC.BitBlt(0, 0, w, h, &workDC, 0, 0, SRCCOPY);
    inverseDC.BitBlt(0, 0, w, h, &maskDC, 0, 0, NOTSRCCOPY);
    // Saves what the device already shows under the target.
    backgroundDC.BitBlt(0, 0, w, h, dc, at.x, at.y, SRCCOPY);
    // A monochrome source drawn into colour takes the destination's text colour for 0 and
    // background colour for 1, so black and white make the masks plain AND masks.
    for (CDC* colour : {static_cast<CDC*>(&workDC), static_cast<CDC*>(&backgroundDC)}) {
        colour->SetTextColor(RGB(0, 0, 0));
        colour->SetBkColor(RGB(255, 255, 255));
    }
    // Key pixels of the picture become black.
    workDC.BitBlt(0, 0, w, h, &inverseDC, 0, 0, SRCAND);
    // The background survives only where the key was; the OR below then merges the two.
    backgroundDC.BitBlt(0, 0, w, h, &maskDC, 0, 0, SRCAND);
    backgroundDC.BitBlt(0, 0, w, h, &workDC, 0, 0, SRCPAINT);
    dc->BitBlt(at.x, at.y, w, h, &backgroundDC, 0, 0, SRCCOPY);
}

}  // namespace

void DrawSelectedTransparent(CDC* memory, POINT* destination, CSize* sourceSize, CSize* destinationSize,
                             COLORREF keyColour, CDC* dc, BOOL tile)
{
    if (!memory || !destination || !sourceSize || !destinationSize || !dc)
        return;
    const POINT at = *destination;
    const CSize source = *sourceSize;
    const CSize target = *destinationSize;
    // Printers always take the plain path.
    const bool masked = keyColour != kNoKeyColour && !dc->IsPrinting();
    if (!tile) {
        if (masked)
            DrawMasked(dc, memory, at, source, target, keyColour);
        else
            DrawPlain(dc, memory, at, source, target);
        return;
    }
    // Tiles are copies at the bitmap's own size, each masked on its own when there is a key.
    ForEachTile(dc, at, source, [&](int x, int y) {
        if (masked)
            DrawMasked(dc, memory, POINT{x, y}, source, source, keyColour);
        else
            DrawPlain(dc, memory, POINT{x, y}, source, source);
    });
}

void DrawBitmapTransparent(CBitmap* bitmap, POINT* destination, CSize* sourceSize, CSize* destinationSize,
                           COLORREF keyColour, CDC* dc, BOOL tile)
{
    if (!bitmap || !dc)
        return;
    // The bitmap is deselected again when memory goes out of scope.
    MemoryDC memory(dc, bitmap);
    DrawSelectedTransparent(&memory, destination, sourceSize, destinationSize, keyColour, dc, tile);
}
