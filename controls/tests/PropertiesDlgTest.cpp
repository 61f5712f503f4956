// The property dialogs: each kind of editor changes its value through its control, bad
// input is refused and keeps the old value, URLs are completed, the dialog opens beside its
// object, and the grid's tab strip and name column keep their geometry.
#include "PictureKit.h"

#include "controls/ColourPickerPopup.h"
#include "controls/CoolComboNotify.h"
#include "controls/DateTimeDlg.h"
#include "controls/MyPropertiesDlg.h"
#include "controls/PropListWnd.h"
#include "controls/PropTabStrip.h"
#include "controls/PropertiesDlg.h"
#include "objects/PropColor.h"
#include "objects/PropCombo.h"
#include "objects/PropDatetime.h"
#include "objects/PropNumber.h"
#include "objects/PropText.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TestHook.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>
#include <memory>

namespace {

// The fields a test list edits.
struct Fields {
    // 5 lies inside the 1 to 10 limits the int cases use, so a refused entry can be seen to leave
    // it at 5.
    int number = 5;
    LONG wide = 70000;
    double real = 1.5;
    CString text = "old";
    DWORD choice = 0;
    CString suggestion = "oak";
    CString url = "www.old.example";
    COLORREF colour = RGB(1, 2, 3);
    CString date = "1.2.2005 13:05:00";
    CString file = "old.txt";
};

// A file outside the working folder, so it comes back with its full path.
std::string ChosenFile()
{
    // The static lambda runs once per process and creates the folder and a small file in it. Every
    // later call returns the same path.
    static const std::string path = [] {
        // The process id in the folder name keeps test processes running side by side from sharing
        // a folder.
        auto folder = std::filesystem::temp_directory_path() / ("vantrel-props-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "Bell.WAV") << "RIFF";
        return (folder / "Bell.WAV").string();
    }();
    return path;
}

class PropertiesDlgTest : public UiTest {
public:
    void SetUp() override
    {
        UiTest::SetUp();
        // The parent window is 400 x 500, and a modeless properties dialog is created on it for
        // each test.
        ASSERT_TRUE(parent.Open(CRect(0, 0, 400, 500)));
        dialog = std::make_unique<CPropertiesDlg>(CPropertiesDlg::ViewTemplate, &parent);
        // SetModal(FALSE) comes before CreateDialogWindow, so the dialog is created modeless.
        dialog->SetModal(FALSE);
        ASSERT_TRUE(dialog->CreateDialogWindow(&parent));
    }
    void TearDown() override
    {
        // The file's folder is removed after each test, along with anything written into it.
        std::filesystem::remove_all(std::filesystem::path(ChosenFile()).parent_path());
        // The dialog is destroyed before its parent.
        dialog.reset();
        parent.DestroyWindow();
        UiTest::TearDown();
    }

    // Shows one list and selects the row of the property at a position.
    void Show(CPropObArray* list)
    {
        // The list is handed to the dialog, and RefreshPropertyList builds the rows from it.
        dialog->SetProperties(list, nullptr, "test");
        dialog->RefreshPropertyList();
    }
    void SelectRow(int position)
    {
        CPropListWnd* rows = dialog->GetListWnd();
        for (int row = 0; row < rows->GetCount(); ++row)
            if (static_cast<int>(rows->GetItemData(row)) == position + 1)
                rows->SetCurSel(row);
        // Either the selected row's value loads into its editor, or the dialog at least holds a
        // current property.
        ASSERT_TRUE(dialog->ExchangeProperty(FALSE) || dialog->GetCurrentProperty());
    }
    CWnd* Control(UINT id) { return dialog->GetDlgItem(static_cast<int>(id)); }

    RecordingWindow parent;
    std::unique_ptr<CPropertiesDlg> dialog;
    Fields fields;
};

TEST_F(PropertiesDlgTest, EveryKindOfEditorChangesItsValueThroughItsControl)
{
    struct Case {
        const char* kind;
        std::function<CPropOb*(Fields&)> make;
        std::function<void(PropertiesDlgTest&)> enter;
        std::function<bool(const Fields&)> changed;
    };
    auto type = [](const char* text) {
        // The returned step types text into the shared edit control, which stands in for a user
        // typing.
        return [text](PropertiesDlgTest& t) { t.Control(CPropEditDlg::EditControl)->SetWindowText(text); };
    };
    const Case cases[] = {
        {"int", [](Fields& f) { return new CPropInt(27174, &f.number, 1, 10); }, type("7"),
         [](const Fields& f) { return f.number == 7; }},
        {"long", [](Fields& f) { return new CPropLong(27136, &f.wide); }, type("-12"),
         [](const Fields& f) { return f.wide == -12; }},
        {"double", [](Fields& f) { return new CPropDbl(27049, &f.real); }, type("2.25"),
         [](const Fields& f) { return f.real == 2.25; }},
        {"text", [](Fields& f) { return new CPropStr(27381, &f.text); }, type("new tip"),
         [](const Fields& f) { return f.text == "new tip"; }},
        {"choice",
         [](Fields& f) {
             auto* combo = new CPropCombo(27473, &f.choice);
             combo->AddChoice("Off", 0);
             combo->AddChoice("On", 1);
             return combo;
         },
         [](PropertiesDlgTest& t) { t.dialog->GetEditorCombo(CPropEditDlg::ChoiceControl)->SetCurSel(1); },
         [](const Fields& f) { return f.choice == 1; }},
        {"edit combo",
         [](Fields& f) {
             auto* combo = new CPropEditCombo(27433, &f.suggestion);
             combo->AddChoice("oak", 0);
             return combo;
         },
         [](PropertiesDlgTest& t) { t.Control(CPropEditDlg::UrlComboControl)->SetWindowText("elm"); },
         [](const Fields& f) { return f.suggestion == "elm"; }},
        {"url", [](Fields& f) { return new CPropUrlEditCombo(27390, &f.url); },
         [](PropertiesDlgTest& t) { t.Control(CPropEditDlg::UrlComboControl)->SetWindowText("  www.new.example"); },
         [](const Fields& f) { return f.url == "http://www.new.example"; }},
        {"colour", [](Fields& f) { return new CPropColor(27154, &f.colour); },
         [](PropertiesDlgTest& t) {
             // A popup is made here with the colour already set, and CCN_SELECT is sent to the
             // dialog as if it came from the colour popup's id.
             CColourPickerPopup popup;
             popup.SetColour(RGB(64, 128, 255));
             SendCoolComboNotify(t.dialog.get(), &popup, CPropEditDlg::ColourPopupId, CCN_SELECT, 0);
         },
         [](const Fields& f) { return f.colour == RGB(64, 128, 255); }},
        {"date and time", [](Fields& f) { return new CPropFixedDatetime(27474, &f.date); },
         [](PropertiesDlgTest& t) {
             CDateTimeDlg chooser(0, 0, CPropEditDlg::DateTimeDialogId, "3.4.2006 07:08:09", t.dialog.get());
             SendCoolComboNotify(t.dialog.get(), &chooser, CPropEditDlg::DateTimeDialogId, CCN_SELECT, 0);
         },
         [](const Fields& f) { return f.date == "3.4.2006 07:08:09"; }},
        {"file", [](Fields& f) { return new CPropFile(27477, &f.file); },
         [](PropertiesDlgTest& t) {
             // An empty answer stands for a cancelled file dialog, so the field keeps "old.txt".
             UiTestHook::QueueFileDialogAnswer("");
             t.dialog->BeginEdit(TRUE);
         },
         [](const Fields& f) { return f.file == "old.txt"; }},
        {"file chosen", [](Fields& f) { return new CPropFile(27477, &f.file); },
         [](PropertiesDlgTest& t) {
             UiTestHook::QueueFileDialogAnswer(ChosenFile());
             t.dialog->BeginEdit(TRUE);
         },
         // Kept as chosen: a lower-cased path names no file here.
         [](const Fields& f) {
             return f.file == ChosenFile().c_str() && std::filesystem::exists(static_cast<LPCTSTR>(f.file));
         }},
    };
    for (const Case& c : cases) {
        // The fields are reset for every case, so no case sees a value another case changed.
        fields = Fields();
        auto* list = new CPropObArray;
        list->Add(c.make(fields));
        Show(list);
        SelectRow(0);
        c.enter(*this);
        ASSERT_TRUE(dialog->ExchangeProperty(TRUE)) << c.kind;
        dialog->ApplyProperties();
        EXPECT_TRUE(c.changed(fields)) << c.kind;
    }
}

TEST_F(PropertiesDlgTest, TheKindOfAnEditorComesFromItsClass)
{
    Fields f;
    struct Case {
        std::unique_ptr<CPropOb> property;
        int kind;
    };
    Case cases[] = {
        {std::make_unique<CPropInt>(1, &f.number, 0, 1), CPropEditDlg::KindInt},
        {std::make_unique<CLinePropWidth>(1, &f.number), CPropEditDlg::KindInt},
        {std::make_unique<CPropLong>(1, &f.wide), CPropEditDlg::KindLong},
        {std::make_unique<CPropDbl>(1, &f.real), CPropEditDlg::KindDouble},
        {std::make_unique<CPropStr>(1, &f.text), CPropEditDlg::KindText},
        {std::make_unique<CPropCombo>(1, &f.choice), CPropEditDlg::KindChoice},
        {std::make_unique<CLinePropStyle>(1, &f.choice), CPropEditDlg::KindChoice},
        {std::make_unique<CPropColor>(1, &f.colour), CPropEditDlg::KindColour},
        {std::make_unique<CPropFile>(1, &f.file), CPropEditDlg::KindFile},
        {std::make_unique<CPropEditCombo>(1, &f.suggestion), CPropEditDlg::KindEditCombo},
        {std::make_unique<CPropUrlEditCombo>(1, &f.url), CPropEditDlg::KindUrl},
        {std::make_unique<CPropCustDatetime>(1, &f.date), CPropEditDlg::KindDateTime},
        {std::make_unique<CPropDatetime>(1, &f.date), CPropEditDlg::KindDateTimeAlt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPropEditDlg::EditKindOf(c.property.get()), c.kind) << typeid(*c.property).name();
}

TEST_F(PropertiesDlgTest, BadInputIsRefusedWithAMessageAndKeepsTheOldValue)
{
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {{"42", "Please enter an integer between 1 and 10."}, {"abc", "Please enter an integer."}};
    for (const auto& c : cases) {
        fields = Fields();
        auto* list = new CPropObArray;
        list->Add(new CPropInt(27174, &fields.number, 1, 10));
        Show(list);
        SelectRow(0);
        Control(CPropEditDlg::EditControl)->SetWindowText(c.typed);
        const int boxes = UiTestHook::MessageBoxCount();
        // The queued IDOK answers the message box, so the refusal does not wait for input.
        UiTestHook::QueueMessageBoxAnswer(IDOK);
        EXPECT_FALSE(dialog->ExchangeProperty(TRUE)) << c.typed;
        EXPECT_EQ(UiTestHook::MessageBoxCount(), boxes + 1) << c.typed;
        EXPECT_EQ(UiTestHook::LastMessageBoxText(), c.message);
        dialog->ApplyProperties();
        EXPECT_EQ(fields.number, 5) << c.typed;
        // After the refusal, ApplyProperties writes nothing new: both the field and the property's
        // edited value stay 5.
        EXPECT_EQ(static_cast<CPropInt*>(list->GetProp(0))->m_edited, 5) << c.typed;
    }
}

// "Automatic" stands above the colours and chooses no colour; "More Colors..." below them opens
// the colour dialog.
TEST_F(PropertiesDlgTest, TheColourPopupOffersAutomaticAboveAndMoreColoursBelow)
{
    auto* list = new CPropObArray;
    list->Add(new CPropColor(27154, &fields.colour));
    Show(list);
    SelectRow(0);
    dialog->ShowColourPopup();
    // Looked up among the top-level windows before pumping: the offscreen platform gives the
    // popup no focus, and without it the popup closes once events run.
    CColourPickerPopup* popup = nullptr;
    // Walks the top-level windows in z-order and stops at the first visible one that has a
    // permanent CColourPickerPopup object.
    for (HWND h = ::GetTopWindow(nullptr); h && !popup; h = ::GetWindow(h, GW_HWNDNEXT))
        if (::IsWindowVisible(h))
            popup = dynamic_cast<CColourPickerPopup*>(CWnd::FromHandlePermanent(h));
    ASSERT_NE(popup, nullptr);
    EXPECT_STREQ(popup->GetExtraText(), "Automatic");
    ASSERT_EQ(popup->GetTextEntries().GetSize(), 1);
    EXPECT_STREQ(popup->GetTextEntries()[0], "More Colors...");
    // Escape followed by a pump closes the popup before the fixture tears down.
    popup->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    UiTestHook::PumpPending();
}

// Longs, doubles and texts are held to their limits only when the property asks for it.
TEST_F(PropertiesDlgTest, LongDoubleAndTextLimitsAreCheckedWhenTheFlagIsSet)
{
    const struct {
        std::function<CPropOb*(Fields&, bool)> make;
        const char* typed;
        const char* message; // nullptr: taken
    } cases[] = {
        {[](Fields& f, bool limit) {
             auto* p = new CPropLong(27136, &f.wide);
             if (limit)
                 p->SetLimits(-100, 100000);
             return p;
         },
         "200000", "Please enter an integer between -100 and 100000."},
        {[](Fields& f, bool limit) {
             auto* p = new CPropDbl(27049, &f.real);
             if (limit)
                 p->SetLimits(0.5, 2.5);
             return p;
         },
         "3.5", "Please enter a number between 0.5 and 2.5."},
        {[](Fields& f, bool limit) {
             auto* p = new CPropStr(27144, &f.text);
             if (limit)
                 p->SetMaxLength(4);
             return p;
         },
         "longer", "Please enter no more than 4 characters."},
        {[](Fields& f, bool limit) {
             auto* p = new CPropLong(27136, &f.wide);
             if (limit)
                 p->SetLimits(-100, 100000);
             return p;
         },
         "100000", nullptr},
    };
    for (const auto& c : cases)
        for (const bool limit : {true, false}) {
            fields = Fields();
            auto* list = new CPropObArray;
            list->Add(c.make(fields, limit));
            Show(list);
            SelectRow(0);
            Control(CPropEditDlg::EditControl)->SetWindowText(c.typed);
            const int boxes = UiTestHook::MessageBoxCount();
            UiTestHook::QueueMessageBoxAnswer(IDOK);
            // An entry is refused only when the limit is set and the case has a message.
            const bool refused = limit && c.message;
            EXPECT_EQ(dialog->ExchangeProperty(TRUE), !refused) << c.typed << " limit " << limit;
            EXPECT_EQ(UiTestHook::MessageBoxCount(), boxes + (refused ? 1 : 0)) << c.typed;
            if (refused) {
                EXPECT_EQ(UiTestHook::LastMessageBoxText(), c.message);
            }
            CString shown;
            // The value text is read back from the property itself. An accepted entry must read
            // exactly as it was typed, for example "3.5" when no limit is set.
            list->GetProp(0)->GetValueText(shown);
            if (refused) {
                EXPECT_STRNE(shown, c.typed) << "a refused value is not stored";
            } else {
                EXPECT_STREQ(shown, c.typed) << "limit " << limit;
            }
        }
}

TEST_F(PropertiesDlgTest, TypedAddressesBecomeUrls)
{
    const struct {
        const char* typed;
        const char* url;
    } cases[] = {
        {"  www.korvane.example", "http://www.korvane.example"},
        {"ftp.korvane.example", "ftp://ftp.korvane.example"},
        {"someone@korvane.example", "mailto:someone@korvane.example"},
        {"a@b@c", "a@b@c"},
        {"@korvane.example", "@korvane.example"},
        {"someone@", "someone@"},
        {"\\notes\\plan.txt", "file:///opt/vantrel/notes/plan.txt"},
        {"\\notes\\plan", "\\notes\\plan"},
        {"c:\\notes\\plan.txt", "file://c:/notes/plan.txt"},
        {"1:\\notes", "1:\\notes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPropEditDlg::CompleteUrl(c.typed, "/opt/vantrel"), CString(c.url)) << c.typed;
}

TEST_F(PropertiesDlgTest, TheDialogOpensBesideItsObject)
{
    const CSize screen(1000, 800);
    const CRect dialogRect(0, 0, 300, 400);
    const struct {
        const char* where;
        CRect object;
        CRect placed;
    } cases[] = {
        {"below", {100, 100, 200, 150}, {100, 150, 400, 550}},
        {"above, near the bottom", {100, 600, 200, 700}, {100, 200, 400, 600}},
        {"centred when neither fits", {100, 300, 200, 450}, {100, 200, 400, 600}},
        {"kept off the right edge", {900, 100, 950, 150}, {700, 150, 1000, 550}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPropEditDlg::PlaceRectNear(dialogRect, c.object, screen), c.placed) << c.where;
}

TEST_F(PropertiesDlgTest, TabsShareTheWidthAndTheRemainderGoesLeft)
{
    // The arguments are index, count, width and height. 101 / 2 leaves 1 over, which goes to the
    // first tab, 51 wide.
    EXPECT_EQ(CPropTabStrip::TabRect(0, 2, 101, 20), CRect(0, 0, 51, 20));
    EXPECT_EQ(CPropTabStrip::TabRect(1, 2, 101, 20), CRect(51, 0, 101, 20));
    // 10 / 3 leaves 1 over, so the tabs are 4, 3 and 3 wide and the third starts at 7.
    EXPECT_EQ(CPropTabStrip::TabRect(2, 3, 10, 5), CRect(7, 0, 10, 5));
    EXPECT_TRUE(CPropTabStrip::TabRect(0, 0, 100, 20).IsRectEmpty());
}

TEST_F(PropertiesDlgTest, TheFirstNameColumnTakesTwoFifthsButNeverLessThanItsMinimum)
{
    CPropListWnd* rows = dialog->GetListWnd();
    const int client = rows->GetClientWidth();
    const struct {
        int reference;
        int expected;
    } cases[] = {{1000, std::min(400, client - CPropListWnd::ButtonWidth)}, {200, 120}};
    for (const auto& c : cases) {
        // The name width is shared by every grid, so it is reset to 0 each time to let the next
        // setting act as the first.
        CPropListWnd::SetProgramNameWidth(0);
        rows->SetNameWidth(c.reference);
        EXPECT_EQ(CPropListWnd::GetNameWidth(), c.expected) << c.reference;
    }
    // Later settings keep the width; dragging has no minimum.
    rows->SetNameWidth(1000);
    EXPECT_EQ(CPropListWnd::GetNameWidth(), 120);
    EXPECT_EQ(rows->ClampNameWidth(30, 1), 30);
}

TEST_F(PropertiesDlgTest, TheNameColumnWidensToTheLongestNameUntilTheUserPlacesTheSplitter)
{
    CPropListWnd* rows = dialog->GetListWnd();
    // Wide enough that a name can outgrow the first column and still fit in three fifths.
    rows->SetWindowPos(nullptr, 0, 0, 360, 200, SWP_NOMOVE | SWP_NOZORDER);
    CString text;
    auto show = [&](const CString& name) {
        auto* list = new CPropObArray;
        auto* property = new CPropStr(27381, &text);
        property->m_nameText = name;
        list->Add(property);
        Show(list);
        return CPropListWnd::GetNameWidth();
    };
    // The column a name needs: its extent in the grid's font and 6 pixels of room.
    auto fit = [&](const CString& name) {
        CClientDC dc(rows);
        const auto font = reinterpret_cast<HFONT>(rows->SendMessage(WM_GETFONT));
        CFont* old = font ? dc.SelectObject(CFont::FromHandle(font)) : nullptr;
        const int cx = dc.GetTextExtent(name).cx;
        if (old)
            dc.SelectObject(old);
        return cx + 6;
    };
    CPropListWnd::SetProgramNameWidth(0);
    rows->SetNameWidth(-1);
    // The widest the column may grow is three fifths of the grid's client width.
    const int first = CPropListWnd::GetNameWidth(), widest = 3 * rows->GetClientWidth() / 5;
    CString wide = "Foreground Colour";
    // The name grows one letter at a time until it needs more than halfway between the first width
    // and the widest, which puts its width strictly between the two.
    while (fit(wide) < (first + widest) / 2)
        wide += "x";
    ASSERT_LT(first, fit(wide));
    ASSERT_LT(fit(wide), widest);
    const CString huge = wide + wide + wide;
    const struct {
        CString name;
        int expected;
    } cases[] = {{"Tag", first}, {wide, fit(wide)}, {huge, widest}};
    for (const auto& c : cases) {
        CPropListWnd::SetProgramNameWidth(0);
        EXPECT_EQ(show(c.name), c.expected) << c.name.GetString();
    }
    // Shorter names later leave the column as wide as it became; a width the user dragged stays.
    CPropListWnd::SetProgramNameWidth(0);
    const int kept = show(wide);
    EXPECT_EQ(show("Tag"), kept);
    // The splitter is dragged from the column's edge to x 80. The width set by the drag stays,
    // even for the huge name.
    rows->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kept, 5));
    rows->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(80, 5));
    rows->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(80, 5));
    EXPECT_EQ(show(huge), 80);
}

TEST_F(PropertiesDlgTest, DoubleClickingAChoiceRowStepsToTheNextChoiceAndWraps)
{
    auto* list = new CPropObArray;
    auto* choice = new CPropCombo(27473, &fields.choice);
    for (DWORD value : {0u, 1u, 2u})
        choice->AddChoice(std::to_string(value).c_str(), value);
    list->Add(choice);
    Show(list);
    SelectRow(0);
    CPropListWnd* rows = dialog->GetListWnd();
    CRect row;
    rows->GetItemRect(0, &row);
    // On the row's name, clear of the value's editor.
    for (DWORD expected : {1u, 2u, 0u}) {
        // Double-clicks on the row's name step the choice 0, 1, 2 and then wrap back to 0.
        UiTestHook::DoubleClick(rows->m_hWnd, CPoint(row.left + 10, row.CenterPoint().y));
        EXPECT_EQ(fields.choice, expected);
    }
    UiTestHook::DoubleClick(rows->m_hWnd, CPoint(row.left + 10, row.bottom + 2 * row.Height()));
    EXPECT_EQ(fields.choice, 0u) << "below the last row there is no choice to step";
}

TEST_F(PropertiesDlgTest, SortingByNameHoldsForEveryDialogOfTheRun)
{
    // The second dialog exists before sorting is turned on. It sorts anyway when it is filled,
    // because the sort setting is shared by every dialog.
    CPropertiesDlg other(CPropertiesDlg::ViewTemplate, &parent);
    other.SetModal(FALSE);
    ASSERT_TRUE(other.CreateDialogWindow(&parent));
    CString texts[3];
    auto fill = [&](CPropertiesDlg& target) {
        auto* list = new CPropObArray;
        const char* names[] = {"Zeta", "alpha", "Mid"};
        for (int i = 0; i < 3; ++i) {
            auto* property = new CPropStr(27381, &texts[i]);
            property->m_nameText = names[i];
            list->Add(property);
        }
        target.SetProperties(list, nullptr, "sorted");
        target.RefreshPropertyList();
    };
    auto firstName = [](CPropertiesDlg& target) {
        CPropListWnd* rows = target.GetListWnd();
        return target.GetPropertyName(static_cast<INT_PTR>(rows->GetItemData(0)));
    };
    fill(*dialog);
    EXPECT_EQ(firstName(*dialog), CString("Zeta")) << "list order while unsorted";
    dialog->SendMessage(WM_COMMAND, CPropertiesDlg::CmdSort);
    EXPECT_EQ(firstName(*dialog), CString("alpha")) << "names compare without case";
    fill(other);
    EXPECT_EQ(firstName(other), CString("alpha")) << "the other dialog sorts too";
    // A second sort command turns the shared setting off again, so later tests start unsorted.
    dialog->SendMessage(WM_COMMAND, CPropertiesDlg::CmdSort);
    EXPECT_FALSE(CPropertiesDlg::GetSortFlag());
}

TEST_F(PropertiesDlgTest, ColourRowsShowASwatchAutomaticOnesAHatch)
{
    COLORREF red = RGB(255, 0, 0);
    // An automatic colour is held as all bits set.
    COLORREF automatic = static_cast<COLORREF>(-1);
    auto* list = new CPropObArray;
    list->Add(new CPropColor(27154, &red));
    list->Add(new CPropColor(27155, &automatic));
    Show(list);
    dialog->ShowWindow(SW_SHOW);
    CPropListWnd* rows = dialog->GetListWnd();
    // With no row selected, no row is drawn highlighted over the swatches.
    rows->SetCurSel(-1);
    rows->Invalidate();
    rows->UpdateWindow();
    UiTestHook::PumpPending();
    auto swatchPixels = [&](int row, COLORREF colour) {
        CRect item;
        rows->GetItemRect(row, &item);
        // The swatch sits 3 pixels right of the name column, in a square about the row's height,
        // kept inside 3-pixel margins.
        const int left = CPropListWnd::GetNameWidth() + 3;
        int count = 0;
        for (int y = item.top + 3; y < item.bottom - 3; ++y)
            for (int x = left + 1; x < left + item.Height() - 5; ++x)
                count += UiTestHook::PixelAt(rows->m_hWnd, {x, y}) == colour;
        return count;
    };
    EXPECT_GT(swatchPixels(0, red), 20);
    EXPECT_EQ(swatchPixels(1, red), 0);
    EXPECT_GT(swatchPixels(1, RGB(0, 0, 0)), 4) << "the cross hatch of automatic";
    EXPECT_GT(swatchPixels(1, RGB(255, 255, 255)), 4);
}

TEST_F(PropertiesDlgTest, TheButtonOfATextRowShowsTheOldTextThenSetsItsWord)
{
    CMyPropertiesDlg main(&parent);
    main.SetModal(FALSE);
    ASSERT_TRUE(main.CreateDialogWindow(&parent));
    CString caption = "Press me";
    auto* list = new CPropObArray;
    list->Add(new CPropStr(CMyPropertiesDlg::ButtonTextId, &caption));
    main.SetProperties(list, nullptr, "shape");
    main.RefreshPropertyList();
    // The row holding ButtonTextId counts as a text-button row, and it is the current property
    // once the list is refreshed.
    ASSERT_TRUE(main.IsTextButtonProperty(main.GetCurrentProperty()));
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    // m_rightZone makes the activation act like a press on the row's button. The message shows the
    // old text, and then the row's text is set to "AutoShape".
    main.m_rightZone = TRUE;
    main.OnRowActivated();
    EXPECT_EQ(UiTestHook::LastMessageBoxText(), "Press me");
    EXPECT_EQ(caption, CString("AutoShape"));
}

// The row's field is open when its button is pressed; what the button set is what the field
// shows and what the property keeps once the field is left, in the modal form and in the pane.
TEST_F(PropertiesDlgTest, WhatATextRowsButtonSetsStaysWhenItsOpenFieldIsLeft)
{
    for (BOOL modal : {FALSE, TRUE}) {
        // Both forms, docked and modal, are run through the same steps.
        SCOPED_TRACE(modal ? "modal" : "docked");
        CMyPropertiesDlg main(&parent);
        main.SetModal(modal);
        ASSERT_TRUE(main.CreateDialogWindow(&parent));
        main.ShowWindow(SW_SHOW);
        CString caption = "Trapezoid";
        auto* list = new CPropObArray;
        list->Add(new CPropStr(CMyPropertiesDlg::ButtonTextId, &caption));
        main.SetProperties(list, nullptr, "shape");
        main.RefreshPropertyList();
        main.BeginEdit(TRUE);
        CWnd* field = main.GetDlgItem(CPropEditDlg::EditControl);
        ASSERT_TRUE(field && field->IsWindowVisible());
        UiTestHook::QueueMessageBoxAnswer(IDOK);
        main.m_rightZone = TRUE;
        main.OnRowActivated();
        CString shown;
        field->GetWindowText(shown);
        EXPECT_EQ(shown, CString("AutoShape"));
        // Moving the focus to the list leaves the open field. Pending events are run so the
        // field's text is taken before the properties are applied.
        main.GetListWnd()->SetFocus();
        UiTestHook::PumpPending();
        main.ApplyProperties();
        EXPECT_EQ(caption, CString("AutoShape"));
        main.DestroyWindow();
    }
}

// A page with more objects than the chooser's first height holds: its list drops down with a
// row for every one.
TEST_F(PropertiesDlgTest, TheObjectChooserDropsDownWithEveryLine)
{
    auto* combo = static_cast<CComboBox*>(dialog->GetDlgItem(CPropertiesDlg::ObjectCombo));
    ASSERT_NE(combo, nullptr);
    combo->ResetContent();
    for (int i = 0; i < 12; ++i)
        combo->AddString(CString("Object ") + CString(std::to_string(i).c_str()));
    combo->SendMessage(CB_SHOWDROPDOWN, TRUE);
    CRect box, dropped;
    combo->GetWindowRect(&box);
    combo->SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    // The dropped list must add at least one item height for each of the 12 lines to the closed
    // box's height.
    EXPECT_GE(dropped.Height() - box.Height(), 12 * combo->GetItemHeight(0));
    combo->SendMessage(CB_SHOWDROPDOWN, FALSE);
}

TEST_F(PropertiesDlgTest, TheTwoTextDialogWritesBothTextsBackOnOk)
{
    CBlobRun run{"A", ""};
    CBlobRunDlg editor(&run, &parent);
    ASSERT_TRUE(editor.Create(CBlobRunDlg::Template, &parent));
    // Creating the dialog loads the first text into m_first. The second text is typed into its
    // edit control.
    EXPECT_EQ(editor.m_first, CString("A"));
    editor.GetDlgItem(CBlobRunDlg::SecondEdit)->SetWindowText("B");
    editor.OnOK();
    // OK writes both texts back: the first unchanged and the second as typed.
    EXPECT_EQ(run.first, CString("A"));
    EXPECT_EQ(run.second, CString("B"));
}

// A form made taller than its template, as a size the pane left behind makes it, keeps OK and
// Cancel below the list where they can be pressed.
TEST_F(PropertiesDlgTest, OkAndCancelFollowTheBottomEdgeBelowTheList)
{
    CRect window;
    dialog->GetWindowRect(&window);
    // The form is doubled to twice its template height before the buttons are measured.
    dialog->SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() * 2, SWP_NOMOVE | SWP_NOZORDER);
    CRect client;
    dialog->GetClientRect(&client);
    CRect list;
    Control(CPropEditDlg::ListControl)->GetWindowRect(&list);
    dialog->ScreenToClient(&list);
    for (UINT id : {UINT(IDOK), UINT(IDCANCEL)}) {
        CRect button;
        Control(id)->GetWindowRect(&button);
        dialog->ScreenToClient(&button);
        // Each button must lie below the list, inside the client area, and stay visible.
        EXPECT_GE(button.top, list.bottom) << id;
        EXPECT_LE(button.bottom, client.bottom) << id;
        EXPECT_TRUE(Control(id)->GetStyle() & WS_VISIBLE) << id;
    }
}

} // namespace
