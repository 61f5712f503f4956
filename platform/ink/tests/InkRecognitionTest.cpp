/*
 * Tests handwriting recognition end to end, and the result's mapping between text and strokes on
 * its own. Print lays block letters out word by word and records each word's stroke ids. These are
 * recognised through the default recogniser's context and compared as text, as words turned into
 * ranges, and as alternates. WordsOverStrokes builds an InkRecognitionResult straight from
 * hand-made words over four strokes, pinning down range widening, stroke membership and alternate
 * order without any engine. The InkTextImage tests check the picture RenderInkForReading lays out.
 */
#include "platform/ink/InkDisp.h"
#include "platform/ink/InkRecognizers.h"
#include "platform/ink/InkTextReader.h"
#include "platform/ink/tests/PrintedStrokes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// Ink with the lines of text printed one under the other; the ids of each word's strokes.
struct PrintedInk {
    std::shared_ptr<InkDisp> ink = InkDisp::Create();
    // Each entry holds the stroke ids of one word, in reading order across every line.
    std::vector<std::set<LONG>> words;
};

PrintedInk Print(const std::vector<std::string>& lines, int height, POINT origin = {1000, 1000})
{
    PrintedInk printed;
    for (size_t line = 0; line < lines.size(); ++line) {
        const std::string& text = lines[line];
        size_t begin = 0;
        while (begin < text.size()) {
            size_t end = text.find(' ', begin);
            end = end == std::string::npos ? text.size() : end;
            // Each character gets a cell one height wide, and lines sit two heights apart.
            // Example: "THE" starts at index 6, so x = 1000 + 6 * 600 = 4600.
            const POINT at{origin.x + static_cast<LONG>(begin) * height, origin.y + static_cast<LONG>(line) * height * 2};
            std::set<LONG> ids;
            for (const auto& stroke : printed::Write(text.substr(begin, end - begin), at, height))
                ids.insert(printed.ink->CreateStroke(stroke)->ID());
            printed.words.push_back(ids);
            // Skips the single space. At the end of the text, begin goes past the size and the
            // loop stops.
            begin = end + 1;
        }
    }
    return printed;
}

std::set<LONG> Ids(const InkStrokes& strokes)
{
    std::set<LONG> ids;
    for (const auto& stroke : strokes.All())
        ids.insert(stroke->ID());
    return ids;
}

std::shared_ptr<InkRecognitionResult> Recognise(const InkStrokes& strokes, int& status)
{
    auto context = InkRecognizers().GetDefaultRecognizer(0)->CreateRecognizerContext();
    context->SetStrokes(strokes);
    // Input is closed before Recognize.
    context->EndInkInput();
    return context->Recognize(status);
}

struct ReadCase {
    std::vector<std::string> lines;
    // In units of 0.01 mm, so 600 is six millimetres.
    int letterHeight;  // ink space
    std::string text;
};

class PrintedHandwriting : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PrintedHandwriting, IsReadAsItsWordsWhateverItsSize)
{
    const PrintedInk printed = Print(GetParam().lines, GetParam().letterHeight);
    int status = -1;
    const auto result = Recognise(printed.ink->Strokes(), status);
    ASSERT_EQ(status, 0);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->TopString(), GetParam().text);
    // Every stroke of the ink is held by the result.
    EXPECT_EQ(result->Strokes().Count(), printed.ink->StrokeCount());
}

INSTANTIATE_TEST_SUITE_P(
    Ink, PrintedHandwriting,
    ::testing::Values(ReadCase{{"WRITE THE NOTE"}, 600, "WRITE THE NOTE"},
                      ReadCase{{"HELLO", "WORLD"}, 600, "HELLO\r\nWORLD"},
                      ReadCase{{"BLUE INK"}, 150, "BLUE INK"},        // a small hand
                      ReadCase{{"SPOKEN WORD"}, 5000, "SPOKEN WORD"}));  // letters five centimetres high

class RecognisedWords : public ::testing::Test {
protected:
    void SetUp() override
    {
        int status = -1;
        // An assertion failing here stops each test of the fixture before its body runs.
        result = Recognise(printed.ink->Strokes(), status);
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(result->TopString(), "WRITE THE NOTE");
    }
    // Member initialisers run before SetUp, so the ink exists when SetUp recognises it.
    PrintedInk printed = Print({"WRITE THE NOTE"}, 600);
    std::shared_ptr<InkRecognitionResult> result;
};

TEST_F(RecognisedWords, TheRangeOfPartOfTheSecondWordWidensToItAndGivesItsStrokes)
{
    // "WRITE THE NOTE" puts the space at 5 and T, H, E at 6, 7, 8.
    int start = 7, length = 1;  // the "H" of "THE"
    const InkStrokes strokes = result->TopAlternate()->GetStrokesFromTextRange(start, length);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(Ids(strokes), printed.words[1]);

    int from = -1, count = -1;
    // The reverse mapping gives back the same widened range.
    ASSERT_TRUE(result->TopAlternate()->GetTextRangeFromStrokes(strokes, from, count));
    EXPECT_EQ(from, 6);
    EXPECT_EQ(count, 3);
}

TEST_F(RecognisedWords, AWordsAlternatesAreTheRecognisersOtherReadingsOfIt)
{
    const auto alternates = result->AlternatesFromSelection(6, 3);
    ASSERT_GE(alternates.size(), 2u) << "the recogniser offers more than one reading";
    EXPECT_LE(alternates.size(), 10u);
    EXPECT_EQ(alternates[0]->String(), "THE");
    std::set<std::string> texts;
    for (const auto& alternate : alternates) {
        EXPECT_EQ(Ids(alternate->Strokes()), printed.words[1]);
        EXPECT_TRUE(texts.insert(alternate->String()).second) << alternate->String() << " listed twice";
    }

    // Picking alternates[1] replaces only the middle word.
    ASSERT_TRUE(result->ModifyTopAlternate(*alternates[1]));
    EXPECT_EQ(result->TopString(), "WRITE " + alternates[1]->String() + " NOTE");
}

TEST(InkRecognition, AnEmptyLayerGivesNoResult)
{
    auto ink = InkDisp::Create();
    int status = -1;
    // An empty layer gives a null result, yet status 0: this is not a failure.
    EXPECT_EQ(Recognise(ink->Strokes(), status), nullptr);
    EXPECT_EQ(status, 0);
}

// Words as a recogniser might give them, over strokes made one per word (ids 1 to 3) and one
// stroke (id 4) far from every word.
class WordsOverStrokes : public ::testing::Test {
protected:
    WordsOverStrokes()
    {
        ink->CreateStroke({{0, 0}, {100, 100}});
        ink->CreateStroke({{200, 0}, {300, 100}});
        ink->CreateStroke({{0, 300}, {100, 400}});
        ink->CreateStroke({{5000, 5000}, {5100, 5100}});
    }
    InkRecognitionResult Result()
    {
        // Each word is given as choices, box and ends-line flag. Stroke 1 lies under "ab" and
        // stroke 2 under "cd", which ends its line. Stroke 3 lies under "e". The empty word's box,
        // 150 to 170, covers no stroke.
        return InkRecognitionResult(ink->Strokes(), {{{"ab", "db", "ah"}, {0, 0, 100, 100}, false},
                                                    {{"", "x"}, {150, 0, 170, 100}, false},
                                                    {{"cd", "cl"}, {200, 0, 300, 100}, true},
                                                    {{"e"}, {0, 300, 100, 400}, true}});
    }
    std::shared_ptr<InkDisp> ink = InkDisp::Create();
};

TEST_F(WordsOverStrokes, RangesWidenToWholeWords)
{
    const InkRecognitionResult result = Result();
    // The positions of "ab cd\r\ne" are a0 b1 space2 c3 d4 \r5 \n6 e7, eight characters in all.
    ASSERT_EQ(result.TopString(), "ab cd\r\ne") << "a word read as nothing is left out";
    struct Case {
        int start, length;
        int wideStart, wideLength;
        std::set<LONG> strokes;
    } cases[] = {
        {1, 0, 0, 2, {1}},      // an empty range inside a word
        {2, 1, 3, 2, {2}},      // the space before a word takes that word
        {1, 3, 0, 5, {1, 2}},   // across a space
        {5, 2, 7, 1, {3}},      // the line break
        {8, 1, 7, 1, {3}},      // past the end: the last word
    };
    for (const Case& c : cases) {
        int start = c.start, length = c.length;
        EXPECT_EQ(Ids(result.TopAlternate()->GetStrokesFromTextRange(start, length)), c.strokes) << c.start;
        EXPECT_EQ(start, c.wideStart) << c.start;
        EXPECT_EQ(length, c.wideLength) << c.start;
    }
}

TEST_F(WordsOverStrokes, AStrokeOutsideEveryWordBelongsToNone)
{
    const InkRecognitionResult result = Result();
    const auto top = result.TopAlternate();
    int start = -1, length = -1;
    EXPECT_FALSE(top->GetTextRangeFromStrokes(*ink->CreateStrokes({4}), start, length));
    // A stroke that lies in no word is kept as given, next to the word strokes.
    EXPECT_EQ(Ids(top->GetStrokesFromStrokeRanges(*ink->CreateStrokes({4, 3}))), (std::set<LONG>{3, 4}));
}

TEST_F(WordsOverStrokes, AlternatesChangeOneWordAtATimeAndAPickedOneBecomesTheText)
{
    InkRecognitionResult result = Result();
    // The range 1 to 3 covers "ab" and "cd". Alternates come rank by rank, word by word: first the
    // text as read, then each word's second choice, then "ah" from the first word's third choice.
    const auto alternates = result.AlternatesFromSelection(1, 3);
    std::vector<std::string> texts;
    for (const auto& alternate : alternates)
        texts.push_back(alternate->String());
    EXPECT_EQ(texts, (std::vector<std::string>{"ab cd", "db cd", "ab cl", "ah cd"}));
    // The third argument caps the count at 2.
    EXPECT_EQ(result.AlternatesFromSelection(1, 3, 2).size(), 2u);

    ASSERT_TRUE(result.ModifyTopAlternate(*alternates[2]));
    EXPECT_EQ(result.TopString(), "ab cl\r\ne");
    // The range 3, 2 is "cl", the word just picked.
    const auto again = result.AlternatesFromSelection(3, 2);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again[0]->String(), "cl") << "the current reading comes first";

    const InkRecognitionResult other = Result();
    // An alternate taken from another result is refused, and the text is left as it was.
    EXPECT_FALSE(result.ModifyTopAlternate(*other.AlternatesFromSelection(0, 1)[1]));
    EXPECT_EQ(result.TopString(), "ab cl\r\ne");
}

TEST(InkTextImage, LettersAreDrawnAtTheReadingSizeWithAMargin)
{
    auto ink = InkDisp::Create();
    // The strokes are 480 high, so the scale is 48 / 480 = 0.1. Left is 1000 − 480 = 520 and Top
    // is 2000 − 480 = 1520.
    ink->CreateStroke({{1000, 2000}, {1000, 2480}});  // one letter high
    ink->CreateStroke({{1000, 2480}, {1240, 2480}});
    const InkTextImage image = RenderInkForReading(ink->Strokes());
    ASSERT_EQ(image.Width, 24 + 2 * kInkTextLetterHeight);
    ASSERT_EQ(image.Height, 48 + 2 * kInkTextLetterHeight);
    ASSERT_EQ(image.Pixels.size(), static_cast<size_t>(image.Width * image.Height));
    auto at = [&](int x, int y) { return image.Pixels[static_cast<size_t>(y * image.Width + x)]; };
    // The upright lies at x (1000 − 520) · 0.1 = 48 and spans y 48 to 96.
    EXPECT_EQ(at(48, 70), 0) << "on the upright";
    // The foot lies at y (2480 − 1520) · 0.1 = 96 and spans x 48 to 72.
    EXPECT_EQ(at(60, 96), 0) << "on the foot";
    // This point is 12 pixels from the upright, well beyond the 4.8-pixel pen.
    EXPECT_EQ(at(60, 70), 255) << "beside the ink";
    EXPECT_EQ(at(5, 5), 255) << "in the margin";
    EXPECT_DOUBLE_EQ(image.Left + 48 / image.Scale, 1000);
    EXPECT_DOUBLE_EQ(image.Top + 48 / image.Scale, 2000);
}

TEST(InkTextImage, InkSpreadFarIsDrawnSmallerToKeepThePictureBounded)
{
    auto ink = InkDisp::Create();
    ink->CreateStroke({{0, 0}, {0, 480}});
    // At the letter scale of 0.1 these strokes would need about 200,000 pixels, so the fit scale
    // wins.
    ink->CreateStroke({{2000000, 0}, {2000000, 480}});
    const InkTextImage image = RenderInkForReading(ink->Strokes());
    EXPECT_LE(image.Width, 4000);
    EXPECT_GT(image.Width, 3000);
    EXPECT_TRUE(RenderInkForReading(InkDisp::Create()->Strokes()).Pixels.empty());

    auto everywhere = InkDisp::Create();
    // Spans the whole of ink space. The extent only fits in double, and the picture is still
    // capped at 4000 pixels.
    everywhere->CreateStroke({{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}});
    const InkTextImage whole = RenderInkForReading(everywhere->Strokes());
    EXPECT_LE(whole.Width, 4000);
    EXPECT_LE(whole.Height, 4000);
    EXPECT_EQ(whole.Pixels.size(), static_cast<size_t>(whole.Width) * whole.Height);
}

} // namespace
