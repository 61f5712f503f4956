/*
 * Implements the page view's lookups, the scoped defaults folder, drawing for the box object, and
 * helpers that list property ids and build bitmap files. Each CTestPageView installs a resolver
 * that turns the CHyperRunView pointer objects receive, made by the view's conversion operator,
 * back into the view.
 */
#include "PageTestKit.h"

#include "objects/PropOb.h"
#include "objects/ViewSettings.h"
#include "platform/gdi/Dc.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

IMPLEMENT_DYNCREATE(CTestBoxOb, CHyperOb)

namespace {
CObjectHost* ResolveHost(const CHyperRunView* view)
{
    // The reverse of operator CHyperRunView*, so the pointer must have come from that operator.
    return reinterpret_cast<CTestPageView*>(const_cast<CHyperRunView*>(view));
}
}

CTestPageView::CTestPageView()
{
    SetObjectHostResolver(ResolveHost);
}

CTestPageView::~CTestPageView() = default;

CScopedDefaultsFolder::CScopedDefaultsFolder(const char* sub)
    : m_previous(GetViewSettings().m_objectFileFolder)
{
    char pattern[] = "/tmp/vantrel-defaults-XXXXXX";
    // mkdtemp fills in the X's of the writable array in place, and returns null on failure.
    if (!mkdtemp(pattern))
        throw std::runtime_error("no temporary folder");
    m_root = pattern;
    GetViewSettings().m_objectFileFolder = (m_root + "/" + sub).c_str();
}

CScopedDefaultsFolder::~CScopedDefaultsFolder()
{
    GetViewSettings().m_objectFileFolder = m_previous;
    std::error_code ignored;
    // The error_code overload keeps a failed cleanup from throwing out of the destructor.
    std::filesystem::remove_all(m_root, ignored);
}

BOOL CTestPageView::GetPageFont(LOGFONT* font) const
{
    // An empty face means the page has no font, so objects fall back to the program default.
    if (pageFont.lfFaceName[0] == '\0')
        return FALSE;
    *font = pageFont;
    return TRUE;
}

BOOL CTestPageView::GetDefaultColors(COLORREF* back, COLORREF* fore) const
{
    if (!useDefaultColors)
        return FALSE;
    *back = defaultBack;
    *fore = defaultFore;
    return TRUE;
}

CHyperBaseOb* CTestPageView::FindObject(const CString& code, const CHyperBaseOb* except) const
{
    auto found = std::find_if(
        objects.begin(), objects.end(), [&](CHyperBaseOb* o) { return o != except && o->Code == code; });
    return found == objects.end() ? nullptr : *found;
}

// Appends to codes without clearing them, skipping except and adding otherCodes.
void CTestPageView::GetCodesInUse(CStringArray& codes, const CHyperBaseOb* except) const
{
    for (CHyperBaseOb* object : objects) {
        if (object != except)
            codes.Add(object->Code);
    }
    for (const CString& code : otherCodes)
        codes.Add(code);
}

void CTestPageView::LogicalToDevice(POINT* points, int count) const
{
    for (int i = 0; i < count; ++i) {
        // Scales by zoom over 100 with rounding: at zoom 150, x 10 becomes 15.
        points[i].x = MulDiv(points[i].x, zoom, 100);
        points[i].y = MulDiv(points[i].y, zoom, 100);
    }
}

void CTestBoxOb::Draw(CDC* dc)
{
    COLORREF back;
    GetBackColor(&back);
    CRect rect;
    dc->FillSolidRect(GetRect(&rect, nullptr), back);
}

std::vector<UINT> PropertyNameIds(const CObArray& list)
{
    std::vector<UINT> ids;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        ids.push_back(static_cast<CPropOb*>(list.GetAt(i))->GetNameId());
    return ids;
}

const std::vector<UINT>& BasePropertyIds()
{
    static const std::vector<UINT> ids = { 27142, 27136, 27137, 27138, 27139, 27381, 27380, 27390, 27154, 27155,
        27158, 27455, 27049, 27433, 27466, 27468 };
    return ids;
}

std::vector<BYTE> BitmapFile(int width, int height, const std::vector<COLORREF>& pixels)
{
    // Rows are padded to 4 bytes: width 5 gives 15 bytes, padded to 16.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    // 54 is the 14-byte file header plus the 40-byte info header.
    const DWORD fileSize = 54 + static_cast<DWORD>(rowBytes * height);
    auto dword = [](DWORD v) { return std::vector<BYTE>{ BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24) }; };
    std::vector<BYTE> file = { 'B', 'M' };
    // After "BM" come the file size, a reserved zero, the pixel offset 54, the info header size
    // 40, the width and the height.
    for (DWORD v : { fileSize, 0u, 54u, 40u, static_cast<DWORD>(width), static_cast<DWORD>(height) })
        for (BYTE b : dword(v))
            file.push_back(b);
    // Planes 1 and 24 bits per pixel, as two 16-bit values; the resize zero-fills the rest of the
    // header.
    file.insert(file.end(), { 1, 0, 24, 0 });
    file.resize(54, 0);
    // A positive height stores rows bottom-up, so the top row given first is written last.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            COLORREF c = pixels[static_cast<size_t>(y * width + x)];
            // Pixels are stored in blue, green, red order.
            file.insert(file.end(), { GetBValue(c), GetGValue(c), GetRValue(c) });
        }
        file.resize(file.size() + static_cast<size_t>(rowBytes - width * 3), 0);
    }
    return file;
}
