// Tells the address sanitizer which parts of an arena's memory are given out, so that a read
// past a block or of a freed one is caught there as it is on the ordinary heap. Does nothing in
// builds without it.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define VANTREL_ARENA_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREL_ARENA_POISON 1
#endif
#endif

#ifdef VANTREL_ARENA_POISON
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

inline void PoisonArenaBytes([[maybe_unused]] const void* at, [[maybe_unused]] size_t bytes)
{
#ifdef VANTREL_ARENA_POISON
    __asan_poison_memory_region(at, bytes);
#endif
}

inline void UnpoisonArenaBytes([[maybe_unused]] const void* at, [[maybe_unused]] size_t bytes)
{
#ifdef VANTREL_ARENA_POISON
    __asan_unpoison_memory_region(at, bytes);
#endif
}

// The leak checker reads a chunk of objects that point into the heap as it reads the heap itself;
// the chunk is forgotten, and made readable again, before it is unmapped.
inline void WatchArenaChunk([[maybe_unused]] const void* at, [[maybe_unused]] size_t bytes)
{
#ifdef VANTREL_ARENA_POISON
    __lsan_register_root_region(at, bytes);
#endif
}

inline void ForgetArenaChunk([[maybe_unused]] const void* at, [[maybe_unused]] size_t bytes)
{
#ifdef VANTREL_ARENA_POISON
    __lsan_unregister_root_region(at, bytes);
    __asan_unpoison_memory_region(at, bytes);
#endif
}
