/*
 * Public colour conversions between RGB, grey and several other colour models. Each entry point
 * builds an Entry with its name, predicates for the source and destination models, a pairing rule,
 * and whether depths must match exactly, then passes it to convert. convert checks each image,
 * then the pair, then the rule in compatible; any failure is reported through ownError and nothing
 * is written. On success, walk calls the kernel once over whole untiled images, or once per
 * destination tile with the matching source rectangle copied into a temporary block.
 */
#include "imaging/ipl/IplColor.h"

#include "imaging/ipl/IplColorKernel.h"
#include "imaging/ipl/IplColorWalk.h"
#include "imaging/ipl/IplError.h"
#include "imaging/ipl/IplImage.h"
#include "imaging/ipl/IplRoi.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>

namespace {

constexpr const char* kColorModule = "iplcolor";

bool prefix(const char* field, const char* text, size_t n)
{
    // Compares at most n characters, so a longer field that begins with text also matches; for
    // example, a model of RGBA passes prefix(model, "RGB", 3).
    return std::strncmp(field, text, n) == 0;
}

bool isRgb(const IplImage* image)
{
    // Both channel orders are accepted, and only three letters are compared, so four-letter RGBA
    // fields pass too.
    return prefix(image->colorModel, "RGB", 3) && (prefix(image->channelSeq, "RGB", 3) || prefix(image->channelSeq, "BGR", 3));
}

bool isGrey(const IplImage* image)
{
    // Accepts either capitalisation of the model's first three letters, and looks only at the
    // first letter of the sequence.
    return (prefix(image->colorModel, "GRA", 3) || prefix(image->colorModel, "Gra", 3)) && image->channelSeq[0] == 'G';
}

// An image of a named model: colour model and channel sequence both start with its three letters.
std::function<bool(const IplImage*)> model(const char* letters)
{
    // letters is captured as a pointer, so it must outlive the predicate; the string literals
    // passed in by modelIn do.
    return [letters](const IplImage* image) {
        return prefix(image->colorModel, letters, 3) && prefix(image->channelSeq, letters, 3);
    };
}

// Destination predicate for RGB-to-model conversions; any model passes, and the HSV and HLS
// kernels set the destination's model letters themselves.
bool anyImage(const IplImage*) { return true; }

// RgbOut and ModelIn share the plain pair check in compatible, while ToGrey and FromGrey each have
// their own.
enum class Rule { RgbOut, ModelIn, ToGrey, FromGrey };

struct Entry {
    const char* name;
    std::function<bool(const IplImage*)> source;
    std::function<bool(const IplImage*)> destination;
    Rule rule;
    // When true the depths must be equal; when false only their ownDepthBits widths must be equal,
    // which is the case for the YUV pair only, since the grey rules never read it.
    bool compareDepth;
};

// The pair rules; the YUV pair compares element widths instead, since its sides differ in sign.
bool compatible(const Entry& entry, const IplImage* src, const IplImage* dst)
{
    // The model predicates run first, so mismatched letters are refused before any layout test.
    if (!entry.source(src) || !entry.destination(dst))
        return false;
    // The colour side must hold three channels, or the kernels would read or write past its pixels.
    if (entry.rule == Rule::ToGrey)
        return (dst->dataOrder == iplDataOrderPlane || dst->nChannels == 1) && src->origin == dst->origin &&
               src->nChannels >= 3;
    // A 1u grey source may feed an 8u colour image; otherwise depths must be equal, and the grey
    // side must be single-channel or planar.
    if (entry.rule == Rule::FromGrey)
        return (src->depth == dst->depth || (src->depth == iplDepth1u && dst->depth == iplDepth8u)) &&
               (src->dataOrder == iplDataOrderPlane || src->nChannels == 1) && src->origin == dst->origin &&
               dst->nChannels >= 3;
    bool depths = entry.compareDepth ? src->depth == dst->depth : ownDepthBits(src->depth) == ownDepthBits(dst->depth);
    // The plain rule refuses an ROI on either side, requires exactly three destination channels
    // while allowing extra source channels, and requires equal data order and origin.
    return !src->roi && !dst->roi && src->nChannels >= 3 && dst->nChannels == 3 && depths &&
           src->dataOrder == dst->dataOrder && src->origin == dst->origin;
}

int planeRows(const IplImage* image)
{
    // For a tiled image the kernel sees one tile's rows per plane, so the plane height comes from
    // the tile height rather than the image height.
    return image->tileInfo ? image->tileInfo->height : image->height;
}

using Kernel = std::function<void(const OwnColourJob&)>;

void walk(IplImage* src, IplImage* dst, const Kernel& kernel)
{
    // Untiled images get one kernel call over their overlap; for example, a 640x480 source and a
    // 320x480 destination are converted over 320x480.
    if (!src->tileInfo && !dst->tileInfo) {
        kernel({src, dst, src->imageData, dst->imageData, ownImageRowStep(src), std::min(src->height, dst->height),
                std::min(src->width, dst->width), ownImageRowStep(dst), planeRows(src), planeRows(dst)});
        return;
    }
    int column = -1, row = -1, x, y, width, height;
    // Starting from -1, ownNextTile advances column and row and returns each destination tile for
    // writing, with its rectangle in x, y, width and height; null ends the loop.
    while (char* tile = ownNextTile(dst, &column, &row, &x, &y, &width, &height, iplTileWrite)) {
        int step = 0;
        // The source rectangle is gathered into its own block with its own row step, so the source
        // tiling need not line up with the destination's.
        char* block = ownGetRect(src, x, y, width, height, &step);
        // The block holds exactly the rectangle, so its plane height is the rectangle height.
        if (block)
            kernel({src, dst, block, tile, step, height, width, ownImageRowStep(dst), height, planeRows(dst)});
        else
            ownError(iplStsNoMem, "ownGetRect", "Out of memory", kColorModule);
        iplAlignedFree(block);
        // Each tile is released even when its block could not be fetched, and the walk then
        // carries on with the next tile.
        ownReleaseTile(dst, column, row, iplTileRelease);
    }
}

void convert(const Entry& entry, IplImage* src, IplImage* dst, const Kernel& kernel)
{
    // Each image is checked before the pair, and the first bad image ends the call after a single
    // report.
    for (const IplImage* image : {src, dst}) {
        if (ownCheckImage(image)) {
            ownError(iplGetErrorStatus(), entry.name, "Incorrect Image", kColorModule);
            return;
        }
    }
    // When the pair check fails, no further report is added here.
    if (!ownCheckImagePair(src, dst, entry.name))
        return;
    if (!compatible(entry, src, dst)) {
        ownError(iplStsBadArg, entry.name, "incompatibleimages", kColorModule);
        return;
    }
    walk(src, dst, kernel);
}

// depth defaults to exact depth matching; only the YUV conversion passes false.
void rgbOut(const char* name, IplImage* src, IplImage* dst, void (*kernel)(const OwnColourJob&), bool depth = true)
{
    convert({name, isRgb, anyImage, Rule::RgbOut, depth}, src, dst, kernel);
}

void modelIn(const char* name, const char* letters, IplImage* src, IplImage* dst, void (*kernel)(const OwnColourJob&),
             bool depth = true)
{
    convert({name, model(letters), isRgb, Rule::ModelIn, depth}, src, dst, kernel);
}

} // namespace

void iplColorToGray(IplImage* srcImage, IplImage* dstImage)
{
    // The ToGrey rule ignores compareDepth, and the depth pairs are screened inside
    // ownColorToGray.
    convert({"iplColorToGray", isRgb, isGrey, Rule::ToGrey, false}, srcImage, dstImage, ownColorToGray);
}

void iplGrayToColor(IplImage* srcImage, IplImage* dstImage, float fractR, float fractG, float fractB)
{
    // The fractions are captured by reference, which works because the lambda runs only within
    // this call.
    convert({"iplGrayToColor", isGrey, isRgb, Rule::FromGrey, false}, srcImage, dstImage,
            [&](const OwnColourJob& job) { ownGrayToColor(job, fractR, fractG, fractB); });
}

void iplRGB2HSV(IplImage* srcImage, IplImage* dstImage) { rgbOut("iplRGB2HSV", srcImage, dstImage, ownRGB2HSV); }
void iplHSV2RGB(IplImage* srcImage, IplImage* dstImage) { modelIn("iplHSV2RGB", "HSV", srcImage, dstImage, ownHSV2RGB); }
void iplRGB2HLS(IplImage* srcImage, IplImage* dstImage) { rgbOut("iplRGB2HLS", srcImage, dstImage, ownRGB2HLS); }
void iplHLS2RGB(IplImage* srcImage, IplImage* dstImage) { modelIn("iplHLS2RGB", "HLS", srcImage, dstImage, ownHLS2RGB); }
void iplRGB2XYZ(IplImage* srcImage, IplImage* dstImage) { rgbOut("iplRGB2XYZ", srcImage, dstImage, ownRGB2XYZ); }
void iplXYZ2RGB(IplImage* srcImage, IplImage* dstImage) { modelIn("iplXYZ2RGB", "XYZ", srcImage, dstImage, ownXYZ2RGB); }
// YUV compares depth bit widths rather than depths, so signed and unsigned forms of the same width
// pair up.
void iplRGB2YUV(IplImage* srcImage, IplImage* dstImage) { rgbOut("iplRGB2YUV", srcImage, dstImage, ownRGB2YUV, false); }
void iplYUV2RGB(IplImage* srcImage, IplImage* dstImage)
{
    modelIn("iplYUV2RGB", "YUV", srcImage, dstImage, ownYUV2RGB, false);
}
void iplRGB2YCrCb(IplImage* srcImage, IplImage* dstImage) { rgbOut("iplRGB2YCrCb", srcImage, dstImage, ownRGB2YCrCb); }
void iplYCrCb2RGB(IplImage* srcImage, IplImage* dstImage)
{
    // The YCrCb model is matched on its first three letters, YCr.
    modelIn("iplYCrCb2RGB", "YCr", srcImage, dstImage, ownYCrCb2RGB);
}
void iplYCC2RGB(IplImage* srcImage, IplImage* dstImage) { modelIn("iplYCC2RGB", "YCC", srcImage, dstImage, ownYCC2RGB); }
void iplRGB2LUV(IplImage* srcImage, IplImage* dstImage) { rgbOut("iplRGB2LUV", srcImage, dstImage, ownRGB2LUV); }
void iplLUV2RGB(IplImage* srcImage, IplImage* dstImage) { modelIn("iplLUV2RGB", "LUV", srcImage, dstImage, ownLUV2RGB); }
