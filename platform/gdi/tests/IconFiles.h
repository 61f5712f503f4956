// ".ico" files built from pictures, each stored as a 24-bit bitmap with its mask or as a PNG,
// under a directory entry that may name another size than the picture's.
#pragma once

#include "platform/gdi/DibTypes.h"

#include <QBuffer>
#include <QImage>

#include <array>
#include <cstring>
#include <vector>

struct IconPicture {
    QImage image;  // alpha below 128 is clear
    bool png = false;
    int entryWidth = 0;  // 0: the picture's own; 256 is stored as 0, as the format does
    int entryHeight = 0;
};

inline std::vector<BYTE> IconPictureBytes(const IconPicture& picture)
{
    const QImage& image = picture.image;
    std::vector<BYTE> bytes;
    if (picture.png) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return std::vector<BYTE>(buffer.data().begin(), buffer.data().end());
    }
    const int width = image.width(), height = image.height();
    BITMAPINFOHEADER header{40, width, height * 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    bytes.resize(40);
    std::memcpy(bytes.data(), &header, 40);
    const DWORD colourRow = DibRowBytes(width, 24), maskRow = DibRowBytes(width, 1);
    for (int y = height - 1; y >= 0; --y) {  // bottom-up
        std::vector<BYTE> row(colourRow, 0);
        for (int x = 0; x < width; ++x) {
            const QRgb p = image.pixel(x, y);
            row[size_t(x) * 3] = BYTE(qBlue(p));
            row[size_t(x) * 3 + 1] = BYTE(qGreen(p));
            row[size_t(x) * 3 + 2] = BYTE(qRed(p));
        }
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    for (int y = height - 1; y >= 0; --y) {
        std::vector<BYTE> row(maskRow, 0);
        for (int x = 0; x < width; ++x)
            if (qAlpha(image.pixel(x, y)) < 128)
                row[size_t(x) / 8] |= BYTE(0x80 >> (x % 8));
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

inline std::vector<BYTE> IcoFileOf(const std::vector<IconPicture>& pictures)
{
    std::vector<BYTE> file = {0, 0, 1, 0, BYTE(pictures.size()), 0};
    std::vector<BYTE> data;
    for (const IconPicture& picture : pictures) {
        const std::vector<BYTE> bytes = IconPictureBytes(picture);
        const int width = picture.entryWidth ? picture.entryWidth : picture.image.width();
        const int height = picture.entryHeight ? picture.entryHeight : picture.image.height();
        BYTE entry[16] = {BYTE(width), BYTE(height), 0, 0, 1, 0, BYTE(picture.png ? 32 : 24), 0};
        const DWORD size = DWORD(bytes.size()), offset = DWORD(6 + 16 * pictures.size() + data.size());
        std::memcpy(entry + 8, &size, 4);
        std::memcpy(entry + 12, &offset, 4);
        file.insert(file.end(), entry, entry + 16);
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// A side x side picture in four quadrants, by default red, green over blue, yellow.
inline QImage Quadrants(int side, std::array<QRgb, 4> colours = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u})
{
    QImage image(side, side, QImage::Format_ARGB32);
    const int half = side / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, colours[size_t((y < half ? 0 : 2) + (x < half ? 0 : 1))]);
    return image;
}

// The picture an oversized PNG holds: one bit a pixel, so that it packs into a few kilobytes.
inline QImage LargeMonochrome(int side)
{
    QImage image(side, side, QImage::Format_Mono);
    image.fill(0);
    return image;
}
