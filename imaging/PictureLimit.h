// The largest picture read from outside bytes: pasted or dropped from another program, or
// picked as an icon. A kilobyte of runs can ask for hundreds of megabytes of pixels, which
// take seconds to decode, squeeze and draw; no picture a user pastes or picks needs more
// than 4096 x 4096.
#pragma once

#include <cstdint>

class CFile;

constexpr int64_t kMaxPicturePixels = int64_t(1) << 24;

// Width and height as a header gives them; negative heights stand for top-down rows.
bool PictureSizeFits(int64_t width, int64_t height);
// A .bmp file whose header (after the file header, from the file's start) asks for no more
// than the cap; the file is back at its start afterwards. FALSE for a cut header.
bool BmpFileFits(CFile* file);
