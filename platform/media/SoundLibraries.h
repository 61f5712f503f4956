// The sound libraries (devices, sound files, resampling), built as the module "vantrel_audio"
// and loaded on first real use: they and the many libraries behind them stay out of start-up.
#pragma once

#include "platform/media/WaveDevice.h"

#include <memory>
#include <optional>
#include <vector>

class SoundLibraries {
public:
    virtual ~SoundLibraries() = default;
    // The desktop's sound devices.
    virtual std::shared_ptr<WaveDeviceProvider> MakeDevices() = 0;
    // A whole wave file in memory as interleaved 16-bit samples of `channels` channels; nothing
    // when it can't be read or has another number of channels.
    virtual std::optional<std::vector<short>> DecodeWave(std::vector<BYTE> file, WORD channels) = 0;
    // The samples as a wave file of `format` (PCM, mu-law, A-law or IMA ADPCM).
    virtual std::optional<std::vector<BYTE>> EncodeWave(
        const WAVEFORMATEX& format, const std::vector<short>& samples)
        = 0;
    // Interleaved samples from one rate to another, at most `frames` frames of them.
    virtual std::optional<std::vector<short>> Resample(
        const std::vector<short>& samples, WORD channels, DWORD from, DWORD to, size_t frames)
        = 0;
};

// The module's libraries, loaded once for the process; NULL, said once on the error output,
// when the module can't be loaded.
SoundLibraries* LoadSoundLibraries();

// The module's factory: one object for the process, owned by the module.
extern "C" SoundLibraries* VantrelSoundLibraries();
