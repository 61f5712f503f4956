/*
 * Applies AND, OR and XOR with a constant to images. Each public entry names its images and passes
 * an Operation record to run. run checks the headers and combines the masks of all images involved
 * into one. It then runs the kernel once over plain headers, or piece by piece through
 * ownWalkPieces when any image is tiled. Errors go through ownError with the function and module
 * names carried in the Operation record, and the call returns without writing.
 */
#include "imaging/ipl/IplLogic.h"

#include "imaging/ipl/IplError.h"
#include "imaging/ipl/IplImage.h"
#include "imaging/ipl/IplPieceWalk.h"

#include <string>
#include <initializer_list>

namespace {

struct Operation {
    const char* func;
    const char* module;
    OwnOp op;
};

// Counts the channels an operation touches. A channel of interest narrows it to one; otherwise an
// alpha channel is left out, so 4 channels with alpha give 3.
int processedChannels(const IplImage* image)
{
    if (image->roi && image->roi->coi)
        return 1;
    return image->nChannels - (image->alphaChannel > 0 ? 1 : 0);
}

// Names of the images in reports: "srcImageA", "srcImageB" (or "srcImage") and "dstImage".
struct Named {
    IplImage* image;
    const char* name;
    const char* channels;
};

// Checks each source and then the destination, since the first loop runs one past count to reach
// dst. It then requires matching depth, data order and processed channel count. The first failure
// is reported with the image's name and ends the check; data order is not compared for 1-bit
// destinations.
bool checkSources(const Operation& op, const Named* sources, int count, IplImage* dst)
{
    for (int i = 0; i <= count; ++i) {
        const IplImage* image = i < count ? sources[i].image : dst;
        if (ownCheckImage(image)) {
            ownError(iplGetErrorStatus(), op.func, "Incorrect Image", op.module);
            return false;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (sources[i].image->depth != dst->depth) {
            std::string text = std::string("(") + sources[i].name + "->depth != dstImage->depth)";
            ownError(iplStsBadArg, op.func, text.c_str(), op.module);
            return false;
        }
    }
    for (int i = 0; i < count && dst->depth != iplDepth1u; ++i) {
        if (sources[i].image->dataOrder != dst->dataOrder) {
            std::string text = std::string("(") + sources[i].name + "->dataOrder != dstImage->dataOrder)";
            ownError(iplStsBadArg, op.func, text.c_str(), op.module);
            return false;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (processedChannels(sources[i].image) != processedChannels(dst)) {
            std::string text = std::string("(") + sources[i].channels + " != nChDst)";
            ownError(iplStsBadArg, op.func, text.c_str(), op.module);
            return false;
        }
    }
    return true;
}

void tileFailure(const Operation& op, const char* name, const char* relation)
{
    std::string text = std::string("(") + name + "->tileInfo->tileData " + relation + " ((void*)(0)))";
    ownError(iplStsBadArg, op.func, text.c_str(), op.module);
}

void run(const Operation& op, const Named* sources, int count, IplImage* dst, int value)
{
    if (!checkSources(op, sources, count, dst))
        return;
    // Up to three masks are collected: source A, source B when there is one, and the destination.
    // ownCombineMasks drops nulls and repeats.
    IplImage* masks[] = {sources[0].image->maskImage, count > 1 ? sources[1].image->maskImage : nullptr,
                         dst->maskImage};
    IplImage* mask = nullptr;
    bool made = false;
    int status = ownCombineMasks(masks, 3, &mask, &made);
    // Masks with no common area leave nothing to do, so the call returns without an error.
    if (status == 1)
        return;
    if (status < 0) {
        ownError(iplStsNoMem, op.func, "Out of memory", op.module);
        return;
    }
    IplImage* a = sources[0].image;
    IplImage* b = count > 1 ? sources[1].image : nullptr;
    // The constant is widened to a word pattern for the destination depth once, before any piece
    // is processed.
    uint32_t pattern = ownReplicate(dst->depth, value);
    // 32F is refused only here, after the masks are combined, so a mask that was built still
    // reaches the release at the end.
    if (dst->depth == iplDepth32f) {
        ownError(iplStsBadArg, op.func, "This function does not support depth 32F", op.module);
    } else if (!a->tileInfo && !(b && b->tileInfo) && !dst->tileInfo) {
        ownApplyUntiled(op.op, a, b, dst, mask, pattern, false);
    } else {
        int height, width;
        ownCommonSize({dst, a, b, mask}, 1, &height, &width);
        // The destination comes first, so failure index 0 maps to dstImage and index i to
        // sources[i - 1]. With one source, only the first two entries are walked (count + 1).
        OwnPiece pieces[] = {{dst, iplTileWrite}, {a, iplTileRead}, {b, iplTileRead}};
        bool kept = false;
        // An empty region skips the walk. Passing &kept makes the walker keep tiles across a band
        // and check each hand-back.
        int failed = height < 1 ? -1 : ownWalkPieces(pieces, count + 1, mask, height, width,
                                                      [&](IplImage* const* works, const IplImage* m, int, int) {
            ownApplyUntiled(op.op, works[1], count > 1 ? works[2] : nullptr, works[0], m, pattern, false);
            return true;
        }, &kept);
        // A fetch that failed is reported as tileData == null, and a tile still set after its
        // hand-back as tileData != null. A result of -1 (done) or -2 (piece call failed, which
        // this lambda never returns) reports nothing.
        if (failed >= 0)
            tileFailure(op, failed == 0 ? "dstImage" : sources[failed - 1].name, kept ? "!=" : "==");
    }
    // Only a mask built by ownCombineMasks is freed; a single existing mask stays with its image.
    if (made)
        iplReleaseImage(mask, iplImageHeader | iplImageData);
}

} // namespace

void iplAnd(IplImage* srcImageA, IplImage* srcImageB, IplImage* dstImage)
{
    Named sources[] = {{srcImageA, "srcImageA", "nChSrcA"}, {srcImageB, "srcImageB", "nChSrcB"}};
    run({"iplAnd", "ipland", OwnOp::And}, sources, 2, dstImage, 0);
}

void iplOr(IplImage* srcImageA, IplImage* srcImageB, IplImage* dstImage)
{
    Named sources[] = {{srcImageA, "srcImageA", "nChSrcA"}, {srcImageB, "srcImageB", "nChSrcB"}};
    run({"iplOr", "iplor", OwnOp::Or}, sources, 2, dstImage, 0);
}

void iplXorS(IplImage* srcImage, IplImage* dstImage, int value)
{
    Named sources[] = {{srcImage, "srcImage", "nChSrc"}};
    run({"iplXorS", "iplxors", OwnOp::XorS}, sources, 1, dstImage, value);
}
