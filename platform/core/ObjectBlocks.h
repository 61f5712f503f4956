// The memory of the page objects, shared by the whole program: a block arena (BlockArena.h).
// Under the address sanitizer a block is readable only while it holds an object, and the leak
// checker reads the objects for pointers into the heap.
#pragma once

#include <cstddef>

void* AllocateObjectBlock(size_t size);
void FreeObjectBlock(void* block, size_t size) noexcept;
