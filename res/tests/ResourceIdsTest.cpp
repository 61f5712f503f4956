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

// The string ids the program's own code and panes ask for, by the subject that names them.
const UINT kArrangementIds[] = {
    26677, 26679, 26680, 26681, 26683, 26686, 60417, 60418, 60419, 60420, 60421, 60422, 60423, 60424,
    60425, 60426, 28570, 60427, 60428, 60429, 60439, 28571, 60440, 60601, 60602, 60561, 28566, 60562,
    60564, 60443, 60565, 60566, 60567, 60441, 60569, 256,   60548, 60558, 60557, 60597, 60598, 57642,
    57632, 57643, 57644, 34018, 60432,
};
const UINT kSelectionPropertyIds[] = {
    26635, 26636, 26653, 26673, 26678, 26692, 27027, 27041, 27050, 27142, 27151, 27154, 27155, 27158,
    27160, 27168, 27174, 27185, 27380, 27381, 27390, 27391, 27472, 27473, 27474, 27477, 27675,
};
const UINT kFormattingIds[] = {
    27153, 27175, 27265, 60580, 60581, 60582, 60583, 60584, 27176, 27177, 27178, 27179, 27180, 27181,
    27169, 27170, 27171, 27172, 27173, 27186, 27187, 27188, 27189, 28575, 27042, 27043, 27044, 27045,
    27046, 27047, 27048, 28576, 27301, 27302, 27303, 27304, 27305, 60551, 60619, 60620, 60550, 60621,
    60622,
};
const UINT kShellIds[] = {
    37700, 101,   128,   129,   130,   131,   141,   143,   57600, 57601, 57606, 57664, 33881, 33854,
    33889, 27455, 27456, 27479, 1032,  1088,  1089,
};
const UINT kPropertyDialogIds[] = {
    26631, 26641, 26691, 27136, 27137, 27138, 27139, 26685, 27028, 27674, 27675, 27676, 27677, 27678,
    8012,  8013,  26625, 26632, 26649, 26650,
};
const UINT kProjectAndCatalogIds[] = {28595, 28596, 34033, 34034, 34035, 34036, 34039, 34040, 28591, 61442};
const UINT kSpellingLibraryIds[] = {200, 203, 300, 301, 302, 303, 304, 305, 310, 311, 313, 314, 340, 341, 360, 361};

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

TEST_F(ResourceIds, EveryStringIdTheProgramAsksForHasAText)
{
    for (std::span<const UINT> ids : {std::span<const UINT>(kArrangementIds), std::span<const UINT>(kSelectionPropertyIds),
                                      std::span<const UINT>(kFormattingIds), std::span<const UINT>(kShellIds),
                                      std::span<const UINT>(kPropertyDialogIds),
                                      std::span<const UINT>(kProjectAndCatalogIds),
                                      std::span<const UINT>(kSpellingLibraryIds)}) {
        for (UINT id : ids) {
            CString text;
            EXPECT_TRUE(LookupStringResource(id, text) && !text.IsEmpty()) << id;
        }
    }
    const TextRow exact[] = {
        {27173, "Dash-Dot-Dot line(- * *)\nDash-Dot-Dot (- * *)"},
        {26641, "All Files (*.*)|*.*||"},
    };
    for (const TextRow& row : exact) {
        CString text;
        LookupStringResource(row.id, text);
        EXPECT_STREQ(text, row.text) << row.id;
    }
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

namespace {

const MenuTemplateItem* FindMenuItem(const std::vector<MenuTemplateItem>& items, UINT id)
{
    for (const MenuTemplateItem& item : items) {
        if (item.id == id && item.children.empty())
            return &item;
        if (const MenuTemplateItem* found = FindMenuItem(item.children, id))
            return found;
    }
    return nullptr;
}

// A menu item reads as the short form of its string, the text after the line break.
TEST_F(ResourceIds, TheFormatMenusLineChoicesReadAsTheirStrings)
{
    const std::vector<MenuTemplateItem>* menu = FindMenuResource(IDR_DOCUMENT);
    ASSERT_NE(menu, nullptr);
    for (UINT id : {27169u, 27170u, 27171u, 27172u, 27173u, 27186u, 27187u, 27188u, 27189u}) {
        const MenuTemplateItem* item = FindMenuItem(*menu, id);
        ASSERT_NE(item, nullptr) << id;
        CString text;
        ASSERT_TRUE(LookupStringResource(id, text)) << id;
        EXPECT_EQ(item->text, std::string(text.Mid(text.Find('\n') + 1))) << id;
    }
}

} // namespace
