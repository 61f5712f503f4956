// The links file reader, the ids the pane gives its groups and links, and what a click opens.
#include "shell/LinksPane.h"
#include "shell/Settings.h"

#include "PaneFixture.h"
#include "BmpBytes.h"

#include "platform/sys/Shell.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestHook.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Reads the whole file as raw bytes for LoadBitmapFromFile.
std::vector<BYTE> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

// Groups as "caption|base|expanded:link>address#image,..." for comparing.
std::string Describe(const std::list<CLinkGroup>& groups)
{
    // Worked example: a group "A" with base "b", expanded 0 and no links gives "A|b|0:;". Each
    // link adds "caption>address#image," and each group ends with ';'.
    std::ostringstream out;
    for (const CLinkGroup& group : groups) {
        out << group.caption << '|' << group.baseAddress << '|' << group.expanded << ':';
        for (const CLinkItem& link : group.links)
            out << link.caption << '>' << link.address << '#' << link.image << ',';
        out << ';';
    }
    return out.str();
}

class LinksPaneTest : public PaneTest {
protected:
    void SetUp() override
    {
        PaneTest::SetUp();
        web = home + "/web";
        SetSettingString(Setting::WebDirectory, web.c_str());
    }
    void TearDown() override
    {
        // The pane is destroyed before its parent window.
        pane.DestroyWindow();
        parent.DestroyWindow();
        PaneTest::TearDown();
    }
    // Creates a 300 by 400 top window, then the pane as its child, and attaches the pane. Each
    // step is asserted.
    void Build()
    {
        ASSERT_TRUE(parent.CreateEx(0, PlainClass(), "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 400, nullptr, nullptr));
        ASSERT_TRUE(pane.CreateEx(0, PlainClass(), "", WS_CHILD, CRect(), &parent, 0));
        ASSERT_TRUE(pane.AttachToPane(nullptr));
    }
    // Sends the same notification the panel sends for a clicked link. The id is carried by a stack
    // item, so an id that no link has, such as 999, can also be sent.
    void Click(UINT id)
    {
        CXTPTaskItem item(&pane.GetTaskPanel(), TaskItemLink, id);
        pane.SendMessage(WM_XTP_TASKPANELNOTIFY, TaskPanelItemClick, reinterpret_cast<LPARAM>(&item));
    }

    std::string web;
    CWnd parent;
    CLinksPane pane;
};

// The first line is the group count. Each group line holds caption, base address, link count and
// an optional expanded flag, and is followed by its links, each with caption, address and image.
// Start has two links; Help has two and the flag 0.
constexpr const char* kTwoGroups = "2\n"
                                   "\"Start\",\"https://a.example/\",2\n"
                                   "\"Intro\",\"intro.html\",0\n"
                                   "\"Tour\",\"tour.html\",1\n"
                                   "\"Help\",\"https://b.example/\",2,0\n"
                                   "\"FAQ\",\"faq\",2\n"
                                   "\"Run\",\"/bin/sh\",3\n";

TEST_F(LinksPaneTest, TheReaderAcceptsGoodFilesAndRejectsMalformedOnesWhole)
{
    struct Case {
        const char* name;
        const char* text;
        BOOL ok;
        const char* groups;
    };
    // Traced rules: a group's third number is its link count and an absent fourth number means
    // expanded. A link's non-numeric image ("x") reads as 0. A count at or below 0 gives no links.
    // Lines past the promised groups are not read.
    const Case cases[] = {
        {"zero groups", "0\n", TRUE, ""},
        {"negative count", "-2\n\"A\",\"b\",1\n", TRUE, ""},
        {"empty first line", "\n1\n\"A\",\"b\",0\n", FALSE, ""},
        {"empty file", "", FALSE, ""},
        {"flag absent is expanded", "1\n\"A\",\"http://x/\",1\n\"L\",\"p\",4\n", TRUE, "A|http://x/|1:L>p#4,;"},
        {"flag 0 collapses", "1\n\"A\",\"b\",0,0\n", TRUE, "A|b|0:;"},
        {"a fourth number changes nothing", "1\n\"A\",\"b\",1\n\"L\",\"p\",4,9\n", TRUE, "A|b|1:L>p#4,;"},
        {"blanks and spaces are skipped", "  1  \n\n\t\"A\",\"b\",1  \n\n  \"L\",\"p\",x\n", TRUE, "A|b|1:L>p#0,;"},
        {"a count below 1 has no links", "2\n\"A\",\"b\",-1\n\"C\",\"d\",0\n", TRUE, "A|b|1:;C|d|1:;"},
        {"text after the last group is not read", "1\n\"A\",\"b\",0\ngarbage\n", TRUE, "A|b|1:;"},
        {"more links promised than follow", "1\n\"A\",\"b\",3\n\"L\",\"p\",1\n", FALSE, ""},
        {"more groups promised than follow", "2\n\"A\",\"b\",0\n", FALSE, ""},
        {"a group without its quote", "1\nA\",\"b\",0\n", FALSE, ""},
        {"a group without the caption end", "1\n\"A\",b\",0\n", FALSE, ""},
        {"a link without the address end", "1\n\"A\",\"b\",1\n\"L\",\"p 1\n", FALSE, ""},
        {"a huge link count ends at the file's end", "1\n\"A\",\"b\",99999999999\n", FALSE, ""},
    };
    // Every case rewrites the same file into a fresh list. Groups are compared only when the
    // reader returns TRUE.
    for (const Case& c : cases) {
        const std::string path = home + "/urls.txt";
        WriteFile(path, c.text);
        std::list<CLinkGroup> groups;
        EXPECT_EQ(ReadLinkFile(path.c_str(), groups), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(Describe(groups), c.groups) << c.name;
        }
    }
    std::list<CLinkGroup> groups;
    // A file that does not exist is refused.
    EXPECT_FALSE(ReadLinkFile((home + "/missing.txt").c_str(), groups));
}

TEST_F(LinksPaneTest, GroupsAndLinksAreNumberedInFileOrderFrom200000)
{
    WriteFile(web + "/urls.txt", kTwoGroups);
    Build();
    CXTPTaskPanel& panel = pane.GetTaskPanel();
    ASSERT_EQ(panel.GetGroupCount(), 2);
    EXPECT_EQ(panel.GetAt(0)->GetID(), 200000u);
    EXPECT_EQ(std::string(panel.GetAt(0)->GetCaption()), "Start");
    EXPECT_TRUE(panel.GetAt(0)->IsExpanded());
    EXPECT_EQ(panel.GetAt(0)->GetAt(1)->GetID(), 200002u);
    EXPECT_EQ(panel.GetAt(0)->GetAt(1)->GetIconIndex(), 1);
    EXPECT_EQ(panel.GetAt(1)->GetID(), 200003u);
    EXPECT_FALSE(panel.GetAt(1)->IsExpanded());
    EXPECT_EQ(panel.GetAt(1)->GetAt(1)->GetID(), 200005u);
    EXPECT_EQ(std::string(pane.GetLinkAddress(200001)), "https://a.example/intro.html");
    EXPECT_EQ(std::string(pane.GetLinkAddress(200004)), "https://b.example/faq");
    // A group id has no address.
    EXPECT_TRUE(pane.GetLinkAddress(200003).IsEmpty());
}

TEST_F(LinksPaneTest, AClickOpensOnlyAWebLinkWithTheDesktopHandler)
{
    WriteFile(web + "/urls.txt", kTwoGroups);
    Build();
    Click(200002);
    // Only the link click launches anything. The address is the last argument of the recorded
    // launch.
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].back(), "https://a.example/tour.html");
    Click(200000);
    Click(200003);
    Click(999);
    EXPECT_EQ(launches.size(), 1u) << "group captions and unknown ids open nothing";
}

TEST_F(LinksPaneTest, OnlyWebAndMailAddressesAreOpened)
{
    // The group's base is empty. Link 200001 is "/bin/sh" and 200002 is a mailto address, and only
    // the mailto address is opened.
    WriteFile(web + "/urls.txt", "1\n\"Local\",\"\",2\n\"Run\",\"/bin/sh\",0\n\"Mail\",\"mailto:a@b.example\",0\n");
    Build();
    Click(200001);
    EXPECT_TRUE(launches.empty()) << "a program named by the file is not started";
    Click(200002);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].back(), "mailto:a@b.example");
}

TEST_F(LinksPaneTest, AddressesWithoutASchemeOpenTheProgramsOwnHelpPagesInItsHelpWindow)
{
    // With an empty base, "index.html" has no scheme, so its address becomes the help folder plus
    // "/index.html".
    WriteFile(web + "/urls.txt", "1\n\"Help\",\"\",2\n\"Contents\",\"index.html\",6\n\"Gone\",\"gone.html\",0\n");
    Build();
    const std::string contents = std::string(GetHelpFolder()) + "/index.html";
    EXPECT_EQ(std::string(pane.GetLinkAddress(200001)), contents);
    Click(200001);
    EXPECT_TRUE(launches.empty()) << "not the desktop's viewer";
    CHelpWindow* window = CHelpWindow::Current();
    ASSERT_NE(window, nullptr);
    CString title;
    window->GetWindowText(title);
    EXPECT_EQ(std::string(title), "Vantrel Help");
    // The window is closed so the check after the next click sees only what that click opened.
    window->DestroyWindow();
    Click(200002);
    EXPECT_TRUE(launches.empty());
    EXPECT_EQ(CHelpWindow::Current(), nullptr) << "a missing page opens nothing";
}

// What the program ships: every link is a web address or one of its own pages, and every
// link's icon is a cell of the shipped strip.
TEST(ShippedLinks, EveryLinkReachesAShippedPageAndHasItsIcon)
{
    // Reads the shipped links file and icon strip from the folder VANTREL_SHIPPED names.
    const std::string shipped = VANTREL_SHIPPED;
    std::list<CLinkGroup> groups;
    ASSERT_TRUE(ReadLinkFile((shipped + "/Web/urls.txt").c_str(), groups));
    ASSERT_FALSE(groups.empty());
    const std::vector<BYTE> icons = ReadBytes(shipped + "/Web/icons.bmp");
    HBITMAP strip = LoadBitmapFromFile(&icons);
    ASSERT_NE(strip, nullptr);
    // GetObject fills the width and height before DeleteObject frees the bitmap. The strip must be
    // one 16-pixel row of whole 16-pixel cells.
    BITMAP info {};
    ::GetObject(strip, sizeof info, &info);
    ::DeleteObject(strip);
    EXPECT_EQ(info.bmHeight, 16);
    EXPECT_EQ(info.bmWidth % 16, 0);
    for (const CLinkGroup& group : groups)
        for (const CLinkItem& link : group.links) {
            const std::string address = std::string(group.baseAddress + link.address);
            // An address without a scheme must be a file under the shipped Help folder; any other
            // must be classed as a web address.
            if (AddressScheme(address.c_str()).empty())
                EXPECT_TRUE(std::filesystem::is_regular_file(shipped + "/Help/" + address)) << address;
            else
                EXPECT_EQ(ClassifyShellTarget(address.c_str()), ShellTarget::webAddress) << address;
            // Each link's image must index a cell that exists: for a 48-pixel strip, 0 to 2.
            EXPECT_GE(link.image, 0) << address;
            EXPECT_LT(link.image, info.bmWidth / 16) << address;
        }
}

TEST_F(LinksPaneTest, AMalformedFileLeavesThePanelWithoutGroups)
{
    // The file promises two groups but holds one, so it is malformed, the panel gets no groups,
    // and 200001 opens nothing.
    WriteFile(web + "/urls.txt", "2\n\"Start\",\"https://a.example/\",1\n\"Intro\",\"intro.html\",0\n");
    Build();
    EXPECT_EQ(pane.GetTaskPanel().GetGroupCount(), 0);
    Click(200001);
    EXPECT_TRUE(launches.empty());
}

TEST_F(LinksPaneTest, IconsComeFromTheStripOfSixteenPixelCells)
{
    WriteFile(web + "/urls.txt", "0\n");
    // A strip 48 pixels wide and 16 high holds 48 / 16 = 3 cells.
    const std::vector<BYTE> strip = MakeBmp(48, 16, [](int x, int) { return x < 16 ? RGB(0, 255, 0) : RGB(200, 0, 0); });
    WriteFile(web + "/icons.bmp", std::string(strip.begin(), strip.end()));
    Build();
    EXPECT_EQ(pane.GetImageCount(), 3);
}

// A strip of 55 bytes whose header claims far more pixels, or none that can be drawn, is
// refused before anything is made of it, and the user is told of the damaged file once.
TEST_F(LinksPaneTest, ADamagedStripIsRefusedAndNamed)
{
    struct Case {
        const char* name;
        int32_t width, height;
        uint16_t bits;
        uint32_t compression, sizeImage;
    };
    const Case cases[] = {
        {"rows past 32 bits", 0x7FFFFFFF, 4, 32, BI_RGB, 0},
        {"a depth of 0", 13000, 13000, 0, BI_RGB, 0},
        {"runs over more pixels than a picture may have", 13000, 13000, 8, BI_RLE8, 1},
        {"rows past the file's end", 40, 40, 24, BI_RGB, 0},
    };
    std::vector<BYTE> strip;
    for (const Case& c : cases) {
        // Each case starts from a valid 1 by 1 file cut to 55 bytes. The header fields are then
        // overwritten at their standard info-header offsets: width 18, height 22, bit count 28,
        // compression 30 and image size 34.
        strip = SolidBmp(1, 1, RGB(0, 0, 255));
        strip.resize(55);
        std::memcpy(&strip[18], &c.width, 4);
        std::memcpy(&strip[22], &c.height, 4);
        std::memcpy(&strip[28], &c.bits, 2);
        std::memcpy(&strip[30], &c.compression, 4);
        std::memcpy(&strip[34], &c.sizeImage, 4);
        EXPECT_EQ(LoadBitmapFromFile(&strip), nullptr) << c.name;
    }
    // The strip left from the last case, rows past the file's end, is the one the pane is given.
    WriteFile(web + "/urls.txt", "0\n");
    WriteFile(web + "/icons.bmp", std::string(strip.begin(), strip.end()));
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    const int shown = UiTestHook::MessageBoxCount();
    // The pane is built after this call, and the box count is checked after Build and again after
    // a second pane.
    ReportDamagedLinksPicture();
    Build();
    EXPECT_EQ(pane.GetImageCount(), 0);
    EXPECT_EQ(UiTestHook::MessageBoxCount(), shown + 1);
    EXPECT_NE(UiTestHook::LastMessageBoxText().find(web + "/icons.bmp"), std::string::npos)
        << UiTestHook::LastMessageBoxText();
    // A second pane in the same parent reads the same damaged strip but adds no box.
    CLinksPane again;
    ASSERT_TRUE(again.CreateEx(0, PlainClass(), "", WS_CHILD, CRect(), &parent, 0));
    ASSERT_TRUE(again.AttachToPane(nullptr));
    EXPECT_EQ(UiTestHook::MessageBoxCount(), shown + 1) << "the user is told once";
    again.DestroyWindow();
}

} // namespace
