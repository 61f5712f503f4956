// Paths into the checkout and the build tree for test, replay and bench code. Compiled files
// name them relative to their tree and learn the trees' places when they run, so that a clone
// in another folder finds its compiled files in the compiler cache.
#pragma once

// The checkout's path joined with `relative`; the returned text lives as long as the program.
const char* SourceTreePath(const char* relative);

// The build tree's path joined with `relative`, the same way.
const char* BuildTreePath(const char* relative);
