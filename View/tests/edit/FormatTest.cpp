// Formatting commands on the selection: each changes exactly the objects that have the
// property, as one undo step; linked width and style; the cycling buttons; the update state
// of a mixed selection; the defaults of new objects when nothing is selected.
#include "EditViewFixture.h"

#include "objects/HyperViewOb.h"
#include "objects/PropOb.h"
#include "platform/toolkit/XTPControlColor.h"
#include "platform/toolkit/XTPControlComboBox.h"
#include "platform/toolkit/XTPPopupBar.h"
#include "platform/ui/CmdUI.h"
#include "objects/kinds/BorderGen.h"
#include "objects/kinds/CircleGen.h"
#include "objects/kinds/LineGen.h"
#include "objects/kinds/TextGen.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr UINT kWidth = CHyperFmtView::LineWidthId;
constexpr UINT kStyle = CHyperFmtView::LineStyleId;
constexpr UINT kArrowhead = CHyperFmtView::ArrowheadId;

// Records what an update handler reports. state stays -1 and enabled stays TRUE when the handler
// never calls SetCheck or Enable, so a missing handler shows up as -1.
class CheckState : public CCmdUI {
public:
    void SetCheck(int check) override { state = check; }
    void Enable(BOOL on) override { enabled = on; }
    int state = -1;
    BOOL enabled = TRUE;
};

class FormatTest : public EditViewTest {
protected:
    // The value of a property of an object; -1 when the object lacks it.
    static long Value(CHyperOb* object, UINT id)
    {
        // The property editor is made for this one read and deleted by the unique_ptr; a null
        // editor means the object lacks the property, which leaves -1.
        std::unique_ptr<CPropOb> property(object->CreateProperty(id, 0));
        long value = -1;
        // Reads as a long first and falls back to an int, so callers can compare every property as
        // a long.
        if (property && !property->GetLongValue(&value)) {
            int number = 0;
            property->GetIntValue(&number);
            value = number;
        }
        return value;
    }
    void Set(CHyperOb* object, UINT id, long value)
    {
        // ASSERT_TRUE returns from Set when the property is missing, so a test that writes a
        // property its object lacks fails here instead of using a null editor.
        std::unique_ptr<CPropOb> property(object->CreateProperty(id, 0));
        ASSERT_TRUE(property);
        // Mirrors Value: a long write first, then an int write when the property refuses longs.
        if (!property->SetLongValue(value))
            property->SetIntValue(static_cast<int>(value));
    }
    void SelectAll()
    {
        // SelectOnly takes an index while AddToSelection takes the object. The first object
        // replaces any earlier selection and the rest are added to it.
        view->SelectOnly(0);
        for (int i = 1; i < ObjectCount(); ++i)
            view->AddToSelection(Object(i));
    }
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id); }
    int StateOf(UINT id)
    {
        CheckState state;
        state.m_nID = id;
        // Routes the update through the view's own command map; the result is -1 when no handler
        // set a check state.
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.state;
    }
    template <typename Kind>
    CHyperOb* Add(const CRect& rect)
    {
        auto* object = new Kind;
        object->Init(view, &rect, TRUE);
        EXPECT_TRUE(view->AddObject(object, FALSE, TRUE));
        // Deselected right away, so a test's selection is only what it builds itself.
        object->Deselect(TRUE);
        return object;
    }
    CHyperOb* AddLine(const CRect& rect) { return Add<CLineGen>(rect); }
    // A selected text whose font names nothing, on a page whose font is Serif 17 pixels high.
    CTextGen* AddSelectedTextWithoutFont(LONG pageWeight)
    {
        auto* text = new CTextGen;
        CRect rect(100, 100, 300, 140);
        text->Init(view, &rect, TRUE);
        EXPECT_TRUE(view->AddObject(text, FALSE, TRUE));
        LOGFONT empty{};
        // An all-zero LOGFONT names no face and no height.
        text->SetFont(&empty);
        // The page font is changed in place through the reference. pageWeight lets a test tell
        // whether a weight came from the page, since the text's own weight is zero.
        LOGFONT& page = view->GetPageObject()->Font.GetLogFont();
        page.lfHeight = -17;
        page.lfWeight = pageWeight;
        std::snprintf(page.lfFaceName, sizeof page.lfFaceName, "%s", "Serif");
        // Selecting index 0 assumes the text is the view's first object.
        view->SelectOnly(0);
        return text;
    }
    CHyperOb* AddEllipse(const CRect& rect) { return Add<CCircleGen>(rect); }
};

TEST_F(FormatTest, AMixedSelectionChangesOnlyTheObjectsWithThePropertyInOneUndoStep)
{
    CHyperOb* border = AddBorder(CRect(100, 100, 200, 200));
    CHyperOb* line = AddLine(CRect(300, 100, 400, 200));
    SelectAll();
    const long before = Value(line, kArrowhead);
    // before must differ from 3, or the command could pass without changing anything.
    ASSERT_NE(before, 3);
    const int undoBefore = view->GetUndoCount();
    // Expected to set arrowhead 3 on the selected line; the border lacks arrowheads and must still
    // read -1.
    Command(27189);
    EXPECT_EQ(Value(line, kArrowhead), 3);
    EXPECT_EQ(Value(border, kArrowhead), -1);
    // One undo step for the whole selection, not one per changed object.
    EXPECT_EQ(view->GetUndoCount(), undoBefore + 1);
    view->Undo();
    // After Undo the lines are found again by type instead of through line, so the check holds
    // however undo restores them.
    for (int i = 0; i < ObjectCount(); ++i) {
        if (dynamic_cast<CLineGen*>(Object(i))) {
            EXPECT_EQ(Value(Object(i), kArrowhead), before);
        }
    }
}

TEST_F(FormatTest, AWidthItemSetsEveryWidthAndMakesTheLinesSolidAsOneStep)
{
    for (int i = 0; i < 3; ++i)
        AddEllipse(CRect(100 + 120 * i, 100, 200 + 120 * i, 200));
    // Widths become 3, 1, 1, and only the second ellipse gets style 2. The command must therefore
    // reset the style on one object and the width on two.
    Set(Object(0), kWidth, 3);
    Set(Object(1), kStyle, 2);
    SelectAll();
    // 2 is the indeterminate check state, because the selected widths disagree.
    EXPECT_EQ(StateOf(kWidth), 2) << "widths 3, 1, 1";
    const int undoBefore = view->GetUndoCount();
    // Expected to set width 2 and style 0 on all three ellipses, linking width and solid style in
    // one step.
    Command(27178);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Value(Object(i), kWidth), 2) << i;
        EXPECT_EQ(Value(Object(i), kStyle), 0) << i;
    }
    // With all widths equal, the width button is unchecked while the item for width 2 is checked.
    EXPECT_EQ(StateOf(kWidth), 0);
    EXPECT_EQ(StateOf(27178), 1);
    EXPECT_EQ(view->GetUndoCount(), undoBefore + 1);
    view->Undo();
    EXPECT_EQ(Value(Object(0), kWidth), 3);
    // A single Undo restores both the first ellipse's width and the second one's style.
    EXPECT_EQ(Value(Object(1), kStyle), 2);
}

// A box that counts the editors asked of it.
class CCountedBox : public CBorderGen {
public:
    // Counts every editor asked for, whatever its id, so the count measures how often the box is
    // read.
    CPropOb* CreateProperty(UINT id, BOOL withChoices) override
    {
        ++asked;
        return CBorderGen::CreateProperty(id, withChoices);
    }
    int asked = 0;
};

// The bar's width button and its six items all show the width: the selection is read once for
// them all, and again only after it changed.
TEST_F(FormatTest, TheBarReadsTheSelectionOncePerChangeForAllItsItems)
{
    std::vector<CCountedBox*> boxes;
    for (int i = 0; i < 3; ++i)
        boxes.push_back(static_cast<CCountedBox*>(Add<CCountedBox>(CRect(100 + 120 * i, 100, 200 + 120 * i, 200))));
    SelectAll();
    const auto showWidth = [this] {
        // Seven updates: the width button, then items 27176 to 27181. The expected vectors show
        // 27177 checked at width 1 and 27178 at width 2.
        std::vector<int> states{StateOf(kWidth)};
        for (UINT item = 27176; item <= 27181; ++item)
            states.push_back(StateOf(item));
        return states;
    };
    const auto askedOnce = [&](const char* when) {
        for (CCountedBox* box : boxes) {
            EXPECT_EQ(box->asked, 1) << when;
            box->asked = 0;
        }
    };
    // Counts start from zero here, so reads made while adding and selecting are not counted.
    for (CCountedBox* box : boxes)
        box->asked = 0;
    EXPECT_EQ(showWidth(), (std::vector<int>{0, 0, 1, 0, 0, 0, 0}));
    askedOnce("all 1 wide");
    Command(27178);
    // Reset after the command, so the second count covers only the seven updates.
    for (CCountedBox* box : boxes)
        box->asked = 0;
    EXPECT_EQ(showWidth(), (std::vector<int>{0, 0, 0, 1, 0, 0, 0}));
    // One request per box means all seven updates shared a single read, and the change made by the
    // command caused one fresh read.
    askedOnce("all 2 wide");
}

// What the bar shows follows the selection and every change made to its objects.
TEST_F(FormatTest, TheBarFollowsTheSelectionAndItsChanges)
{
    for (int i = 0; i < 3; ++i)
        AddEllipse(CRect(100 + 120 * i, 100, 200 + 120 * i, 200));
    Set(Object(0), kWidth, 3);
    const auto select = [this](std::vector<int> indexes) {
        view->SelectOnly(indexes.front());
        for (size_t i = 1; i < indexes.size(); ++i)
            view->AddToSelection(Object(indexes[i]));
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        // The expected check state of item 27177: 1 when every selected width is 1, 0 when none
        // is, 2 when they disagree.
        int onePoint;
    };
    const Case cases[] = {
        {"a thin one and the wide one", [&] { select({1, 0}); }, 2},
        {"another thin one in its place", [&] { select({1, 2}); }, 1},
        {"the wide one alone", [&] { select({0}); }, 0},
        {"made 1 wide", [&] { Command(27177); }, 1},
        {"the change undone", [&] { view->Undo(); }, 0},
    };
    // The cases run in order on shared state. "made 1 wide" acts on the wide ellipse left selected
    // by the case before it, and Undo brings back its width 3.
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(StateOf(27177), c.onePoint) << c.what;
    }
}

TEST_F(FormatTest, ADashedStyleMakesAWideLineOnePointWide)
{
    CHyperOb* ellipse = AddEllipse(CRect(100, 100, 200, 200));
    Set(ellipse, kWidth, 3);
    view->SelectOnly(0);
    // Expected to set style 1; the ellipse's width 3 must drop to 1 along with it.
    Command(27170);
    EXPECT_EQ(Value(ellipse, kStyle), 1);
    EXPECT_EQ(Value(ellipse, kWidth), 1);
}

TEST_F(FormatTest, TheButtonsStepThroughTheirValuesAndWrap)
{
    struct Case {
        UINT button;
        UINT property;
        long from;
        long to;
    };
    // Each case writes its from value and expects one press to reach to. The two hatch cases place
    // 99 after 5 and 0 after 99 in the cycle.
    const Case cases[] = {
        {27185, kArrowhead, 3, 0}, {28576, CHyperFmtView::ShadowStyleId, 4, 0}, {27174, kWidth, 5, 0},
        {28575, CHyperFmtView::HatchStyleId, 5, 99}, {28575, CHyperFmtView::HatchStyleId, 99, 0},
        {27168, kStyle, 4, 0},
    };
    AddLine(CRect(300, 100, 400, 200));
    AddEllipse(CRect(100, 100, 200, 200));
    for (const Case& c : cases) {
        // Arrowheads belong to the line at index 1. Every other property is tried on the ellipse
        // at index 0, and the selection always matches the target.
        CHyperOb* target = c.property == kArrowhead ? Object(1) : Object(0);
        view->SelectOnly(c.property == kArrowhead ? 1 : 0);
        Set(target, c.property, c.from);
        Command(c.button);
        EXPECT_EQ(Value(target, c.property), c.to) << c.button << " from " << c.from;
    }
}

TEST_F(FormatTest, HatchNoneStoresNinetyNine)
{
    CHyperOb* border = AddBorder(CRect(100, 100, 200, 200));
    Set(border, CHyperFmtView::HatchStyleId, 2);
    view->SelectOnly(0);
    // The command must store 99 in the hatch style and then show as checked.
    Command(27042);
    EXPECT_EQ(Value(border, CHyperFmtView::HatchStyleId), 99);
    EXPECT_EQ(StateOf(27042), 1);
}

TEST_F(FormatTest, ACommandWithoutTargetChangesNothingAndTakesNoUndoStep)
{
    AddBorder(CRect(100, 100, 200, 200));
    view->ClearSelection();
    // With nothing selected and object defaults off, the commands have no target at all.
    view->m_useObjectDefaults = FALSE;
    // Cleared so that any change the commands made to the document would show in IsModified.
    doc->SetModifiedFlag(FALSE);
    const int undoBefore = view->GetUndoCount();
    Command(27189);
    Command(27043);
    EXPECT_EQ(view->GetUndoCount(), undoBefore);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(view->m_defaultHatchStyle, 99);
    view->m_useObjectDefaults = TRUE;
    // With defaults on, the same command sets the hatch default for new objects to 0, still
    // without a selection.
    Command(27043);
    EXPECT_EQ(view->m_defaultHatchStyle, 0) << "the defaults of new objects change";
}

// The colour grids of the menus and tool bars take their state from the colour commands;
// without a handler of their own they would always be disabled.
TEST_F(FormatTest, TheColourGridsAreEnabledAsTheirColourCommands)
{
    AddBorder(CRect(100, 100, 200, 200));
    const auto enabled = [this](UINT id) {
        CheckState state;
        state.m_nID = id;
        // OnCmdMsg returning TRUE means a handler for this id ran.
        EXPECT_TRUE(view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr)) << id;
        return state.enabled;
    };
    const std::pair<UINT, UINT> grids[] = {{CHyperFmtView::ForeColorSelector, CHyperFmtView::CmdForeColor},
                                           {CHyperFmtView::BackColorSelector, CHyperFmtView::CmdBackColor}};
    for (const auto& [grid, command] : grids) {
        view->ClearSelection();
        // With nothing selected, the grid follows its colour command, whatever that command
        // reports; with a selection, it must be enabled.
        EXPECT_EQ(enabled(grid), enabled(command)) << grid;
        view->SelectOnly(0);
        EXPECT_TRUE(enabled(grid)) << grid;
    }
}

// The colour button shows the colour a click applies, checked while the selection has it; the
// grid marks the selection's colour, and nothing while the selected objects disagree.
TEST_F(FormatTest, TheColourControlsShowTheCurrentColourAndTheSelections)
{
    constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
    Set(AddBorder(CRect(100, 100, 200, 200)), CHyperFmtView::BackColorId, kRed);
    Set(AddBorder(CRect(300, 100, 400, 200)), CHyperFmtView::BackColorId, kBlue);
    CXTPPopupToolBar* bar = CXTPPopupToolBar::CreatePopupToolBar(nullptr);
    auto* button = new CXTPControlPopupColor;
    // The button sits at index 0 under the back colour command and the grid at index 1 under its
    // selector id; update passes these indexes.
    bar->GetControls()->Add(button, CHyperFmtView::CmdBackColor);
    auto* grid = new CXTPControlColorSelector;
    bar->GetControls()->Add(grid, CHyperFmtView::BackColorSelector);
    const auto update = [&](UINT index) {
        CheckState state;
        // m_pOther and m_nIndex let the handler reach the control being updated inside the bar.
        state.m_pOther = bar;
        state.m_nIndex = index;
        state.m_nID = bar->GetControl(static_cast<int>(index))->GetID();
        view->OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state;
    };
    // The colour a click applies; the button must show it in every case, whatever is selected.
    view->m_currentBackColor = kRed;
    struct Case {
        const char* what;
        std::vector<COLORREF> selected;
        int checked;
        COLORREF marked;
    };
    const Case cases[] = {{"the current colour", {kRed}, 1, kRed},
                          {"another colour", {kBlue}, 0, kBlue},
                          {"colours that differ", {kRed, kBlue}, 2, CHyperFmtView::Automatic}};
    for (const Case& c : cases) {
        view->ClearSelection();
        bool first = true;
        // Selects every object whose BackColor is in the case's list; the first match replaces the
        // old selection.
        for (int i = 0; i < ObjectCount(); ++i)
            if (std::find(c.selected.begin(), c.selected.end(), Object(i)->BackColor) != c.selected.end()) {
                if (first)
                    view->SelectOnly(i);
                else
                    view->AddToSelection(Object(i));
                first = false;
            }
        const CheckState state = update(0);
        EXPECT_TRUE(state.enabled) << c.what;
        EXPECT_EQ(state.state, c.checked) << c.what;
        EXPECT_EQ(button->GetColor(), kRed) << c.what;
        update(1);
        EXPECT_EQ(grid->GetColor(), c.marked) << c.what;
    }
    bar->InternalRelease();
}

TEST_F(FormatTest, BoldOnAFontWithoutHeightTakesThePageFontFirst)
{
    CTextGen* text = AddSelectedTextWithoutFont(400);
    // The text has no height, so bold first copies the page font (Serif, -17 pixels) and then sets
    // the weight to 700.
    Command(CHyperFmtView::CmdBold);
    LOGFONT font{};
    text->GetFont(&font, FALSE);
    EXPECT_EQ(font.lfHeight, -17);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_STREQ(font.lfFaceName, "Serif");
    EXPECT_EQ(StateOf(CHyperFmtView::CmdBold), 1);
    // A second bold brings the weight back to 400, which here equals the page weight.
    Command(CHyperFmtView::CmdBold);
    text->GetFont(&font, FALSE);
    EXPECT_EQ(font.lfWeight, 400);
}

// A face or size chosen for a font without a size leaves the size to the object.
TEST_F(FormatTest, AFaceChosenForAFontWithoutHeightTakesNothingFromThePage)
{
    // The page weight of 700 differs from the text's own weight of 0, so any weight taken from the
    // page would show.
    CTextGen* text = AddSelectedTextWithoutFont(700);
    CHARFORMAT chosen{};
    chosen.dwMask = CFM_FACE;
    std::snprintf(chosen.szFaceName, sizeof chosen.szFaceName, "%s", "Mono");
    // Only CFM_FACE is in the mask, so only the face may change.
    view->ApplyFont(nullptr, &chosen);
    LOGFONT font{};
    text->GetFont(&font, FALSE);
    EXPECT_STREQ(font.lfFaceName, "Mono");
    EXPECT_EQ(font.lfHeight, 0);
    EXPECT_EQ(font.lfWeight, 0);
}

class FontBoxTest : public FormatTest {
protected:
    // A negative height is the character height in pixels; each text is 40 high below the given
    // top.
    CTextGen* AddText(int top, LONG height, const char* face)
    {
        auto* text = new CTextGen;
        CRect rect(100, top, 300, top + 40);
        text->Init(view, &rect, TRUE);
        EXPECT_TRUE(view->AddObject(text, FALSE, TRUE));
        LOGFONT font{};
        font.lfHeight = height;
        font.lfWeight = 400;
        std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", face);
        text->SetFont(&font);
        return text;
    }
    // SendMessage runs the handler before it returns, so the notify struct on the stack outlives
    // its use. wParam carries the id and lParam the struct.
    LRESULT Notify(UINT id, UINT code, CXTPControl* control, void* data)
    {
        XTPControlNotify notify{};
        notify.hdr.idFrom = id;
        notify.hdr.code = code;
        notify.pControl = control;
        notify.pData = data;
        return view->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&notify));
    }
    CHARFORMAT Query()
    {
        // Zeroed first, so any field the view leaves alone reads 0, including the mask.
        CHARFORMAT format{};
        Notify(CHyperFmtView::FontNameBox, XTPN_COMBOQUERY, nullptr, &format);
        return format;
    }
};

// Without a handler of their own the boxes would always be disabled and never open.
TEST_F(FontBoxTest, TheBoxesAreEnabledWhileTheSelectionHoldsAFont)
{
    AddText(100, -12, "Serif");
    AddBorder(CRect(100, 300, 200, 400));
    for (UINT box : {CHyperFmtView::FontNameBox, CHyperFmtView::FontSizeBox}) {
        view->SelectOnly(0);
        CheckState text;
        text.m_nID = box;
        // TRUE means the view has an update handler for the box id.
        EXPECT_TRUE(view->OnCmdMsg(box, CN_UPDATE_COMMAND_UI, &text, nullptr)) << box;
        EXPECT_TRUE(text.enabled) << box;
        // The border alone holds no font.
        view->SelectOnly(1);
        CheckState border;
        border.m_nID = box;
        view->OnCmdMsg(box, CN_UPDATE_COMMAND_UI, &border, nullptr);
        // The boxes show a font exactly when they are enabled.
        EXPECT_EQ(border.enabled, !(Query().dwEffects & CFM_FACE)) << box;
    }
}

TEST_F(FontBoxTest, TheBoxesShowTheFaceAndSizeTheSelectionAgreesOn)
{
    AddText(100, -12, "Serif");
    CTextGen* second = AddText(200, -12, "Serif");
    SelectAll();
    CHARFORMAT format = Query();
    EXPECT_EQ(format.dwMask, CFM_FACE | CFM_CHARSET | CFM_SIZE);
    EXPECT_STREQ(format.szFaceName, "Serif");
    // yHeight is in twips. 12 pixels at 96 per inch are 9 points, and 9 × 20 gives 180.
    EXPECT_EQ(format.yHeight, 180) << "12 pixels are 9 points";
    LOGFONT font{};
    second->GetFont(&font, FALSE);
    font.lfHeight = -16;
    second->SetFont(&font);
    // As every change of an object, the new size reaches its view.
    second->UpdateLayout(TRUE, 0);
    format = Query();
    // At -12 and -16 the sizes disagree, so CFM_SIZE drops from the mask while the face still
    // agrees.
    EXPECT_EQ(format.dwMask, CFM_FACE | CFM_CHARSET) << "the sizes differ";
}

TEST_F(FontBoxTest, AChosenFaceAndSizeGoToEverySelectedText)
{
    CTextGen* first = AddText(100, -12, "Serif");
    CTextGen* second = AddText(200, -20, "Sans");
    SelectAll();
    auto* box = new CXTPControlFontComboBox;
    CHARFORMAT chosen{};
    chosen.dwMask = CFM_FACE | CFM_SIZE;
    // 240 twips are 12 points, and 12 × 96 / 72 gives the -16 pixel height checked below.
    chosen.yHeight = 240;
    std::snprintf(chosen.szFaceName, sizeof chosen.szFaceName, "%s", "Mono");
    box->SetCharFormat(chosen);
    const int undoBefore = view->GetUndoCount();
    // The box is passed as the control, so the view reads the chosen format from it; it is
    // released only after the notify returns.
    Notify(CHyperFmtView::FontNameBox, XTPN_COMBOEXECUTE, box, nullptr);
    box->InternalRelease();
    // The texts start as Serif -12 and Sans -20, and both must end as Mono -16 from a single undo
    // step.
    for (CTextGen* text : {first, second}) {
        LOGFONT font{};
        text->GetFont(&font, FALSE);
        EXPECT_STREQ(font.lfFaceName, "Mono");
        EXPECT_EQ(font.lfHeight, -16) << "12 points are 16 pixels";
    }
    EXPECT_EQ(view->GetUndoCount(), undoBefore + 1);
}

// A new text names neither face nor size; the boxes show what it is drawn in, not nothing.
TEST_F(FontBoxTest, ATextNamingNoFontShowsTheFaceAndSizeItIsDrawnIn)
{
    // Height 0 and an empty face mean the text names no font.
    AddText(100, 0, "");
    view->SelectOnly(0);
    const CHARFORMAT format = Query();
    EXPECT_EQ(format.dwMask, CFM_FACE | CFM_CHARSET | CFM_SIZE);
    EXPECT_NE(format.szFaceName[0], '\0');
    // 120 twips are 6 points, the smallest size accepted here.
    EXPECT_GE(format.yHeight, 120) << "a readable size, not half a point";
}

// A text without a face of its own is drawn in the page's font; a size chosen for it must be
// the size it is drawn in.
TEST_F(FontBoxTest, ASizeChosenForATextWithoutFaceIsTheSizeItIsDrawnIn)
{
    CTextGen* text = AddText(100, -12, "");
    view->SelectOnly(0);
    auto* size = new CXTPControlSizeComboBox;
    size->OnSelChanged(size->FindStringExact("36"));
    Notify(CHyperFmtView::FontSizeBox, XTPN_COMBOEXECUTE, size, nullptr);
    size->InternalRelease();
    LOGFONT drawn{};
    // The height read with TRUE must be 36 × 96 / 72 = 48 pixels, hence -48.
    text->GetFont(&drawn, TRUE);
    EXPECT_EQ(drawn.lfHeight, -48);
}

TEST_F(FontBoxTest, AColourFromTheSelectorBecomesTheCurrentColourAndIsApplied)
{
    CTextGen* text = AddText(100, -12, "Serif");
    view->SelectOnly(0);
    auto* selector = new CXTPControlColorSelector;
    selector->SetColor(RGB(200, 10, 20));
    // One XTPN_EXECUTE from the selector both sets the current back colour and applies it to the
    // selection.
    Notify(CHyperFmtView::BackColorSelector, XTPN_EXECUTE, selector, nullptr);
    selector->InternalRelease();
    EXPECT_EQ(view->m_currentBackColor, RGB(200, 10, 20));
    EXPECT_EQ(text->BackColor, RGB(200, 10, 20));
    // Only the back colour changes; the fore colour stays Automatic.
    EXPECT_EQ(view->m_currentForeColor, CHyperFmtView::Automatic);
}

} // namespace
