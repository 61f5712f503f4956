// Saving a document under a name never renames it: the page keeps its title in the file and the
// tab reads the same when opened again. The file dialogs carry their own titles.
#include "app/tests/Commands.h"
#include "app/tests/RoadTest.h"

#include "View/MyView.h"
#include "objects/GenFrameOb.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>

namespace {

using e2e::kNew, e2e::kOpen, e2e::kSave, e2e::kSaveAs, e2e::Menu;

CString SavedTitle(const std::string& path)
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead))
        return "unreadable";
    CArchive archive(&file, CArchive::load);
    CString documentTitle;
    archive >> documentTitle;
    std::unique_ptr<CObject> frame(archive.ReadObject(RUNTIME_CLASS(CGenFrameOb)));
    auto* page = dynamic_cast<CGenFrameOb*>(frame.get());
    return page ? page->GetTitle() : CString("no page");
}

// The row of document tabs below the tool bars.
QImage Tabs(const std::string& path)
{
    const QImage image(QString::fromStdString(path));
    return image.isNull() ? image : image.copy(40, 110, 500, 20);
}

using SaveTitleRoadTest = e2e::RoadTest;

TEST_F(SaveTitleRoadTest, SavingUnderANameKeepsThePagesTitleAndTheDialogsSayWhatTheyDo)
{
    struct Case {
        const char* name;
        std::string before; // steps up to the save
        int save;
        const char* file;
    };
    const std::string rectangle = Menu(CMyView::ToolRectangle, 300) + "drag view 100 100 160 140\nwait 100\n";
    const Case cases[] = {
        {"a new document saved", Menu(kNew, 300) + rectangle, kSave, "plan.trn"},
        // The file the first case saved.
        {"a saved document saved as another",
         "file " + Path("plan.trn") + "\n" + Menu(kOpen, 300) + rectangle, kSaveAs, "second.trn"},
    };
    for (const Case& c : cases) {
        const std::string after = Path(std::string(c.name) + " after.png"),
                          reopened = Path(std::string(c.name) + " reopened.png");
        const e2e::Run saving = Play("wait 300\n" + c.before + "file " + Path(c.file) + "\n" + Menu(c.save, 300) +
                                     "snapshot main " + after + "\nquit\n");
        const e2e::Run opening = Play("wait 300\nfile " + Path(c.file) + "\n" + Menu(kOpen, 300) + "snapshot main " +
                                      reopened + "\nquit\n");
        EXPECT_EQ(SavedTitle(Path(c.file)), CString("Document 1")) << c.name;
        EXPECT_NE(saving.log.find("file dialog titled Save As\n"), std::string::npos) << saving.log;
        EXPECT_NE(opening.log.find("file dialog titled Open\n"), std::string::npos) << opening.log;
        const QImage tabsAfter = Tabs(after), tabsReopened = Tabs(reopened);
        ASSERT_FALSE(tabsAfter.isNull() || tabsReopened.isNull()) << c.name;
        EXPECT_EQ(tabsAfter, tabsReopened) << c.name << ": the tab differs from the file's when opened";
    }
}

} // namespace
