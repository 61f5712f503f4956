/*
 * Asks the X server once, over the application's xcb connection, whether the root window's
 * _NET_SUPPORTING_WM_CHECK property holds a window, and keeps that answer for the rest of the
 * process.
 */
#include "platform/ui/WindowManagerCheck.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace ui {
namespace {

// Each xcb reply is freed with std::free on every return path.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

bool askDisplay()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    static constexpr char kCheck[] = "_NET_SUPPORTING_WM_CHECK";
    const Owned<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kCheck - 1, kCheck), nullptr),
        &std::free);
    // With only_if_exists set to 1, an atom nobody has interned comes back as 0, which means no
    // manager.
    if (!atom || !atom->atom)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const Owned<xcb_get_property_reply_t> property(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    return property && xcb_get_property_value_length(property.get()) > 0;
}

} // namespace

bool WindowManagerRuns()
{
    static const bool runs = askDisplay();
    return runs;
}

} // namespace ui
