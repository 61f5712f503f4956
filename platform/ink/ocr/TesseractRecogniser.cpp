// The text recogniser of the "vantrel_ocr" module, over the tesseract engine.
#include "platform/ink/TextRecogniser.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

// Takes ownership of a string that tesseract allocates for its caller, freeing it with delete[]. A
// null pointer gives an empty string.
std::string Utf8(char* text)
{
    std::unique_ptr<char[]> owned(text);
    return owned ? std::string(owned.get()) : std::string();
}

// Strips spaces and newlines at both ends. A text made only of those gives an empty string,
// because first and last are then both npos.
std::string Trimmed(std::string text)
{
    const auto first = text.find_first_not_of(" \n");
    const auto last = text.find_last_not_of(" \n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The word as read, then the word with one letter changed to the recogniser's next choices
// for it, letter by letter, rank by rank.
std::vector<std::string> WordChoices(const tesseract::ResultIterator& word, const std::string& best)
{
    // Holds one list per symbol of the word: the candidate texts of that letter, in the engine's
    // order, with null, empty and single-space entries dropped.
    std::vector<std::vector<std::string>> letters;
    // Steps a copy of the iterator, so the caller's position in Words is not moved.
    tesseract::ResultIterator symbol(word);
    std::string letterText;
    do {
        std::vector<std::string> choices;
        tesseract::ChoiceIterator choice(symbol);
        do {
            const char* text = choice.GetUTF8Text();
            if (text && *text && std::strcmp(text, " ") != 0)
                choices.emplace_back(text);
        } while (choice.Next());
        // The symbols' texts are joined together so they can be checked against the word as read.
        letterText += Utf8(symbol.GetUTF8Text(tesseract::RIL_SYMBOL));
        letters.push_back(std::move(choices));
    } while (!symbol.IsAtFinalElement(tesseract::RIL_WORD, tesseract::RIL_SYMBOL) &&
             symbol.Next(tesseract::RIL_SYMBOL));
    std::vector<std::string> words{best};
    // If the symbols do not join up to exactly the trimmed word, byte offsets into it cannot be
    // trusted, and only the word itself is offered.
    if (letterText != best)
        return words;
    size_t deepest = 0;
    for (const auto& choices : letters)
        deepest = std::max(deepest, choices.size());
    // Rank 0 is skipped. Each letter that has a choice at this rank gives one variant. Example:
    // "THE" with choices H {H, N} and E {E, F, B} gives THE, TNE, THF, THB.
    for (size_t rank = 1; rank < deepest; ++rank) {
        size_t offset = 0;
        for (const auto& choices : letters) {
            // The offset moves on by the byte length of each letter's first choice. A letter with
            // no choices adds nothing to it.
            const size_t length = choices.empty() ? 0 : choices.front().size();
            if (rank < choices.size()) {
                std::string changed = best;
                changed.replace(offset, length, choices[rank]);
                // Variants that are already listed are dropped, so no text is offered twice.
                if (std::find(words.begin(), words.end(), changed) == words.end())
                    words.push_back(std::move(changed));
            }
            offset += length;
        }
    }
    return words;
}

std::vector<RecognisedWord> Words(tesseract::TessBaseAPI& api)
{
    std::vector<RecognisedWord> words;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    // With no iterator or no words, the result is an empty list.
    if (!it || it->Empty(tesseract::RIL_WORD))
        return words;
    do {
        const std::string text = Trimmed(Utf8(it->GetUTF8Text(tesseract::RIL_WORD)));
        // Words that are only whitespace are skipped. In a do-while, continue still reaches the
        // Next in the condition.
        if (text.empty())
            continue;
        RecognisedWord word;
        // The box is left, top, right, bottom in the picture's pixels, which InkBox later maps
        // back to ink.
        it->BoundingBox(tesseract::RIL_WORD, &word.Left, &word.Top, &word.Right, &word.Bottom);
        word.Choices = WordChoices(*it, text);
        // A word is marked as ending a line when it is the last word of its text line.
        word.EndsLine = it->IsAtFinalElement(tesseract::RIL_TEXTLINE, tesseract::RIL_WORD);
        words.push_back(std::move(word));
    } while (it->Next(tesseract::RIL_WORD));
    return words;
}

// One engine for the process: loading the language model takes longer than reading a page.
// It loads while being made, so the recogniser's own caches are made first and outlive it.
class TesseractRecogniser : public TextRecogniser {
public:
    TesseractRecogniser()
    {
        auto api = std::make_unique<tesseract::TessBaseAPI>();
        // A null datapath leaves tesseract to find its default model folder. If the English model
        // fails to load, m_api stays empty and every Read gives nullopt.
        if (api->Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0)
            return;
        // Per-letter choices of the line recogniser give each word its alternates.
        api->SetVariable("lstm_choice_mode", "2");
        // Tesseract's debug output is sent to /dev/null so it stays off the program's own output.
        api->SetVariable("debug_file", "/dev/null");
        m_api = std::move(api);
    }
    // End is called only when Init succeeded.
    ~TesseractRecogniser() override
    {
        if (m_api)
            m_api->End();
    }

    std::optional<std::vector<RecognisedWord>> Read(
        const unsigned char* pixels, int width, int height) override
    {
        // The single TessBaseAPI is shared by all callers, so calls are made one at a time.
        std::lock_guard lock(m_lock);
        if (!m_api)
            return std::nullopt;
        // A zero or negative size gives an empty list rather than nullopt, matching the
        // interface's "none for an empty picture".
        if (width <= 0 || height <= 0)
            return std::vector<RecognisedWord>();
        m_api->SetPageSegMode(tesseract::PSM_AUTO);
        // Sets one byte per pixel and Width bytes per row, matching the unpadded grey layout of
        // InkTextImage.
        m_api->SetImage(pixels, width, height, 1, width);
        // Tells the engine the picture is 300 pixels per inch.
        m_api->SetSourceResolution(300);
        std::vector<RecognisedWord> words;
        // If recognition fails, the result is still an empty list, not nullopt.
        if (m_api->Recognize(nullptr) == 0)
            words = Words(*m_api);
        // Clears the image and results, so no pixels or words carry over to the next call.
        m_api->Clear();
        return words;
    }

private:
    std::unique_ptr<tesseract::TessBaseAPI> m_api;
    std::mutex m_lock;
};

} // namespace

// The recogniser is made on the first call and lives until the process ends. Callers get a pointer
// they must not delete.
extern "C" TextRecogniser* VantrelTextRecogniser()
{
    static TesseractRecogniser recogniser;
    return &recogniser;
}
