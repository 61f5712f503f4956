// PNG pictures for the artwork: the pixels as stored, and a refusal for bytes that are cut
// short, damaged or that ask for more memory than any picture may take.
#include "platform/gdi/PngImage.h"
#include "platform/gdi/PngPicture.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string PngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The CRC of a PNG chunk (type and data), as its last four bytes hold it.
DWORD ChunkCrc(const std::string& typeAndData)
{
    DWORD crc = 0xFFFFFFFF;
    for (unsigned char c : typeAndData) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

void PutBigEndian(std::string& bytes, size_t at, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = char(value >> (24 - 8 * i));
}

// A picture whose header claims the given size, its check sum made right.
std::string WithClaimedSize(std::string png, DWORD width, DWORD height)
{
    PutBigEndian(png, 16, width);
    PutBigEndian(png, 20, height);
    PutBigEndian(png, 29, ChunkCrc(png.substr(12, 17)));
    return png;
}

bool Decodes(const std::string& bytes)
{
    ArgbPixels pixels;
    return DecodePng(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), pixels);
}

TEST(PngImage, PixelsComeOutAsStoredWithTheirOpacity)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    const QRgb colours[] = {qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 128), qRgba(0, 0, 255, 0),
                            qRgba(10, 20, 30, 255), qRgba(200, 100, 50, 64), qRgba(255, 255, 255, 255)};
    for (int i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, colours[i]);
    const std::string png = PngOf(image);
    ArgbPixels pixels;
    ASSERT_TRUE(DecodePng(reinterpret_cast<const BYTE*>(png.data()), png.size(), pixels));
    ASSERT_EQ(pixels.width, 3);
    ASSERT_EQ(pixels.height, 2);
    for (int i = 0; i < 6; ++i) {
        if (qAlpha(colours[i]) != 0) {
            EXPECT_EQ(pixels.pixels[size_t(i)], colours[i]) << i;
        }
    }
    EXPECT_EQ(pixels.pixels[2] >> 24, 0u);
}

TEST(PngImage, DamagedShortAndOversizedPicturesAreRefused)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    const std::string png = PngOf(image);
    ASSERT_TRUE(Decodes(png));
    std::string damaged = png;
    damaged[1] = 'Q';
    std::string badCrc = png;
    badCrc[30] ^= 0x55;
    const std::string cases[] = {png.substr(0, png.size() / 2), png.substr(0, 8), damaged, badCrc,
                                 WithClaimedSize(png, 100000, 100000), std::string()};
    for (const std::string& bytes : cases)
        EXPECT_FALSE(Decodes(bytes)) << bytes.size();
    ArgbPixels pixels;
    EXPECT_FALSE(DecodePng(nullptr, 10, pixels));
}

// Icons and cursors take their PNG pictures as images: each row where the image keeps it.
TEST(PngImage, PictureImageHoldsEveryRowAsStored)
{
    QImage image(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, qRgba(40 * x, 80 * y, 7 * (x + y), 255 - 60 * x));
    const std::string png = PngOf(image);
    const QImage picture = gdi::PngPicture(reinterpret_cast<const BYTE*>(png.data()), png.size());
    ASSERT_EQ(picture.size(), image.size());
    EXPECT_EQ(picture.format(), QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(picture.pixel(x, y), image.pixel(x, y)) << x << "," << y;
    EXPECT_TRUE(gdi::PngPicture(reinterpret_cast<const BYTE*>(png.data()), png.size() / 2).isNull());
}

} // namespace
