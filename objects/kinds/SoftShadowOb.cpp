/*
 * Renders and stores a soft drop shadow. The shadow rectangle is the object's rectangle moved by
 * the offset and grown by the inflation, and also by the blur on a true-colour display, with each
 * side clamped. RenderShadow joins that rectangle with the object's own and refuses an area that
 * is too large. It then paints a white-on-black mask of the footprint, which is either the plain
 * rectangle or the picture's non-transparent pixels, blurs the mask, and blends the shadow colour
 * through it over the background colour before copying the result onto the target. Serialize
 * writes ten 32-bit fields after a version tag, and on reading it gives defaults to fields that
 * older records lack.
 */
#include "objects/kinds/SoftShadowOb.h"

#include "imaging/ExtDib.h"
#include "imaging/PictureLimit.h"
#include "objects/PropColor.h"
#include "objects/PropCombo.h"
#include "objects/PropNumber.h"
#include "objects/kinds/DisplayDepth.h"
#include "objects/kinds/KindShared.h"
#include "objects/kinds/ShadowPixels.h"
#include "platform/core/Archive.h"
#include "platform/core/VersionTag.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/GdiObject.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
// The Soft editor offers two values, 0 and 1.
constexpr KindTextChoice softChoices[] = {{"0 - <No>", 0}, {"1 - <Yes>", 1}};
constexpr UINT NumberKind = 1;
constexpr UINT ColourControl = 27649;

CPropLong* MakeLongEditor(UINT propertyId, LONG* field)
{
    // Every numeric editor made here is marked with NumberKind.
    auto* editor = new CPropLong(propertyId, field);
    editor->m_kind = NumberKind;
    return editor;
}

// A memory DC holding a DIB section while it lives.
class SectionDc {
public:
    // The DC is compatible with the screen, and the previously selected object is kept so that the
    // destructor can put it back and detach the section before the DC goes away.
    explicit SectionDc(HBITMAP bitmap)
    {
        dc.CreateCompatibleDC(nullptr);
        old = ::SelectObject(dc.GetSafeHdc(), bitmap);
    }
    ~SectionDc() { ::SelectObject(dc.GetSafeHdc(), old); }
    SectionDc(const SectionDc&) = delete;
    SectionDc& operator=(const SectionDc&) = delete;

    CDC dc;
    HGDIOBJ old;
};

void DrawRectMask(CDibSection24& mask, const CRect& all, const CRect& inside)
{
    SectionDc memory(mask.GetBitmap());
    // The whole mask is first cleared to black, then the inside rectangle is filled with white, in
    // coordinates relative to the whole area.
    memory.dc.PatBlt(0, 0, all.Width(), all.Height(), BLACKNESS);
    memory.dc.FillSolidRect(&inside, RGB(255, 255, 255));
}

// White wherever the picture, stretched into the inside rectangle, is not its transparent colour.
void DrawPictureMask(CDibSection24& mask, const CRect& inside, const CExtDib& picture)
{
    // The scratch section is first filled with the transparent colour, so any pixel the picture
    // leaves uncovered compares equal to it and stays black in the mask.
    CDibSection24 drawn(mask.GetSize());
    if (!drawn.IsValid())
        return;
    drawn.Fill(picture.m_colour);
    {
        SectionDc memory(drawn.GetBitmap());
        picture.StretchDraw(&memory.dc, inside.left, inside.top, inside.Width(), inside.Height());
    }
    ::GdiFlush();
    std::memset(mask.GetBits(), 0, static_cast<size_t>(mask.GetPixelCount()) * 3);
    for (DWORD i = 0; i < mask.GetPixelCount(); ++i) {
        const BYTE* p = drawn.GetBits() + 3 * static_cast<size_t>(i);
        // Section bytes are stored blue, green, red, so this packing gives COLORREF layout: a red
        // pixel stored as 00 00 FF becomes 0x0000FF, which is RGB(255,0,0).
        const COLORREF value = (static_cast<COLORREF>(p[0]) << 16) | (static_cast<COLORREF>(p[1]) << 8) | p[2];
        if (value != picture.m_colour)
            std::memset(mask.GetBits() + 3 * static_cast<size_t>(i), 255, 3);
    }
}
}

void CSoftShadowOb::Serialize(CArchive& archive)
{
    // On load, Read reports whether a tag was present; untagged records carry neither BackColor
    // nor Soft.
    CVersionTag tag(&archive, this, RecordVersion);
    if (archive.IsStoring()) {
        tag.Write();
        // Colours are passed through LONG so that all ten fields are written alike, as DWORDs, in
        // this order.
        for (LONG value : {OffsetX, OffsetY, BlurX, BlurY, InflateX, InflateY, static_cast<LONG>(Color), Opacity,
                           static_cast<LONG>(BackColor), Soft})
            archive << static_cast<DWORD>(value);
        return;
    }
    const BOOL tagged = tag.Read();
    for (LONG* field : {&OffsetX, &OffsetY, &BlurX, &BlurY, &InflateX, &InflateY})
        *field = ReadInt32(archive);
    Color = static_cast<COLORREF>(ReadInt32(archive));
    Opacity = ReadInt32(archive);
    // An untagged record gets -1 as BackColor, the same as the member's default, and a record
    // below version 2 gets Soft 0.
    BackColor = tagged ? static_cast<COLORREF>(ReadInt32(archive)) : static_cast<COLORREF>(-1);
    Soft = tag.GetVersion() >= 2 ? ReadInt32(archive) : 0;
}

void CSoftShadowOb::CopyFrom(const CHyperBaseOb* base)
{
    // The base part is always copied first; a source of another kind stops there.
    CHyperOb::CopyFrom(base);
    auto* other = dynamic_cast<const CSoftShadowOb*>(base);
    if (!other || other == this)
        return;
    OffsetX = other->OffsetX;
    OffsetY = other->OffsetY;
    BlurX = other->BlurX;
    BlurY = other->BlurY;
    InflateX = other->InflateX;
    InflateY = other->InflateY;
    Color = other->Color;
    Opacity = other->Opacity;
    BackColor = other->BackColor;
    Soft = other->Soft;
}

// A stored spread and blur may ask for a shadow of any size: one of more pixels than a picture
// read from outside may have would take seconds to make and blur, and is not drawn.
bool CSoftShadowOb::ShadowAreaFits(const CRect& area)
{
    return PictureSizeFits(area.Width(), area.Height());
}

// Offsets and spreads from a file may be anything: the sides are summed wide and kept within
// GDI's reach of 2^27 each way, where later sums still fit an int.
CRect CSoftShadowOb::GetShadowRect(const RECT& rect, POINT offset) const
{
    // The limit is 134217728. For example, a left edge of 2000000000 plus an offset of 2000000000
    // sums to 4000000000 in 64 bits and is clamped to 134217728 instead of wrapping.
    constexpr int64_t reach = 1 << 27;
    const auto side = [&](LONG edge, LONG move, int64_t grow) {
        return static_cast<LONG>(std::clamp<int64_t>(int64_t(edge) + move + grow, -reach, reach));
    };
    // Only a true-colour display blurs, so only there does the blur widen the shadow.
    const bool blurred = IsTrueColorDisplay();
    const int64_t growX = int64_t(InflateX) + (blurred ? BlurX : 0);
    const int64_t growY = int64_t(InflateY) + (blurred ? BlurY : 0);
    return CRect(side(rect.left, offset.x, -growX), side(rect.top, offset.y, -growY),
                 side(rect.right, offset.x, growX), side(rect.bottom, offset.y, growY));
}

// The footprint inside the whole area; the blur spreads it back out to the shadow rectangle.
CRect CSoftShadowOb::GetMaskRect(const CRect& shadow, const CRect& all) const
{
    CRect mask(shadow);
    mask.OffsetRect(-all.left, -all.top);
    // The mask is moved and shrunk only where GetShadowRect grew the shadow by the blur, that is,
    // on a true-colour display.
    if (IsTrueColorDisplay()) {
        mask.OffsetRect(BlurX, BlurY);
        mask.InflateRect(-2 * BlurX, -2 * BlurY);
    }
    return mask;
}

BOOL CSoftShadowOb::RenderShadow(CDC* target, const CExtDib* picture, const RECT& rcObject, POINT offset,
                                 COLORREF back) const
{
    const CRect shadow = GetShadowRect(rcObject, offset);
    CRect all;
    // The area covers both the object and its shadow, so the background around the object is
    // repainted too.
    all.UnionRect(shadow, CRect(rcObject));
    // An oversized area is the only case that gives FALSE; a section that cannot be made still
    // gives TRUE and paints nothing.
    if (!ShadowAreaFits(all))
        return FALSE;
    CDibSection24 background(all.Size());
    CDibSection24 mask(all.Size());
    if (!background.IsValid() || !mask.IsValid())
        return TRUE;
    background.Fill(back);
    const CRect inside = GetMaskRect(shadow, all);
    // A picture with a transparent colour shadows only its opaque pixels; anything else shadows
    // its rectangle.
    if (picture && picture->HasTransparentColour())
        DrawPictureMask(mask, inside, *picture);
    else
        DrawRectMask(mask, all, inside);
    ::GdiFlush();
    if (IsTrueColorDisplay())
        BlurBitmap(mask, CSize(BlurX, BlurY));
    // Opacity is a percentage: 100 becomes 1.0, and 50 becomes 0.5.
    BlendShadowColor(background.GetBits(), mask.GetBits(), background.GetPixelCount(), Color,
                     static_cast<float>(Opacity) * 0.01f);
    // The memory DC keeps the background selected until return, which is after the copy.
    SectionDc memory(background.GetBitmap());
    target->BitBlt(all.left, all.top, all.Width(), all.Height(), &memory.dc, 0, 0, SRCCOPY);
    return TRUE;
}

CPropOb* CSoftShadowOb::CreateProperty(UINT code, UINT propertyId, BOOL withChoices)
{
    switch (code) {
    case BackColorId: {
        // On a true-colour display the back colour uses the shared colour editor; otherwise it
        // gets a plain colour editor tied to ColourControl.
        if (IsTrueColorDisplay())
            return MakeColorEditor(propertyId, &BackColor);
        auto* editor = new CPropColor(propertyId, &BackColor);
        editor->m_controlId = ColourControl;
        return editor;
    }
    case ColorId:
        return MakeColorEditor(propertyId, &Color);
    case OffsetXId:
        return MakeLongEditor(propertyId, &OffsetX);
    case OffsetYId:
        return MakeLongEditor(propertyId, &OffsetY);
    case BlurXId:
        return MakeLongEditor(propertyId, &BlurX);
    case BlurYId:
        return MakeLongEditor(propertyId, &BlurY);
    case SoftId:
        return MakeChoiceEditor(propertyId, &Soft, softChoices, 2, withChoices);
    default:
        // Codes without a case here, including those of the inflation and opacity, give no editor.
        return nullptr;
    }
}
