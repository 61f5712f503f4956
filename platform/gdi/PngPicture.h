// A PNG picture as an image of the display library, read by libpng (PngImage.h).
#pragma once

#include "platform/core/Types.h"

#include <QImage>

#include <cstddef>

namespace gdi {

// Not premultiplied ARGB32; a null image for bytes that are not a whole PNG picture.
QImage PngPicture(const BYTE* data, size_t size);

} // namespace gdi
