// The pictures the blur benchmarks and their references share: 4000 x 3000, random bytes.
#pragma once

#include "imaging/ipl/IplBorder.h"
#include "imaging/ipl/IplImage.h"

#include <cstdint>

constexpr int kBlurWidth = 4000;
constexpr int kBlurHeight = 3000;

inline IplImage* makeBlurPicture(int channels, int alphaChannel = 0)
{
    IplImage* image = iplCreateImageHeader(channels, alphaChannel, iplDepth8u, channels == 4 ? "RGBA" : "RGB",
                                           channels == 4 ? "BGRA" : "BGR", iplDataOrderPixel, iplOriginBl,
                                           iplAlignDword, kBlurWidth, kBlurHeight, nullptr, nullptr, 0, nullptr);
    iplAllocateImage(image, 0, 0);
    // A fixed seed makes every call yield the same bytes, so the benchmarks and the OpenCV
    // reference blur identical pictures; each byte is the top eight bits of the new state.
    unsigned seed = 12345;
    for (int i = 0; i < image->imageSize; ++i) {
        seed = seed * 1103515245u + 12345u;
        image->imageData[i] = static_cast<char>(seed >> 24);
    }
    // A constant border on every side, matching the BORDER_CONSTANT the OpenCV reference passes.
    iplSetImageBorderMode(image, iplBorderConstant, iplSideAll, 0);
    return image;
}
