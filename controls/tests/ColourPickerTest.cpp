// The colour picker: which popup entry a colour selects, the choices and what the owner
// hears, "More Colors..." with custom colours, and the swatch drawing.
#include "PictureKit.h"

#include "controls/HyperColourPicker.h"
#include "platform/ui/CommonDialogs.h"

#include <utility>

namespace {

// Control id given to the picker at creation; Owner::OnNotify records every notification whatever
// id it carries.
constexpr UINT IDC_COLOUR = 42;

// Records each notification as a (code, value) pair read through NMCOOLCOMBO. It answers
// CCN_QUERYCUSTOMCOLOURS with the address of custom, but only while answerCustom is set.
class Owner : public RecordingWindow {
public:
    // Kept in arrival order. Tests look at size() - 2, so after a selection they expect one more
    // notification to follow the one they check.
    std::vector<std::pair<UINT, COLORREF>> notes;
    // Sixteen zeroed entries. Only their address is handed back, so the picker sees this array
    // itself.
    COLORREF custom[16] = {};
    bool answerCustom = false;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        auto* record = reinterpret_cast<NMCOOLCOMBO*>(lParam);
        notes.emplace_back(record->hdr.code, record->value);
        *result = record->hdr.code == CCN_QUERYCUSTOMCOLOURS && answerCustom ? reinterpret_cast<LRESULT>(custom) : 0;
        // TRUE marks every notification as handled, including codes the test never looks at.
        return TRUE;
    }
};

class ColourPickerTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The owner must exist before the picker, which is created as its child, and ASSERT_TRUE
        // stops SetUp if it fails.
        ASSERT_TRUE(owner.Open());
        ASSERT_TRUE(picker.Create("", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY, CRect(10, 10, 70, 32), &owner,
                                  IDC_COLOUR));
    }
    void TearDown() override
    {
        // The child goes before its parent, the reverse of SetUp.
        picker.DestroyWindow();
        owner.DestroyWindow();
        UiTest::TearDown();
    }
    CColourPickerPopup* Open()
    {
        picker.OpenPopup();
        // Gives nullptr when there is no pop-up, or when it is not a CColourPickerPopup, so
        // callers ASSERT_NE before using it.
        return dynamic_cast<CColourPickerPopup*>(picker.GetPopup());
    }
    void Keys(CWnd* popup, std::initializer_list<UINT> keys)
    {
        // SendMessage is synchronous, so each key is handled before the next is sent.
        for (UINT key : keys)
            popup->SendMessage(WM_KEYDOWN, key);
    }
    COLORREF At(int x, int y)
    {
        // Invalidate plus pump forces a repaint with the current colour before the pixel is read.
        // Coordinates are in the picker's client area.
        picker.Invalidate();
        UiTestHook::PumpPending();
        return UiTestHook::PixelAt(picker.GetSafeHwnd(), CPoint(x, y));
    }

    Owner owner;
    CColourPicker picker;
};

TEST_F(ColourPickerTest, ColoursMapToPopupEntries)
{
    // RGB(1, 1, 1) appears at indices 0 and 2, so its case shows that the first match wins.
    const COLORREF table[] = {RGB(1, 1, 1), RGB(2, 2, 2), RGB(1, 1, 1)};
    struct Case {
        COLORREF colour;
        bool texts;
        int value;
    } cases[] = {{AutomaticPickerColour, true, CC_EXTRA}, {RGB(2, 2, 2), true, 1}, {RGB(1, 1, 1), true, 0},
                 {RGB(9, 9, 9), true, CC_TEXTENTRY},      {RGB(9, 9, 9), false, CC_NONE}};
    for (const Case& c : cases)
        EXPECT_EQ(CColourPickerPopup::ValueOf(c.colour, table, 3, c.texts), c.value) << c.colour;
}

TEST_F(ColourPickerTest, OpensWithTheCurrentColoursEntrySelected)
{
    EXPECT_EQ(picker.GetColourCount(), 40);
    struct Case {
        COLORREF colour;
        int selected;
    } cases[] = {{AutomaticPickerColour, CC_EXTRA}, {RGB(255, 0, 0), 16}, {RGB(1, 2, 3), CC_TEXTENTRY}};
    for (const Case& c : cases) {
        picker.SetColour(c.colour);
        CColourPickerPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetSelected(), c.selected) << c.colour;
        // Closing before the next case makes Open build a fresh pop-up that starts from the new
        // colour.
        picker.ClosePopup();
    }
}

TEST_F(ColourPickerTest, ChoicesSetTheColourAndReachTheOwner)
{
    CColourPickerPopup* popup = Open();
    Keys(popup, {VK_DOWN, VK_RIGHT, VK_RETURN}); // cell 0, cell 1: "Brown"
    EXPECT_EQ(picker.GetColour(), RGB(165, 42, 0));
    EXPECT_EQ(picker.GetLastColour(), RGB(165, 42, 0));
    EXPECT_EQ(picker.GetPopup(), nullptr);
    EXPECT_EQ(owner.notes[owner.notes.size() - 2], std::make_pair(CCN_SELECT, RGB(165, 42, 0)));

    popup = Open();
    Keys(popup, {VK_DOWN, VK_UP, VK_RETURN}); // cell 0, then up to "Automatic"
    EXPECT_EQ(picker.GetColour(), AutomaticPickerColour);
    // Automatic is reported as CCN_EXTRA rather than CCN_SELECT.
    EXPECT_EQ(owner.notes[owner.notes.size() - 2], std::make_pair(CCN_EXTRA, AutomaticPickerColour));
}

TEST_F(ColourPickerTest, MoreColorsReturnsTheDialogsColourAndAsksTheOwnerForCustomColours)
{
    owner.answerCustom = true;
    CColourPickerPopup* popup = Open();
    // The answer is queued before Return, so the dialog that Return opens takes it at once.
    UiTestHook::QueueColorDialogAnswer(true, RGB(12, 34, 56));
    Keys(popup, {VK_UP, VK_RETURN}); // the last text entry: "More Colors..."
    EXPECT_EQ(picker.GetColour(), RGB(12, 34, 56));
    auto asked = std::count_if(owner.notes.begin(), owner.notes.end(),
                               [](const auto& n) { return n.first == CCN_QUERYCUSTOMCOLOURS; });
    EXPECT_EQ(asked, 1);

    // With custom colours of its own the picker asks nobody; a cancel sends nothing.
    COLORREF own[16] = {};
    // Once the picker has its own array, the owner is not asked for one.
    picker.m_customColours = own;
    owner.notes.clear();
    popup = Open();
    // A cancelled dialog leaves the colour that was accepted before it.
    UiTestHook::QueueColorDialogAnswer(false);
    Keys(popup, {VK_UP, VK_RETURN});
    EXPECT_EQ(picker.GetColour(), RGB(12, 34, 56));
    for (const auto& note : owner.notes) {
        EXPECT_NE(note.first, CCN_QUERYCUSTOMCOLOURS);
        EXPECT_NE(note.first, CCN_SELECT);
    }
}

// While "More Colors..." shows its dialog the pop-up is out of sight, or it would stay drawn over
// the dialog; a torn-off pop-up comes back after it.
TEST_F(ColourPickerTest, ThePopupIsHiddenWhileTheColourDialogIsOpen)
{
    for (const bool tornOff : {false, true}) {
        SCOPED_TRACE(tornOff);
        CColourPickerPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        if (tornOff)
            popup->TearOff();
        // The raw handle is checked with IsWindow afterwards, so a pop-up that is already gone
        // reads as not shown.
        const HWND shown = popup->m_hWnd;
        bool visibleDuringDialog = true;
        // Runs while the dialog is up, so it sees the pop-up's visibility at that moment.
        UiTestHook::QueueColorDialogAnswer(false, 0, [&] { visibleDuringDialog = ::IsWindowVisible(shown) != FALSE; });
        Keys(popup, {VK_UP, VK_RETURN});
        EXPECT_FALSE(visibleDuringDialog);
        // Only the torn-off pop-up is visible again after the dialog.
        EXPECT_EQ(::IsWindow(shown) && ::IsWindowVisible(shown), tornOff);
        picker.ClosePopup();
    }
}

TEST_F(ColourPickerTest, MainPartClickAppliesTheLastColourOnlyWhenAsked)
{
    picker.SetColour(RGB(0, 0, 255));
    // Sets the last colour to green while the current colour stays blue.
    picker.OnPopupSelect(static_cast<int>(RGB(0, 255, 0)));
    owner.notes.clear();
    picker.OnButtonClick();
    EXPECT_TRUE(owner.notes.empty());
    // With the flag set, one click sends exactly one CCN_SELECT, and it carries the last colour
    // (green), not the current one.
    picker.m_applyLastColourOnClick = TRUE;
    picker.OnButtonClick();
    ASSERT_EQ(owner.notes.size(), 1u);
    EXPECT_EQ(owner.notes[0], std::make_pair(CCN_SELECT, RGB(0, 255, 0)));
}

// The swatch fills the content (3, 3)..(44, 19) of the 47 x 22 main part: inside its flat
// edge and the system edges.
TEST_F(ColourPickerTest, SwatchShowsTheColourWithAnOutlineNearTheFace)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // A colour 5 below the button face in each channel, close enough to need a black outline.
    const COLORREF nearFace = RGB(GetRValue(face) - 5, GetGValue(face) - 5, GetBValue(face) - 5);
    struct Case {
        COLORREF colour;
        COLORREF inside, outline;
    } cases[] = {{RGB(200, 0, 0), RGB(200, 0, 0), RGB(200, 0, 0)},
                 {nearFace, nearFace, RGB(0, 0, 0)},
                 {AutomaticPickerColour, face, ::GetSysColor(COLOR_BTNSHADOW)}};
    for (const Case& c : cases) {
        picker.SetColour(c.colour);
        // Point (20, 11) is well inside. (3, 11) lies on the left column of the (3, 3)..(44, 19)
        // content, and (43, 18) is its bottom-right pixel.
        EXPECT_EQ(At(20, 11), c.inside) << c.colour;
        EXPECT_EQ(At(3, 11), c.outline) << c.colour;
        EXPECT_EQ(At(43, 18), c.outline) << c.colour;
    }
}

struct TwoColours : CColourTableProvider {
    // Fills two entries and reports two.
    int FillColourTable(std::vector<ColourTableEntry>& table) override
    {
        table = {{RGB(1, 2, 3), "One"}, {RGB(4, 5, 6), "Two"}};
        return 2;
    }
};

struct NoColours : CColourTableProvider {
    // Reports 5 but leaves the table empty.
    int FillColourTable(std::vector<ColourTableEntry>&) override { return 5; }
};

TEST_F(ColourPickerTest, ProvidersReplaceTheTable)
{
    CHyperColourPicker hyper;
    hyper.LoadColourTable(std::make_unique<TwoColours>());
    EXPECT_EQ(hyper.GetColourCount(), 2);
    hyper.LoadColourTable(std::make_unique<NoColours>()); // claims more than it gave
    // A count the entries don't bear out leaves 0, not 5.
    EXPECT_EQ(hyper.GetColourCount(), 0);
}

} // namespace
