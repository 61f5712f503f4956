// The Edit Bitmap dialog at work: paste, link, clear, load and Edit..., which opens the
// bitmap editor on the picture.
#include "MalformedPictures.h"
#include "PaintFixture.h"

#include "controls/EditBitmapDlg.h"
#include "imaging/ExtDib.h"
#include "paint/PaintEditors.h"
#include "paint/PntBitmapEditDlg.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ole/Clipboard.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

class EditBitmapFlowTest : public PaintDialogTest {
protected:
    void SetUp() override
    {
        PaintDialogTest::SetUp();
        // The editors are installed before each test, and TearDown sets the bitmap editor to null
        // so none carries into the next test.
        InstallPaintEditors();
        picture = new CExtDib;
    }
    void TearDown() override
    {
        delete picture;
        SetBitmapEditor(nullptr);
        PaintDialogTest::TearDown();
    }
    // Runs the dialog with the steps, then presses the button.
    INT_PTR Run(std::vector<std::function<void(CEditableBitmapDlg&)>> steps, UINT end = IDOK)
    {
        // The dialog takes the address of the pointer, so each test reads its results through
        // picture after DoModal returns.
        CEditableBitmapDlg dialog(&picture, nullptr, CEditBitmapDlg::TemplateId, &parent);
        for (auto& step : steps)
            driver.steps.push_back([&dialog, step] { step(dialog); });
        // The closing button is queued last, after any steps already queued, so the dialog ends
        // once every step has run.
        driver.steps.push_back([&dialog, end] { dialog.SendMessage(WM_COMMAND, end, 0); });
        // Start only posts a message; the first step runs once DoModal's loop takes that message.
        driver.Start();
        return dialog.DoModal();
    }
    static CString FileName(CEditBitmapDlg& dialog)
    {
        CString text;
        dialog.GetDlgItemText(CEditBitmapDlg::IdFileName, text);
        return text;
    }
    static BOOL Enabled(CEditBitmapDlg& dialog, UINT id) { return dialog.GetDlgItem(int(id))->IsWindowEnabled(); }

    CExtDib* picture = nullptr;
};

void PutRedOnClipboard(int width, int height)
{
    CDIBSection red;
    // A 24-bit section filled with red is the picture the dialog's Paste command takes from the
    // clipboard.
    red.Create(width, height, 1, 24, nullptr, nullptr);
    red.FillSolid(kRed);
    red.CopyToClipboard(nullptr);
}

} // namespace

// The transparent colours are listed as every colour list is: none first, then dark to light.
TEST_F(EditBitmapFlowTest, TheTransparentColoursAreListedInTheColourListsOrder)
{
    std::vector<COLORREF> listed;
    Run({[&](CEditableBitmapDlg& dialog) {
        auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(int(CEditBitmapDlg::IdColours)));
        for (int i = 0; i < combo->GetCount(); ++i)
            listed.push_back(static_cast<COLORREF>(combo->GetItemData(i)));
    }});
    // The list is expected to hold 20 entries: the none entry, -1, first and white last, with each
    // pair strictly ordered by CompareColours.
    ASSERT_EQ(listed.size(), 20u);
    EXPECT_EQ(listed.front(), static_cast<COLORREF>(-1));
    EXPECT_EQ(listed.back(), RGB(255, 255, 255));
    for (size_t i = 1; i < listed.size(); ++i)
        EXPECT_LT(CColourComboBox::CompareColours(listed[i - 1], listed[i]), 0) << i;
}

TEST_F(EditBitmapFlowTest, PastingMakesAnInPlacePictureWithoutColourAndClearEmptiesIt)
{
    PutRedOnClipboard(6, 4);
    picture->m_kind = CExtDib::Linked;
    picture->m_name = "old.bmp";
    picture->m_colour = kBlue;
    Run({[](CEditableBitmapDlg& d) {
             EXPECT_EQ(FileName(d), "old.bmp");
             EXPECT_TRUE(Enabled(d, CEditBitmapDlg::IdLink));
             EXPECT_TRUE(Enabled(d, CEditBitmapDlg::IdPaste));
             d.SendMessage(WM_COMMAND, CEditBitmapDlg::IdPaste, 0);
             EXPECT_EQ(FileName(d), "(Bitmap)");
             EXPECT_FALSE(Enabled(d, CEditBitmapDlg::IdLink));
             EXPECT_TRUE(Enabled(d, CEditBitmapDlg::IdCopy));
         }},
        IDCANCEL);
    EXPECT_EQ(picture->m_kind, UINT(CExtDib::InPlace));
    EXPECT_EQ(picture->m_name, "");
    EXPECT_EQ(picture->m_colour, CExtDib::NoColour);
    EXPECT_EQ(picture->GetDimensions(), CSize(6, 4));

    // The second run works on the picture the first one left, so Clear is seen emptying a pasted
    // picture.
    Run({[](CEditableBitmapDlg& d) {
        d.SendMessage(WM_COMMAND, CEditBitmapDlg::IdClear, 0);
        EXPECT_EQ(FileName(d), "(None)");
        EXPECT_FALSE(Enabled(d, CEditBitmapDlg::IdCopy));
    }});
    EXPECT_EQ(picture->m_kind, UINT(CExtDib::None));
}

TEST_F(EditBitmapFlowTest, LinkSwitchesBetweenLinkedAndEmbedded)
{
    struct Case {
        UINT before;
        UINT after;
    };
    for (Case c : {Case{CExtDib::Linked, CExtDib::Embedded}, Case{CExtDib::Embedded, CExtDib::Linked}}) {
        picture->m_kind = c.before;
        picture->m_name = "a.bmp";
        Run({[](CEditableBitmapDlg& d) {
            // The check box is flipped before the command is sent, the way a click would flip it.
            d.CheckDlgButton(CEditBitmapDlg::IdLink, !d.IsDlgButtonChecked(CEditBitmapDlg::IdLink));
            d.SendMessage(WM_COMMAND, CEditBitmapDlg::IdLink, 0);
        }});
        EXPECT_EQ(picture->m_kind, c.after);
    }
}

TEST_F(EditBitmapFlowTest, LoadThatIsCancelledOrFailsKeepsThePicture)
{
    PutRedOnClipboard(3, 3);
    const std::string bad = ::testing::TempDir() + "paint-bad.bmp";
    // The file starts like a bitmap but holds only text, so reading it must fail.
    std::ofstream(bad) << "BM not a picture";
    // One answer is queued for the single message box, the one the unreadable file raises.
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    Run({[](CEditableBitmapDlg& d) { d.SendMessage(WM_COMMAND, CEditBitmapDlg::IdPaste, 0); },
         [](CEditableBitmapDlg& d) {
             // An empty name answers the file dialog as if it had been cancelled.
             UiTestHook::QueueFileDialogAnswer("");
             d.SendMessage(WM_COMMAND, CEditBitmapDlg::IdLoad, 0);
         },
         [&](CEditableBitmapDlg& d) {
             UiTestHook::QueueFileDialogAnswer(bad);
             d.SendMessage(WM_COMMAND, CEditBitmapDlg::IdLoad, 0);
         }});
    // Neither the cancelled load nor the failed one may replace the pasted 3 x 3 picture.
    EXPECT_EQ(picture->m_kind, UINT(CExtDib::InPlace));
    EXPECT_EQ(picture->GetDimensions(), CSize(3, 3));
    std::remove(bad.c_str());
}

// Each file of a header that disagrees with its bytes is refused with the message of a bad
// picture, and the picture stays as it was.
TEST_F(EditBitmapFlowTest, LoadingAPictureWhoseHeaderDisagreesWithItsBytesSaysSoAndKeepsThePicture)
{
    PutRedOnClipboard(3, 3);
    const std::string file = ::testing::TempDir() + "paint-malformed.bmp";
    const std::vector<MalformedPicture> pictures = MalformedPictures();
    std::vector<std::function<void(CEditableBitmapDlg&)>> steps{
        [](CEditableBitmapDlg& d) { d.SendMessage(WM_COMMAND, CEditBitmapDlg::IdPaste, 0); }};
    // Each malformed form gets its own step, and every step rewrites the same file. Inside these
    // lambdas, picture is the loop's entry rather than the member. The references stay valid
    // because Run returns only after every step has run.
    for (const MalformedPicture& picture : pictures)
        steps.push_back([&file, &picture](CEditableBitmapDlg& d) {
            SCOPED_TRACE(picture.form);
            const std::vector<BYTE> bytes = picture.File();
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            // The count before the load lets the test demand exactly one new message box per file.
            const int shown = UiTestHook::MessageBoxCount();
            UiTestHook::QueueMessageBoxAnswer(IDOK);
            UiTestHook::QueueFileDialogAnswer(file);
            d.SendMessage(WM_COMMAND, CEditBitmapDlg::IdLoad, 0);
            EXPECT_EQ(UiTestHook::MessageBoxCount(), shown + 1);
            EXPECT_NE(UiTestHook::LastMessageBoxText().find("bad bitmap format"), std::string::npos);
            // The name still shows the pasted picture, so the refused file replaced nothing.
            EXPECT_EQ(FileName(d), "(Bitmap)");
        });
    Run(steps);
    EXPECT_EQ(picture->m_kind, UINT(CExtDib::InPlace));
    EXPECT_EQ(picture->GetDimensions(), CSize(3, 3));
    std::remove(file.c_str());
}

// 45 bytes of a packed picture whose one byte of runs asks for 16384 x 16384 pixels: the user is
// told, no bitmap is made and the picture stays.
TEST_F(EditBitmapFlowTest, PastingAPictureThatCannotBeReadSaysSoAndKeepsThePicture)
{
    PutRedOnClipboard(3, 3);
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    Run({[](CEditableBitmapDlg& d) { d.SendMessage(WM_COMMAND, CEditBitmapDlg::IdPaste, 0); },
         [](CEditableBitmapDlg& d) {
             // The header promises 16384 x 16384 pixels of 8-bit runs but gives a size of 1 and a
             // single table colour.
             const BITMAPINFOHEADER header {sizeof header, 16384, 16384, 1, 8, BI_RLE8, 1, 0, 0, 1, 0};
             // The buffer holds exactly the header, one table entry and one zero byte of runs.
             std::vector<BYTE> dib(sizeof header + sizeof(RGBQUAD) + 1, 0);
             std::memcpy(dib.data(), &header, sizeof header);
             ASSERT_TRUE(::OpenClipboard(nullptr));
             ::EmptyClipboard();
             ::SetClipboardData(CF_DIB, GlobalFromBytes(dib));
             ::CloseClipboard();
             d.SendMessage(WM_COMMAND, CEditBitmapDlg::IdPaste, 0);
             // The second paste must fail with this exact text, and the 3 x 3 picture from the
             // first paste stays.
             EXPECT_EQ(UiTestHook::LastMessageBoxText(), "The picture on the clipboard cannot be read.");
         }});
    EXPECT_EQ(picture->GetDimensions(), CSize(3, 3));
}

TEST_F(EditBitmapFlowTest, EditOpensTheBitmapEditorAndTakesItsPictureAndTransparency)
{
    PutRedOnClipboard(60, 60);
    Run({[](CEditableBitmapDlg& d) { d.SendMessage(WM_COMMAND, CEditBitmapDlg::IdPaste, 0); },
         [this](CEditableBitmapDlg& d) {
             // Played by the editor's own loop, which Edit... starts.
             driver.steps.insert(driver.steps.begin(), [] {
                 auto* editor = ModalDriver::Active<CPntBitmapEditDlg>();
                 if (!editor)
                     return Press(IDCANCEL);
                 CPntCtrl& paint = editor->GetPaintCtrl();
                 // Blue fills the top-left 10 x 10 pixels and also becomes the transparency
                 // colour, so both the picture and the colour can be checked after OK.
                 paint.GetCanvas().FillRect(CRect(0, 0, 10, 10), kBlue);
                 paint.SetTransparencyColour(kBlue);
                 editor->EndDialog(IDOK);
             });
             d.SendMessage(WM_COMMAND, CEditBitmapDlg::IdEdit, 0);
         }});
    EXPECT_EQ(picture->m_kind, UINT(CExtDib::InPlace));
    EXPECT_EQ(picture->m_colour, kBlue) << "the dialog's OK stores the colour chosen in the editor";
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CSize size;
    CBitmap* previous = picture->SelectIntoDC(&dc, &size);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(size, CSize(60, 60));
    // Pixel (5,5) lies inside the blue square and (30,30) outside it; the mask drops the top byte
    // of the COLORREF.
    EXPECT_EQ(dc.GetPixel(5, 5) & 0xFFFFFF, kBlue);
    EXPECT_EQ(dc.GetPixel(30, 30) & 0xFFFFFF, kRed);
    // Selecting the previous bitmap back returns the one SelectIntoDC put in, which is then
    // deleted.
    HGDIOBJ made = ::SelectObject(dc.GetSafeHdc(), previous->GetSafeHandle());
    ::DeleteObject(made);
}
