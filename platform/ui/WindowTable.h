// Private: the process-wide window table behind the handle-level functions.
#pragma once

#include "platform/ui/UiTypes.h"

#include <QImage>
#include <QRegion>
#include <qwindowdefs.h>

class QPainter;
class QWidget;

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class HostWidget;

namespace ui {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    HICON icon = nullptr;
};

struct ScrollBar {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
};


struct Window {
    HWND hwnd = nullptr;
    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect{};   // window rectangle in the parent's client coordinates (screen for top-levels)
    RECT client{}; // client rectangle relative to the window rectangle's top-left corner
    HWND parent = nullptr;
    HWND owner = nullptr;
    std::vector<HWND> children; // front of the z-order first
    std::string text;
    UINT_PTR id = 0;
    LONG_PTR userData = 0;
    HINSTANCE instance = nullptr;
    QRegion update;          // client coordinates
    // The last rectangles added whole to `update` since it last shrank (ForgetAdded): one within
    // them adds nothing. A step that moves many objects asks again and again for the same areas,
    // and each merge into a region of many rectangles costs as much as the region is long.
    std::array<QRect, 4> recentlyAdded{};
    QRegion painting;        // the area of the paint in progress
    bool eraseNeeded = false;
    bool frameNeeded = false;
    bool captionActive = true; // as the last WM_NCACTIVATE said: an MDI child's is its own
    bool redraw = true;
    bool destroying = false;
    bool acceptFiles = false;
    HWND lastFocus = nullptr; // of a top-level window: the window in it that had the focus last
    int menuSelected = -1;    // the menu bar's item the keyboard is on; -1 outside menu mode
    RECT normalRect{};
    ScrollBar bars[2];
    QImage clientImage;        // the client area as last painted
    QImage frameImage;         // the whole window, of which the non-client part is shown
    HostWidget* host = nullptr; // a shown top-level window's widget on the display
};

Window* Find(HWND hwnd);
Window* Desktop();
std::vector<HWND>& SiblingsOf(Window* w);
std::map<std::string, WindowClass>& Classes();
WindowClass* FindClass(const std::string& name);

// Geometry helpers in screen coordinates.
POINT ClientOrigin(Window* w); // screen position of the client area's top-left
POINT WindowOrigin(Window* w);
bool IsVisibleChain(Window* w);
Window* TopLevelOf(Window* w);
RECT DefaultClientRect(Window* w, const RECT& windowRect);
// The menu bar of a top-level window with a menu: its height and its items (window coordinates).
constexpr int kMenuBarHeight = 19;
bool HasMenuBar(Window* w);
std::vector<QRect> MenuBarItems(Window* w);
int DefaultHitTest(Window* w, POINT screenPt);
// The keyboard's way into a plain menu bar: Alt or F10 let go alone selects its first item, Alt
// and a letter opens the item the letter marks; the keys then stay with the menu until it ends.
// Answers whether the key was taken.
bool MenuBarKey(HWND hwnd, UINT message, WPARAM wParam);
// How a drop-down of the menu bar ended when nothing was picked: closed (a click elsewhere),
// Escape (back to the bar), or Left or Right (on to the neighbouring item).
enum class MenuBarExit { closed, escape, left, right };
UINT TrackMenuBarPopup(HMENU menu, int x, int y, HWND owner, MenuBarExit& exit);

// Where the thumb of a scroll bar of the given length (arrows included) lies, and the
// position a thumb start corresponds to.
struct Thumb {
    int at;     // offset of the thumb from the start of the bar
    int length; // of the thumb
    int track;  // length between the two arrows
};
constexpr int kScrollArrow = 16;
// Whether the bar's range holds more than a page: a bar that does not shows no thumb.
bool Scrolls(const ScrollBar& bar);
Thumb ThumbOf(const ScrollBar& bar, int length);
int PositionAt(const ScrollBar& bar, int length, int thumbAt);

// Painting bookkeeping.
void InvalidateClient(Window* w, const QRegion& region, bool erase);
void InvalidateAll(Window* w, bool erase, bool frame);
void InvalidateParentArea(Window* w);
bool AnyPaintPending();
HWND NextWindowToPaint();
// Paints every window waiting for it, each at most once.
void PaintAllPending();
void PaintNonClient(Window* w);
QPoint SurfaceOffset(Window* w); // client origin in the top-level's window coordinates
// A window's images, made when missing or of an old size; none while it shows nothing of its own.
// Answers what it shows of its own: its rectangle within its parent's client area, less its
// visible children, which cover it; in its window coordinates.
QRegion EnsureImages(Window* w);
// The part of an area in window coordinates that lies in the client area, in client coordinates.
QRegion ClientPart(Window* w, const QRegion& area);
// Gives a window's images back for later windows.
void ReleaseImages(Window* w);
// Shows rect (client coordinates of w) on the display.
void FlushClient(Window* w, const QRegion& area);
void FlushWindow(Window* w);
// Shows rect (coordinates of the top-level window of w) on the display.
void FlushWindowArea(Window* w, const QRegion& area);
// Draws a top-level window and its visible children, as the display shows them.
void Compose(QPainter& painter, Window* top);

// Host bridge.
// How the desktop shows a top-level window: framed by the window manager; a pop-up of its own
// (menus, drop-down lists, pickers, tips); a palette without a frame; a dialog without a caption
// (the splash), which the window manager stacks without a frame.
enum class HostKind { framed, popup, palette, bare };
HostKind KindOf(const Window* w);
void HostShow(Window* w, bool show);
void HostGeometry(Window* w);
void HostTitle(Window* w);
void HostDestroy(Window* w);
void HostCursor(HCURSOR cursor);
void HostAlert(Window* w);
// Asks the desktop to put the window's top-level window above the others and give it the keyboard.
void HostRaise(Window* w);
// Hands a drag of the window's top-level window to the window manager while the button is held;
// false when the display cannot move it.
bool HostStartMove(Window* w);
// The display's id of the window's top-level window; 0 when it is not on the display.
WId HostWindowId(Window* w);
// Readies a dialog of the display's own, which runs the display's loop rather than ours: what
// waits to be painted is painted first, so it shows behind the dialog, and the dialog is made
// transient for the owner's top-level window (the active window without one).
void PrepareNativeDialog(QWidget& dialog, HWND owner);
bool HaveDisplay();
// False when nobody can answer: no display, or a test script is in charge of the session.
bool CanAskUser();
void SyncDesktopWithScreen();
void ProcessHostEvents(bool wait, int timeoutMs);
void WakeHost();

// Called for every new window before its first message (binds window objects).
using CreateHook = void (*)(HWND);
void SetCreateHook(CreateHook hook);

// Message bookkeeping used across files.
void ForgetWindowMessages(HWND hwnd);
void ForgetWindowTimers(HWND hwnd);
void ForgetInputState(HWND hwnd);
void UpdateKeyStateFor(const MSG& msg);
// The last key or mouse button pressed, of the input messages taken from the queue.
int LastPressed();
// The buttons and modifiers (MK_*) the pointer's latest event came with, as the device has them now.
void NoteMouseButtons(UINT keys);
// The modifier keys the display holds with an input event: MK_SHIFT, MK_CONTROL and kModifierAlt.
// Input the program makes itself has kUnknownModifiers and leaves the key state to its own keys.
constexpr int kModifierAlt = 0x20;
constexpr int kUnknownModifiers = -1;
// Input goes into the queue; its modifiers become the key state when it is taken from there.
void PostInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT screenPt,
               int modifiers = kUnknownModifiers);
// The display's modifier keys, read afresh as a window of the program gets the focus: a desktop
// dialog may have taken their release.
void FollowDisplayModifiers(int modifiers);
DWORD Now();
// The virtual key of a Qt key; 0 for a key that only types its text.
int VirtualKey(int qtKey, bool keypad);
// The character a virtual key types with these keys held (the US layout); 0 for none.
int CharFromKey(int vk, bool shift, bool caps, bool control, bool alt);
// The deepest window at the point, passing over those in `passedOver` to the windows beneath.
HWND DeepestWindowAt(Window* root, POINT screenPt, const std::vector<HWND>& passedOver = {});
void RouteMouse(HWND top, UINT message, POINT screenPt, UINT keys, int modifiers = kUnknownModifiers);
// What the display does when it hands a top-level window the focus (a press on it): the
// window becomes the active one, unless it is disabled or takes no activation.
void ActivateFromDisplay(HWND top);
// Another program's window took the focus: our active window is told it is no longer active,
// and every top-level window that the program as a whole is.
void DeactivateFromDisplay();
void RouteKey(UINT message, WPARAM vk, LPARAM lParam, int modifiers = kUnknownModifiers);
void RouteWheel(HWND top, int delta, POINT screenPt, UINT keys, int modifiers = kUnknownModifiers);
bool CaretVisible(HWND* hwnd, RECT* rect);
// The drop block of the files, dropped at a point of the receiving window's client area.
HDROP MakeDrop(const std::vector<std::string>& files, POINT clientPt = {0, 0});
// Files let go at a screen point go to the nearest window under it that accepts them, or to
// `fallback` when none does.
void PostDroppedFiles(HWND fallback, POINT screenPt, const std::vector<std::string>& files);

} // namespace ui
