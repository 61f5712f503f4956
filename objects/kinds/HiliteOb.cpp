/*
 * Draws a highlight over a rectangle of the page in one of three tints, and keeps the chosen tint
 * in the record and the property list. With simple drawing it paints a solid tinted rectangle.
 * Otherwise Compose captures the area into a memory bitmap, paints into it the page background and
 * the objects that follow the highlight in the host's order, clears one colour byte of each pixel
 * and copies the result back. Nothing is drawn when printing.
 */
#include "objects/kinds/HiliteOb.h"

#include "objects/ObjectHost.h"
#include "objects/PropCombo.h"
#include "objects/RgbDibHeader.h"
#include "objects/kinds/KindShared.h"
#include "platform/core/Archive.h"
#include "platform/core/VersionTag.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ole/DispatchMap.h"

IMPLEMENT_SERIAL(CHiliteOb, CHyperOb, 0)

BEGIN_DISPATCH_MAP(CHiliteOb, CHyperOb)
    DISP_PROPERTY_NOTIFY_ID(CHiliteOb, "HiliteColor", 0x531, HiliteColor, OnUpdate, VT_I4)
END_DISPATCH_MAP()

namespace {
// Choices for the tint editor; the count 3 passed in CreateProperty must match this table's size.
constexpr KindChoice hiliteColours[] = {
    {26696, CHiliteOb::Yellow},
    {26697, CHiliteOb::Magenta},
    {26698, CHiliteOb::Cyan},
};

struct Tint {
    int hiliteColor;
    COLORREF brush;
    // Which byte of each three-byte pixel is cleared.
    int removedByte;
};
// In the blue-green-red byte order of a DIB, clearing byte 0 of a white pixel leaves red and
// green, which is yellow; byte 1 gives magenta and byte 2 gives cyan.
constexpr Tint tints[] = {
    {CHiliteOb::Yellow, RGB(255, 255, 0), 0},
    {CHiliteOb::Magenta, RGB(255, 0, 255), 1},
    {CHiliteOb::Cyan, RGB(0, 255, 255), 2},
};

// An unknown colour gives nullptr: DrawSimple then falls back to yellow, and ApplyHighlight leaves
// the pixels alone.
const Tint* FindTint(int hiliteColor)
{
    for (const Tint& tint : tints)
        if (tint.hiliteColor == hiliteColor)
            return &tint;
    return nullptr;
}
}

void CHiliteOb::Serialize(CArchive& archive)
{
    CHyperOb::Serialize(archive);
    CVersionTag tag(&archive, this, 0);
    if (archive.IsStoring()) {
        tag.Write();
        archive << static_cast<DWORD>(HiliteColor);
    } else {
        tag.Read();
        // The colour is stored as a DWORD and read back as a 32-bit int after the tag.
        HiliteColor = ReadInt32(archive);
    }
}

CPropOb* CHiliteOb::CreateProperty(UINT propertyId, BOOL withChoices)
{
    // The base class answers first; the tint editor is made only for an id it does not handle.
    if (CPropOb* editor = CHyperOb::CreateProperty(propertyId, withChoices))
        return editor;
    if (propertyId != HiliteColorId)
        return nullptr;
    return MakeChoiceEditor(propertyId, &HiliteColor, hiliteColours, 3, withChoices);
}

void CHiliteOb::CollectProperties(CObArray& list, BOOL withChoices)
{
    CHyperOb::CollectProperties(list, withChoices);
    AppendProperties(this, list, &HiliteColorId, 1, withChoices);
}

void CHiliteOb::CopyFrom(const CHyperBaseOb* base)
{
    CHyperOb::CopyFrom(base);
    if (auto* other = dynamic_cast<const CHiliteOb*>(base); other && other != this)
        HiliteColor = other->HiliteColor;
}

void CHiliteOb::Draw(CDC* dc)
{
    if (dc->IsPrinting())
        return;
    // Simple drawing skips the capture and tinting done by Compose.
    if (GetHost()->IsSimpleDrawing())
        DrawSimple(dc);
    else
        Compose(dc);
}

// Another colour keeps the yellow of the default.
void CHiliteOb::DrawSimple(CDC* dc)
{
    const Tint* tint = FindTint(HiliteColor);
    CBrush brush(tint ? tint->brush : tints[0].brush);
    CBrush* oldBrush = dc->SelectObject(&brush);
    // A null pen leaves the rectangle without an outline.
    CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
    CRect rect;
    GetRect(&rect, nullptr);
    dc->Rectangle(&rect);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

CRect CHiliteOb::GetCaptureRect(CDC* dc) const
{
    CRect area;
    GetRect(&area, nullptr);
    // The rectangle is converted to device units and normalised, since a mapping with y growing
    // upward leaves top below bottom.
    dc->LPtoDP(&area);
    area.NormalizeRect();
    CRect client;
    // When the host reports a client rectangle, the area is clipped to it, so only the visible
    // part is captured.
    if (GetHost()->GetViewClientRect(&client))
        area.IntersectRect(area, client);
    return area;
}

void CHiliteOb::Compose(CDC* dc)
{
    const CRect area = GetCaptureRect(dc);
    if (area.IsRectEmpty())
        return;
    HDC memoryDc = nullptr;
    HBITMAP bitmap = nullptr;
    void* bits = nullptr;
    // The DIB section is sized to area; the call sets memoryDc, bitmap and bits, and they must be
    // freed here.
    const DWORD imageSize = CreateRgbDibSection(dc, &area, &memoryDc, &bitmap, &bits);
    // On any failure the objects created so far are released and nothing is drawn.
    if (!bitmap || !bits) {
        if (bitmap)
            ::DeleteObject(bitmap);
        if (memoryDc)
            ::DeleteDC(memoryDc);
        return;
    }
    CDC capture;
    capture.Attach(memoryDc);
    HGDIOBJ previous = ::SelectObject(memoryDc, bitmap);
    // Moves the capture's origin so that the device point area.left, area.top lands at the
    // bitmap's top-left corner.
    capture.SetViewportOrg(-area.left, -area.top);
    GetHost()->PaintPageBackground(&capture, area);
    DrawBelow(dc, &capture, area);
    // The mapping set by DrawBelow is reset before the bits are used and the bitmap is copied.
    capture.SetMapMode(MM_TEXT);
    capture.SetViewportOrg(0, 0);
    capture.SetWindowOrg(0, 0);
    ::GdiFlush();
    // The GdiFlush just above makes pending GDI drawing reach the bits before they are changed
    // directly.
    ApplyHighlight(static_cast<BYTE*>(bits), imageSize, HiliteColor);
    // The target's mapping is saved and made one-to-one, so that area, which is in device units,
    // is blitted in place; the mapping is restored afterwards.
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(0, 0);
    dc->BitBlt(area.left, area.top, area.Width(), area.Height(), &capture, 0, 0, SRCCOPY);
    dc->RestoreDC(saved);
    ::SelectObject(memoryDc, previous);
    ::DeleteObject(bitmap);
    // The original bitmap is selected back before the DIB is deleted, and the DC is deleted last.
    capture.DeleteDC();
}

// The objects below draw into the capture with the mapping of the target DC, moved so that
// the captured area starts at the capture's origin.
void CHiliteOb::DrawBelow(CDC* dc, CDC* capture, const CRect& area)
{
    CObjectHost* host = GetHost();
    int index = 0;
    const int count = host->GetObjectCount();
    // Finds this object's place in the host's list; if it is last or not found, no objects are
    // drawn.
    while (index < count && host->GetObjectAt(index) != this)
        ++index;
    if (index + 1 >= count)
        return;
    // The capture takes the target's mapping, so objects draw at their usual logical coordinates,
    // shifted by the area's corner.
    capture->SetMapMode(dc->GetMapMode());
    capture->SetWindowExt(dc->GetWindowExt());
    capture->SetViewportExt(dc->GetViewportExt());
    capture->SetWindowOrg(dc->GetWindowOrg());
    const CPoint origin = dc->GetViewportOrg();
    capture->SetViewportOrg(origin.x - area.left, origin.y - area.top);
    CRect logical;
    GetRect(&logical, nullptr);
    // Objects from the next index on are drawn, limited to this object's logical rectangle.
    host->DrawObjectsFrom(capture, logical, index + 1);
}

void ApplyHighlight(BYTE* pixels, DWORD imageSize, int hiliteColor)
{
    const Tint* tint = FindTint(hiliteColor);
    if (!tint)
        return;
    // Steps three bytes at a time, stopping before a partial pixel, and clears the tint's byte in
    // each pixel.
    for (DWORD i = 0; i + 2 < imageSize; i += 3)
        pixels[i + static_cast<DWORD>(tint->removedByte)] = 0;
}
