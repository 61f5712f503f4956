/*
 * Exposes the desktop's sound devices to the wave layer through PortAudio's blocking read and
 * write calls. PortAudioDevices numbers output and input devices separately, counting only
 * PortAudio devices that have channels in that direction. Open maps a wave device number, or
 * WAVE_MAPPER, onto a PortAudio index, checks the PCM format, then opens and starts a stream. The
 * resulting PortAudioStream owns that stream and turns byte counts into frames using the format's
 * block alignment. PortAudio is initialised once, the first time any count or open needs it.
 */
#include "platform/media/audio/PortAudioDevices.h"

#include <portaudio.h>

#include <mutex>
#include <vector>

namespace {

// Initialises PortAudio on the first call only and keeps the result, so a failed initialisation is
// never retried and every later call reports false.
bool Initialised()
{
    static bool ok = [] { return Pa_Initialize() == paNoError; }();
    return ok;
}

class PortAudioStream : public WaveStream {
public:
    // blockAlign is the number of bytes in one frame, covering all channels, and Write and Read
    // divide by it.
    PortAudioStream(PaStream* stream, UINT blockAlign) : m_stream(stream), m_blockAlign(blockAlign) {}
    ~PortAudioStream() override
    {
        // Aborting drops any queued audio instead of waiting for it to play out before the stream
        // is closed.
        Pa_AbortStream(m_stream);
        Pa_CloseStream(m_stream);
    }

    bool Write(const BYTE* data, size_t bytes) override
    {
        // Frames written are bytes / blockAlign, so trailing bytes short of a whole frame are
        // ignored: 10 bytes with 4-byte frames writes 2 frames. An underflow means playback ran
        // dry earlier and still counts as success.
        PaError e = Pa_WriteStream(m_stream, data, bytes / m_blockAlign);
        return e == paNoError || e == paOutputUnderflowed;
    }

    long Read(BYTE* data, size_t bytes) override
    {
        // With 4-byte frames, a 4098-byte buffer reads 1024 frames, and the last 2 bytes are left
        // untouched.
        unsigned long frames = bytes / m_blockAlign;
        PaError e = Pa_ReadStream(m_stream, data, frames);
        if (e != paNoError && e != paInputOverflowed)
            return -1;
        // Returns the byte count of the whole frames read, which may be less than bytes. An input
        // overflow, meaning input was lost earlier, is not treated as an error.
        return long(frames * m_blockAlign);
    }

private:
    PaStream* m_stream;
    UINT m_blockAlign;
};

class PortAudioDevices : public WaveDeviceProvider {
public:
    // Each count enumerates the devices again, so device numbers follow PortAudio's current list.
    UINT OutputCount() override { return UINT(Devices(false).size()); }
    UINT InputCount() override { return UINT(Devices(true).size()); }

    MMRESULT OpenOutput(UINT device, const WAVEFORMATEX& f, std::unique_ptr<WaveStream>* stream) override
    {
        return Open(false, device, f, stream);
    }
    MMRESULT OpenInput(UINT device, const WAVEFORMATEX& f, std::unique_ptr<WaveStream>* stream) override
    {
        return Open(true, device, f, stream);
    }

private:
    std::mutex m_mutex;

    // Lists, in PortAudio's order, the indices that have channels in the requested direction; a
    // device's position in this list is its wave device number. The list is empty if PortAudio
    // failed to initialise.
    static std::vector<PaDeviceIndex> Devices(bool input)
    {
        std::vector<PaDeviceIndex> found;
        if (!Initialised())
            return found;
        for (PaDeviceIndex i = 0; i < Pa_GetDeviceCount(); ++i) {
            const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
            if (info && (input ? info->maxInputChannels : info->maxOutputChannels) > 0)
                found.push_back(i);
        }
        return found;
    }

    MMRESULT Open(bool input, UINT device, const WAVEFORMATEX& f, std::unique_ptr<WaveStream>* stream)
    {
        // Serialises opens and format queries across threads; streams are read and written outside
        // this lock.
        std::lock_guard lock(m_mutex);
        auto devices = Devices(input);
        if (devices.empty())
            return MMSYSERR_NODRIVER;
        // WAVE_MAPPER takes PortAudio's default device for the direction, and other numbers index
        // the filtered list. For example, with inputs at PortAudio indices 0 and 3, device 1 gives
        // 3, while device 2 is out of range and gives paNoDevice.
        PaDeviceIndex index = device == WAVE_MAPPER ? (input ? Pa_GetDefaultInputDevice() : Pa_GetDefaultOutputDevice())
                              : device < devices.size() ? devices[device]
                                                        : paNoDevice;
        if (index == paNoDevice)
            return device == WAVE_MAPPER ? MMSYSERR_NODRIVER : MMSYSERR_BADDEVICEID;
        if (!IsPlayablePcm(f))
            return WAVERR_BADFORMAT;
        PaStreamParameters p{};
        p.device = index;
        p.channelCount = f.nChannels;
        // Any sample width other than 8 is opened as 16-bit signed, so this mapping depends on the
        // IsPlayablePcm check above.
        p.sampleFormat = f.wBitsPerSample == 8 ? paUInt8 : paInt16;
        const PaDeviceInfo* info = Pa_GetDeviceInfo(index);
        p.suggestedLatency = input ? info->defaultLowInputLatency : info->defaultLowOutputLatency;
        const PaStreamParameters* in = input ? &p : nullptr;
        const PaStreamParameters* out = input ? nullptr : &p;
        if (Pa_IsFormatSupported(in, out, f.nSamplesPerSec) != paFormatIsSupported)
            return WAVERR_BADFORMAT;
        // A null stream pointer asks only whether the device takes the format, and nothing is
        // opened.
        if (!stream)
            return MMSYSERR_NOERROR;
        PaStream* s = nullptr;
        // With no callback the stream runs in blocking mode, which Pa_WriteStream and
        // Pa_ReadStream need. The buffer size is left to PortAudio.
        if (Pa_OpenStream(&s, in, out, f.nSamplesPerSec, paFramesPerBufferUnspecified, paNoFlag, nullptr, nullptr) !=
            paNoError)
            return MMSYSERR_ALLOCATED;
        // When starting fails, the opened stream is closed here because no PortAudioStream owns it
        // yet.
        if (Pa_StartStream(s) != paNoError) {
            Pa_CloseStream(s);
            return MMSYSERR_ALLOCATED;
        }
        *stream = std::make_unique<PortAudioStream>(s, f.nBlockAlign);
        return MMSYSERR_NOERROR;
    }
};

}  // namespace

std::shared_ptr<WaveDeviceProvider> MakePortAudioDevices() { return std::make_shared<PortAudioDevices>(); }
