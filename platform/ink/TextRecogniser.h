// The text recogniser, built as the module "vantrel_ocr" and loaded on first use: its engine
// and the many libraries behind it stay out of start-up.
#pragma once

#include <optional>
#include <string>
#include <vector>

// One word read from a picture: its texts, best first, and its box in pixels.
struct RecognisedWord {
    std::vector<std::string> Choices;
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool EndsLine = false;
};

class TextRecogniser {
public:
    virtual ~TextRecogniser() = default;
    // The words of a grey picture (one byte per pixel, rows without padding) in reading order;
    // none for an empty picture; nothing at all when the engine or its English model is missing.
    // Safe from any thread.
    virtual std::optional<std::vector<RecognisedWord>> Read(
        const unsigned char* pixels, int width, int height)
        = 0;
};

// The module's factory: one recogniser for the process, owned by the module.
extern "C" TextRecogniser* VantrelTextRecogniser();
