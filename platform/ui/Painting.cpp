// Update regions, paint messages and the back buffers of top-level windows.
#include "platform/ui/SurfacePool.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowTable.h"

#include <QPainter>

#include <algorithm>
#include <set>
#include <utility>

namespace ui {
namespace {

QRect toQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

QRect clientRect(Window* w) { return QRect(0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top); }

QRect screenWindowRect(Window* w)
{
    POINT o = WindowOrigin(w);
    return QRect(o.x, o.y, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top);
}

QRect screenClientRect(Window* w)
{
    POINT o = ClientOrigin(w);
    return QRect(o.x, o.y, w->client.right - w->client.left, w->client.bottom - w->client.top);
}

bool paintPending(Window* w) { return w->redraw && (!w->update.isEmpty() || w->frameNeeded); }

// Invalidates the part of a screen area that lies in w's client area and in every visible
// window below it, except the subtree of skip.
void invalidateScreenArea(Window* w, const QRegion& screenArea, Window* skip)
{
    if (!(w->style & WS_VISIBLE) || w == skip)
        return;
    QRect sc = screenClientRect(w);
    QRegion mine = screenArea.intersected(sc);
    if (mine.isEmpty())
        return;
    InvalidateClient(w, mine.translated(-sc.topLeft()), true);
    for (HWND c : w->children)
        invalidateScreenArea(Find(c), mine, skip);
}

// A child window that a visible sibling in front of it covers whole shows nothing, so it is
// not painted: its update region waits until it comes out. The pages of a document lie one
// on another, and each painted page would hold its images.
bool coveredBySibling(Window* w)
{
    Window* parent = Find(w->parent);
    if (!parent || parent == Desktop())
        return false;
    const QRect mine = toQRect(w->rect);
    for (HWND h : parent->children) {
        if (h == w->hwnd)
            return false;
        Window* sibling = Find(h);
        if (sibling && (sibling->style & WS_VISIBLE) && toQRect(sibling->rect).contains(mine))
            return true;
    }
    return false;
}

bool obscured(Window* w)
{
    for (; w && w != Desktop(); w = Find(w->parent))
        if (coveredBySibling(w))
            return true;
    return false;
}

HWND firstPending(Window* w)
{
    if (!(w->style & WS_VISIBLE) || coveredBySibling(w))
        return nullptr;
    if (paintPending(w))
        return w->hwnd;
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
        if (HWND h = firstPending(Find(*it)))
            return h;
    return nullptr;
}

COLORREF brushColour(HBRUSH brush)
{
    auto value = reinterpret_cast<uintptr_t>(brush);
    if (value == 0)
        return RGB(255, 255, 255);
    if (value <= 31)
        return GetSysColor(static_cast<int>(value - 1));
    return BrushColour(brush);
}

bool WithinRecentlyAdded(const Window* w, const QRect& area)
{
    return std::any_of(w->recentlyAdded.begin(), w->recentlyAdded.end(),
                       [&area](const QRect& added) { return added.contains(area); });
}

void ForgetAdded(Window* w)
{
    w->recentlyAdded.fill(QRect());
}

} // namespace

QPoint SurfaceOffset(Window* w)
{
    Window* top = TopLevelOf(w);
    POINT o = ClientOrigin(w), t = WindowOrigin(top);
    return QPoint(o.x - t.x, o.y - t.y);
}

void InvalidateClient(Window* w, const QRegion& region, bool erase)
{
    if (!w || w == Desktop())
        return;
    // Most of the areas a move of many objects adds lie off the window: they leave before the
    // walk up its parents.
    const QRect client = clientRect(w);
    if (!region.boundingRect().intersects(client) || !IsVisibleChain(w))
        return;
    QRegion add = region.intersected(client);
    if (add.isEmpty())
        return;
    w->eraseNeeded = w->eraseNeeded || erase;
    const bool whole = add.rectCount() == 1;
    if (whole && WithinRecentlyAdded(w, add.boundingRect()))
        return;
    // A window with a paint due woke the loop when it first needed one; waking it again for every
    // area added (a move of many objects adds thousands) costs a system call each.
    const bool announced = !w->update.isEmpty();
    w->update += add;
    if (whole) {
        std::move_backward(w->recentlyAdded.begin(), w->recentlyAdded.end() - 1, w->recentlyAdded.end());
        w->recentlyAdded.front() = add.boundingRect();
    }
    if (!announced)
        WakeHost();
}

void InvalidateAll(Window* w, bool erase, bool frame)
{
    if (!w || w == Desktop())
        return;
    InvalidateClient(w, clientRect(w), erase);
    if (frame && IsVisibleChain(w))
        w->frameNeeded = true;
    for (HWND c : w->children)
        InvalidateAll(Find(c), erase, frame);
}

void InvalidateParentArea(Window* w)
{
    if (!IsVisibleChain(w))
        return;
    Window* p = Find(w->parent);
    if (!p || p == Desktop())
        return;
    invalidateScreenArea(p, screenWindowRect(w), w);
}

bool AnyPaintPending() { return firstPending(Desktop()) != nullptr; }

HWND NextWindowToPaint()
{
    for (auto it = Desktop()->children.rbegin(); it != Desktop()->children.rend(); ++it)
        if (HWND h = firstPending(Find(*it)))
            return h;
    return nullptr;
}

// A window whose painting asks to be painted again ends the round, so this always ends.
void PaintAllPending()
{
    std::set<HWND> painted;
    for (HWND next = NextWindowToPaint(); next && painted.insert(next).second; next = NextWindowToPaint())
        UpdateWindow(next);
}

QRegion ClientPart(Window* w, const QRegion& area)
{
    return area.translated(-w->client.left, -w->client.top).intersected(clientRect(w));
}

namespace {

// The part of the client area that no visible child covers: children are opaque, so what lies
// under them is never drawn.
QRegion uncoveredClient(Window* w, const QRect& clientArea)
{
    QRegion open(clientArea);
    for (HWND c : w->children) {
        Window* k = Find(c);
        if (k && (k->style & WS_VISIBLE))
            open -= QRect(k->rect.left, k->rect.top, k->rect.right - k->rect.left, k->rect.bottom - k->rect.top);
    }
    return open;
}

// What a window shows of its own: its rectangle within its parent's client area, less its
// visible children, which cover it as far as its client area reaches; in its window coordinates.
QRegion shownArea(Window* w)
{
    QRect shown(0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top);
    if (Window* parent = Find(w->parent); parent && parent != Desktop())
        shown &= clientRect(parent).translated(-w->rect.left, -w->rect.top);
    const QRegion covered = QRegion(clientRect(w)) - uncoveredClient(w, clientRect(w));
    return QRegion(shown) - covered.translated(w->client.left, w->client.top);
}

// Only the pixels a window shows are touched: the first write to a page of fresh memory is
// what a new image costs, and a frame or a pane round its children shows a thin edge of itself.
void fillShown(QImage& image, const QRegion& shown, Qt::GlobalColor colour)
{
    QPainter p(&image);
    for (const QRect& r : shown)
        p.fillRect(r, colour);
}

// Whether the client image is a view into the frame image rather than an image of its own.
bool clientInFrame(const Window* w)
{
    const uchar* frame = w->frameImage.constBits();
    const uchar* client = w->clientImage.constBits();
    return frame && client >= frame && client < frame + w->frameImage.sizeInBytes();
}

// A client image that is a view into the frame image is let go without giving it back.
void dropClientView(Window* w)
{
    if (clientInFrame(w))
        w->clientImage = QImage();
}

// Where the client area's pixels start in the frame image.
qsizetype clientOffset(const Window* w)
{
    return w->client.top * w->frameImage.bytesPerLine() + w->client.left * qsizetype(sizeof(QRgb));
}

// A window with a frame keeps one image of its whole rectangle: its client image is the part
// of it that the client area covers. What the client image showed stays when only its place
// in the frame moved.
void placeClientInFrame(Window* w, QSize whole, QSize client, const QRegion& shown)
{
    const bool clientWasView = clientInFrame(w);
    QImage oldFrame, oldClient = std::exchange(w->clientImage, QImage());
    if (w->frameImage.size() != whole) {
        oldFrame = std::exchange(w->frameImage, TakeSurface(whole, QImage::Format_RGB32, shown));
        fillShown(w->frameImage, shown, Qt::lightGray);
    }
    QImage view(w->frameImage.bits() + clientOffset(w), client.width(), client.height(), w->frameImage.bytesPerLine(),
                QImage::Format_RGB32);
    if (oldClient.size() == client) {
        const QImage kept = oldClient.copy();
        QPainter(&view).drawImage(0, 0, kept);
    } else {
        fillShown(view, ClientPart(w, shown), Qt::white);
    }
    w->clientImage = view;
    if (!clientWasView)
        KeepSurface(std::move(oldClient));
    KeepSurface(std::move(oldFrame));
}

bool clientPlaced(const Window* w, QSize whole, QSize client)
{
    if (w->frameImage.size() != whole || w->clientImage.size() != client)
        return false;
    return w->clientImage.constBits() == w->frameImage.constBits() + clientOffset(w);
}

} // namespace

QRegion EnsureImages(Window* w)
{
    if (!w || w == Desktop())
        return QRegion();
    const QRegion shown = shownArea(w);
    if (shown.isEmpty()) {
        ReleaseImages(w);
        return shown;
    }
    QSize client(std::max(1, w->client.right - w->client.left), std::max(1, w->client.bottom - w->client.top));
    QSize whole(std::max(1, w->rect.right - w->rect.left), std::max(1, w->rect.bottom - w->rect.top));
    const bool hasFrame = whole != client;
    if (hasFrame && QRect(QPoint(), whole).contains(QRect(QPoint(w->client.left, w->client.top), client))) {
        if (!clientPlaced(w, whole, client))
            placeClientInFrame(w, whole, client, shown);
        return shown;
    }
    // A client area reaching out of its window (too small for its frame) has an image of its own.
    dropClientView(w);
    if (w->clientImage.size() != client) {
        const QRegion shownClient = ClientPart(w, shown);
        KeepSurface(std::exchange(w->clientImage, TakeSurface(client, QImage::Format_RGB32, shownClient)));
        fillShown(w->clientImage, shownClient, Qt::white);
    }
    if (!hasFrame)
        KeepSurface(std::exchange(w->frameImage, QImage()));
    else if (w->frameImage.size() != whole) {
        KeepSurface(std::exchange(w->frameImage, TakeSurface(whole, QImage::Format_RGB32, shown)));
        fillShown(w->frameImage, shown, Qt::lightGray);
    }
    return shown;
}

void ReleaseImages(Window* w)
{
    dropClientView(w);
    KeepSurface(std::exchange(w->clientImage, QImage()));
    KeepSurface(std::exchange(w->frameImage, QImage()));
}

namespace {

// A window not painted at its present size shows as a new image would, without one being made:
// most windows get their size several times before they first paint.
void drawImageOrBlank(QPainter& painter, const QImage& image, QSize size, Qt::GlobalColor blank)
{
    if (image.size() == size)
        painter.drawImage(0, 0, image);
    else
        painter.fillRect(QRect(QPoint(0, 0), size), blank);
}

} // namespace

void Compose(QPainter& painter, Window* w)
{
    if (!w || !(w->style & WS_VISIBLE))
        return;
    painter.save();
    QSize whole(std::max(1, w->rect.right - w->rect.left), std::max(1, w->rect.bottom - w->rect.top));
    QRect clientArea(0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top);
    if (whole != clientArea.size().expandedTo(QSize(1, 1))) {
        painter.save();
        painter.setClipRegion(QRegion(0, 0, whole.width(), whole.height()) - clientArea.translated(w->client.left, w->client.top),
                              Qt::IntersectClip);
        drawImageOrBlank(painter, w->frameImage, whole, Qt::lightGray);
        painter.restore();
    }
    painter.translate(w->client.left, w->client.top);
    painter.setClipRect(clientArea, Qt::IntersectClip);
    painter.save();
    painter.setClipRegion(uncoveredClient(w, clientArea), Qt::IntersectClip);
    drawImageOrBlank(painter, w->clientImage, clientArea.size().expandedTo(QSize(1, 1)), Qt::white);
    painter.restore();
    // A tick of a small window (the level meter) composes its few pixels, not every window.
    const QRect painted = painter.clipBoundingRect().toAlignedRect();
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        Window* k = Find(*it);
        if (!(k->style & WS_VISIBLE) || (painter.hasClipping() && !painted.intersects(toQRect(k->rect))) ||
            coveredBySibling(k))
            continue;
        painter.save();
        painter.translate(k->rect.left, k->rect.top);
        painter.setClipRect(QRect(0, 0, k->rect.right - k->rect.left, k->rect.bottom - k->rect.top), Qt::IntersectClip);
        Compose(painter, k);
        painter.restore();
    }
    painter.restore();
}

void FlushClient(Window* w, const QRegion& area) { FlushWindowArea(w, area.translated(SurfaceOffset(w))); }

void FlushWindow(Window* w)
{
    Window* top = TopLevelOf(w);
    POINT o = WindowOrigin(w), t = WindowOrigin(top);
    FlushWindowArea(w, QRect(o.x - t.x, o.y - t.y, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top));
}

void FillClientBackground(Window* w, const QRegion& clientArea)
{
    EnsureImages(w);
    if (w->clientImage.isNull())
        return;
    QPainter p(&w->clientImage);
    p.setClipRegion(clientArea);
    QRegion area = clientArea;
    COLORREF c = brushColour(w->cls ? w->cls->background : nullptr);
    p.fillRect(area.boundingRect(), QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
}

} // namespace ui

using namespace ui;

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase)
{
    if (!hwnd) {
        for (HWND top : Desktop()->children)
            InvalidateAll(Find(top), erase, true);
        return TRUE;
    }
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    // An area off the window makes no region: most of those a move of many objects adds are.
    if (rect && !toQRect(*rect).intersects(clientRect(w)))
        return TRUE;
    InvalidateClient(w, rect ? QRegion(toQRect(*rect)) : QRegion(clientRect(w)), erase);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, LPCRECT rect)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    if (rect)
        w->update -= toQRect(*rect);
    else
        w->update = QRegion();
    ForgetAdded(w);
    if (w->update.isEmpty())
        w->eraseNeeded = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    QRect b = w->update.boundingRect();
    if (rect)
        *rect = b.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return !b.isEmpty();
}

BOOL UpdateWindow(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    if (paintPending(w) && IsVisibleChain(w) && !obscured(w)) {
        SendMessage(hwnd, WM_PAINT, 0, 0);
        if ((w = Find(hwnd)) != nullptr)
            ValidateRect(hwnd, nullptr);
    }
    return TRUE;
}

namespace {

void updateTree(HWND hwnd)
{
    UpdateWindow(hwnd);
    Window* w = Find(hwnd);
    if (!w)
        return;
    std::vector<HWND> kids(w->children.rbegin(), w->children.rend());
    for (HWND k : kids)
        if (IsWindow(k))
            updateTree(k);
}

void validateTree(Window* w, const QRegion& r, bool children)
{
    w->update -= r;
    ForgetAdded(w);
    if (w->update.isEmpty())
        w->eraseNeeded = false;
    if (children)
        for (HWND c : w->children)
            validateTree(Find(c), QRegion(clientRect(Find(c))), true);
}

} // namespace

BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN, UINT flags)
{
    Window* w = hwnd ? Find(hwnd) : nullptr;
    if (!w)
        return InvalidateRect(nullptr, nullptr, TRUE);
    QRegion area = rect ? QRegion(toQRect(*rect)) : QRegion(clientRect(w));
    bool children = (flags & RDW_ALLCHILDREN) != 0;
    if (flags & RDW_INVALIDATE) {
        InvalidateClient(w, area, (flags & RDW_ERASE) != 0);
        if ((flags & RDW_FRAME) && IsVisibleChain(w))
            w->frameNeeded = true;
        if (children)
            for (HWND c : w->children)
                InvalidateAll(Find(c), (flags & RDW_ERASE) != 0, (flags & RDW_FRAME) != 0);
    }
    if (flags & RDW_VALIDATE)
        validateTree(w, area, children);
    if (flags & RDW_UPDATENOW) {
        if (children)
            updateTree(hwnd);
        else
            UpdateWindow(hwnd);
    }
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps)
{
    Window* w = Find(hwnd);
    if (!w || !ps)
        return nullptr;
    *ps = PAINTSTRUCT{};
    EnsureImages(w);
    if (w->frameNeeded) {
        w->frameNeeded = false;
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        if ((w = Find(hwnd)) == nullptr)
            return nullptr;
    }
    QRegion area = w->update;
    bool erase = w->eraseNeeded;
    w->update = QRegion();
    ForgetAdded(w);
    w->eraseNeeded = false;
    w->painting = area;
    QRect b = area.boundingRect();
    ps->rcPaint = b.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    ps->hdc = CreateWindowDC(w, area, false);
    ps->fErase = TRUE;
    if (erase && !area.isEmpty())
        ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0) ? FALSE : TRUE;
    return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    Window* w = Find(hwnd);
    if (ps && ps->hdc)
        ReleaseWindowDC(ps->hdc);
    if (!w)
        return FALSE;
    QRect r = ps ? QRect(ps->rcPaint.left, ps->rcPaint.top, ps->rcPaint.right - ps->rcPaint.left,
                         ps->rcPaint.bottom - ps->rcPaint.top)
                 : clientRect(w);
    // Scattered areas (an old and a new selection) go to the display as they are, not as the
    // box around them.
    QRegion painted = w->painting.isEmpty() ? QRegion(r) : w->painting.intersected(r);
    w->painting = QRegion();
    FlushClient(w, painted);
    return TRUE;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, LPCRECT scrollRect, LPCRECT clipRect)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    QRect area = scrollRect ? toQRect(*scrollRect) : clientRect(w);
    if (clipRect)
        area &= toQRect(*clipRect);
    const bool shows = IsVisibleChain(w) && !area.isEmpty();
    const QRegion shown = shows ? ClientPart(w, EnsureImages(w)).intersected(area) : QRegion();
    if (shows && !w->clientImage.isNull()) {
        QImage copy = w->clientImage.copy(area);
        QPainter p(&w->clientImage);
        p.setClipRect(area);
        p.drawImage(area.topLeft() + QPoint(dx, dy), copy);
        p.end();
        // What lay under a child was never drawn: it is painted anew where it comes out.
        QRegion moved = shown.intersected(shown.translated(dx, dy));
        QRegion stale = w->update.intersected(area);
        w->update = (w->update - area) + stale.translated(dx, dy).intersected(area);
        ForgetAdded(w);
        InvalidateClient(w, QRegion(area) - moved, true);
        FlushClient(w, area);
    }
    if (!scrollRect)
        for (HWND c : std::vector<HWND>(w->children)) {
            Window* k = Find(c);
            SetWindowPos(c, nullptr, k->rect.left + dx, k->rect.top + dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
    return TRUE;
}
