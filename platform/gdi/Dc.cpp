/*
 * Keeps every device context as a record in a handle table, and puts the CDC wrapper and the
 * plain-handle calls on top of it. Registering a record fills its empty pen, brush, font and
 * palette slots, and a memory DC's bitmap slot, with stock objects, then counts each one as
 * selected. SelectObject, SaveDC, RestoreDC and deletion keep those counts balanced, which is what
 * lets a bitmap refuse a second memory DC. CDC methods reach the record through Device(), which
 * caches the lookup and repeats it only when the handle changes or some DC is deleted. Attribute
 * changes go to the recorder first, are then stored, and return the old value. Window area DCs get
 * their handle from hooks the window layer installs, and fall back to a screen DC without them.
 */
#include "platform/gdi/Dc.h"

#include "platform/gdi/GdiState.h"
#include "platform/gdi/HandleTable.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/Recorder.h"

#include <atomic>
#include <cstdlib>

namespace gdi {
namespace {

using DcTable = HandleTable<HDC, Dc>;

// Counts the DCs deleted: a device pointer kept from before a deletion may be stale.
std::atomic<uint64_t> deletions{1};

// Adds delta to an object's selection count; every caller here passes 1 or -1. An empty slot, such
// as a non-memory DC's bitmap, is skipped.
void Retain(Object* o, int delta)
{
    if (o)
        o->selections += delta;
}

}  // namespace

// Applies one delta to every object slot of an attribute set. Each full set in a DC, live or
// saved, holds one count on each object it names, so a set is retained when it is created or
// copied and released when it is dropped.
void RetainAll(Attributes& a, int delta)
{
    Retain(a.pen, delta);
    Retain(a.brush, delta);
    Retain(a.font, delta);
    Retain(a.bitmap, delta);
    Retain(a.palette, delta);
}

Dc* LookupDc(HDC h) { return DcTable::Instance().Find(h); }

// Takes ownership of the record and returns its new handle. Slots the caller already set are kept;
// only empty ones get stock objects.
HDC RegisterDc(std::unique_ptr<Dc> dc)
{
    auto& a = dc->a;
    if (!a.pen)
        a.pen = static_cast<Pen*>(Stock(BLACK_PEN));
    if (!a.brush)
        a.brush = static_cast<Brush*>(Stock(WHITE_BRUSH));
    if (!a.font)
        a.font = static_cast<Font*>(Stock(SYSTEM_FONT));
    if (!a.palette)
        a.palette = static_cast<Palette*>(Stock(DEFAULT_PALETTE));
    if (dc->kind == DcKind::Memory && !a.bitmap)
        a.bitmap = static_cast<Bitmap*>(Stock(kStockMonoBitmap));
    // Every slot is counted here, stock defaults and caller-set objects alike, so UnregisterDc can
    // release all of them the same way.
    RetainAll(a, 1);
    return DcTable::Instance().Add(std::move(dc));
}

// Returns at once for a handle the table does not hold, so deleting the same handle twice only
// acts the first time.
void UnregisterDc(HDC h)
{
    std::unique_ptr<Dc> dc = DcTable::Instance().Take(h);
    if (!dc)
        return;
    // Bumped before anything is released, so any CDC whose cached Device() pointer names this
    // record looks it up again on its next call; the release order pairs with the acquire load in
    // CDC::Device.
    deletions.fetch_add(1, std::memory_order_release);
    RetainAll(dc->a, -1);
    // Each saved state holds its own counts from SaveDC, so every saved state is released along
    // with the live attributes.
    for (auto& s : dc->saved)
        RetainAll(s, -1);
    // The FromHandle wrapper is owned by the record and is destroyed with it when dc leaves scope;
    // its handles are cleared before that happens.
    if (dc->wrapper)
        dc->wrapper->m_hDC = dc->wrapper->m_hAttribDC = nullptr;
}

// With a null target, as GetDC passes, this function sets no width or height.
HDC CreateSurfaceDc(QImage* target, DcKind kind)
{
    auto dc = std::make_unique<Dc>();
    dc->kind = kind;
    dc->target = target;
    if (target) {
        dc->width = target->width();
        dc->height = target->height();
    }
    return RegisterDc(std::move(dc));
}

}  // namespace gdi

using namespace gdi;

namespace {

// A function-local static, so the hooks exist before any window DC is built, whatever the order of
// static initialisation.
WindowDcHooks& windowHooks()
{
    static WindowDcHooks hooks;
    return hooks;
}

// Selects the object into dc, whose handle is hdc.
HGDIOBJ SelectInto(Dc* dc, HDC hdc, HGDIOBJ hObject)
{
    // Null when either the DC or the object handle is unknown; otherwise the previous object in
    // the matching slot, or a region code for a region.
    Object* o = Lookup(hObject);
    if (!dc || !o)
        return nullptr;
    RecordSelect(hdc, hObject);
    // Counts the new object before releasing the old one, so selecting the object already in the
    // slot leaves its count unchanged. Returns the previous object as a handle, or null if the
    // slot was empty.
    auto swap = [&](auto*& slot) -> HGDIOBJ {
        using T = std::remove_reference_t<decltype(*slot)>;
        Object* old = slot;
        slot = static_cast<T*>(o);
        o->selections += 1;
        if (old)
            old->selections -= 1;
        return old;
    };
    switch (o->kind) {
    case Kind::Pen: return swap(dc->a.pen);
    case Kind::Brush: return swap(dc->a.brush);
    case Kind::Font: return swap(dc->a.font);
    case Kind::Palette: return swap(dc->a.palette);
    case Kind::Bitmap:
        // A bitmap goes into one memory DC at a time.
        if (dc->kind != DcKind::Memory || (o->selections > 0 && !o->stock && dc->a.bitmap != o))
            return nullptr;
        // The check above lets a stock bitmap, or the bitmap this DC already holds, through even
        // though it is counted. Reselecting the held bitmap adds and removes one count on the same
        // object.
        return swap(dc->a.bitmap);
    case Kind::Region: {
        // Regions are not counted and leave no previous object to return; only the clip attribute
        // changes.
        dc->a.clip = static_cast<Region*>(o)->rgn;
        // Returns a region code in place of a handle: more than one rectangle gives COMPLEXREGION,
        // and one or none gives SIMPLEREGION.
        return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(dc->a.clip->rectCount() > 1 ? COMPLEXREGION
                                                                                            : SIMPLEREGION));
    }
    }
    // An object kind with no slot here selects nothing.
    return nullptr;
}

}  // namespace

// Copies the whole struct, so a hook left null in the argument becomes null here too.
void SetWindowDcHooks(const WindowDcHooks& hooks) { windowHooks() = hooks; }

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CWindowAreaDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CWindowAreaDC)
IMPLEMENT_DYNAMIC(CWindowDC, CWindowAreaDC)
IMPLEMENT_DYNAMIC(CPaintDC, CWindowAreaDC)

HDC CreateCompatibleDC(HDC hdc)
{
    auto dc = std::make_unique<Dc>();
    dc->kind = DcKind::Memory;
    // A null or unknown source leaves the new memory DC's resolution and size as the record starts
    // them. A known one passes its dpi and size on.
    if (Dc* src = LookupDc(hdc)) {
        dc->dpiX = src->dpiX;
        dc->dpiY = src->dpiY;
        dc->width = src->width;
        dc->height = src->height;
    }
    // RegisterDc gives the new memory DC the stock monochrome bitmap until another is selected.
    return RegisterDc(std::move(dc));
}

BOOL DeleteDC(HDC hdc)
{
    // Checked first so that an unknown handle returns FALSE, since UnregisterDc gives no result of
    // its own.
    if (!LookupDc(hdc))
        return FALSE;
    UnregisterDc(hdc);
    return TRUE;
}

// The window is ignored: every call makes a new screen DC with no target surface, and ReleaseDC
// must delete it.
HDC GetDC(HWND) { return CreateSurfaceDc(nullptr, DcKind::Screen); }
// Ignores the window and deletes the DC, returning 1 on success and 0 for an unknown handle.
int ReleaseDC(HWND, HDC hdc) { return DeleteDC(hdc); }

CDC::~CDC()
{
    // Only a DC taken by Attach is deleted here. Wrappers from FromHandle and window DCs never set
    // m_owned.
    if (m_owned)
        DeleteDC();
}

Dc* CDC::Device() const
{
    const uint64_t removals = deletions.load(std::memory_order_acquire);
    // deletions starts at 1 and a new wrapper's epoch at 0, so the first call always looks the
    // handle up. After that, a changed m_hDC or any deletion since the last lookup forces a fresh
    // one, because the deleted record could be this one.
    if (m_hDC != m_deviceHandle || removals != m_deviceEpoch) {
        m_device = LookupDc(m_hDC);
        m_deviceHandle = m_hDC;
        m_deviceEpoch = removals;
    }
    return m_device;
}

CDC* CDC::FromHandle(HDC hDC)
{
    Dc* dc = LookupDc(hDC);
    if (!dc)
        return nullptr;
    // The wrapper is made once per record and kept in it, so repeated calls for one handle return
    // the same object until UnregisterDc destroys it with the record.
    if (!dc->wrapper) {
        dc->wrapper = std::make_unique<CDC>();
        dc->wrapper->m_hDC = dc->wrapper->m_hAttribDC = hDC;
        // m_owned stays false, so destroying this wrapper never deletes the DC.
        dc->wrapper->m_bPrinting = dc->kind == DcKind::Printer;
    }
    return dc->wrapper.get();
}

BOOL CDC::Attach(HDC hDC)
{
    Dc* dc = LookupDc(hDC);
    if (!dc)
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    m_bPrinting = dc->kind == DcKind::Printer;
    // From here on the destructor deletes the DC.
    m_owned = true;
    return TRUE;
}

// Gives up ownership without deleting anything, and returns the handle the wrapper held, which may
// be null.
HDC CDC::Detach()
{
    HDC h = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    m_owned = false;
    return h;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // Detach runs first, so the wrapper holds no handle when the table entry goes. The DC is
    // deleted whether or not this wrapper owned it.
    return ::DeleteDC(Detach());
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    // A null source wrapper passes a null handle, which gives a memory DC with no resolution or
    // size copied from anywhere.
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::CreateIC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const void* initData)
{
    return CreateDC(driver, device, output, initData);
}

int CDC::SaveDC()
{
    Dc* dc = Device();
    if (!dc)
        return 0;
    RecordBare(m_hDC, EMR_SAVEDC);
    // The saved copy takes its own count on each object, so later selections into the live state
    // cannot release objects the saved state still names.
    dc->saved.push_back(dc->a);
    RetainAll(dc->a, 1);
    // Returns the new depth, counting from 1; 0 means there is no device.
    return int(dc->saved.size());
}

BOOL CDC::RestoreDC(int savedDC)
{
    Dc* dc = Device();
    if (!dc)
        return FALSE;
    int n = int(dc->saved.size());
    // Positive values count from the first save and negative ones back from the latest. With three
    // saved states, 2 and -2 both give index 1, and -1 gives index 2. Zero or anything out of
    // range fails without recording.
    int index = savedDC < 0 ? n + savedDC : savedDC - 1;
    if (index < 0 || index >= n)
        return FALSE;
    RecordValue(m_hDC, EMR_RESTOREDC, DWORD(savedDC));
    // The live counts are released, and the chosen state's counts pass to the live attributes
    // unchanged.
    RetainAll(dc->a, -1);
    dc->a = dc->saved[size_t(index)];
    // States saved after the chosen one are released, and the chosen one is dropped too, so
    // restoring index 1 of three leaves one saved state.
    for (int i = index + 1; i < n; ++i)
        RetainAll(dc->saved[size_t(i)], -1);
    dc->saved.resize(size_t(index));
    return TRUE;
}

int CDC::GetDeviceCaps(int index) const
{
    // Measured on the attribute DC when one is set, otherwise on the output DC.
    Dc* dc = LookupDc(m_hAttribDC ? m_hAttribDC : m_hDC);
    if (!dc)
        return 0;
    bool printer = dc->kind == DcKind::Printer;
    switch (index) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY: return printer ? DT_RASPRINTER : dc->kind == DcKind::Metafile ? DT_METAFILE : DT_RASDISPLAY;
    // Millimetres from pixels and dots per inch: a width of 816 at 96 dpi gives MulDiv(816, 254,
    // 960) = 216.
    case HORZSIZE: return MulDiv(dc->width, 254, dc->dpiX * 10);
    case VERTSIZE: return MulDiv(dc->height, 254, dc->dpiY * 10);
    case HORZRES:
    // The physical and printable sizes are the same value here, and both offsets are 0.
    case PHYSICALWIDTH: return dc->width;
    case VERTRES:
    case PHYSICALHEIGHT: return dc->height;
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: return 0;
    case BITSPIXEL: return printer ? 24 : 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case SIZEPALETTE: return 0;
    // Printers add banding and scaling; other devices add flood fill instead.
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB |
               (printer ? RC_BANDING | RC_SCALING : RC_FLOODFILL);
    case LOGPIXELSX: return dc->dpiX;
    case LOGPIXELSY: return dc->dpiY;
    default: return 0;
    }
}

// Null when this wrapper has no device or hObject is not a known object.
HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) { return SelectInto(Device(), m_hDC, hObject); }

CGdiObject* CDC::SelectStockObject(int index)
{
    return CGdiObject::FromHandle(SelectObject(::GetStockObject(index)));
}

CPen* CDC::SelectObject(CPen* pen)
{
    // A null wrapper selects nothing and returns null. Otherwise this returns the previous pen
    // through FromHandle, passing it null when the selection failed.
    return pen ? CPen::FromHandle(static_cast<HPEN>(SelectObject(pen->m_hObject))) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return brush ? CBrush::FromHandle(static_cast<HBRUSH>(SelectObject(brush->m_hObject))) : nullptr;
}

CFont* CDC::SelectObject(CFont* font)
{
    return font ? CFont::FromHandle(static_cast<HFONT>(SelectObject(font->m_hObject))) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return bitmap ? CBitmap::FromHandle(static_cast<HBITMAP>(SelectObject(bitmap->m_hObject))) : nullptr;
}

// Regions go through SelectClipRgn, so the result is its region code and not a wrapper.
int CDC::SelectObject(CRgn* rgn) { return SelectClipRgn(rgn); }

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hObject) { return SelectInto(LookupDc(hdc), hdc, hObject); }

// FromHandle creates the wrapper on first use, so this also creates one for a DC that is only ever
// used through handles.
int GetDeviceCaps(HDC hdc, int index) { return CDC::FromHandle(hdc) ? CDC::FromHandle(hdc)->GetDeviceCaps(index) : 0; }

// The background flag is ignored; a palette is selected and counted in its slot like any other
// object.
CPalette* CDC::SelectPalette(CPalette* palette, BOOL)
{
    return palette ? CPalette::FromHandle(static_cast<HPALETTE>(SelectObject(palette->m_hObject))) : nullptr;
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) { return static_cast<HPALETTE>(SelectObject(hdc, palette)); }
// No palette work is done; both forms return 0.
UINT RealizePalette(HDC) { return 0; }
UINT CDC::RealizePalette() { return 0; }

CPen* CDC::GetCurrentPen() const
{
    Dc* dc = Device();
    return dc ? CPen::FromHandle(static_cast<HPEN>(static_cast<HGDIOBJ>(dc->a.pen))) : nullptr;
}
CBrush* CDC::GetCurrentBrush() const
{
    Dc* dc = Device();
    return dc ? CBrush::FromHandle(static_cast<HBRUSH>(static_cast<HGDIOBJ>(dc->a.brush))) : nullptr;
}
CFont* CDC::GetCurrentFont() const
{
    Dc* dc = Device();
    return dc ? CFont::FromHandle(static_cast<HFONT>(static_cast<HGDIOBJ>(dc->a.font))) : nullptr;
}
CBitmap* CDC::GetCurrentBitmap() const
{
    Dc* dc = Device();
    // Only memory DCs get a bitmap from RegisterDc, so this slot is checked, unlike the others,
    // which registration always fills.
    return dc && dc->a.bitmap ? CBitmap::FromHandle(static_cast<HBITMAP>(static_cast<HGDIOBJ>(dc->a.bitmap)))
                              : nullptr;
}
CPalette* CDC::GetCurrentPalette() const
{
    Dc* dc = Device();
    return dc ? CPalette::FromHandle(static_cast<HPALETTE>(static_cast<HGDIOBJ>(dc->a.palette))) : nullptr;
}

COLORREF CDC::GetNearestColor(COLORREF color) const
{
    Dc* dc = Device();
    // DeviceColor gives the colour as this device's surface would hold it; CLR_INVALID is returned
    // when there is no device.
    return dc ? ToColorRef(DeviceColor(*dc, color)) : CLR_INVALID;
}

// Defines a setter and getter pair for each attribute. The setter returns 0 without recording when
// there is no device or when Valid, an expression in value, is false. Otherwise it records the new
// value, stores it and returns the old one. A SetBkMode(5) is therefore rejected: it returns 0 and
// leaves the mode as it was.
#define VANTREL_DC_ATTRIBUTE(Type, Set, Get, field, Valid, Record) \
    Type CDC::Set(Type value)                                      \
    {                                                              \
        Dc* dc = Device();                                         \
        if (!dc || !(Valid))                                       \
            return 0;                                              \
        RecordValue(m_hDC, Record, DWORD(value));                  \
        Type old = dc->a.field;                                    \
        dc->a.field = value;                                       \
        return old;                                                \
    }                                                              \
    Type CDC::Get() const                                          \
    {                                                              \
        Dc* dc = Device();                                         \
        return dc ? dc->a.field : 0;                               \
    }
// Colours and text alignment accept any value; the other attributes accept only their listed
// constants or ranges.
VANTREL_DC_ATTRIBUTE(COLORREF, SetTextColor, GetTextColor, textColor, true, EMR_SETTEXTCOLOR)
VANTREL_DC_ATTRIBUTE(COLORREF, SetBkColor, GetBkColor, bkColor, true, EMR_SETBKCOLOR)
VANTREL_DC_ATTRIBUTE(int, SetBkMode, GetBkMode, bkMode, value == OPAQUE || value == TRANSPARENT, EMR_SETBKMODE)
VANTREL_DC_ATTRIBUTE(int, SetROP2, GetROP2, rop2, value >= R2_BLACK && value <= R2_WHITE, EMR_SETROP2)
VANTREL_DC_ATTRIBUTE(int, SetPolyFillMode, GetPolyFillMode, polyFillMode, value == ALTERNATE || value == WINDING,
                     EMR_SETPOLYFILLMODE)
VANTREL_DC_ATTRIBUTE(int, SetStretchBltMode, GetStretchBltMode, stretchMode, value >= BLACKONWHITE && value <= HALFTONE,
                     EMR_SETSTRETCHBLTMODE)
VANTREL_DC_ATTRIBUTE(UINT, SetTextAlign, GetTextAlign, textAlign, true, EMR_SETTEXTALIGN)
VANTREL_DC_ATTRIBUTE(int, SetArcDirection, GetArcDirection, arcDirection,
                     value == AD_COUNTERCLOCKWISE || value == AD_CLOCKWISE, EMR_SETARCDIRECTION)
#undef VANTREL_DC_ATTRIBUTE

COLORREF SetTextColor(HDC hdc, COLORREF c) { CDC* dc = CDC::FromHandle(hdc); return dc ? dc->SetTextColor(c) : CLR_INVALID; }
// An unknown handle gives CLR_INVALID for colours and 0 for modes.
COLORREF SetBkColor(HDC hdc, COLORREF c) { CDC* dc = CDC::FromHandle(hdc); return dc ? dc->SetBkColor(c) : CLR_INVALID; }
int SetBkMode(HDC hdc, int mode) { CDC* dc = CDC::FromHandle(hdc); return dc ? dc->SetBkMode(mode) : 0; }
int SetStretchBltMode(HDC hdc, int mode) { CDC* dc = CDC::FromHandle(hdc); return dc ? dc->SetStretchBltMode(mode) : 0; }

CPoint CDC::SetBrushOrg(int x, int y)
{
    Dc* dc = Device();
    if (!dc)
        return {0, 0};
    // Recorded before the change; any origin is accepted.
    RecordPoint(m_hDC, EMR_SETBRUSHORGEX, {x, y});
    POINT old = dc->a.brushOrg;
    dc->a.brushOrg = {x, y};
    // Returns the previous origin, or (0, 0) when there is no device.
    return old;
}

CPoint CDC::GetBrushOrg() const
{
    Dc* dc = Device();
    return dc ? dc->a.brushOrg : POINT{0, 0};
}

CWindowAreaDC::CWindowAreaDC(CWnd* wnd, int kind) : m_pWnd(wnd), m_kind(kind)
{
    HDC h = nullptr;
    // The acquire hook may supply the handle and fill m_paintRect.
    if (windowHooks().acquire)
        h = windowHooks().acquire(wnd, kind, &m_paintRect);
    // With no hook, or when the hook returns null, a screen DC from GetDC is used, which has no
    // target surface.
    if (!h)
        h = ::GetDC(nullptr);
    // The handle is not attached, so m_owned stays false and handing the handle back is left to
    // this class's destructor.
    m_hDC = m_hAttribDC = h;
}

CWindowAreaDC::~CWindowAreaDC()
{
    HDC h = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    // Only a Window-kind record goes back through the release hook. Anything else, including the
    // fallback screen DC, is deleted here.
    if (windowHooks().release && LookupDc(h) && LookupDc(h)->kind == DcKind::Window)
        windowHooks().release(m_pWnd, h, m_kind);
    else
        ::DeleteDC(h);
}
