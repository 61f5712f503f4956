/*
 * Copy, exchange and fill for images. iplCopy and iplExchange check both images and their layout,
 * merge their masks, then run one copy or swap pass; iplSet and iplSetFP clamp a value, replicate
 * it into a pattern, and run a fill pass. runPair drives every pass: untiled images get one
 * ownApplyUntiled call, and tiled ones go through ownWalkPieces, which hands each piece to the
 * same call. Failures are reported through ownError under this module, and no entry point returns
 * a status.
 */
#include "imaging/ipl/IplCopy.h"

#include "imaging/ipl/IplError.h"
#include "imaging/ipl/IplImage.h"
#include "imaging/ipl/IplPieceWalk.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

constexpr const char* kCopyModule = "iplSCE";

// Stops at the first bad image, so only one error is reported.
bool checkImages(const char* func, std::initializer_list<const IplImage*> images)
{
    for (const IplImage* image : images) {
        if (ownCheckImage(image)) {
            ownError(iplGetErrorStatus(), func, "Incorrect Image", kCopyModule);
            return false;
        }
    }
    return true;
}

// Reports every layout mismatch of a pair; true when there was none.
bool matchingPair(const char* func, const IplImage* src, const IplImage* dst)
{
    // The checks don't stop at the first failure, so one call may report up to three mismatches.
    bool ok = true;
    if (src->depth != dst->depth)
        ok = false, ownError(iplStsBadArg, func, "srcImage->depth != dstImage->depth", kCopyModule);
    if (src->origin != dst->origin)
        ok = false, ownError(iplStsBadArg, func, "srcImage->origin != dstImage->origin", kCopyModule);
    // Data order is compared only for non-1u images where at least one side has more than one
    // channel.
    bool orderMatters = src->depth != iplDepth1u && !(src->nChannels == 1 && dst->nChannels == 1);
    if (orderMatters && src->dataOrder != dst->dataOrder)
        ok = false, ownError(iplStsBadArg, func, "srcImage->dataOrder != dstImage->dataOrder", kCopyModule);
    return ok;
}

// The mask in force for two images: their shared or single mask, or a new combined one.
bool pairMask(const char* func, IplImage* a, IplImage* b, IplImage** mask, bool* made)
{
    // A null image contributes no mask.
    IplImage* masks[] = {a ? a->maskImage : nullptr, b ? b->maskImage : nullptr};
    int status = ownCombineMasks(masks, 2, mask, made);
    if (status < 0) {
        ownError(iplStsBackTrace, func, "", kCopyModule);
        return false;
    }
    // A negative status is reported as a back trace, and a positive status ends the operation
    // without a report; 0 means mask holds the mask to apply.
    return status == 0;
}

const char* tileText(int mode)
{
    return mode == iplTileWrite ? "Error get tile to write" : "Error get tile to read";
}

// One pass of op over a pair (src may be null), untiled or tile by tile.
void runPair(const char* func, OwnOp op, IplImage* src, IplImage* dst, const IplImage* mask, uint32_t value)
{
    // A tiled image on either side sends the whole pair through the tile walk.
    bool tiled = (src && src->tileInfo) || dst->tileInfo;
    if (!tiled) {
        if (ownApplyUntiled(op, src, nullptr, dst, mask, value, true) == OwnApply::ChannelMismatch)
            ownError(-2, func, "srcImage COI != dstImage COI", kCopyModule);
        return;
    }
    int height, width;
    // ownCommonSize derives height and width from dst, src and mask; a height below 1 leaves
    // nothing to walk.
    ownCommonSize({dst, src, mask}, 1, &height, &width);
    if (height < 1)
        return;
    // A swap writes into both images, so the source tiles are also taken for writing; copy reads
    // the source only.
    int writeMode = op == OwnOp::Swap ? iplTileWrite : iplTileRead;
    OwnPiece pieces[] = {{dst, iplTileWrite}, {src, writeMode}};
    int count = src ? 2 : 1;
    bool mismatch = false;
    // works holds each piece's current tile in the order of pieces, and the callback returns false
    // on a COI mismatch.
    int failed = ownWalkPieces(pieces, count, mask, height, width, [&](IplImage* const* works, const IplImage* m, int, int) {
        mismatch = ownApplyUntiled(op, src ? works[1] : nullptr, nullptr, works[0], m, value, true) ==
                   OwnApply::ChannelMismatch;
        return !mismatch;
    });
    // A mismatch is reported first; otherwise a non-negative failed index names the piece whose
    // tile could not be obtained, and the message follows that piece's mode.
    if (mismatch)
        ownError(-2, func, "srcImage COI != dstImage COI", kCopyModule);
    else if (failed >= 0)
        ownError(-2, func, tileText(pieces[failed].mode), kCopyModule);
}

void copyOrExchange(const char* func, OwnOp op, IplImage* src, IplImage* dst)
{
    // After the checks, copying or exchanging an image with itself does nothing.
    if (!checkImages(func, {src, dst}) || !matchingPair(func, src, dst) || src == dst)
        return;
    IplImage* mask = nullptr;
    bool made = false;
    if (!pairMask(func, src, dst, &mask, &made))
        return;
    runPair(func, op, src, dst, mask, 0);
    // Only a mask newly combined by pairMask is owned here and released.
    if (made)
        iplReleaseImage(mask, iplImageHeader | iplImageData);
}

// Clamps to the depth's range; for example, 300 fills an 8u image with 255 and -5 fills a 16u
// image with 0, while other depths such as 32s pass through unchanged.
int clampToDepth(int depth, int value)
{
    switch (depth) {
    case iplDepth1u: return std::clamp(value, 0, 1);
    case iplDepth8u: return std::clamp(value, 0, 255);
    case iplDepth8s: return std::clamp(value, -128, 127);
    case iplDepth16u: return std::clamp(value, 0, 65535);
    case iplDepth16s: return std::clamp(value, -32768, 32767);
    default: return value;
    }
}

// The fill behind iplSet and iplSetFP; false when it failed and has been reported.
bool fill(const char* func, IplImage* image, int value)
{
    if (!checkImages(func, {image}))
        return false;
    // 32f images are refused here; float values go through iplSetFP instead.
    if (image->depth == iplDepth32f) {
        ownError(-17, func, "You should use iplSetFP for this image", kCopyModule);
        return false;
    }
    uint32_t pattern = ownReplicate(image->depth, clampToDepth(image->depth, value));
    // runPair returns nothing, so success is taken from ownNestedFails around the fill.
    return !ownNestedFails([&] { runPair(func, OwnOp::Fill, nullptr, image, image->maskImage, pattern); });
}

} // namespace

void iplCopy(IplImage* srcImage, IplImage* dstImage)
{
    copyOrExchange("iplCopy", OwnOp::Copy, srcImage, dstImage);
}

void iplExchange(IplImage* srcImage, IplImage* dstImage)
{
    copyOrExchange("iplExchange", OwnOp::Swap, srcImage, dstImage);
}

void iplSet(IplImage* image, int value)
{
    fill("iplSet", image, value);
}

void iplSetFP(IplImage* image, float value)
{
    if (!image) {
        ownError(iplStsBadArg, "iplSetFP", "dstImage==0", kCopyModule);
        return;
    }
    if (image->depth != iplDepth32f) {
        ownError(-17, "iplSetFP", "You should use iplSet for this image", kCopyModule);
        return;
    }
    int bits;
    // The float's bits are copied into an int and written as a 32s fill, so the stored bits are
    // exactly those of value.
    std::memcpy(&bits, &value, 4);
    // The depth is switched to 32s only for the fill and restored straight after, whatever the
    // outcome.
    image->depth = iplDepth32s;
    bool ok = fill("iplSetFP", image, bits);
    image->depth = iplDepth32f;
    // A failed fill gets one more back-trace report, naming iplSetFP.
    if (!ok)
        ownError(iplStsBackTrace, "iplSetFP", "", kCopyModule);
}
