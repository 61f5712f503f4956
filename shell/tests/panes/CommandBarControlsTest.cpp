// What the main frame supplies while its command bars are built: drop-down bars by caption
// and id, split buttons, font boxes and the colour, width, style and arrow pickers.
#include "shell/ControlButtons.h"

#include "AppFixture.h"
#include "platform/toolkit/XTPCommandBars.h"
#include "platform/toolkit/XTPControlColor.h"
#include "platform/toolkit/XTPControlComboBox.h"
#include "platform/toolkit/XTPPopupBar.h"
#include "platform/toolkit/XTPStateRecords.h"
#include "platform/toolkit/XTPToolBar.h"
#include "platform/sys/parlex/Parlex.h"

#include <fstream>

namespace {

// Fixture whose Bar and Control helpers forward requests to the main frame and keep each bar and
// control they get back; TearDown releases each kept bar, then each kept control, before the base
// teardown.
class CommandBarControlsTest : public AppTest {
protected:
    void TearDown() override
    {
        for (CXTPCommandBar* bar : made)
            bar->InternalRelease();
        for (CXTPControl* control : controls)
            control->InternalRelease();
        AppTest::TearDown();
    }
    CXTPCommandBar* Bar(UINT id, LPCTSTR caption)
    {
        CreateBarRequest request;
        request.bPopup = TRUE;
        request.nID = id;
        request.strCaption = caption;
        // Bar returns nullptr when the frame declines the request, and only accepted bars are kept
        // for release.
        if (!frame->CreateCommandBar(request))
            return nullptr;
        made.push_back(request.pCommandBar);
        return request.pCommandBar;
    }
    CreateControlRequest Control(UINT id, CXTPCommandBar* bar)
    {
        CreateControlRequest request;
        request.nID = id;
        // A null bar marks the request as outside a tool bar, such as a menu, which the picker
        // test uses to build the same controls in both places.
        request.bToolBar = bar != nullptr;
        request.pCommandBar = bar;
        // EXPECT rather than ASSERT, so a refused control fails the test while the request still
        // comes back; tests that expect a refusal build their own request instead.
        EXPECT_TRUE(frame->CreateControl(request)) << id;
        if (request.pControl)
            controls.push_back(request.pControl);
        return request;
    }
    std::string TearOff(CXTPCommandBar* bar, UINT* id, int* width)
    {
        CString caption;
        // The caption is returned, and the tear-off id and width are written through the pointers.
        EXPECT_TRUE(bar->IsTearOffPopup(caption, *id, *width));
        return std::string(caption);
    }

    std::vector<CXTPCommandBar*> made;
    std::vector<CXTPControl*> controls;
};

TEST_F(CommandBarControlsTest, DropDownBarsFollowTheirRules)
{
    // One row per bar request: id and caption asked for, whether a popup tool bar must come back,
    // its control count, its tear-off caption and id, and whether the expand button flag is set.
    struct Case {
        UINT id;
        const char* caption;
        bool toolBar;
        int controls;
        const char* tearCaption;
        UINT tearId;
        bool flag;
    };
    // Bars are asked for either by id with an empty caption or by caption with id 0; for example
    // Notes by caption tears off as Note Objects with id 373, like id 34054, but without the
    // expand flag.
    const Case cases[] = {
        {0, "Catalog", false, 0, "Catalog", 28584, false},
        {60481, "", true, 4, "Lines", 406, false},
        {33807, "", true, 3, "Shapes", 408, false},
        {33983, "", true, 12, "Pens", 275, false},
        {34054, "", true, 4, "Note Objects", 373, true},
        {28566, "", false, 3, "Zoom", 1004, true},
        {0, "Notes", false, 0, "Note Objects", 373, false},
        {0, "Project", false, 0, "Project", 23008, false},
        {0, "Hatch Style", false, 0, "Hatch Style", 1006, false},
        {28576, "", true, 5, "Shadow Style", 28585, false},
        // The Format bar's buttons ask with their captions too.
        {28575, "Hatch Style", true, 7, "Hatch Style", 1006, false},
        {28576, "Shadow Style", true, 5, "Shadow Style", 28585, false},
    };
    for (const Case& c : cases) {
        CXTPCommandBar* bar = Bar(c.id, c.caption);
        ASSERT_NE(bar, nullptr) << c.id << c.caption;
        EXPECT_EQ(bar->IsKindOf(RUNTIME_CLASS(CXTPPopupToolBar)), c.toolBar) << c.id << c.caption;
        EXPECT_EQ(bar->GetControlCount(), c.controls) << c.id << c.caption;
        UINT id = 0;
        int width = 0;
        EXPECT_EQ(TearOff(bar, &id, &width), c.tearCaption);
        EXPECT_EQ(id, c.tearId);
        // Each drop-down bar in the table tears off 400 wide.
        EXPECT_EQ(width, 400);
        EXPECT_EQ((bar->GetBarFlags() & BarFlagShowExpandButton) != 0, c.flag) << c.id << c.caption;
    }
    // A lowercase caption finds no bar, and neither does an unknown id and caption pair.
    EXPECT_EQ(Bar(0, "catalog"), nullptr) << "captions compare exactly";
    EXPECT_EQ(Bar(99, "Other"), nullptr);
}

TEST_F(CommandBarControlsTest, ShapeDropDownsShowIconsAndHatchShowsItsNoneAsText)
{
    CXTPCommandBar* lines = Bar(60481, "");
    for (int i = 0; i < lines->GetControlCount(); ++i)
        EXPECT_EQ(lines->GetControl(i)->GetStyle(), ButtonIcon);
    CXTPCommandBar* hatch = Bar(28575, "");
    ASSERT_EQ(hatch->GetControlCount(), 7);
    // The first of Hatch Style's seven entries is the None entry, shown as caption text, while the
    // entry after it is not.
    EXPECT_EQ(hatch->GetControl(0)->GetID(), 27042u);
    EXPECT_EQ(hatch->GetControl(0)->GetStyle(), ButtonCaption);
    EXPECT_EQ(std::string(hatch->GetControl(0)->GetCaption()), "None");
    EXPECT_NE(hatch->GetControl(1)->GetStyle(), ButtonCaption);
}

TEST_F(CommandBarControlsTest, CaptionRulesCompareTheTranslatedText)
{
    // Writes a one-line language file to the test's home directory that maps Catalog to Katalog,
    // then loads it.
    std::ofstream(home + "/Current.lng") << "Catalog=Katalog\n";
    ASSERT_EQ(Parlex_Init((home + "/Current.lng").c_str(), ""), PARLEX_LOADED);
    // With the translation loaded, the English caption no longer matches, because the rules
    // compare the translated text.
    EXPECT_EQ(Bar(0, "Catalog"), nullptr);
    CXTPCommandBar* bar = Bar(0, "Katalog");
    ASSERT_NE(bar, nullptr);
    UINT id = 0;
    int width = 0;
    EXPECT_EQ(TearOff(bar, &id, &width), "Katalog");
    // Resets the translation so later tests see the untranslated captions again.
    Parlex_Init("", "");
}

TEST_F(CommandBarControlsTest, ATornOffColourBarIsAcceptedWithItsFlagCleared)
{
    // Tear-off ids 1000 and 1001; the bar is fetched and its flag set again on each pass, so both
    // ids start from the same state.
    for (UINT id : {1000u, 1001u}) {
        CXTPToolBar* bar = frame->GetCommandBars()->GetToolBar(128);
        // The flag is set beforehand so the test can see that accepting the tear-off clears it.
        bar->SetBarFlags(BarFlagShowExpandButton);
        CreateBarRequest request;
        request.bTearOffBar = TRUE;
        request.pCommandBar = bar;
        request.nID = id;
        EXPECT_TRUE(frame->CreateCommandBar(request));
        EXPECT_EQ(bar->GetBarFlags() & BarFlagShowExpandButton, 0u);
    }
}

TEST_F(CommandBarControlsTest, ToolBarControlsBecomeSplitButtonsAndFontBoxesOnTheirBarsOnly)
{
    CXTPCommandBars* bars = frame->GetCommandBars();
    CXTPToolBar* format = bars->GetToolBar(247);
    CXTPToolBar* object = bars->GetToolBar(167);
    // Bar 247 is the Format bar and 167 the Object bar, matching the variable names and the
    // messages below.
    EXPECT_EQ(Control(28575, format).controlType, ControlTypeSplitButtonPopup);
    EXPECT_EQ(Control(33807, object).controlType, ControlTypeSplitButtonPopup);
    EXPECT_TRUE(Control(33954, format).pControl->IsKindOf(RUNTIME_CLASS(CXTPControlFontComboBox)));
    auto* size = dynamic_cast<CXTPControlSizeComboBox*>(Control(60553, format).pControl);
    ASSERT_NE(size, nullptr);
    // The size box comes back set to drop-down list style.
    EXPECT_TRUE(size->GetDropDownListStyle());
    CreateControlRequest elsewhere;
    elsewhere.nID = 33807;
    elsewhere.bToolBar = TRUE;
    // One request is reused for both refusals by changing only its bar and id.
    elsewhere.pCommandBar = format;
    EXPECT_FALSE(frame->CreateControl(elsewhere)) << "the Rectangle button splits only on the object bar";
    CXTPCommandBar* popup = Bar(60481, "");
    elsewhere.pCommandBar = popup;
    elsewhere.nID = 28575;
    EXPECT_FALSE(frame->CreateControl(elsewhere)) << "a control of a bar that is no tool bar is left alone";
}

TEST_F(CommandBarControlsTest, PickersAreBuiltAlikeInMenusAndToolBars)
{
    CXTPToolBar* format = frame->GetCommandBars()->GetToolBar(247);
    // The same checks run once on the Format tool bar and once with no bar, as in a menu.
    for (CXTPCommandBar* where : {static_cast<CXTPCommandBar*>(format), static_cast<CXTPCommandBar*>(nullptr)}) {
        auto* colour = dynamic_cast<CXTPControlPopupColor*>(Control(60551, where).pControl);
        ASSERT_NE(colour, nullptr);
        CXTPCommandBar* colours = colour->GetCommandBar();
        ASSERT_EQ(colours->GetControlCount(), 3);
        EXPECT_EQ(colours->GetControl(0)->GetID(), 60619u);
        EXPECT_TRUE(colours->GetControl(1)->IsKindOf(RUNTIME_CLASS(CXTPControlColorSelector)));
        EXPECT_EQ(colours->GetControl(2)->GetID(), 60620u);
        UINT id = 0;
        int width = -1;
        EXPECT_EQ(TearOff(colours, &id, &width), "Forground Color");
        // The colour bar tears off with id 1000, one of the two ids the torn-off colour bar test
        // accepts, and with width 0 rather than the drop-down bars' 400.
        EXPECT_EQ(id, 1000u);
        EXPECT_EQ(width, 0);

        CXTPControl* widths = Control(27174, where).pControl;
        ASSERT_EQ(widths->GetType(), ControlTypeSplitButtonPopup);
        CXTPCommandBar* widthBar = widths->GetCommandBar();
        ASSERT_EQ(widthBar->GetControlCount(), 6);
        auto* none = dynamic_cast<CControlButtonLine*>(widthBar->GetControl(0));
        ASSERT_NE(none, nullptr);
        // Width -1 marks the None entry; the six entries run from id 27176 for None to 27181 for
        // width 5.
        EXPECT_EQ(none->GetWidth(), -1.0);
        EXPECT_EQ(none->GetID(), 27176u);
        EXPECT_EQ(dynamic_cast<CControlButtonLine*>(widthBar->GetControl(5))->GetWidth(), 5.0);
        EXPECT_EQ(widthBar->GetControl(5)->GetID(), 27181u);
        // Laying out the bar first gives each control its rectangle, so the column check below
        // compares real positions.
        widthBar->CalcDockingLayout(0, 0);
        for (int i = 1; i < widthBar->GetControlCount(); ++i) {
            const CRect above = widthBar->GetControl(i - 1)->GetRect();
            const CRect entry = widthBar->GetControl(i)->GetRect();
            EXPECT_EQ(entry.left, above.left) << "the widths stand in one column: " << i;
            EXPECT_GE(entry.top, above.bottom) << i;
        }

        CXTPCommandBar* arrows = Control(27185, where).pControl->GetCommandBar();
        ASSERT_EQ(arrows->GetControlCount(), 4);
        // The first arrow entry carries value 0 and the fourth carries 27189.
        EXPECT_EQ(dynamic_cast<CControlButtonArrow*>(arrows->GetControl(0))->GetValue(), 0);
        EXPECT_EQ(dynamic_cast<CControlButtonArrow*>(arrows->GetControl(3))->GetValue(), 27189);
        EXPECT_EQ(TearOff(arrows, &id, &width), "Line Arrow");
        CXTPCommandBar* styles = Control(27168, where).pControl->GetCommandBar();
        EXPECT_EQ(dynamic_cast<CControlButtonStyle*>(styles->GetControl(2))->GetValue(), 27171);
    }
    // Control 27301 in a menu shows as caption text.
    EXPECT_EQ(Control(27301, nullptr).pControl->GetStyle(), ButtonCaption);
}

// The colour drop-downs' buttons name themselves by their commands' texts.
TEST_F(CommandBarControlsTest, TheColourDropDownsNameAutomaticAndMoreColors)
{
    CXTPToolBar* format = frame->GetCommandBars()->GetToolBar(247);
    // Both colour pickers, 60551 and 60550, are checked the same way.
    for (UINT picker : {60551u, 60550u}) {
        auto* colour = dynamic_cast<CXTPControlPopupColor*>(Control(picker, format).pControl);
        ASSERT_NE(colour, nullptr) << picker;
        CXTPCommandBar* colours = colour->GetCommandBar();
        ASSERT_EQ(colours->GetControlCount(), 3) << picker;
        EXPECT_EQ(colours->GetControl(0)->GetCaption(), CString("Automatic")) << picker;
        EXPECT_EQ(colours->GetControl(2)->GetCaption(), CString("More Colors...")) << picker;
    }
}

TEST_F(CommandBarControlsTest, LineEntriesOnAToolBarComeBackShowingTheirValuesWhenItsCommandsAreRead)
{
    // The Standard bar as a user left it: the 3-point width, the dash-dot style, the end arrow and
    // the "None" width dropped on it. Its stored commands are read at the next start.
    CXTPCommandBars* bars = frame->GetCommandBars();
    // Five entries give four controls, because the 0 becomes a group break on the style button
    // rather than a control of its own.
    const std::vector<BYTE> record = EncodeBarContent({{128, {27179, 0, 27172, 27188, 27176}}});
    // The record is stored under section LineEntries, key Content, which LoadBarState reads back.
    ASSERT_TRUE(AfxGetApp()->WriteProfileBinary("LineEntries", "Content", const_cast<BYTE*>(record.data()),
                                                static_cast<UINT>(record.size())));
    bars->LoadBarState("LineEntries");
    CXTPToolBar* bar = bars->GetToolBar(128);
    ASSERT_EQ(bar->GetControlCount(), 4);
    auto* width = dynamic_cast<CControlButtonLine*>(bar->GetControl(0));
    auto* style = dynamic_cast<CControlButtonStyle*>(bar->GetControl(1));
    auto* arrow = dynamic_cast<CControlButtonArrow*>(bar->GetControl(2));
    auto* none = dynamic_cast<CControlButtonLine*>(bar->GetControl(3));
    ASSERT_TRUE(width && style && arrow && none);
    EXPECT_EQ(width->GetWidth(), 3.0);
    EXPECT_EQ(style->GetValue(), 27172);
    EXPECT_TRUE(style->GetBeginGroup());
    EXPECT_EQ(arrow->GetValue(), 27188);
    EXPECT_EQ(none->GetWidth(), -1.0);
    EXPECT_EQ(none->GetStyle(), ButtonCaption);
    // The width button keeps its command id after being restored.
    EXPECT_EQ(width->GetID(), 27179u);
    // Elsewhere than on a tool bar (a menu) the commands stay plain.
    CreateControlRequest menu;
    menu.nID = 27179;
    // A request with no bar and no tool bar flag, as in a menu, is refused, so the command stays a
    // plain control.
    EXPECT_FALSE(frame->CreateControl(menu));
}

} // namespace
