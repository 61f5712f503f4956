// The largest picture read from outside bytes as an icon has as many pixels as one of 4096 x 4096,
// and one pasted on a page as one of 8192 x 8192, so photos still paste. A kilobyte of runs can ask
// for hundreds of megabytes of pixels, which take seconds to decode, squeeze and draw.
#pragma once

#include "imaging/PictureRefusal.h"
#include "platform/gdi/Dib.h"

#include <cstdint>

class CFile;

// Width and height as a header gives them; negative heights stand for top-down rows.
bool PictureSizeFits(int64_t width, int64_t height, int64_t limit = kMaxPicturePixels);
// A .bmp file whose header (after the file header, from the file's start) asks for no more
// than the limit is not refused; one that asks for more is too large, and a cut header can't be
// read. The file is back at its start afterwards.
PictureRefusal BmpFileRefusal(CFile* file, int64_t limit = kMaxPicturePixels);
