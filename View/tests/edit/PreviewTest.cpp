// Print preview of a worksheet: it takes the main frame's pane with its command bar, shows one
// or two pages, zooms, prints, and gives the pane back.
#include "EditViewFixture.h"

#include "View/ToolbarPreviewView.h"
#include "res/ResourceParts.h"
#include "platform/core/StringTable.h"
#include "platform/gdi/Printer.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ControlBar.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/WinApp.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr COLORREF kPreviewRed = RGB(255, 0, 0);

class PreviewTest : public EditViewTest {
protected:
    void SetUp() override
    {
        EditViewTest::SetUp();
        RegisterPreviewResources();
    }
    CToolbarPreviewView* Preview() const
    {
        return dynamic_cast<CToolbarPreviewView*>(main->GetDlgItem(AFX_IDW_PANE_FIRST));
    }
    CToolbarPreviewView* StartPreview()
    {
        // Sending the command to the view runs the preview command at once; the pump then lets the
        // messages it posted run before the pane is looked up.
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        Pump();
        return Preview();
    }
    // Presses the bar's button as a click does, then lets the bar update at idle time.
    void Press(UINT id)
    {
        // Looks the button up on the preview's own command bar by its command id. The assertion
        // returns from Press at once when the bar has no such button, so nothing is executed.
        CXTPControl* control = Preview()->GetCommandBar().GetControls()->FindControl(id);
        ASSERT_NE(control, nullptr) << id;
        control->OnExecute();
        Pump();
        // Preview is looked up again because a button such as Close destroys the preview. The idle
        // update then goes only to a preview that still stands.
        if (CToolbarPreviewView* preview = Preview())
            preview->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    }
    // The printed page's width on the screen at full size.
    static int PaperWidth()
    {
        // An information context on the PDF printer gives its printable width in printer pixels;
        // MulDiv scales it to 96 pixels per inch. For example, 4800 pixels at 600 per inch give
        // 4800 * 96 / 600 = 768.
        CDC printer;
        EXPECT_TRUE(printer.CreateIC(nullptr, kPdfPrinterName, nullptr, nullptr));
        return MulDiv(printer.GetDeviceCaps(HORZRES), 96, printer.GetDeviceCaps(LOGPIXELSX));
    }
    COLORREF PixelOfPreview(POINT at)
    {
        // Erasing and painting the whole preview before the read makes the pixel show what the
        // preview holds now, not an earlier picture.
        Preview()->Invalidate(TRUE);
        Preview()->UpdateWindow();
        Pump();
        return UiTestHook::PixelAt(Preview()->m_hWnd, at);
    }
};

TEST_F(PreviewTest, ThePreviewTakesTheFramesPaneWithItsBarAndGivesItBackOnClose)
{
    // The preview stands in the first pane slot in place of the MDI client, which is hidden. Its
    // command bar is a window of its own.
    CToolbarPreviewView* preview = StartPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(::IsWindowVisible(main->m_hWndMDIClient));
    EXPECT_TRUE(preview->IsWindowVisible());
    CXTPToolBar& bar = preview->GetCommandBar();
    ASSERT_NE(bar.m_hWnd, nullptr);
    EXPECT_EQ(bar.GetControlCount(), 7);
    for (UINT id : {AFX_ID_PREVIEW_PRINT, AFX_ID_PREVIEW_CLOSE})
        EXPECT_EQ(bar.GetControls()->FindControl(id)->GetStyle(), ButtonIconAndCaption) << id;
    ASSERT_NE(preview->GetNumPagesControl(), nullptr);
    EXPECT_EQ(preview->GetNumPagesControl()->GetID(), AFX_IDS_TWOPAGE) << "one page shows: two are offered";
    EXPECT_EQ(std::string(preview->GetNumPagesControl()->GetCaption()), "&Two Page");

    // Closing makes the MDI client the first pane again, removes the preview bar and gives the
    // focus back to the view.
    Press(AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(main->GetDlgItem(AFX_IDW_PANE_FIRST)->m_hWnd, main->m_hWndMDIClient);
    EXPECT_TRUE(::IsWindowVisible(main->m_hWndMDIClient));
    EXPECT_EQ(main->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_EQ(::GetFocus(), view->m_hWnd);
}

// The document's frame is maximised behind the preview and placed as before when it closes.
TEST_F(PreviewTest, TheFrameIsMaximisedForThePreviewAndPlacedAsBeforeAfterIt)
{
    // The frame is restored and moved to a known rectangle first, so that being maximised can only
    // come from the preview.
    frame->ShowWindow(SW_RESTORE);
    frame->MoveWindow(10, 20, 300, 200);
    CRect before;
    frame->GetWindowRect(&before);
    ASSERT_NE(StartPreview(), nullptr);
    EXPECT_TRUE(frame->IsZoomed());
    Press(AFX_ID_PREVIEW_CLOSE);
    EXPECT_FALSE(frame->IsZoomed());
    CRect after;
    frame->GetWindowRect(&after);
    EXPECT_EQ(after, before);
}

TEST_F(PreviewTest, SwitchingBetweenOneAndTwoPagesChangesTheNumberOfPagesButtonEachTime)
{
    CToolbarPreviewView* preview = StartPreview();
    ASSERT_NE(preview, nullptr);
    // The page rectangle of the one-page layout, taken before any switch, is what the two-page
    // layout is measured against.
    const CRect single = preview->GetPageRect(0);
    struct Step {
        UINT press;
        UINT pages;
        UINT buttonAfter;
    };
    // Each press switches the page count, and the button then carries the other mode's id. Its
    // caption is the string resource of that same id, so the caption follows the id.
    const Step steps[] = {{AFX_IDS_TWOPAGE, 2, AFX_IDS_ONEPAGE},
                          {AFX_IDS_ONEPAGE, 1, AFX_IDS_TWOPAGE},
                          {AFX_IDS_TWOPAGE, 2, AFX_IDS_ONEPAGE}};
    for (const Step& step : steps) {
        Press(step.press);
        EXPECT_EQ(preview->GetPageCount(), step.pages) << step.press;
        EXPECT_EQ(preview->GetNumPagesControl()->GetID(), step.buttonAfter) << step.press;
        CString text;
        LookupStringResource(step.buttonAfter, text);
        EXPECT_EQ(preview->GetNumPagesControl()->GetCaption(), text) << step.press;
    }
    // After the last step two pages show, so the first page's rectangle is compared with the
    // one-page layout.
    const CRect left = preview->GetPageRect(0);
    EXPECT_LT(left.left, single.left) << "two pages side by side: the first moves left";
    EXPECT_LE(left.Width(), single.Width());
    EXPECT_TRUE(preview->GetPageRect(1).IsRectEmpty()) << "the worksheet has one page";
}

// The zoom goes out, middle, in. At full size the zoom-in button is disabled, a click returns to
// the whole page, and zoom-out after one zoom-in ends zoomed out again.
TEST_F(PreviewTest, ZoomingInGoesToTheFullPageSizeAndBack)
{
    CToolbarPreviewView* preview = StartPreview();
    ASSERT_NE(preview, nullptr);
    const int whole = preview->GetPageRect(0).Width();
    Press(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(preview->GetZoomState(), CPreviewView::ZOOM_MIDDLE);
    EXPECT_GT(preview->GetPageRect(0).Width(), whole);
    EXPECT_FALSE(preview->GetNumPagesControl()->GetEnabled()) << "the page count changes only zoomed out";
    Press(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(preview->GetZoomState(), CPreviewView::ZOOM_IN);
    EXPECT_EQ(preview->GetPageRect(0).Width(), PaperWidth());
    EXPECT_FALSE(preview->GetCommandBar().GetControls()->FindControl(AFX_ID_PREVIEW_ZOOMIN)->GetEnabled());
    // A click on the page at full size goes back to the whole page.
    ::PostMessage(preview->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    Pump();
    EXPECT_EQ(preview->GetZoomState(), CPreviewView::ZOOM_OUT);
    EXPECT_EQ(preview->GetPageRect(0).Width(), whole);
    Press(AFX_ID_PREVIEW_ZOOMIN);
    Press(AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(preview->GetZoomState(), CPreviewView::ZOOM_OUT);
}

TEST_F(PreviewTest, ThePageShowsItsObjectsAsPrintedOnGreyAround)
{
    // The border covers page points 100 to 200 in each direction. Page point 150 therefore lies
    // inside it, 250 lies on blank paper to its right, and 5 pixels left of the paper is the grey
    // around the page.
    AddBorder(CRect(100, 100, 200, 200))->BackColor = kPreviewRed;
    view->SetZoom(200);
    CToolbarPreviewView* preview = StartPreview();
    ASSERT_NE(preview, nullptr);
    Press(AFX_ID_PREVIEW_ZOOMIN);
    Press(AFX_ID_PREVIEW_ZOOMIN);
    const CPoint paper = preview->GetPageRect(0).TopLeft();
    EXPECT_EQ(PixelOfPreview({paper.x + 150, paper.y + 150}), kPreviewRed)
        << "printed at 100 %, whatever the view's zoom";
    EXPECT_EQ(PixelOfPreview({paper.x + 250, paper.y + 150}), RGB(255, 255, 255));
    EXPECT_EQ(PixelOfPreview({paper.x - 5, paper.y + 150}), RGB(128, 128, 128));
    EXPECT_EQ(view->GetZoom(), 200);
}

TEST_F(PreviewTest, ResizingTheMainWindowKeepsTheBarAsWideAsTheFrameAndThePreviewBelowIt)
{
    CToolbarPreviewView* preview = StartPreview();
    ASSERT_NE(preview, nullptr);
    // For each main window size, the preview bar and the command bar span the client width with
    // one height. The preview area runs from the bar's bottom to the client's bottom.
    for (CSize size : {CSize(700, 500), CSize(900, 650)}) {
        main->MoveWindow(0, 0, size.cx, size.cy);
        Pump();
        CRect client, bar, commandBar, area;
        main->GetClientRect(&client);
        main->GetDlgItem(AFX_IDW_PREVIEW_BAR)->GetWindowRect(&bar);
        preview->GetCommandBar().GetWindowRect(&commandBar);
        preview->GetWindowRect(&area);
        main->ScreenToClient(&bar);
        main->ScreenToClient(&area);
        EXPECT_EQ(bar.Width(), client.Width()) << size.cx;
        EXPECT_EQ(commandBar.Width(), client.Width()) << size.cx;
        EXPECT_EQ(bar.Height(), commandBar.Height()) << size.cx;
        EXPECT_EQ(area.top, bar.bottom) << size.cx;
        EXPECT_EQ(area.bottom, client.bottom) << size.cx;
    }
}

TEST_F(PreviewTest, PrintingFromThePreviewClosesItAndWritesTheFile)
{
    const std::string pdf = folder + "/page.pdf";
    ASSERT_NE(StartPreview(), nullptr);
    // The print dialog's answer is queued before the press because the dialog is answered from
    // that queue. The file is written to the given path, and its first four bytes must be the PDF
    // signature.
    UiTestHook::QueuePrintDialogAnswer(true, 0, 0, 1, pdf);
    Press(AFX_ID_PREVIEW_PRINT);
    Pump();
    EXPECT_EQ(Preview(), nullptr);
    std::ifstream written(pdf, std::ios::binary);
    std::string head(4, '\0');
    written.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
}

TEST_F(PreviewTest, APreviewThatCannotStartSaysSoAndLeavesTheViewAsItWas)
{
    // With the application's main window cleared, the preview cannot start. The window is set back
    // right after the synchronous command and before the pump, so the messages that follow see it
    // again. The message box is answered from the queued OK.
    app->m_pMainWnd = nullptr;
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    app->m_pMainWnd = main;
    Pump();
    EXPECT_EQ(UiTestHook::LastMessageBoxText(), "Command failed.");
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(main->m_hWndMDIClient));
    EXPECT_TRUE(view->IsWindowVisible());
}

TEST_F(PreviewTest, ClosingTheDocumentEndsItsPreview)
{
    ASSERT_NE(StartPreview(), nullptr);
    UiTestHook::QueueMessageBoxAnswer(IDNO); // not saved, should it ask
    frame->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(main->m_hWndMDIClient));
    EXPECT_EQ(main->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
}

} // namespace
