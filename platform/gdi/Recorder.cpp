/*
 * Builds enhanced-metafile bytes while a metafile DC draws, and serves the HENHMETAFILE calls over
 * the finished bytes. Each Record function first asks RecorderOf whether the DC records. It then
 * lays out one record's parameters, with points kept logical and bounds in device pixels, and
 * passes them to Recorder::Add, which frames and appends them. Pens, brushes and fonts get their
 * create records through Recorder::Handle when a record first refers to them, so the create always
 * lands before the select or fill that names it. CMetaFileDC::CloseEnhanced has Finish add the
 * header and end record, then stores the result in the process-wide metafile table, where the
 * other calls find it by handle.
 */
#include "platform/gdi/Recorder.h"

#include "platform/gdi/DibCodec.h"
#include "platform/gdi/HandleTable.h"
#include "platform/gdi/Mapping.h"

#include "platform/core/CodePage.h"

#include <QFile>

#include <atomic>

namespace gdi {

namespace {

using MetaTable = HandleTable<HENHMETAFILE, Metafile>;

// Recorders alive in the process.
std::atomic<int> liveRecorders{0};

// The bytes to a file, whole or not at all.
bool WriteFile(const CString& name, const std::vector<BYTE>& bytes)
{
    QFile out(QString::fromLocal8Bit(static_cast<LPCTSTR>(name)));
    // True only when the file opens and write() reports every byte written.
    return out.open(QIODevice::WriteOnly) &&
           out.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

// A LOGFONT laid out as LOGFONTW: five longs, the eight single-byte fields from lfItalic on copied
// as they lie, then the face name as 32 UTF-16 units, 92 bytes in all.
Bytes LogFontW(const LOGFONT& lf)
{
    Bytes b;
    b.Long(lf.lfHeight).Long(lf.lfWidth).Long(lf.lfEscapement).Long(lf.lfOrientation).Long(lf.lfWeight);
    b.Raw(&lf.lfItalic, 8);
    for (int i = 0; i < LF_FACESIZE; ++i) {
        // Each byte is zero-extended, not mapped through a code page, so a byte above 0x7F keeps
        // its value as the code unit.
        char16_t c = i < LF_FACESIZE && lf.lfFaceName[i] ? char16_t(static_cast<unsigned char>(lf.lfFaceName[i])) : 0;
        b.push_back(BYTE(c));
        b.push_back(BYTE(c >> 8));
        // At the terminator the rest of the name is zero-filled: for "Arial" the terminator is
        // unit 5, then (32 - 1 - 5) * 2 = 52 zero bytes bring the name to 64 bytes; a name filling
        // all 32 units gets no terminator.
        if (!lf.lfFaceName[i]) {
            b.resize(b.size() + size_t(LF_FACESIZE - 1 - i) * 2, 0);
            break;
        }
    }
    return b;
}

// An image as a bottom-up 32-bit DIB: header and pixels.
std::vector<BYTE> Dib32(const QImage& image, BITMAPINFOHEADER& header)
{
    DibFormat f;
    f.width = image.width();
    f.height = image.height();
    f.bitCount = 32;
    // The masks tell EncodeDib where each channel goes; BI_RGB at 32 bits has the same 0x00RRGGBB
    // layout, so the header needs no masks.
    f.masks[0] = 0xFF0000, f.masks[1] = 0xFF00, f.masks[2] = 0xFF;
    std::vector<BYTE> bits(size_t(f.width) * f.height * 4);
    EncodeDib(f, image, bits.data());
    // The height is stored positive, which in a DIB means bottom-up rows; an 8 x 8 image gives 256
    // bytes of pixels.
    header = BITMAPINFOHEADER{40, f.width, f.height, 1, 32, BI_RGB, DWORD(bits.size()), 0, 0, 0, 0};
    return bits;
}

// The record that creates the object at table index ih.
Bytes CreateRecord(Object* o, DWORD ih, DWORD& type)
{
    // The parameters start with ih; type receives the record type, or 0 for a kind with no create
    // record, which Handle takes as no object.
    Bytes b;
    b.Dword(ih);
    switch (o->kind) {
    case Kind::Pen: {
        auto* p = static_cast<Pen*>(o);
        type = EMR_CREATEPEN;
        // Style, geometric flag, end cap and join share one DWORD as in a GDI pen style; the width
        // follows as a point whose y is 0.
        b.Dword(DWORD(p->style) | (p->geometric ? PS_GEOMETRIC : 0) | DWORD(p->endCap) | DWORD(p->join));
        b.Long(p->width).Long(0).Dword(p->color);
        break;
    }
    case Kind::Brush: {
        auto* br = static_cast<Brush*>(o);
        if (br->style == BS_PATTERN || br->style == BS_DIBPATTERN) {
            // The pattern as a 32-bit DIB.
            type = EMR_CREATEDIBPATTERNBRUSHPT;
            BITMAPINFOHEADER bih{};
            std::vector<BYTE> bits = Dib32(br->pattern, bih);
            // Offsets count from the record's start: type, size, ih, usage and the four offset and
            // size fields take 32 bytes, so the 40-byte header sits at 32 and the pixels at 72.
            b.Dword(DIB_RGB_COLORS).Dword(32).Dword(40).Dword(72).Dword(DWORD(bits.size()));
            b.Raw(&bih, 40).Raw(bits.data(), bits.size());
        } else {
            type = EMR_CREATEBRUSHINDIRECT;
            b.Dword(br->style).Dword(br->color).Dword(DWORD(br->hatch));
        }
        break;
    }
    case Kind::Font: {
        type = EMR_EXTCREATEFONTINDIRECTW;
        Bytes lf = LogFontW(static_cast<Font*>(o)->lf);
        b.Raw(lf.data(), lf.size());
        break;
    }
    default: type = 0; break;
    }
    return b;
}

}  // namespace

Metafile* FindMetafile(HENHMETAFILE h) { return MetaTable::Instance().Find(h); }
HENHMETAFILE AddMetafile(std::unique_ptr<Metafile> m) { return MetaTable::Instance().Add(std::move(m)); }

void Recorder::Add(DWORD type, const Bytes& params, QRect bounds)
{
    // The size is written again once padding is known: 6 bytes of params give 8 + 6 = 14, padded
    // to 16, and 16 is stored.
    Bytes r;
    r.Dword(type).Dword(DWORD(8 + params.size()));
    r.Raw(params.data(), params.size()).Pad4();
    DWORD size = DWORD(r.size());
    std::memcpy(r.data() + 4, &size, 4);
    m_records.insert(m_records.end(), r.begin(), r.end());
    ++m_count;
    // Records given no bounds, or a null DeviceBounds result, leave the picture's bounds as they
    // are.
    if (bounds.isValid())
        m_bounds = m_bounds.united(bounds);
}

DWORD Recorder::Handle(HGDIOBJ object)
{
    // Stock objects get no create record: the metafile names them by stock index with the high bit
    // set.
    int stock = StockIndexOf(object);
    if (stock >= 0)
        return 0x80000000u | DWORD(stock);
    Object* o = Lookup(object);
    if (!o)
        return 0;
    DWORD type = 0;
    // Built with index 0 only to compare: an object whose settings changed since its create
    // record, or a handle now naming another object, gets a fresh index and a new create record.
    Bytes probe = CreateRecord(o, 0, type);
    auto it = m_handles.find(object);
    if (it != m_handles.end() && it->second.second == probe)
        return it->second.first;
    if (!type)
        return 0;
    // Indices start at 1, so 0 stays free to mean no object, and they only grow within one
    // recording.
    DWORD ih = m_nextHandle++;
    // The create record goes in before the caller's own record that refers to ih.
    Add(type, CreateRecord(o, ih, type));
    m_handles[object] = {ih, probe};
    return ih;
}

std::vector<BYTE> Recorder::Finish(const Dc& dc, const char* description) const
{
    Bytes desc;
    if (description) {
        // Widened byte by byte to UTF-16: "App" gives 6 bytes plus 4 terminator bytes, 10 in all,
        // counted as 5 characters in the header.
        for (const char* p = description; *p; ++p)
            desc.push_back(BYTE(*p)), desc.push_back(0);
        desc.push_back(0), desc.push_back(0), desc.push_back(0), desc.push_back(0);  // two terminators
    }
    QRect b = m_bounds.isValid() ? m_bounds : QRect(0, 0, 0, 0);
    // Bounds are inclusive device pixels; with nothing drawn they are {0, 0, -1, -1}, an empty
    // rectangle.
    RECT bounds = m_bounds.isValid() ? RECT{b.left(), b.top(), b.right(), b.bottom()} : RECT{0, 0, -1, -1};
    // Device size in millimetres, rounded by MulDiv: 1000 pixels at 96 dpi give 1000 * 254 / 960 =
    // 264.6, stored as 265.
    int mmX = MulDiv(dc.width, 254, dc.dpiX * 10), mmY = MulDiv(dc.height, 254, dc.dpiY * 10);
    RECT frame = m_frame;
    // An empty or inverted frame from CreateEnhanced is replaced by the bounds in hundredths of a
    // millimetre: with 1000 pixels over 265 mm, a right edge at 500 becomes 500 * 26500 / 1000 =
    // 13250.
    if (frame.right <= frame.left || frame.bottom <= frame.top)
        frame = {MulDiv(bounds.left, mmX * 100, dc.width), MulDiv(bounds.top, mmY * 100, dc.height),
                 MulDiv(bounds.right, mmX * 100, dc.width), MulDiv(bounds.bottom, mmY * 100, dc.height)};
    Bytes h;
    h.Rect(bounds).Rect(frame).Dword(ENHMETA_SIGNATURE).Dword(0x10000);
    // The fixed header is 108 bytes and the description follows it padded to 4, so the 10 bytes
    // above make the header 120.
    size_t headerSize = 108 + ((desc.size() + 3) & ~size_t(3));
    DWORD total = DWORD(headerSize + m_records.size() + 20);
    // The record count adds the header and end record to those Add saw; the handle count is the
    // next free index, so it includes index 0, and the mask keeps the reserved half-word zero.
    h.Dword(total).Dword(m_count + 2).Dword(m_nextHandle & 0xFFFF).Dword(desc.empty() ? 0 : DWORD(desc.size() / 2));
    h.Dword(desc.empty() ? 0 : 108).Dword(0);
    // Device size in pixels and millimetres, three zero pixel-format and OpenGL fields, then the
    // size in micrometres.
    h.Long(dc.width).Long(dc.height).Long(mmX).Long(mmY).Dword(0).Dword(0).Dword(0).Long(mmX * 1000).Long(mmY * 1000);
    h.Raw(desc.data(), desc.size()).Pad4();
    Bytes out;
    out.Dword(EMR_HEADER).Dword(DWORD(headerSize)).Raw(h.data(), h.size());
    out.Raw(m_records.data(), m_records.size());
    // End record: no palette entries, their offset 16, and the record's own size repeated last.
    out.Dword(EMR_EOF).Dword(20).Dword(0).Dword(16).Dword(20);
    return out;
}

Recorder::Recorder(RECT frame) : m_frame(frame) { liveRecorders.fetch_add(1, std::memory_order_release); }

Recorder::~Recorder() { liveRecorders.fetch_sub(1, std::memory_order_relaxed); }

Recorder* RecorderOf(HDC hdc)
{
    // Drawing asks at every call, and almost never records: the look-up waits for a recorder.
    if (liveRecorders.load(std::memory_order_acquire) == 0)
        return nullptr;
    // The DC is looked up only while some recorder exists; a DC without one yields null.
    Dc* dc = LookupDc(hdc);
    return dc ? dc->recorder.get() : nullptr;
}

QRect DeviceBounds(HDC hdc, const POINT* points, int count)
{
    // The union of one-pixel squares at each point's device position: points mapping to (10, 5)
    // and (20, 8) give left 10, top 5, right() 20, bottom() 8; an unknown DC or no points gives a
    // null rectangle, whose right() and bottom() are -1.
    Dc* dc = LookupDc(hdc);
    QRect r;
    for (int i = 0; dc && i < count; ++i) {
        QPoint p = ToDevice(*dc, points[i]);
        r = r.united(QRect(p, QSize(1, 1)));
    }
    return r;
}

void RecordPoints(HDC hdc, DWORD type, const POINT* points, int count)
{
    Recorder* r = RecorderOf(hdc);
    // A negative count records nothing; zero records an empty list whose bounds are written as {0,
    // 0, -1, -1}.
    if (!r || count < 0)
        return;
    QRect b = DeviceBounds(hdc, points, count);
    Bytes p;
    // Bounds go in as inclusive device pixels; the points stay in the logical units the caller
    // gave.
    p.Rect(RECT{b.left(), b.top(), b.right(), b.bottom()}).Dword(DWORD(count));
    for (int i = 0; i < count; ++i)
        p.Point(points[i]);
    r->Add(type, p, b);
}

void RecordRect(HDC hdc, DWORD type, int x1, int y1, int x2, int y2, bool drawn)
{
    Recorder* r = RecorderOf(hdc);
    if (!r)
        return;
    POINT corners[2] = {{x1, y1}, {x2, y2}};
    // drawn false still records the rectangle but keeps it out of the picture's bounds.
    r->Add(type, Bytes().Rect(RECT{x1, y1, x2, y2}), drawn ? DeviceBounds(hdc, corners, 2) : QRect());
}

void RecordArc(HDC hdc, DWORD type, const RECT& box, POINT start, POINT end)
{
    Recorder* r = RecorderOf(hdc);
    if (!r)
        return;
    POINT corners[2] = {{box.left, box.top}, {box.right, box.bottom}};
    r->Add(type, Bytes().Rect(box).Point(start).Point(end), DeviceBounds(hdc, corners, 2));
}

void RecordValue(HDC hdc, DWORD type, DWORD value)
{
    if (Recorder* r = RecorderOf(hdc))
        r->Add(type, Bytes().Dword(value));
}

void RecordPoint(HDC hdc, DWORD type, POINT point)
{
    if (Recorder* r = RecorderOf(hdc))
        r->Add(type, Bytes().Point(point));
}

void RecordBare(HDC hdc, DWORD type)
{
    if (Recorder* r = RecorderOf(hdc))
        r->Add(type, Bytes());
}

void RecordSelect(HDC hdc, HGDIOBJ object)
{
    Recorder* r = RecorderOf(hdc);
    Object* o = r ? Lookup(object) : nullptr;
    if (!o)
        return;
    if (o->kind == Kind::Region) {
        // Selecting a region sets the clip, so it is recorded as a clip copy, not as a selected
        // object.
        RecordClip(hdc, &static_cast<Region*>(o)->rgn, RGN_COPY);
        return;
    }
    if (o->kind != Kind::Pen && o->kind != Kind::Brush && o->kind != Kind::Font)
        return;
    // Handle may add a create record first, which must precede the select naming its index; index
    // 0 records no select.
    DWORD ih = r->Handle(object);
    if (ih)
        r->Add(EMR_SELECTOBJECT, Bytes().Dword(ih));
}

namespace {

Bytes RegionBytes(const QRegion& rgn)
{
    Bytes b;
    QRect box = rgn.boundingRect();
    // A 32-byte header of kind 1, holding the rectangle count, their size at 16 bytes each and the
    // bounding box, then the rectangles, right and bottom made exclusive: QRect(0, 0, 10, 5) is
    // stored as {0, 0, 10, 5}.
    b.Dword(32).Dword(1).Dword(DWORD(rgn.rectCount())).Dword(DWORD(rgn.rectCount() * 16));
    b.Rect(RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1});
    for (const QRect& c : rgn)
        b.Rect(RECT{c.left(), c.top(), c.right() + 1, c.bottom() + 1});
    return b;
}

}  // namespace

void RecordClip(HDC hdc, const QRegion* rgn, int mode)
{
    Recorder* r = RecorderOf(hdc);
    if (!r)
        return;
    // A null region writes no region data and a size of 0.
    Bytes data = rgn ? RegionBytes(*rgn) : Bytes();
    Bytes p;
    p.Dword(DWORD(data.size())).Dword(DWORD(mode)).Raw(data.data(), data.size());
    r->Add(EMR_EXTSELECTCLIPRGN, p);
}

void RecordFill(HDC hdc, const QRegion& deviceRgn, HGDIOBJ brush)
{
    Recorder* r = RecorderOf(hdc);
    if (!r)
        return;
    // The brush's create record, if one is needed, goes in ahead of the fill.
    DWORD ih = r->Handle(brush);
    Bytes data = RegionBytes(deviceRgn);
    QRect b = deviceRgn.boundingRect();
    Bytes p;
    // Unlike the region data, these bounds are inclusive.
    p.Rect(RECT{b.left(), b.top(), b.right(), b.bottom()}).Dword(DWORD(data.size())).Dword(ih);
    p.Raw(data.data(), data.size());
    r->Add(EMR_FILLRGN, p, b);
}

namespace {

// The text record: reference point, options, rectangle, characters and spacing.
Bytes TextRecord(const QRect& bounds, POINT at, UINT options, const RECT* rect, const std::u16string& text,
                 const INT* dx)
{
    const DWORD fixed = 76;  // type, size, bounds, mode, scales, the text block
    DWORD offString = fixed, chars = DWORD(text.size());
    // The characters start right after the fixed part, at 76, and the spacing follows them padded
    // to 4: 3 characters take 6 bytes, padded to 8, so offDx is 84; without dx, offDx is 0 and no
    // spacing is written.
    DWORD offDx = dx ? DWORD(offString + ((chars * 2 + 3) & ~3u)) : 0;
    Bytes p;
    // Graphics mode 1, then unit x and y scales.
    p.Rect(RECT{bounds.left(), bounds.top(), bounds.right(), bounds.bottom()}).Dword(1);
    FLOAT one = 1.0f;
    p.Raw(&one, 4).Raw(&one, 4);
    p.Point(at).Dword(chars).Dword(offString).Dword(options).Rect(rect ? *rect : RECT{0, 0, -1, -1}).Dword(offDx);
    for (char16_t c : text)
        p.push_back(BYTE(c)), p.push_back(BYTE(c >> 8));
    p.Pad4();
    for (DWORD i = 0; dx && i < chars; ++i)
        p.Long(dx[i]);
    return p;
}

}  // namespace

void RecordText(HDC hdc, POINT at, UINT options, const RECT* rect, const char* text, UINT count, const INT* dx)
{
    Recorder* r = RecorderOf(hdc);
    if (!r)
        return;
    std::u16string s;
    for (UINT i = 0; i < count; ++i)
        s += char16_t(UnicodeFrom1252(BYTE(text[i])));
    // Both corners are the reference point, so the bounds field covers that one pixel; the record
    // is added without bounds, so text never widens the picture's bounds.
    POINT corners[2] = {at, at};
    r->Add(EMR_EXTTEXTOUTW, TextRecord(DeviceBounds(hdc, corners, 2), at, options, rect, s, dx));
}

void RecordSolidFill(HDC hdc, const RECT& rect, COLORREF color)
{
    Recorder* r = RecorderOf(hdc);
    if (!r)
        return;
    // The fill is an opaque text record with no characters, which paints rect in the background
    // colour, so that colour is set first.
    r->Add(EMR_SETBKCOLOR, Bytes().Dword(color));
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    r->Add(EMR_EXTTEXTOUTW, TextRecord(DeviceBounds(hdc, corners, 2), {rect.left, rect.top}, ETO_OPAQUE, &rect, u"", nullptr),
           DeviceBounds(hdc, corners, 2));
}

void RecordRoundRect(HDC hdc, const RECT& box, SIZE corner)
{
    Recorder* r = RecorderOf(hdc);
    if (!r)
        return;
    POINT corners[2] = {{box.left, box.top}, {box.right, box.bottom}};
    r->Add(EMR_ROUNDRECT, Bytes().Rect(box).Long(corner.cx).Long(corner.cy), DeviceBounds(hdc, corners, 2));
}

void RecordPolyPolygon(HDC hdc, const POINT* points, const INT* counts, int polygons)
{
    Recorder* r = RecorderOf(hdc);
    if (!r)
        return;
    // The point count is the sum of counts; points must hold that many, polygon after polygon.
    DWORD total = 0;
    for (int i = 0; i < polygons; ++i)
        total += DWORD(counts[i]);
    QRect b = DeviceBounds(hdc, points, int(total));
    Bytes p;
    p.Rect(RECT{b.left(), b.top(), b.right(), b.bottom()}).Dword(DWORD(polygons)).Dword(total);
    for (int i = 0; i < polygons; ++i)
        p.Dword(DWORD(counts[i]));
    for (DWORD i = 0; i < total; ++i)
        p.Point(points[i]);
    r->Add(EMR_POLYPOLYGON, p, b);
}

void RecordBlit(HDC hdc, const RECT& dest, Dc* src, const RECT& source, DWORD rop)
{
    Recorder* r = RecorderOf(hdc);
    if (!r)
        return;
    // dest.right and dest.bottom serve as width and height: Sum adds them to the origin for the
    // far corner, and the record stores them unchanged.
    POINT corners[2] = {{dest.left, dest.top}, {Sum(dest.left, dest.right), Sum(dest.top, dest.bottom)}};
    QRect bounds = DeviceBounds(hdc, corners, 2);
    Bytes p;
    p.Rect(RECT{bounds.left(), bounds.top(), bounds.right(), bounds.bottom()});
    p.Long(dest.left).Long(dest.top).Long(dest.right).Long(dest.bottom).Dword(rop);
    QImage pixels;
    if (src && src->Surface()) {
        QRect s = ToDeviceRect(*src, source.left, source.top, Sum(source.left, source.right), Sum(source.top, source.bottom));
        pixels = src->Surface()->copy(s);
        Dc* target = LookupDc(hdc);
        // A monochrome source on a colour DC takes the target's colours: black pixels become the
        // text colour, all others the background colour, so the stored pixels already show them.
        if (src->Mono() && target && !target->Mono()) {
            // The picture as this DC sees a monochrome source: its text and background colours.
            QRgb fg = ToRgb(target->a.textColor), bg = ToRgb(target->a.bkColor);
            for (int y = 0; y < pixels.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
                for (int x = 0; x < pixels.width(); ++x)
                    row[x] = (row[x] & 0xFFFFFF) ? bg : fg;
            }
        }
    }
    // Source origin 0, 0, since pixels holds only the source rectangle.
    p.Long(0).Long(0);
    FLOAT identity[6] = {1, 0, 0, 1, 0, 0};
    // Identity source transform, background colour 0, RGB colours.
    p.Raw(identity, sizeof(identity)).Dword(0).Dword(DIB_RGB_COLORS);
    // Without source pixels the record is a plain BitBlt carrying no bitmap, its four offset and
    // size fields 0.
    if (pixels.isNull()) {
        p.Dword(0).Dword(0).Dword(0).Dword(0);
        r->Add(EMR_BITBLT, p, bounds);
        return;
    }
    BITMAPINFOHEADER bih{};
    std::vector<BYTE> bits = Dib32(pixels, bih);
    // Offsets from the record's start: 8 type and size, 16 bounds, 20 destination and rop, 8
    // source origin, 24 transform, 8 colour and usage, 16 these four fields, 8 source size; so the
    // header sits at 108 and the pixels at 148.
    p.Dword(108).Dword(40).Dword(148).Dword(DWORD(bits.size())).Long(bih.biWidth).Long(bih.biHeight);
    p.Raw(&bih, 40).Raw(bits.data(), bits.size());
    r->Add(EMR_STRETCHBLT, p, bounds);
}

}  // namespace gdi

using namespace gdi;

IMPLEMENT_DYNAMIC(CMetaFileDC, CDC)

CMetaFileDC::~CMetaFileDC()
{
    // A DC still open at destruction is closed and its metafile deleted at once.
    if (m_hDC)
        DeleteEnhMetaFile(CloseEnhanced());
}

BOOL CMetaFileDC::CreateEnhanced(CDC* reference, LPCTSTR file, LPCRECT bounds, LPCTSTR description)
{
    auto dc = std::make_unique<Dc>();
    dc->kind = DcKind::Metafile;
    // Resolution and size come from the reference's attribute DC if it has one, else its output
    // DC; with no reference found the new Dc keeps its defaults.
    if (Dc* ref = reference ? LookupDc(reference->m_hAttribDC ? reference->m_hAttribDC : reference->m_hDC) : nullptr) {
        dc->dpiX = ref->dpiX;
        dc->dpiY = ref->dpiY;
        dc->width = ref->width;
        dc->height = ref->height;
    }
    // No bounds gives an empty frame, which Finish replaces by one derived from what was drawn.
    RECT frame = bounds ? *bounds : RECT{0, 0, 0, 0};
    dc->recorder = std::make_shared<Recorder>(frame);
    m_file = file ? CString(file) : CString();
    m_description = description ? CString(description) : CString();
    return Attach(RegisterDc(std::move(dc)));
}

HENHMETAFILE CMetaFileDC::CloseEnhanced()
{
    Dc* dc = Device();
    if (!dc || !dc->recorder)
        return nullptr;
    auto m = std::make_unique<Metafile>();
    // An empty description is passed as none, so the header gets no description block.
    m->emf = dc->recorder->Finish(*dc, m_description.GetLength() ? static_cast<LPCTSTR>(m_description) : nullptr);
    // The finished bytes always begin with a header of at least 108 bytes, so the whole struct can
    // be copied.
    std::memcpy(&m->header, m->emf.data(), sizeof(ENHMETAHEADER));
    DeleteDC();
    // A failed file write discards the metafile and returns null.
    if (m_file.GetLength() && !WriteFile(m_file, m->emf))
        return nullptr;
    return AddMetafile(std::move(m));
}

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data)
{
    // 88 bytes is the smallest header accepted: sizeof(ENHMETAHEADER) less its last 20 bytes of
    // pixel-format, OpenGL and micrometre fields.
    if (!data || size < sizeof(ENHMETAHEADER) - 20)
        return nullptr;
    Reader r(data, size);
    DWORD headerSize = r.Dword(4), bytes = r.Dword(48);
    // The header must fit in the buffer and the stated total lie between header size and buffer
    // size; bytes past the total are dropped.
    if (r.Dword(0) != EMR_HEADER || r.Dword(40) != ENHMETA_SIGNATURE || headerSize < 88 || headerSize > size ||
        bytes > size || bytes < headerSize)
        return nullptr;
    auto m = std::make_unique<Metafile>();
    m->emf.assign(data, data + bytes);
    // A shorter header leaves the later header fields zero.
    std::memcpy(&m->header, data, std::min<size_t>(sizeof(ENHMETAHEADER), headerSize));
    return AddMetafile(std::move(m));
}

UINT GetEnhMetaFileBits(HENHMETAFILE h, UINT size, BYTE* buffer)
{
    Metafile* m = FindMetafile(h);
    // A metafile without enhanced bytes reports 0.
    if (!m || m->emf.empty())
        return 0;
    if (!buffer)
        return UINT(m->emf.size());
    // A short buffer gets the first size bytes, and that count is returned.
    UINT n = std::min<UINT>(size, UINT(m->emf.size()));
    std::memcpy(buffer, m->emf.data(), n);
    return n;
}

UINT GetEnhMetaFileHeader(HENHMETAFILE h, UINT size, ENHMETAHEADER* header)
{
    Metafile* m = FindMetafile(h);
    if (!m)
        return 0;
    // The stored nSize, raised to at least 88 and capped at the struct size: nSize 0 reports 88,
    // 100 reports 100.
    UINT full = std::min<UINT>(sizeof(ENHMETAHEADER), std::max<UINT>(m->header.nSize, 88));
    if (!header)
        return full;
    UINT n = std::min(size, full);
    std::memcpy(header, &m->header, n);
    return n;
}

UINT GetEnhMetaFilePaletteEntries(HENHMETAFILE h, UINT, PALETTEENTRY*)
{
    return FindMetafile(h) ? 0 : UINT(-1);  // recorded metafiles carry no palette
}

BOOL DeleteEnhMetaFile(HENHMETAFILE h) { return MetaTable::Instance().Take(h) ? TRUE : FALSE; }

HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE h, LPCTSTR file)
{
    Metafile* m = FindMetafile(h);
    if (!m)
        return nullptr;
    // A file is written only from enhanced bytes; a metafile without them is copied without
    // writing one.
    if (file && !m->emf.empty() && !WriteFile(CString(file), m->emf))
        return nullptr;
    return AddMetafile(std::make_unique<Metafile>(*m));
}

BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE h, LPCRECT rect)
{
    Metafile* m = FindMetafile(h);
    if (!m || !rect || !LookupDc(hdc))
        return FALSE;
    // Windows bytes, when present, are played with the stored header.
    return m->wmf.empty() ? PlayEmf(hdc, *m, *rect) : PlayWmf(hdc, m->wmf, *rect, m->header);
}
