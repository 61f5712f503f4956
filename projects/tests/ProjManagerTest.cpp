// The project manager: new, open and close, subprojects, sorting, the project clipboard,
// renaming and moving by drag and drop.
#include "ProjTestKit.h"

#include "projects/ProjOb.h"
#include "platform/gdi/tests/IconFiles.h"
#include "platform/ui/TestHook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using projtest::AnswerNextDialog;
namespace fs = std::filesystem;

class ProjManagerTest : public ProjTest {
protected:
    // Queues the name for the new-project dialog, then returns the project that became active.
    CProjOb* NewProject(const std::string& name)
    {
        AnswerNextDialog(name);
        EXPECT_TRUE(m_manager->NewProject());
        return m_manager->GetProject(m_manager->GetActiveIndex());
    }

    // Makes the file below the scratch folder and adds it to the project under the stored path.
    void AddMember(CProjOb& project, const std::string& file, const char* stored)
    {
        MakeDocument(file);
        EXPECT_TRUE(project.AddDocument(stored)) << stored;
    }

    // Names are returned in the parent's current order, so a sort is visible in the result.
    static std::vector<CString> SubprojectNames(const CProjOb& project)
    {
        std::vector<CString> names;
        for (const auto& sub : project.m_subprojects)
            names.push_back(sub->m_name);
        return names;
    }
};

TEST_F(ProjManagerTest, ANewProjectHasItsFourSubprojectsAndIsActive)
{
    CProjOb* project = NewProject("Alpha");
    ASSERT_NE(project, nullptr);
    // A new project lives in Projects/<name>/<name>.prj below the scratch folder.
    EXPECT_EQ(project->m_filePath, CPath("Projects/Alpha/Alpha.prj"));
    EXPECT_EQ(SubprojectNames(*project),
              std::vector<CString>({"General", "Notices", "Team", "Technics"}));
    for (const char* sub : {"General", "Notices", "Team", "Technics"})
        EXPECT_TRUE(fs::exists(Path("Projects/Alpha/") + sub + "/" + sub + ".prj")) << sub;
    // The active project's tree item is drawn bold.
    EXPECT_EQ(m_tree->GetItemState(project->m_hItem, TVIS_BOLD), static_cast<UINT>(TVIS_BOLD));
}

TEST_F(ProjManagerTest, TheNewProjectDialogRefusesAnExistingName)
{
    NewProject("Alpha");
    // The taken name beeps and keeps the dialog open; Escape then cancels it.
    AnswerNextDialog("Alpha");
    AnswerNextDialog("", true);
    EXPECT_FALSE(m_manager->NewProject());
    // After the cancel, no project remains open.
    EXPECT_EQ(m_manager->ProjectCount(), 0);
}

TEST_F(ProjManagerTest, OpeningASecondProjectClosesTheFirst)
{
    NewProject("Alpha");
    NewProject("Beta");
    // Only one top-level project is open at a time: Beta replaced Alpha, and opening Alpha again
    // replaces Beta.
    ASSERT_EQ(m_manager->ProjectCount(), 1);
    EXPECT_TRUE(m_manager->OpenProject(CPath("Projects/Alpha/Alpha.prj")));
    ASSERT_EQ(m_manager->ProjectCount(), 1);
    EXPECT_EQ(m_manager->GetProject(m_manager->GetActiveIndex())->m_name, CString("Alpha"));
}

TEST_F(ProjManagerTest, ASubprojectNamedLikeAnotherGetsAFreeUntitledName)
{
    CProjOb* project = NewProject("Alpha");
    // "General" is already taken, so the new subproject is named "Untitled5". An empty name gets
    // the next free number, "Untitled6", whose folder and file are both created.
    CProjOb* first = m_manager->CreateSubproject(*project, project->m_hItem, nullptr, "General");
    EXPECT_EQ(first->m_name, CString("Untitled5"));
    CProjOb* second = m_manager->CreateSubproject(*project, project->m_hItem, nullptr, "");
    EXPECT_EQ(second->m_name, CString("Untitled6"));
    EXPECT_TRUE(fs::exists(Path("Projects/Alpha/Untitled6/Untitled6.prj")));
}

TEST_F(ProjManagerTest, SortingByNameIgnoresCaseAndOnlyRealSortsSave)
{
    CProjOb* project = NewProject("Alpha");
    for (const char* name : {"gamma", "Alpha2", "beta"})
        m_manager->CreateSubproject(*project, project->m_hItem, nullptr, name);
    const std::vector<BYTE> before = projtest::ReadBytes(project->m_filePath.GetString());
    // Choosing no sort must not rewrite the project file.
    m_manager->SetSort(CProjManager::CmdSortNone);
    EXPECT_EQ(projtest::ReadBytes(project->m_filePath.GetString()), before);
    m_manager->SetSort(CProjManager::CmdSortByName);
    // Names are ordered without regard to case: "Alpha2" comes before "beta", and "gamma" before
    // "General" because "ga" sorts before "ge".
    EXPECT_EQ(SubprojectNames(*project),
              std::vector<CString>({"Alpha2", "beta", "gamma", "General", "Notices", "Team", "Technics"}));
    EXPECT_NE(projtest::ReadBytes(project->m_filePath.GetString()), before);
}

TEST_F(ProjManagerTest, ACopiedProjectIsInsertedOnceAndNeverOverAnExistingOne)
{
    CProjOb* project = NewProject("Alpha");
    CProjOb* general = project->m_subprojects[0].get();
    m_tree->SelectItem(general->m_hItem);
    m_manager->OnCopy();
    // Into the project it came from: a subproject of that name is there already.
    m_tree->SelectItem(project->m_hItem);
    // One answer is queued for the "already exists" box.
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    m_manager->OnInsert();
    EXPECT_EQ(UiTestHook::LastMessageBoxText(), "Project already exists!");

    m_tree->SelectItem(project->m_subprojects[1]->m_hItem);
    m_manager->OnInsert();
    // Pasting into Notices copies General's folder below Notices' folder.
    EXPECT_TRUE(fs::exists(Path("Projects/Alpha/Notices/General/General.prj")));
    EXPECT_EQ(project->m_subprojects[1]->m_subprojects.size(), 1u);
    const int boxes = UiTestHook::MessageBoxCount();
    // A second paste adds nothing and shows no further message.
    m_manager->OnInsert();
    EXPECT_EQ(project->m_subprojects[1]->m_subprojects.size(), 1u);
    EXPECT_EQ(UiTestHook::MessageBoxCount(), boxes);
}

// The copy's members outside the copied folder are the same files; those inside are the copies.
TEST_F(ProjManagerTest, ACopiedProjectStillFindsItsMembersOutsideItsFolder)
{
    CProjOb* project = NewProject("Alpha");
    CProjOb* general = project->m_subprojects[0].get();
    // "../../../shared/plan.trn" climbs from Projects/Alpha/General up to the scratch folder. The
    // copy sits one folder deeper, so its stored path must change for it to reach the same file.
    AddMember(*general, "shared/plan.trn", "../../../shared/plan.trn");
    AddMember(*general, "Projects/Alpha/General/own.trn", "own.trn");
    m_tree->SelectItem(general->m_hItem);
    m_manager->OnCopy();
    m_tree->SelectItem(project->m_subprojects[1]->m_hItem);
    m_manager->OnInsert();
    ASSERT_EQ(project->m_subprojects[1]->m_subprojects.size(), 1u);
    const CProjOb& copy = *project->m_subprojects[1]->m_subprojects[0];
    ASSERT_EQ(copy.MemberCount(), 2);
    EXPECT_EQ(copy.GetMemberPath(0), CPath("shared/plan.trn"));
    EXPECT_FALSE(copy.IsMemberMissing(0));
    // The copy's own member follows the copied folder to Notices/General.
    EXPECT_EQ(copy.GetMemberPath(1), CPath("Projects/Alpha/Notices/General/own.trn"));
    EXPECT_EQ(general->GetMemberPath(0), CPath("shared/plan.trn")) << "the source keeps its paths";
}

TEST_F(ProjManagerTest, AProjectCannotBeDraggedIntoItsOwnSubprojects)
{
    CProjOb* project = NewProject("Alpha");
    CProjOb* general = project->m_subprojects[0].get();
    CProjOb* inner = m_manager->CreateSubproject(*general, general->m_hItem, nullptr, "Inner");
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    // Dropping General onto its own child Inner is refused with a message, and nothing moves.
    m_tree->DropItem(general->m_hItem, inner->m_hItem);
    EXPECT_EQ(UiTestHook::LastMessageBoxText(), "Parentproject can't be moved into his Childprojects!");
    // A top-level project is never moved.
    m_tree->DropItem(project->m_hItem, general->m_hItem);
    EXPECT_EQ(m_manager->GetProject(0), project);
    EXPECT_EQ(project->m_subprojects.size(), 4u);
}

TEST_F(ProjManagerTest, ADraggedSubprojectMovesWithItsFolder)
{
    CProjOb* project = NewProject("Alpha");
    CProjOb* team = project->m_subprojects[2].get();
    CProjOb* general = project->m_subprojects[0].get();
    m_tree->DropItem(team->m_hItem, general->m_hItem);
    // The move takes Team out of Alpha's list and places it under General, together with its
    // folder and file.
    ASSERT_EQ(project->m_subprojects.size(), 3u);
    ASSERT_EQ(general->m_subprojects.size(), 1u);
    EXPECT_EQ(general->m_subprojects[0]->m_name, CString("Team"));
    EXPECT_EQ(general->m_subprojects[0]->m_filePath, CPath("Projects/Alpha/General/Team/Team.prj"));
    EXPECT_TRUE(fs::exists(Path("Projects/Alpha/General/Team/Team.prj")));

    // Another "Inner" may not join a project that has one.
    CProjOb* notices = project->m_subprojects[1].get();
    m_manager->CreateSubproject(*general, general->m_hItem, nullptr, "Inner");
    CProjOb* other = m_manager->CreateSubproject(*notices, notices->m_hItem, nullptr, "Inner");
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    // Notices' Inner would meet General's Inner, so the drop is refused and Notices keeps it.
    m_tree->DropItem(other->m_hItem, general->m_hItem);
    EXPECT_EQ(UiTestHook::LastMessageBoxText(), "A Project with this name already exists");
    EXPECT_EQ(notices->m_subprojects.size(), 1u);
}

// The moved project shows its own icon at once, not the tree's first picture (a closed folder).
TEST_F(ProjManagerTest, ADraggedSubprojectKeepsShowingItsOwnIcon)
{
    CProjOb* project = NewProject("Alpha");
    CProjOb* team = project->m_subprojects[2].get();
    const int own = team->m_nImage;
    // The moved project must keep an index above 0, which is the closed-folder picture.
    ASSERT_GT(own, 0);
    m_tree->DropItem(team->m_hItem, project->m_subprojects[0]->m_hItem);
    const CProjOb& moved = *project->m_subprojects[0]->m_subprojects[0];
    EXPECT_EQ(moved.m_nImage, own);
    int image = -1, selected = -1;
    // Both the normal and the selected image of the moved item must be the project's own.
    ASSERT_TRUE(m_tree->GetItemImage(moved.m_hItem, image, selected));
    EXPECT_EQ(image, own);
    EXPECT_EQ(selected, own);
    EXPECT_NE(moved.m_hIcon, nullptr);
}

// A cut project that was dragged away or replaced is no longer on the clipboard: Paste does nothing.
TEST_F(ProjManagerTest, PasteAfterTheCutProjectMovedOrWasReplacedDoesNothing)
{
    CProjOb* project = NewProject("Alpha");
    m_tree->SelectItem(project->m_subprojects[2]->m_hItem);
    m_manager->OnCut();
    // Dragging the cut Team into General takes it off the clipboard, so the paste into the item
    // now at index 2 (Technics) has no effect.
    m_tree->DropItem(project->m_subprojects[2]->m_hItem, project->m_subprojects[0]->m_hItem);
    m_tree->SelectItem(project->m_subprojects[2]->m_hItem);
    m_manager->OnInsert();
    ASSERT_EQ(SubprojectNames(*project), (std::vector<CString> {"General", "Notices", "Technics"}));
    EXPECT_EQ(SubprojectNames(*project->m_subprojects[0]), std::vector<CString> {"Team"});

    CProjOb* general = project->m_subprojects[0].get();
    m_tree->SelectItem(general->m_subprojects[0]->m_hItem);
    m_manager->OnCut();
    const CString other = MakeProjectFile("Outside", {"o.trn"});
    m_tree->SelectItem(general->m_hItem);
    // Team, now below General, is cut. Another project is then inserted from a file before the
    // paste.
    UiTestHook::QueueFileDialogAnswer(other.GetString());
    m_manager->OnCmdMsg(CProjManager::CmdInsertProject, CN_COMMAND, nullptr, nullptr);
    m_tree->SelectItem(project->m_subprojects[1]->m_hItem);
    m_manager->OnInsert();
    // The later paste into Notices does nothing, and Team stays in General next to the inserted
    // "Outside".
    EXPECT_EQ(SubprojectNames(*general), (std::vector<CString> {"Outside", "Team"}));
    EXPECT_TRUE(project->m_subprojects[1]->m_subprojects.empty());
}

TEST_F(ProjManagerTest, MembersMoveBetweenProjectsByDragAndDrop)
{
    CProjOb* project = NewProject("Alpha");
    MakeDocument("Projects/Alpha/doc.trn");
    ASSERT_TRUE(project->AddDocument("doc.trn"));
    CProjOb* general = project->m_subprojects[0].get();
    // Dropping a member item on another project moves it: the source loses it, and the target
    // holds the same file with its title read again as "doc".
    m_tree->DropItem(project->m_memberItems[0], general->m_hItem);
    EXPECT_EQ(project->MemberCount(), 0);
    ASSERT_EQ(general->MemberCount(), 1);
    EXPECT_EQ(general->GetMemberPath(0), CPath("Projects/Alpha/doc.trn"));
    EXPECT_EQ(general->m_titles[0], CString("doc"));
}

TEST_F(ProjManagerTest, RenamingAProjectRenamesItsFolderAndFile)
{
    CProjOb* project = NewProject("Alpha");
    CProjOb* team = project->m_subprojects[2].get();
    AddMember(*team, "Projects/Alpha/Team/plan.trn", "plan.trn");
    // The rename moves the folder and the ".prj" file to the new name.
    EXPECT_TRUE(m_manager->RenameProject(*team, "Crew"));
    EXPECT_EQ(team->m_filePath, CPath("Projects/Alpha/Crew/Crew.prj"));
    EXPECT_TRUE(fs::exists(Path("Projects/Alpha/Crew/Crew.prj")));
    // The member went with the folder; its open document follows it under its new label.
    EXPECT_FALSE(team->IsMemberMissing(0));
    // Each moved document is reported with its old path, its new path and a label of the form
    // "project - subproject - [title]".
    EXPECT_EQ(projtest::MovedDocuments(),
              std::vector<projtest::MovedDocument>(
                  {{CPath("Projects/Alpha/Team/plan.trn"), CPath("Projects/Alpha/Crew/plan.trn"), "Alpha - Crew - [plan]"}}));
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    // A sibling already named "General" blocks the rename, and a message says why.
    EXPECT_FALSE(m_manager->RenameProject(*team, "General"));
    EXPECT_EQ(UiTestHook::LastMessageBoxText(), "Project already exists");
}

// A member dragged from Team into General keeps its file in Team's folder; a member of another
// project and one of the parent point there too. All of them follow the folder's new name.
TEST_F(ProjManagerTest, RenamingASubprojectTakesAlongEveryMemberWhoseFileIsInItsFolder)
{
    CProjOb* project = NewProject("Alpha");
    CProjOb* general = project->m_subprojects[0].get();
    CProjOb* team = project->m_subprojects[2].get();
    AddMember(*team, "Projects/Alpha/Team/plan.trn", "plan.trn");
    AddMember(*project, "Projects/Alpha/Team/notes.trn", "Team/notes.trn");
    AddMember(*general, "Projects/Alpha/other.trn", "../other.trn");
    m_tree->DropItem(team->m_memberItems[0], general->m_hItem);
    ASSERT_EQ(general->MemberCount(), 2);
    ASSERT_EQ(general->GetMemberPath(1), CPath("Projects/Alpha/Team/plan.trn"));
    // The record is cleared, so that only the moves made by the rename are checked below.
    projtest::MovedDocuments().clear();

    EXPECT_TRUE(m_manager->RenameProject(*team, "Crew"));
    EXPECT_EQ(general->GetMemberPath(1), CPath("Projects/Alpha/Crew/plan.trn"));
    EXPECT_EQ(project->GetMemberPath(0), CPath("Projects/Alpha/Crew/notes.trn"));
    // Only paths that lie in the renamed folder change; ../other.trn points outside it.
    EXPECT_EQ(general->GetMemberPath(0), CPath("Projects/Alpha/other.trn")) << "a file elsewhere stays";
    EXPECT_FALSE(general->IsMemberMissing(1));
    EXPECT_FALSE(project->IsMemberMissing(0));
    const std::vector<projtest::MovedDocument> moved = projtest::MovedDocuments();
    // The moved member is reported under the project that holds it now, General, not Team.
    EXPECT_NE(std::find(moved.begin(), moved.end(),
                        projtest::MovedDocument{CPath("Projects/Alpha/Team/plan.trn"), CPath("Projects/Alpha/Crew/plan.trn"),
                                                "Alpha - General - [plan]"}),
              moved.end());

    // What was saved finds the files at the next start.
    ASSERT_TRUE(m_manager->OpenProject(CPath("Projects/Alpha/Alpha.prj")));
    // The reopened project was read from disk, so these checks prove the new paths were saved, not
    // only changed in memory.
    CProjOb* reopened = m_manager->GetProject(m_manager->GetActiveIndex());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetMemberPath(0), CPath("Projects/Alpha/Crew/notes.trn"));
    const auto reopenedGeneral = std::find_if(reopened->m_subprojects.begin(), reopened->m_subprojects.end(),
                                       [](const auto& sub) { return sub->m_name == "General"; });
    ASSERT_NE(reopenedGeneral, reopened->m_subprojects.end());
    EXPECT_EQ((*reopenedGeneral)->GetMemberPath(1), CPath("Projects/Alpha/Crew/plan.trn"));
}

// A file that is no picture, an icon whose PNG asks for more pixels than its entry says and a
// bitmap asking for more pixels than an icon may have: each is refused with the reason, and the
// old icon stays.
TEST_F(ProjManagerTest, LoadIconSaysWhyAFileIsRefusedAndKeepsTheIcon)
{
    CProjOb* project = NewProject("Alpha");
    m_tree->SelectItem(project->m_hItem);
    const HICON before = project->m_hIcon;
    const std::vector<BYTE> hugeBmp = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, 40, 0, 0, 0, 0x88, 0x13, 0, 0,
                                       0x88, 0x13, 0, 0, 1, 0, 1, 0};
    const struct {
        const char* name;
        std::vector<BYTE> bytes;
        const char* reason;
    } files[] = {{"junk.ico", {1, 2, 3}, "Not a picture that can be read (bad bitmap format)"},
                 {"huge.ico", IcoFileOf({{LargeMonochrome(4096), true, 1, 1}}),
                  "The picture is too large: 4096 x 4096 pixels, more than 1 x 1"},
                 {"huge.bmp", hugeBmp, "The picture is too large: 5000 x 5000 pixels, more than 4096 x 4096"}};
    for (const auto& file : files) {
        projtest::WriteBytes(Path(file.name), file.bytes);
        const int shown = UiTestHook::MessageBoxCount();
        UiTestHook::QueueFileDialogAnswer(Path(file.name));
        UiTestHook::QueueMessageBoxAnswer(IDOK);
        m_manager->OnLoadIcon();
        EXPECT_EQ(UiTestHook::MessageBoxCount(), shown + 1) << file.name;
        // Each message starts with the file's path, then the reason, then a fixed closing line.
        EXPECT_EQ(UiTestHook::LastMessageBoxText(),
                  Path(file.name) + "\n" + file.reason + ";\nUnable to load bitmap file.");
        // The icon handle stays the one from before every refused file.
        EXPECT_EQ(project->m_hIcon, before) << file.name;
    }
}

TEST_F(ProjManagerTest, DeletingASubprojectAsksFirstAndRemovesOnlyItsFile)
{
    CProjOb* project = NewProject("Alpha");
    CProjOb* team = project->m_subprojects[2].get();
    // IDNO keeps the subproject and its file.
    UiTestHook::QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(m_manager->DeleteProjectOf(team->m_hItem));
    EXPECT_TRUE(fs::exists(Path("Projects/Alpha/Team/Team.prj")));
    UiTestHook::QueueMessageBoxAnswer(IDYES);
    EXPECT_TRUE(m_manager->DeleteProjectOf(project->m_subprojects[2]->m_hItem));
    EXPECT_FALSE(fs::exists(Path("Projects/Alpha/Team/Team.prj")));
    // Only the ".prj" file is removed: the folder remains, and the parent has three subprojects
    // left.
    EXPECT_TRUE(fs::exists(Path("Projects/Alpha/Team")));
    EXPECT_EQ(project->m_subprojects.size(), 3u);
}

// Delete Project on a member deletes the project that holds it, after the same question.
TEST_F(ProjManagerTest, DeleteProjectOnAMemberDeletesTheProjectThatHoldsIt)
{
    CProjOb* project = NewProject("Alpha");
    CProjOb* general = project->m_subprojects[0].get();
    AddMember(*general, "Projects/Alpha/General/note.trn", "note.trn");
    AddMember(*project, "Projects/Alpha/plan.trn", "plan.trn");
    // Selects the owner's first member, queues the answer, then sends the Delete Project command
    // as the menu would.
    auto deleteFromMember = [this](const CProjOb& owner, int answer) {
        m_tree->SelectItem(owner.m_memberItems.at(0));
        UiTestHook::QueueMessageBoxAnswer(answer);
        m_manager->OnCmdMsg(CProjManager::CmdDeleteProject, CN_COMMAND, nullptr, nullptr);
    };

    deleteFromMember(*general, IDNO);
    EXPECT_TRUE(fs::exists(Path("Projects/Alpha/General/General.prj")));
    // The question names the ".prj" file of the project that holds the member.
    EXPECT_EQ(UiTestHook::LastMessageBoxText(),
              "Delete the project file \"" + Path("Projects/Alpha/General/General.prj") + "\"?");

    deleteFromMember(*general, IDYES);
    EXPECT_FALSE(fs::exists(Path("Projects/Alpha/General/General.prj")));
    EXPECT_EQ(SubprojectNames(*project), std::vector<CString>({"Notices", "Team", "Technics"}));
    ASSERT_EQ(m_manager->ProjectCount(), 1);

    // Deleting the top-level project from one of its members closes it and empties the tree. Only
    // its own ".prj" file is deleted; member files and the remaining subproject files stay.
    deleteFromMember(*project, IDYES);
    EXPECT_EQ(m_manager->ProjectCount(), 0);
    EXPECT_EQ(m_tree->GetCount(), 0u);
    EXPECT_FALSE(fs::exists(Path("Projects/Alpha/Alpha.prj")));
    for (const char* kept : {"Projects/Alpha/General/note.trn", "Projects/Alpha/plan.trn", "Projects/Alpha/Team/Team.prj"})
        EXPECT_TRUE(fs::exists(Path(kept))) << kept;
}

TEST_F(ProjManagerTest, InsertFromFileAddsDocumentsAndOtherFiles)
{
    CProjOb* project = NewProject("Alpha");
    MakeDocument("Projects/Alpha/notes.trn");
    MakeDocument("Projects/Alpha/list.txt");
    m_tree->SelectItem(project->m_hItem);
    for (const char* file : {"Projects/Alpha/notes.trn", "Projects/Alpha/list.txt"}) {
        UiTestHook::QueueFileDialogAnswer(Path(file));
        m_manager->OnCmdMsg(CProjManager::CmdInsertFromFile, CN_COMMAND, nullptr, nullptr);
    }
    ASSERT_EQ(project->MemberCount(), 2);
    // The ".trn" member uses the default image, while the ".txt" member gets its own icon.
    EXPECT_FALSE(project->m_entries[0]->m_bOwnIcon);
    EXPECT_TRUE(project->m_entries[1]->m_bOwnIcon);
    EXPECT_EQ(project->GetMemberPath(1), CPath("Projects/Alpha/list.txt"));
}

// Members outside the project folder are stored by their path from the project file, open
// like the others and sort among them.
TEST_F(ProjManagerTest, FilesOutsideTheProjectFolderJoinOpenAndSortLikeTheOthers)
{
    CProjOb* project = NewProject("Alpha");
    MakeDocument("Projects/Alpha/b.trn");
    MakeDocument("shared/a.trn");
    m_tree->SelectItem(project->m_hItem);
    for (const char* file : {"Projects/Alpha/b.trn", "shared/a.trn"}) {
        UiTestHook::QueueFileDialogAnswer(Path(file));
        m_manager->OnCmdMsg(CProjManager::CmdInsertFromFile, CN_COMMAND, nullptr, nullptr);
    }
    ASSERT_EQ(project->MemberCount(), 2);
    // A member outside the project folder is stored relative to Projects/Alpha/Alpha.prj, two
    // levels up, with backslashes.
    EXPECT_EQ(project->m_paths[1], CString("..\\..\\shared\\a.trn"));
    // Adding a file outside the folder shows no message.
    EXPECT_EQ(UiTestHook::MessageBoxCount(), 0);

    m_manager->SetSort(CProjManager::CmdSortByName);
    // Sorting by name puts "a" from shared/ before "b" from the project folder, both in the titles
    // and in the tree.
    EXPECT_EQ(project->m_titles[0], CString("a"));
    EXPECT_EQ(m_tree->GetItemText(project->m_memberItems[0]), CString("a"));
    m_tree->SelectItem(project->m_memberItems[0]);
    m_manager->OnCmdMsg(CProjManager::CmdViewObject, CN_COMMAND, nullptr, nullptr);
    // Viewing opens the resolved path of the outside file, not the stored relative one.
    EXPECT_EQ(projtest::OpenedDocuments(), std::vector<CString>({CPath("shared/a.trn")}));

    CProjOb reread;
    ASSERT_TRUE(reread.LoadProject(project->m_filePath));
    ASSERT_EQ(reread.MemberCount(), 2);
    EXPECT_EQ(reread.GetMemberPath(0), CPath("shared/a.trn"));
}

TEST_F(ProjManagerTest, AMovedSubprojectStillFindsItsMembersOutsideItsFolder)
{
    CProjOb* project = NewProject("Alpha");
    CProjOb* team = project->m_subprojects[2].get();
    MakeDocument("shared/plan.trn");
    MakeDocument("Projects/Alpha/Team/own.trn");
    ASSERT_TRUE(team->AddDocument("../../../shared/plan.trn"));
    ASSERT_TRUE(team->AddDocument("own.trn"));
    CProjOb* general = project->m_subprojects[0].get();
    CProjOb* inner = m_manager->CreateSubproject(*general, general->m_hItem, nullptr, "Inner");
    // Team goes two folders deeper, into General/Inner. Its stored outside path must change to
    // keep reaching shared/plan.trn, and own.trn follows the folder.
    m_tree->DropItem(team->m_hItem, inner->m_hItem);
    ASSERT_EQ(inner->m_subprojects.size(), 1u);
    const CProjOb& moved = *inner->m_subprojects[0];
    EXPECT_EQ(moved.GetMemberPath(0), CPath("shared/plan.trn"));
    EXPECT_EQ(moved.GetMemberPath(1), CPath("Projects/Alpha/General/Inner/Team/own.trn"));
    // The entry's path must agree with the member path after the move.
    EXPECT_EQ(moved.m_entries[0]->m_path, CPath("shared/plan.trn"));

    CProjOb reread;
    // Reading the moved file back proves the new relative path was saved.
    ASSERT_TRUE(reread.LoadProject(moved.m_filePath));
    EXPECT_EQ(reread.GetMemberPath(0), CPath("shared/plan.trn"));
    EXPECT_FALSE(reread.IsMemberMissing(0));
}

TEST_F(ProjManagerTest, InsertProjectCopiesAProjectFolderInOnce)
{
    CProjOb* project = NewProject("Alpha");
    const CString other = MakeProjectFile("Outside", {"o.trn"});
    m_tree->SelectItem(project->m_hItem);
    UiTestHook::QueueFileDialogAnswer(other.GetString());
    m_manager->OnCmdMsg(CProjManager::CmdInsertProject, CN_COMMAND, nullptr, nullptr);
    // Insert Project copies the whole folder, member file included, into the selected project's
    // folder.
    EXPECT_TRUE(fs::exists(Path("Projects/Alpha/Outside/o.trn")));
    EXPECT_EQ(project->m_subprojects.size(), 5u);

    UiTestHook::QueueFileDialogAnswer(other.GetString());
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    m_manager->OnCmdMsg(CProjManager::CmdInsertProject, CN_COMMAND, nullptr, nullptr);
    // Inserting the same project a second time is refused, because a subproject of that name now
    // exists.
    EXPECT_EQ(UiTestHook::LastMessageBoxText(), "Project already exists!");
}
