// The list editor pieces: the character filter of the number and code fields, the drag list
// with its placeholder row and insertion mark, and the list editor dialog as the snap points
// dialog uses it (rows, numbering, fields, refusals, OK and Cancel).
#include "../../platform/ui/tests/UiFixture.h"
#include "ListRowPixels.h"

#include "controls/CharFilterEdit.h"
#include "controls/FlexSizeDialog.h"
#include "controls/InsertDragListBox.h"
#include "controls/SnapPointsDlg.h"
#include "objects/AnchorFmt.h"
#include "objects/ShellServices.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlTypes.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiApi.h"
#include "res/ResourceParts.h"

#include <iterator>
#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace {

// A parent that records the filter's TAB messages.
class CTabSink : public CWnd {
public:
    // The wParam of every WM_FILTER_TAB message, in the order received.
    std::vector<WPARAM> tabs;

protected:
    // Records the message, then passes everything on to the default handling.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_FILTER_TAB)
            tabs.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CharFilterTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 200, 100},
                                    nullptr, 0));
    }
    void TearDown() override
    {
        edit.DestroyWindow();
        parent.DestroyWindow();
        UiTest::TearDown();
    }
    // The kind is set before Create, so the limit test can check that it already holds on the new
    // window.
    void Make(UINT kind)
    {
        edit.SetKind(kind);
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, RECT{0, 0, 150, 20}, &parent, 5));
    }
    // Each character goes through BYTE so values above 127 are not sign-extended into the WPARAM.
    // An lParam of 1 is a repeat count of one.
    CString Type(const std::string& keys)
    {
        for (char c : keys)
            edit.SendMessage(WM_CHAR, static_cast<BYTE>(c), 1);
        CString text;
        edit.GetWindowText(text);
        return text;
    }

    CTabSink parent;
    CCharFilterEdit edit;
};

struct FilterCase {
    UINT charClass;
    const char* typed;
    const char* kept;
};

// Each class keeps only its own characters from what is typed. For example, class 2 keeps "123"
// from "-12a3.", dropping the minus, letter and dot, and classes 0, 9 and 15 keep nothing.
TEST_F(CharFilterTest, EachClassKeepsOnlyItsCharacters)
{
    const FilterCase cases[] = {
        {1, "-1a-2 ", "-1-2"},          {2, "-12a3.", "123"},       {3, "-.5x,", "-.5"},
        {4, "-.5e", ".5"},              {5, "aZ1-_q", "aZq"},       {6, "C:\\x~$.9!/", "C:\\x~$.9"},
        {7, "a b\x01\x1f!", "a b!"},     {8, "01201", "0101"},       {0, "abc1", ""},
        {9, "abc1", ""},                {15, "-01", ""},
    };
    for (const FilterCase& c : cases) {
        // The edit is rebuilt for each case because Make sets the kind before creating the window.
        edit.DestroyWindow();
        Make(CCharFilterEdit::MakeKind(c.charClass, 0));
        EXPECT_EQ(Type(c.typed), CString(c.kept)) << "class " << c.charClass;
        // No tab is typed, so none may reach the parent.
        EXPECT_TRUE(parent.tabs.empty());
    }
}

TEST_F(CharFilterTest, BackspaceStillWorksWhereTheClassRefusesIt)
{
    Make(CCharFilterEdit::MakeKind(CCharFilterEdit::ClassUnsignedInt, 0));
    // The unsigned class drops the '-', and the backspace then deletes the '2', leaving "1".
    EXPECT_EQ(Type("12-\b"), CString("1"));
}

// A plain Tab sends WM_FILTER_TAB with 0 and Shift+Tab sends it with 1. Ctrl+Tab sends nothing,
// and no tab ever enters the text.
TEST_F(CharFilterTest, TabAsksTheParentToMoveOnAndCtrlTabDoesNothing)
{
    Make(CCharFilterEdit::MakeKind(CCharFilterEdit::ClassUnsignedInt, 0));
    edit.SetFocus();
    Type("\t");
    UiTestHook::KeyDown(VK_SHIFT);
    // Lets the queued key-down be handled before the next character, so the filter sees the
    // changed key state.
    UiTestHook::PumpPending();
    Type("\t");
    UiTestHook::KeyUp(VK_SHIFT);
    UiTestHook::KeyDown(VK_CONTROL);
    UiTestHook::PumpPending();
    Type("\t");
    UiTestHook::KeyUp(VK_CONTROL);
    UiTestHook::PumpPending();
    EXPECT_EQ(parent.tabs, (std::vector<WPARAM>{0, 1}));
    CString text;
    edit.GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(CharFilterTest, TheLimitHoldsFromCreationAndAfterAChangeOfKind)
{
    Make(CCharFilterEdit::MakeKind(CCharFilterEdit::ClassSignedInt, 3));
    // The limit of 3 counts the minus sign: "-12345" keeps "-12".
    EXPECT_EQ(Type("-12345"), CString("-12"));
    edit.SetWindowText("");
    // Changing the kind on a live window applies the new limit of 4, giving "-123". The character
    // class reads back as 1.
    edit.SetKind(CCharFilterEdit::MakeKind(CCharFilterEdit::ClassSignedInt, 4));
    EXPECT_EQ(Type("-12345"), CString("-123"));
    EXPECT_EQ(edit.GetLimit(), 4u);
    EXPECT_EQ(edit.GetCharClass(), 1u);
}

// Records in the drag list are named objects.
class CNamed : public CObject {
public:
    explicit CNamed(char name) : name(name) { }
    char name;
};

// Records every move the list asks permission for. refuse makes it turn each one down.
class CRecordingList : public CInsertDragListBox {
public:
    BOOL refuse = FALSE;
    std::vector<std::pair<int, int>> asked;
    BOOL CanMove(int from, int to) override
    {
        asked.emplace_back(from, to);
        return !refuse;
    }
};

struct DropCase {
    const char* name;
    int from;
    int toRow; // the row the button is let go over; 6 is the placeholder, 8 below everything
    bool enabled;
    bool refuse;
    const char* order;
};

class InsertDragLists : public UiTest, public ::testing::WithParamInterface<DropCase> {};

// Rows are 20 pixels high, so y = row * 20 + 5 lies inside the row. For example, from 2 to 5
// presses at y 45 and releases at y 105.
TEST_P(InsertDragLists, DropTheRowBeforeTheRowUnderThePointer)
{
    const DropCase& c = GetParam();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 200, 240}, nullptr, 0));
    CRecordingList list;
    list.refuse = c.refuse;
    list.EnableDrag(c.enabled);
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, RECT{0, 0, 120, 200},
                            &parent, 3));
    list.SetItemHeight(0, 20);
    std::vector<std::unique_ptr<CNamed>> records;
    for (char name : std::string("abcdef")) {
        records.push_back(std::make_unique<CNamed>(name));
        list.AddRecord(records.back().get());
    }
    const WORD fromY = static_cast<WORD>(c.from * 20 + 5), toY = static_cast<WORD>(c.toRow * 20 + 5);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, fromY));
    // While dragging, an empty placeholder row is appended after the six records.
    EXPECT_EQ(list.GetCount(), c.enabled ? 7 : 6) << "a placeholder row while dragging";
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, toY));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, toY));
    std::string order;
    // A row without a record, which is the placeholder, shows as '0'. Every expected order has six
    // letters, so it is gone after the drop.
    for (int row = 0; row < list.GetCount(); ++row)
        order += list.GetRecord(row) ? static_cast<CNamed*>(list.GetRecord(row))->name : '0';
    EXPECT_EQ(order, c.order);
    // The insertion mark must be cleared once the button is released.
    EXPECT_EQ(list.GetInsertMark(), -1);
    if (c.refuse) {
        EXPECT_FALSE(list.asked.empty());
    }
    list.DestroyWindow();
    parent.DestroyWindow();
}

// Dropping lands the dragged row before the row under the pointer. From 2 to 5, c leaves its place
// and goes in front of f, giving "abdecf"; in front of the row just below it, c is already there.
INSTANTIATE_TEST_SUITE_P(
    Drops, InsertDragLists,
    ::testing::Values(DropCase{"OntoTheRowJustBelowChangesNothing", 2, 3, true, false, "abcdef"},
                      DropCase{"OntoALaterRowLandsBeforeIt", 2, 5, true, false, "abdecf"},
                      DropCase{"OntoThePlaceholderGoesToTheEnd", 2, 6, true, false, "abdefc"},
                      DropCase{"UpwardsLandsBeforeTheRow", 4, 1, true, false, "aebcdf"},
                      DropCase{"OntoItselfChangesNothing", 2, 2, true, false, "abcdef"},
                      DropCase{"BelowEveryRowChangesNothing", 1, 8, true, false, "abcdef"},
                      DropCase{"ARefusedMoveChangesNothing", 0, 4, true, true, "abcdef"},
                      DropCase{"WithoutDraggingNothingMoves", 0, 4, false, false, "abcdef"}),
    [](const auto& info) { return std::string(info.param.name); });

// The insertion mark inverts a bar over the row's top edge, 4 pixels in from both ends, so
// drawing it again (moving it away) gives the pixels back.
TEST_F(UiTest, TheInsertionMarkInvertsABarAndTakingItAwayRestoresThePixels)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 200, 200}, nullptr, 0));
    CInsertDragListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, RECT{0, 0, 100, 120},
                            &parent, 3));
    list.SetItemHeight(0, 20);
    CNamed a('a'), b('b'), c('c');
    for (CNamed* record : {&a, &b, &c})
        list.AddRecord(record);
    UiTestHook::PumpPending();
    // Columns outside the mark, at its end marks and along the bar; rows around row 2's top edge.
    const int columns[] = {0, 3, 4, 5, 10, 11, 50, 51, 94, 95, 96, 99};
    auto band = [&] {
        std::vector<COLORREF> pixels;
        for (int y = 32; y < 48; ++y)
            for (int x : columns)
                pixels.push_back(UiTestHook::PixelAt(list.m_hWnd, POINT{x, y}));
        return pixels;
    };
    const std::vector<COLORREF> plain = band();
    list.DrawInsert(2);
    const std::vector<COLORREF> marked = band();
    int barChanged = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        const int x = columns[i % std::size(columns)], y = 32 + static_cast<int>(i / std::size(columns));
        if (marked[i] == plain[i])
            continue;
        // Every changed pixel must lie within x 4 to 95 and y 34 to 45.
        EXPECT_TRUE(x >= 4 && x < 96 && y >= 34 && y < 46) << x << "," << y;
        if (x > 5 && x < 94)
            barChanged += y >= 38 && y < 42 ? 1 : 1000;
    }
    EXPECT_EQ(barChanged, 8) << "every other pixel of the 4-pixel bar, and nothing above or below it";
    // Drawing at -1 inverts the old bar again, which must restore the band exactly.
    list.DrawInsert(-1);
    EXPECT_EQ(band(), plain);
    list.DestroyWindow();
    parent.DestroyWindow();
}

// The snap points dialog on a list of points numbered 0 to count - 1, next number 5.
class SnapPointsTest : public UiTest {
protected:
    static void SetUpTestSuite()
    {
        UiTest::SetUpTestSuite();
        // The dialog resources are registered once for the whole suite.
        RegisterListEditResources();
    }
    void SetUp() override
    {
        UiTest::SetUp();
        // An empty size cache makes each dialog open at its template size.
        CFlexSizeDialog::ClearSizeCache();
    }
    void TearDown() override
    {
        if (dialog && dialog->m_hWnd)
            dialog->DestroyWindow();
        dialog.reset();
        UiTest::TearDown();
    }
    void Open(int count)
    {
        // Ids and positions both run from 0 to count - 1. With the next number set to 5, every
        // added point is numbered from 5 even when fewer points exist.
        for (int id = 0; id < count; ++id) {
            auto* point = static_cast<CAnchorItem*>(edited.CreateItem());
            point->m_id = id;
            point->m_position = id;
            edited.AddItem(point);
        }
        edited.m_nextId = 5;
        // The dialog edits `edited`, and the tests check `edited` directly to see what OK or
        // Cancel wrote back.
        dialog = std::make_unique<CSnapPointsDlg>(&edited, CSnapPointsDlg::TemplateId, nullptr);
        ASSERT_TRUE(dialog->Create(CSnapPointsDlg::TemplateId));
    }
    CInsertDragListBox& List() { return *dialog->GetListBox(); }
    void Press(UINT id) { dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    void Pick(int row)
    {
        // SetCurSel raises no LBN_SELCHANGE by itself, so Pick sends the notification the dialog
        // reacts to.
        List().SetCurSel(row);
        Notify(LBN_SELCHANGE);
    }
    // Notifications carry the list's window, as the list sends them.
    void Notify(UINT code)
    {
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CListEditDlg::ListId, code),
                            reinterpret_cast<LPARAM>(List().m_hWnd));
    }
    void Set(UINT id, const char* text) { dialog->SetDlgItemText(id, text); }
    CString Get(UINT id) const
    {
        CString text;
        dialog->GetDlgItemText(id, text);
        return text;
    }
    BOOL Enabled(UINT id) const { return dialog->GetDlgItem(id)->IsWindowEnabled(); }
    // RowIds reads the dialog's rows, while EditedIds reads the underlying list. The two differ
    // until OK copies the rows back.
    std::vector<int> RowIds()
    {
        std::vector<int> ids;
        for (int row = 0; row < List().GetCount(); ++row)
            ids.push_back(static_cast<CAnchorItem*>(List().GetRecord(row))->m_id);
        return ids;
    }
    std::vector<int> EditedIds() const
    {
        std::vector<int> ids;
        for (INT_PTR i = 0; i < edited.GetSize(); ++i)
            ids.push_back(edited.GetAnchor(i)->m_id);
        return ids;
    }

    CAnchorFmt edited;
    std::unique_ptr<CSnapPointsDlg> dialog;
};

struct ButtonCase {
    const char* name;
    int row;
    UINT button;
    std::vector<int> order;
    int selected;
};

class ListButtons : public SnapPointsTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ListButtons, ChangeTheRowsAndOnlyOkChangesTheList)
{
    const ButtonCase& c = GetParam();
    // Each case runs twice. The rows change the same way both times, but only the run ending with
    // OK writes the new order into the list; Cancel leaves 0, 1, 2.
    for (UINT end : {UINT(IDCANCEL), UINT(IDOK)}) {
        // Open appends to `edited`, so the points from the previous run are removed first.
        edited.DeleteAll();
        Open(3);
        Pick(c.row);
        Press(c.button);
        EXPECT_EQ(RowIds(), c.order);
        EXPECT_EQ(List().GetCurSel(), c.selected);
        EXPECT_EQ(dialog->GetCurrent(), c.selected);
        Press(end);
        EXPECT_EQ(EditedIds(), end == IDOK ? c.order : (std::vector<int>{0, 1, 2}));
        dialog->DestroyWindow();
    }
}

// Up on the first row and Down on the last change nothing. A delete selects the row that moved
// into its place, or the new last row. Add appends the next number, 5, and selects it.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ListButtons,
    ::testing::Values(ButtonCase{"UpOnTheFirstRow", 0, CListEditDlg::UpId, {0, 1, 2}, 0},
                      ButtonCase{"DownOnTheLastRow", 2, CListEditDlg::DownId, {0, 1, 2}, 2},
                      ButtonCase{"Down", 0, CListEditDlg::DownId, {1, 0, 2}, 1},
                      ButtonCase{"Up", 2, CListEditDlg::UpId, {0, 2, 1}, 1},
                      ButtonCase{"DeleteTheLastRowSelectsTheNewLast", 2, CListEditDlg::DeleteId, {0, 1}, 1},
                      ButtonCase{"DeleteSelectsTheRowThatTookItsPlace", 1, CListEditDlg::DeleteId, {0, 2}, 1},
                      ButtonCase{"AddAppendsANewNumber", 1, CListEditDlg::AddId, {0, 1, 2, 5}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnapPointsTest, NewPointsTakeTheNextNumbersAndDeletedNumbersAreNotReused)
{
    // Deleting number 4 and adding twice gives 5 and 6, not 4 again; after OK the next number is
    // 7.
    Open(5);
    Pick(4);
    Press(CListEditDlg::DeleteId);
    Press(CListEditDlg::AddId);
    Press(CListEditDlg::AddId);
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 2, 3, 5, 6}));
    Press(IDOK);
    EXPECT_EQ(EditedIds(), (std::vector<int>{0, 1, 2, 3, 5, 6}));
    EXPECT_EQ(edited.m_nextId, 7);
    // After OK the dialog's list is empty, so the points belong to `edited` alone.
    EXPECT_EQ(List().GetCount(), 0) << "the list took the points over";
}

TEST_F(SnapPointsTest, FieldsAreStoredWhenTheRowIsLeftAndReachThePointAtOk)
{
    Open(2);
    Pick(0);
    Set(CSnapPointsDlg::DxId, "12");
    Set(CSnapPointsDlg::DyId, "-7");
    Set(CSnapPointsDlg::MaxInId, "-1");
    Set(CSnapPointsDlg::MaxOutId, "1000");
    Set(CSnapPointsDlg::TipId, "north");
    dialog->CheckDlgButton(CSnapPointsDlg::ByPixelId, BST_CHECKED);
    dialog->SendDlgItemMessage(CSnapPointsDlg::TypeId, CB_SETCURSEL, 8);
    // Leaving row 0 stores its fields into the row's point. Row 1 shows its own 0, and returning
    // to row 0 shows the stored values again.
    Pick(1);
    EXPECT_EQ(Get(CSnapPointsDlg::DxId), CString("0"));
    Pick(0);
    EXPECT_EQ(Get(CSnapPointsDlg::DxId), CString("12"));
    EXPECT_EQ(Get(CSnapPointsDlg::TipId), CString("north"));
    Press(IDOK);
    const CAnchorItem* point = edited.FindPoint(0);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->m_xOffset, 12);
    EXPECT_EQ(point->m_yOffset, -7);
    EXPECT_EQ(point->m_maxIn, -1);
    EXPECT_EQ(point->m_maxOut, 1000);
    // The ticked by-pixel box is stored as mode 1, and type combo item 8 becomes position 8.
    EXPECT_EQ(point->m_offsetMode, 1);
    EXPECT_EQ(point->m_position, 8);
    EXPECT_EQ(point->m_name, CString("north"));
    EXPECT_EQ(edited.FindPoint(1)->m_position, 1) << "the other point is as it was";
}

TEST_F(SnapPointsTest, AValueOutOfRangeIsRefusedAndKeepsItsRow)
{
    Open(2);
    Pick(0);
    Set(CSnapPointsDlg::DxId, "101");
    // The answer is queued before the refusal shows its message box, so the test does not wait for
    // input.
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    // The 101 offset is refused on leaving the row. The selection stays on row 0 and the typed
    // text is kept.
    Pick(1);
    EXPECT_EQ(UiTestHook::MessageBoxCount(), 1);
    EXPECT_EQ(List().GetCurSel(), 0);
    EXPECT_EQ(Get(CSnapPointsDlg::DxId), CString("101")) << "the typed value is not lost";
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    // OK refuses the same value with a second message box. The dialog stays open and the list
    // keeps its original offsets.
    Press(IDOK);
    EXPECT_EQ(UiTestHook::MessageBoxCount(), 2);
    EXPECT_EQ(List().GetCount(), 2) << "the dialog stays open with its points";
    EXPECT_EQ(EditedIds(), (std::vector<int>{0, 1}));
    EXPECT_EQ(edited.FindPoint(0)->m_xOffset, 0);
    // -100 is accepted, so the range includes -100 but not 101.
    Set(CSnapPointsDlg::DxId, "-100");
    Press(IDOK);
    EXPECT_EQ(edited.FindPoint(0)->m_xOffset, -100);
}

TEST_F(SnapPointsTest, TheGridOffsetSwitchesDgAndTheColour)
{
    Open(1);
    EXPECT_FALSE(Enabled(CSnapPointsDlg::DgId));
    EXPECT_FALSE(Enabled(CSnapPointsDlg::ColourId));
    dialog->CheckDlgButton(CSnapPointsDlg::UseGridId, BST_CHECKED);
    // Ticking the box only changes its state; the click notification is what makes the dialog
    // enable the grid fields.
    Press(CSnapPointsDlg::UseGridId);
    EXPECT_TRUE(Enabled(CSnapPointsDlg::DgId));
    EXPECT_TRUE(Enabled(CSnapPointsDlg::ColourId));
    Set(CSnapPointsDlg::DgId, "40");
    CComboBox* colours = static_cast<CComboBox*>(dialog->GetDlgItem(CSnapPointsDlg::ColourId));
    colours->SetCurSel(colours->GetCount() - 1);
    const COLORREF picked = static_cast<COLORREF>(colours->GetItemData(colours->GetCount() - 1));
    // Picking the current row again stores the grid offset 40 and the last offered colour into its
    // point.
    Pick(0);
    EXPECT_EQ(static_cast<CAnchorItem*>(List().GetRecord(0))->m_dG, 40);
    EXPECT_EQ(static_cast<CAnchorItem*>(List().GetRecord(0))->m_color, picked);
    dialog->CheckDlgButton(CSnapPointsDlg::UseGridId, BST_UNCHECKED);
    // Unticking resets the grid offset to "0" and disables it. At OK the point gets the automatic
    // colour and a colour flag of 0.
    Press(CSnapPointsDlg::UseGridId);
    EXPECT_EQ(Get(CSnapPointsDlg::DgId), CString("0"));
    EXPECT_FALSE(Enabled(CSnapPointsDlg::DgId));
    Press(IDOK);
    EXPECT_EQ(edited.GetAnchor(0)->m_dG, 0);
    EXPECT_EQ(edited.GetAnchor(0)->m_color, AutomaticColour);
    EXPECT_EQ(edited.GetAnchor(0)->m_colorFlag, 0);
}

TEST_F(SnapPointsTest, AColourTheComboDoesNotOfferIsKept)
{
    Open(1);
    dialog->DestroyWindow();
    // The colour and flag are set with the dialog closed, and a new dialog is opened on them. An
    // OK that changes only the offset must keep RGB(1, 2, 3).
    edited.GetAnchor(0)->m_color = RGB(1, 2, 3);
    edited.GetAnchor(0)->m_colorFlag = 1;
    dialog = std::make_unique<CSnapPointsDlg>(&edited, CSnapPointsDlg::TemplateId, nullptr);
    ASSERT_TRUE(dialog->Create(CSnapPointsDlg::TemplateId));
    Set(CSnapPointsDlg::DxId, "3");
    Press(IDOK);
    EXPECT_EQ(edited.GetAnchor(0)->m_color, RGB(1, 2, 3));
    EXPECT_EQ(edited.GetAnchor(0)->m_xOffset, 3);
}

TEST_F(SnapPointsTest, AnEmptyListDisablesEveryPointFieldAndADoubleClickAdds)
{
    Open(0);
    for (UINT id : {CSnapPointsDlg::TypeId, CSnapPointsDlg::DxId, CSnapPointsDlg::DyId, CSnapPointsDlg::ByPixelId,
                    CSnapPointsDlg::MaxInId, CSnapPointsDlg::MaxOutId, CSnapPointsDlg::TipId,
                    CSnapPointsDlg::UseGridId, CSnapPointsDlg::DgId, CSnapPointsDlg::ColourId})
        EXPECT_FALSE(Enabled(id)) << id;
    // With no row, every point field is disabled and the max-in field shows "99".
    EXPECT_EQ(Get(CSnapPointsDlg::MaxInId), CString("99"));
    // A double click on the empty list adds a point numbered 5, which enables the fields. The type
    // combo offers 9 positions.
    Notify(LBN_DBLCLK);
    EXPECT_EQ(RowIds(), (std::vector<int>{5}));
    EXPECT_TRUE(Enabled(CSnapPointsDlg::DxId));
    EXPECT_EQ(dialog->SendDlgItemMessage(CSnapPointsDlg::TypeId, CB_GETCOUNT), 9);
}

// The language texts of the program: a key's text is the key without its brackets.
class BracketlessTexts : public CShellServices {
public:
    // Strips the first and last characters of any key longer than two characters that starts with
    // '<', so "<middle>" becomes "middle"; other keys are returned unchanged.
    CString GetLanguageText(const CString& key) const override
    {
        return key.GetLength() > 2 && key[0] == '<' ? key.Mid(1, key.GetLength() - 2) : key;
    }
};

TEST_F(SnapPointsTest, ThePositionsAreShownInTheLanguageTexts)
{
    BracketlessTexts texts;
    // Installed for this test only and removed at the end, so the texts do not reach other tests.
    SetShellServices(&texts);
    Open(1);
    // Combo items 0, 3 and 8 are checked against their language texts.
    const std::pair<int, const char*> shown[] = {{0, "top Left"}, {3, "bottom Left"}, {8, "middle"}};
    for (const auto& [item, text] : shown) {
        char name[64] = {};
        dialog->SendDlgItemMessage(CSnapPointsDlg::TypeId, CB_GETLBTEXT, static_cast<WPARAM>(item),
                                   reinterpret_cast<LPARAM>(name));
        EXPECT_STREQ(name, text) << item;
    }
    EXPECT_EQ(CSnapPointsDlg::PositionName(8), CString("middle")) << "the rows draw the same name";
    SetShellServices(nullptr);
}

// Each row shows its number in the window's text colour and its position name in blue on the
// window colour; the current row is told by its focus frame.
TEST_F(SnapPointsTest, RowsShowTheNumberAndABluePositionAndTheCurrentOneAFrame)
{
    Open(3);
    Pick(1);
    DrawShown(*dialog, List());
    for (int row = 0; row < List().GetCount(); ++row) {
        SCOPED_TRACE(row);
        // No pixel of the highlight colour appears, not even on the selected row.
        EXPECT_EQ(CountRowPixels(List(), row, ::GetSysColor(COLOR_HIGHLIGHT)).inside, 0);
        EXPECT_GT(CountRowPixels(List(), row, ::GetSysColor(COLOR_WINDOWTEXT)).inside, 0) << "the number";
        EXPECT_GT(CountRowPixels(List(), row, RGB(0, 0, 255)).inside, 0) << "the position in blue";
        // `edge` counts window-colour pixels on the row's border out of `edgeSize`. Only row 1,
        // the current row, loses some of them to its focus frame.
        const RowPixels plain = CountRowPixels(List(), row, ::GetSysColor(COLOR_WINDOW));
        if (row == 1)
            EXPECT_LT(plain.edge, plain.edgeSize) << "the current row's focus frame";
        else
            EXPECT_EQ(plain.edge, plain.edgeSize) << "no frame on the other rows";
    }
}

TEST_F(SnapPointsTest, CancelAfterDeletingLeavesThePointsAndFreesTheRows)
{
    Open(3);
    // Two deletes without a Pick remove whichever row is current each time.
    Press(CListEditDlg::DeleteId);
    Press(CListEditDlg::DeleteId);
    Press(IDCANCEL);
    // Cancel leaves the points and the next number as they were before the deletes.
    EXPECT_EQ(EditedIds(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(edited.m_nextId, 5);
}

TEST_F(SnapPointsTest, AnExtendedListKeepsItsKindOfPoint)
{
    // The extended list creates extended points. An added point must be of the same kind, and the
    // existing point must keep its text through OK.
    CAnchorFmtEx extended;
    auto* point = static_cast<CAnchorItemEx*>(extended.CreateItem());
    point->m_id = 3;
    point->m_text = "label";
    extended.AddItem(point);
    dialog = std::make_unique<CSnapPointsDlg>(&extended, CSnapPointsDlg::TemplateId, nullptr);
    ASSERT_TRUE(dialog->Create(CSnapPointsDlg::TemplateId));
    Press(CListEditDlg::AddId);
    Press(IDOK);
    ASSERT_EQ(extended.GetSize(), 2);
    EXPECT_EQ(static_cast<CAnchorItemEx*>(extended.GetItem(0))->m_text, CString("label"));
    EXPECT_NE(dynamic_cast<CAnchorItemEx*>(extended.GetItem(1)), nullptr);
    dialog->DestroyWindow();
    dialog.reset();
}

} // namespace
