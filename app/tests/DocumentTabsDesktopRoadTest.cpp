// The documents' tabs and captions under a window manager: the row shows a tab for each
// document, a click of the real mouse on a tab or a caption brings its document to the front,
// and only the active document's caption shows the active colour.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "platform/core/Types.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/SysColors.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <utility>
#include <vector>

// Named, as the unity batches join test files.
namespace document_tabs_desktop {

// Two new documents, the second in front.
const std::string kTwoDocuments = "wait 300\n" + e2e::Menu(e2e::kNew, 300) + e2e::Menu(e2e::kNew, 300);

class DocumentTabsDesktopRoadTest : public e2e::DesktopInputRoadTest {
protected:
    // Plays the steps, pictures the main window, clicks the real mouse at the point of it and
    // pictures it again; the first document is then in front.
    std::pair<QImage, QImage> PicturesAroundClick(const std::string& steps, int x, int y) const
    {
        const std::string before = Path("before.png"), after = Path("after.png");
        const e2e::Run run = Play(steps + "snapshot main " + before + "\nxclick main " + std::to_string(x) + " " +
                                  std::to_string(y) + "\nwindows\nsnapshot main " + after + "\nquit\n");
        const std::vector<std::vector<e2e::ShownWindow>> listings = e2e::WindowListings(run.log);
        const e2e::ShownWindow* main = listings.empty() ? nullptr : e2e::FindShown(listings.back(), "framed");
        EXPECT_TRUE(main && main->title.find("Document 1") != std::string::npos) << run.log;
        return {QImage(QString::fromStdString(before)), QImage(QString::fromStdString(after))};
    }
};

// The row and the first two tabs in the main window, with the documents maximised, and the
// colours the bars' theme gives the row, an active tab's face and a tab's edge.
constexpr int kRowY = 110, kFirstTabLeft = 40, kFirstTabX = 75, kTabY = 117, kSecondTabX = 150;
constexpr QRgb kRowFace = qRgb(196, 218, 250), kActiveFace = qRgb(246, 246, 246), kTabEdge = qRgb(59, 97, 156);

QRgb At(const QImage& picture, int x, int y) { return picture.pixel(x, y) | 0xFF000000; }

TEST_F(DocumentTabsDesktopRoadTest, EachDocumentHasATabAndAClickOnOneBringsItsDocumentToTheFront)
{
    const auto [first, second] = PicturesAroundClick(kTwoDocuments + "wait 500\n", kFirstTabX, kTabY);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(At(first, kFirstTabLeft, kTabY), kTabEdge);
    EXPECT_EQ(At(first, kFirstTabX + 300, kTabY), kRowFace) << "the row beside the tabs";
    EXPECT_EQ(At(first, kFirstTabLeft + 2, kRowY), kRowFace) << "the first tab before the click";
    EXPECT_EQ(At(first, kSecondTabX, kRowY), kActiveFace) << "the second tab before the click";
    EXPECT_EQ(At(second, kFirstTabLeft + 2, kRowY), kActiveFace) << "the first tab after the click";
    EXPECT_EQ(At(second, kSecondTabX, kRowY), kRowFace) << "the second tab after the click";
}

// The captions of the two documents cascaded, right of their titles, in the main window.
constexpr int kCaptionX = 300, kBackCaptionY = 140, kFrontCaptionY = 165;

QRgb SystemColour(int index)
{
    const COLORREF c = ::GetSysColor(index);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

TEST_F(DocumentTabsDesktopRoadTest, OfCascadedDocumentsOnlyTheActiveOnesCaptionIsActive)
{
    const auto [first, second] = PicturesAroundClick(
        kTwoDocuments + "xkey alt+w\nwait 300\nxkey c\nwait 200\nxkey return\nwait 800\n", kCaptionX, kBackCaptionY);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(At(first, kCaptionX, kBackCaptionY), SystemColour(COLOR_INACTIVECAPTION)) << "the document behind";
    EXPECT_EQ(At(first, kCaptionX, kFrontCaptionY), SystemColour(COLOR_ACTIVECAPTION)) << "the document in front";
    EXPECT_EQ(At(second, kCaptionX, kBackCaptionY), SystemColour(COLOR_ACTIVECAPTION)) << "the document clicked";
}

} // namespace document_tabs_desktop
