#include "platform/gdi/PngImage.h"

#include <png.h>

#include <limits>

// libpng's own reader: the display library's image reader looks for all its format plug-ins at
// the first picture, which start-up does not need.
bool DecodePng(const BYTE* data, size_t size, ArgbPixels& out)
{
    if (!data || size == 0)
        return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return false;
    image.format = PNG_FORMAT_BGRA; // bytes B, G, R, A: 0xAARRGGBB words
    // As large as the display library would read: a header cannot ask for any more memory.
    constexpr size_t kLargestPixels = (size_t(256) << 20) / sizeof(DWORD);
    const size_t count = size_t(image.width) * size_t(image.height);
    if (image.width > size_t(std::numeric_limits<int>::max()) || image.height > size_t(std::numeric_limits<int>::max()) ||
        count > kLargestPixels) {
        png_image_free(&image);
        return false;
    }
    std::vector<DWORD> pixels(count);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels = std::move(pixels);
    return true;
}
