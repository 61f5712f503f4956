// Any bytes as a picture another program put on the clipboard, pasted into the bitmap editor's
// canvas. The first byte picks the canvas's colours, whether the selection shows, transparent
// pasting and the answer to the question whether to crop; the second, with the first's high bit,
// where a palette ends and the packed picture begins. What is pasted is taken back.
#include "fuzz/DibPixels.h"
#include "fuzz/GlobalBlock.h"
#include "fuzz/paint/FuzzEditor.h"
#include "imaging/PictureLimit.h"
#include "paint/PntCtrl.h"
#include "platform/ole/ClipSource.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ui/TestHook.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kCanvas = 16;
constexpr int kBitCounts[] = {1, 4, 8, 24};
constexpr int kAnswers[] = {IDYES, IDNO, IDCANCEL};
constexpr uint8_t kShowSelection = 4, kTransparent = 8, kWithPalette = 0x80;

void OfferOnClipboard(const uint8_t* palette, size_t paletteSize, const uint8_t* dib, size_t dibSize)
{
    auto* source = new COleDataSource;
    source->CacheGlobalData(CF_DIB, GlobalBlock(dib, dibSize));
    if (palette)
        source->CacheGlobalData(CF_PALETTE, GlobalBlock(palette, paletteSize));
    ole::PublishClipboard(source->MakeClipSource());
    source->ExternalRelease();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CPntCtrl& ctrl = FuzzEditor();
    if (size < 2)
        return 0;
    const uint8_t options = data[0];
    const size_t split = options & kWithPalette ? (size - 2) * data[1] / 256 : 0;
    const uint8_t* dib = data + 2 + split;
    const size_t dibSize = size - 2 - split;
    if (SlowPicture(dib, dibSize, kMaxPastedPicturePixels))
        return 0;
    OfferOnClipboard(options & kWithPalette ? data + 2 : nullptr, split, dib, dibSize);
    if (!ctrl.CreateImage(kCanvas, kCanvas, 1, kBitCounts[options % 4]))
        std::abort();
    ctrl.SetSelectionRect(CRect(2, 3, 10, 12), FALSE);
    ctrl.ShowSelection((options & kShowSelection) != 0);
    ctrl.SetTransparencyColour(RGB(255, 255, 255));
    ctrl.EnableTransparency((options & kTransparent) != 0);
    // The crop question, then the message of a picture that can't be pasted.
    UiTestHook::QueueMessageBoxAnswer(kAnswers[(options >> 4) % 3]);
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    if (ctrl.Paste())
        ctrl.Undo();
    UiTestHook::Reset();
    return 0;
}
