/*
 * Loads the sound module once, thread-safely; on failure the loader's error goes to standard
 * error, and every later call returns the same null.
 */
#include "platform/media/SoundLibraries.h"

#include "platform/sys/ProgramModule.h"

#include <cstdio>
#include <string>

SoundLibraries* LoadSoundLibraries()
{
    static SoundLibraries* libraries = [] {
        std::string error;
        auto* made
            = MakeFromProgramModule<SoundLibraries>("vantrel_audio", "VantrelSoundLibraries", "Sound", error);
        if (!made)
            std::fprintf(stderr, "%s\n", error.c_str());
        return made;
    }();
    return libraries;
}
