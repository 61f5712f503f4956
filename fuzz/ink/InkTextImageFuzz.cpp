// Reads arbitrary bytes as strokes and draws them as the handwriting recogniser gets them: each
// stroke is a count byte and that many points of two 32-bit coordinates. Whatever the points,
// the picture is bounded and maps back into ink space, and the drawing fills it exactly.
#include "platform/ink/InkDisp.h"
#include "platform/ink/InkTextReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Larger pictures only take longer to fill: a word is some 300 x 150 pixels, ink spread far
// comes to 4000 x 4000.
constexpr int64_t kMaxDrawnPixels = int64_t(1) << 16;

std::vector<POINT> NextStroke(const uint8_t*& data, size_t& size)
{
    const size_t wanted = data[0];
    ++data, --size;
    std::vector<POINT> points(std::min(wanted, size / 8));
    for (POINT& point : points) {
        int32_t xy[2];
        std::memcpy(xy, data, sizeof xy);
        point = {xy[0], xy[1]};
        data += 8, size -= 8;
    }
    return points;
}

bool Bounded(const InkTextImage& layout)
{
    return layout.Width > 0 && layout.Height > 0 && layout.Width <= kInkTextLargestSide &&
           layout.Height <= kInkTextLargestSide && layout.Scale > 0 && std::isfinite(layout.Left) &&
           std::isfinite(layout.Top);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto ink = InkDisp::Create();
    while (size > 0)
        ink->CreateStroke(NextStroke(data, size));
    if (!ink->Strokes().Count())
        return 0;
    const InkTextImage layout = LayOutInkForReading(ink->Strokes());
    if (!Bounded(layout))
        std::abort();
    if (int64_t{layout.Width} * layout.Height > kMaxDrawnPixels)
        return 0;
    const InkTextImage image = RenderInkForReading(ink->Strokes());
    if (image.Width != layout.Width || image.Height != layout.Height ||
        image.Pixels.size() != size_t(image.Width) * size_t(image.Height))
        std::abort();
    return 0;
}
