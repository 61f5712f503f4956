// Why a picture file was not taken, so that the one message a user gets can say it.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/String.h"

#include <cstdint>

class CFile;

struct PictureRefusal {
    enum class Reason { None, NotFound, Unreadable, TooLarge };
    Reason reason = Reason::None;
    // Too large: the picture's size as its file gives it, and the most it may have.
    CSize size;
    CSize limit;

    bool Refused() const { return reason != Reason::None; }
    static PictureRefusal Because(Reason why)
    {
        PictureRefusal refusal;
        refusal.reason = why;
        return refusal;
    }
    static PictureRefusal TooLargeFor(CSize size, CSize limit)
    {
        PictureRefusal refusal = Because(Reason::TooLarge);
        refusal.size = size;
        refusal.limit = limit;
        return refusal;
    }
};

// The side of a square of that many pixels.
LONG SquareSide(int64_t pixels);
// A file that could not be opened: not there, or there but not to be read.
PictureRefusal OpenRefusal(const CString& path);
// Why an opened picture file was not taken: a ".bmp" asking for more than maxPixels, or an icon
// file whose picture (the one nearest iconWidth x iconHeight, 0 for the system's size) is larger
// than its entry; otherwise it can't be read. The file is read from its start and left there.
PictureRefusal PictureFileRefusal(CFile* file, int64_t maxPixels, int iconWidth, int iconHeight);
