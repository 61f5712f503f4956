// The paint control's zoom steps, undo depth, erasing, pasting, masks and notifications.
#include "MalformedPictures.h"
#include "PaintFixture.h"

#include "imaging/Dib.h"
#include "imaging/tests/DibLoad.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ole/Clipboard.h"

#include <array>
#include <cstring>
#include <vector>

// GetNextZoomStep gives the next step from any percent, or -1 past the ends: there is nothing
// above 600 or below 10; 150, which lies between steps, goes up to 200 or down to 100; 700 down
// gives 600, and 5 up gives 10.
TEST(PntCtrlZoom, NextStepUpAndDown)
{
    CPntCtrl ctrl;
    struct Case {
        int percent;
        BOOL up;
        int expected;
    };
    for (Case c : {Case{600, TRUE, -1}, {10, FALSE, -1}, {150, TRUE, 200}, {150, FALSE, 100}, {100, TRUE, 200},
                   {100, FALSE, 50}, {700, FALSE, 600}, {5, TRUE, 10}})
        EXPECT_EQ(ctrl.GetNextZoomStep(c.percent, c.up), c.expected) << c.percent << (c.up ? " up" : " down");
}

TEST_F(PaintTest, AtMostFiveEarlierImagesComeBackAndANewChangeDropsTheRedoSteps)
{
    ctrl.SetMode(CPntCtrl::ModePencil);
    std::vector<std::vector<COLORREF>> states{Pixels()};
    // Six single-pixel pencil clicks along row 0 give seven states, from states[0], blank, to
    // states[6].
    for (int i = 0; i < 6; ++i) {
        Drag({{i, 0}});
        states.push_back(Pixels());
    }
    int undone = 0;
    // The k-th undo must restore states[6-k]; undo stops after five, at states[1], so the blank
    // picture is out of reach.
    while (ctrl.CanUndo()) {
        ctrl.Undo();
        ++undone;
        EXPECT_EQ(Pixels(), states[size_t(6 - undone)]);
    }
    EXPECT_EQ(undone, 5);
    // One redo from states[1] gives states[2] and still leaves more to redo.
    ctrl.Redo();
    EXPECT_EQ(Pixels(), states[2]);
    EXPECT_TRUE(ctrl.CanRedo());
    // A new stroke drops the remaining redo steps, and undoing it returns to states[2].
    Drag({{7, 7}});
    EXPECT_FALSE(ctrl.CanRedo());
    ctrl.Undo();
    EXPECT_EQ(Pixels(), states[2]);
}

TEST_F(PaintTest, LoadingAPictureLeavesNothingToUndo)
{
    ctrl.SetMode(CPntCtrl::ModePencil);
    Drag({{1, 1}});
    ASSERT_TRUE(ctrl.CanUndo());
    CDib dib;
    ASSERT_TRUE(ctrl.GetImage(&dib));
    // Setting the control's own picture back clears its history, so the Undo that follows changes
    // nothing and the dot at (1,1) stays.
    ASSERT_TRUE(ctrl.SetImage(&dib));
    EXPECT_FALSE(ctrl.CanUndo());
    ctrl.Undo();
    EXPECT_EQ(Differences({"........", ".#......"}), "");
}

// 32-bit pictures with channel masks, after a 40-byte header or inside a longer one, and plain
// ones: the canvas shows their colours and gives them back as they came.
TEST_F(PaintTest, ThirtyTwoBitPicturesOfEveryHeaderFormKeepTheirColoursInTheCanvas)
{
    struct Case {
        uint32_t headerSize;
        uint32_t compression;
        std::array<uint32_t, 3> masks;
    };
    // The 124-byte case puts red in the green byte and blue in the top byte, so only a reader that
    // follows the masks shows the right colours; the last case is plain, with no masks at all.
    for (const Case& c : {Case {40, 3, {0x000000FF, 0x0000FF00, 0x00FF0000}},
                          Case {108, 3, {0x00FF0000, 0x0000FF00, 0x000000FF}},
                          Case {124, 3, {0x0000FF00, 0x00FF0000, 0xFF000000}},
                          Case {40, 0, {0x00FF0000, 0x0000FF00, 0x000000FF}}}) {
        SCOPED_TRACE(c.headerSize);
        const Bytes masks = Concat({Dword(c.masks[0]), Dword(c.masks[1]), Dword(c.masks[2])});
        // Masks are written after a 40-byte header only with compression 3 (bit fields); a longer
        // header holds them at offset 40, among its own bytes.
        const bool withMasks = c.headerSize > 40 || c.compression;
        Bytes header = Concat({InfoHeader(2, 2, 32, c.compression, 16), withMasks ? masks : Bytes {}});
        // The header's first byte is its size field; the resize pads with zeros up to that size,
        // so a 108 or 124-byte header carries the masks and then zeros.
        header[0] = BYTE(c.headerSize);
        header.resize(std::max<size_t>(header.size(), c.headerSize), 0);
        // Bottom row blue, white; top row red, black.
        const uint32_t red = c.masks[0], blue = c.masks[2], white = red | c.masks[1] | blue;
        // Each colour is built from the case's own masks, white being all three or'd together;
        // rows are stored bottom up, so the first two dwords are the bottom row.
        const Bytes pixels = Concat({Dword(blue), Dword(white), Dword(red), Dword(0)});
        // The 14-byte file header comes first, then the header with its masks, then the four
        // 4-byte pixels.
        const uint32_t offBits = 14 + uint32_t(header.size());
        CDib dib;
        LoadDib(dib, Concat({FileHeader(offBits + 16, offBits), header, pixels}));
        ASSERT_TRUE(ctrl.SetImage(&dib));
        EXPECT_EQ(Differences({"r#", "b."}), "");

        CDib back;
        ASSERT_TRUE(ctrl.GetImage(&back));
        BITMAPINFOHEADER info {};
        // Whatever form went in, the picture comes back as plain 32-bit RGB, bottom row first,
        // each pixel with blue in its low byte: blue 0x0000FF, white, red 0xFF0000, black.
        std::memcpy(&info, back.GetBlock() + sizeof(BITMAPFILEHEADER), sizeof info);
        ASSERT_EQ(info.biBitCount, 32);
        ASSERT_EQ(info.biCompression, DWORD(BI_RGB));
        std::array<uint32_t, 4> got {};
        std::memcpy(got.data(), back.GetBits(), sizeof got);
        for (uint32_t& pixel : got)
            pixel &= 0xFFFFFF;
        EXPECT_EQ(got, (std::array<uint32_t, 4> {0x0000FF, 0xFFFFFF, 0xFF0000, 0}));
    }
}

// Pictures of a colour table with fewer colours than their depth allows, of runs, or with a
// longer header: the canvas shows their colours, reading only the table and pixels they hold.
TEST_F(PaintTest, TablePicturesOfEveryFormShowTheirColoursInTheCanvas)
{
    // Each entry is blue, green, red, reserved, so entry 0 is red and entry 1 blue: two entries,
    // fewer than 4 or 8 bits allow.
    const Bytes table = {0, 0, 0xFF, 0, 0xFF, 0, 0, 0};  // red, blue
    struct Case {
        const char* form;
        uint16_t bits;
        uint32_t compression;
        uint32_t headerSize;
        Bytes pixels;  // bottom row blue, red; top row red, blue
    };
    // At 4 bits the bottom byte 0x10 gives blue then red in its two nibbles, and each row is
    // padded to 4 bytes. In the runs, (1,1) is one blue, (1,0) one red, (0,0) ends the line, then
    // come red and blue, and (0,1) ends the picture.
    const Case cases[] = {
        {"4 bits, two colours", 4, 0, 40, {0x10, 0, 0, 0, 0x01, 0, 0, 0}},
        {"8 bits of runs", 8, 1, 40, {1, 1, 1, 0, 0, 0, 1, 0, 1, 1, 0, 1}},
        {"8 bits after a longer header", 8, 0, 108, {1, 0, 0, 0, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Bytes header = InfoHeader(2, 2, c.bits, c.compression, uint32_t(c.pixels.size()), 2);
        header[0] = BYTE(c.headerSize);
        header.resize(c.headerSize, 0);
        // Pixels begin after the file header, the padded header and the 8-byte table.
        const uint32_t offBits = 14 + c.headerSize + uint32_t(table.size());
        CDib dib;
        LoadDib(dib, Concat({FileHeader(offBits + uint32_t(c.pixels.size()), offBits), header, table, c.pixels}));
        ASSERT_TRUE(ctrl.SetImage(&dib));
        EXPECT_EQ(Differences({"rb", "br"}), "");
    }
}

// A picture made from a header that no reader checked: the editor refuses it before reading its
// table or pixels, and holds no picture.
TEST_F(PaintTest, PicturesWhoseHeaderDisagreesWithTheirBytesAreRefused)
{
    for (const MalformedPicture& picture : MalformedPictures()) {
        SCOPED_TRACE(picture.form);
        // A picture is held before each attempt, so the check after the refusal shows that the old
        // picture is dropped as well.
        ASSERT_TRUE(ctrl.CreateImage(2, 2, 1, 24));
        CDib dib;
        ASSERT_TRUE(picture.Stored(dib));
        EXPECT_FALSE(ctrl.SetImage(&dib));
        EXPECT_FALSE(ctrl.HasImage());
    }
}

// Rows stored top row first show the right way up, whatever the header's size.
TEST_F(PaintTest, TopDownPicturesShowTheRightWayUp)
{
    for (uint32_t headerSize : {40u, 108u}) {
        SCOPED_TRACE(headerSize);
        // A height of -2 stores the top row first.
        Bytes header = InfoHeader(2, -2, 24, 0, 16);
        header[0] = BYTE(headerSize);
        header.resize(headerSize, 0);
        // Top row red, black; bottom row blue, white.
        const Bytes pixels = {0, 0, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0};
        const uint32_t offBits = 14 + headerSize;
        CDib dib;
        LoadDib(dib, Concat({FileHeader(offBits + 16, offBits), header, pixels}));
        ASSERT_TRUE(ctrl.SetImage(&dib));
        EXPECT_EQ(ctrl.GetCanvas().GetSize(), CSize(2, 2));
        EXPECT_EQ(Differences({"r#", "b."}), "");
    }
}

TEST_F(PaintTest, DeleteErasesTheSelectionToWhiteAndResetsIt)
{
    Fill(kBlack);
    ctrl.SetMode(CPntCtrl::ModeSelect);
    // The drag selects (2,2)-(4,4), a 2 by 2 piece.
    TrackDrag({2, 2}, {4, 4});
    ctrl.SetFocus();
    ctrl.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(Differences({"########", "########", "##..####", "##..####", "########"}), "");
    // After Delete the selection is the whole 8 by 8 picture again.
    EXPECT_EQ(ctrl.GetSelection(), CRect(0, 0, 8, 8));
    ctrl.Undo();
    EXPECT_EQ(Pixels(), std::vector<COLORREF>(64, kBlack));
}

TEST_F(PaintTest, CutCopiesThenErases_PasteDropsThePieceAtTheSelection)
{
    Paint({"rr......", "rr......"});
    ctrl.SetMode(CPntCtrl::ModeSelect);
    TrackDrag({0, 0}, {2, 2});
    ASSERT_TRUE(ctrl.CanCopy());
    ASSERT_TRUE(ctrl.Cut());
    EXPECT_EQ(Pixels(), std::vector<COLORREF>(64, kWhite));
    ASSERT_TRUE(ctrl.CanPaste());
    // The piece lands at the selection's top-left corner, (5,5), and covers (5,5) to (6,6).
    ctrl.SetSelectionRect(CRect(5, 5, 8, 8), FALSE);
    ASSERT_TRUE(ctrl.Paste());
    EXPECT_EQ(Differences({"........", "........", "........", "........", "........", ".....rr.", ".....rr.", "........"}),
              "");
    // Undo takes back only the paste; the cut stays, so the picture is still all white.
    ctrl.Undo();
    EXPECT_EQ(Pixels(), std::vector<COLORREF>(64, kWhite));
}

TEST_F(PaintTest, APictureLargerThanTheSelectionAsksWhetherToCrop)
{
    CDIBSection big;
    ASSERT_TRUE(big.Create(40, 40, 1, 24, nullptr, nullptr));
    big.FillSolid(kRed);
    ASSERT_TRUE(big.CopyToClipboard(nullptr));
    ASSERT_TRUE(ctrl.CreateImage(32, 32, 1, 24));
    ctrl.ShowSelection(TRUE);
    struct Case {
        int answer;
        BOOL pasted;
        CRect selection;
    };
    // Cancel pastes nothing; No pastes all 40 by 40 and widens the selection to the canvas edge,
    // so (25,25) turns red; Yes crops the picture to the 10 by 10 selection.
    for (Case c : {Case{IDCANCEL, FALSE, CRect(10, 10, 20, 20)}, {IDNO, TRUE, CRect(10, 10, 32, 32)},
                   {IDYES, TRUE, CRect(10, 10, 20, 20)}}) {
        ctrl.SetSelectionRect(CRect(10, 10, 20, 20), FALSE);
        UiTestHook::QueueMessageBoxAnswer(c.answer);
        EXPECT_EQ(ctrl.Paste(), c.pasted) << c.answer;
        EXPECT_EQ(UiTestHook::LastMessageBoxText(), "Clipboard image is larger than the\nSelection area. Crop to selection area?");
        EXPECT_EQ(ctrl.GetSelection(), c.selection) << c.answer;
        // In no case does anything land above and left of the selection's corner.
        EXPECT_EQ(ctrl.GetCanvas().GetPixel(9, 9) & 0xFFFFFF, kWhite);
        if (c.pasted) {
            EXPECT_EQ(ctrl.GetCanvas().GetPixel(c.selection.right - 1, c.selection.bottom - 1) & 0xFFFFFF, kRed);
        }
        EXPECT_EQ(ctrl.GetCanvas().GetPixel(25, 25) & 0xFFFFFF, c.answer == IDNO ? kRed : kWhite);
        // The canvas is whitened before the next case, which sets its own selection.
        ctrl.Refresh();
        ctrl.GetCanvas().FillSolid(kWhite);
    }
}

namespace {

// A packed picture in runs of 8 bits that ends at once: two bytes may ask for any size.
std::vector<BYTE> RunsAskingFor(LONG width, LONG height)
{
    // The header asks for width by height at 8 bits of runs, with 2 bytes of image; the 256
    // colours of the table are left zero.
    const BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), width, height, 1, 8, BI_RLE8, 2, 0, 0, 0, 0};
    std::vector<BYTE> dib(sizeof header + 256 * sizeof(RGBQUAD) + 2, 0);
    std::memcpy(dib.data(), &header, sizeof header);
    // The last two bytes, 0 and 1, are the run code that ends the picture.
    dib.back() = 1;  // end of picture
    return dib;
}

void PutPackedPicture(const std::vector<BYTE>& dib)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::SetClipboardData(CF_DIB, GlobalFromBytes(dib));
    ::CloseClipboard();
}

} // namespace

// Larger than may be pasted, and wider than any bitmap: neither is made, the user is told, and the
// canvas, its selection and its undo steps stay as they were.
TEST_F(PaintTest, APictureThatCannotBePastedLeavesTheCanvasAlone)
{
    Paint({"rr......"});
    // The two sizes are a very large area and a width of 40000 on a single row; the same two bytes
    // of runs serve both.
    for (CSize size : {CSize(16000, 16000), CSize(40000, 1)}) {
        PutPackedPicture(RunsAskingFor(size.cx, size.cy));
        ctrl.SetSelectionRect(CRect(1, 1, 4, 4), FALSE);
        // OK is queued for the message box, so Paste can show its message without waiting for a
        // user.
        UiTestHook::QueueMessageBoxAnswer(IDOK);
        EXPECT_FALSE(ctrl.Paste()) << size.cx;
        EXPECT_EQ(UiTestHook::LastMessageBoxText(), "The picture on the clipboard cannot be read.") << size.cx;
        EXPECT_EQ(ctrl.GetSelection(), CRect(1, 1, 4, 4)) << size.cx;
        EXPECT_FALSE(ctrl.CanUndo()) << size.cx;
        EXPECT_EQ(Differences({"rr......", "........"}), "") << size.cx;
    }
}

TEST_F(PaintTest, EveryChangeTellsTheParentAndZoomTellsItToo)
{
    // Notes from the fixture's setup are cleared, so only the three actions below count: the mode
    // change, the stroke and the zoom.
    parent.notes.clear();
    ctrl.SetMode(CPntCtrl::ModePencil);
    Drag({{1, 1}});
    ctrl.SetZoomPercent(200);
    // Every note must come from the control's window and carry its control id.
    for (const NMHDR& note : parent.notes) {
        EXPECT_EQ(note.hwndFrom, ctrl.GetSafeHwnd());
        EXPECT_EQ(note.idFrom, CtrlId);
    }
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{CPntCtrl::ModeChangedCode(), CPntCtrl::ImageChangedCode(),
                                                 CPntCtrl::ZoomChangedCode()}));
}

TEST_F(PaintTest, MaskTakesTheLeastUsedPaintColourAsTransparency)
{
    ASSERT_TRUE(ctrl.CreateImage(4, 4, 1, 8));
    ctrl.GetCanvas().FillSolid(kWhite);
    // The 8-bit picture is white with black at (0,0); the mask is black with white only at (3,3).
    ctrl.GetCanvas().SetPixel(0, 0, 1, kBlack);
    CBitmap mask;
    ASSERT_TRUE(mask.CreateBitmap(4, 4, 1, 1, nullptr));
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&mask);
        dc.FillSolidRect(CRect(0, 0, 4, 4), kBlack);
        dc.SetPixelV(3, 3, kWhite);
        dc.SelectObject(old);
    }
    // ApplyMask returns 1 for this picture; the pixel under the mask's white, (3,3), takes the new
    // transparency colour, while (0,0) keeps its black.
    EXPECT_EQ(ctrl.ApplyMask(static_cast<HBITMAP>(mask.GetSafeHandle())), 1);
    // Black and white are used; of the unused colours the last one, light grey, wins the tie.
    EXPECT_EQ(ctrl.GetTransparencyColour(), COLORREF(0xC0C0C0));
    EXPECT_EQ(ctrl.GetCanvas().GetPixel(3, 3) & 0xFFFFFF, COLORREF(0xC0C0C0));
    EXPECT_EQ(ctrl.GetCanvas().GetPixel(0, 0) & 0xFFFFFF, kBlack);

    ASSERT_TRUE(ctrl.CreateImage(4, 4, 1, 24));
    // A true-colour picture, or one whose size differs from the mask's, gets 0.
    EXPECT_EQ(ctrl.ApplyMask(static_cast<HBITMAP>(mask.GetSafeHandle())), 0) << "a true-colour image has no table";
    ASSERT_TRUE(ctrl.CreateImage(5, 4, 1, 8));
    EXPECT_EQ(ctrl.ApplyMask(static_cast<HBITMAP>(mask.GetSafeHandle())), 0) << "sizes differ";
}

TEST_F(PaintTest, GridShowsOnlyFromItsMinimumZoom)
{
    ASSERT_TRUE(ctrl.CreateImage(4, 4, 1, 24));
    // The grid is asked for from 600 % up.
    ctrl.SetGrid(TRUE, 600);
    struct Case {
        int zoom;
        bool grid;
    };
    for (Case c : {Case{400, false}, Case{600, true}}) {
        ctrl.SetZoomPercent(c.zoom);
        UiTestHook::PumpPending();
        const CPoint line = ctrl.ImageToClient(CPoint(1, 1));
        // The point at image (1,1) is the corner of a cell, where a grid line would fall; two
        // pixels inside it is the cell's own white.
        const CPoint inside = line + CPoint(2, 2);
        EXPECT_EQ(UiTestHook::PixelAt(ctrl.GetSafeHwnd(), line) != kWhite, c.grid) << c.zoom;
        EXPECT_EQ(UiTestHook::PixelAt(ctrl.GetSafeHwnd(), inside), kWhite) << c.zoom;
    }
}
