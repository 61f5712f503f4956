// Project commands reached from the project tree: Delete Project on a member deletes the project
// that holds it after a question that names its file, Insert from File offers the program's own
// documents first, and an open document follows its file when the member or the project is
// renamed: its next save goes to the renamed file, and the next start reopens it.
#include "app/tests/Commands.h"
#include "app/tests/E2E.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>

namespace {

using e2e::kNo, e2e::kYes, e2e::kProjectRow, e2e::kFirstMember;

namespace fs = std::filesystem;

using ProjectCommandsRoadTest = e2e::ProjectFolderRoadTest;

// The dark pixels of the tree's rows, labels and icons.
e2e::PixelBox DarkInTreeRows(const std::string& shot)
{
    const QImage image(QString::fromStdString(shot));
    return e2e::BoxWhere(image.width(), image.height(), [&](int x, int y) {
        return x > e2e::kPaneLeft + 20 && x < e2e::kPaneLeft + 250 && y > 150 && y < 280 &&
               e2e::DarkColour(image.pixel(x, y));
    });
}

std::string NewProjectWithAForm(const std::string& name)
{
    return "wait 300\nmenu 23020\nwait 200\ntype " + name + "\nkey enter\nwait 300\nmenu 23032\nwait 300\n";
}

} // namespace

TEST_F(ProjectCommandsRoadTest, DeleteProjectOnAMemberDeletesItsProjectAfterAYes)
{
    const std::string deleteFromMember = "pick 34023\nrclick main " + kFirstMember + "\nwait 300\n";
    const std::string script = NewProjectWithAForm(name) + "answer " + std::to_string(kNo) + "\n" +
                               deleteFromMember + "move main " + e2e::At(e2e::kPaneLeft + 150, 420) +
                               "\nwait 200\nscreenshot " + Path("kept.png") + "\nanswer " + std::to_string(kYes) +
                               "\n" + deleteFromMember + "screenshot " + Path("deleted.png") + "\nquit\n";
    const e2e::Run run = Play(script);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::string question = "box: Delete the project file \"" + (folder / (name + ".prj")).string() + "\"?";
    EXPECT_EQ(e2e::Count(run.log, question), 2u) << run.log;
    EXPECT_FALSE(DarkInTreeRows(Path("kept.png")).Empty()) << "No keeps the project";
    EXPECT_TRUE(DarkInTreeRows(Path("deleted.png")).Empty()) << "the tree is empty";
    EXPECT_FALSE(fs::exists(folder / (name + ".prj")));
    // Only the project file goes: its documents and subprojects stay on disk.
    EXPECT_TRUE(fs::exists(folder / "Form1.trn"));
    EXPECT_TRUE(fs::exists(folder / "General" / "General.prj"));
}

TEST_F(ProjectCommandsRoadTest, InsertFromFileOffersTheProgramsDocumentsFirst)
{
    std::ofstream(Path("notes.txt")) << "notes";
    const std::string script = NewProjectWithAForm(name) + "click main " + kProjectRow + "\nwait 200\nfile " +
                               Path("notes.txt") + "\nmenu 23023\nwait 300\nquit\n";
    const e2e::Run run = Play(script);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::vector<std::string> offers = e2e::Logged(run.log, "file dialog offers ");
    ASSERT_EQ(offers.size(), 1u) << run.log;
    EXPECT_EQ(offers[0], "Vantrel Q8 Files (*.trn);;All Files (*)");
}

TEST_F(ProjectCommandsRoadTest, AnOpenDocumentFollowsItsMemberAndProjectWhenTheyAreRenamed)
{
    const std::string renamed = name + "b";
    const std::string script = NewProjectWithAForm(name) + "pick 23037\nrclick main " + kFirstMember +
                               "\nwait 300\ntype Budget\nkey enter\nwait 300\npick 23037\nrclick main " +
                               kProjectRow + "\nwait 300\ntype " + renamed + "\nkey enter\nwait 300\n" +
                               e2e::Menu(CMyView::ToolRectangle, 150) + "drag view 100 100 200 160\nwait 150\n" +
                               e2e::Menu(e2e::kSave, 300) + "quit\n";
    e2e::Run run = Play(script);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const fs::path moved = folder.parent_path() / renamed;
    EXPECT_EQ(run.log.find("box: "), std::string::npos) << run.log;
    EXPECT_FALSE(fs::exists(folder)) << "the project's folder was renamed";
    EXPECT_EQ(e2e::ClassesIn((moved / "Budget.trn").string()).size(), 1u) << "the rectangle was saved";
    EXPECT_NE(e2e::Contents(Path("config/Korvane/Vantrel Q8.ini")).find("File1=" + (moved / "Budget.trn").string()),
              std::string::npos);

    run = Play("wait 800\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("box: "), std::string::npos) << "the last document reopens: " << run.log;
    fs::remove_all(moved);
}
