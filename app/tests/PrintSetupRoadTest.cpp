// File Print Setup in the real program: the printer and the paper chosen there are what the
// next File Print uses, on the built-in PDF printer and on a desktop queue.
#include "app/tests/Commands.h"
#include "app/tests/E2E.h"
#include "app/tests/RoadTest.h"

#include "View/tests/PdfInfo.h"
#include "View/tests/PrivateCups.h"
#include "platform/gdi/Printer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using e2e::kNew, e2e::kPrintSetup, e2e::kPrint, e2e::Menu;

// A new page with a box on it.
const std::string kPage = "wait 300\n" + Menu(kNew, 300) +
                          "menu 33807\ndrag view 100 100 200 160\nwait 200\n";

// Letter on its side, as pdfinfo reports it.
constexpr const char* kLetterLandscape = "792 x 612 pts (letter)";

class PrintSetupRoadTest : public e2e::RoadTest {};

TEST_F(PrintSetupRoadTest, ThePaperChosenInPrintSetupIsThePaperOfTheNextPrint)
{
    const std::string before = Path("before.pdf"), after = Path("after.pdf");
    Play(kPage + "print " + before + "\n" + Menu(kPrint, 300) + "printsetup " +
         std::to_string(DMPAPER_LETTER) + " 1\n" +
         Menu(kPrintSetup, 300) + "print " + after + "\n" + Menu(kPrint, 300) + "answer 7\nquit\n");
    EXPECT_EQ(PdfInfoField(before, "Page size").rfind("595", 0), 0u) << "A4 upright at first";
    EXPECT_EQ(PdfInfoField(after, "Page size"), kLetterLandscape);
}

TEST_F(PrintSetupRoadTest, ThePrinterChosenInPrintSetupIsOfferedByTheNextPrint)
{
    PrivateCups cups;
    if (!cups.Running())
        GTEST_SKIP() << "no print server of our own: " << cups.Error();
    ASSERT_TRUE(cups.AddQueue("Test"));
    Play(kPage + "printsetup " + std::to_string(DMPAPER_LETTER) + " 1 Test\n" + Menu(kPrintSetup, 300) +
         "printok\n" + Menu(kPrint, 300) + "wait 3000\nanswer 7\nquit\n");
    ASSERT_TRUE(cups.WaitForJob("Test"));
    EXPECT_EQ(PdfInfoField(cups.Output("Test"), "Page size"), kLetterLandscape);
}

} // namespace
