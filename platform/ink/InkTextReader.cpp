/*
 * Turns strokes into a grey picture for a text recogniser and maps the words it reads back onto
 * the ink. LayOutInkForReading picks a scale so a typical stroke comes out kInkTextLetterHeight
 * pixels high, caps it so the whole ink fits within kInkTextLargestSide, and adds a one-letter
 * margin. RenderInkForReading fills that picture white and draws the strokes black. ReadInkWords
 * reads the pixels with a recogniser that is loaded once per process. Each word's pixel box is
 * turned back into ink space through the picture's Left, Top and Scale.
 */
#include "platform/ink/InkTextReader.h"

#include "platform/ink/TextRecogniser.h"
#include "platform/sys/ProgramModule.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The height of a letter: most strokes of printed letters span one, crossbars and dots less.
double LetterHeight(const InkStrokes& strokes)
{
    // In double: a stroke may span more of ink space than a LONG holds.
    std::vector<double> heights;
    // Strokes with no height, such as a flat crossbar or a single dot, are skipped. This keeps
    // them from pulling the letter height down.
    for (const auto& stroke : strokes.All()) {
        const RECT box = stroke->GetBoundingBox(InkBoundingBoxMode::PointsOnly);
        if (box.bottom > box.top)
            heights.push_back(static_cast<double>(box.bottom) - box.top);
    }
    // With no tall stroke the height is 1, so the caller's division stays finite.
    if (heights.empty())
        return 1;
    std::sort(heights.begin(), heights.end());
    // Takes the upper quartile of the sorted heights. Example: heights {10, 20, 480, 480} give
    // index 4 * 3 / 4 = 3, which is 480, so the short strokes are ignored.
    return heights[heights.size() * 3 / 4];
}

// Undoes the picture's mapping, rounding to whole ink units. Example: with Left 520 and Scale 0.1,
// pixel 48 maps to 520 + 48 / 0.1 = 1000.
RECT InkBox(const InkTextImage& image, int left, int top, int right, int bottom)
{
    auto x = [&](int px) { return static_cast<LONG>(std::lround(image.Left + px / image.Scale)); };
    auto y = [&](int px) { return static_cast<LONG>(std::lround(image.Top + px / image.Scale)); };
    return {x(left), y(top), x(right), y(bottom)};
}

// Loaded on first use; NULL, said once on the error output, when the module is missing.
TextRecogniser* Recogniser()
{
    // The function-local static is built on the first call only, even across threads. A failed
    // load stays NULL and is not tried again, so the error is printed once.
    static TextRecogniser* recogniser = [] {
        std::string error;
        TextRecogniser* made = MakeFromProgramModule<TextRecogniser>("vantrel_ocr", "VantrelTextRecogniser",
                                                                     "Handwriting recognition", error);
        if (!made)
            std::fprintf(stderr, "%s\n", error.c_str());
        return made;
    }();
    return recogniser;
}

// Black, at the image's scale and place, on the white pixels.
void DrawStrokes(InkTextImage& image, const InkStrokes& strokes)
{
    // Wraps image.Pixels without copying, with bytesPerLine equal to Width for unpadded rows. The
    // painter therefore writes straight into the picture's own buffer.
    QImage picture(image.Pixels.data(), image.Width, image.Height, image.Width, QImage::Format_Grayscale8);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is a fixed 4.8 pixels wide whatever the strokes' own attributes, so every hand
    // reaches the recogniser with the same line weight.
    painter.setPen(QPen(Qt::black, kInkTextLetterHeight / 10.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Maps ink to pixels as (x - Left) * Scale. Example: x 1000 with Left 520 and Scale 0.1 gives
    // pixel 48.
    auto at = [&](POINT p) { return QPointF((p.x - image.Left) * image.Scale, (p.y - image.Top) * image.Scale); };
    for (const auto& stroke : strokes.All()) {
        if (stroke->Points().empty())
            continue;
        // A one-point stroke becomes a dot the pen's width across, so dots over letters still
        // show.
        if (stroke->Points().size() == 1) {
            painter.drawPoint(at(stroke->Points().front()));
            continue;
        }
        QPainterPath path;
        // The loop also draws a line to the first point, which is a zero-length segment.
        path.moveTo(at(stroke->Points().front()));
        for (const POINT& p : stroke->Points())
            path.lineTo(at(p));
        painter.drawPath(path);
    }
}

} // namespace

InkTextImage LayOutInkForReading(const InkStrokes& strokes)
{
    InkTextImage image;
    // The box is taken before the emptiness check. An empty collection returns the default image:
    // 0 by 0 at scale 1.
    const RECT box = strokes.GetBoundingBox(InkBoundingBoxMode::PointsOnly);
    if (!strokes.Count())
        return image;
    // Widths are computed in double: a box from INT32_MIN to INT32_MAX spans about 4.29e9 units,
    // more than a LONG holds.
    const double width = static_cast<double>(box.right) - box.left, height = static_cast<double>(box.bottom) - box.top;
    double scale = kInkTextLetterHeight / LetterHeight(strokes);
    // Subtracts the two margins and one pixel for the ceil below. The max with 1 keeps a single
    // point from dividing by zero. Example: ink 2,000,000 wide gives fit = 3903 / 2e6, so the
    // width is 3903 + 96 = 3999.
    const double fit = (kInkTextLargestSide - 2.0 * kInkTextLetterHeight - 1) / std::max({width, height, 1.0});
    scale = std::min(scale, fit);
    image.Scale = scale;
    // The 48-pixel margin is converted into ink units at the chosen scale. Example: at scale 0.1
    // the margin is 480 units.
    image.Left = box.left - kInkTextLetterHeight / scale;
    image.Top = box.top - kInkTextLetterHeight / scale;
    // Example: ink 240 wide and 480 high at scale 0.1 gives a picture of 24 + 96 = 120 by 48 + 96
    // = 144.
    image.Width = static_cast<int>(std::ceil(width * scale)) + 2 * kInkTextLetterHeight;
    image.Height = static_cast<int>(std::ceil(height * scale)) + 2 * kInkTextLetterHeight;
    return image;
}

InkTextImage RenderInkForReading(const InkStrokes& strokes)
{
    InkTextImage image = LayOutInkForReading(strokes);
    // An empty layout has no pixels, and nothing is drawn into a zero-sized picture.
    image.Pixels.assign(static_cast<size_t>(image.Width) * image.Height, 255);
    if (!image.Pixels.empty())
        DrawStrokes(image, strokes);
    return image;
}

std::optional<std::vector<InkRecognizedWord>> ReadInkWords(const InkStrokes& strokes)
{
    TextRecogniser* recogniser = Recogniser();
    // A missing recogniser gives nullopt. That is kept apart from an empty word list, which means
    // the ink held no text.
    if (!recogniser)
        return std::nullopt;
    const InkTextImage image = RenderInkForReading(strokes);
    auto read = recogniser->Read(image.Pixels.data(), image.Width, image.Height);
    if (!read)
        return std::nullopt;
    std::vector<InkRecognizedWord> words;
    // The choices are moved out of the recogniser's result. Only the box is converted, from
    // picture pixels to ink space.
    for (RecognisedWord& word : *read)
        words.push_back({std::move(word.Choices), InkBox(image, word.Left, word.Top, word.Right, word.Bottom),
                         word.EndsLine});
    return words;
}
