// Edit Icon from the project tree: the editor starts from the very icon the tree shows, and an
// icon left unchanged comes back with its clear pixels still clear.
#include "app/tests/Commands.h"
#include "app/tests/E2E.h"
#include "app/tests/PixelBox.h"
#include "app/tests/ProjectFile.h"
#include "app/tests/RoadTest.h"
#include "platform/gdi/tests/IconFiles.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using e2e::kEditProjectIcon, e2e::DarkColour, e2e::kIconEditorOk, e2e::kIconEditorCancel;

constexpr int kIconSide = 16;
// The tree's 16 x 16 icon cell of a subproject's row, and how far above a row's label point its
// cell begins; a project's cell lies one indentation further left.
constexpr int kSubCellLeft = e2e::kPaneLeft + 41, kIndent = 19, kCellAboveLabel = 9;
// The editor shows a 16-pixel icon at seven screen pixels a pixel, centred on this cell.
constexpr int kZoom = 7, kEditorLeft = 75, kEditorTop = 133;

using ProjectIconRoadTest = e2e::ProjectFolderRoadTest;

// Which pixels of the icon are dark, as the tree shows them at a row's label point.
std::vector<bool> DarkInTree(const QImage& shot, int cellLeft, int labelY)
{
    std::vector<bool> dark;
    for (int y = 0; y < kIconSide; ++y)
        for (int x = 0; x < kIconSide; ++x)
            dark.push_back(DarkColour(shot.pixel(cellLeft + x, labelY - kCellAboveLabel + y)));
    return dark;
}

// The same read from the middle of each pixel of the editor's enlarged picture.
std::vector<bool> DarkInEditor(const QImage& dialog)
{
    std::vector<bool> dark;
    for (int y = 0; y < kIconSide; ++y)
        for (int x = 0; x < kIconSide; ++x)
            dark.push_back(DarkColour(
                dialog.pixel(kEditorLeft + x * kZoom + kZoom / 2, kEditorTop + y * kZoom + kZoom / 2)));
    return dark;
}

std::string Picture(const std::vector<bool>& dark)
{
    std::string text;
    for (size_t i = 0; i < dark.size(); ++i)
        text += std::string(dark[i] ? "#" : ".") + ((i + 1) % kIconSide ? "" : "\n");
    return text;
}

TEST_F(ProjectIconRoadTest, TheEditorStartsFromTheIconTheTreeShows)
{
    struct Row {
        const char* name;
        int labelY;
        int cellLeft;
    };
    const Row rows[] = {{"project", 160, kSubCellLeft - kIndent}, {"subproject", 196, kSubCellLeft}};
    std::string script = "wait 300\nmenu 23020\nwait 200\ntype " + name + "\nkey enter\nwait 300\n";
    for (const Row& row : rows) {
        const std::string label = e2e::At(e2e::kTreeLabelX, row.labelY);
        script += "click main " + label + "\nwait 200\nscreenshot " + Path(std::string(row.name) + "-tree.png") +
                  "\npick " + std::to_string(kEditProjectIcon) + "\nrclick main " + label +
                  "\nwait 500\nsnapshot dialog " +
                  Path(std::string(row.name) + "-editor.png") + "\nclick dialog " + kIconEditorCancel +
                  "\nwait 300\n";
    }
    const e2e::Run run = Play(script + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    for (const Row& row : rows) {
        const QImage tree(QString::fromStdString(Path(std::string(row.name) + "-tree.png")));
        const QImage editor(QString::fromStdString(Path(std::string(row.name) + "-editor.png")));
        ASSERT_FALSE(tree.isNull() || editor.isNull()) << row.name;
        const std::vector<bool> shown = DarkInTree(tree, row.cellLeft, row.labelY), edited = DarkInEditor(editor);
        EXPECT_NE(Picture(shown).find('#'), std::string::npos) << row.name;
        EXPECT_EQ(Picture(edited), Picture(shown)) << row.name;
    }
}

TEST_F(ProjectIconRoadTest, AnIconLeftUnchangedKeepsItsClearPixelsClear)
{
    const std::string label = e2e::At(e2e::kTreeLabelX, 196);
    const e2e::Run run = Play("wait 300\nmenu 23020\nwait 200\ntype " + name + "\nkey enter\nwait 300\nclick main " +
                              label + "\nwait 200\nscreenshot " + Path("before.png") + "\npick " +
                              std::to_string(kEditProjectIcon) + "\nrclick main " + label +
                              "\nwait 500\nclick dialog " + kIconEditorOk +
                              "\nwait 300\nscreenshot " + Path("after.png") + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const QRect cell(kSubCellLeft, 196 - kCellAboveLabel, kIconSide, kIconSide);
    const QImage before = QImage(QString::fromStdString(Path("before.png"))).copy(cell);
    const QImage after = QImage(QString::fromStdString(Path("after.png"))).copy(cell);
    ASSERT_FALSE(before.isNull() || after.isNull());
    // The editor keeps a 16-colour palette, so only the clear pixels are compared exactly.
    int background = 0;
    for (int y = 0; y < kIconSide; ++y)
        for (int x = 0; x < kIconSide; ++x) {
            const bool clear = (before.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
            background += clear;
            EXPECT_EQ((after.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF, clear)
                << x << "," << y << " is " << std::hex << (after.pixel(x, y) & 0xFFFFFF);
        }
    EXPECT_GT(background, 16) << "the icon has clear pixels that show the tree's white";
}

// Load Icon opens on the Icons folder beside the program, which holds the icon a project's
// desktop link shows; taken as the project's icon it is drawn opaque, its clear parts white.
TEST_F(ProjectIconRoadTest, LoadIconOpensOnTheIconsFolderBesideTheProgram)
{
    const std::string icons = std::filesystem::path(VANTREL_PROGRAM).parent_path().string() + "/Icons";
    const std::string label = e2e::At(e2e::kTreeLabelX, 160);
    const e2e::Run run = Play("wait 300\nmenu 23020\nwait 200\ntype " + name + "\nkey enter\nwait 300\nclick main " +
                              label + "\nwait 200\nfiledialog " + Path("icons.png") + "\nfile " + icons +
                              "/project.ico\npick 34040\nrclick main " + label + "\nwait 500\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::vector<std::string> start = e2e::Logged(run.log, "file dialog opens at ");
    ASSERT_EQ(start.size(), 1u) << run.log;
    EXPECT_EQ(std::filesystem::path(start[0]).lexically_normal(), std::filesystem::path(icons + "/"));
    const std::vector<std::string> listed = e2e::Logged(run.log, "file dialog lists: ");
    ASSERT_EQ(listed.size(), 1u) << run.log;
    EXPECT_NE(listed[0].find("[project.ico]"), std::string::npos) << listed[0];

    ProjectRecord record;
    ASSERT_TRUE(e2e::ReadProjectFile(folder / (name + ".prj"), record)) << run.log;
    ASSERT_EQ(record.iconMask.GetDimensions(), CSize(kIconSide, kIconSide));
    COLORREF zero = 0, one = 0;
    ASSERT_TRUE(record.iconMask.GetMonoColours(&zero, &one));
    const BYTE* bits = record.iconMask.GetBits();
    int clear = 0;
    for (int y = 0; y < kIconSide; ++y)
        for (int x = 0; x < kIconSide; ++x)
            clear += ((bits[y * 4 + x / 8] >> (7 - x % 8)) & 1 ? one : zero) == RGB(255, 255, 255);
    EXPECT_EQ(clear, 0) << "the loaded icon is drawn opaque";
}

// Load Icon with an icon whose PNG asks for more pixels than its entry gives: the user is told
// that it is too large, its size and the most it may be, and the project keeps its icon.
TEST_F(ProjectIconRoadTest, LoadIconSaysWhyAnOversizedIconIsRefused)
{
    const std::vector<BYTE> ico = IcoFileOf({{LargeMonochrome(4096), true, 1, 1}});
    std::ofstream(Path("huge.ico"), std::ios::binary)
        .write(reinterpret_cast<const char*>(ico.data()), std::streamsize(ico.size()));
    const std::string label = e2e::At(e2e::kTreeLabelX, 160);
    const std::string start = "wait 300\nmenu 23020\nwait 200\ntype " + name + "\nkey enter\nwait 300\nclick main " +
                              label + "\nwait 200\n";
    ASSERT_EQ(Play(start + "quit\n").exitCode, 0);
    ProjectRecord before;
    ASSERT_TRUE(e2e::ReadProjectFile(folder / (name + ".prj"), before));
    const e2e::Run run = Play("wait 300\nclick main " + label + "\nwait 200\nfile " + Path("huge.ico") +
                              "\npick 34040\nrclick main " + label + "\nwait 500\nquit\n");
    const std::string told = "The picture is too large: 4096 x 4096 pixels, more than 1 x 1;\nUnable to load bitmap file.";
    EXPECT_NE(run.log.find("box: " + Path("huge.ico") + "\n" + told), std::string::npos) << run.log;
    ProjectRecord after;
    ASSERT_TRUE(e2e::ReadProjectFile(folder / (name + ".prj"), after));
    ASSERT_EQ(after.iconImage.GetDimensions(), CSize(kIconSide, kIconSide));
    ASSERT_EQ(before.iconImage.GetDimensions(), CSize(kIconSide, kIconSide));
    const BYTE* kept = after.iconImage.GetBits();
    EXPECT_TRUE(std::equal(kept, kept + kIconSide * kIconSide * 3, before.iconImage.GetBits())) << "the old icon stays";
}

// Load Icon with an icon file that has no 16 x 16 picture: the project takes the 32 x 32 one
// shrunk, not its top-left corner, in the tree and in the project file. Pure red would be the
// tree's clear colour, so the quarters are other colours.
TEST_F(ProjectIconRoadTest, LoadIconShrinksALargerPictureInsteadOfCuttingItsCorner)
{
    const QRgb green = 0xFF00FF00u, blue = 0xFF0000FFu, yellow = 0xFFFFFF00u, black = 0xFF000000u;
    const std::vector<BYTE> ico = IcoFileOf({{Quadrants(32, {green, blue, yellow, black})}});
    std::ofstream(Path("large.ico"), std::ios::binary)
        .write(reinterpret_cast<const char*>(ico.data()), std::streamsize(ico.size()));
    const std::string label = e2e::At(e2e::kTreeLabelX, 160);
    const e2e::Run run = Play("wait 300\nmenu 23020\nwait 200\ntype " + name + "\nkey enter\nwait 300\nclick main " +
                              label + "\nwait 200\nfile " + Path("large.ico") + "\npick 34040\nrclick main " + label +
                              "\nwait 500\nclick main " + label + "\nwait 200\nscreenshot " + Path("tree.png") +
                              "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const struct {
        int x, y;
        QRgb colour;
    } quarters[] = {{3, 3, green}, {12, 3, blue}, {3, 12, yellow}, {12, 12, black}};
    ProjectRecord record;
    ASSERT_TRUE(e2e::ReadProjectFile(folder / (name + ".prj"), record)) << run.log;
    ASSERT_EQ(record.iconImage.GetDimensions(), CSize(kIconSide, kIconSide));
    const QImage tree(QString::fromStdString(Path("tree.png")));
    ASSERT_FALSE(tree.isNull());
    const int cellLeft = kSubCellLeft - kIndent, cellTop = 160 - kCellAboveLabel;
    for (const auto& q : quarters) {
        const BYTE* saved = record.iconImage.GetBits() + (kIconSide - 1 - q.y) * kIconSide * 3 + q.x * 3;
        EXPECT_EQ(qRgb(saved[2], saved[1], saved[0]), q.colour) << q.x << "," << q.y;
        EXPECT_EQ(tree.pixel(cellLeft + q.x, cellTop + q.y) | 0xFF000000u, q.colour) << q.x << "," << q.y;
    }
}

// Load Icon's file types are the language's texts: a translation shows in the dialog.
TEST_F(ProjectIconRoadTest, LoadIconOffersTheFileTypesInTheUsersLanguage)
{
    const std::filesystem::path shipped = std::filesystem::path(VANTREL_PROGRAM).parent_path();
    const std::filesystem::path program = Path("program");
    std::filesystem::create_directories(program);
    std::filesystem::copy_file(VANTREL_PROGRAM, program / "Vantrel");
    for (const char* folder : {"Dictionary", "Language", "Help", "Web", "Icons"})
        std::filesystem::copy(shipped / folder, program / folder, std::filesystem::copy_options::recursive);
    std::ofstream(program / "Language/Current.lng", std::ios::app)
        << "Icon Files (*.ico, *.exe, *.dll, *.bmp)=Bildsymbole (*.ico, *.exe, *.dll, *.bmp)\n"
        << "All Files (*.*)=Alle Dateien (*.*)\n";
    std::filesystem::create_directories(Path("config/Korvane"));
    std::ofstream(Path("config/Korvane/Vantrel Q8.ini"), std::ios::app) << "[Tip]\nStartUp=0\n";
    const std::string label = e2e::At(e2e::kTreeLabelX, 160);
    const e2e::Run run = e2e::RunProgram((program / "Vantrel").string(),
                                         "wait 300\nmenu 23020\nwait 200\ntype " + name +
                                             "\nkey enter\nwait 300\nclick main " + label + "\nwait 200\nfile \npick 34040\n" +
                                             "rclick main " + label + "\nwait 500\nquit\n",
                                         home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(e2e::Logged(run.log, "file dialog offers "),
              std::vector<std::string>{"Bildsymbole (*.ico *.exe *.dll *.bmp);;Alle Dateien (*)"})
        << run.log;
}

} // namespace
