// The sound libraries of the "vantrel_audio" module: PortAudio's devices, libsndfile's wave
// files and libsamplerate's resampling.
#include "platform/media/SoundLibraries.h"

#include "platform/media/audio/PortAudioDevices.h"

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace {

// A file in memory for libsndfile's virtual I/O, read from or written to.
struct MemoryFile {
    // Grows as libsndfile writes; decoding reads it in place.
    std::vector<BYTE> bytes;
    sf_count_t pos = 0;

    static MemoryFile& Of(void* user) { return *static_cast<MemoryFile*>(user); }
    static sf_count_t Length(void* user) { return sf_count_t(Of(user).bytes.size()); }
    static sf_count_t Tell(void* user) { return Of(user).pos; }
    static sf_count_t Seek(sf_count_t offset, int whence, void* user)
    {
        MemoryFile& f = Of(user);
        sf_count_t base = whence == SEEK_CUR ? f.pos : whence == SEEK_END ? sf_count_t(f.bytes.size()) : 0;
        // Seeking before the start is clamped to zero; seeking past the end is allowed.
        f.pos = std::max<sf_count_t>(0, base + offset);
        return f.pos;
    }
    static sf_count_t Read(void* out, sf_count_t count, void* user)
    {
        MemoryFile& f = Of(user);
        // At or past the end, the count clamps to zero, so reads return 0 rather than overrun.
        sf_count_t n = std::clamp<sf_count_t>(sf_count_t(f.bytes.size()) - f.pos, 0, count);
        std::memcpy(out, f.bytes.data() + f.pos, size_t(n));
        f.pos += n;
        return n;
    }
    static sf_count_t Write(const void* in, sf_count_t count, void* user)
    {
        MemoryFile& f = Of(user);
        // Writing past the end grows the buffer; resize zero-fills any gap left by an earlier
        // seek.
        if (size_t(f.pos + count) > f.bytes.size())
            f.bytes.resize(size_t(f.pos + count));
        std::memcpy(f.bytes.data() + f.pos, in, size_t(count));
        f.pos += count;
        return count;
    }
};

// The order follows libsndfile's SF_VIRTUAL_IO fields: length, seek, read, write, tell.
SF_VIRTUAL_IO kMemoryIo = {MemoryFile::Length, MemoryFile::Seek, MemoryFile::Read, MemoryFile::Write,
                           MemoryFile::Tell};

int SubFormat(const WAVEFORMATEX& f)
{
    switch (f.wFormatTag) {
    case WAVE_FORMAT_MULAW: return SF_FORMAT_ULAW;
    case WAVE_FORMAT_ALAW: return SF_FORMAT_ALAW;
    case WAVE_FORMAT_IMA_ADPCM: return SF_FORMAT_IMA_ADPCM;
    // Every other tag is written as plain PCM, 8-bit unsigned or 16-bit by the format's bit depth.
    default: return f.wBitsPerSample == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16;
    }
}

class DesktopSoundLibraries : public SoundLibraries {
public:
    std::shared_ptr<WaveDeviceProvider> MakeDevices() override { return MakePortAudioDevices(); }

    std::optional<std::vector<short>> DecodeWave(std::vector<BYTE> bytes, WORD channels) override
    {
        MemoryFile file{std::move(bytes)};
        SF_INFO info{};
        // `file` must outlive `sf`; it is closed before this scope ends.
        SNDFILE* sf = sf_open_virtual(&kMemoryIo, SFM_READ, &info, &file);
        if (!sf)
            return std::nullopt;
        // Sized from the frame count in the file's header.
        std::vector<short> samples(size_t(info.frames) * size_t(info.channels));
        sf_count_t got = sf_readf_short(sf, samples.data(), info.frames);
        sf_close(sf);
        // A channel mismatch is checked only after closing, so the handle is released either way.
        if (info.channels != channels || got < 0)
            return std::nullopt;
        // Trimmed to the frames actually read, which may be fewer than the header claims.
        samples.resize(size_t(got) * size_t(info.channels));
        return samples;
    }

    std::optional<std::vector<BYTE>> EncodeWave(
        const WAVEFORMATEX& format, const std::vector<short>& samples) override
    {
        MemoryFile file;
        SF_INFO info{};
        info.samplerate = int(format.nSamplesPerSec);
        info.channels = format.nChannels;
        info.format = SF_FORMAT_WAV | SubFormat(format);
        SNDFILE* sf = sf_open_virtual(&kMemoryIo, SFM_WRITE, &info, &file);
        if (!sf)
            return std::nullopt;
        // A trailing partial frame is not written.
        sf_count_t frames = sf_count_t(samples.size() / format.nChannels);
        sf_count_t wrote = sf_writef_short(sf, samples.data(), frames);
        // Closing before taking the bytes lets libsndfile finish the header with the final sizes.
        sf_close(sf);
        if (wrote != frames)
            return std::nullopt;
        return std::move(file.bytes);
    }

    std::optional<std::vector<short>> Resample(const std::vector<short>& samples, WORD channels, DWORD from, DWORD to,
                                               size_t frames) override
    {
        std::vector<float> in(samples.size());
        // libsamplerate works on floats, so the samples are converted to floats first.
        src_short_to_float_array(samples.data(), in.data(), int(in.size()));
        // Sized by the caller's frame limit, which caps what src_simple may produce.
        std::vector<float> out(frames * channels);
        SRC_DATA data{};
        data.data_in = in.data();
        data.data_out = out.data();
        data.input_frames = long(samples.size() / channels);
        data.output_frames = long(frames);
        data.src_ratio = double(to) / double(from);
        // The whole input is given in one call, so the converter flushes all of its output.
        data.end_of_input = 1;
        if (src_simple(&data, SRC_SINC_MEDIUM_QUALITY, channels) != 0)
            return std::nullopt;
        // `output_frames_gen` is the count actually produced, at most `frames`.
        std::vector<short> result(size_t(data.output_frames_gen) * channels);
        src_float_to_short_array(out.data(), result.data(), int(result.size()));
        return result;
    }
};

}  // namespace

extern "C" SoundLibraries* VantrelSoundLibraries()
{
    // A single instance lives as long as the module is loaded.
    static DesktopSoundLibraries libraries;
    return &libraries;
}
