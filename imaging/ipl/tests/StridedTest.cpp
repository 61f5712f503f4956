#include "imaging/ipl/IplStrided.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Every stride, every count across the steps of 16 samples, and every channel of a pixel: the
// rows are exactly as long as their last pixel, so a step that reaches past it is caught by
// the address checks of the test build.
TEST(Strided, GatherAndScatterTouchOnlyTheirChannelUpToTheLastPixel)
{
    for (size_t stride = 2; stride <= 4; ++stride)
        for (size_t count = 1; count <= 70; ++count)
            for (size_t channel = 0; channel < stride; ++channel) {
                SCOPED_TRACE(testing::Message() << "stride " << stride << ", count " << count << ", channel " << channel);
                std::vector<uint8_t> row(count * stride);
                for (size_t i = 0; i < row.size(); ++i)
                    row[i] = static_cast<uint8_t>(i * 7 + 3);
                std::vector<uint8_t> line(count);
                GatherStrided(stride, row.data() + channel, line.data(), count);
                for (size_t x = 0; x < count; ++x)
                    ASSERT_EQ(line[x], row[x * stride + channel]) << x;
                std::vector<uint8_t> means(count);
                for (size_t x = 0; x < count; ++x)
                    means[x] = static_cast<uint8_t>(200 - x);
                std::vector<uint8_t> written = row;
                ScatterStrided(stride, means.data(), written.data() + channel, count);
                for (size_t i = 0; i < row.size(); ++i)
                    ASSERT_EQ(written[i], i % stride == channel ? means[i / stride] : row[i]) << i;
            }
}

} // namespace
