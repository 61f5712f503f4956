// A ".bmp" image loaded into a CDib as its stored record brings it.
#pragma once

#include "BmpBytes.h"

#include "imaging/Dib.h"

inline void LoadDib(CDib& dib, const Bytes& image)
{
    LoadBytes(DibRecord(image), [&](CArchive& ar) { dib.Serialize(ar); });
}
