// The texts and cursors the views, the project pane and the spelling library ask for by id are
// the program's own: registered at start-up (or by the library when it is first used), with the
// words they show.
#include "res/ProgramResources.h"

#include "UiFixture.h"
#include "View/BirdsEyeWnd.h"
#include "View/FreeHandView.h"
#include "View/MyView.h"
#include "objects/HyperOb.h"
#include "objects/kinds/BasePolyOb.h"
#include "platform/core/BinaryResources.h"
#include "platform/core/StringTable.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "spell/LexigardDialogs.h"

#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

struct TextRow {
    UINT id;
    const char* text;
};

// Asked for by the editing and main views and the catalogue window.
const TextRow kViewTexts[] = {
    {26659, "Duplicate %s have been found:"},
    {26667, "object code(s)"},
    {26668, "\n\nDo you want to automatically fix the conflicting items?"},
    {CMyView::AlarmSoundText, "Alarm.wav"},
    {8009, "#"},
    {CBasePolyOb::EditPointsUndoId, "Edit Points"},
    {60675, "Display both icons and names\nIcons and Names"},
};

// Asked for by the project pane and its file dialogs.
const TextRow kProjectTexts[] = {
    {23051, "<Project Files (*.prj)>"},
    {23052, "*.prj"},
    {23055, "Project "},
    {AFX_IDS_ALLFILTER, "All Files (*.*)"},
};

// Asked for by the spelling library's dialogs.
const TextRow kLibraryTexts[] = {
    {IDS_PAGE_GENERAL, "General"},
    {IDS_REOPEN_FOR_NEW, "To see new dictionaries, reopen this dialog box."},
    {IDS_CONNECTING, "Connecting"},
    {IDS_WAITING_FOR_REPLY, "Waiting for replay"},
    {IDS_COLUMN_LANGUAGE, "Language Name"},
    {IDS_COLUMN_DATE, "Date"},
    {IDS_COLUMN_SIZE, "Size"},
    {IDS_BROWSE_CUSTOM, "Browse Custom Dictionaries"},
    {IDS_CUSTOM_FILTER, "Custom Dictionaries (*.dic)|*.dic|All Files (*.*)|*.*|"},
};

class ResourceIds : public UiTest {
protected:
    static void SetUpTestSuite()
    {
        UiTest::SetUpTestSuite();
        RegisterProgramResources();
        // The library shares the program's string table: its ids must be free there. Another
        // suite of this program may have registered the library already; its own texts are no clash.
        CString text;
        for (const TextRow& row : kLibraryTexts)
            if (LookupStringResource(row.id, text) && text != row.text)
                takenByTheProgram().insert(row.id);
        RegisterLexigardDialogs();
    }
    static std::set<UINT>& takenByTheProgram()
    {
        static std::set<UINT> taken;
        return taken;
    }
};

TEST_F(ResourceIds, EveryTextTheViewsAndTheLibraryAskForIsRegisteredWithItsWords)
{
    for (std::span<const TextRow> rows : {std::span<const TextRow>(kViewTexts), std::span<const TextRow>(kProjectTexts),
                                          std::span<const TextRow>(kLibraryTexts)}) {
        for (const TextRow& row : rows) {
            CString text;
            ASSERT_TRUE(LookupStringResource(row.id, text)) << row.id;
            EXPECT_STREQ(text, row.text) << row.id;
        }
    }
    EXPECT_TRUE(takenByTheProgram().empty()) << "the library would overwrite " << *takenByTheProgram().begin();
    EXPECT_STREQ(LexigardText(IDS_COLUMN_SIZE), "Size");
}

TEST_F(ResourceIds, TheFreehandAndOverviewCursorsArePicturesOfTheirOwn)
{
    const UINT ids[] = {CFreeHandView::FreehandCursorId, CBirdsEyeWnd::CursorNWSE, CBirdsEyeWnd::CursorNESW,
                        CBirdsEyeWnd::CursorNS,         CBirdsEyeWnd::CursorWE,   CBirdsEyeWnd::CursorMove};
    std::set<std::vector<BYTE>> pictures;
    for (UINT id : ids) {
        const std::vector<BYTE>* file = FindBinaryResource(ResourceKind::Cursor, id);
        ASSERT_NE(file, nullptr) << id;
        pictures.insert(*file);
    }
    EXPECT_EQ(pictures.size(), std::size(ids)) << "each cursor shows its own picture";
    // Inside a turned object the same move cursor shows as inside the overview's box.
    EXPECT_EQ(CHyperOb::CursorRotated, CBirdsEyeWnd::CursorMove);
}

} // namespace
