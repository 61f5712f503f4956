// Documents of a project: Save As under a new name makes the file a member once, a save tells
// the project where its member lies, and copies and failed saves leave the project alone.
// Embedded objects held for a closing document close and go with it.
#include "View/DocumentRules.h"
#include "View/HyperProjDoc.h"
#include "ViewTestKit.h"

#include "objects/HyperFrameOb.h"
#include "objects/ViewSettings.h"
#include "objects/kinds/HyperOleItem.h"
#include "objects/kinds/HyperOleOb.h"
#include "platform/ui/TestHook.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

// Reports a project as always open and records, in call order, each path the document adds or
// reports as saved, so a test compares the whole history with one expected list.
class CRecordingProject : public CDocumentProject {
public:
    BOOL HasCurrentProject() const override { return TRUE; }
    void AddDocument(const CString& path) const override { added.push_back(path.GetString()); }
    void DocumentSaved(const CString& path) const override { saved.push_back(path.GetString()); }
    // Mutable because the hooks above are const overrides; every call appends, so adding the same
    // path twice would show as a duplicate entry.
    mutable std::vector<std::string> added;
    mutable std::vector<std::string> saved;
};

class ProjectDocumentTest : public ViewAppTest {
protected:
    void SetUp() override
    {
        ViewAppTest::SetUp();
        // The project is a member of this fixture, so it is installed before the document is made
        // and unset in TearDown, leaving no pointer to it once the fixture goes.
        SetDocumentProject(&project);
        document = NewDocument();
        ASSERT_NE(document, nullptr);
        FrameOf(document)->GetFrameObject()->Title = "Week";
    }
    void TearDown() override
    {
        SetDocumentProject(nullptr);
        // Answers a test queued but never used are cleared here, so they cannot reach the next
        // test.
        UiTestHook::Reset();
        ViewAppTest::TearDown();
    }

    // The answer is queued before the command runs because Save As takes its file name from the
    // next file dialog answer.
    void SaveAs(const std::string& path)
    {
        UiTestHook::QueueFileDialogAnswer(path);
        document->OnProjectSaveAs();
    }

    CRecordingProject project;
    CMyDoc* document = nullptr;
};

TEST_F(ProjectDocumentTest, SaveAsUnderANewNameMakesTheFileAMemberOnce)
{
    // Saving twice as week.trn adds it once; the ~copy.trn save renames the document but adds
    // nothing.
    const std::string week = PathOf("week.trn");
    SaveAs(week);
    SaveAs(week);
    SaveAs(PathOf("~copy.trn"));
    EXPECT_EQ(project.added, std::vector<std::string>{week});
    EXPECT_EQ(std::string(document->GetPathName()), PathOf("~copy.trn"));
}

// Each new name joins the project; the files saved before stay members.
TEST_F(ProjectDocumentTest, AMemberSavedUnderANewNameAddsTheNewFileAndKeepsTheOld)
{
    // week, then plan, then plan again gives {week, plan}: week stays a member and plan joins
    // once.
    const std::string week = PathOf("week.trn"), plan = PathOf("plan.trn");
    SaveAs(week);
    SaveAs(plan);
    SaveAs(plan);
    EXPECT_EQ(project.added, (std::vector<std::string>{week, plan}));
}

TEST_F(ProjectDocumentTest, OnlyCompletedSavesOfTheDocumentItselfReachTheProject)
{
    const std::string week = PathOf("week.trn");
    struct Case {
        std::string path;
        bool told;
    };
    // Only the plain name is reported; a name starting with a tilde and a file in a folder that
    // does not exist are not.
    const Case cases[] = {{week, true}, {PathOf("~DSL7.trn"), false}, {PathOf("missing/folder/x.trn"), false}};
    for (const Case& c : cases) {
        project.saved.clear();
        // An OK is ready for any message box the save shows, as the failed save into a missing
        // folder may, so no case waits on a dialog.
        UiTestHook::QueueMessageBoxAnswer(IDOK);
        document->OnSaveDocument(c.path.c_str());
        EXPECT_EQ(project.saved.size(), c.told ? 1u : 0u) << c.path;
        UiTestHook::Reset();
    }
}

TEST_F(ProjectDocumentTest, AnUntitledDocumentIsNamedAfterItsFile)
{
    struct Case {
        const char* path;
        const char* title;
    };
    // The folder goes with either separator or a drive colon, and only the last extension is
    // dropped; a leading-dot name, a name without a dot and an empty path stay as they are.
    const Case cases[] = {{"/home/me/Form3.trn", "Form3"}, {"C:\\notes\\week.plan.trn", "week.plan"},
                          {"c:week.trn", "week"},          {"/home/me/.profile", ".profile"},
                          {"/home/me/noext", "noext"},     {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(TitleFromPath(c.path), CString(c.title)) << c.path;
}

TEST_F(ProjectDocumentTest, HeldEmbeddedObjectsOfAClosingDocumentGoWithIt)
{
    // The staying document's object is held between two of the closing one's, so the removal must
    // take entries both before and after the one it keeps.
    auto* closing = new CHyperOleDoc;
    CHyperOleDoc staying;
    CObArray& held = GetViewSettings().m_heldOleObjects;
    // Makes an object and its item for the given owner, links them, appends the object to the
    // shared held list and returns it.
    auto hold = [&held](COleDocument* owner) {
        auto* object = new CHyperOleOb;
        auto* item = new CHyperOleItem(owner, object);
        object->SetOleItem(item);
        held.Add(object);
        return object;
    };
    hold(closing);
    CHyperOleOb* kept = hold(&staying);
    hold(closing);
    delete closing;
    ASSERT_EQ(held.GetSize(), 1);
    EXPECT_EQ(held[0], kept);
    // The held list lives in shared view settings, so it is emptied before the kept object is
    // deleted and keeps no freed pointer for later tests.
    held.RemoveAll();
    delete kept;
}

} // namespace
