// OpenCV's box blur of one channel of three on the picture of BM_BoxBlurChannel, in place as
// ours: the channel taken out, blurred and put back, its buffers kept between runs as the
// library keeps its own, on one thread as ours runs. Before timing, both results are compared.
#include "bench/ipl/BlurPictures.h"

#include "imaging/ipl/IplBlur.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdlib>
#include <string>

namespace {

constexpr int kChannel = 1;  // green, the channel of interest 2 of BM_BoxBlurChannel

cv::Mat matOf(IplImage* image)
{
    return cv::Mat(image->height, image->width, CV_8UC(image->nChannels), image->imageData,
                   static_cast<size_t>(image->widthStep));
}

struct ChannelBlur {
    cv::Mat plane;
    cv::Mat blurred;

    void operator()(cv::Mat& picture, int side)
    {
        cv::extractChannel(picture, plane, kChannel);
        cv::blur(plane, blurred, {side, side}, {-1, -1}, cv::BORDER_CONSTANT);
        cv::insertChannel(blurred, picture, kChannel);
    }
};

// Samples of the two results that differ, and by how much at most; the rounding of a mean that
// lies exactly between two values may differ by one.
std::string difference(int side)
{
    IplImage* ours = makeBlurPicture(3);
    IplROI green{kChannel + 1, 0, 0, kBlurWidth, kBlurHeight};
    ours->roi = &green;
    iplBlur(ours, ours, side, side, side / 2, side / 2);
    ours->roi = nullptr;
    IplImage* theirs = makeBlurPicture(3);
    cv::Mat picture = matOf(theirs);
    ChannelBlur{}(picture, side);
    long differing = 0;
    int most = 0;
    for (int i = 0; i < ours->imageSize; ++i) {
        const int gap = std::abs(static_cast<unsigned char>(ours->imageData[i]) -
                                 static_cast<unsigned char>(theirs->imageData[i]));
        differing += gap != 0;
        most = gap > most ? gap : most;
    }
    iplReleaseImage(ours, iplImageAll);
    iplReleaseImage(theirs, iplImageAll);
    return "differing samples " + std::to_string(differing) + ", by at most " + std::to_string(most);
}

void BM_BoxBlurChannelOpenCV(benchmark::State& state)
{
    cv::setNumThreads(0);
    const int side = static_cast<int>(state.range(0));
    state.SetLabel(difference(side));
    IplImage* image = makeBlurPicture(3);
    cv::Mat picture = matOf(image);
    ChannelBlur blur;
    for (auto _ : state) {
        blur(picture, side);
        benchmark::DoNotOptimize(image->imageData[0]);
    }
    state.SetItemsProcessed(state.iterations() * int64_t{kBlurWidth} * kBlurHeight);
    iplReleaseImage(image, iplImageAll);
}
BENCHMARK(BM_BoxBlurChannelOpenCV)->Arg(3)->Arg(10)->Arg(51)->Unit(benchmark::kMillisecond);

} // namespace
