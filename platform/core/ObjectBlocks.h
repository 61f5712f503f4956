// The memory of the page objects, shared by the whole program: a block arena (BlockArena.h).
// Builds with the address sanitizer take the ordinary heap instead, so that leaks and stale
// uses of objects stay visible.
#pragma once

#include <cstddef>

void* AllocateObjectBlock(size_t size);
void FreeObjectBlock(void* block, size_t size) noexcept;
