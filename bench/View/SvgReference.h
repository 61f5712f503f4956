// The reference for opening a page: librsvg in this process reading an SVG file, parsing it,
// decoding its pictures and rendering it to an image surface, as the program does with a page.
#pragma once

#include <string>

// Milliseconds from reading the file to the rendered surface; negative when it failed or the
// benchmarks were built without librsvg (scripts/install-deps installs it).
double RenderWithLibrsvg(const std::string& path, int width, int height);
