/*
 * Runs operations over images that may be tiled by cutting the common region into rectangles. Each
 * rectangle falls within one tile of every tiled image and is handed to a callback as plain
 * untiled headers. Walker keeps per-entry state: which entry owns a shared header, the tile it
 * currently holds, and the region origin. prepare fetches tiles through holdTile and rewrites
 * headers to point into tile buffers; release hands them back. ownCombineMasks builds one mask
 * from several, and ownApplyUntiled runs one kernel pass over plain headers.
 */
#include "imaging/ipl/IplPieceWalk.h"

#include "imaging/ipl/IplImage.h"
#include "imaging/ipl/IplRoi.h"

#include <algorithm>
#include <vector>

namespace {

// The region origin is the ROI offsets with negatives clamped to 0, or (0, 0) without an ROI.
void regionOrigin(const IplImage* image, int* x, int* y)
{
    *x = image->roi ? std::max(0, image->roi->xOffset) : 0;
    *y = image->roi ? std::max(0, image->roi->yOffset) : 0;
}

struct Walker {
    const OwnPiece* pieces;
    int count;
    bool keepTiles;
    std::vector<IplImage> works;
    std::vector<IplROI> rois;
    std::vector<int> owner;   // index of the first entry with the same header
    // Holds the tile buffer last fetched for an owner entry, or null when none is held; tileColumn
    // and tileRow tell which tile it is.
    std::vector<char*> fetched;
    std::vector<int> tileColumn, tileRow;
    // Holds the absolute pixel position of each image's region origin, which is added to the piece
    // offset to locate tiles.
    std::vector<int> originX, originY;

    Walker(const OwnPiece* p, int n, bool keep)
        : pieces(p), count(n), keepTiles(keep), works(static_cast<size_t>(n)), rois(static_cast<size_t>(n)),
          owner(static_cast<size_t>(n)), fetched(static_cast<size_t>(n)), tileColumn(static_cast<size_t>(n)),
          tileRow(static_cast<size_t>(n)), originX(static_cast<size_t>(n)), originY(static_cast<size_t>(n))
    {
        // An entry that repeats an earlier header points at that entry, so its tile is fetched and
        // released only once, through the owner.
        for (int i = 0; i < n; ++i) {
            owner[i] = i;
            for (int j = 0; j < i; ++j)
                if (pieces[j].image == pieces[i].image) { owner[i] = j; break; }
            regionOrigin(pieces[i].image, &originX[i], &originY[i]);
        }
    }

    // Owner i is fetched for writing when any entry sharing its header writes. A destination that
    // is also a source is therefore fetched in write mode.
    int modeOf(int i) const
    {
        int mode = iplTileRead;
        for (int j = 0; j < count; ++j)
            if (owner[j] == i && pieces[j].mode == iplTileWrite)
                mode = iplTileWrite;
        return mode;
    }

    // Rows or columns left in the current tile of image i at offset (x, y) of the region.
    int rowsLeft(int i, int y) const
    {
        const IplTileInfo* t = pieces[i].image->tileInfo;
        // Untiled images never limit a band. Example: tile height 64, origin 10 and y 0 give 64 -
        // 10 = 54 rows before the next tile.
        return t ? t->height - (originY[i] + y) % t->height : INT32_MAX;
    }
    int columnsLeft(int i, int x) const
    {
        const IplTileInfo* t = pieces[i].image->tileInfo;
        return t ? t->width - (originX[i] + x) % t->width : INT32_MAX;
    }

    // Hands back the tile that image i holds; false when the tile stayed set.
    bool releaseOne(int i)
    {
        const IplImage* image = pieces[i].image;
        // Holding nothing counts as handed back.
        if (!fetched[i])
            return true;
        // The stored pointer is put back in tileData so the callback releases the tile it gave
        // out. The callback clearing tileData is how a successful hand-back is detected.
        image->tileInfo->tileData = fetched[i];
        image->tileInfo->tileCallback(image, tileColumn[i], tileRow[i], iplTileRelease);
        fetched[i] = nullptr;
        return image->tileInfo->tileData == nullptr;
    }

    // Hands back every tile still held; returns the first image whose tile stayed, or -1.
    int release()
    {
        int kept = -1;
        // Runs from the last entry down and keeps releasing after a failure, so every held tile is
        // offered back. The index reported is the highest one whose tile stayed.
        for (int i = count - 1; i >= 0; --i)
            if (owner[i] == i && pieces[i].image->tileInfo && !releaseOne(i) && kept < 0)
                kept = i;
        return kept;
    }

    // Image i holds the tile under (column, row) of its pixels, fetching it when it holds
    // another one. Returns 0, 1 when the tile did not come, 2 when the old one stayed set.
    int holdTile(int i, int column, int row)
    {
        const IplImage* image = pieces[i].image;
        // When the same tile is already held, no callback is made.
        if (fetched[i] && tileColumn[i] == column && tileRow[i] == row)
            return 0;
        // The old tile must go first; if it stays set, no new one is fetched.
        if (!releaseOne(i))
            return 2;
        image->tileInfo->tileCallback(image, column, row, modeOf(i));
        fetched[i] = image->tileInfo->tileData;
        tileColumn[i] = column;
        tileRow[i] = row;
        return fetched[i] ? 0 : 1;
    }

    // Brings each tiled image to the tile of the piece at (x, y) and builds the working headers.
    // Returns -1, or the failing index with *kept telling whether a handed-back tile stayed.
    int prepare(int x, int y, int width, int height, bool* kept)
    {
        for (int i = 0; i < count; ++i) {
            if (owner[i] != i)
                continue;
            const IplImage* image = pieces[i].image;
            IplImage& work = works[i];
            work = *image;
            // The walk handles masks itself, so working headers carry none.
            work.maskImage = nullptr;
            int coi = image->roi ? image->roi->coi : 0;
            rois[i] = {coi, originX[i] + x, originY[i] + y, width, height};
            work.roi = &rois[i];
            if (!image->tileInfo)
                continue;
            IplTileInfo* tile = image->tileInfo;
            // Tile coordinates come from the absolute offset; for example, offset 150 in tiles 64
            // wide is column 2.
            const int held = holdTile(i, rois[i].xOffset / tile->width, rois[i].yOffset / tile->height);
            // On any failure, all held tiles are released before returning, so the caller holds no
            // tiles afterwards.
            if (held != 0) {
                *kept = held == 2;
                release();
                return i;
            }
            // From here the working header describes only the fetched tile: its buffer, tile-sized
            // dimensions and row step. The offsets are reduced into the tile, so 150 becomes 22.
            work.tileInfo = nullptr;
            work.imageData = fetched[i];
            work.width = tile->width;
            work.height = tile->height;
            work.widthStep = iplTileRowStep(image);
            work.imageSize = ownImageSize(image->dataOrder, image->nChannels, work.widthStep, tile->height);
            rois[i].xOffset %= tile->width;
            rois[i].yOffset %= tile->height;
        }
        return -1;
    }
};

} // namespace

int ownCombineMasks(IplImage* const* masks, int count, IplImage** result, bool* made)
{
    *made = false;
    *result = nullptr;
    std::vector<IplImage*> present;
    for (int i = 0; i < count; ++i)
        if (masks[i] && std::find(present.begin(), present.end(), masks[i]) == present.end())
            present.push_back(masks[i]);
    // With none or one distinct mask, nothing is built.
    if (present.size() < 2) {
        *result = present.empty() ? nullptr : present.front();
        return 0;
    }
    // The combined mask covers the smallest height and width among the masks.
    int height = INT32_MAX, width = INT32_MAX;
    for (IplImage* mask : present) {
        int h, w;
        ownRegionSize(mask, 1, &h, &w);
        height = std::min(height, h);
        width = std::min(width, w);
    }
    if (height < 1 || width < 1)
        return 1;
    IplImage* combined = iplCreateImageHeader(1, 0, iplDepth1u, "GRAY", "G", iplDataOrderPlane,
                                              present.front()->origin, iplAlignQword, width, height, nullptr,
                                              nullptr, 0, nullptr);
    if (!combined)
        return -4;
    // The image is allocated with a fill so that ANDing each mask into it in turn leaves set only
    // the pixels set in all of them. If allocation fails, only the header exists to release.
    iplAllocateImage(combined, 1, 1);
    if (!combined->imageData) {
        iplReleaseImage(combined, iplImageHeader);
        return -4;
    }
    for (IplImage* mask : present)
        ownApplyUntiled(OwnOp::And, combined, mask, combined, nullptr, 0, true);
    *result = combined;
    *made = true;
    return 0;
}

OwnApply ownApplyUntiled(OwnOp op, const IplImage* a, const IplImage* b, const IplImage* dst,
                         const IplImage* mask, uint32_t value, bool alphaCoiEmpty)
{
    int height, width;
    ownCommonSize({dst, a, b, mask}, 1, &height, &width);
    // An empty common region means nothing is written.
    if (height < 1 || width < 1)
        return OwnApply::Nothing;
    bool alpha = (a && a->alphaChannel) || (b && b->alphaChannel) || dst->alphaChannel;
    // The whole-buffer path applies only to ops other than copy, swap and fill, without a mask,
    // and only when ownIsWholeImage accepts each source against dst.
    bool whole = op != OwnOp::Copy && op != OwnOp::Swap && op != OwnOp::Fill && !mask && a &&
                 ownIsWholeImage(a, dst, alpha) && (!b || ownIsWholeImage(b, dst, alpha));
    if (whole) {
        ownWholeBuffer(op, a, b, dst, value);
        return OwnApply::Done;
    }
    OwnRegion ra{}, rb{}, rd{}, rm{};
    if (!ownRegionStart(dst, &rd, alphaCoiEmpty) || (a && !ownRegionStart(a, &ra, alphaCoiEmpty)) ||
        (b && !ownRegionStart(b, &rb, alphaCoiEmpty)))
        return OwnApply::Nothing;
    // Sources must cover as many channels as the destination once ROI and COI are applied.
    if ((a && ra.channels != rd.channels) || (b && rb.channels != rd.channels))
        return OwnApply::ChannelMismatch;
    if (mask)
        ownRegionStart(mask, &rm, alphaCoiEmpty);
    ownRegionKernel(op, a ? &ra : nullptr, b ? &rb : nullptr, rd, height, width, value, mask ? &rm : nullptr);
    return OwnApply::Done;
}

int ownWalkPieces(const OwnPiece* pieces, int count, const IplImage* mask, int height, int width,
                  const OwnPieceCall& call, bool* tileKept)
{
    // Callers that check hand-backs keep each tile until the walk passes its end.
    Walker walker(pieces, count, tileKept != nullptr);
    bool kept = false;
    int maskX = 0, maskY = 0;
    if (mask)
        regionOrigin(mask, &maskX, &maskY);
    IplImage maskWork = mask ? *mask : IplImage{};
    IplROI maskRoi{};
    std::vector<IplImage*> works(static_cast<size_t>(count));
    // Rows advance by bands: the fewest rows left in the current tile of any image. Columns
    // advance by pieces chosen the same way, so each piece lies inside one tile per image.
    for (int y = 0; y < height;) {
        int band = height - y;
        for (int i = 0; i < count; ++i)
            band = std::min(band, walker.rowsLeft(i, y));
        for (int x = 0; x < width;) {
            int piece = width - x;
            for (int i = 0; i < count; ++i)
                piece = std::min(piece, walker.columnsLeft(i, x));
            // prepare fetches tiles and rebuilds the headers. On failure its index is passed on,
            // and *tileKept tells whether a hand-back left a tile set.
            const int failed = walker.prepare(x, y, piece, band, &kept);
            if (failed >= 0) {
                if (tileKept)
                    *tileKept = kept;
                return failed;
            }
            // Entries that share a header get the same working header.
            for (int i = 0; i < count; ++i)
                works[i] = &walker.works[walker.owner[i]];
            // The mask is not tiled here; only its ROI moves with the piece, offset from its own
            // region origin.
            maskRoi = {0, maskX + x, maskY + y, piece, band};
            maskWork.roi = &maskRoi;
            const bool ok = call(works.data(), mask ? &maskWork : nullptr, x, y);
            // Without keepTiles, every piece hands its tiles back at once. With it, tiles stay
            // until holdTile moves to another tile or the band ends.
            if (!ok || !walker.keepTiles)
                walker.release();
            if (!ok)
                return -2;
            x += piece;
        }
        // At the end of a band, all held tiles are handed back, and a tile that stayed set stops
        // the walk.
        if (walker.keepTiles) {
            if (const int stayed = walker.release(); stayed >= 0) {
                *tileKept = true;
                return stayed;
            }
        }
        y += band;
    }
    return -1;
}
