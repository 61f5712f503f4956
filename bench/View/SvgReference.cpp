/*
 * Times librsvg reading an SVG file into memory, parsing it and rendering it onto an ARGB32 cairo
 * image surface of the requested size. It returns the elapsed milliseconds, or -1 when reading or
 * rendering fails. Render holds the handle, surface and context in unique_ptrs with Unref, so each
 * is released on every return. Built without VANTREL_HAVE_LIBRSVG, the function always returns -1.
 */
#include "bench/View/SvgReference.h"

#include <chrono>

#ifdef VANTREL_HAVE_LIBRSVG
#include <librsvg/rsvg.h>

#include <fstream>
#include <memory>
#include <vector>

namespace {

// Each overload matches one pointer type held by a unique_ptr below, so one deleter type serves
// all three.
struct Unref {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};

// Pictures inside the file are decoded while rendering: the work is done by then.
bool Render(const std::vector<char>& bytes, int width, int height)
{
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, Unref> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &error));
    if (!handle) {
        g_clear_error(&error);
        return false;
    }
    const std::unique_ptr<cairo_surface_t, Unref> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const std::unique_ptr<cairo_t, Unref> cairo(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    const bool rendered = rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &error);
    g_clear_error(&error);
    // Flushing finishes pending drawing, so the status check and the timing include it.
    cairo_surface_flush(surface.get());
    return rendered && cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
}

} // namespace

double RenderWithLibrsvg(const std::string& path, int width, int height)
{
    const auto start = std::chrono::steady_clock::now();
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The stream opens at its end, so tellg gives the file size; a failed open leaves the vector
    // empty, which returns -1 below.
    std::vector<char> bytes(in ? size_t(in.tellg()) : 0);
    in.seekg(0);
    if (bytes.empty() || !in.read(bytes.data(), std::streamsize(bytes.size())) || !Render(bytes, width, height))
        return -1;
    // The time counts from before the file is read, not only the render.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

#else

double RenderWithLibrsvg(const std::string&, int, int)
{
    return -1;
}

#endif
