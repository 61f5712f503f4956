// Decoding a 12-megapixel JPEG (4:2:0 and 4:4:4) next to libjpeg-turbo called directly, and a
// PNG; both also next to ImageMagick on the same files.
#include "piclib/common/PLAnyBmp.h"
#include "piclib/common/PLAnyPicDecoder.h"

#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <jpeglib.h>
#include <png.h>
#include <string>
#include <vector>

namespace {

// 4000 x 3000 is the 12 million pixels that the benchmark names call 12MP.
constexpr int Width = 4000;
constexpr int Height = 3000;

// A photo-like picture: smooth gradients with some texture.
void fillPicture(PLBmp& bmp)
{
    // A 32-bit bitmap, so each pixel is four bytes, matching the four input components the JPEG
    // encoder reads and the filler byte the PNG encoder strips.
    bmp.CreateFromBits(Width, Height, 32, false, false, nullptr, 0, {0, 0});
    uint32_t noise = 12345;
    for (int y = 0; y < Height; ++y) {
        auto* line = reinterpret_cast<PLPixel32*>(bmp.GetLine(y));
        for (int x = 0; x < Width; ++x) {
            // Each pixel steps the generator once; n is its top four bits minus 8, so -8 to 7, and
            // the fixed seed makes every run encode the same picture.
            noise = noise * 1664525 + 1013904223;
            const int n = (noise >> 28) - 8;
            // The first two components ramp from 0 to 254 across x and down y, the third climbs 7
            // every 31 steps of x + y, and the mask wraps overflow; for x = 2000 the first is 127
            // plus n.
            line[x] = {uint8_t((x * 255 / Width + n) & 0xFF), uint8_t((y * 255 / Height + n) & 0xFF),
                       uint8_t(((x + y) / 31 * 7 + n) & 0xFF), 255};
        }
    }
}

// Quality 90 and the float DCT, as the project's encoder; `sampling` 1 keeps the colour at full
// size (4:4:4), 2 halves it both ways (4:2:0, the encoder's own choice).
std::vector<uint8_t> encodeJpeg(PLBmp& bmp, int sampling)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = Width;
    info.image_height = Height;
    info.input_components = 4;
    // Four input bytes a pixel, read as blue, green, red and an ignored fourth byte.
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    info.dct_method = JDCT_FLOAT;
    // Only the luma component's factors change; the defaults leave the colour components at 1, so
    // 2 here halves them both ways and 1 keeps all three at full size.
    info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = sampling;
    jpeg_start_compress(&info, TRUE);
    jpeg_write_scanlines(&info, bmp.GetLineArray(), Height);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest allocated the output with malloc, so it is copied out and then released with
    // free.
    std::vector<uint8_t> out(bytes, bytes + size);
    std::free(bytes);
    return out;
}

// The write callback: the io pointer is the vector handed to png_set_write_fn, and every chunk
// libpng emits is appended to it.
void appendPng(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

std::vector<uint8_t> encodePng(PLBmp& bmp)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendPng, nullptr);
    png_set_IHDR(png, info, Width, Height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The file stores three bytes a pixel; these two transforms swap the byte order and drop the
    // fourth byte of each pixel as libpng writes.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, bmp.GetLineArray());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

struct Pictures {
    std::vector<uint8_t> jpeg;
    std::vector<uint8_t> jpeg444;
    std::vector<uint8_t> png;
    std::string jpegPath;
    std::string pngPath;
};

void save(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

const Pictures& pictures()
{
    // Built once on first use and shared by every benchmark, so encoding stays outside all
    // timings; only the 4:2:0 JPEG and the PNG go to disk, for the ImageMagick runs.
    static const Pictures p = [] {
        PLAnyBmp bmp;
        fillPicture(bmp);
        Pictures made{encodeJpeg(bmp, 2), encodeJpeg(bmp, 1), encodePng(bmp), "", ""};
        const auto folder = std::filesystem::temp_directory_path();
        made.jpegPath = (folder / "piclib_bench_12mp.jpg").string();
        made.pngPath = (folder / "piclib_bench_12mp.png").string();
        save(made.jpegPath, made.jpeg);
        save(made.pngPath, made.png);
        return made;
    }();
    return p;
}

// A fresh bitmap each iteration puts its allocation inside the timing, while the decoder object is
// reused across iterations.
void decode(benchmark::State& state, const std::vector<uint8_t>& bytes)
{
    PLAnyPicDecoder decoder;
    for (auto _ : state) {
        PLAnyBmp bmp;
        decoder.MakeBmpFromMemory(bytes.data(), static_cast<int>(bytes.size()), &bmp);
        benchmark::DoNotOptimize(bmp.GetLine(0));
    }
}

void runTool(benchmark::State& state, const std::string& command)
{
    // One untimed run first: a non-zero status, such as a missing convert, skips the benchmark
    // instead of timing a failure; each timed run then includes the tool's process start-up.
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) {
        state.SkipWithError(("could not run: " + command).c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system((command + " >/dev/null 2>&1").c_str()));
}

// A fresh 2 MB-aligned block per picture, advised onto huge pages and left as the system hands
// it over, since libjpeg-turbo writes every byte.
uint8_t* hugePageBlock(size_t size)
{
    constexpr size_t hugePage = size_t(2) << 20;
    // aligned_alloc needs the size to be a multiple of the alignment; 4000 x 3000 x 4 = 48,000,000
    // bytes rounds up to 23 pages of 2 MiB, 48,234,496 bytes.
    const size_t rounded = (size + hugePage - 1) / hugePage * hugePage;
    auto* block = static_cast<uint8_t*>(std::aligned_alloc(hugePage, rounded));
    madvise(block, rounded, MADV_HUGEPAGE);
    return block;
}

// libjpeg-turbo called in this process with the decoder's settings (float DCT, no fancy
// upsampling, four bytes a pixel) into a fresh huge-page block per picture.
void decodeWithLibjpeg(benchmark::State& state, const std::vector<uint8_t>& bytes)
{
    for (auto _ : state) {
        jpeg_decompress_struct info{};
        jpeg_error_mgr error{};
        info.err = jpeg_std_error(&error);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, bytes.data(), bytes.size());
        jpeg_read_header(&info, TRUE);
        info.out_color_space = JCS_EXT_BGRX;
        info.do_fancy_upsampling = FALSE;
        info.dct_method = JDCT_FLOAT;
        jpeg_start_decompress(&info);
        const size_t stride = size_t(info.output_width) * 4;
        uint8_t* pixels = hugePageBlock(stride * info.output_height);
        std::vector<uint8_t*> lines(info.output_height);
        for (size_t y = 0; y < lines.size(); ++y)
            lines[y] = pixels + y * stride;
        // jpeg_read_scanlines may return fewer rows than asked for, so the loop resumes at
        // output_scanline until every row is in.
        while (info.output_scanline < info.output_height)
            jpeg_read_scanlines(&info, lines.data() + info.output_scanline, info.output_height - info.output_scanline);
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels[0]);
        // Freed after every picture, so each iteration asks for, and pays for, a new block.
        std::free(pixels);
    }
}

void BM_DecodeJpeg12MP(benchmark::State& state)
{
    decode(state, pictures().jpeg);
}

void BM_LibjpegJpeg12MP(benchmark::State& state)
{
    decodeWithLibjpeg(state, pictures().jpeg);
}

void BM_DecodeJpeg444_12MP(benchmark::State& state)
{
    decode(state, pictures().jpeg444);
}

void BM_LibjpegJpeg444_12MP(benchmark::State& state)
{
    decodeWithLibjpeg(state, pictures().jpeg444);
}

void BM_DecodePng12MP(benchmark::State& state)
{
    decode(state, pictures().png);
}

void BM_ConvertPng12MP(benchmark::State& state)
{
    runTool(state, "convert " + pictures().pngPath + " rgba:/dev/null");
}

void BM_ConvertJpeg12MP(benchmark::State& state)
{
    runTool(state, "convert " + pictures().jpegPath + " rgba:/dev/null");
}

} // namespace

// Real time, because the convert runs spend their time in child processes that this thread's CPU
// time would not count; the in-process benchmarks use it too so all stay comparable.
BENCHMARK(BM_DecodeJpeg12MP)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LibjpegJpeg12MP)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeJpeg444_12MP)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LibjpegJpeg444_12MP)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertJpeg12MP)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodePng12MP)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertPng12MP)->Unit(benchmark::kMillisecond)->UseRealTime();
