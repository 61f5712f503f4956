/*
 * Shows the picture of one image-list item in a borderless topmost popup that follows the mouse
 * during a drag. All state lives in one static DragImage record. ImageList_BeginDrag makes the
 * window and stores the list, index and hot spot. DragEnter fixes the lock window whose client
 * points the later calls use, and shows the picture. DragMove places it so the hot spot sits at
 * the mouse; DragShowNolock and DragLeave show or hide it; EndDrag destroys the window and clears
 * the record. Each time it is shown, the Qt widget behind the window is masked to the image's
 * opaque points.
 */
#include "platform/ui/DragImage.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/ImageList.h"
#include "platform/gdi/SysColors.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WindowTable.h"

#include <QRegion>
#include <QWidget>

#include <vector>

namespace {

constexpr const char* kDragImageClass = "VantrelDragImage";

struct DragImage {
    HIMAGELIST list = nullptr;
    int index = 0;
    POINT hotSpot {};
    HWND window = nullptr;
    // Null means the points passed to the drag calls are already screen points.
    HWND lock = nullptr;
};

DragImage& Drag()
{
    static DragImage drag;
    return drag;
}

LRESULT DragImageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Paint fills the client with the window colour and draws the image at the origin.
    // WM_ERASEBKGND is skipped because the paint covers every point.
    case WM_PAINT: {
        PAINTSTRUCT paint {};
        HDC dc = BeginPaint(hwnd, &paint);
        RECT client {};
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
        ImageList_Draw(Drag().list, Drag().index, dc, 0, 0, ILD_NORMAL);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_ERASEBKGND: return TRUE;
    // As small as its picture: no frame asks for more.
    case WM_GETMINMAXINFO: reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {1, 1}; return 0;
    // The picture never takes the mouse from the window under it.
    case WM_NCHITTEST: return HTTRANSPARENT;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

HWND MakeWindow(int width, int height)
{
    WNDCLASS wc {};
    if (!GetClassInfo(nullptr, kDragImageClass, &wc)) {
        wc.lpfnWndProc = DragImageProc;
        wc.lpszClassName = kDragImageClass;
        RegisterClass(&wc);
    }
    return CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kDragImageClass, "", WS_POPUP, 0, 0, width, height,
                          nullptr, nullptr, nullptr, nullptr);
}

// The image drawn on a ground of one colour, as its points' colours.
std::vector<COLORREF> Drawn(int width, int height, COLORREF ground)
{
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, width, height, ground);
    ImageList_Draw(Drag().list, Drag().index, memory.GetSafeHdc(), 0, 0, ILD_TRANSPARENT);
    std::vector<COLORREF> points;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            points.push_back(memory.GetPixel(x, y));
    memory.SelectObject(old);
    return points;
}

// The image's own points, those that no ground shows through: the window takes this shape, so
// that what lies below shows around the picture instead of a box.
QRegion ImageShape(int width, int height)
{
    const std::vector<COLORREF> onBlack = Drawn(width, height, RGB(0, 0, 0));
    const std::vector<COLORREF> onWhite = Drawn(width, height, RGB(255, 255, 255));
    QRegion shape;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width;) {
            // A point belongs to the image when it comes out the same on the black and the white
            // ground; a point that lets either ground through differs. Each run of such points in
            // a row becomes one rectangle, so own points at x 2 to 5 give QRect(2, y, 4, 1).
            const auto own = [&](int at) { return onBlack[static_cast<size_t>(y * width + at)] == onWhite[static_cast<size_t>(y * width + at)]; };
            if (!own(x)) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < width && own(x))
                ++x;
            shape += QRect(from, y, x - from, 1);
        }
    return shape;
}

void ShapeWindow()
{
    int width = 0, height = 0;
    ui::Window* window = ui::Find(Drag().window);
    // Nothing is masked when the window record, the icon size or the Qt widget behind it is
    // missing.
    if (!window || !ImageList_GetIconSize(Drag().list, &width, &height))
        return;
    if (QWidget* shown = QWidget::find(ui::HostWindowId(window)))
        shown->setMask(ImageShape(width, height));
}

// The image's top left for a mouse point of the lock window.
POINT ImageCorner(int x, int y)
{
    POINT at {x, y};
    if (Drag().lock)
        ClientToScreen(Drag().lock, &at);
    // The hot spot is subtracted so that it lies under the mouse: a mouse at (100, 50) with hot
    // spot (8, 8) puts the corner at (92, 42).
    return {at.x - Drag().hotSpot.x, at.y - Drag().hotSpot.y};
}

} // namespace

BOOL ImageList_BeginDrag(HIMAGELIST list, int index, int dx, int dy)
{
    int width = 0, height = 0;
    // A bad list or index fails before anything changes. A drag already running is then ended, so
    // only one drag window exists at a time.
    if (!ImageList_GetIconSize(list, &width, &height) || index < 0 || index >= ImageList_GetImageCount(list))
        return FALSE;
    ImageList_EndDrag();
    DragImage& drag = Drag();
    drag.window = MakeWindow(width, height);
    if (!drag.window)
        return FALSE;
    drag.list = list;
    drag.index = index;
    drag.hotSpot = {dx, dy};
    return TRUE;
}

BOOL ImageList_DragEnter(HWND lock, int x, int y)
{
    DragImage& drag = Drag();
    if (!drag.window)
        return FALSE;
    // The desktop as lock window means the later points are screen points.
    drag.lock = lock == GetDesktopWindow() ? nullptr : lock;
    ImageList_DragMove(x, y);
    return ImageList_DragShowNolock(TRUE);
}

BOOL ImageList_DragMove(int x, int y)
{
    if (!Drag().window)
        return FALSE;
    const POINT corner = ImageCorner(x, y);
    // The window is only moved, never resized or activated, and stays topmost.
    return SetWindowPos(Drag().window, HWND_TOPMOST, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL ImageList_DragShowNolock(BOOL show)
{
    if (!Drag().window)
        return FALSE;
    ShowWindow(Drag().window, show ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (show) {
        // The mask is rebuilt on every show.
        ShapeWindow();
        UpdateWindow(Drag().window);
    }
    return TRUE;
}

BOOL ImageList_DragLeave(HWND)
{
    return ImageList_DragShowNolock(FALSE);
}

void ImageList_EndDrag()
{
    DragImage& drag = Drag();
    if (drag.window)
        DestroyWindow(drag.window);
    // Every field is reset, so the other calls fail until the next ImageList_BeginDrag.
    drag = DragImage {};
}

HWND ImageList_GetDragWindow() { return Drag().window; }
