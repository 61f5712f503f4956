// Inserting a picture as a user does it: the bitmap tool opens the Edit Bitmap dialog, where
// Load... picks the file and the preview shows it, Clear empties it again, and OK puts the
// picture on the page and into the saved document.
#include "app/tests/Commands.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/MyView.h"
#include "imaging/ExtDib.h"
#include "objects/kinds/BitmapOb.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using e2e::kNew, e2e::Menu, e2e::kGreen;

// Places in the Edit Bitmap dialog, in its own coordinates.
constexpr const char* kLoad = "334 140";
constexpr const char* kClear = "334 167";
constexpr const char* kLink = "298 245";
constexpr const char* kBitmapOk = "334 21";

// A 32-bit picture of one colour as newer programs write it: a 124-byte header with the
// channel masks inside.
std::string MaskedBmp(int width, int height, QRgb colour)
{
    std::string bytes;
    auto put = [&](uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    const uint32_t pixels = uint32_t(width * height * 4);
    bytes += "BM";
    put(14 + 124 + pixels, 4), put(0, 4), put(14 + 124, 4);
    put(124, 4), put(uint32_t(width), 4), put(uint32_t(height), 4), put(1, 2), put(32, 2), put(3, 4);
    put(pixels, 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
    put(0x00FF0000, 4), put(0x0000FF00, 4), put(0x000000FF, 4), put(0xFF000000, 4);
    bytes += std::string(124 - 56, '\0');
    for (int i = 0; i < width * height; ++i)
        put(0xFF000000u | (colour & 0xFFFFFF), 4);
    return bytes;
}

class InsertPictureRoadTest : public e2e::RoadTest {
protected:
    QImage Picture(const std::string& name) const { return QImage(QString::fromStdString(Path(name))); }
    std::string Snapshot(const std::string& target, const std::string& name) const
    {
        return "snapshot " + target + " " + Path(name) + "\n";
    }
    std::string Click(const char* place) const { return std::string("click dialog ") + place + "\nwait 300\n"; }
};

} // namespace

TEST_F(InsertPictureRoadTest, TheBitmapToolLoadsClearsAndInsertsThePictureThroughTheEditBitmapDialog)
{
    // A name with capitals: the picture is loaded by the name as it was chosen.
    QImage file(120, 80, QImage::Format_RGB32);
    file.fill(QColor(kGreen));
    ASSERT_TRUE(file.save(QString::fromStdString(Path("Green.bmp")), "BMP"));
    const std::string load = "file " + Path("Green.bmp") + "\n" + Click(kLoad);
    Play("wait 300\n" + Menu(kNew) + Menu(CMyView::ToolBitmap) + "click view 100 100\nwait 300\n" +
         Snapshot("dialog", "empty.png") + load + Snapshot("dialog", "loaded.png") + Click(kClear) +
         Snapshot("dialog", "cleared.png") + load + Click(kLink) + Click(kBitmapOk) +
         Snapshot("view", "page.png") + Save("inserted.trn") + "quit\n");

    const QImage empty = Picture("empty.png"), loaded = Picture("loaded.png"), cleared = Picture("cleared.png"),
                 page = Picture("page.png");
    ASSERT_FALSE(empty.isNull() || loaded.isNull() || cleared.isNull() || page.isNull());
    EXPECT_EQ(e2e::CountColour(empty, kGreen), 0);
    EXPECT_GT(e2e::CountColour(loaded, kGreen), 2000) << "the preview shows no picture";
    EXPECT_EQ(e2e::CountColour(cleared, kGreen), 0) << "Clear left the picture";
    const e2e::PixelBox shown = e2e::BoxOf(page, kGreen);
    ASSERT_FALSE(shown.Empty()) << "the picture is not on the page";
    EXPECT_EQ(shown.right - shown.left + 1, 120);
    EXPECT_EQ(shown.bottom - shown.top + 1, 80);

    CMyView reader;
    ASSERT_TRUE(e2e::ReadSavedPage(Path("inserted.trn"), reader));
    ASSERT_EQ(reader.GetObjects().GetSize(), 1);
    auto* picture = dynamic_cast<CBitmapOb*>(reader.GetObjectAtIndex(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetPicture().GetDimensions(), CSize(120, 80));
    EXPECT_EQ(picture->GetPicture().m_kind, CExtDib::Embedded) << "the picture is not kept in the document";
}

TEST_F(InsertPictureRoadTest, LoadOpensThirtyTwoBitPicturesWithMasksInTheBrowseFilesDialog)
{
    std::ofstream(Path("Masked.bmp"), std::ios::binary) << MaskedBmp(120, 80, kGreen);
    const e2e::Run run = Play("wait 300\n" + Menu(kNew) + Menu(CMyView::ToolBitmap) + "click view 100 100\nwait 300\n" +
                              "file " + Path("Masked.bmp") + "\n" + Click(kLoad) + Snapshot("dialog", "loaded.png") +
                              Click(kBitmapOk) + Save("masked.trn") + "quit\n");
    const QImage loaded = Picture("loaded.png");
    ASSERT_FALSE(loaded.isNull());
    EXPECT_GT(e2e::CountColour(loaded, kGreen), 2000) << "the preview shows no picture";
    EXPECT_EQ(run.log.find("bad bitmap format"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("file dialog titled Browse Files\n"), std::string::npos) << run.log;
}

// The page keeps a linked picture's place when its file is gone: the object keeps its size,
// shows the placeholder and can be picked.
TEST_F(InsertPictureRoadTest, ALinkedPictureWhoseFileIsGoneShowsThePlaceholderAndCanBePicked)
{
    QImage file(120, 80, QImage::Format_RGB32);
    file.fill(QColor(kGreen));
    ASSERT_TRUE(file.save(QString::fromStdString(Path("Gone.bmp")), "BMP"));
    Play("wait 300\n" + Menu(kNew) + Menu(CMyView::ToolBitmap) + "click view 100 100\nwait 300\nfile " +
         Path("Gone.bmp") + "\n" + Click(kLoad) + Click(kLink) + Click(kBitmapOk) + Save("linked.trn") + "quit\n");
    std::filesystem::remove(Path("Gone.bmp"));
    Play("wait 300\nfile " + Path("linked.trn") + "\n" + Menu(e2e::kOpen, 300) +
         Snapshot("view", "reopened.png") + "click view 120 110\nwait 200\n" + Snapshot("view", "picked.png") +
         "quit\n");

    const QImage reopened = Picture("reopened.png"), picked = Picture("picked.png");
    ASSERT_FALSE(reopened.isNull() || picked.isNull());
    const QRect placeholder(160 - 16, 140 - 16, 32, 32);
    int drawn = 0;
    for (int y = placeholder.top(); y <= placeholder.bottom(); ++y)
        for (int x = placeholder.left(); x <= placeholder.right(); ++x)
            drawn += reopened.pixel(x, y) != reopened.pixel(20, 20);
    EXPECT_GT(drawn, 100) << "no placeholder in the middle of the object";
    const e2e::PixelBox handles = e2e::BoxOf(picked, e2e::kHandle);
    ASSERT_FALSE(handles.Empty()) << "the click picked nothing";
    // The handles stand around the object's 120 x 80 rectangle.
    EXPECT_NEAR(handles.right - handles.left, 120 + 9, 2) << "the object lost its size";
    EXPECT_NEAR(handles.bottom - handles.top, 80 + 9, 2) << "the object lost its size";
}
