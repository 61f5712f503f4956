// Small ".bmp" images built byte by byte, for record and drawing tests.
#pragma once

#include "objects/tests/ArchiveBytes.h"
#include "platform/core/GlobalMemory.h"

#include <cstdint>
#include <cstring>

inline Bytes FileHeader(uint32_t total, uint32_t offBits)
{
    return Concat({{'B', 'M'}, Dword(total), Word(0), Word(0), Dword(offBits)});
}

inline Bytes InfoHeader(int32_t width, int32_t height, uint16_t bits, uint32_t compression = 0, uint32_t sizeImage = 0,
                        uint32_t clrUsed = 0)
{
    return Concat({Dword(40), Dword(uint32_t(width)), Dword(uint32_t(height)), Word(1), Word(bits), Dword(compression),
                   Dword(sizeImage), Dword(0), Dword(0), Dword(clrUsed), Dword(0)});
}

// 2 x 2, 24 bits, bottom-up. Top row: red, green; bottom row: blue, white.
inline Bytes Pixels24()
{
    return {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0,  // bottom: blue, white, padding
            0, 0, 0xFF, 0, 0xFF, 0, 0, 0};       // top: red, green, padding
}

inline Bytes Bmp24()
{
    return Concat({FileHeader(70, 54), InfoHeader(2, 2, 24, 0, 16), Pixels24()});
}

// 3 x 2, 1 bit, table black and white. Top row: #.#, bottom row: .#.
inline Bytes Bmp1()
{
    return Concat({FileHeader(70, 62), InfoHeader(3, 2, 1, 0, 8), {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0},
                   {0xA0, 0, 0, 0}, {0x40, 0, 0, 0}});
}

// 4 x 2, 8 bits, four-colour table red, green, blue, white. Top row 0 1 2 3, bottom row 3 2 1 0.
inline Bytes Bmp8()
{
    return Concat({FileHeader(14 + 40 + 16 + 8, 14 + 40 + 16), InfoHeader(4, 2, 8, 0, 8, 4),
                   {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0}, {3, 2, 1, 0}, {0, 1, 2, 3}});
}

inline Bytes MaskedPixels32()
{
    return Concat({Dword(0xFFFF0000), Dword(0xFF00FF00), Dword(0xFF0000FF), Dword(0xFFFFFFFF)});
}

// 2 x 2, 32 bits with the channel masks inside a header of headerSize (108 or 124) bytes.
// Bottom row: red, green; top row: blue, white.
inline Bytes MaskedBmp32(uint32_t headerSize)
{
    const Bytes masks = Concat({Dword(0x00FF0000), Dword(0x0000FF00), Dword(0x000000FF), Dword(0xFF000000)});
    Bytes header = Concat({Dword(headerSize), Dword(2), Dword(2), Word(1), Word(32), Dword(3), Dword(16), Dword(2835),
                           Dword(2835), Dword(0), Dword(0), masks});
    header.resize(headerSize, 0);
    const uint32_t offBits = 14 + headerSize;
    return Concat({FileHeader(offBits + 16, offBits), header, MaskedPixels32()});
}

// An ".ico" file of one 16 x 16 picture of 24 bits: red, its upper half clear by the mask.
inline Bytes IcoRedLowerHalf()
{
    const uint32_t imageBytes = 40 + 16 * 16 * 3 + 16 * 4;
    Bytes file = Concat({Word(0), Word(1), Word(1), {16, 16, 0, 0}, Word(1), Word(24), Dword(imageBytes), Dword(22),
                         InfoHeader(16, 32, 24)});
    for (int pixel = 0; pixel < 256; ++pixel)
        file.insert(file.end(), {0, 0, 0xFF});
    // Mask rows run bottom-up: the last eight rows are the upper half.
    for (int row = 0; row < 16; ++row)
        file.insert(file.end(), {uint8_t(row < 8 ? 0 : 0xFF), uint8_t(row < 8 ? 0 : 0xFF), 0, 0});
    return file;
}

inline Bytes DibRecord(const Bytes& image, uint16_t tag = 0x4142)
{
    return Concat({Word(tag), Dword(uint32_t(image.size())), image});
}

// A movable global block holding the bytes.
inline HGLOBAL BlockOf(const Bytes& bytes)
{
    HGLOBAL handle = GlobalAlloc(GHND, bytes.size());
    std::memcpy(GlobalLock(handle), bytes.data(), bytes.size());
    GlobalUnlock(handle);
    return handle;
}
