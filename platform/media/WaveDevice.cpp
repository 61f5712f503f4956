/*
 * Holds the process's current wave device provider behind a mutex. The first lookup with nothing
 * installed creates the desktop provider, or a provider with no devices when the sound module is
 * missing.
 */
#include "platform/media/WaveDevice.h"

#include "platform/media/SoundLibraries.h"

#include <mutex>

namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<WaveDeviceProvider> provider;
};

Installed& Current()
{
    static Installed installed;
    return installed;
}

// Without the sound module the program goes on with no devices.
class NoDevices : public WaveDeviceProvider {
public:
    UINT OutputCount() override { return 0; }
    UINT InputCount() override { return 0; }
    MMRESULT OpenOutput(UINT, const WAVEFORMATEX&, std::unique_ptr<WaveStream>*) override
    {
        return MMSYSERR_NODRIVER;
    }
    MMRESULT OpenInput(UINT, const WAVEFORMATEX&, std::unique_ptr<WaveStream>*) override
    {
        return MMSYSERR_NODRIVER;
    }
};

std::shared_ptr<WaveDeviceProvider> DesktopDevices()
{
    SoundLibraries* libraries = LoadSoundLibraries();
    return libraries ? libraries->MakeDevices() : std::make_shared<NoDevices>();
}

}  // namespace

std::shared_ptr<WaveDeviceProvider> SetWaveDeviceProvider(std::shared_ptr<WaveDeviceProvider> provider)
{
    std::lock_guard lock(Current().mutex);
    // The swap hands back the previous provider; it is null when none had been created yet.
    std::swap(Current().provider, provider);
    return provider;
}

std::shared_ptr<WaveDeviceProvider> CurrentWaveDeviceProvider()
{
    std::lock_guard lock(Current().mutex);
    if (!Current().provider)
        Current().provider = DesktopDevices();
    return Current().provider;
}
