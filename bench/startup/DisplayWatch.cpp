/*
 * Watches the X server through XCB for the moment a given process's main window is half drawn, and
 * for the end of the drawing that follows. Open connects, listens for top-level window events on
 * the root and creates a damage object on the root that reports every drawn rectangle. Reset
 * drains what is pending and forgets earlier windows. AwaitDrawing then feeds each event to
 * State::Handle. Handle takes the largest mapped window created since the reset and owned by the
 * pid as the main window, and marks the pixels drawn inside it. Calls go Open, Reset before the
 * process starts, then AwaitDrawing.
 */
#include "bench/startup/DisplayWatch.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

// A rectangle in root-window coordinates; Size multiplies in long, so a 65535 by 65535 area cannot
// overflow an int.
struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    long Size() const { return long(width) * height; }
};

// Holds an XCB reply, which the caller must release with free, and frees it at scope end; a failed
// request leaves a null reply, and freeing null does nothing.
template <typename Reply> struct Freed {
    Reply* reply;
    ~Freed() { std::free(reply); }
    Reply* operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

} // namespace

struct DisplayWatch::State {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    uint8_t damageEvent = 0;
    xcb_atom_t pidAtom = 0;
    pid_t pid = 0;
    // The top-level windows made since the reset: the program's are among them.
    std::set<xcb_window_t> made;
    // 0 while no window of the process has been taken as the main window.
    xcb_window_t main = 0;
    Area mainArea;
    std::vector<bool> drawn;  // the main window's pixels drawn since it was mapped
    // The number of true entries in drawn, kept so that HalfDrawn needs no scan.
    long drawnCount = 0;

    ~State()
    {
        if (connection)
            xcb_disconnect(connection);
    }

    // Sets this client's event mask on the window to exactly `events`.
    void Watch(xcb_window_t window, uint32_t events)
    {
        xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &events);
    }

    // Reads the first 32-bit value of _NET_WM_PID. A missing or shorter property gives 0, which
    // never matches a started process, so such a window never becomes the main window.
    pid_t PidOf(xcb_window_t window)
    {
        const Freed<xcb_get_property_reply_t> reply{xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr)};
        if (!reply || xcb_get_property_value_length(reply.reply) < 4)
            return 0;
        return pid_t(*static_cast<uint32_t*>(xcb_get_property_value(reply.reply)));
    }

    // The window's place on the screen; empty when it is gone.
    Area AreaOf(xcb_window_t window)
    {
        const Freed<xcb_get_geometry_reply_t> size{
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr)};
        const Freed<xcb_translate_coordinates_reply_t> place{xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr)};
        if (!size || !place)
            return {};
        return {place->dst_x, place->dst_y, size->width, size->height};
    }

    // The process's largest mapped window is its main window; its drawing is counted anew.
    void Mapped(xcb_window_t window)
    {
        // Only top-level windows created since the reset and carrying the pid qualify. A later
        // window replaces the main window only if it is strictly larger: a 300×200 dialog after a
        // 1410×780 window leaves the main window as it is.
        if (!made.count(window) || PidOf(window) != pid)
            return;
        const Area area = AreaOf(window);
        if (area.Size() <= mainArea.Size())
            return;
        main = window;
        mainArea = area;
        // One flag per pixel, row after row, all cleared: drawing is counted from this map on.
        drawn.assign(size_t(area.Size()), false);
        drawnCount = 0;
    }

    // A window manager places the frame after the map: the count follows the window while its size holds.
    void Configured(xcb_window_t window)
    {
        if (window != main)
            return;
        const Area area = AreaOf(window);
        // After a size change the cleared mainArea lets Mapped take the window back with a fresh,
        // empty map. A move only shifts the position, so later rectangles still land where they
        // should.
        if (area.width != mainArea.width || area.height != mainArea.height) {
            main = 0;
            mainArea = {};
            Mapped(window);
            return;
        }
        mainArea = area;
    }

    // Whether the drawing fell inside the main window.
    bool Drawn(const xcb_rectangle_t& r)
    {
        // Damage on the root reports root coordinates, so the rectangle is clipped to the main
        // area: x 0 and width 100 against a window at x 40 gives columns 40 to 99. Pixels already
        // marked are not counted twice.
        const int left = std::max<int>(r.x, mainArea.x), right = std::min(r.x + r.width, mainArea.x + mainArea.width);
        const int top = std::max<int>(r.y, mainArea.y), bottom = std::min(r.y + r.height, mainArea.y + mainArea.height);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const size_t at = size_t(y - mainArea.y) * size_t(mainArea.width) + size_t(x - mainArea.x);
                drawnCount += !drawn[at];
                drawn[at] = true;
            }
        // An empty intersection leaves the loops unrun and reports false.
        return left < right && top < bottom;
    }

    // Whether the event was a drawing inside the main window.
    bool Handle(const xcb_generic_event_t& event)
    {
        // Clearing the top bit also accepts events that some client sent with SendEvent.
        const uint8_t type = event.response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
            // Only children of the root are top-level windows. Watching each one adds its own
            // configure events.
            if (created.parent == root) {
                made.insert(created.window);
                Watch(created.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            Mapped(reinterpret_cast<const xcb_map_notify_event_t&>(event).window);
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            Configured(reinterpret_cast<const xcb_configure_notify_event_t&>(event).window);
        } else if (type == damageEvent + XCB_DAMAGE_NOTIFY && main) {
            return Drawn(reinterpret_cast<const xcb_damage_notify_event_t&>(event).area);
        }
        return false;
    }

    // A 1410×780 window has 1,099,800 pixels, so it is half drawn at 549,900 marked.
    bool HalfDrawn() const { return main && drawnCount * 2 >= mainArea.Size(); }
};

DisplayWatch::DisplayWatch(std::unique_ptr<State> state) : m_state(std::move(state)) { }

DisplayWatch::~DisplayWatch() = default;

std::unique_ptr<DisplayWatch> DisplayWatch::Open()
{
    // Without DISPLAY there is no connection attempt at all.
    if (!std::getenv("DISPLAY"))
        return nullptr;
    auto state = std::make_unique<State>();
    int screen = 0;
    state->connection = xcb_connect(nullptr, &screen);
    xcb_connection_t* c = state->connection;
    // A failed connection and a server without the damage extension both give null; State's
    // destructor still disconnects.
    const xcb_query_extension_reply_t* damage = xcb_connection_has_error(c) ? nullptr : xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present)
        return nullptr;
    state->damageEvent = damage->first_event;
    // The damage extension must agree on a version before any other request. The reply is freed
    // unread.
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Steps to the screen that xcb_connect reported as the default.
    for (int i = 0; i < screen; ++i)
        xcb_screen_next(&screens);
    state->root = screens.data->root;
    const char name[] = "_NET_WM_PID";
    const Freed<xcb_intern_atom_reply_t> atom{
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr)};
    state->pidAtom = atom ? atom->atom : 0;
    state->Watch(state->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    // Raw rectangles give one event per drawn rectangle. The damage is never subtracted, and each
    // event carries its own area.
    xcb_damage_create(c, xcb_generate_id(c), state->root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(c);
    return std::unique_ptr<DisplayWatch>(new DisplayWatch(std::move(state)));
}

void DisplayWatch::Reset()
{
    xcb_connection_t* c = m_state->connection;
    // A round trip: every report of what came before is here, and goes.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(c))
        std::free(event);
    // Forgetting the windows keeps an earlier process's window from being taken as the main
    // window. The pixel map stays, since Mapped replaces it.
    m_state->made.clear();
    m_state->main = 0;
    m_state->mainArea = {};
    m_state->drawnCount = 0;
}

std::optional<DisplayWatch::Drawing> DisplayWatch::AwaitDrawing(pid_t pid, TimePoint deadline)
{
    State& s = *m_state;
    s.pid = pid;
    std::optional<Drawing> drawing;
    // Until the window is half drawn, the limit is the deadline. After that it is the earlier of
    // the deadline and 40 ms past the latest drawing inside, so every such drawing pushes it out.
    auto until = [&] { return drawing ? std::min(deadline, drawing->burstEnd + kBurstPause) : deadline; };
    pollfd ready{xcb_get_file_descriptor(s.connection), POLLIN, 0};
    for (auto now = std::chrono::steady_clock::now(); now < until(); now = std::chrono::steady_clock::now()) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(s.connection)) {
            const bool inside = s.Handle(*event);
            std::free(event);
            now = std::chrono::steady_clock::now();
            // The event that completes the half sets both times to the same instant; only later
            // drawings inside move burstEnd.
            if (drawing && inside)
                drawing->burstEnd = now;
            else if (!drawing && s.HalfDrawn())
                drawing = Drawing{now, now};
        }
        // Sends the event-mask changes that Handle queued for newly created windows.
        xcb_flush(s.connection);
        if (xcb_connection_has_error(s.connection))
            return std::nullopt;
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until() - now);
        // Waits for the server until the limit; a wait below zero becomes 0, and the extra
        // millisecond keeps a rounded-down wait from waking just before it.
        poll(&ready, 1, int(std::max<long long>(wait.count(), 0)) + 1);
    }
    // Empty when the deadline passed before the main window was half drawn.
    return drawing;
}
