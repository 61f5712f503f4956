/*
 * Implements the waveIn and waveOut calls over WaveChannel objects. A handle is the address of its
 * channel, registered in a mutex-guarded table. Each call looks the handle up and holds a
 * shared_ptr for its duration, so a concurrent close can't free the channel mid-call. Open asks
 * the current device provider for a stream, wraps it in a channel, registers it, then calls Begin.
 * Close drops the entry only when the channel closes cleanly.
 */
#include "platform/media/WaveApi.h"

#include "platform/media/WaveChannel.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

// Open devices by handle, so a stale or foreign handle is refused instead of used.
struct Channels {
    std::mutex mutex;
    // Keyed by the same pointer value handed out as the handle.
    std::map<void*, std::shared_ptr<WaveChannel>> open;
};

Channels& OpenChannels()
{
    static Channels table;
    return table;
}

std::shared_ptr<WaveChannel> Find(void* handle)
{
    std::lock_guard lock(OpenChannels().mutex);
    auto it = OpenChannels().open.find(handle);
    return it == OpenChannels().open.end() ? nullptr : it->second;
}

template <typename Handle>
MMRESULT Open(bool input, Handle* handle, UINT device, LPCWAVEFORMATEX format, DWORD_PTR callback,
              DWORD_PTR instance, DWORD flags)
{
    if (!format)
        return MMSYSERR_INVALPARAM;
    DWORD kind = flags & CALLBACK_TYPEMASK;
    // Only no-callback and function callbacks are supported; every other notification kind is
    // refused.
    if (kind != CALLBACK_NULL && kind != CALLBACK_FUNCTION)
        return MMSYSERR_INVALFLAG;
    auto provider = CurrentWaveDeviceProvider();
    bool query = flags & WAVE_FORMAT_QUERY;
    if (!query && !handle)
        return MMSYSERR_INVALPARAM;
    std::unique_ptr<WaveStream> stream;
    // A null stream pointer tells the provider to check the format without opening.
    std::unique_ptr<WaveStream>* out = query ? nullptr : &stream;
    MMRESULT result = input ? provider->OpenInput(device, *format, out) : provider->OpenOutput(device, *format, out);
    // A format query ends here, so no handle is written and no channel is made.
    if (result != MMSYSERR_NOERROR || query)
        return result;
    auto channel = std::make_shared<WaveChannel>(input, std::move(stream), *format, callback, instance, flags);
    {
        std::lock_guard lock(OpenChannels().mutex);
        // Registered before the handle is returned, so every call made with it finds the channel.
        OpenChannels().open[channel.get()] = channel;
    }
    *handle = reinterpret_cast<Handle>(channel.get());
    // Begin receives the same address the caller holds as its handle.
    channel->Begin(channel.get());
    return MMSYSERR_NOERROR;
}

MMRESULT Close(void* handle)
{
    auto channel = Find(handle);
    if (!channel)
        return MMSYSERR_INVALHANDLE;
    MMRESULT result = channel->Close();
    // On failure the entry stays, so the handle remains usable and can be closed again.
    if (result == MMSYSERR_NOERROR) {
        std::lock_guard lock(OpenChannels().mutex);
        OpenChannels().open.erase(handle);
    }
    return result;
}

template <typename Call>
MMRESULT With(void* handle, Call call)
{
    auto channel = Find(handle);
    // Unknown handles, including ones already closed, give MMSYSERR_INVALHANDLE without touching
    // any channel.
    return channel ? call(*channel) : MMSYSERR_INVALHANDLE;
}

}  // namespace

UINT waveInGetNumDevs() { return CurrentWaveDeviceProvider()->InputCount(); }
UINT waveOutGetNumDevs() { return CurrentWaveDeviceProvider()->OutputCount(); }

MMRESULT waveInOpen(LPHWAVEIN handle, UINT device, LPCWAVEFORMATEX format, DWORD_PTR callback,
                    DWORD_PTR instance, DWORD flags)
{
    return Open(true, handle, device, format, callback, instance, flags);
}

MMRESULT waveInPrepareHeader(HWAVEIN h, LPWAVEHDR header, UINT size)
{
    return With(h, [&](WaveChannel& c) { return c.Prepare(header, size); });
}

MMRESULT waveInUnprepareHeader(HWAVEIN h, LPWAVEHDR header, UINT size)
{
    return With(h, [&](WaveChannel& c) { return c.Unprepare(header, size); });
}

MMRESULT waveInAddBuffer(HWAVEIN h, LPWAVEHDR header, UINT size)
{
    return With(h, [&](WaveChannel& c) { return c.Queue(header, size); });
}

MMRESULT waveInStart(HWAVEIN h) { return With(h, [](WaveChannel& c) { return c.Run(); }); }
MMRESULT waveInReset(HWAVEIN h) { return With(h, [](WaveChannel& c) { return c.Reset(); }); }
MMRESULT waveInClose(HWAVEIN h) { return Close(h); }

MMRESULT waveOutOpen(LPHWAVEOUT handle, UINT device, LPCWAVEFORMATEX format, DWORD_PTR callback,
                     DWORD_PTR instance, DWORD flags)
{
    return Open(false, handle, device, format, callback, instance, flags);
}

MMRESULT waveOutPrepareHeader(HWAVEOUT h, LPWAVEHDR header, UINT size)
{
    return With(h, [&](WaveChannel& c) { return c.Prepare(header, size); });
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT h, LPWAVEHDR header, UINT size)
{
    return With(h, [&](WaveChannel& c) { return c.Unprepare(header, size); });
}

MMRESULT waveOutWrite(HWAVEOUT h, LPWAVEHDR header, UINT size)
{
    return With(h, [&](WaveChannel& c) { return c.Queue(header, size); });
}

MMRESULT waveOutPause(HWAVEOUT h) { return With(h, [](WaveChannel& c) { return c.Pause(); }); }
MMRESULT waveOutRestart(HWAVEOUT h) { return With(h, [](WaveChannel& c) { return c.Run(); }); }
MMRESULT waveOutReset(HWAVEOUT h) { return With(h, [](WaveChannel& c) { return c.Reset(); }); }
MMRESULT waveOutClose(HWAVEOUT h) { return Close(h); }

MMRESULT waveOutGetPosition(HWAVEOUT h, LPMMTIME time, UINT size)
{
    if (!time || size < sizeof(MMTIME))
        return MMSYSERR_INVALPARAM;
    return With(h, [&](WaveChannel& c) {
        DWORD bytes = c.PositionBytes();
        const WAVEFORMATEX& f = c.Format();
        if (time->wType == TIME_SAMPLES && f.nBlockAlign) {
            // For example, 16-bit stereo has a 4-byte block, so 8000 bytes are 2000 samples.
            time->u.sample = bytes / f.nBlockAlign;
        } else if (time->wType == TIME_MS && f.nAvgBytesPerSec) {
            // The 64-bit product keeps bytes * 1000 from overflowing. For example, 176400 bytes at
            // 176400 bytes per second is 1000 ms.
            time->u.ms = DWORD(uint64_t(bytes) * 1000 / f.nAvgBytesPerSec);
        } else {
            // Unsupported units, or a format with a zero divisor, fall back to bytes, and `wType`
            // is rewritten so the caller sees which unit was filled.
            time->wType = TIME_BYTES;
            time->u.cb = bytes;
        }
        return MMSYSERR_NOERROR;
    });
}
