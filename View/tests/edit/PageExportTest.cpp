// The page exported as a web page with an image map, as JPEG, TIFF and BMP pictures and as a
// PDF file, each read back with outside tools or libraries.
#include "EditViewFixture.h"
#include "View/tests/PdfInfo.h"

#include "View/PageExport.h"
#include "View/PageExportHost.h"
#include "View/PageExportPicture.h"
#include "objects/GroupInfo.h"
#include "objects/HyperDrawOb.h"
#include "objects/kinds/TextGen.h"
#include "piclib/common/PLAnyBmp.h"
#include "piclib/common/PLAnyPicDecoder.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Dc.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MDIFrameWnd.h"

#include "platform/sys/tests/TestFiles.h"

#include <tiffio.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr COLORREF kExportRed = RGB(200, 0, 0), kExportBlue = RGB(0, 0, 200),
                   kExportWhite = RGB(255, 255, 255);

// Each start tag of an HTML file as Python's parser reads it: "tag name=value name=value",
// attributes in file order with entities resolved.
std::string ParsedTags(const std::string& htmlPath)
{
    // Prints one line per start tag as "tag name=value …" and the text of the title as
    // "title-text=…". convert_charrefs resolves entities, so escaped quotes and ampersands in
    // attributes come out as the plain characters. The file is read as cp1252 to match the charset
    // the page declares.
    const std::string script = R"(
import sys
from html.parser import HTMLParser
class Tags(HTMLParser):
    def handle_starttag(self, tag, attrs):
        print(' '.join([tag] + ['%s=%s' % (k, v) for k, v in attrs]))
    def handle_data(self, data):
        if self.lasttag == 'title' and data.strip():
            print('title-text=' + data)
Tags(convert_charrefs=True).feed(open(sys.argv[1], encoding='cp1252').read())
)";
    // The script is written next to the HTML file, so each test's folder holds its own copy.
    const std::string scriptPath = htmlPath + ".py";
    std::ofstream(scriptPath) << script;
    return CommandOutput("python3 '" + scriptPath + "' '" + htmlPath + "'");
}

// A picture decoded to 32 bits per pixel, so At can read any row as an array of PLPixel32.
struct Decoded {
    int width = 0;
    int height = 0;
    PLAnyBmp bitmap;
    COLORREF At(int x, int y) const
    {
        // Row y is taken from the bitmap's line table and offset by x pixels; coordinates must lie
        // inside width and height.
        const auto* pixel = reinterpret_cast<const PLPixel32*>(bitmap.GetLine(y)) + x;
        return RGB(pixel->r, pixel->g, pixel->b);
    }
};

// The decoder throws on an unreadable or missing file. Decode then returns false and leaves width
// and height at 0.
bool Decode(const std::string& path, Decoded& decoded)
{
    try {
        PLAnyPicDecoder decoder;
        decoder.MakeBmpFromFile(path.c_str(), &decoded.bitmap, 32);
    } catch (...) {
        return false;
    }
    decoded.width = decoded.bitmap.GetWidth();
    decoded.height = decoded.bitmap.GetHeight();
    return true;
}

// Compares each channel on its own within the tolerance, which allows for JPEG and scaling noise:
// RGB(200,0,0) and RGB(180,10,5) pass at 24, RGB(170,0,0) does not.
bool Near(COLORREF a, COLORREF b, int tolerance = 24)
{
    auto near = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    return near(GetRValue(a), GetRValue(b)) && near(GetGValue(a), GetGValue(b)) && near(GetBValue(a), GetBValue(b));
}

// Horizontal logical DPI of the screen DC, passed to renders so a picture at 100 % matches the
// pixels the view shows.
int ScreenDpi()
{
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

// Stands in for the options dialog: hands back the settings of the test, rendered the way the
// dialog renders them.
class FakeExportHost : public CPageExportHost {
public:
    // Records the caption and returns FALSE when cancel is set, which the export treats as a
    // cancelled dialog. Otherwise it copies the test's settings into options and renders the page
    // at their zoom and the screen DPI. A refused render therefore ends the export as well.
    BOOL RunExportOptions(CHyperRunView* view, const CString& caption, CExportOptions& options) override
    {
        captions.push_back(static_cast<LPCTSTR>(caption));
        if (cancel)
            return FALSE;
        options = settings;
        double megabytes = 0;
        const CPageRenderRequest request{settings.zoomText, ExportZoomFactor(settings.zoomText), ScreenDpi()};
        return RenderPagePicture(*view, request, options, megabytes);
    }
    void BeginProgress(int, int, int, UINT captionId) override { progress.push_back(captionId); }

    CExportOptions settings;
    bool cancel = false;
    std::vector<std::string> captions;
    std::vector<UINT> progress;
};

class PageExportTest : public EditViewTest {
protected:
    // The fake host is registered after the base fixture has built the view and unregistered
    // before the view is torn down, so every export in between reaches it.
    void SetUp() override
    {
        EditViewTest::SetUp();
        SetPageExportHost(&host);
    }
    void TearDown() override
    {
        SetPageExportHost(nullptr);
        EditViewTest::TearDown();
    }

    CHyperOb* AddFilled(const CRect& rect, COLORREF color, const char* url)
    {
        CHyperOb* object = AddBorder(rect);
        object->BackColor = color;
        object->SetURL(url);
        return object;
    }
    // Red at (20,20)-(80,60) with a link, blue at (100,30)-(160,90) with a link on top, an
    // unlinked one at (170,10)-(190,30): the page is 190 x 90.
    void AddLinkedPage()
    {
        // The URL holds "&" and quotes to check that they survive HTML escaping. The second object
        // has no URL, so it gets no area.
        AddFilled({20, 20, 80, 60}, kExportRed, "https://a.example/?x=1&y=\"2\"");
        AddFilled({170, 10, 190, 30}, kExportRed, "");
        AddFilled({100, 30, 160, 90}, kExportBlue, "mailto:b@example.org");
        // Lets the view finish painting before tests compare its pixels.
        Pump();
    }
    std::string Path(const char* name) const { return folder + "/" + name; }
    void SaveAsWebsite(const std::string& path)
    {
        UiTestHook::QueueFileDialogAnswer(path);
        view->SendMessage(WM_COMMAND, CMyView::CmdSaveAsWebsite);
    }
    void ExportGraphic(const std::string& path)
    {
        UiTestHook::QueueFileDialogAnswer(path);
        view->SendMessage(WM_COMMAND, CMyView::CmdExportGraphic);
    }

    FakeExportHost host;
};

// As the table expects, a trailing "%" is optional and leading spaces and decimals parse. A zero
// or unreadable text falls back to 1.0, and a minus sign is dropped: "-50%" gives 0.5.
TEST(PageExportNames, ZoomTextBecomesAFactor)
{
    const struct {
        const char* text;
        double factor;
    } cases[] = {{"100%", 1.0}, {"100", 1.0}, {"50%", 0.5}, {"150", 1.5}, {"0%", 1.0},
                 {"-50%", 0.5}, {"zoom", 1.0}, {"", 1.0}, {" 25%", 0.25}, {"12.5%", 0.125}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ExportZoomFactor(c.text), c.factor) << c.text;
}

// With a path, only the last extension is dropped, so the dot in "ann.d" or "week.plan" stays.
// Without a path, the title is used and each character not allowed in a file name becomes "_".
TEST(PageExportNames, BaseNameDropsTheExtensionOrCleansTheTitle)
{
    const struct {
        const char* path;
        const char* title;
        const char* base;
    } cases[] = {
        {"/home/ann/plan.trn", "plan.trn", "/home/ann/plan"},
        {"/home/ann/week.plan.trn", "", "/home/ann/week.plan"},
        {"/home/ann.d/plan", "plan", "/home/ann.d/plan"},
        {"", "a/b", "a_b"},
        {"", "q\\u:e*s?t<i>o|n\"s", "q_u_e_s_t_i_o_n_s"},
    };
    for (const auto& c : cases) {
        CDocument document;
        document.SetTitle(c.title);
        // An empty path leaves the document without a path name, so ExportBaseName has to fall
        // back to the title.
        if (*c.path)
            document.SetPathName(c.path, FALSE);
        EXPECT_EQ(std::string(ExportBaseName(document)), c.base) << c.path << " " << c.title;
    }
}

TEST_F(PageExportTest, AWebPageHasOneAreaPerLinkInPageOrderAndItsPicture)
{
    AddLinkedPage();
    const std::string page = Path("plan.html");
    SaveAsWebsite(page);

    ASSERT_TRUE(fs::exists(page));
    EXPECT_EQ(host.captions, std::vector<std::string>{"Save as Website"});
    const std::string bytes = ReadText(page);
    // Every line feed in the written page must be preceded by a carriage return.
    for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        ASSERT_EQ(bytes[at - 1], '\r') << "a line break without CR at " << at;
    // Areas appear in reverse of the order the objects were added, so the blue object on top comes
    // first. The unlinked object gets none, and the image takes the page size, 190 x 90, at 100 %.
    EXPECT_EQ(ParsedTags(page),
              "html\nhead\nmeta http-equiv=Content-Type content=text/html; charset=windows-1252\n"
              "meta name=GENERATOR content=Korvane Vantrel Q8\ntitle\ntitle-text=plan\nbody\np\n"
              "map name=TarnMap\n"
              "area href=mailto:b@example.org shape=rect coords=100 ,30 ,160 ,90\n"
              "area href=https://a.example/?x=1&y=\"2\" shape=rect coords=20 ,20 ,80 ,60\n"
              "img border=0 src=plan.jpg alt=plan usemap=#TarnMap width=190 height=90\n");

    Decoded picture;
    ASSERT_TRUE(Decode(Path("plan.jpg"), picture));
    EXPECT_EQ(picture.width, 190);
    EXPECT_EQ(picture.height, 90);
    // Inside each object and beside them, as the view shows the page at 100 %, off the grid.
    for (POINT at : {POINT{53, 43}, POINT{133, 63}, POINT{93, 77}, POINT{5, 5}}) {
        const COLORREF screen = UiTestHook::PixelAt(view->m_hWnd, at);
        EXPECT_TRUE(Near(picture.At(at.x, at.y), screen))
            << at.x << "," << at.y << " picture " << std::hex << picture.At(at.x, at.y) << " screen " << screen;
    }
    EXPECT_TRUE(Near(picture.At(50, 40), kExportRed));
    EXPECT_TRUE(Near(picture.At(130, 60), kExportBlue));
    EXPECT_TRUE(Near(picture.At(5, 5), kExportWhite));
}

// At 50 % each coordinate is halved: blue (100,30,160,90) becomes 50,15,80,45, red (20,20,80,60)
// becomes 10,10,40,30, and the 190 x 90 page becomes 95 x 45.
TEST_F(PageExportTest, TheZoomScalesTheMapAndThePicture)
{
    AddLinkedPage();
    host.settings.zoomText = "50%";
    host.settings.format = "BMP";
    SaveAsWebsite(Path("half.html"));

    const std::string tags = ParsedTags(Path("half.html"));
    EXPECT_NE(tags.find("coords=50 ,15 ,80 ,45\n"), std::string::npos) << tags;
    EXPECT_NE(tags.find("coords=10 ,10 ,40 ,30\n"), std::string::npos) << tags;
    EXPECT_NE(tags.find("src=half.bmp alt=half usemap=#TarnMap width=95 height=45\n"), std::string::npos) << tags;
    Decoded picture;
    ASSERT_TRUE(Decode(Path("half.bmp"), picture));
    EXPECT_EQ(picture.width, 95);
    EXPECT_EQ(picture.height, 45);
    EXPECT_TRUE(Near(picture.At(25, 20), kExportRed));
    EXPECT_TRUE(Near(picture.At(65, 30), kExportBlue));
}

// Without any linked object there is no map element and no usemap attribute; the picture still
// gets the TIFF extension.
TEST_F(PageExportTest, APageWithoutLinksHasNoMap)
{
    AddFilled({10, 10, 50, 40}, kExportRed, "");
    host.settings.format = "TIFF";
    SaveAsWebsite(Path("plain.html"));

    const std::string tags = ParsedTags(Path("plain.html"));
    EXPECT_EQ(tags.find("map"), std::string::npos) << tags;
    EXPECT_NE(tags.find("img border=0 src=plain.tiff alt=plain width=50 height=40\n"), std::string::npos) << tags;
    EXPECT_TRUE(fs::exists(Path("plain.tiff")));
}

// The member has no group info of its own, so it takes the URL of the owner, which holds the
// group's info. The orphan's group 5 has no holder, and it gets no area at all.
TEST_F(PageExportTest, GroupMembersLinkToTheUrlOfTheMemberHoldingTheGroup)
{
    CHyperOb* member = AddFilled({10, 10, 30, 30}, kExportRed, "https://member.example/");
    CHyperOb* owner = AddFilled({40, 10, 60, 30}, kExportRed, "https://owner.example/");
    CHyperOb* orphan = AddFilled({70, 10, 90, 30}, kExportRed, "https://orphan.example/");
    // Both objects share group 4, so the owner's group info also covers the member.
    member->GroupID = owner->GroupID = 4;
    owner->SetOwnGroupInfo(owner->CreateGroupInfo());
    orphan->GroupID = 5;

    EXPECT_EQ(std::string(BuildImageMapAreas(view->GetObjects(), 1.0)),
              "<area href=\"https://owner.example/\" shape=\"rect\" coords=\"40 ,10 ,60 ,30\">\n"
              "<area href=\"https://owner.example/\" shape=\"rect\" coords=\"10 ,10 ,30 ,30\">");
}

// A folder at the picture's path makes writing the picture fail; the HTML must then not be
// written, and the one message box must name the picture file.
TEST_F(PageExportTest, AFailedPictureWritesNoPageAndTellsTheUser)
{
    AddLinkedPage();
    // A folder where the picture should go.
    fs::create_directories(Path("plan.jpg"));
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    SaveAsWebsite(Path("plan.html"));

    EXPECT_FALSE(fs::exists(Path("plan.html")));
    EXPECT_EQ(UiTestHook::MessageBoxCount(), 1);
    EXPECT_NE(UiTestHook::LastMessageBoxText().find("plan.jpg"), std::string::npos) << UiTestHook::LastMessageBoxText();
}

TEST_F(PageExportTest, CancellingAnyDialogWritesNothing)
{
    AddLinkedPage();
    // An empty answer cancels the file dialog, so the options host is never asked.
    SaveAsWebsite("");
    EXPECT_TRUE(host.captions.empty());
    // From here on the options dialog cancels, after the file dialog has supplied a name.
    host.cancel = true;
    SaveAsWebsite(Path("plan.html"));
    view->SendMessage(WM_COMMAND, CMyView::CmdExportGraphic);
    EXPECT_EQ(host.captions, (std::vector<std::string>{"Save as Website", "Export Graphic"}));
    EXPECT_EQ(UiTestHook::MessageBoxCount(), 0);
    EXPECT_FALSE(fs::exists(Path("plan.html")));
    EXPECT_FALSE(fs::exists(Path("plan.jpg")));
}

// Quality 95 must give a larger file than quality 10, and both must still decode. The coarse file
// is allowed 48 per channel of colour error at the red sample.
TEST_F(PageExportTest, JpegQualityChangesTheFileAndBothDecode)
{
    AddLinkedPage();
    host.settings.jpegQuality = 95;
    ExportGraphic(Path("fine.jpg"));
    host.settings.jpegQuality = 10;
    ExportGraphic(Path("coarse.jpg"));

    EXPECT_GT(fs::file_size(Path("fine.jpg")), fs::file_size(Path("coarse.jpg")));
    for (const char* name : {"fine.jpg", "coarse.jpg"}) {
        Decoded picture;
        ASSERT_TRUE(Decode(Path(name), picture)) << name;
        EXPECT_EQ(picture.width, 190) << name;
        EXPECT_TRUE(Near(picture.At(50, 40), kExportRed, 48)) << name;
    }
    // Each export reports the same two progress captions in the same order, once per file.
    EXPECT_EQ(host.progress, (std::vector<UINT>{153, 159, 153, 159}));
}

TEST_F(PageExportTest, TiffKeepsTheChosenCompression)
{
    AddLinkedPage();
    host.settings.format = "TIFF";
    for (WORD compression : {WORD(COMPRESSION_NONE), WORD(COMPRESSION_PACKBITS)}) {
        host.settings.tiffCompression = compression;
        // The compression code goes into the file name, so each loop pass writes its own file.
        const std::string path = Path(("page" + std::to_string(compression) + ".tif").c_str());
        ExportGraphic(path);
        TIFF* tif = TIFFOpen(path.c_str(), "r");
        ASSERT_NE(tif, nullptr) << path;
        uint16_t stored = 0;
        uint32_t width = 0, height = 0;
        TIFFGetField(tif, TIFFTAG_COMPRESSION, &stored);
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
        std::vector<uint32_t> raster(size_t(width) * height);
        // TOPLEFT orientation makes row 0 the top of the page, so index 40 * width + 50 is pixel
        // (50, 40) inside the red object.
        const int read = TIFFReadRGBAImageOriented(tif, width, height, raster.data(), ORIENTATION_TOPLEFT, 0);
        TIFFClose(tif);
        EXPECT_EQ(stored, compression);
        EXPECT_EQ(width, 190u);
        EXPECT_EQ(height, 90u);
        ASSERT_TRUE(read);
        const uint32_t red = raster[40 * width + 50];
        // TIFF without compression or with PackBits is lossless, so the red must match exactly.
        EXPECT_TRUE(Near(RGB(TIFFGetR(red), TIFFGetG(red), TIFFGetB(red)), kExportRed, 0));
    }
}

TEST_F(PageExportTest, BmpIsTheFileHeaderFollowedByThePicture)
{
    AddLinkedPage();
    host.settings.format = "BMP";
    // Filled by the second render below and compared byte for byte with the file.
    CExportOptions shown;
    host.settings.zoomText = "100";
    ExportGraphic(Path("page.bmp"));

    // The picture the export wrote, made again the same way.
    double megabytes = 0;
    ASSERT_TRUE(RenderPagePicture(*view, {"100", 1.0, ScreenDpi()}, shown, megabytes));
    HGLOBAL dib = shown.picture.GetHandle();
    const auto* block = static_cast<const BYTE*>(GlobalLock(dib));
    const std::string picture(reinterpret_cast<const char*>(block), GlobalSize(dib));
    GlobalUnlock(dib);
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(picture.data());
    ASSERT_EQ(header->biWidth, 190);
    // True colour without a colour table: the rows follow the 40-byte header.
    ASSERT_EQ(header->biBitCount, 24);
    // The file size is the 14-byte file header plus the packed picture, header and rows, and is
    // written in the machine's byte order.
    const uint32_t fileSize = uint32_t(14 + picture.size());
    const std::string fileHeader = std::string("BM") +
        std::string(reinterpret_cast<const char*>(&fileSize), 4) +  // file size
        std::string(4, '\0') +                                       // reserved
        std::string("\x36\0\0\0", 4);                                // rows start after 14 + 40 bytes
    EXPECT_EQ(ReadText(Path("page.bmp")), fileHeader + picture);
}

TEST_F(PageExportTest, EveryFailedGraphicIsReported)
{
    AddLinkedPage();
    const struct {
        const char* format;
        const char* file;
    } cases[] = {{"JPEG", "missing/page.jpg"}, {"TIFF", "missing/page.tif"}, {"BMP", "missing/page.bmp"}};
    for (const auto& c : cases) {
        // The hook is reset on each pass so counts and texts come only from this format's export.
        UiTestHook::Reset();
        UiTestHook::QueueMessageBoxAnswer(IDOK);
        host.settings.format = c.format;
        // A folder that is not there: the picture cannot be written.
        ExportGraphic(Path(c.file));
        // Each failure gives exactly one message box with the error icon. The export must not
        // create the missing folder.
        EXPECT_EQ(UiTestHook::MessageBoxCount(), 1) << c.format;
        EXPECT_EQ(UiTestHook::LastMessageBoxStyle() & MB_ICONERROR, UINT(MB_ICONERROR)) << c.format;
        EXPECT_FALSE(fs::exists(Path("missing"))) << c.format;
    }
}

TEST_F(PageExportTest, APictureOfTheScreenResolutionHasThePageSizeAndATooLargeOneIsRefused)
{
    AddLinkedPage();
    CExportOptions options;
    double megabytes = 0;
    // At 100 % and screen DPI the picture matches the 190 x 90 page.
    ASSERT_TRUE(RenderPagePicture(*view, {"100%", 1.0, ScreenDpi()}, options, megabytes));
    EXPECT_EQ(options.picture.GetSize(), CSize(190, 90));
    EXPECT_EQ(options.pictureWidth, 190);
    // At 200 % with half the DPI the rendered picture stays 190 x 90, while the reported picture
    // size doubles to 380 x 180.
    ASSERT_TRUE(RenderPagePicture(*view, {"200%", 2.0, ScreenDpi() / 2}, options, megabytes));
    EXPECT_EQ(options.picture.GetSize(), CSize(190, 90));
    EXPECT_EQ(options.pictureWidth, 380);
    EXPECT_EQ(options.pictureHeight, 180);

    // A 30000-pixel square at 400 % and twice the screen DPI would be 30000 × 4 × 2 = 240000
    // pixels per side. At 32 bits each that is about 219726 MB, which the render refuses.
    AddFilled({0, 0, 30000, 30000}, kExportRed, "");
    EXPECT_FALSE(RenderPagePicture(*view, {"400%", 4.0, 2 * ScreenDpi()}, options, megabytes));
    EXPECT_NEAR(megabytes, 32.0 * 240000 * 240000 / 8 / 1048576, 1);
    // The refused render keeps the previous picture and leaves the view's zoom at 100.
    EXPECT_EQ(options.picture.GetSize(), CSize(190, 90));
    EXPECT_EQ(view->GetZoom(), 100);
}

TEST_F(PageExportTest, APdfOfATwoPageDocumentHasBothPagesWithTheirTexts)
{
    AddFilled({20, 20, 120, 80}, kExportRed, "");
    auto* text = new CTextGen;
    CRect textRect(20, 100, 300, 130);
    text->Init(view, &textRect, TRUE);
    text->SetText("Quarterly roadmap");
    ASSERT_TRUE(view->AddObject(text, FALSE, TRUE));
    text->Deselect(TRUE);
    // A second page of the same document.
    CFrameWnd* second = docTemplate->CreateNewFrame(doc, nullptr);
    ASSERT_NE(second, nullptr);
    docTemplate->InitialUpdateFrame(second, doc);
    POSITION pos = doc->GetFirstViewPosition();
    // The first view is skipped, so the next one is the page in the new frame.
    doc->GetNextView(pos);
    auto* page2 = dynamic_cast<CMyView*>(doc->GetNextView(pos));
    ASSERT_NE(page2, nullptr);
    auto* text2 = new CTextGen;
    text2->Init(page2, &textRect, TRUE);
    text2->SetText("Second worksheet");
    ASSERT_TRUE(page2->AddObject(text2, FALSE, TRUE));
    // The first page in front, as the user exports it.
    main->MDIActivate(frame);
    Pump();

    const std::string pdf = Path("plan.pdf");
    UiTestHook::QueueFileDialogAnswer(pdf);
    view->SendMessage(WM_COMMAND, CMyView::CmdExportPdf);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(PdfInfoField(pdf, "Pages"), "2");
    const std::string texts = CommandOutput("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(texts.find("Quarterly roadmap"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Second worksheet"), std::string::npos) << texts;

    // Page 1 at the screen's resolution: the red object where the view shows it.
    const std::string raster = Path("page");
    // pdftoppm names the file for page 1 "page-1.png". Rendering it at the screen DPI lets the PDF
    // page be compared with the view pixel for pixel, within 40 per channel.
    CommandOutput("pdftoppm -r " + std::to_string(ScreenDpi()) + " -f 1 -l 1 -png '" + pdf + "' '" + raster + "'");
    Decoded page;
    ASSERT_TRUE(Decode(raster + "-1.png", page));
    for (POINT at : {POINT{73, 53}, POINT{155, 55}})
        EXPECT_TRUE(Near(page.At(at.x, at.y), UiTestHook::PixelAt(view->m_hWnd, at), 40)) << at.x << "," << at.y;
    EXPECT_TRUE(Near(page.At(70, 50), kExportRed, 40));
}

} // namespace
