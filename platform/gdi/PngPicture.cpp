/*
 * Decodes PNG bytes with DecodePng and copies the pixels row by row into an ARGB32 image, since
 * the image's rows may be longer than the packed rows decoded.
 */
#include "platform/gdi/PngPicture.h"

#include "platform/gdi/PngImage.h"

#include <cstring>

QImage gdi::PngPicture(const BYTE* data, size_t size)
{
    ArgbPixels pixels;
    if (!DecodePng(data, size, pixels))
        return QImage();
    QImage image(pixels.width, pixels.height, QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    const size_t rowBytes = size_t(pixels.width) * sizeof(DWORD);
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(image.scanLine(y), pixels.pixels.data() + size_t(y) * size_t(pixels.width), rowBytes);
    return image;
}
