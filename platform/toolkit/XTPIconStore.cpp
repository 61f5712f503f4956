/*
 * Keeps command icons as strips of bitmap images loaded into image lists, maps each command id to
 * a list and an index, and draws icons normal or greyed. Small icons load at once from tool bar or
 * bitmap resources. A tool bar's large strip is only recorded, and loads on the first lookup that
 * asks for a large icon.
 */
#include "platform/toolkit/XTPIconStore.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Resources.h"

#include <utility>

namespace {

// How much of a disabled icon's grey shows over the bar.
constexpr DWORD kDisabledAlpha = 128;

} // namespace

CXTPIconStore::~CXTPIconStore() = default;

BOOL CXTPIconStore::SetIcons(UINT toolBarId)
{
    const ToolBarTemplate* t = FindToolBarResource(toolBarId);
    if (!t)
        return FALSE;
    std::vector<UINT> ids;
    // Zero entries are skipped, so the nth nonzero id pairs with the nth image of the strip.
    for (UINT id : t->items)
        if (id != 0)
            ids.push_back(id);
    if (!SetIcons(toolBarId, ids.data(), static_cast<int>(ids.size()), CSize(t->width, t->height)))
        return FALSE;
    // The large strip is queued only after the small one loaded.
    m_largeToLoad.push_back(LargeStrip{toolBarId, std::move(ids)});
    return TRUE;
}

void CXTPIconStore::LoadLargeIcons() const
{
    // exchange empties the queue first, so each strip is tried once, even when its large bitmap is
    // missing.
    for (const LargeStrip& strip : std::exchange(m_largeToLoad, {})) {
        const std::vector<BYTE>* large = FindBinaryResource(ResourceKind::Bitmap, LargeToolBarBitmapName(strip.toolBarId));
        if (large)
            AddStrip(LoadBitmapFromFile(large), strip.ids.data(), static_cast<int>(strip.ids.size()), CSize(32, 32),
                     RGB(192, 192, 192), m_largeIcons);
    }
}

BOOL CXTPIconStore::SetIcons(UINT bitmapId, const UINT* ids, int count, CSize size, COLORREF mask)
{
    return AddStrip(AfxLoadBitmapResource(bitmapId), ids, count, size, mask, m_icons);
}

BOOL CXTPIconStore::AddStrip(HBITMAP bitmap, const UINT* ids, int count, CSize size, COLORREF mask, Icons& icons) const
{
    if (!bitmap)
        return FALSE;
    // The bitmap is deleted on every path from here, since the image list copies the images it
    // adds.
    if (count <= 0 || !ids) {
        ::DeleteObject(bitmap);
        return FALSE;
    }
    auto list = std::make_unique<CImageList>();
    BOOL ok = list->Create(size.cx, size.cy, ILC_COLOR24 | ILC_MASK, 0, 1) &&
              ::ImageList_AddMasked(list->GetSafeHandle(), bitmap, mask) >= 0;
    ::DeleteObject(bitmap);
    if (!ok)
        return FALSE;
    int available = list->GetImageCount();
    // Ids past the number of images get no icon. A later strip overwrites an earlier entry for the
    // same id.
    for (int i = 0; i < count && i < available; ++i)
        icons[ids[i]] = Icon{list.get(), i};
    // The lists live as long as the store, because each Icon holds a raw pointer into one.
    m_lists.push_back(std::move(list));
    return TRUE;
}

const CXTPIconStore::Icon* CXTPIconStore::Find(UINT commandId, BOOL large) const
{
    if (large) {
        LoadLargeIcons();
        if (auto it = m_largeIcons.find(commandId); it != m_largeIcons.end())
            return &it->second;
    }
    // A large request with no large icon falls back to the small one.
    auto it = m_icons.find(commandId);
    return it == m_icons.end() ? nullptr : &it->second;
}

BOOL CXTPIconStore::DrawIcon(CDC* dc, UINT commandId, CPoint point, BOOL large, BOOL enabled) const
{
    const Icon* icon = Find(commandId, large);
    if (!icon || !dc)
        return FALSE;
    IMAGELISTDRAWPARAMS params;
    params.himl = icon->list->GetSafeHandle();
    params.i = icon->index;
    params.hdcDst = dc->m_hDC;
    params.x = point.x;
    params.y = point.y;
    params.fStyle = ILD_TRANSPARENT;
    // A disabled icon is drawn greyed and blended at kDisabledAlpha over what is already there.
    params.fState = enabled ? ILS_NORMAL : ILS_SATURATE | ILS_ALPHA;
    params.Frame = kDisabledAlpha;
    return ImageList_DrawIndirect(&params);
}

CSize CXTPIconStore::GetIconSize(UINT commandId, BOOL large) const
{
    const Icon* icon = Find(commandId, large);
    // An unknown command reports 16 by 16. A large request that fell back reports the small icon's
    // size.
    if (!icon)
        return CSize(16, 16);
    int cx = 16, cy = 16;
    ::ImageList_GetIconSize(icon->list->GetSafeHandle(), &cx, &cy);
    return CSize(cx, cy);
}
