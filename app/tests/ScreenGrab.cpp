#include "app/tests/ScreenGrab.h"

#include "app/tests/E2E.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace e2e {
namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// One connection to the test's display for the whole test process; made again if it broke.
xcb_connection_t* connection()
{
    static xcb_connection_t* made = nullptr;
    if (made && xcb_connection_has_error(made)) {
        xcb_disconnect(made);
        made = nullptr;
    }
    if (!made)
        made = xcb_connect(DisplayName().c_str(), nullptr);
    return made;
}

// The reply, or null after an error, which is taken here so that none piles up unread.
template <class T>
Reply<T> checked(T* reply, xcb_generic_error_t* error)
{
    std::free(error);
    return Reply<T>(reply);
}

xcb_window_t rootWindow(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

} // namespace

QImage GrabWindow(unsigned long window)
{
    xcb_connection_t* c = connection();
    const auto drawable = static_cast<xcb_drawable_t>(window);
    xcb_generic_error_t* error = nullptr;
    const auto geometry = checked(xcb_get_geometry_reply(c, xcb_get_geometry(c, drawable), &error), error);
    if (!geometry || geometry->width == 0 || geometry->height == 0)
        return {};
    error = nullptr;
    const auto image = checked(xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, 0, 0,
                                                                    geometry->width, geometry->height, ~0u),
                                                   &error),
                               error);
    const int width = geometry->width, height = geometry->height;
    // Depths 24 and 32 come as 32-bit pixels, blue first, rows unpadded.
    if (!image || (image->depth != 24 && image->depth != 32)
        || xcb_get_image_data_length(image.get()) != width * height * 4)
        return {};
    QImage shown(width, height, QImage::Format_RGB32);
    const uint8_t* data = xcb_get_image_data(image.get());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(shown.scanLine(y));
        std::memcpy(row, data + static_cast<size_t>(y) * width * 4, static_cast<size_t>(width) * 4);
        // The server's fourth byte means nothing; pictures read from files are opaque.
        for (int x = 0; x < width; ++x)
            row[x] |= 0xFF000000u;
    }
    return shown;
}

QImage GrabScreen()
{
    xcb_connection_t* c = connection();
    return GrabWindow(rootWindow(c));
}

} // namespace e2e
