// What the program ships, end to end: Help shows its pages in a window of the program, the
// Learning Center links to them with its icons, web addresses go to the desktop's browser, and
// a first start offers the shipped note templates in the Tasks pane.
#include "app/tests/E2E.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QImage>

#include <fstream>

namespace {

using e2e::DarkPixels, e2e::Area;

using HelpRoadTest = e2e::WithDesktopOpener<e2e::RoadTest>;

TEST_F(HelpRoadTest, HelpLinksAndTemplatesThatShipAreReachable)
{
    e2e::Run run = Play("wait 300\nmenu 57667\nwait 300\n"
                        "menu 34042\nmenu 34042\nwait 200\nscreenshot " + Path("links.png") +
                        "\nclick main " + e2e::kSecondLink + "\nwait 300\n"
                        "menu 34043\nmenu 34043\nwait 200\nclick main " + e2e::kTemplateBox +
                        "\nkey down\nwait 500\n" + Save("from-template.trn") + "answer 7\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(Opened(), "") << "the program's pages show in its own window";

    const QImage links(QString::fromStdString(Path("links.png")));
    ASSERT_FALSE(links.isNull());
    EXPECT_GT(DarkPixels(links, Area(e2e::kPaneLeft, 160, e2e::kPaneLeft + 20, 260), 110), 20)
        << "the links show their icons";

    CMyView reader;
    ASSERT_TRUE(e2e::ReadSavedPage(Path("from-template.trn"), reader)) << "the shipped template opened";
    EXPECT_EQ(reader.GetObjects().GetSize(), 3) << "the meeting template's two frames and box";
}

// The help window's first topic link on the contents page, and its Back button.
constexpr const char* kFirstTopic = "130 226";
constexpr const char* kBack = "40 15";

QImage Shot(const std::string& path) { return QImage(QString::fromStdString(path)); }

// Pixels that differ between the two pictures from row `top` down.
int Changed(const QImage& a, const QImage& b, int top)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int changed = 0;
    for (int y = top; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            changed += a.pixel(x, y) != b.pixel(x, y);
    return changed;
}

TEST_F(HelpRoadTest, HelpPagesShowInTheProgramsWindowAndFollowTheirLinks)
{
    const e2e::Run run = Play("wait 300\nmenu 57667\nwait 300\nsnapshot dialog " + Path("contents.png") +
                              "\nclick dialog " + kFirstTopic + "\nwait 300\nsnapshot dialog " + Path("topic.png") +
                              "\nclick dialog " + kBack + "\nwait 300\nsnapshot dialog " + Path("back.png") +
                              "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(Opened(), "") << "nothing went to the desktop's viewer";
    const QImage contents = Shot(Path("contents.png"));
    const QImage topic = Shot(Path("topic.png"));
    const QImage back = Shot(Path("back.png"));
    ASSERT_FALSE(contents.isNull() || topic.isNull() || back.isNull());
    EXPECT_GT(contents.width(), 500);
    EXPECT_GT(DarkPixels(contents, Area(0, 80, contents.width(), contents.height()), 110), 1000)
        << "the page's text";
    // Below the caption and the buttons, whose Forward is enabled after Back.
    constexpr int page = 70;
    EXPECT_GT(Changed(contents, topic, page), 2000) << "the link led to another page";
    EXPECT_EQ(Changed(contents, back, page), 0) << "Back showed the contents again";
}

TEST_F(HelpRoadTest, WebAddressesGoToTheBrowserOrTheProgramSaysThereIsNone)
{
    e2e::Run run = Play("wait 300\nmenu 33888\nwait 300\nquit\n");
    EXPECT_EQ(Opened().rfind("https://", 0), 0u) << Opened();
    EXPECT_EQ(run.log.find("box:"), std::string::npos) << run.log;

    std::ofstream(Path("bin/xdg-open"), std::ios::trunc) << "#!/bin/sh\nexit 3\n";
    run = Play("wait 300\nmenu 33888\nwait 300\nquit\n");
    EXPECT_NE(run.log.find("box: There is no program on this desktop to open the address:"), std::string::npos)
        << run.log;
}

} // namespace
