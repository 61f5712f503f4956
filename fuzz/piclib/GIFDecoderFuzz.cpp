// A picture's whole screen is cleared to its background before its frames decode, whatever
// few bytes they hold: screens of up to a quarter of a million pixels keep the runs in decoding.
#include "FuzzDecode.h"

#include "piclib/common/PLGIFDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PLGIFDecoder decoder;
    FuzzDecode(decoder, data, size, int64_t(1) << 18);
    return 0;
}
