// Device contexts over window images, and the hooks that give CPaintDC, CClientDC and
// CWindowDC their window.
#include "platform/ui/WindowDC.h"

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiState.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/Wnd.h"

#include <map>
#include <utility>

namespace ui {
namespace {

// Kept from acquire until release: the window, and for paint DCs the paint rectangle that EndPaint
// is given back.
struct Open {
    HWND hwnd;
    RECT paint;
};

std::map<HDC, Open>& openDCs()
{
    static std::map<HDC, Open> dcs;
    return dcs;
}

// The window DCs kept beyond a paint, with their window.
std::map<HDC, HWND>& liveDCs()
{
    static std::map<HDC, HWND> dcs;
    return dcs;
}

// Hands the display the part the DC drew since it was last shown; false once the DC is gone.
bool showDrawing(HDC h, HWND hwnd)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc)
        return false;
    Window* w = Find(hwnd);
    if (!w || dc->dirty.isEmpty())
        return true;
    // Clearing dirty through exchange keeps the same area from being flushed twice. Example for a
    // frame DC with client.left 4 and top 20: an area at (10,30) is flushed at (6,10).
    QRect area = std::exchange(dc->dirty, QRect());
    // A whole-window DC draws in window coordinates.
    if (dc->target == &w->frameImage)
        area.translate(-w->client.left, -w->client.top);
    FlushClient(w, area);
    return true;
}

// Kind 2 is a paint DC from BeginPaint and needs a non-null paintRect. Kind 1 covers the whole
// window, and other kinds cover the client area.
HDC acquire(CWnd* wnd, int kind, RECT* paintRect)
{
    Window* w = wnd ? Find(wnd->m_hWnd) : nullptr;
    if (!w)
        return nullptr;
    if (kind == 2) {
        PAINTSTRUCT ps;
        HDC h = ::BeginPaint(w->hwnd, &ps);
        *paintRect = ps.rcPaint;
        openDCs()[h] = Open{w->hwnd, ps.rcPaint};
        return h;
    }
    HDC h = OpenWindowDC(w, kind == 1);
    openDCs()[h] = Open{w->hwnd, RECT{0, 0, 0, 0}};
    return h;
}

void release(CWnd*, HDC h, int kind)
{
    // A DC not recorded here is only deleted.
    auto it = openDCs().find(h);
    if (it == openDCs().end()) {
        ::DeleteDC(h);
        return;
    }
    Open open = it->second;
    openDCs().erase(it);
    if (kind == 2) {
        PAINTSTRUCT ps{};
        ps.hdc = h;
        ps.rcPaint = open.paint;
        ::EndPaint(open.hwnd, &ps);
        return;
    }
    // A non-paint DC goes through ReleaseWindowDC, which shows its drawing before deleting it.
    ReleaseWindowDC(h);
}

// Registers the hooks when this file's static objects are initialised.
struct InstallHooks {
    InstallHooks() { SetWindowDcHooks(WindowDcHooks{&acquire, &release}); }
} installHooks;

} // namespace

HDC CreateWindowDC(Window* w, const QRegion& clip, bool wholeWindow)
{
    const QRegion shownWhole = EnsureImages(w);
    // The whole-window image is used only when a frame image exists; otherwise the DC draws on the
    // client image.
    const bool whole = wholeWindow && !w->frameImage.isNull();
    QImage* target = whole ? &w->frameImage : &w->clientImage;
    HDC h = gdi::CreateSurfaceDc(target, gdi::DcKind::Window);
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc)
        return h;
    // Drawing stops at the window's children, which cover what would be drawn there.
    const QRegion all(target->rect());
    const QRegion shown = whole ? shownWhole : ClientPart(w, shownWhole);
    // An explicit clip is narrowed to the visible part. With no clip, one is set only when part of
    // the image is hidden, so a fully visible window gets none.
    if (!clip.isEmpty())
        dc->a.clip = clip.intersected(shown);
    else if (shown != all)
        dc->a.clip = shown;
    return h;
}

HDC OpenWindowDC(Window* w, bool wholeWindow)
{
    HDC h = CreateWindowDC(w, QRegion(), wholeWindow);
    // Recording the DC lets ShowWindowDcDrawing flush its drawing while the DC is still held.
    liveDCs()[h] = w->hwnd;
    return h;
}

HDC CreateScreenDC() { return ::GetDC(nullptr); }

void ReleaseWindowDC(HDC dc)
{
    if (auto it = liveDCs().find(dc); it != liveDCs().end()) {
        // This must come before DeleteDC, since showDrawing looks the DC up.
        showDrawing(dc, it->second);
        liveDCs().erase(it);
    }
    ::DeleteDC(dc);
}

void ShowWindowDcDrawing()
{
    // Entries whose DC no longer exists are dropped.
    std::erase_if(liveDCs(), [](const auto& live) { return !showDrawing(live.first, live.second); });
}

COLORREF BrushColour(HBRUSH brush)
{
    LOGBRUSH lb{};
    if (::GetObject(brush, sizeof lb, &lb) == sizeof lb)
        return lb.lbColor;
    // White is returned when the object does not fill a LOGBRUSH.
    return RGB(255, 255, 255);
}

void PrepareViewDC(CDC* dc, int mapMode, SIZE windowExt, SIZE viewportExt, POINT viewportOrg)
{
    if (!dc)
        return;
    // A negative mode selects anisotropic mapping with the given extents. A printing DC keeps its
    // viewport origin.
    if (mapMode < 0) {
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(windowExt);
        dc->SetViewportExt(viewportExt);
    } else {
        dc->SetMapMode(mapMode);
    }
    if (!dc->IsPrinting())
        dc->SetViewportOrg(viewportOrg);
}

} // namespace ui

CDC* AfxDCFromHandle(HDC dc) { return CDC::FromHandle(dc); }

HDC AfxHdcOf(CDC* dc) { return dc ? dc->GetSafeHdc() : nullptr; }

CDC* AfxGetWindowDC(CWnd* wnd, BOOL wholeWindow)
{
    ui::Window* w = wnd ? ui::Find(wnd->m_hWnd) : nullptr;
    // A DC from here goes back through AfxReleaseWindowDC so its drawing is shown.
    return w ? CDC::FromHandle(ui::OpenWindowDC(w, wholeWindow)) : nullptr;
}

int AfxReleaseWindowDC(CWnd*, CDC* dc)
{
    if (!dc)
        return 0;
    ui::ReleaseWindowDC(dc->GetSafeHdc());
    return 1;
}
