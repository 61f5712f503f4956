/*
 * Keeps every GDI object of the process in one handle table and builds both the flat API
 * (CreatePen, GetObject, DeleteObject and the rest) and the MFC-style wrapper classes on it. A
 * Create function builds an Object with a Make helper and Register stores it and hands back its
 * handle; a wrapper's Create method Attaches that handle and becomes its owner, and FromHandle
 * returns that owner or a wrapper the table makes and keeps. Stock objects are made on first
 * request and never deleted. Unregister refuses stock and selected objects, and clears a
 * table-made wrapper's handle before freeing it. Bitmaps keep RGB32 surfaces whatever their depth;
 * device-dependent bits are read and written with rows padded to 16 bits.
 */
#include "platform/gdi/GdiObject.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/DibCodec.h"
#include "platform/gdi/GdiState.h"
#include "platform/gdi/HalftoneBrush.h"
#include "platform/gdi/HandleMap.h"
#include "platform/gdi/PixelImage.h"
#include "platform/gdi/SysColors.h"

#include <QGuiApplication>
#include <QPainterPath>

#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <typeinfo>
#include <unordered_map>

namespace gdi {
namespace {

// The mutex is recursive because Stock holds it while calling Register and Lookup, and Register
// takes it again. The wrappers map holds only wrappers made by WrapperFor for handles with no
// wrapper yet.
struct Table {
    std::recursive_mutex lock;  // taken by changes; look-ups need none
    HandleMap<HGDIOBJ, Object> objects;
    std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> wrappers;
    std::unordered_map<int, HGDIOBJ> stock;
};

// Because the table is never destroyed, it stays usable from CGdiObject destructors that run
// during static destruction, each of which calls back into DeleteObject and this table.
Table& table()
{
    static Table* t = new Table;  // lives to the end of the process: stock objects and wrappers
    return *t;
}

// Called only with the lock held. The handle is cleared before the erase because erasing destroys
// the wrapper, whose destructor calls DeleteObject: with a null handle that returns at once
// instead of re-entering Unregister for the object being removed.
void DropWrapper(HGDIOBJ h)
{
    auto& t = table();
    auto it = t.wrappers.find(h);
    if (it == t.wrappers.end())
        return;
    it->second->m_hObject = nullptr;
    t.wrappers.erase(it);
}

}  // namespace

// Takes no lock, as the table allows; callers treat a null result as an unknown handle.
Object* Lookup(HGDIOBJ h) { return table().objects.Find(h); }

HGDIOBJ Register(std::unique_ptr<Object> o)
{
    auto& t = table();
    std::lock_guard g(t.lock);
    return t.objects.Add(std::move(o));
}

// DeleteObject on an unknown handle, a stock object or an object still selected into a DC
// (selections above zero) returns false and leaves the object in place.
bool Unregister(HGDIOBJ h)
{
    auto& t = table();
    std::lock_guard g(t.lock);
    const Object* o = t.objects.Find(h);
    if (!o || o->stock || o->selections > 0)
        return false;
    if (o->wrapper)
        DropWrapper(h);
    t.objects.Take(h);
    return true;
}

namespace {

// Splits one style word into its parts: line style, geometric type, end cap and join. A width of
// zero, as the stock pens use, is drawn as one pixel at any scale by the figure code.
std::unique_ptr<Pen> MakePen(int style, int width, COLORREF color)
{
    auto p = std::make_unique<Pen>();
    p->style = style & PS_STYLE_MASK;
    p->width = std::abs(width);
    p->color = color;
    p->geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
    p->endCap = style & PS_ENDCAP_MASK;
    p->join = style & PS_JOIN_MASK;
    return p;
}

std::unique_ptr<Brush> MakeBrush(UINT style, COLORREF color, int hatch)
{
    auto b = std::make_unique<Brush>();
    b->style = style;
    b->color = color;
    b->hatch = hatch;
    return b;
}

// A positive height is a cell height and a negative one a character (em) height when the font is
// sized for a device, so the fixed fonts ask for a 16-pixel cell and the GUI font for an 11-pixel
// em.
std::unique_ptr<Font> MakeStockFont(const char* face, LONG height, BYTE pitch)
{
    auto f = std::make_unique<Font>();
    f->lf.lfHeight = height;
    f->lf.lfWeight = FW_NORMAL;
    f->lf.lfPitchAndFamily = pitch;
    std::strncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
    return f;
}

// An index with no case here gives null, which Stock passes on and GetStockObject returns as a
// null handle. The default palette holds twenty fixed entries, each with flags zero.
std::unique_ptr<Object> MakeStock(int index)
{
    switch (index) {
    case WHITE_BRUSH: return MakeBrush(BS_SOLID, RGB(255, 255, 255), 0);
    case LTGRAY_BRUSH: return MakeBrush(BS_SOLID, RGB(192, 192, 192), 0);
    case GRAY_BRUSH: return MakeBrush(BS_SOLID, RGB(128, 128, 128), 0);
    case DKGRAY_BRUSH: return MakeBrush(BS_SOLID, RGB(64, 64, 64), 0);
    case BLACK_BRUSH: return MakeBrush(BS_SOLID, RGB(0, 0, 0), 0);
    case NULL_BRUSH: return MakeBrush(BS_NULL, 0, 0);
    case WHITE_PEN: return MakePen(PS_SOLID, 0, RGB(255, 255, 255));
    case BLACK_PEN: return MakePen(PS_SOLID, 0, RGB(0, 0, 0));
    case NULL_PEN: return MakePen(PS_NULL, 0, 0);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return MakeStockFont("Courier New", 16, FIXED_PITCH | FF_MODERN);
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT: return MakeStockFont("MS Sans Serif", -11, VARIABLE_PITCH | FF_SWISS);
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return MakeStockFont("System", 16, VARIABLE_PITCH | FF_SWISS);
    case DEFAULT_PALETTE: {
        auto p = std::make_unique<Palette>();
        for (COLORREF c : {RGB(0, 0, 0), RGB(128, 0, 0), RGB(0, 128, 0), RGB(128, 128, 0), RGB(0, 0, 128),
                           RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192), RGB(192, 220, 192),
                           RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128),
                           RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0), RGB(0, 0, 255), RGB(255, 0, 255),
                           RGB(0, 255, 255), RGB(255, 255, 255)})
            p->entries.push_back({GetRValue(c), GetGValue(c), GetBValue(c), 0});
        return p;
    }
    // The one-pixel black monochrome bitmap a fresh memory DC holds; CreateCompatibleBitmap checks
    // for it to choose monochrome.
    case kStockMonoBitmap: {
        auto b = std::make_unique<Bitmap>();
        b->bitsPixel = 1;
        b->surface = QImage(1, 1, QImage::Format_RGB32);
        b->surface.fill(qRgb(0, 0, 0));
        return b;
    }
    default: return nullptr;
    }
}

}  // namespace

// Indexes 0 to kStockMonoBitmap are found without the lock after their first use; any other index
// goes through the map under the lock. The map is checked again under the lock so two threads
// asking at once make only one object. For example, the first BLACK_PEN request builds, registers
// and publishes the pen, and every later one returns it from the atomic slot.
Object* Stock(int index)
{
    // Stock objects live as long as the process; each new DC asks for five of them.
    static std::array<std::atomic<Object*>, kStockMonoBitmap + 1> made{};
    const bool cacheable = index >= 0 && index <= kStockMonoBitmap;
    if (Object* known = cacheable ? made[size_t(index)].load(std::memory_order_acquire) : nullptr)
        return known;
    auto& t = table();
    std::lock_guard g(t.lock);
    auto it = t.stock.find(index);
    if (it != t.stock.end())
        return Lookup(it->second);
    auto o = MakeStock(index);
    if (!o)
        return nullptr;
    // Marked before Register, so Unregister refuses the object from the moment it has a handle.
    o->stock = true;
    HGDIOBJ h = Register(std::move(o));
    t.stock[index] = h;
    Object* stock = Lookup(h);
    // The release store pairs with the acquire load above, so a thread that finds the pointer also
    // sees the finished object.
    if (cacheable)
        made[size_t(index)].store(stock, std::memory_order_release);
    return stock;
}

// The switch covers every kind; null comes only from a value outside the enumeration.
std::unique_ptr<CGdiObject> MakeWrapper(Kind kind)
{
    switch (kind) {
    case Kind::Pen: return std::make_unique<CPen>();
    case Kind::Brush: return std::make_unique<CBrush>();
    case Kind::Font: return std::make_unique<CFont>();
    case Kind::Bitmap: return std::make_unique<CBitmap>();
    case Kind::Region: return std::make_unique<CRgn>();
    case Kind::Palette: return std::make_unique<CPalette>();
    }
    return nullptr;
}

// The wrapper's class follows the object's kind; asking for another class gives null.
int StockIndexOf(HGDIOBJ h)
{
    // A linear search of the stock map under the lock; -1 when the handle is not a stock object.
    auto& t = table();
    std::lock_guard g(t.lock);
    for (const auto& [index, handle] : t.stock)
        if (handle == h)
            return index;
    return -1;
}

// Prefers the C++ object that attached the handle, then a wrapper made earlier, and only then
// makes one. The typeid test settles the usual exact match without dynamic_cast; dynamic_cast
// still allows a base class, so CGdiObject::FromHandle on a pen made by a CPen returns that CPen.
// A handle of another kind gets a wrapper of its own kind, made and kept, and the cast to W then
// gives null.
template <typename W>
W* WrapperFor(HGDIOBJ h)
{
    Object* o = h ? Lookup(h) : nullptr;
    if (!o)
        return nullptr;
    // Selecting a tool hands back the one it replaced: most are owned by a wrapper of their own kind,
    // found without a cast that searches.
    if (o->owner && typeid(*o->owner) == typeid(W))
        return static_cast<W*>(o->owner);
    if (auto* owner = dynamic_cast<W*>(o->owner))
        return owner;
    if (o->wrapper && typeid(*o->wrapper) == typeid(W))
        return static_cast<W*>(o->wrapper);
    if (o->wrapper)
        return dynamic_cast<W*>(o->wrapper);
    auto& t = table();
    std::lock_guard g(t.lock);
    auto& slot = t.wrappers[h];
    // Checked under the lock, so a wrapper made by another thread between the look-ups above and
    // here is reused, not replaced.
    if (!slot) {
        slot = MakeWrapper(o->kind);
        slot->m_hObject = h;
        o->wrapper = slot.get();
    }
    return dynamic_cast<W*>(slot.get());
}

void EnsureGuiApplication()
{
    // Qt fonts and painting need a GUI application; when none exists and no display is named in
    // the environment, the offscreen platform is chosen so drawing works without a screen.
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "vantrel";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // kept for the life of the process
}

// Each side must be 1 to 32767 and the area at most 2^28 pixels: 20000 x 20000 is 400,000,000 and
// gives null. The surface is RGB32 at any depth; bitsPixel only sets how bits are read and
// written. A failed allocation gives null too.
std::unique_ptr<Bitmap> MakeBitmap(int width, int height, int bitsPixel)
{
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767 || int64_t(width) * height > (1 << 28))
        return nullptr;
    auto b = std::make_unique<Bitmap>();
    b->bitsPixel = bitsPixel;
    b->surface = NewPixelImage(QSize(width, height), QImage::Format_RGB32);
    if (b->surface.isNull())
        return nullptr;
    b->surface.fill(qRgb(0, 0, 0));
    return b;
}

// Device-dependent bits: rows padded to 16 bits, top row first.
void LoadDdbBits(Bitmap& b, const BYTE* bits, size_t size)
{
    int w = b.surface.width(), h = b.surface.height();
    size_t stride = ((size_t(w) * b.bitsPixel + 15) / 16) * 2;
    for (int y = 0; y < h && (size_t(y) + 1) * stride <= size; ++y) {
        const BYTE* row = bits + y * stride;
        auto* out = reinterpret_cast<QRgb*>(b.surface.scanLine(y));
        for (int x = 0; x < w; ++x) {
            switch (b.bitsPixel) {
            case 1: out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? qRgb(255, 255, 255) : qRgb(0, 0, 0); break;
            case 24: out[x] = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]); break;
            case 32: out[x] = qRgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]); break;
            default: break;
            }
        }
    }
}

}  // namespace gdi

using namespace gdi;

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

CGdiObject::~CGdiObject() { DeleteObject(); }

// A null or unknown handle gives FALSE, so each Create method below returns FALSE when its flat
// function fails. Only the first wrapper to attach a handle becomes its owner.
BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    Object* o = hObject ? Lookup(hObject) : nullptr;
    if (!o)
        return FALSE;
    // Selecting a pen out again hands back the CPen that made it rather than a new wrapper.
    if (!o->owner)
        o->owner = this;
    m_hObject = hObject;
    return TRUE;
}

// Clears the owner only when it is this wrapper, so detaching a second wrapper leaves the first
// one as owner.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (Object* o = h ? Lookup(h) : nullptr; o && o->owner == this)
        o->owner = nullptr;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detach runs first, so this wrapper lets go of the handle even when Unregister refuses a
    // stock or selected object and returns FALSE.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int index)
{
    return Attach(::GetStockObject(index));
}

int CGdiObject::GetObject(int size, LPVOID buffer) const { return ::GetObject(m_hObject, size, buffer); }
UINT CGdiObject::GetObjectType() const { return ::GetObjectType(m_hObject); }
CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) { return WrapperFor<CGdiObject>(h); }

CPen::CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
CPen::CPen(int style, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles)
{
    CreatePen(style, width, brush, styleCount, styles);
}
BOOL CPen::CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
BOOL CPen::CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles)
{
    return Attach(::ExtCreatePen(style, width, brush, styleCount, styles));
}
BOOL CPen::CreatePenIndirect(const LOGPEN* logPen) { return Attach(::CreatePenIndirect(logPen)); }
int CPen::GetLogPen(LOGPEN* logPen) const { return GetObject(sizeof(LOGPEN), logPen); }
CPen* CPen::FromHandle(HPEN h) { return WrapperFor<CPen>(h); }

CBrush::CBrush(COLORREF color) { CreateSolidBrush(color); }
CBrush::CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }
CBrush::CBrush(CBitmap* bitmap) { CreatePatternBrush(bitmap); }
BOOL CBrush::CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color) { return Attach(::CreateHatchBrush(hatch, color)); }
// The brush copies the bitmap's pixels when it is made, so the bitmap may be deleted afterwards.
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    return bitmap && Attach(::CreatePatternBrush(static_cast<HBITMAP>(bitmap->m_hObject)));
}
// Each WORD is one row, as an 8-pixel one-bit row pads to exactly two bytes. The local bitmap is
// deleted on return, which the brush survives since it holds its own copy.
BOOL CreateHalftoneBrush(CBrush& brush)
{
    static constexpr WORD kPattern[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    CBitmap pattern;
    return pattern.CreateBitmap(8, 8, 1, 1, kPattern) && brush.CreatePatternBrush(&pattern);
}
BOOL CBrush::CreateDIBPatternBrush(const void* packedDib, UINT usage)
{
    return Attach(::CreateDIBPatternBrushPt(packedDib, usage));
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* logBrush) { return Attach(::CreateBrushIndirect(logBrush)); }
// The system colour is read once, so the brush keeps the colour it had when made.
BOOL CBrush::CreateSysColorBrush(int index) { return Attach(::CreateSolidBrush(::GetSysColor(index))); }
int CBrush::GetLogBrush(LOGBRUSH* logBrush) const { return GetObject(sizeof(LOGBRUSH), logBrush); }
CBrush* CBrush::FromHandle(HBRUSH h) { return WrapperFor<CBrush>(h); }

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) { return Attach(::CreateFontIndirect(logFont)); }
BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName)
{
    LOGFONT lf{height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
               outPrecision, clipPrecision, quality, pitchAndFamily, {}};
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}
BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc)
{
    LOGFONT lf{};
    lf.lfHeight = pointSize;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, dc);
}
// Example at 96 dpi: 120 tenths (12 points) gives MulDiv(120, 96, 720) = 16 device pixels.
// Converting the origin too removes any window or viewport offset, and the negative height asks
// for a 16-pixel character height. With no DC given, a screen DC is taken and released once the
// height is known.
BOOL CFont::CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc)
{
    if (!logFont)
        return FALSE;
    LOGFONT lf = *logFont;
    CDC screen;
    if (!dc) {
        screen.Attach(::GetDC(nullptr));
        dc = &screen;
    }
    // Tenths of a point to device pixels, then to logical units: a character height.
    POINT pt{0, MulDiv(lf.lfHeight, dc->GetDeviceCaps(LOGPIXELSY), 720)};
    POINT origin{0, 0};
    dc->DPtoLP(&pt);
    dc->DPtoLP(&origin);
    lf.lfHeight = -std::abs(pt.y - origin.y);
    if (screen.m_hDC)
        ::ReleaseDC(nullptr, screen.Detach());
    return CreateFontIndirect(&lf);
}
int CFont::GetLogFont(LOGFONT* logFont) const { return GetObject(sizeof(LOGFONT), logFont); }
CFont* CFont::FromHandle(HFONT h) { return WrapperFor<CFont>(h); }

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits)
{
    return Attach(::CreateBitmap(width, height, planes, bitCount, bits));
}
BOOL CBitmap::CreateBitmapIndirect(const BITMAP* bm)
{
    return bm && CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return dc && Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}
BOOL CBitmap::CreateDiscardableBitmap(CDC* dc, int width, int height)
{
    return CreateCompatibleBitmap(dc, width, height);
}
int CBitmap::GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }

// Returns the bytes copied, at most count, and 0 for a handle that is not a bitmap or a null
// buffer. In one-bit form any pixel that is not black sets its bit.
DWORD CBitmap::GetBitmapBits(DWORD count, LPVOID bits) const
{
    auto* b = LookupAs<Bitmap>(m_hObject, Kind::Bitmap);
    if (!b || !bits)
        return 0;
    int w = b->surface.width(), h = b->surface.height();
    size_t stride = ((size_t(w) * b->bitsPixel + 15) / 16) * 2;
    std::vector<BYTE> out(stride * h, 0);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(b->surface.constScanLine(y));
        BYTE* o = &out[y * stride];
        for (int x = 0; x < w; ++x) {
            if (b->bitsPixel == 1) {
                if (row[x] & 0xFFFFFF)
                    o[x / 8] |= BYTE(0x80 >> (x % 8));
            } else {
                std::memcpy(o + x * 4, &row[x], 4);
            }
        }
    }
    DWORD n = std::min<DWORD>(count, DWORD(out.size()));
    std::memcpy(bits, out.data(), n);
    return n;
}

DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits)
{
    auto* b = LookupAs<Bitmap>(m_hObject, Kind::Bitmap);
    if (!b || !bits)
        return 0;
    LoadDdbBits(*b, static_cast<const BYTE*>(bits), count);
    return count;
}

SIZE CBitmap::GetBitmapDimension() const { return {0, 0}; }
CBitmap* CBitmap::FromHandle(HBITMAP h) { return WrapperFor<CBitmap>(h); }

CPalette* CPalette::FromHandle(HPALETTE h) { return WrapperFor<CPalette>(h); }
CRgn* CRgn::FromHandle(HRGN h) { return WrapperFor<CRgn>(h); }

HGDIOBJ GetStockObject(int index)
{
    Object* o = Stock(index);
    return o ? static_cast<HGDIOBJ>(o) : nullptr;
}

// FALSE for unknown, stock and still-selected objects.
BOOL DeleteObject(HGDIOBJ h) { return gdi::Unregister(h) ? TRUE : FALSE; }

DWORD GetObjectType(HGDIOBJ h)
{
    Object* o = Lookup(h);
    if (!o)
        return 0;
    switch (o->kind) {
    case Kind::Pen: return OBJ_PEN;
    case Kind::Brush: return OBJ_BRUSH;
    case Kind::Font: return OBJ_FONT;
    case Kind::Bitmap: return OBJ_BITMAP;
    case Kind::Region: return OBJ_REGION;
    case Kind::Palette: return OBJ_PAL;
    }
    return 0;
}

namespace {

// With no buffer, returns the size needed; otherwise copies the smaller of size and the
// structure's size. A 16-byte LOGPEN asked for with size 8 copies 8 bytes and returns 8; size zero
// or less copies nothing.
template <typename T>
int CopyOut(const T& value, int size, LPVOID buffer)
{
    if (!buffer)
        return sizeof(T);
    int n = std::min<int>(size, sizeof(T));
    if (n <= 0)
        return 0;
    std::memcpy(buffer, &value, n);
    return n;
}

}  // namespace

// A pen reports only its line style, since MakePen keeps cap, join and type apart. A palette
// reports its entry count, and a region nothing.
int GetObject(HGDIOBJ h, int size, LPVOID buffer)
{
    Object* o = Lookup(h);
    if (!o)
        return 0;
    switch (o->kind) {
    case Kind::Pen: {
        auto* p = static_cast<Pen*>(o);
        return CopyOut(LOGPEN{UINT(p->style), {p->width, 0}, p->color}, size, buffer);
    }
    case Kind::Brush: {
        auto* b = static_cast<Brush*>(o);
        return CopyOut(LOGBRUSH{b->style, b->color, UINT_PTR(b->hatch)}, size, buffer);
    }
    case Kind::Font: return CopyOut(static_cast<Font*>(o)->lf, size, buffer);
    case Kind::Bitmap: {
        auto* b = static_cast<Bitmap*>(o);
        BITMAP bm{0, b->surface.width(), b->surface.height(), 0, 1, WORD(b->bitsPixel), nullptr};
        // A DIB section reports its DIB row size and points bmBits at its bits; other bitmaps
        // report rows padded to 16 bits and no bits pointer.
        bm.bmWidthBytes = b->section ? LONG(DibRowBytes(bm.bmWidth, bm.bmBitsPixel))
                                     : LONG(((bm.bmWidth * bm.bmBitsPixel + 15) / 16) * 2);
        if (b->section)
            bm.bmBits = b->bits.data();
        return CopyOut(bm, size, buffer);
    }
    case Kind::Palette: {
        WORD n = WORD(static_cast<Palette*>(o)->entries.size());
        return CopyOut(n, size, buffer);
    }
    case Kind::Region: return 0;
    }
    return 0;
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    // Styles above PS_INSIDEFRAME, such as user-defined or alternate styles, give no pen.
    if ((style & PS_STYLE_MASK) > PS_INSIDEFRAME)
        return nullptr;
    return static_cast<HPEN>(Register(MakePen(style, width, color)));
}

HPEN CreatePenIndirect(const LOGPEN* lp)
{
    return lp ? CreatePen(int(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor) : nullptr;
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD, const DWORD*)
{
    // The user style count and array are not used. A null brush turns the pen into a null pen; any
    // other brush style gives only its colour.
    if (!brush || (style & PS_STYLE_MASK) > PS_INSIDEFRAME)
        return nullptr;
    COLORREF color = brush->lbStyle == BS_NULL ? 0 : brush->lbColor;
    int s = int(style);
    if (brush->lbStyle == BS_NULL)
        s = (s & ~PS_STYLE_MASK) | PS_NULL;
    return static_cast<HPEN>(Register(MakePen(s, int(width), color)));
}

HBRUSH CreateSolidBrush(COLORREF color) { return static_cast<HBRUSH>(Register(MakeBrush(BS_SOLID, color, 0))); }

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    // Hatch indexes outside HS_HORIZONTAL to HS_DIAGCROSS give no brush.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    return static_cast<HBRUSH>(Register(MakeBrush(BS_HATCHED, color, hatch)));
}

HBRUSH CreatePatternBrush(HBITMAP hbm)
{
    auto* bm = LookupAs<Bitmap>(hbm, Kind::Bitmap);
    if (!bm)
        return nullptr;
    auto b = MakeBrush(BS_PATTERN, 0, 0);
    if (bm->section)
        bm->PullFromBits();
    b->pattern = bm->surface.copy(0, 0, std::min(bm->surface.width(), 64), std::min(bm->surface.height(), 64));
    b->monoPattern = bm->bitsPixel == 1;
    return static_cast<HBRUSH>(Register(std::move(b)));
}

HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage)
{
    if (!packedDib)
        return nullptr;
    // The caller gives no size: trust the header, as the platform does, but bound it.
    auto format = ParseDibInfo(packedDib, 1 << 20, usage, nullptr);
    // Only uncompressed DIBs make a pattern; unlike CreatePatternBrush, the decoded picture is not
    // cut to 64 x 64.
    if (!format || format->compression != BI_RGB)
        return nullptr;
    auto b = MakeBrush(BS_DIBPATTERN, 0, 0);
    const BYTE* bits = static_cast<const BYTE*>(packedDib) + format->headerBytes;
    b->pattern = DecodeDib(*format, bits, format->imageBytes);
    b->monoPattern = false;
    if (b->pattern.isNull())
        return nullptr;
    return static_cast<HBRUSH>(Register(std::move(b)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb)
{
    if (!lb)
        return nullptr;
    switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    case BS_NULL: return static_cast<HBRUSH>(Register(MakeBrush(BS_NULL, 0, 0)));
    case BS_HATCHED: return CreateHatchBrush(int(lb->lbHatch), lb->lbColor);
    // For a pattern brush the hatch field carries the bitmap handle; DIB pattern and any other
    // styles give null.
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
    default: return nullptr;
    }
}

HFONT CreateFontIndirect(const LOGFONT* logFont)
{
    if (!logFont)
        return nullptr;
    auto f = std::make_unique<Font>();
    f->lf = *logFont;
    // The face name always ends inside the array, even when the caller filled all of it.
    f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(Register(std::move(f)));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits)
{
    UINT depth = planes * bitCount;
    // Depths 1, 24 and 32 are kept; zero becomes 1 and any other depth 32. For example 1 plane at
    // 8 bits is stored as 32.
    if (depth != 1 && depth != 24 && depth != 32)
        depth = depth <= 1 ? 1 : 32;
    auto b = MakeBitmap(width, height, int(depth));
    if (!b)
        return nullptr;
    if (bits) {
        // The caller gives no size, so the bits are taken to fill stride x height bytes at the
        // stored depth.
        size_t stride = ((size_t(width) * depth + 15) / 16) * 2;
        LoadDdbBits(*b, static_cast<const BYTE*>(bits), stride * height);
    }
    return static_cast<HBITMAP>(Register(std::move(b)));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    Dc* dc = LookupDc(hdc);
    if (!dc)
        return nullptr;
    // A fresh memory DC holds its one-pixel monochrome bitmap, so its compatible bitmaps are monochrome.
    auto b = MakeBitmap(width, height, dc->Mono() ? 1 : 32);
    return b ? static_cast<HBITMAP>(Register(std::move(b))) : nullptr;
}
