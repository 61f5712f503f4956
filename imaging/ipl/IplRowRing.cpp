/*
 * Fills lines with bordered rows of an untiled 8-bit pixel-order source as a box asks for them.
 * row() maps each box row either to a ring slot or to a kept line, and fetches ring rows once
 * each, in order. fetch() either takes the in-image row or applies the top or bottom side's rule.
 * fillLine() then builds the line from the left rule, a copied inside span and the right rule.
 * keepFrom() fetches, up front, the rows the destination would overwrite, so it has to run before
 * any destination row is written.
 */
#include "imaging/ipl/IplRowRing.h"

#include "imaging/ipl/IplBorder.h"
#include "imaging/ipl/IplImage.h"
#include "imaging/ipl/IplStrided.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

// How the pixels beyond one side are made: a constant byte, or a coordinate mapped inside.
struct OwnRowRing::Rule {
    bool constant;
    int mode;
    uint8_t value;
};

namespace {

// Any negative mode, or one above iplBorderWrap, counts as constant, so an unknown mode fills with
// the side's constant byte instead of mapping a coordinate.
bool constantMode(int mode)
{
    return mode == iplBorderConstant || mode > iplBorderWrap || mode < 0;
}

// The source row a scratch row copies, or -1 when it is a constant.
int bufferRow(const IplImage* image, int y)
{
    if (y >= 0 && y < image->height)
        return y;
    // Rows above the image follow the top side's mode and rows below follow the bottom side's,
    // matching what fetch() later reads for that row.
    int mode = image->borderMode[y < 0 ? iplSideTopIndex : iplSideBottomIndex];
    return constantMode(mode) ? -1 : ownMapBorderCoord(y, image->height, mode);
}

// Tests whether the byte ranges [imageData, imageData + imageSize) of the two images intersect;
// std::less gives a total order, so pointers into unrelated buffers compare without undefined
// behaviour.
bool dataOverlaps(const IplImage* a, const IplImage* b)
{
    std::less<const char*> before;
    return before(a->imageData, b->imageData + b->imageSize) && before(b->imageData, a->imageData + a->imageSize);
}

} // namespace

OwnRowRing::OwnRowRing(const IplImage* source, int x, int y, int width, int nRows, int channel)
    : source_(source), x_(x), y_(y), width_(width), channel_(channel), lineChannels_(channel < 0 ? source->nChannels : 1),
      slots_(nRows + 1), lineBytes_(static_cast<size_t>(width) * lineChannels_), nRows_(nRows)
{
    // With nothrow a failed allocation leaves lines_ null, which allocated() reports instead of an
    // exception. There are nRows + 1 slots so a newly fetched row never reuses a slot the box
    // still needs: with nRows 3, row 4 reuses slot 0 only after row 0 has left the box.
    lines_.reset(new (std::nothrow) uint8_t[lineBytes_ * slots_]);
}

bool OwnRowRing::keepFrom(const IplImage* destination, int dstY, int rowCount)
{
    // Separate buffers cannot be reached by the writes, so nothing is kept.
    if (!dataOverlaps(source_, destination))
        return true;
    keptSlot_.reset(new (std::nothrow) int[static_cast<size_t>(rowCount)]);
    if (!keptSlot_)
        return false;
    // Other headers over the same pixels may lay them out differently: every later row is kept.
    bool sameRows = source_->imageData == destination->imageData && source_->widthStep == destination->widthStep;
    int count = 0;
    // Before row r is fetched, destination rows dstY .. dstY + r - nRows have been written.
    for (int r = 0; r < rowCount; ++r) {
        int read = bufferRow(source_, y_ + r);
        // The first nRows rows sit in the ring before any write. Example: nRows 3, dstY 5, r 5
        // reading source row 7; rows 5..7 are written by then, so row 7 is kept, while row 8 is
        // not. The 64-bit sum keeps dstY + r from overflowing.
        bool overwritten = r >= nRows_ && (!sameRows || (read >= dstY && read <= int64_t{dstY} + r - nRows_));
        keptSlot_[r] = overwritten ? count++ : -1;
    }
    // With no kept rows count is zero; a zero-length array new still returns a non-null pointer,
    // so this is not taken as a failure.
    kept_.reset(new (std::nothrow) uint8_t[lineBytes_ * count]);
    if (!kept_)
        return false;
    for (int r = 0; r < rowCount; ++r)
        if (keptSlot_[r] >= 0)
            fetch(y_ + r, keptLine(r));
    return true;
}

uint8_t* OwnRowRing::keptLine(int index) const
{
    // Only valid for an index whose keptSlot_ entry is not -1.
    return kept_.get() + static_cast<size_t>(keptSlot_[index]) * lineBytes_;
}

const uint8_t* OwnRowRing::row(int index)
{
    if (keptSlot_ && keptSlot_[index] >= 0) {
        // fetched_ still moves past a kept row, so the next ring row is fetched when the box
        // reaches it.
        fetched_ = std::max(fetched_, index + 1);
        return keptLine(index);
    }
    uint8_t* line = lines_.get() + static_cast<size_t>(index % slots_) * lineBytes_;
    // Ring lines are filled strictly in order: a line is fetched only when index equals fetched_,
    // and a repeated request returns the slot as it stands.
    if (index == fetched_) {
        fetch(y_ + index, line);
        ++fetched_;
    }
    return line;
}

OwnRowRing::Rule OwnRowRing::sideRule(int side) const
{
    int mode = source_->borderMode[side];
    // The side's constant is cut to its low byte.
    return {constantMode(mode), mode, static_cast<uint8_t>(source_->borderConst[side])};
}

// Rows beyond the top or bottom follow that side's rule in both coordinates, corners included.
void OwnRowRing::fetch(int sourceRow, uint8_t* line) const
{
    auto rowStart = [&](int y) {
        // The offset is taken in 64 bits so y times widthStep cannot overflow int.
        return reinterpret_cast<const uint8_t*>(source_->imageData) + static_cast<int64_t>(y) * source_->widthStep;
    };
    if (sourceRow >= 0 && sourceRow < source_->height) {
        fillLine(rowStart(sourceRow), sideRule(iplSideLeftIndex), sideRule(iplSideRightIndex), line);
        return;
    }
    Rule rule = sideRule(sourceRow < 0 ? iplSideTopIndex : iplSideBottomIndex);
    if (rule.constant)
        std::memset(line, rule.value, lineBytes_);
    else
        fillLine(rowStart(ownMapBorderCoord(sourceRow, source_->height, rule.mode)), rule, rule, line);
}

void OwnRowRing::fillLine(const uint8_t* sourceRow, const Rule& left, const Rule& right, uint8_t* line) const
{
    const int n = source_->nChannels;
    // first is the sample offset within a source pixel: 0 for whole pixels, else the chosen
    // channel.
    const int first = std::max(channel_, 0);
    const auto kept = static_cast<size_t>(lineChannels_);
    auto outside = [&](int column, const Rule& rule) {
        uint8_t* pixel = line + static_cast<size_t>(column) * kept;
        if (rule.constant)
            std::memset(pixel, rule.value, kept);
        else
            std::memcpy(pixel,
                        sourceRow + static_cast<int64_t>(ownMapBorderCoord(x_ + column, source_->width, rule.mode)) * n + first,
                        kept);
    };
    // The inside span holds the line columns whose source column x_ + column lies in [0, width).
    // Example: x_ -2, width_ 10, source width 6 gives insideStart 2 and insideEnd 8. Columns 0..1
    // then take the left rule and columns 8..9 the right. Clamping the end to at least the start
    // keeps a window wholly right of the image on the right rule.
    int insideStart = static_cast<int>(std::clamp(-int64_t{x_}, int64_t{0}, int64_t{width_}));
    int insideEnd = static_cast<int>(std::clamp(int64_t{source_->width} - x_, int64_t{insideStart}, int64_t{width_}));
    for (int column = 0; column < insideStart; ++column)
        outside(column, left);
    if (insideEnd > insideStart)
        copyInside(sourceRow + static_cast<int64_t>(x_ + insideStart) * n, line + static_cast<size_t>(insideStart) * kept,
                   insideEnd - insideStart);
    for (int column = insideEnd; column < width_; ++column)
        outside(column, right);
}

void OwnRowRing::copyInside(const uint8_t* pixels, uint8_t* line, int count) const
{
    // Whole pixels are contiguous in both source and line, so one memcpy suffices; a single
    // channel is gathered from every nChannels-th byte starting at its offset.
    if (channel_ < 0)
        std::memcpy(line, pixels, static_cast<size_t>(count) * source_->nChannels);
    else
        GatherStrided(static_cast<size_t>(source_->nChannels), pixels + channel_, line, static_cast<size_t>(count));
}
