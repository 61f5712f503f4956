// The dictionary download dialog as a user meets it: its link to the list's site lies on the
// dialog's own background, not on a box of its own.
#include "app/tests/Commands.h"
#include "app/tests/E2E.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"
#include "platform/sys/gteinet/tests/HttpTestServer.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>

namespace {

using e2e::kNew, e2e::Menu;

class DownloadRoadTest : public e2e::RoadTest {};

TEST_F(DownloadRoadTest, TheSitesLinkShowsTheDialogsBackgroundAroundItsText)
{
    HttpTestServer server;
    // The dictionary list this server hands out gives its one entry a download address on the same
    // server, so the dialog fetches everything from the test.
    server.Answer("/list.ins", HttpTestServer::Ok("*https://dictionaries.example/ Visit the dictionary site\r\n"
                                                  "German.lex, German, 1, 2, 2003, " + server.Url("/de.zip") +
                                                  ", 5000\r\n"));
    server.Start();
    std::filesystem::create_directories(Path("config/Korvane"));
    // The settings file under the test's own config folder points the program's dictionary list at
    // the server, so the dialog reads it when it opens.
    std::ofstream(Path("config/Korvane/Vantrel Q8.ini")) << "[Settings]\nDictionary.INS=" << server.Url("/list.ins")
                                                         << "\n";
    const std::string shot = Path("download.png");
    // The 1500 ms wait gives the dialog time to fetch and show the list before its picture is
    // taken; escape then closes it before the program quits.
    Play("wait 300\n" + Menu(kNew) + Menu(CMyView::CmdLanguageDictionaries) + "wait 1500\nsnapshot dialog " + shot +
         "\nkey escape\nwait 200\nanswer 7\nquit\n");
    const QImage dialog(QString::fromStdString(shot));
    ASSERT_FALSE(dialog.isNull());
    // The link's text is taken as the box around the pure blue pixels; if there are none the box
    // is empty and the test stops.
    const e2e::PixelBox link = e2e::BoxOf(dialog, qRgb(0, 0, 255));
    ASSERT_FALSE(link.Empty()) << "the link's blue text";
    // The box's bounds are inclusive, so a box from left 10 to right 19 is 10 pixels wide.
    const QRect text(link.left, link.top, link.right - link.left + 1, link.bottom - link.top + 1);
    // The face is read 3 pixels left of the text, on its middle row, where the dialog's own
    // background should show.
    const QRgb face = dialog.pixel(link.left - 3, (link.top + link.bottom) / 2);
    // The mask drops the alpha byte, so only the colour is compared with white.
    EXPECT_NE(face & 0xFFFFFF, 0xFFFFFFu) << "the dialog's face beside the link";
    EXPECT_EQ(e2e::CountColour(dialog, text, qRgb(255, 255, 255)), 0) << "no white behind the text";
    // More than half the text's box must show the face colour: a 60 by 12 box needs over 360 such
    // pixels.
    EXPECT_GT(e2e::CountColour(dialog, text, face), text.width() * text.height() / 2);
}

} // namespace
