/*
 * Keeps image lists behind handles in a process-wide table. Each list has one cell size and a
 * vector of entries, each a colour bitmap of that size plus, for masked lists, a monochrome mask.
 * Bitmaps added as strips are cut into cells from left to right. The mask comes from a given mask
 * bitmap or a key colour, or is made all opaque, and the picture is blacked out under it, so
 * drawing can AND the mask and XOR the picture. Icons are drawn into new cells, and cells leave as
 * new icons through CreateIconIndirect; CImageList wraps one handle and forwards to these
 * functions.
 */
#include "platform/gdi/ImageList.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiState.h"
#include "platform/gdi/HandleTable.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/MaskedDraw.h"

#include <algorithm>


namespace {

// Both bitmaps belong to the list, which deletes them on removal, on replacement and when it is
// destroyed.
struct Entry {
    HBITMAP image = nullptr;  // colour, black where the mask is set
    HBITMAP mask = nullptr;   // monochrome, white where transparent; null without ILC_MASK
};

struct List {
    int width = 0;
    int height = 0;
    bool masked = false;
    // The colour painted under masked entries when they are drawn without ILD_TRANSPARENT;
    // CLR_NONE paints nothing.
    COLORREF bk = CLR_NONE;
    std::vector<Entry> entries;
    ~List()
    {
        for (Entry& e : entries) {
            ::DeleteObject(e.image);
            ::DeleteObject(e.mask);
        }
    }
};

using ListTable = gdi::HandleTable<HIMAGELIST, List>;

List* Find(HIMAGELIST h) { return ListTable::Instance().Find(h); }

// One cell of a strip into a bitmap of its own, monochrome or colour.
HBITMAP Cut(HDC strip, int x, int width, int height, bool mono)
{
    // A monochrome copy out of the colour strip depends on the strip DC's background colour, which
    // AddStrip sets to the key colour.
    HBITMAP cell = mono ? ::CreateBitmap(width, height, 1, 1, nullptr) : ::CreateBitmap(width, height, 1, 32, nullptr);
    HDC mem = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(mem, cell);
    ::BitBlt(mem, 0, 0, width, height, strip, x, 0, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    return cell;
}

// The mask of a cell's pixels in the key colour, those pixels made black: what a copy to
// monochrome and ClearMasked draw, read straight from the cell instead of mixed pixel by pixel.
// Null where a pixel of the cell is not opaque, which the copies treat apart.
HBITMAP MaskOfColour(HBITMAP cell, QRgb key)
{
    // Changes the cell in place, blacking out the key-coloured pixels.
    gdi::Bitmap* image = gdi::LookupAs<gdi::Bitmap>(cell, gdi::Kind::Bitmap);
    if (!image)
        return nullptr;
    QImage& pixels = image->surface;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        // Any pixel that isn't fully opaque gives null, so the caller falls back to Cut and
        // ClearMasked.
        if (std::any_of(row, row + pixels.width(), [](QRgb c) { return qAlpha(c) != 0xFF; }))
            return nullptr;
    }
    // A new monochrome bitmap starts all black, which is all opaque; only key-coloured pixels turn
    // white.
    HBITMAP mask = ::CreateBitmap(pixels.width(), pixels.height(), 1, 1, nullptr);
    gdi::Bitmap* bits = gdi::LookupAs<gdi::Bitmap>(mask, gdi::Kind::Bitmap);
    for (int y = 0; bits && y < pixels.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        auto* masked = reinterpret_cast<QRgb*>(bits->surface.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if ((row[x] & 0xFFFFFF) == key) {
                masked[x] = qRgb(255, 255, 255);
                row[x] = qRgb(0, 0, 0);
            }
    }
    return mask;
}

// Makes the masked pixels of the image black, so the image can be XORed over the AND mask.
void ClearMasked(const Entry& e, int width, int height)
{
    // Text black and background white make the mask's bits arrive in the colour DC as plain black
    // and white, so white mask pixels clear the image.
    HDC image = ::CreateCompatibleDC(nullptr), mask = ::CreateCompatibleDC(nullptr);
    HGDIOBJ oldImage = ::SelectObject(image, e.image), oldMask = ::SelectObject(mask, e.mask);
    ::SetTextColor(image, RGB(0, 0, 0));
    ::SetBkColor(image, RGB(255, 255, 255));
    ::BitBlt(image, 0, 0, width, height, mask, 0, 0, 0x00220326);  // D and not S
    ::SelectObject(image, oldImage);
    ::SelectObject(mask, oldMask);
    ::DeleteDC(image);
    ::DeleteDC(mask);
}

// The opaque pixels of the entry, in greys when asked, laid over what the destination shows with
// `alpha` of 255: the picture of a command that can't be used now.
void DrawBlended(const List& list, const Entry& e, HDC hdc, int x, int y, bool grey, int alpha)
{
    using gdi::Bitmap, gdi::Kind, gdi::LookupAs;
    const Bitmap* image = LookupAs<Bitmap>(e.image, Kind::Bitmap);
    const Bitmap* mask = e.mask ? LookupAs<Bitmap>(e.mask, Kind::Bitmap) : nullptr;
    // Takes a copy of the destination cell, mixes the picture into it and writes the whole cell
    // back. Mask pixels that aren't black are skipped and keep the destination. Without a picture
    // the cell goes back unchanged.
    HBITMAP behind = ::CreateBitmap(list.width, list.height, 1, 32, nullptr);
    HDC mem = ::CreateCompatibleDC(hdc);
    HGDIOBJ old = ::SelectObject(mem, behind);
    ::BitBlt(mem, 0, 0, list.width, list.height, hdc, x, y, SRCCOPY);
    QImage& out = LookupAs<Bitmap>(behind, Kind::Bitmap)->surface;
    // Rounds to the nearest value: alpha 128 with 255 over 0 gives (32640 + 127) / 255 = 128.
    auto mix = [alpha](int over, int under) { return (over * alpha + under * (255 - alpha) + 127) / 255; };
    for (int row = 0; image && row < list.height; ++row)
        for (int col = 0; col < list.width; ++col) {
            if (mask && (mask->surface.pixel(col, row) & 0xFFFFFF))
                continue;
            QRgb c = image->surface.pixel(col, row);
            if (grey)
                c = qRgb(qGray(c), qGray(c), qGray(c));
            const QRgb d = out.pixel(col, row);
            out.setPixel(col, row, qRgb(mix(qRed(c), qRed(d)), mix(qGreen(c), qGreen(d)), mix(qBlue(c), qBlue(d))));
        }
    ::BitBlt(hdc, x, y, list.width, list.height, mem, 0, 0, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    ::DeleteObject(behind);
}

int AddStrip(List& list, HBITMAP image, HBITMAP mask, const COLORREF* maskColor)
{
    BITMAP info{};
    // Needs a positive cell width and a strip at least one cell wide. Cells of list.height rows
    // are taken across the top of the strip, and columns past the last whole cell are dropped, so
    // a strip 100 wide with cells 16 wide gives 6 entries. Returns the index of the first new
    // entry.
    if (!::GetObject(image, sizeof(info), &info) || list.width <= 0 || info.bmWidth < list.width)
        return -1;
    int first = int(list.entries.size());
    HDC strip = ::CreateCompatibleDC(nullptr), maskStrip = ::CreateCompatibleDC(nullptr);
    HGDIOBJ oldStrip = ::SelectObject(strip, image);
    HGDIOBJ oldMask = mask ? ::SelectObject(maskStrip, mask) : nullptr;
    if (!oldStrip || (mask && !oldMask)) {  // a bitmap still selected into another DC
        ::DeleteDC(strip);
        ::DeleteDC(maskStrip);
        return -1;
    }
    // The key colour becomes the strip's background, which the monochrome copies made by Cut use
    // to find masked pixels.
    if (maskColor)
        ::SetBkColor(strip, *maskColor);
    // Cells reaching below the strip keep black rows that no key colour masks.
    const gdi::Dc* stripDc = gdi::LookupDc(strip);
    const bool keyed = maskColor && !mask && stripDc && info.bmHeight >= list.height;
    // The key is resolved against the strip's DC and cut to 24 bits, matching how MaskOfColour
    // compares pixels.
    const QRgb key = keyed ? gdi::ToRgb(gdi::Resolve(*stripDc, *maskColor)) & 0xFFFFFF : 0;
    for (int x = 0; x + list.width <= info.bmWidth; x += list.width) {
        Entry e;
        e.image = Cut(strip, x, list.width, list.height, false);
        // The key path comes first. When it gives no mask, a mask is cut from the mask bitmap or
        // the keyed strip and the picture is cleared under it. A masked list with neither source
        // gets a blank, opaque mask, and an unmasked list keeps none.
        if (list.masked && keyed)
            e.mask = MaskOfColour(e.image, key);
        if (list.masked && (mask || maskColor) && !e.mask) {
            e.mask = Cut(mask ? maskStrip : strip, x, list.width, list.height, true);
            ClearMasked(e, list.width, list.height);
        } else if (list.masked && !e.mask) {
            e.mask = ::CreateBitmap(list.width, list.height, 1, 1, nullptr);  // all opaque
        }
        list.entries.push_back(e);
    }
    ::SelectObject(strip, oldStrip);
    if (oldMask)
        ::SelectObject(maskStrip, oldMask);
    ::DeleteDC(strip);
    ::DeleteDC(maskStrip);
    return first;
}

}  // namespace

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int, int)
{
    // The initial and grow counts are unused; each side must be between 1 and 4096.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return nullptr;
    auto list = std::make_unique<List>();
    list->width = width;
    list->height = height;
    list->masked = flags & ILC_MASK;
    return ListTable::Instance().Add(std::move(list));
}

// Take's result is dropped at once, which deletes the list and all its bitmaps.
BOOL ImageList_Destroy(HIMAGELIST h) { return ListTable::Instance().Take(h) ? TRUE : FALSE; }

int ImageList_GetImageCount(HIMAGELIST h)
{
    List* list = Find(h);
    return list ? int(list->entries.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST h, int* width, int* height)
{
    List* list = Find(h);
    if (!list || !width || !height)
        return FALSE;
    *width = list->width;
    *height = list->height;
    return TRUE;
}

int ImageList_Add(HIMAGELIST h, HBITMAP image, HBITMAP mask)
{
    List* list = Find(h);
    return list ? AddStrip(*list, image, mask, nullptr) : -1;
}

int ImageList_AddMasked(HIMAGELIST h, HBITMAP image, COLORREF maskColor)
{
    List* list = Find(h);
    return list ? AddStrip(*list, image, nullptr, &maskColor) : -1;
}

int ImageList_ReplaceIcon(HIMAGELIST h, int index, HICON icon)
{
    List* list = Find(h);
    // An index of -1 appends; any other index replaces that entry.
    if (!list || index < -1 || index >= int(list->entries.size()))
        return -1;
    Entry e;
    e.image = ::CreateBitmap(list->width, list->height, 1, 32, nullptr);
    e.mask = ::CreateBitmap(list->width, list->height, 1, 1, nullptr);
    HDC mem = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(mem, e.image);
    // The icon is drawn twice at the list's size: its picture alone into the colour bitmap, then
    // its mask alone into the monochrome one, each part copied plainly as DrawMasked does for a
    // single part.
    bool drawn = ::DrawIconEx(mem, 0, 0, icon, list->width, list->height, 0, nullptr, DI_IMAGE);
    ::SelectObject(mem, e.mask);
    drawn = drawn && ::DrawIconEx(mem, 0, 0, icon, list->width, list->height, 0, nullptr, DI_MASK);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    // On failure both new bitmaps are deleted and the list is left as it was; the old bitmaps go
    // only after both draws have worked.
    if (!drawn) {
        ::DeleteObject(e.image);
        ::DeleteObject(e.mask);
        return -1;
    }
    if (index == -1) {
        list->entries.push_back(e);
        return int(list->entries.size()) - 1;
    }
    ::DeleteObject(list->entries[size_t(index)].image);
    ::DeleteObject(list->entries[size_t(index)].mask);
    list->entries[size_t(index)] = e;
    return index;
}

BOOL ImageList_Remove(HIMAGELIST h, int index)
{
    List* list = Find(h);
    if (!list || index < -1 || index >= int(list->entries.size()))
        return FALSE;
    // An index of -1 removes every entry.
    int from = index == -1 ? 0 : index, to = index == -1 ? int(list->entries.size()) : index + 1;
    for (int i = from; i < to; ++i) {
        ::DeleteObject(list->entries[size_t(i)].image);
        ::DeleteObject(list->entries[size_t(i)].mask);
    }
    list->entries.erase(list->entries.begin() + from, list->entries.begin() + to);
    return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST h, int index, UINT)
{
    List* list = Find(h);
    if (!list || index < 0 || index >= int(list->entries.size()))
        return nullptr;
    const Entry& e = list->entries[size_t(index)];
    // The flags are unused. An entry without a mask lends a temporary all-opaque one.
    // CreateIconIndirect copies both bitmaps, so the temporary can be deleted and the entry's own
    // stay with the list.
    HBITMAP opaque = e.mask ? nullptr : ::CreateBitmap(list->width, list->height, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, e.mask ? e.mask : opaque, e.image};
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(opaque);
    return icon;
}

COLORREF ImageList_SetBkColor(HIMAGELIST h, COLORREF color)
{
    List* list = Find(h);
    if (!list)
        return CLR_NONE;
    // Returns the previous colour, or CLR_NONE for an unknown handle.
    COLORREF old = list->bk;
    list->bk = color;
    return old;
}

BOOL ImageList_Draw(HIMAGELIST h, int index, HDC hdc, int x, int y, UINT style)
{
    List* list = Find(h);
    CDC* dc = CDC::FromHandle(hdc);
    if (!list || !dc || index < 0 || index >= int(list->entries.size()))
        return FALSE;
    const Entry& e = list->entries[size_t(index)];
    // ILD_MASK copies the mask alone; an entry without a mask falls through to normal drawing.
    if ((style & ILD_MASK) && e.mask) {
        gdi::DrawMasked(hdc, x, y, list->width, list->height, nullptr, e.mask, list->width, list->height, DI_MASK);
        return TRUE;
    }
    // The background is filled only for a masked entry with a colour set and ILD_TRANSPARENT not
    // asked. An unmasked entry is copied whole.
    bool transparent = (style & ILD_TRANSPARENT) || list->bk == CLR_NONE;
    if (e.mask && !transparent)
        dc->FillSolidRect(x, y, list->width, list->height, list->bk);
    gdi::DrawMasked(hdc, x, y, list->width, list->height, e.image, e.mask, list->width, list->height,
                    e.mask ? DI_NORMAL : DI_IMAGE);
    return TRUE;
}

BOOL ImageList_DrawIndirect(const IMAGELISTDRAWPARAMS* params)
{
    if (!params)
        return FALSE;
    if (!(params->fState & (ILS_SATURATE | ILS_ALPHA)))
        return ImageList_Draw(params->himl, params->i, params->hdcDst, params->x, params->y, params->fStyle);
    List* list = Find(params->himl);
    if (!list || !CDC::FromHandle(params->hdcDst) || params->i < 0 || params->i >= int(list->entries.size()))
        return FALSE;
    // Frame carries the alpha, capped at 255; fStyle is not used on this path.
    const int alpha = (params->fState & ILS_ALPHA) ? int(std::min<DWORD>(params->Frame, 255)) : 255;
    DrawBlended(*list, list->entries[size_t(params->i)], params->hdcDst, params->x, params->y,
                (params->fState & ILS_SATURATE) != 0, alpha);
    return TRUE;
}

IMPLEMENT_DYNAMIC(CImageList, CObject)

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int width, int height, UINT flags, int initial, int grow)
{
    // Any list already held is destroyed first.
    DeleteImageList();
    m_hImageList = ImageList_Create(width, height, flags, initial, grow);
    return m_hImageList != nullptr;
}

BOOL CImageList::DeleteImageList()
{
    // FALSE when no list is held.
    if (!m_hImageList)
        return FALSE;
    ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
    return TRUE;
}

int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
int CImageList::Add(CBitmap* image, CBitmap* mask)
{
    return image ? ImageList_Add(m_hImageList, *image, mask ? HBITMAP(*mask) : nullptr) : -1;
}
int CImageList::Add(CBitmap* image, COLORREF maskColor)
{
    return image ? ImageList_AddMasked(m_hImageList, *image, maskColor) : -1;
}
int CImageList::Add(HICON icon) { return ImageList_ReplaceIcon(m_hImageList, -1, icon); }
int CImageList::Replace(int index, HICON icon) { return ImageList_ReplaceIcon(m_hImageList, index, icon); }
BOOL CImageList::Remove(int index) { return ImageList_Remove(m_hImageList, index); }
HICON CImageList::ExtractIcon(int index) { return ImageList_GetIcon(m_hImageList, index, ILD_NORMAL); }
COLORREF CImageList::SetBkColor(COLORREF color) { return ImageList_SetBkColor(m_hImageList, color); }
BOOL CImageList::Draw(CDC* dc, int index, POINT point, UINT style)
{
    // A null dc gives FALSE.
    return dc && ImageList_Draw(m_hImageList, index, dc->m_hDC, point.x, point.y, style);
}
