/*
 * Converts wave data between stored formats and interleaved 16-bit samples, mixes between one and
 * two channels, and changes sample rate. Decoding, encoding and resampling go through the
 * process's sound libraries and give nothing when those can't be loaded. Encoding fails when the
 * library's output has a different block size than asked.
 */
#include "platform/media/AcmCodec.h"

#include "platform/media/RiffWave.h"
#include "platform/media/SoundLibraries.h"

#include <utility>

std::optional<std::vector<short>> DecodeToPcm16(const AcmFormat& format, const BYTE* bytes, size_t size)
{
    SoundLibraries* libraries = LoadSoundLibraries();
    if (!libraries)
        return std::nullopt;
    // Keeps whole blocks only. For example, 1000 frames at 400 frames per block and 512-byte
    // blocks give 1000 / 400 = 2 blocks, so 1024 bytes are wrapped.
    size_t whole = format.FramesIn(size) / format.samplesPerBlock * format.wfx.nBlockAlign;
    std::vector<BYTE> header = format.Bytes();
    // `header` stays alive until the call below returns, so the view into it stays valid.
    const auto& wfx = *reinterpret_cast<const WAVEFORMATEX*>(header.data());
    return libraries->DecodeWave(MakeRiffWave(wfx, bytes, whole), format.wfx.nChannels);
}

std::optional<std::vector<BYTE>> EncodeFromPcm16(const AcmFormat& format, const std::vector<short>& samples)
{
    SoundLibraries* libraries = LoadSoundLibraries();
    auto file = libraries ? libraries->EncodeWave(format.wfx, samples) : std::nullopt;
    if (!file)
        return std::nullopt;
    auto image = ParseRiffWave(file->data(), file->size());
    // The block alignment must match the requested format, so callers can treat the returned data
    // as laid out in that format.
    if (!image || image->Format().nBlockAlign != format.wfx.nBlockAlign)
        return std::nullopt;
    // Only the data chunk is returned; the RIFF header is dropped.
    return std::move(image->data);
}

std::vector<short> ConvertChannels(const std::vector<short>& samples, WORD from, WORD to)
{
    if (from == to)
        return samples;
    std::vector<short> out;
    if (from == 1) {
        out.reserve(samples.size() * 2);
        for (short s : samples)
            out.insert(out.end(), {s, s});
        return out;
    }
    // Any trailing odd sample is dropped, because the loop needs both halves of a pair.
    out.reserve(samples.size() / 2);
    for (size_t i = 0; i + 1 < samples.size(); i += 2)
        out.push_back(short((samples[i] + samples[i + 1]) / 2));
    return out;
}

size_t ResampledFrames(size_t frames, DWORD from, DWORD to)
{
    // Rounds frames * to / from up, then adds one. The 64-bit product keeps large inputs from
    // overflowing. For example, 441 frames from 44100 to 8000 Hz gives 80, plus one, so 81.
    return size_t((uint64_t(frames) * to + from - 1) / from) + 1;
}

std::optional<std::vector<short>> Resample(const std::vector<short>& samples, WORD channels, DWORD from, DWORD to)
{
    // An empty input returns early, so the libraries never get a zero-frame request.
    if (from == to || samples.empty())
        return samples;
    SoundLibraries* libraries = LoadSoundLibraries();
    if (!libraries)
        return std::nullopt;
    const size_t frames = ResampledFrames(samples.size() / channels, from, to);
    return libraries->Resample(samples, channels, from, to, frames);
}
