/*
 * Draws, measures and describes text on a device context. ExtTextOut records the call and converts
 * the 8-bit text to a QString on the stack. It then picks the reference point (the current
 * position or the given one) and passes it to DrawRun. DrawRun measures the run and places it by
 * the text-align flags. It paints upright, undecorated text that fits straight from the faces'
 * stored glyph stretches, and everything else through coverage masks composited onto the surface.
 * Drawing and every measuring call share Measure, so extents and drawn widths agree; results go
 * back to logical units through DPtoLP.
 */
#include "platform/gdi/Dc.h"
#include "platform/gdi/FontMap.h"
#include "platform/gdi/GdiState.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/Recorder.h"
#include "platform/gdi/TextCodec.h"

#include <QTransform>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

using namespace gdi;

namespace {

// Room for the characters of a label or a line without going to the heap: a paint draws many.
constexpr int kInlineCharacters = 128;
using Advances = QVarLengthArray<int, kInlineCharacters>;

// Device advance of each character, from the caller's spacing (logical) or the font.
Advances AdvancesOf(const Dc& dc, const DeviceFace& face, const QString& s, const INT* dx)
{
    // One entry per character; when dx is given it must hold at least s.size() logical widths,
    // each converted to device units on its own.
    Advances adv(s.size());
    for (int i = 0; i < s.size(); ++i)
        adv[i] = dx ? DeviceLength(dc, dx[i]) : face.Advance(s[i]);
    return adv;
}

// A measured run: the face it was measured with, one device advance per character, the summed
// width clamped to kMaxDeviceLength, and the face's ascent and descent.
struct Run {
    std::shared_ptr<const DeviceFace> face;
    Advances advances;
    int width = 0;
    int ascent = 0;
    int descent = 0;
};

// The caller's 8-bit text as the drawing reads it, converted on the stack. The string it shows
// is a view of this buffer and lives no longer than it.
class AnsiText {
public:
    // A negative count runs to the terminating zero.
    AnsiText(const char* text, int count) : m_chars(!text ? 0 : count < 0 ? int(std::strlen(text)) : count)
    {
        // A null text gives an empty buffer; each byte goes through FromAnsi, so the QString built
        // by View never touches the caller's memory.
        for (int i = 0; i < m_chars.size(); ++i)
            m_chars[i] = FromAnsi(static_cast<unsigned char>(text[i]));
    }
    // fromRawData copies nothing, so the returned string must not outlive this object; callers
    // keep the AnsiText alive beside it.
    QString View() const { return QString::fromRawData(m_chars.constData(), m_chars.size()); }

private:
    QVarLengthArray<QChar, kInlineCharacters> m_chars;
};

// The advances are summed in 64 bits so a long string of wide characters cannot overflow before
// the clamp; advances 7, 8 and 7 give a width of 22.
Run Measure(const Dc& dc, const QString& s, const INT* dx)
{
    Run r;
    r.face = FaceOf(dc);
    r.advances = AdvancesOf(dc, *r.face, s, dx);
    int64_t width = 0;
    for (int a : r.advances)
        width += a;
    r.width = int(std::min<int64_t>(width, kMaxDeviceLength));
    r.ascent = r.face->Ascent();
    r.descent = r.face->Descent();
    return r;
}

// Paints the glyphs of an upright run from the faces' drawn characters, pixel for pixel what
// the painter draws for each of them: no painter and no shaping per call.
// `origin` is the run's reference point, `x0` and `baseline` where its first pen stands from it.
template <typename Parts>
void PaintGlyphs(const Run& run, const QString& s, QPoint origin, int x0, int baseline, const Parts& parts,
                 QRgb colour, QImage& surface)
{
    uchar* bits = surface.bits();
    const qsizetype stride = surface.bytesPerLine();
    // Parts must not overlap, since each part paints its own share of every glyph; a glyph
    // straddling two rectangles is drawn half by each.
    for (const QRect& part : parts) {
        int64_t x = x0;
        // The pen position is kept in 64 bits and the loop stops once it passes kMaxDeviceLength,
        // so a huge dx cannot wrap the int pen.
        for (int i = 0; i < s.size() && x <= kMaxDeviceLength; ++i) {
            const Glyph& glyph = run.face->GlyphOf(s[i]);
            const QPoint pen(origin.x() + int(x), origin.y() + baseline);
            x += run.advances[i];
            const QRect box = glyph.box.translated(pen);
            // A glyph box wholly inside the part lets every stretch be filled without per-row
            // checks; this relies on each stretch lying within glyph.box.
            if (part.contains(box)) {
                for (const GlyphRun& stretch : glyph.runs) {
                    QRgb* row = reinterpret_cast<QRgb*>(bits + (pen.y() + stretch.y) * stride) + pen.x();
                    std::fill(row + stretch.left, row + stretch.right, colour);
                }
                continue;
            }
            if (!box.intersects(part))
                continue;
            for (const GlyphRun& stretch : glyph.runs) {
                const int y = pen.y() + stretch.y;
                const int first = std::max(pen.x() + stretch.left, part.left());
                // QRect's right edge is inclusive, hence the +1 for an exclusive end; for a part
                // spanning 10..19 and a stretch covering 5..15, 10 to 15 is filled, five pixels.
                const int last = std::min(pen.x() + stretch.right, part.right() + 1);
                if (y < part.top() || y > part.bottom() || first >= last)
                    continue;
                std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride) + first, last - first, colour);
            }
        }
    }
}

// Characters are drawn once and kept only at sizes a page shows: a glyph taller or wider than
// the surface (or than any screen) would cost far more to keep than to draw where it shows.
bool KeepsGlyphs(const Run& run, const QString& s, const QImage& surface)
{
    // The limit keeps stored glyphs at most 4096 pixels on a side even on very large surfaces; on
    // an 800x600 surface a run 700 pixels tall is drawn by the painter instead.
    constexpr int kLargestKept = 4096;
    const int height = std::min(kLargestKept, surface.height());
    const int width = std::min(kLargestKept, surface.width());
    if (run.ascent + run.descent > height || run.face->Font().pixelSize() > height)
        return false;
    for (QChar c : s)
        if (run.face->Advance(c) > width)
            return false;
    return true;
}

// Draws s with its reference point at the device point ref; returns the device advance.
int DrawRun(Dc& dc, QPoint ref, const QString& s, const INT* dx, const QRect* opaque, const QRect* clip)
{
    // The scope pulls a DIB section's bits into the surface before drawing and writes the changed
    // rows back when it ends.
    DrawScope scope(dc);
    QImage* surface = scope.surface();
    Run run = Measure(dc, s, dx);
    // With nothing to draw on, the width is still returned so TA_UPDATECP can advance the current
    // position.
    if (!surface)
        return run.width;
    UINT align = dc.a.textAlign;
    // TA_CENTER shares a bit with TA_RIGHT, so the whole mask is compared first; a 40-pixel run
    // centred starts at -20, right-aligned at -40, left-aligned at 0.
    int x0 = (align & TA_CENTER) == TA_CENTER ? -run.width / 2 : (align & TA_RIGHT) ? -run.width : 0;
    // TA_BASELINE likewise contains TA_BOTTOM's bit; a bottom-aligned pen sits descent above the
    // reference point, a top-aligned one (no bits) ascent below it.
    int baseline = (align & TA_BASELINE) == TA_BASELINE ? 0 : (align & TA_BOTTOM) ? -run.descent : run.ascent;
    QTransform t;
    t.translate(ref.x(), ref.y());
    // Qt rotates clockwise for positive angles on a y-down surface, so the escapement is negated
    // to turn the text counter-clockwise.
    t.rotate(-Escapement(dc));
    NotePrintedText(dc, t, QPointF(x0, baseline), run.face->Font(), s);
    const QFont& font = run.face->Font();
    // Only the low 24 bits of the device colour are kept and alpha is forced opaque.
    const QRgb fg = 0xFF000000u | (DeviceColor(dc, dc.a.textColor) & 0xFFFFFF);
    // Stored glyphs serve only pure translations; underline and strike-out lines are drawn by the
    // painter path below.
    const bool plainGlyphs = t.type() <= QTransform::TxTranslate && !font.underline() && !font.strikeOut() &&
                             KeepsGlyphs(run, s, *surface);
    // The text cell relative to the reference point: from ascent above the baseline to descent
    // below it, the run's width long.
    QRectF cell(x0, baseline - run.ascent, run.width, run.ascent + run.descent);
    // Upright text on nothing, where the drawable area is one rectangle: no region is built.
    const std::optional<QRect> drawable = DrawableRect(dc, *surface);
    // Fast path: no background fill of any kind and a drawable area that is a single rectangle.
    if (plainGlyphs && !opaque && dc.a.bkMode != OPAQUE && drawable) {
        const QRect area = clip ? drawable->intersected(*clip) : *drawable;
        // The mapped cell is widened by two pixels on each side for glyph pixels outside the cell,
        // then clipped to what may be drawn.
        const QRect bound = t.mapRect(cell).toAlignedRect().adjusted(-2, -2, 2, 2).intersected(area);
        // Records the rectangle the scope reports as changed when it ends.
        scope.Touches(bound);
        PaintGlyphs(run, s, ref, x0, baseline, std::array{bound}, fg, *surface);
        return run.width;
    }
    QRegion area = DrawableArea(dc, *surface);
    if (clip)
        area = area.intersected(*clip);
    // A bare DC that targets this surface directly, clipped to the drawable area and with no
    // bitmap selected, so the composites below write straight into the surface.
    Dc view = Dc();
    view.a.clip = area;
    view.a.bitmap = nullptr;
    view.target = surface;
    // ETO_OPAQUE fills the caller's rectangle with the background colour whatever the background
    // mode, before any glyph is drawn.
    if (opaque) {
        Brush bk;
        bk.color = dc.a.bkColor;
        Coverage box(opaque->intersected(area.boundingRect()));
        box.Mark([&](QPainter& p) { p.fillRect(*opaque, Qt::black); });
        Composite(view, *surface, box, R2_COPYPEN, [&](int, int, uint8_t) { return int64_t(DeviceColor(dc, dc.a.bkColor)); });
    }
    QRect bound = t.mapRect(cell).toAlignedRect().adjusted(-2, -2, 2, 2).intersected(area.boundingRect());
    // The opaque rectangle can reach past the text, so it is added to the changed area.
    scope.Touches(opaque ? bound.united(*opaque) : bound);
    // OPAQUE mode fills only the text cell, turned with the text by t, in the background colour.
    if (dc.a.bkMode == OPAQUE) {
        Coverage bk(bound);
        bk.Mark([&](QPainter& p) {
            p.setTransform(t, true);
            p.fillRect(cell, Qt::black);
        });
        Composite(view, *surface, bk, R2_COPYPEN, [&](int, int, uint8_t) { return int64_t(DeviceColor(dc, dc.a.bkColor)); });
    }
    // Backgrounds are done, so upright text paints its stored glyphs into each rectangle of the
    // clipped region.
    if (plainGlyphs) {
        PaintGlyphs(run, s, ref, x0, baseline, area.intersected(bound), fg, *surface);
        return run.width;
    }
    Coverage glyphs(bound);
    glyphs.Mark([&](QPainter& p) {
        p.setTransform(t, true);
        p.setFont(font);
        p.setPen(Qt::black);
        int64_t x = x0;
        // Each character is drawn alone at its own pen position so the caller's dx spacing holds
        // rather than the painter's shaping.
        for (int i = 0; i < s.size() && x <= kMaxDeviceLength; ++i) {
            p.drawText(QPoint(int(x), baseline), QString(s[i]));
            x += run.advances[i];
        }
        if (font.underline() || font.strikeOut()) {
            const QFontMetrics& m = run.face->Metrics();
            int lw = std::max(1, m.lineWidth());
            if (font.underline())
                p.fillRect(QRect(x0, baseline + m.underlinePos(), run.width, lw), Qt::black);
            if (font.strikeOut())
                p.fillRect(QRect(x0, baseline - m.strikeOutPos(), run.width, lw), Qt::black);
        }
    });
    Composite(view, *surface, glyphs, R2_COPYPEN, [&](int, int, uint8_t) { return int64_t(fg); });
    return run.width;
}

}  // namespace

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    // A negative count draws nothing here, unlike AnsiText, which would read a negative count up
    // to the terminating zero.
    return ExtTextOut(x, y, 0, nullptr, text, count < 0 ? 0 : UINT(count), nullptr);
}

BOOL CDC::TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const INT* dx)
{
    return ExtTextOut(x, y, options, rect, text, UINT(text.GetLength()), dx);
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
CSize CDC::GetOutputTextExtent(const CString& text) const { return GetOutputTextExtent(text, text.GetLength()); }

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, const INT* dx)
{
    Dc* dc = Device();
    // A null text is accepted only when the count is zero.
    if (!dc || (count > 0 && !text))
        return FALSE;
    // The call is recorded with the caller's logical arguments before anything is drawn.
    RecordText(m_hDC, POINT{x, y}, options, rect, text, count, dx);
    const AnsiText ansi(text, int(count));
    const QString s = ansi.View();
    bool updateCp = dc->a.textAlign & TA_UPDATECP;
    POINT at = updateCp ? dc->a.current : POINT{x, y};
    // The rectangle is converted once; the same device rectangle serves as both the opaque fill
    // and the clip.
    QRect r = rect ? ToDeviceRect(*dc, rect->left, rect->top, rect->right, rect->bottom) : QRect();
    const QRect* opaque = rect && (options & ETO_OPAQUE) ? &r : nullptr;
    const QRect* clip = rect && (options & ETO_CLIPPED) ? &r : nullptr;
    int advance = DrawRun(*dc, ToDevice(*dc, at), s, dx, opaque, clip);
    if (updateCp) {
        SIZE a{advance, 0};
        DPtoLP(&a);
        // The device advance goes back to logical units; its sign flips when exactly one of the
        // viewport and window x extents is negative, where logical x runs opposite to device x.
        dc->a.current.x += (dc->a.vpExt.cx < 0) != (dc->a.winExt.cx < 0) ? -a.cx : a.cx;
    }
    return TRUE;
}

namespace {

// Extent in the logical units of the DC that measures it.
CSize Extent(const CDC& cdc, HDC hdc, LPCTSTR text, int count)
{
    // The face and device are those of hdc, while the conversion to logical units uses cdc; an
    // unknown handle measures as zero by zero.
    Dc* dc = LookupDc(hdc);
    if (!dc)
        return {0, 0};
    const AnsiText ansi(text, count);
    Run run = Measure(*dc, ansi.View(), nullptr);
    // The height is ascent plus descent, with no leading.
    SIZE s{run.width, run.ascent + run.descent};
    cdc.DPtoLP(&s);
    return s;
}

}  // namespace

CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    // Measures with the attribute DC when one is set, as GetTextMetrics does; GetOutputTextExtent
    // always uses the output DC.
    return Extent(*this, m_hAttribDC ? m_hAttribDC : m_hDC, text, count);
}

CSize CDC::GetOutputTextExtent(LPCTSTR text, int count) const { return Extent(*this, m_hDC, text, count); }

CSize CDC::GetTabbedTextExtent(LPCTSTR text, int count, int tabPositions, const INT* tabStops) const
{
    TEXTMETRIC tm{};
    GetTextMetrics(&tm);
    // Only the first tab stop is used, as a fixed interval; without one, tabs fall every eight
    // average character widths.
    int tab = tabPositions > 0 && tabStops ? tabStops[0] : 8 * tm.tmAveCharWidth;
    SIZE total{0, tm.tmHeight};
    int start = 0;
    // The loop runs to i == count so the text after the last tab is measured too; text[i] is read
    // only while i < count.
    for (int i = 0; i <= count; ++i) {
        if (i < count && text[i] != '\t')
            continue;
        total.cx += GetTextExtent(text + start, i - start).cx;
        if (i < count && tab > 0)
            total.cx = (total.cx / tab + 1) * tab;
        start = i + 1;
    }
    return total;
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const
{
    Dc* dc = LookupDc(m_hAttribDC ? m_hAttribDC : m_hDC);
    if (!dc || !tm)
        return FALSE;
    const std::shared_ptr<const DeviceFace> face = FaceOf(*dc);
    const QFontMetrics& m = face->Metrics();
    const LOGFONT& lf = dc->a.font->lf;
    SIZE cell{face->AverageWidth(), face->Ascent() + face->Descent()};
    SIZE asc{face->MaxWidth(), face->Ascent()};
    SIZE em{0, face->Font().pixelSize()};
    SIZE lead{0, std::max(0, m.leading())};
    // Each pair is converted on its own, so x values scale along the x axis and heights along y.
    DPtoLP(&cell);
    DPtoLP(&asc);
    DPtoLP(&em);
    DPtoLP(&lead);
    *tm = TEXTMETRIC{};
    tm->tmHeight = cell.cy;
    tm->tmAscent = asc.cy;
    // Descent is taken as height minus ascent after conversion, so the two always add up to
    // tmHeight despite rounding.
    tm->tmDescent = cell.cy - asc.cy;
    // Internal leading is the cell height above the em size, never negative.
    tm->tmInternalLeading = std::max(0, cell.cy - em.cy);
    tm->tmExternalLeading = lead.cy;
    tm->tmAveCharWidth = cell.cx;
    tm->tmMaxCharWidth = asc.cx;
    tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    tm->tmDigitizedAspectX = dc->dpiX;
    tm->tmDigitizedAspectY = dc->dpiY;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = lf.lfItalic;
    tm->tmUnderlined = lf.lfUnderline;
    tm->tmStruckOut = lf.lfStrikeOut;
    // The pitch bit is set for variable-pitch fonts, as the platform defines it; outline fonts
    // scale and turn, bitmap fonts do neither.
    BYTE outline = face->Scalable() ? TMPF_VECTOR | TMPF_TRUETYPE : 0;
    // The family comes from the upper four bits of the font's LOGFONT.
    tm->tmPitchAndFamily = BYTE((face->FixedPitch() ? 0 : TMPF_FIXED_PITCH) | outline | (lf.lfPitchAndFamily & 0xF0));
    tm->tmCharSet = lf.lfCharSet;
    return TRUE;
}

BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC tm) const { return GetTextMetrics(tm); }

int CDC::GetTextFace(int count, LPTSTR faceName) const
{
    Dc* dc = Device();
    if (!dc || !faceName || count <= 0)
        return 0;
    // The family name is narrowed to Latin-1 bytes and cut to count - 1 so the terminator fits;
    // with count 5 the name becomes its first four bytes.
    QByteArray name = FamilyFor(dc->a.font->lf).toLatin1();
    int n = std::min<int>(count - 1, int(name.size()));
    std::memcpy(faceName, name.constData(), size_t(n));
    faceName[n] = 0;
    // The count excludes the terminating zero.
    return n;
}

// Only single-byte characters up to 255 are measured; each width is the logical extent of a
// one-byte string, so it follows the DC's mapping mode.
BOOL CDC::GetCharWidth(UINT first, UINT last, LPINT widths) const
{
    if (!widths || last < first || last > 255)
        return FALSE;
    for (UINT c = first; c <= last; ++c) {
        char ch = char(c);
        widths[c - first] = GetTextExtent(&ch, 1).cx;
    }
    return TRUE;
}

// No inter-character spacing is kept: setting it has no effect and both calls return 0.
int CDC::SetTextCharacterExtra(int) { return 0; }
int CDC::GetTextCharacterExtra() const { return 0; }
