/*
 * Checks gdi::NewPixelImage. Each case asks for a size and format, and gets either a null image or
 * one with exactly that size and format and a row stride rounded up to whole 32-bit words. A
 * second test fills an image and copies it, then writes to the copy and checks that the original's
 * pixels are unchanged.
 */
#include "platform/gdi/PixelImage.h"

#include <gtest/gtest.h>

namespace {

struct SizeCase {
    QSize size;
    QImage::Format format;
    qsizetype bytesPerLine;  // 0: no image
};

} // namespace

TEST(PixelImage, RowsArePaddedToWholeWordsAndBadSizesGiveNoImage)
{
    // Strides: 3 RGB32 pixels take 12 bytes. 5 one-bit pixels need 5 bits, padded to one 4-byte
    // word, and 33 bits need two words, 8 bytes. 3 RGB888 pixels take 9 bytes, padded to 12. The
    // last five cases must give no image: zero or negative width, no format, a width of 1 << 30,
    // and 40000 x 40000 (6.4e9 bytes at 4 per pixel).
    const SizeCase cases[] = {
        {{3, 2}, QImage::Format_RGB32, 12},
        {{1, 1}, QImage::Format_ARGB32_Premultiplied, 4},
        {{5, 3}, QImage::Format_Mono, 4},
        {{33, 1}, QImage::Format_Mono, 8},
        {{3, 2}, QImage::Format_RGB888, 12},
        {{0, 4}, QImage::Format_RGB32, 0},
        {{-1, 3}, QImage::Format_RGB32, 0},
        {{4, 4}, QImage::Format_Invalid, 0},
        {{1 << 30, 4}, QImage::Format_RGB32, 0},
        {{40000, 40000}, QImage::Format_RGB32, 0},
    };
    for (const SizeCase& c : cases) {
        const QImage image = gdi::NewPixelImage(c.size, c.format);
        EXPECT_EQ(image.isNull(), c.bytesPerLine == 0) << c.size.width() << "x" << c.size.height();
        if (!image.isNull()) {
            EXPECT_EQ(image.size(), c.size);
            EXPECT_EQ(image.format(), c.format);
            EXPECT_EQ(image.bytesPerLine(), c.bytesPerLine);
        }
    }
}

TEST(PixelImage, PixelsAreTheImagesOwnAndACopyTakesItsOwn)
{
    QImage image = gdi::NewPixelImage(QSize(64, 48), QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    QImage copy = image;
    copy.setPixel(5, 7, qRgb(200, 0, 0));
    EXPECT_EQ(image.pixel(5, 7), qRgb(10, 20, 30));
    EXPECT_EQ(copy.pixel(5, 7), qRgb(200, 0, 0));
    // The far corner checks that the copy holds the filled pixels out to its last one, not only
    // near the pixel it changed.
    EXPECT_EQ(copy.pixel(63, 47), qRgb(10, 20, 30));
}
