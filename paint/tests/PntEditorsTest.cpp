// The size dialog, the bitmap and icon editors around the paint control, their tool bar,
// and pictures saved from them read back by the program's own readers.
#include "PaintFixture.h"

#include "imaging/Dib.h"
#include "imaging/PictureLoader.h"
#include "paint/PaintEditors.h"
#include "paint/PntBitmapEditDlg.h"
#include "paint/PntIconEditDlg.h"
#include "paint/PntSizeDlg.h"
#include "paint/PntTextFmtBar.h"
#include "platform/core/File.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Icon.h"
#include "platform/ole/Clipboard.h"
#include "platform/ui/ControlTypes.h"
#include "platform/ui/WinApp.h"
#include "res/Artwork.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using EditorTest = PaintDialogTest;

// A control with no window serves only to create, fill and export the picture; the caller owns the
// returned CDib, whose block starts with the 14-byte file header.
std::unique_ptr<CDib> MakeDib(int width, int height, int bitCount, COLORREF colour)
{
    CPntCtrl holder;
    holder.GetCanvas().Create(width, height, 1, bitCount, nullptr, nullptr);
    holder.GetCanvas().FillSolid(colour);
    auto dib = std::make_unique<CDib>();
    holder.GetImage(dib.get());
    return dib;
}

void Put(std::vector<BYTE>& out, DWORD value, int bytes)
{
    // Writes `bytes` bytes, low byte first: Put(out, 22, 4) appends 0x16, 0, 0, 0.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

// An ".ico" file of one picture: the directory, then the picture's header (twice as high),
// colours and bits, then the AND rows from the mask (set where transparent).
std::vector<BYTE> IconFileFrom(const CDib& image, const CDib& mask)
{
    // Everything past the 14-byte file header, that is the info header, colour table and bits, is
    // copied as the icon's picture.
    const BYTE* info = image.GetBlock() + sizeof(BITMAPFILEHEADER);
    const DWORD infoBytes = image.GetSize() - DWORD(sizeof(BITMAPFILEHEADER));
    const int width = image.GetWidth(), height = image.GetHeight();
    // 1-bit rows are padded to 4 bytes: a width of 32 gives (63 / 32) * 4 = 4 bytes a row.
    const DWORD maskStride = DWORD((width + 31) / 32 * 4);
    // The mask's colour table, right after a 40-byte header.
    const BYTE* maskTable = mask.GetBlock() + sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    // If the first byte of the mask's entry 0 is 0xFF, the mask's bits are inverted below, so a
    // set AND bit always stands for white, the see-through colour.
    const bool whiteFirst = maskTable[0] == 0xFF;
    std::vector<BYTE> out;
    // The icon directory: reserved 0, type 1 for an icon, and one picture.
    Put(out, 0, 2);
    Put(out, 1, 2);
    Put(out, 1, 2);
    // The entry: width, height, no colour count, reserved.
    out.insert(out.end(), {BYTE(width), BYTE(height), 0, 0});
    Put(out, 1, 2);
    Put(out, image.GetBitCount(), 2);
    // Planes 1, the picture's bit count, the bytes of picture plus AND rows, and offset 22, which
    // is the 6-byte directory plus one 16-byte entry.
    Put(out, infoBytes + maskStride * DWORD(height), 4);
    Put(out, 22, 4);
    const size_t header = out.size();
    out.insert(out.end(), info, info + infoBytes);
    auto* written = reinterpret_cast<BITMAPINFOHEADER*>(&out[header]);
    // An icon's header counts the picture and AND rows together, so 32 rows become 64; the image
    // size is cleared rather than left stale.
    written->biHeight = height * 2;
    written->biSizeImage = 0;
    // The AND rows are taken from the start of the mask's bits, one stride per row.
    for (DWORD i = 0; i < maskStride * DWORD(height); ++i)
        out.push_back(whiteFirst ? BYTE(~mask.GetBits()[i]) : mask.GetBits()[i]);
    return out;
}

} // namespace

TEST(PntSizeDlg, BitCountsMapToTheComboAndBack)
{
    struct Case {
        int bitCount;
        int index;
        int back;
    };
    // Depths 1 to 32 map to indexes 0 to 5 and back; an unlisted depth such as 2 or 0 falls to
    // index 2, which is 8 bits, as does an index past the list such as 9.
    for (Case c : {Case{1, 0, 1}, {4, 1, 4}, {8, 2, 8}, {16, 3, 16}, {24, 4, 24}, {32, 5, 32}, {2, 2, 8}, {0, 2, 8}}) {
        EXPECT_EQ(CPntSizeDlg::DepthIndexOf(c.bitCount), c.index) << c.bitCount;
        EXPECT_EQ(CPntSizeDlg::BitCountOf(c.index), c.back) << c.bitCount;
    }
    EXPECT_EQ(CPntSizeDlg::BitCountOf(9), 8);
}

TEST(PntDlg, AStoredPlacementIsUsedOnlyInsideTheWorkArea)
{
    const CRect work(0, 0, 1024, 768);
    struct Case {
        CRect stored;
        BOOL fits;
    };
    // The stored rectangle must lie wholly inside the 1024 by 768 work area: a right of 1100 or a
    // bottom of 800 fails, the work area itself fits, and (-1,-1,-2,-2) is refused.
    for (Case c : {Case{CRect(-1, -1, -2, -2), FALSE}, {CRect(10, 10, 410, 310), TRUE}, {CRect(0, 0, 1100, 300), FALSE},
                   {CRect(900, 10, 1100, 200), FALSE}, {CRect(10, 700, 200, 800), FALSE},
                   {CRect(0, 0, 1024, 768), TRUE}})
        EXPECT_EQ(CPntDlg::PlacementFits(c.stored, work), c.fits) << c.stored.left << "," << c.stored.top;
}

TEST_F(EditorTest, ResizeWithCustomizeCropsToThePartlySelectedArea)
{
    Paint({"........", "........", "..rb....", "..br....", "........"});
    ctrl.SetMode(CPntCtrl::ModeSelect);
    // A selection of part of the picture, (2,2)-(4,4), is what makes the dialog offer cropping.
    ctrl.SetSelectionRect(CRect(2, 2, 4, 4), FALSE);
    bool offered = false;
    driver.steps = {[&] {
                        auto* dialog = ModalDriver::Active<CPntSizeDlg>();
                        // With no size dialog up, the step presses Cancel and skips its checks.
                        if (!dialog)
                            return Press(IDCANCEL);
                        offered = dialog->GetDlgItem(CPntSizeDlg::IdCrop)->IsWindowEnabled();
                        // CheckDlgButton sets the tick without notifying the dialog, so BN_CLICKED
                        // is sent by hand to make it react as it would to a click.
                        dialog->CheckDlgButton(CPntSizeDlg::IdCrop, 1);
                        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CPntSizeDlg::IdCrop, BN_CLICKED), 0);
                        // With cropping ticked the entered width no longer applies, so its box is
                        // disabled.
                        EXPECT_FALSE(dialog->GetDlgItem(CPntSizeDlg::IdWidth)->IsWindowEnabled());
                    },
                    [] { Press(IDOK); }};
    driver.Start();
    EXPECT_TRUE(ctrl.Resize());
    EXPECT_TRUE(offered);
    // The picture is cut to the 2 by 2 selection, and one undo restores the 8 by 8 picture.
    EXPECT_EQ(ctrl.GetCanvas().GetSize(), CSize(2, 2));
    EXPECT_EQ(Differences({"rb", "br"}), "");
    ctrl.Undo();
    EXPECT_EQ(ctrl.GetCanvas().GetSize(), CSize(8, 8));
}

namespace {

// The box's face at its right edge, and whether any of its text is near black.
struct BoxLook {
    // The face colour, read 2 pixels in from the right edge, half way down.
    COLORREF face = 0;
    bool blackText = false;
};

BoxLook LookOf(CWnd* box)
{
    // UpdateWindow paints any pending update, so the pixels read below are current.
    box->UpdateWindow();
    CRect client;
    box->GetClientRect(&client);
    BoxLook look;
    look.face = UiTestHook::PixelAt(box->m_hWnd, POINT{client.right - 2, client.Height() / 2});
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            const COLORREF c = UiTestHook::PixelAt(box->m_hWnd, POINT{x, y});
            // A pixel counts as near black when all three channels are below 60, so grey text at
            // (128,128,128) does not count.
            look.blackText = look.blackText || (GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60);
        }
    return look;
}

} // namespace

// Width and Height, disabled while Customize is ticked, look disabled: grey text on the face.
TEST_F(EditorTest, TheSizeBoxesLookDisabledWhileCustomizeIsTicked)
{
    Paint({"........", "........", "..rb....", "..br....", "........"});
    ctrl.SetMode(CPntCtrl::ModeSelect);
    ctrl.SetSelectionRect(CRect(2, 2, 4, 4), FALSE);
    // Unticked, ticked, then unticked again, so the boxes must also return to their enabled look:
    // window face with black text, then button face with none.
    const struct {
        int ticked;
        COLORREF face;
        bool blackText;
    } cases[] = {{0, ::GetSysColor(COLOR_WINDOW), true}, {1, ::GetSysColor(COLOR_BTNFACE), false},
                 {0, ::GetSysColor(COLOR_WINDOW), true}};
    driver.steps = {[&] {
                        auto* dialog = ModalDriver::Active<CPntSizeDlg>();
                        if (!dialog)
                            return Press(IDCANCEL);
                        for (const auto& c : cases) {
                            dialog->CheckDlgButton(CPntSizeDlg::IdCrop, c.ticked);
                            dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CPntSizeDlg::IdCrop, BN_CLICKED), 0);
                            for (UINT id : {CPntSizeDlg::IdWidth, CPntSizeDlg::IdHeight}) {
                                const BoxLook look = LookOf(dialog->GetDlgItem(static_cast<int>(id)));
                                EXPECT_EQ(look.face, c.face) << "ticked " << c.ticked << " box " << id;
                                EXPECT_EQ(look.blackText, c.blackText) << "ticked " << c.ticked << " box " << id;
                            }
                        }
                    },
                    [] { Press(IDCANCEL); }};
    driver.Start();
    // Cancel ends the dialog, so Resize reports false.
    EXPECT_FALSE(ctrl.Resize());
}

TEST_F(EditorTest, ResizeToEnteredSizeAndDepthAndCancelKeepsThePicture)
{
    // A cancelled dialog leaves the picture at 8 by 8.
    driver.steps = {[] { Press(IDCANCEL); }};
    driver.Start();
    EXPECT_FALSE(ctrl.Resize());
    EXPECT_EQ(ctrl.GetCanvas().GetSize(), CSize(8, 8));
    driver.steps = {[&] {
                        auto* dialog = ModalDriver::Active<CPntSizeDlg>();
                        if (!dialog)
                            return Press(IDCANCEL);
                        // No part of the picture is selected here, so cropping is not offered.
                        EXPECT_FALSE(dialog->GetDlgItem(CPntSizeDlg::IdCrop)->IsWindowEnabled());
                        dialog->SetDlgItemText(CPntSizeDlg::IdWidth, "12");
                        dialog->SetDlgItemText(CPntSizeDlg::IdHeight, "5");
                        // Index 1 of the depth list is 4 bits, as BitCountOf maps it.
                        dialog->SendDlgItemMessage(CPntSizeDlg::IdDepth, CB_SETCURSEL, 1);
                    },
                    [] { Press(IDOK); }};
    driver.Start();
    EXPECT_TRUE(ctrl.Resize());
    EXPECT_EQ(ctrl.GetCanvas().GetSize(), CSize(12, 5));
    EXPECT_EQ(ctrl.GetCanvas().GetBitCount(), 4);
}

TEST_F(EditorTest, BitmapEditorOpensSmallPicturesAt600AndItsToolBarPicksTools)
{
    CPntBitmapEditDlg editor(&parent);
    const auto tall = MakeDib(40, 120, 24, kWhite);
    ASSERT_TRUE(editor.GetPaintCtrl().SetImage(tall.get()));
    int zoom = 0, slider = 0;
    // The first step reads the opening zoom and slider and sends the bar a tool command; the
    // second step sees its effect.
    driver.steps = {[&] {
                        zoom = editor.GetPaintCtrl().GetZoomPercent();
                        slider = editor.GetSlider().GetPos();
                        editor.GetToolBar().SendMessage(WM_COMMAND, 52785, 0);
                    },
                    [&] {
                        EXPECT_EQ(editor.GetPaintCtrl().GetMode(), CPntCtrl::ModeLine);
                        const int line = editor.GetToolBar().CommandToIndex(52785);
                        // The chosen tool's button is checked, and the button looked up as undo is
                        // disabled, since nothing has been changed yet.
                        EXPECT_TRUE(editor.GetToolBar().GetButtonStyle(line) & TBBS_CHECKED);
                        const int undo = editor.GetToolBar().CommandToIndex(52772);
                        EXPECT_TRUE(editor.GetToolBar().GetButtonStyle(undo) & TBBS_DISABLED);
                        editor.EndDialog(IDOK);
                    }};
    driver.Start();
    EXPECT_EQ(editor.DoModal(), IDOK);
    // 40 by 120 counts as small and opens at 600 %, with the slider at the same value.
    EXPECT_EQ(zoom, 600);
    EXPECT_EQ(slider, 600);
}

// The zoom slider shows a tick at 100, 200, 300, 400 and 500 % beside its ends, and the "100%"
// label stands level with its 100 tick.
TEST_F(EditorTest, TheZoomSliderShowsItsTicksAndThe100LabelStandsAtItsTick)
{
    CPntBitmapEditDlg editor(&parent);
    const auto picture = MakeDib(80, 80, 24, kWhite);
    ASSERT_TRUE(editor.GetPaintCtrl().SetImage(picture.get()));
    std::vector<int> tics;
    std::vector<bool> inked;
    CRect label, slider;
    CPoint tic100;
    driver.steps = {[&] {
        CSliderCtrl& zoom = editor.GetSlider();
        // GetTic returns -1 past the last tic, which ends the loop; GetNumTics also counts the
        // slider's two ends, hence the + 2.
        for (int i = 0; zoom.GetTic(i) >= 0; ++i)
            tics.push_back(zoom.GetTic(i));
        EXPECT_EQ(zoom.GetNumTics(), tics.size() + 2);
        zoom.UpdateWindow();
        CRect client;
        zoom.GetClientRect(&client);
        // Two rows are read per tic, at the tic and 3 below it, 3 pixels in from the right: the
        // tic row must be black and the row below not, so five tics give true, false five times
        // over.
        for (int i = 0; zoom.GetTicPos(i) >= 0; ++i)
            for (int row : {zoom.GetTicPos(i), zoom.GetTicPos(i) + 3})
                inked.push_back(UiTestHook::PixelAt(zoom.m_hWnd, POINT{client.right - 3, row}) == RGB(0, 0, 0));
        // Tic 0 is at 100 %; its position is moved from slider to editor coordinates to compare it
        // with the label.
        tic100 = CPoint(0, zoom.GetTicPos(0));
        zoom.ClientToScreen(&tic100);
        editor.ScreenToClient(&tic100);
        label = DlgItemRect(&editor, CPntBitmapEditDlg::IdLabel100);
        editor.EndDialog(IDCANCEL);
    }};
    driver.Start();
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    EXPECT_EQ(tics, (std::vector<int>{100, 200, 300, 400, 500}));
    EXPECT_EQ(inked, (std::vector<bool>{true, false, true, false, true, false, true, false, true, false}));
    // The label's middle must be within 1 pixel of the tic's row.
    EXPECT_LE(std::abs(label.CenterPoint().y - tic100.y), 1) << label.top << " " << tic100.y;
}

TEST_F(EditorTest, ToolBarWidthAndColourPickersSetTheControl)
{
    CPntBitmapEditDlg editor(&parent);
    const auto picture = MakeDib(60, 60, 24, kWhite);
    ASSERT_TRUE(editor.GetPaintCtrl().SetImage(picture.get()));
    driver.steps = {[&] {
        CPntToolBar& bar = editor.GetToolBar();
        CPntCtrl& paint = editor.GetPaintCtrl();
        // Line picker index 2 gives width 3, and an index past the list, 9, leaves it unchanged;
        // eraser index 3 gives width 10.
        SendCoolComboNotify(&bar, &bar.GetLinePicker(), 52787, CCN_SELECT, 2);
        EXPECT_EQ(paint.m_nLineWidth, 3);
        SendCoolComboNotify(&bar, &bar.GetLinePicker(), 52787, CCN_SELECT, 9);
        EXPECT_EQ(paint.m_nLineWidth, 3) << "an index outside the list is ignored";
        SendCoolComboNotify(&bar, &bar.GetEraserPicker(), 52786, CCN_SELECT, 3);
        EXPECT_EQ(paint.m_nEraserWidth, 10);
        // A foreground choice sets the fill colour too.
        SendCoolComboNotify(&bar, &bar.GetForegroundPicker(), 52795, CCN_SELECT, kRed);
        EXPECT_EQ(paint.GetForegroundColour(), kRed);
        EXPECT_EQ(paint.GetFillColour(), kRed);
        SendCoolComboNotify(&bar, &bar.GetTransparencyPicker(), 52796, CCN_SELECT, kBlue);
        EXPECT_EQ(paint.GetTransparencyColour(), kBlue);
        // CCN_EXTRA from the transparency picker clears the colour to NoColour.
        SendCoolComboNotify(&bar, &bar.GetTransparencyPicker(), 52796, CCN_EXTRA, 0);
        EXPECT_EQ(paint.GetTransparencyColour(), CPntCtrl::NoColour);
        bar.UpdateButtons();
        // With a true-colour picture both pickers offer the whole built-in list.
        EXPECT_EQ(bar.GetForegroundPicker().GetColourCount(), int(BuiltInColours.size())) << "true colour";
        EXPECT_EQ(bar.GetTransparencyPicker().GetColourCount(), int(BuiltInColours.size())) << "true colour";
        editor.EndDialog(IDCANCEL);
    }};
    driver.Start();
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

// Buttons are 23 pixels wide, the separator 8, the pickers 34 and 35; one row is 698 wide.
TEST_F(EditorTest, ToolBarWrapsItsButtonsIntoRowsWhenNarrowerThanOneRow)
{
    CPntBitmapEditDlg editor(&parent);
    const auto picture = MakeDib(60, 60, 24, kWhite);
    ASSERT_TRUE(editor.GetPaintCtrl().SetImage(picture.get()));
    struct Case {
        int width, rows;
        int firstOfRow2, firstOfRow3;
    };
    // Each case gives a width, its rows, and the first button of rows 2 and 3 (-1 when there is
    // none); at 697, one less than a row, the bar breaks before button 28, and at 10 each of the
    // 29 buttons gets a row of its own.
    const Case cases[] = {{698, 1, -1, -1}, {697, 2, 28, -1}, {300, 3, 13, 25}, {230, 4, 10, 19}, {10, 29, 1, 2}};
    driver.steps = {[&] {
        CPntToolBar& bar = editor.GetToolBar();
        for (const Case& c : cases) {
            // WrapToWidth returns the row count, which GetRows then reports too.
            EXPECT_EQ(bar.WrapToWidth(c.width), c.rows) << c.width;
            EXPECT_EQ(bar.GetRows(), c.rows);
            int row = 0, top = -1;
            for (int i = 0; i < bar.GetCount(); ++i) {
                CRect r;
                bar.GetItemRect(i, &r);
                // A new top marks a new row; each row starts at x 0 and lies 22 pixels below the
                // one before.
                if (r.top != top) {
                    ++row;
                    top = r.top;
                    EXPECT_EQ(r.left, 0) << c.width << " button " << i;
                    EXPECT_EQ(r.top, (row - 1) * 22) << c.width << " button " << i;
                    if (row == 2 || row == 3) {
                        EXPECT_EQ(i, row == 2 ? c.firstOfRow2 : c.firstOfRow3) << c.width;
                    }
                }
                // No button may pass the width unless it is wider than the width itself, as every
                // button is at 10.
                EXPECT_LE(r.right, std::max(c.width, int(r.Width()))) << c.width << " button " << i;
            }
            // Each width must give exactly its row count; the bar's height is then 10 plus 22 per
            // row, so 3 rows give 76.
            EXPECT_EQ(row, c.rows) << c.width;
            // Below the gripper, 10 pixels.
            EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE).cy, 10 + c.rows * 22) << c.width;
        }
        // The pickers sit on their slots in whatever row those fall.
        CRect slot, picker;
        // The transparency picker's window must sit at the top-left of the bar item it is placed
        // on, here looked up by its command.
        bar.GetItemRect(bar.CommandToIndex(52796), &slot);
        bar.GetTransparencyPicker().GetWindowRect(&picker);
        bar.ScreenToClient(&picker);
        EXPECT_EQ(picker.TopLeft(), slot.TopLeft());
        editor.EndDialog(IDCANCEL);
    }};
    driver.Start();
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

// The icon editor's place for the bar holds one row; the bar's other rows push the picture and
// the preview down, and a wider editor takes them back into one row.
TEST_F(EditorTest, IconEditorShowsEveryRowOfItsToolBarAbovePictureAndPreview)
{
    CPntIconEditDlg editor(&parent);
    const auto image = MakeDib(32, 32, 8, kWhite);
    ASSERT_TRUE(editor.GetPaintCtrl().SetImage(image.get()));
    struct Case {
        int wider, rows;
    };
    // Each time the window is sized relative to its size at the start: as opened it needs 2 rows,
    // 300 wider takes 1, and back again needs 2.
    const Case cases[] = {{0, 2}, {300, 1}, {0, 2}};
    driver.steps = {[&] {
        CPntToolBar& bar = editor.GetToolBar();
        CRect window;
        editor.GetWindowRect(&window);
        for (const Case& c : cases) {
            editor.SetWindowPos(nullptr, 0, 0, window.Width() + c.wider, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
            EXPECT_EQ(bar.GetRows(), c.rows) << c.wider;
            // The area the editor gives the bar is read from its item.
            const CRect shown = DlgItemRect(&editor, CPntBitmapEditDlg::IdToolBarPlace + 100);
            CRect last;
            bar.GetTransparencyPicker().GetWindowRect(&last);
            editor.ScreenToClient(&last);
            // The transparency picker is the last picker, and its bottom must stay inside that
            // area.
            EXPECT_LE(last.bottom, shown.bottom) << c.wider << ": the last picker shows whole";
            // The picture and the preview must both start below the bar's area.
            for (UINT id : {CPntBitmapEditDlg::IdPaint, CPntIconEditDlg::IdPreview})
                EXPECT_GE(DlgItemRect(&editor, id).top, shown.bottom) << c.wider << " item " << id;
        }
        editor.EndDialog(IDCANCEL);
    }};
    driver.Start();
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

namespace {

void PutOnClipboard(UINT format, const std::vector<BYTE>& bytes)
{
    // Opens the clipboard with no owner, empties it, and hands it a global copy of the bytes under
    // `format`.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::SetClipboardData(format, GlobalFromBytes(bytes));
    ::CloseClipboard();
}

// Paste follows the clipboard when the editor's loop is idle: a picture there enables it, text
// that another program puts there in its place disables it without a click in the editor.
template <class Editor>
void PasteFollowsTheClipboardWhenIdle(CWnd& parent, ModalDriver& driver)
{
    Editor editor(&parent);
    const auto image = MakeDib(32, 32, 8, kWhite);
    ASSERT_TRUE(editor.GetPaintCtrl().SetImage(image.get()));
    // CF_DIB holds the header, table and bits, without the 14-byte file header.
    const std::vector<BYTE> dib(image->GetBlock() + sizeof(BITMAPFILEHEADER), image->GetBlock() + image->GetSize());
    PutOnClipboard(CF_DIB, dib);
    auto pasteEnabled = [&editor] {
        CPntToolBar& bar = editor.GetToolBar();
        return !(bar.GetButtonStyle(bar.CommandToIndex(52770)) & TBBS_DISABLED);
    };
    bool enabledAtFirst = false, disabledByText = false;
    driver.steps = {[&] {
        // Paste starts enabled, with a picture on the clipboard.
        enabledAtFirst = pasteEnabled();
        const char text[] = "words";
        PutOnClipboard(CF_TEXT, std::vector<BYTE>(text, text + sizeof text));
        // Text replaces the picture, and nothing is sent to the editor, so only its own idle
        // update can disable paste; the step that ends the dialog waits on that condition.
        driver.When([&] { return !pasteEnabled(); },
                    [&] {
                        disabledByText = !pasteEnabled();
                        editor.EndDialog(IDCANCEL);
                    });
    }};
    driver.Start();
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    EXPECT_TRUE(enabledAtFirst);
    EXPECT_TRUE(disabledByText);
}

} // namespace

TEST_F(EditorTest, BitmapEditorsPasteFollowsTheClipboardWhenIdle)
{
    PasteFollowsTheClipboardWhenIdle<CPntBitmapEditDlg>(parent, driver);
}

TEST_F(EditorTest, IconEditorsPasteFollowsTheClipboardWhenIdle)
{
    PasteFollowsTheClipboardWhenIdle<CPntIconEditDlg>(parent, driver);
}

TEST_F(EditorTest, EveryToolBarButtonAndPickerHasItsNameAsTip)
{
    CPntBitmapEditDlg editor(&parent);
    const auto picture = MakeDib(60, 60, 24, kWhite);
    ASSERT_TRUE(editor.GetPaintCtrl().SetImage(picture.get()));
    driver.steps = {[&] {
        CPntToolBar& bar = editor.GetToolBar();
        const std::pair<UINT, const char*> buttons[] = {{52768, "Cut"}, {52777, "Select Area"}, {52784, "Freehand Draw"},
                                                        {52794, "Filled Ellipse"}};
        // Button tips are looked up by command id on the bar; picker tips are looked up by the
        // picker window itself.
        for (const auto& [id, name] : buttons) {
            CString text;
            bar.GetToolTips().GetText(text, &bar, id);
            EXPECT_EQ(std::string(text), name) << id;
        }
        const std::pair<CWnd*, const char*> pickers[] = {{&bar.GetEraserPicker(), "Eraser width"},
                                                         {&bar.GetLinePicker(), "Pen Width"},
                                                         {&bar.GetForegroundPicker(), "Foreground Color"},
                                                         {&bar.GetTransparencyPicker(), "Transparency Color"}};
        for (const auto& [picker, name] : pickers) {
            CString text;
            bar.GetToolTips().GetText(text, picker);
            EXPECT_EQ(std::string(text), name);
        }
        int named = 0;
        // Entries with id 0 or an empty name get no tip, so the tip count must equal the named
        // entries.
        for (const CPntToolBar::Button& button : CPntToolBar::Buttons)
            named += button.id != 0 && button.name[0] != '\0';
        EXPECT_EQ(bar.GetToolTips().GetToolCount(), named);
        editor.EndDialog(IDCANCEL);
    }};
    driver.Start();
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

TEST_F(EditorTest, SmallPalettesOfferThePaintColours)
{
    struct Case {
        int bitCount;
        int colours;
    };
    // A 4-bit picture offers 16 colours, a 1-bit one 2, and an 8-bit one the whole built-in list.
    for (Case c : {Case{4, 16}, Case{1, 2}, Case{8, int(BuiltInColours.size())}}) {
        // Each depth gets its own editor, since each DoModal run ends the one before.
        CPntBitmapEditDlg editor(&parent);
        const auto picture = MakeDib(60, 60, c.bitCount, kWhite);
        ASSERT_TRUE(editor.GetPaintCtrl().SetImage(picture.get()));
        int offered = 0;
        driver.steps = {[&] {
            editor.GetToolBar().UpdateButtons();
            offered = editor.GetToolBar().GetForegroundPicker().GetColourCount();
            editor.EndDialog(IDCANCEL);
        }};
        driver.Start();
        editor.DoModal();
        EXPECT_EQ(offered, c.colours) << c.bitCount << " bits";
    }
}

TEST_F(EditorTest, BitmapEditedInTheEditorIsSavedAsBmpAndReadByThePictureLibrary)
{
    const auto picture = MakeDib(60, 50, 24, kWhite);
    COLORREF transparent = CPntCtrl::NoColour;
    driver.steps = {[&] {
        auto* editor = ModalDriver::Active<CPntBitmapEditDlg>();
        if (!editor)
            return Press(IDCANCEL);
        CPntCtrl& paint = editor->GetPaintCtrl();
        paint.SetForegroundColour(kRed);
        paint.SetMode(CPntCtrl::ModeFilledRect);
        // This is half a zoomed pixel: at 600 % a pixel is 6 screen pixels wide, so 3 pixels in
        // lands in its middle.
        const int inside = paint.GetZoomPercent() / 200;
        CPoint start = paint.ImageToClient(CPoint(10, 10)) + CPoint(inside, inside);
        paint.ClientToScreen(&start);
        UiTestHook::MouseDown(WM_LBUTTONDOWN, start, MK_LBUTTON);
        CPoint end = paint.ImageToClient(CPoint(19, 14)) + CPoint(inside, inside);
        paint.ClientToScreen(&end);
        UiTestHook::MouseMove(end, MK_LBUTTON);
        UiTestHook::MouseUp(WM_LBUTTONUP, end);
    }, [] {}, [] { Press(IDOK); }};
    driver.Start();
    // The edit shows up in `picture` afterwards, and that is what gets saved.
    ASSERT_TRUE(RunBitmapEditor(*picture, transparent, &parent));

    const std::string path = ::testing::TempDir() + "paint-edited.bmp";
    {
        std::ofstream out(path, std::ios::binary);
        // The block is written as it stands; it starts with the file header, so the file is a
        // whole .bmp.
        out.write(reinterpret_cast<const char*>(picture->GetBlock()), std::streamsize(picture->GetSize()));
    }
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    // The program's own reader decodes the saved file into a bitmap, which is selected below into
    // a memory DC so its pixels can be read.
    HBITMAP decoded = CPictureLoader::LoadPicture(&file);
    ASSERT_NE(decoded, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), decoded);
    // (9,9) lies just outside the start corner; (10,10) and (15,12) lie inside the filled
    // rectangle; (20,15) lies past its end corner (19,14).
    EXPECT_EQ(dc.GetPixel(9, 9) & 0xFFFFFF, kWhite);
    EXPECT_EQ(dc.GetPixel(10, 10) & 0xFFFFFF, kRed);
    EXPECT_EQ(dc.GetPixel(15, 12) & 0xFFFFFF, kRed);
    EXPECT_EQ(dc.GetPixel(20, 15) & 0xFFFFFF, kWhite);
    ::SelectObject(dc.GetSafeHdc(), old);
    ::DeleteObject(decoded);
    std::remove(path.c_str());
}

TEST_F(EditorTest, IconEditorZoomsOutOnlyAndItsIconReadsBackWithItsMask)
{
    CPntIconEditDlg editor(&parent);
    const auto image = MakeDib(32, 32, 24, kBlue);
    CDIBSection maskCanvas;
    ASSERT_TRUE(maskCanvas.Create(32, 32, 1, 1, nullptr, nullptr));
    maskCanvas.FillSolid(kBlack);
    // The mask is black except its top 4 rows, which are white, and the editor takes those rows as
    // see-through.
    maskCanvas.FillRect(CRect(0, 0, 32, 4), kWhite);
    CPntCtrl maskHolder;
    maskHolder.GetCanvas().Copy(maskCanvas);
    CDib mask;
    ASSERT_TRUE(maskHolder.GetImage(&mask));
    ASSERT_TRUE(editor.SetIcon(image.get(), &mask));
    // The key chosen for those rows must differ from blue, or they could not be told from the
    // picture.
    const COLORREF key = editor.GetPaintCtrl().GetTransparencyColour();
    EXPECT_NE(key, CPntCtrl::NoColour);
    EXPECT_NE(key, kBlue);
    driver.steps = {[&] {
                        CPntCtrl& paint = editor.GetPaintCtrl();
                        // The icon editor opens at IconZoom; a left click with the zoom tool
                        // leaves it there, since it has no larger step.
                        EXPECT_EQ(paint.GetZoomPercent(), CPntIconEditDlg::IconZoom);
                        paint.SetMode(CPntCtrl::ModeZoom);
                        CPoint p = paint.ImageToClient(CPoint(20, 20)) + CPoint(3, 3);
                        paint.ClientToScreen(&p);
                        UiTestHook::MouseDown(WM_LBUTTONDOWN, p, MK_LBUTTON);
                        UiTestHook::MouseUp(WM_LBUTTONUP, p);
                    },
                    [] {},
                    [&] {
                        EXPECT_EQ(editor.GetPaintCtrl().GetZoomPercent(), CPntIconEditDlg::IconZoom)
                            << "700 % has no larger step";
                        CPntCtrl& paint = editor.GetPaintCtrl();
                        CPoint p = paint.ImageToClient(CPoint(20, 20)) + CPoint(3, 3);
                        paint.ClientToScreen(&p);
                        UiTestHook::MouseDown(WM_RBUTTONDOWN, p, MK_RBUTTON);
                        UiTestHook::MouseUp(WM_RBUTTONUP, p);
                    },
                    [] {},
                    [&] {
                        // The right click stepped the zoom down to 600.
                        EXPECT_EQ(editor.GetPaintCtrl().GetZoomPercent(), 600);
                        CPntCtrl& paint = editor.GetPaintCtrl();
                        paint.SetMode(CPntCtrl::ModePencil);
                        // The pixel is set on the canvas directly, without a stroke.
                        paint.GetCanvas().SetPixel(5, 10, 1, kRed);
                        editor.EndDialog(IDOK);
                    }};
    driver.Start();
    ASSERT_EQ(editor.DoModal(), IDOK);

    CDib edited;
    CDib editedMask;
    ASSERT_TRUE(editor.GetPaintCtrl().GetImage(&edited));
    ASSERT_TRUE(editor.GetPaintCtrl().GetMask(&editedMask));
    // The edited picture and mask are packed as an .ico file and read back as an icon.
    const std::vector<BYTE> ico = IconFileFrom(edited, editedMask);
    // 32 by 32 is asked for, the size of the one picture in the file.
    HICON icon = CreateIconFromFileData(ico.data(), ico.size(), 32, 32);
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), info.hbmColor);
    // The colour bitmap keeps the red pixel and blue elsewhere; in the AND bitmap (5,1), in the
    // top rows, is white and so see-through, and (5,10) is black and so opaque.
    EXPECT_EQ(dc.GetPixel(5, 10) & 0xFFFFFF, kRed);
    EXPECT_EQ(dc.GetPixel(20, 20) & 0xFFFFFF, kBlue);
    ::SelectObject(dc.GetSafeHdc(), info.hbmMask);
    EXPECT_EQ(dc.GetPixel(5, 1) & 0xFFFFFF, kWhite) << "the top rows stay transparent";
    EXPECT_EQ(dc.GetPixel(5, 10) & 0xFFFFFF, kBlack);
    ::SelectObject(dc.GetSafeHdc(), old);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    DestroyIcon(icon);
}

TEST(PntTextFmtBar, FontTextRoundTripsAndRefusesShortText)
{
    LOGFONT font{};
    font.lfHeight = -13;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfCharSet = 238;
    std::snprintf(font.lfFaceName, LF_FACESIZE, "%s", "DejaVu Sans");
    const CString text = CPntTextFmtBar::FormatFont(font);
    // Thirteen number fields, separated by commas, and then the face name.
    EXPECT_EQ(text, "-13,0,0,0,700,1,0,0,238,0,0,0,0,DejaVu Sans");
    LOGFONT back{};
    ASSERT_TRUE(CPntTextFmtBar::ParseFont(text, &back));
    EXPECT_EQ(back.lfHeight, -13);
    EXPECT_EQ(back.lfWeight, 700);
    EXPECT_EQ(back.lfItalic, 1);
    EXPECT_EQ(back.lfCharSet, 238);
    EXPECT_STREQ(back.lfFaceName, "DejaVu Sans");
    // An empty text, too few fields, or fields that are not numbers are refused.
    for (const char* bad : {"", "1,2,3", "a,b,c,d,e,f,g,h,i,j,k,l,m,Face"})
        EXPECT_FALSE(CPntTextFmtBar::ParseFont(bad, &back)) << bad;
    std::string longName = "0,0,0,0,0,0,0,0,0,0,0,0,0," + std::string(200, 'x');
    ASSERT_TRUE(CPntTextFmtBar::ParseFont(longName.c_str(), &back));
    // LF_FACESIZE is 32, so the 200 letters are cut to 31 plus the terminator.
    EXPECT_EQ(std::strlen(back.lfFaceName), size_t(LF_FACESIZE - 1)) << "a long face name is cut to the field";
}

// The text bar is a child of the paint control: it opens where the user left it in the
// control, and never outside the control, whatever place is stored.
TEST_F(EditorTest, TheTextBarOpensWhereItWasLeftInsideThePaintArea)
{
    // The app object gives the bar a profile to store its place in; its section is written to
    // directly below.
    CWinApp app("TextBarPlacement");
    parent.SetWindowPos(nullptr, 150, 120, 560, 460, SWP_NOZORDER | SWP_NOACTIVATE);
    ctrl.SetWindowPos(nullptr, 0, 0, 520, 420, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect area;
    ctrl.GetClientRect(&area);
    const auto placed = [&](const CPntTextFmtBar& bar) {
        CRect rect;
        bar.GetWindowRect(&rect);
        ctrl.ScreenToClient(&rect);
        return rect;
    };
    {
        CPntTextFmtBar bar(&ctrl);
        bar.Show();
        ASSERT_NE(bar.GetSafeHwnd(), nullptr);
        // The first bar is moved to (40,30) in the control's client area and then destroyed; that
        // place must be kept for later openings.
        bar.SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        bar.DestroyWindow();
    }
    // Both later openings come up at (40,30), so the place holds across more than one opening.
    for (int opening = 0; opening < 2; ++opening) {
        CPntTextFmtBar again(&ctrl);
        again.Show();
        EXPECT_EQ(placed(again).TopLeft(), CPoint(40, 30)) << "opening " << opening;
        again.DestroyWindow();
    }
    const CString section = CPntTextFmtBar(&ctrl).GetProfileSection();
    // A stored place of (900,700) lies outside the 520 by 420 control, yet the bar must be shown
    // within the control.
    app.WriteProfileInt(section, "X", 900);
    app.WriteProfileInt(section, "Y", 700);
    CPntTextFmtBar outside(&ctrl);
    outside.Show();
    const CRect shown = placed(outside);
    CRect inside;
    // The bar lies wholly inside when its intersection with the area is the bar itself.
    inside.IntersectRect(&area, &shown);
    EXPECT_EQ(inside, shown) << "the bar is within the paint area";
    outside.DestroyWindow();
}

TEST_F(EditorTest, TheTextBarsAlignmentAndStyleButtonsShowTheirPictures)
{
    // The artwork is registered first, so the buttons can find their pictures.
    RegisterArtwork();
    CPntTextFmtBar bar(&ctrl);
    bar.Show();
    ASSERT_NE(bar.GetSafeHwnd(), nullptr);
    // The ids from IdLeft to IdUnderline form one run, and each must be a bitmap-style button with
    // a picture set.
    for (UINT id = CPntTextFmtBar::IdLeft; id <= CPntTextFmtBar::IdUnderline; ++id) {
        CWnd* button = bar.GetDlgItem(static_cast<int>(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_TRUE(button->GetStyle() & BS_BITMAP) << id;
        EXPECT_NE(button->SendMessage(BM_GETIMAGE, IMAGE_BITMAP), 0) << id;
    }
    bar.DestroyWindow();
}
