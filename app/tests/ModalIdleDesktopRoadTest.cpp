// A modal dialog keeps its tool bar current at idle time after a single input message, here the
// bitmap editor's Paste button following the clipboard: after another program puts text there
// in place of a picture, one move of the real pointer greys Paste, as the X server shows it.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

namespace {

using e2e::kNew, e2e::kProperties;

class ModalIdleDesktopRoadTest : public e2e::DesktopInputRoadTest {};

// The Paste button, third on the first row of the editor's tool bar, in the dialog's client area:
// drawn, its icon is black; greyed, it has no dark point.
const QRect kPasteButton(55, 16, 18, 20);

// Points of the picture the pointer rests on: nothing there changes as it comes.
const QPoint kOverPicture(250, 260), kElsewhereOverPicture(262, 271);

bool PasteOffered(const QImage& shot) { return e2e::DarkPixels(shot, kPasteButton, 80) > 10; }

TEST_F(ModalIdleDesktopRoadTest, OneMoveOfThePointerGreysPasteOnceTheClipboardHoldsNoPicture)
{
    const std::string editor = "wait 300\n" + e2e::Menu(kNew) + "menu " + std::to_string(CMyView::ToolBitmap) +
                               "\nfile " + e2e::Fixture("bmp24.bmp") + "\nclick view 100 100\n" + e2e::kLoadPicture +
                               "wait 200\nclick view 86 83\nmenu " + std::to_string(kProperties) +
                               "\nwait 400\nclick main 865 583\nwait 200\nclick main 898 583\nwait 400\n"
                               "click dialog 336 196\nwait 500\n";
    const std::string script = editor + "clipimage " + e2e::Fixture("bmp24.bmp") + "\nwait 300\nwindows\nsync\n" +
                               "cliptext plain words\nwait 300\nwindows\nsync\nanswer 7\nquit\n";
    int looks = 0;
    PlayWatched(script, e2e::ListingWatch([&](size_t index, const std::vector<e2e::ShownWindow>& windows) {
        const e2e::ShownWindow* dialog = e2e::FindShown(windows, "framed", "Bitmap Editor");
        ASSERT_TRUE(dialog) << "the bitmap editor shows";
        const QPoint origin = e2e::ScreenPlace(dialog->id);
        // A single message: one move of the pointer, nothing after it.
        e2e::MovePointer(origin + (index == 0 ? kOverPicture : kElsewhereOverPicture));
        const bool picture = index == 0;
        e2e::WaitUntilShown(
            dialog->id, [&](const QImage& shot) { return PasteOffered(shot) == picture; },
            picture ? "Paste to be offered for the picture" : "Paste to be greyed for the text");
        ++looks;
    }));
    EXPECT_EQ(looks, 2);
}

} // namespace
