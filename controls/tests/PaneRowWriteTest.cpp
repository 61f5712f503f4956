// A value typed into a row of the docked Properties pane for a mixed selection (boxes, a text, a
// line and a group's members): every selected object takes it, with the rows it changes in step,
// in one undo step, and the pane shows the row as the same for all. The objects' other editors
// are not kept once the edit is applied.
#include "View/tests/edit/EditCommandFixture.h"

#include "controls/tests/PropertyRows.h"

#include "View/ChildHostWnd.h"
#include "View/HyperFmtView.h"
#include "controls/ColourPickerPopup.h"
#include "controls/CoolComboNotify.h"
#include "controls/HyperOlePropertiesDlg.h"
#include "controls/PropertiesDlg.h"
#include "objects/HyperDrawOb.h"
#include "objects/HyperViewOb.h"
#include "objects/ViewSettings.h"
#include "objects/kinds/CircleGen.h"
#include "objects/kinds/LineGen.h"
#include "objects/kinds/ShapeGen.h"
#include "objects/kinds/TextGen.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MDIFrameWnd.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pane_row_write {

constexpr UINT kLeft = CHyperOlePropertiesDlg::LeftId;
constexpr UINT kToolTip = CHyperViewOb::ToolTipId;
constexpr UINT kForeColor = CHyperFmtView::ForeColorId;
constexpr UINT kLineWidth = CHyperDrawOb::LineWidthId;
constexpr UINT kLineStyle = CHyperDrawOb::LineStyleId;
constexpr UINT kTag = CHyperViewOb::TagId;
constexpr UINT kAlarmActive = CHyperDrawOb::AlarmActiveId;
constexpr UINT kShadowStyle = CHyperDrawOb::ShadowStyleId;

// What the pane shows on a row: its property, its value and whether the value differs in the selection.
struct ShownRow {
    UINT id;
    std::string value;
    bool differs;
    bool operator==(const ShownRow&) const = default;
};

void PrintTo(const ShownRow& row, std::ostream* os)
{
    *os << row.id << " '" << row.value << "'" << (row.differs ? " differs" : "");
}

std::vector<ShownRow> ShownRows(CPropertiesDlg* dialog)
{
    std::vector<ShownRow> rows;
    CPropListWnd* list = dialog->GetListWnd();
    for (int row = 0; row < list->GetCount(); ++row) {
        const auto data = static_cast<INT_PTR>(list->GetItemData(row));
        const CPropOb* property = dialog->PropertyOfRow(data);
        rows.push_back({property ? property->GetNameId() : 0,
                        static_cast<LPCTSTR>(dialog->GetPropertyValueText(data)),
                        dialog->IsPropertyDifferent(static_cast<int>(data - 1)) != FALSE});
    }
    return rows;
}

BOOL ChooseInRow(CPropertiesDlg* dialog, UINT id, DWORD value)
{
    if (!SelectRow(dialog, id))
        return FALSE;
    dialog->BeginEdit(TRUE);
    CComboBox* combo = dialog->GetEditorCombo(CPropEditDlg::ChoiceControl);
    for (int item = 0; combo && item < combo->GetCount(); ++item)
        if (combo->GetItemData(item) == value) {
            combo->SetCurSel(item);
            dialog->GetListWnd()->SetFocus();
            return TRUE;
        }
    return FALSE;
}

BOOL PickColour(CPropertiesDlg* dialog, UINT id, COLORREF colour)
{
    if (!SelectRow(dialog, id))
        return FALSE;
    CColourPickerPopup popup;
    popup.SetColour(colour);
    SendCoolComboNotify(dialog, &popup, CPropEditDlg::ColourPopupId, CCN_SELECT, 0);
    return TRUE;
}

CHyperDrawOb* Drawn(CHyperOb* object)
{
    return static_cast<CHyperDrawOb*>(object);
}

std::string Number(long value)
{
    return std::to_string(value);
}

class PaneRowWriteTest : public EditCommandTest {
protected:
    void SetUp() override
    {
        EditCommandTest::SetUp();
        Add("A", CRect(100, 100, 200, 160));
        Add("B", CRect(220, 110, 300, 170));
        Place(new CTextGen, "T", CRect(320, 100, 420, 140));
        auto* line = new CLineGen;
        line->Init(view, nullptr, FALSE);
        line->SetEndPoints(120, 300, 260, 340);
        Place(line, "L", CRect());
        Place(new CCircleGen, "E", CRect(450, 100, 500, 150));
        Place(new CCircleGen, "F", CRect(450, 200, 520, 250));
        Place(new CShapeGen, "S", CRect(550, 100, 600, 150));
        Place(new CShapeGen, "U", CRect(550, 200, 620, 250));
        Add("G", CRect(100, 400, 150, 440));
        Add("H", CRect(170, 400, 220, 440));
        Select({"G", "H"});
        view->GroupSelection();
        RegisterPropertyDialogFactory();
    }

    void TearDown() override
    {
        EditCommandTest::TearDown();
        GetViewSettings().m_propertyHostWnd = nullptr;
        host.reset();
    }

    std::unique_ptr<CChildHostWnd> host;
};

// Left and a tool tip are offered without the group, whose members share their place and tips.
TEST_F(PaneRowWriteTest, EveryKindOfRowIsWrittenToEverySelectedObjectInOneUndoStep)
{
    struct Case {
        const char* name;
        std::vector<const char*> selected;
        UINT row;
        std::function<BOOL(CPropertiesDlg*)> enter;
        // The field of the row, and of a row it changes in step, as text.
        std::function<std::string(CHyperOb*)> field;
        std::string written;
        // The rows written in step: what the objects held before, the rows, the first one's field and value.
        std::function<void(CHyperOb*)> prepare;
        std::vector<UINT> stepRows;
        std::function<std::string(CHyperOb*)> stepField;
        std::string stepWritten;
    };
    const std::function<void(CHyperOb*)> asTheyAre;
    const std::function<std::string(CHyperOb*)> noField;
    auto left = [](CHyperOb* o) {
        CRect rect;
        o->GetRect(&rect, nullptr);
        return Number(rect.left);
    };
    const std::vector<const char*> mixed{"A", "B", "T", "L"}, withGroup{"A", "B", "T", "L", "G", "H"};
    auto width = [](CHyperOb* o) { return Number(Drawn(o)->PenWidth); };
    auto style = [](CHyperOb* o) { return Number(Drawn(o)->PenStyle); };
    const Case cases[] = {
        {"a number", mixed, kLeft, [](CPropertiesDlg* d) { return EditRow(d, kLeft, "40"); }, left, "40", asTheyAre, {}, noField, ""},
        {"a text", mixed, kToolTip, [](CPropertiesDlg* d) { return EditRow(d, kToolTip, "tip"); },
         [](CHyperOb* o) { return std::string(static_cast<LPCTSTR>(o->GetToolTipText())); }, "tip", asTheyAre, {}, noField, ""},
        {"a number of a group", withGroup, kLineWidth, [](CPropertiesDlg* d) { return EditRow(d, kLineWidth, "2"); },
         width, "2", asTheyAre, {}, noField, ""},
        {"a choice", withGroup, kAlarmActive,
         [](CPropertiesDlg* d) { return ChooseInRow(d, kAlarmActive, CHyperOb::AlarmOn); },
         [](CHyperOb* o) { return Number(o->GetAlarmActive()); }, Number(CHyperOb::AlarmOn), asTheyAre, {}, noField, ""},
        {"a colour", withGroup, kForeColor, [](CPropertiesDlg* d) { return PickColour(d, kForeColor, RGB(64, 128, 255)); },
         [](CHyperOb* o) { return Number(static_cast<long>(o->ForeColor)); }, Number(RGB(64, 128, 255)), asTheyAre, {}, noField,
         ""},
        {"a text of a group", withGroup, kTag, [](CPropertiesDlg* d) { return EditRow(d, kTag, "tagged"); },
         [](CHyperOb* o) { return std::string(static_cast<LPCTSTR>(o->GetTagText())); }, "tagged", asTheyAre, {}, noField, ""},
        // A wide line is drawn solid: the dashed style of every object goes with the width.
        {"a number with a choice in step", {"E", "L", "F"}, kLineWidth,
         [](CPropertiesDlg* d) { return EditRow(d, kLineWidth, "3"); }, width, "3",
         [](CHyperOb* o) { Drawn(o)->PenStyle = 2; }, {kLineStyle}, style, "0"},
        // A shadow's direction places the shadow: its offsets follow in every shape, and go back with it.
        {"a choice with numbers in step", {"S", "U"}, kShadowStyle,
         [](CPropertiesDlg* d) { return ChooseInRow(d, kShadowStyle, 4); },
         [](CHyperOb* o) { return Number(static_cast<CShapeGen*>(o)->ShadowDirection); }, "4", asTheyAre,
         {CSoftShadowOb::OffsetXId, CSoftShadowOb::OffsetYId},
         [](CHyperOb* o) { return Number(static_cast<CShapeGen*>(o)->GetShadow().OffsetX); }, "6"},
    };
    CPropertiesDlg* dialog = DockPane(view, main, host, 700);
    ASSERT_NE(dialog, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<const char*>& names = c.selected;
        for (const char* name : names)
            if (c.prepare)
                c.prepare(Named(name));
        std::map<std::string, std::string> before, stepBefore;
        for (const char* name : names) {
            before[name] = c.field(Named(name));
            stepBefore[name] = c.stepField ? c.stepField(Named(name)) : "";
        }
        view->ClearSelection(FALSE);
        view->SetCurrentIndex(view->FindObjectIndex(Named(names[0])));
        for (const char* name : names) {
            Named(name)->Select(name == names[0]);
            view->GetSelection().Add(Named(name));
        }
        view->NotifyChanged(FALSE);
        ASSERT_TRUE(dialog->IsMultiSelection());
        std::vector<ShownRow> rows = ShownRows(dialog);
        const int steps = view->GetUndoCount();

        ASSERT_TRUE(c.enter(dialog));
        for (const char* name : names) {
            EXPECT_EQ(c.field(Named(name)), c.written) << name;
            if (c.stepField) {
                EXPECT_EQ(c.stepField(Named(name)), c.stepWritten) << name;
            }
        }
        EXPECT_EQ(view->GetUndoCount(), steps + 1);
        const std::vector<ShownRow> shown = ShownRows(dialog);
        // The written rows show what the pane shows for the objects afresh; the others are as they were.
        view->NotifyChanged(FALSE);
        for (const ShownRow& fresh : ShownRows(dialog))
            for (ShownRow& row : rows)
                if (row.id == fresh.id && (row.id == c.row || std::ranges::count(c.stepRows, row.id) > 0))
                    row = fresh;
        EXPECT_EQ(shown, rows);

        view->Undo();
        for (const char* name : names) {
            EXPECT_EQ(c.field(Named(name)), before[name]) << name << " after the undo";
            if (c.stepField) {
                EXPECT_EQ(c.stepField(Named(name)), stepBefore[name]) << name << " after the undo";
            }
        }
    }
}

// The pane lets the other objects' editors go once a row is written, and the objects the room
// those editors needed; a value written into that room stays.
TEST_F(PaneRowWriteTest, TheOtherObjectsHoldNoRoomForEditorsOnceARowIsWritten)
{
    CPropertiesDlg* dialog = DockPane(view, main, host, 700);
    ASSERT_NE(dialog, nullptr);
    Select({"A", "B", "T", "L"});
    view->NotifyChanged(FALSE);
    ASSERT_FALSE(Named("B")->GetEditorRoom().rare);
    ASSERT_FALSE(Named("B")->GetEditorRoom().date);

    ASSERT_TRUE(EditRow(dialog, kLeft, "40"));
    for (const char* name : {"B", "T", "L"}) {
        EXPECT_FALSE(Named(name)->GetEditorRoom().rare) << name;
        EXPECT_FALSE(Named(name)->GetEditorRoom().date) << name;
    }
    ASSERT_TRUE(EditRow(dialog, kToolTip, "tip"));
    EXPECT_TRUE(Named("B")->GetEditorRoom().rare);
    EXPECT_EQ(Named("B")->GetToolTipText(), CString("tip"));
    EXPECT_FALSE(Named("B")->GetEditorRoom().date);
}

} // namespace pane_row_write
