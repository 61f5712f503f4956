// Pictures whose header disagrees with the bytes that follow it, each with the smallest table
// and pixels it could be taken for: the forms a header from outside bytes must be refused in.
#pragma once

#include "imaging/Dib.h"
#include "platform/gdi/Dib.h"

#include <algorithm>
#include <cstring>
#include <vector>

struct MalformedPicture {
    const char* form;
    BITMAPINFOHEADER header;
    std::vector<BYTE> table;
    std::vector<BYTE> pixels;

    // The header, table and pixels as a ".bmp" file.
    std::vector<BYTE> File() const
    {
        const DWORD offBits = DWORD(sizeof(BITMAPFILEHEADER) + sizeof header + table.size());
        const BITMAPFILEHEADER file{0x4D42, DWORD(offBits + pixels.size()), 0, 0, offBits};
        std::vector<BYTE> bytes(file.bfSize);
        std::memcpy(bytes.data(), &file, sizeof file);
        std::memcpy(bytes.data() + sizeof file, &header, sizeof header);
        std::copy(table.begin(), table.end(), bytes.begin() + sizeof file + sizeof header);
        std::copy(pixels.begin(), pixels.end(), bytes.begin() + offBits);
        return bytes;
    }
    // The same as a stored bitmap made from the header as it stands, which no reader checked.
    bool Stored(CDib& dib) const
    {
        if (!dib.CreateBlank(header, table.data(), DWORD(table.size())))
            return false;
        std::copy_n(pixels.begin(), std::min<size_t>(pixels.size(), DibImageSize(&header)), dib.GetBits());
        return true;
    }
};

inline BITMAPINFOHEADER MalformedHeader(LONG width, LONG height, WORD planes, WORD bits, DWORD compression = BI_RGB,
                                        DWORD sizeImage = 0, DWORD clrUsed = 0)
{
    return {sizeof(BITMAPINFOHEADER), width, height, planes, bits, compression, sizeImage, 0, 0, clrUsed, 0};
}

inline std::vector<MalformedPicture> MalformedPictures()
{
    const std::vector<BYTE> two(8, 0x80), sixteen(64, 0x40), row(4, 0x55);
    return {
        // 66 bytes: the canvas once took a 256-colour table from the eight planes.
        {"eight planes of one bit", MalformedHeader(1, 1, 8, 1), two, row},
        {"two planes of four bits", MalformedHeader(2, 1, 2, 4), sixteen, row},
        {"no plane", MalformedHeader(1, 1, 0, 24), {}, row},
        {"three bits a pixel", MalformedHeader(1, 1, 1, 3), two, row},
        {"three colours at one bit", MalformedHeader(1, 1, 1, 1, BI_RGB, 0, 3), std::vector<BYTE>(12, 0x80), row},
        {"a table cut short", MalformedHeader(1, 1, 1, 8), two, row},
        {"masks missing", MalformedHeader(1, 1, 1, 16, BI_BITFIELDS), {}, row},
        {"masks at 24 bits", MalformedHeader(1, 1, 1, 24, BI_BITFIELDS), std::vector<BYTE>(12, 0xFF), row},
        {"four-bit runs at eight bits", MalformedHeader(2, 1, 1, 8, BI_RLE4, 4), std::vector<BYTE>(1024, 0), {2, 0, 0, 1}},
        {"an unknown compression", MalformedHeader(1, 1, 1, 24, 7), {}, row},
        {"four bytes of runs for 4096 x 4096", MalformedHeader(4096, 4096, 1, 8, BI_RLE8, 4), std::vector<BYTE>(1024, 0),
         {0, 0, 0, 1}},
    };
}
