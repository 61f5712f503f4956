// Scripted answers and synthetic input for tests.
#include "platform/ui/TestHook.h"

#include "platform/ui/TestScript.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WindowTable.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <deque>

namespace {

// One process-wide record of queued answers and counters, which Reset replaces whole. Queues are
// taken front first; each live counter says how many of the next dialogs, boxes, menus or font
// dialogs show for real.
struct Script {
    std::deque<int> boxAnswers;
    std::deque<UINT> menuPicks;
    std::deque<std::string> menuShots;
    std::deque<std::string> fileAnswers;
    std::deque<std::string> fileDialogPictures;
    int liveFileDialogs = 0;
    int liveMessageBoxes = 0;
    int liveMenus = 0;
    int liveFontDialogs = 0;
    std::string lastText;
    UINT lastStyle = 0;
    int boxes = 0;
    // While Alt is held the keys come as system keys, Alt itself included, as from the display.
    bool altHeld = false;
};

Script& script()
{
    static Script s;
    return s;
}

// Pops the front into first; on an empty queue first is left untouched and false is returned.
template <class T>
bool TakeFirst(std::deque<T>& queue, T& first)
{
    if (queue.empty())
        return false;
    first = queue.front();
    queue.pop_front();
    return true;
}

// Uses up one of a counted number of live requests; a count of zero leaves nothing to take.
bool takeOne(int& count)
{
    if (count == 0)
        return false;
    --count;
    return true;
}

LPARAM keyData(bool down) { return down ? 1 : static_cast<LPARAM>(0xC0000001u); }

// Alt's own press or release sets altHeld before the message is chosen, so Alt down goes out as
// WM_SYSKEYDOWN and Alt up as WM_SYSKEYUP, and F10 is always a system key; e.g. Alt down, then F
// down, sends F as WM_SYSKEYDOWN.
void routeKey(int vk, bool down)
{
    if (vk == VK_MENU)
        script().altHeld = down;
    bool system = script().altHeld || vk == VK_MENU || vk == VK_F10;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    ui::RouteKey(message, static_cast<WPARAM>(vk), keyData(down));
}

} // namespace

namespace UiTestHook {

void QueueMessageBoxAnswer(int answer) { script().boxAnswers.push_back(answer); }
int PendingMessageBoxAnswers() { return static_cast<int>(script().boxAnswers.size()); }
std::string LastMessageBoxText() { return script().lastText; }
UINT LastMessageBoxStyle() { return script().lastStyle; }
int MessageBoxCount() { return script().boxes; }
void QueueMenuPick(UINT command) { script().menuPicks.push_back(command); }

void QueueMenuSnapshot(const std::string& pngPath) { script().menuShots.push_back(pngPath); }
void QueueFileDialogAnswer(const std::string& path) { script().fileAnswers.push_back(path); }

bool TakeFileDialogAnswer(std::string& path) { return TakeFirst(script().fileAnswers, path); }
void QueueFileDialogPicture(const std::string& pngPath) { script().fileDialogPictures.push_back(pngPath); }
bool TakeFileDialogPicture(std::string& pngPath) { return TakeFirst(script().fileDialogPictures, pngPath); }
void QueueLiveFileDialog() { ++script().liveFileDialogs; }

bool TakeLiveFileDialog() { return takeOne(script().liveFileDialogs); }

void QueueLiveMessageBox() { ++script().liveMessageBoxes; }
int PendingLiveMessageBoxes() { return script().liveMessageBoxes; }

bool TakeLiveMessageBox() { return takeOne(script().liveMessageBoxes); }
void QueueLiveMenu() { ++script().liveMenus; }
bool TakeLiveMenu() { return takeOne(script().liveMenus); }
void QueueLiveFontDialog() { ++script().liveFontDialogs; }
bool TakeLiveFontDialog() { return takeOne(script().liveFontDialogs); }

void MouseMove(POINT screenPt, UINT keys) { ui::RouteMouse(nullptr, WM_MOUSEMOVE, screenPt, keys); }
// The top-level window under the point is activated before the press, as a click at the display
// does; with no window under the point the press is still routed.
void MouseDown(UINT buttonMessage, POINT screenPt, UINT keys)
{
    if (HWND under = ui::DeepestWindowAt(ui::Desktop(), screenPt))
        ui::ActivateFromDisplay(GetAncestorTopLevel(under));
    ui::RouteMouse(nullptr, buttonMessage, screenPt, keys);
}
void MouseUp(UINT buttonMessage, POINT screenPt, UINT keys) { ui::RouteMouse(nullptr, buttonMessage, screenPt, keys); }
void KeyDown(int vk) { routeKey(vk, true); }
// The double click is posted rather than sent, so it arrives through the queue with the cursor
// already at its point, and PumpPending dispatches it and what it leads to.
void DoubleClick(HWND hwnd, POINT clientPt)
{
    POINT screen = clientPt;
    ClientToScreen(hwnd, &screen);
    SetCursorPos(screen.x, screen.y);
    PostMessage(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(clientPt.x), static_cast<WORD>(clientPt.y)));
    PumpPending();
}
void KeyUp(int vk) { routeKey(vk, false); }

// Loops until the queue is empty, so messages posted during dispatch are handled in the same call.
void PumpPending()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

COLORREF PixelAt(HWND hwnd, POINT clientPt)
{
    ui::Window* w = ui::Find(hwnd);
    ui::Window* top = w ? ui::TopLevelOf(w) : nullptr;
    // An unknown window, one without a top-level window, or one for which IsVisibleChain fails
    // gives 0xFFFFFFFF, as does a point outside the top-level window's size.
    if (!top || !ui::IsVisibleChain(w))
        return 0xFFFFFFFF;
    // Each side is at least 1, so a zero-sized top-level window still gives a valid rectangle.
    const QRect screen(0, 0, std::max(1, top->rect.right - top->rect.left), std::max(1, top->rect.bottom - top->rect.top));
    const QPoint p = ui::SurfaceOffset(w) + QPoint(clientPt.x, clientPt.y);
    if (!screen.contains(p))
        return 0xFFFFFFFF;
    // The window is composed onto the one pixel asked for: tests read whole areas pixel by pixel,
    // and a picture of the whole window for each cost them most of their time.
    QImage pixel(1, 1, QImage::Format_RGB32);
    QPainter painter(&pixel);
    // Translating by -p puts the asked pixel at 0,0 of the 1-by-1 image, so everything else
    // Compose draws falls outside it.
    painter.translate(-p);
    ui::Compose(painter, top);
    painter.end();
    const QRgb c = pixel.pixel(0, 0);
    return RGB(static_cast<BYTE>(qRed(c)), static_cast<BYTE>(qGreen(c)), static_cast<BYTE>(qBlue(c)));
}

std::vector<COLORREF> ClientPixels(HWND hwnd, SIZE* size)
{
    *size = {0, 0};
    ui::Window* w = ui::Find(hwnd);
    ui::Window* top = w ? ui::TopLevelOf(w) : nullptr;
    RECT client = {};
    if (!top || !ui::IsVisibleChain(w) || !::GetClientRect(hwnd, &client) || client.right <= 0 || client.bottom <= 0)
        return {};
    QImage image(client.right, client.bottom, QImage::Format_RGB32);
    QPainter painter(&image);
    // Unlike PixelAt, the whole client area is composed once and then read row after row into
    // COLORREFs.
    painter.translate(-ui::SurfaceOffset(w));
    ui::Compose(painter, top);
    painter.end();
    *size = {client.right, client.bottom};
    std::vector<COLORREF> pixels;
    pixels.reserve(static_cast<size_t>(client.right) * client.bottom);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            const QRgb c = image.pixel(x, y);
            pixels.push_back(RGB(static_cast<BYTE>(qRed(c)), static_cast<BYTE>(qGreen(c)), static_cast<BYTE>(qBlue(c))));
        }
    return pixels;
}

HDROP MakeDrop(const std::vector<std::string>& files, POINT clientPt) { return ui::MakeDrop(files, clientPt); }

void Reset() { script() = Script{}; }

} // namespace UiTestHook

// Every box is recorded and passed to NoteMessageBox before the queue is checked, so
// MessageBoxCount and LastMessageBoxText also count boxes that show for real; false means no
// answer is queued and answer is left untouched.
bool TakeScriptedMessageBoxAnswer(const char* text, UINT style, int& answer)
{
    Script& s = script();
    s.lastText = text ? text : "";
    s.lastStyle = style;
    ++s.boxes;
    UiTestScript::NoteMessageBox(s.lastText);
    if (s.boxAnswers.empty())
        return false;
    answer = s.boxAnswers.front();
    s.boxAnswers.pop_front();
    return true;
}

bool TakeScriptedMenuSnapshot(std::string& pngPath) { return TakeFirst(script().menuShots, pngPath); }

bool TakeScriptedMenuPick(UINT& command) { return TakeFirst(script().menuPicks, command); }
