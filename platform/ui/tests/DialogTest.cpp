// Dialogs from templates: layout, data exchange both ways, validation messages and focus,
// the dialog keyboard in a modal loop.
#include "UiFixture.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Resources.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

// The resource id under which registerSample stores the template that SampleDialog loads.
constexpr UINT IDD_SAMPLE = 9001;
// The ids run on from 101 in this order. IDC_RADIO1 to IDC_RADIO3 must stay consecutive, because
// GetCheckedRadioButton takes them as a range.
enum : UINT {
    IDC_COUNT = 101, IDC_NAME, IDC_RATIO, IDC_FLAG, IDC_RADIO1, IDC_RADIO2, IDC_RADIO3, IDC_KIND, IDC_COLOUR,
    IDC_LIST, IDC_LEVEL, IDC_LABEL, IDC_NAME_LABEL
};

// Forwards to ShownItem. Position and size are in dialog units, as MapDialogRect later turns them
// into pixels.
DialogItemTemplate item(const char* cls, const char* text, UINT id, DWORD style, short x, short y, short cx, short cy)
{
    return ShownItem(cls, text, id, style, x, y, cx, cy);
}

// Item order is tab order and sets the groups. WS_GROUP on IDC_RADIO1 starts the radio group, and
// WS_GROUP on IDC_KIND ends it, so the group holds three buttons. The "&Name:" label sits right
// before IDC_NAME, the box its letter hands the focus to.
void registerSample()
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.cx = 200;
    t.cy = 160;
    t.caption = "Sample";
    t.fontName = "Sans";
    t.fontSize = 8;
    t.items = {
        item("edit", "", IDC_COUNT, WS_TABSTOP | WS_BORDER, 10, 10, 40, 12),
        item("static", "&Name:", IDC_NAME_LABEL, SS_LEFT, 60, 2, 60, 8),
        item("edit", "", IDC_NAME, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 60, 10, 60, 12),
        item("edit", "", IDC_RATIO, WS_TABSTOP | WS_BORDER, 130, 10, 40, 12),
        item("button", "&Flag", IDC_FLAG, WS_TABSTOP | BS_AUTOCHECKBOX, 10, 30, 50, 10),
        item("button", "One", IDC_RADIO1, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10, 45, 40, 10),
        item("button", "T&wo", IDC_RADIO2, BS_AUTORADIOBUTTON, 55, 45, 40, 10),
        item("button", "Three", IDC_RADIO3, BS_AUTORADIOBUTTON, 100, 45, 40, 10),
        item("combobox", "", IDC_KIND, WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST, 10, 60, 60, 50),
        item("combobox", "", IDC_COLOUR, WS_TABSTOP | CBS_DROPDOWN | CBS_SORT, 80, 60, 60, 50),
        item("listbox", "", IDC_LIST, WS_TABSTOP | WS_BORDER | LBS_NOTIFY, 10, 80, 60, 40),
        item(TRACKBAR_CLASS, "", IDC_LEVEL, WS_TABSTOP, 80, 80, 80, 15),
        item("static", "Label", IDC_LABEL, SS_LEFT, 80, 100, 60, 10),
        item("button", "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 40, 135, 50, 14),
        item("button", "&Cancel", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 100, 135, 50, 14),
    };
    // Run in each test's SetUp, so every dialog finds the template under IDD_SAMPLE.
    RegisterDialogResource(IDD_SAMPLE, t);
}

// The values loaded into a fresh dialog. radio 2 checks the third button, kind 1 selects "Square",
// list 2 selects "Line", and level 40 lies within the trackbar maximum of 100 set in fill.
struct Values {
    int count = 3;
    CString name = "abc";
    double ratio = 0.25;
    int flag = 1;
    int radio = 2;
    int kind = 1;
    CString colour = "Green";
    int list = 2;
    int level = 40;
};

// A dialog over the sample template. In a modal loop it runs its steps one posted WM_APP at a
// time, and a timer ends it with -99 after five seconds.
class SampleDialog : public CDialog {
public:
    Values v;
    CComboBox m_kind;
    CComboBox m_colour;
    CListBox m_list;
    // Steps run one after another once the modal loop is running.
    std::vector<std::function<void(SampleDialog&)>> steps;
    size_t next = 0;

    SampleDialog() : CDialog(IDD_SAMPLE) {}

    // fill runs before the base OnInitDialog, which loads the members into the controls. The lists
    // must already hold their items for the index and string selections to find them. The returned
    // value is the base's answer on focus. The posted WM_APP is picked up once the message loop
    // runs, which starts the first step.
    BOOL OnInitDialog() override
    {
        fill();
        BOOL focus = CDialog::OnInitDialog();
        SetTimer(1, 5000);
        PostMessage(WM_APP);
        return focus;
    }

    // The kind combo and the list box get the same three strings in insertion order, so index 1 is
    // "Square". The colour combo is CBS_SORT, which puts "Green" between "Blue" and "Red". For
    // that reason the tests find it by text rather than by a fixed index.
    void fill()
    {
        auto kind = ::GetDlgItem(m_hWnd, IDC_KIND);
        auto colour = ::GetDlgItem(m_hWnd, IDC_COLOUR);
        auto list = ::GetDlgItem(m_hWnd, IDC_LIST);
        for (const char* s : {"Circle", "Square", "Line"}) {
            ::SendMessage(kind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
            ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        }
        for (const char* s : {"Red", "Green", "Blue"})
            ::SendMessage(colour, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        ::SendMessage(::GetDlgItem(m_hWnd, IDC_LEVEL), TBM_SETRANGEMAX, 0, 100);
    }

protected:
    // DDX_Control ties the three members to their controls before any exchange. Each DDV follows
    // the DDX whose value it checks. When a check fails, UpdateData returns FALSE, a message box
    // is shown, and the focus goes to that control with its text selected. When loading,
    // DDV_MaxChars also sets the box's text limit to 5.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, IDC_KIND, m_kind);
        DDX_Control(dx, IDC_COLOUR, m_colour);
        DDX_Control(dx, IDC_LIST, m_list);
        DDX_Text(dx, IDC_COUNT, v.count);
        DDV_MinMaxInt(dx, v.count, 1, 10);
        DDX_Text(dx, IDC_NAME, v.name);
        DDV_MaxChars(dx, v.name, 5);
        DDX_Text(dx, IDC_RATIO, v.ratio);
        DDV_MinMaxDouble(dx, v.ratio, 0.0, 1.0);
        DDX_Check(dx, IDC_FLAG, v.flag);
        // The radio index counts from IDC_RADIO1 through its group, so 2 means IDC_RADIO3.
        DDX_Radio(dx, IDC_RADIO1, v.radio);
        DDX_CBIndex(dx, IDC_KIND, v.kind);
        DDX_CBString(dx, IDC_COLOUR, v.colour);
        DDX_LBIndex(dx, IDC_LIST, v.list);
        DDX_Slider(dx, IDC_LEVEL, v.level);
    }

    // Runs the next step, then posts another WM_APP. That message lands behind whatever the step
    // queued, such as key presses, so the next step sees their effect. Once the steps run out,
    // nothing more is posted. The dialog then stays open until a step or the timer ends it.
    LRESULT OnStep(WPARAM, LPARAM)
    {
        if (next < steps.size()) {
            steps[next++](*this);
            PostMessage(WM_APP);
        }
        return 0;
    }
    // Ends with -99, a result no test expects, so a dialog nobody closes fails its test rather
    // than hanging.
    void OnTimer(UINT_PTR) { EndDialog(-99); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SampleDialog, CDialog)
    ON_MESSAGE(WM_APP, OnStep)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CString textOf(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

class DialogTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        registerSample();
    }
};

// Create runs OnInitDialog, so the controls already hold the members: 0.25 as "0.25" and the third
// radio button checked.
TEST_F(DialogTest, LoadsMembersIntoControls)
{
    SampleDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_SAMPLE));
    EXPECT_EQ(textOf(dialog, IDC_COUNT), CString("3"));
    EXPECT_EQ(textOf(dialog, IDC_NAME), CString("abc"));
    EXPECT_EQ(textOf(dialog, IDC_RATIO), CString("0.25"));
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_FLAG), 1u);
    EXPECT_EQ(dialog.GetCheckedRadioButton(IDC_RADIO1, IDC_RADIO3), static_cast<int>(IDC_RADIO3));
    EXPECT_EQ(dialog.m_kind.GetCurSel(), 1);
    EXPECT_EQ(textOf(dialog, IDC_KIND), CString("Square"));
    EXPECT_EQ(dialog.m_colour.GetCurSel(), dialog.m_colour.FindStringExact(-1, "Green"));
    EXPECT_EQ(dialog.m_list.GetCurSel(), 2);
    EXPECT_EQ(dialog.SendDlgItemMessage(IDC_LEVEL, TBM_GETPOS), 40);
    // The first tab stop has the focus with its text selected.
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog.m_hWnd, IDC_COUNT));
    // Both ends start at 9, so a selection message that left them untouched would fail the checks.
    DWORD from = 9, to = 9;
    dialog.SendDlgItemMessage(IDC_COUNT, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 1u);
}

// The box text " 7 ", with spaces around it, is read as 7, and "1e-1" as 0.1. A colour typed into
// the drop-down that matches no list item is saved as typed. No message box may appear.
TEST_F(DialogTest, SavesControlsIntoMembers)
{
    SampleDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_SAMPLE));
    dialog.SetDlgItemText(IDC_COUNT, " 7 ");
    dialog.SetDlgItemText(IDC_NAME, "xyz");
    dialog.SetDlgItemText(IDC_RATIO, "1e-1");
    dialog.CheckDlgButton(IDC_FLAG, 0);
    dialog.SendDlgItemMessage(IDC_RADIO1, BM_CLICK);
    dialog.m_kind.SetCurSel(2);
    dialog.m_colour.SetWindowText("Mauve");
    dialog.m_list.SetCurSel(0);
    dialog.SendDlgItemMessage(IDC_LEVEL, TBM_SETPOS, TRUE, 77);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.v.count, 7);
    EXPECT_EQ(dialog.v.name, CString("xyz"));
    EXPECT_DOUBLE_EQ(dialog.v.ratio, 0.1);
    EXPECT_EQ(dialog.v.flag, 0);
    EXPECT_EQ(dialog.v.radio, 0);
    EXPECT_EQ(dialog.v.kind, 2);
    EXPECT_EQ(dialog.v.colour, CString("Mauve"));
    EXPECT_EQ(dialog.v.list, 0);
    EXPECT_EQ(dialog.v.level, 77);
    EXPECT_EQ(UiTestHook::MessageBoxCount(), 0);
}

// One refused text: the control it goes into and the message that must name the fault.
struct BadInput {
    UINT id;
    const char* text;
    const char* message;
};

class RefusedInput : public DialogTest, public ::testing::WithParamInterface<BadInput> {};

// The focus starts on the trackbar, so a refusal must move it to the refused control. There the
// whole text is selected: to equals its length, which is 0 for the empty case. The queued answer
// closes the message box.
TEST_P(RefusedInput, ShowsTheMessageAndFocusesTheControl)
{
    const BadInput& c = GetParam();
    SampleDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_SAMPLE));
    dialog.GetDlgItem(IDC_LEVEL)->SetFocus();
    dialog.SetDlgItemText(c.id, c.text);
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    EXPECT_EQ(UiTestHook::LastMessageBoxText(), c.message);
    EXPECT_EQ(UiTestHook::LastMessageBoxStyle() & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog.m_hWnd, static_cast<int>(c.id)));
    DWORD from = 9, to = 9;
    dialog.SendDlgItemMessage(static_cast<int>(c.id), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, strlen(c.text));
}

// Out of range ("11", "0"), trailing letters ("4x"), an empty box and a number too large for an
// int all fail the integer check. Six characters exceed the limit of 5. For the ratio, 1.5 is out
// of range, while "nan" and "half" both get the message for text that is no number.
INSTANTIATE_TEST_SUITE_P(
    Validation, RefusedInput,
    ::testing::Values(BadInput{IDC_COUNT, "11", "Please enter an integer between 1 and 10."},
                      BadInput{IDC_COUNT, "0", "Please enter an integer between 1 and 10."},
                      BadInput{IDC_COUNT, "4x", "Please enter an integer."},
                      BadInput{IDC_COUNT, "", "Please enter an integer."},
                      BadInput{IDC_COUNT, "99999999999", "Please enter an integer."},
                      BadInput{IDC_NAME, "sixsix", "Please enter no more than 5 characters."},
                      BadInput{IDC_RATIO, "1.5", "Please enter a number between 0 and 1."},
                      BadInput{IDC_RATIO, "nan", "Please enter a number."},
                      BadInput{IDC_RATIO, "half", "Please enter a number."}));

TEST_F(DialogTest, MaxCharsLimitsTheEditWhenLoading)
{
    SampleDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_SAMPLE));
    EXPECT_EQ(dialog.SendDlgItemMessage(IDC_NAME, EM_GETLIMITTEXT), 5);
}

// The first step types 9 into the count. The second presses Enter, which presses the default OK
// button. The data is saved and the window is gone by the time DoModal returns.
TEST_F(DialogTest, EnterSavesAndClosesWithOk)
{
    SampleDialog dialog;
    dialog.steps = {[](SampleDialog& d) { d.SetDlgItemText(IDC_COUNT, "9"); },
                    [](SampleDialog&) { UiTestHook::KeyDown(VK_RETURN); }};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.v.count, 9);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

// In a multi-line box Ctrl+Enter breaks the line; Enter and Shift+Enter do so only in a box that
// takes Enter, elsewhere they press the default button, as every Enter does in a one-line box.
TEST_F(DialogTest, EnterBreaksTheLineOnlyInABoxThatTakesIt)
{
    // In each case the box gets a, then Enter with an optional modifier, then b. When Enter
    // presses OK, the dialog closes before the second step can read the box. DoModal then returns
    // IDOK and typed stays empty, which is why those cases expect "". Otherwise the second step
    // reads "a\r\nb" and Escape ends with IDCANCEL.
    struct Case {
        const char* name;
        DWORD style;
        int held; // 0 for none
        INT_PTR result;
        const char* text; // after a, the key and b
    };
    const Case cases[] = {
        {"Ctrl+Enter in a multi-line box", ES_MULTILINE, VK_CONTROL, IDCANCEL, "a\r\nb"},
        {"Enter in a multi-line box", ES_MULTILINE, 0, IDOK, ""},
        {"Shift+Enter in a multi-line box", ES_MULTILINE, VK_SHIFT, IDOK, ""},
        {"Enter in a box that takes it", ES_MULTILINE | ES_WANTRETURN, 0, IDCANCEL, "a\r\nb"},
        {"Shift+Enter in a box that takes it", ES_MULTILINE | ES_WANTRETURN, VK_SHIFT, IDCANCEL, "a\r\nb"},
        {"Ctrl+Enter in a box that takes Enter", ES_MULTILINE | ES_WANTRETURN, VK_CONTROL, IDCANCEL, "a\r\nb"},
        {"Ctrl+Enter in a one-line box", ES_AUTOHSCROLL, VK_CONTROL, IDOK, ""},
    };
    constexpr UINT kBox = 400;
    for (const Case& c : cases) {
        SampleDialog dialog;
        CString typed;
        // The modifier goes down before the key and comes up after it, as a held key would.
        const auto press = [](int held, int key) {
            if (held)
                UiTestHook::KeyDown(held);
            UiTestHook::KeyDown(key);
            UiTestHook::KeyUp(key);
            if (held)
                UiTestHook::KeyUp(held);
        };
        dialog.steps = {[&](SampleDialog& d) {
                            // The box is made inside the running dialog and takes the focus there,
                            // so the dialog keyboard handling applies to it.
                            HWND box = ::CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | c.style, 0,
                                                        0, 80, 40, d.m_hWnd, reinterpret_cast<HMENU>(kBox), nullptr,
                                                        nullptr);
                            ::SetFocus(box);
                            press(0, 'A');
                            press(c.held, VK_RETURN);
                            press(0, 'B');
                        },
                        [&](SampleDialog& d) {
                            // Caps Lock may stand as an earlier test left it.
                            typed = textOf(d, kBox);
                            typed.MakeLower();
                            UiTestHook::KeyDown(VK_ESCAPE);
                        }};
        EXPECT_EQ(dialog.DoModal(), c.result) << c.name;
        EXPECT_EQ(typed, CString(c.text)) << c.name;
    }
}

// Escape ends the dialog without saving, so the members keep the values they were loaded from.
TEST_F(DialogTest, EscapeCancelsWithoutChangingData)
{
    SampleDialog dialog;
    dialog.steps = {[](SampleDialog& d) {
                        d.SetDlgItemText(IDC_COUNT, "9");
                        d.SetDlgItemText(IDC_NAME, "new");
                    },
                    [](SampleDialog&) { UiTestHook::KeyDown(VK_ESCAPE); }};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.v.count, 3);
    EXPECT_EQ(dialog.v.name, CString("abc"));
}

// The ratio 2 is out of range. Enter on the focused OK button fails the check, so the queued
// answer closes the message box and the dialog stays open. The third step still runs and finds the
// focus on the ratio box, and Escape then cancels.
TEST_F(DialogTest, RefusedOkKeepsTheDialogOpen)
{
    SampleDialog dialog;
    HWND focusAfterRefusal = nullptr, ratio = nullptr;
    dialog.steps = {[](SampleDialog& d) {
                        d.SetDlgItemText(IDC_RATIO, "2");
                        d.GetDlgItem(IDOK)->SetFocus();
                        UiTestHook::QueueMessageBoxAnswer(IDOK);
                    },
                    [](SampleDialog&) { UiTestHook::KeyDown(VK_RETURN); },
                    [&](SampleDialog& d) {
                        focusAfterRefusal = ::GetFocus();
                        ratio = ::GetDlgItem(d.m_hWnd, IDC_RATIO);
                        UiTestHook::KeyDown(VK_ESCAPE);
                    }};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(UiTestHook::LastMessageBoxText(), "Please enter a number between 0 and 1.");
    EXPECT_EQ(focusAfterRefusal, ratio);
    EXPECT_EQ(dialog.v.count, 3);
}

// The dialog, owned by a top-level window, disables the owner while its loop runs and enables it
// again before DoModal returns 42.
TEST_F(DialogTest, OwnerIsDisabledWhileModal)
{
    HWND owner = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 200});
    CWnd ownerWnd;
    ownerWnd.Attach(owner);
    SampleDialog dialog;
    dialog.m_pParentWnd = &ownerWnd;
    BOOL enabledDuring = TRUE;
    dialog.steps = {[&](SampleDialog& d) {
        enabledDuring = ::IsWindowEnabled(owner);
        d.EndDialog(42);
    }};
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(::IsWindowEnabled(owner));
    ownerWnd.Detach();
}

// A modal dialog opened from another, however it ends, leaves the focus where it was in the
// first one: a key pressed next goes to that control, not to the dialog.
TEST_F(DialogTest, ADialogOpenedFromADialogGivesTheFocusBackToItsControl)
{
    // Each ending closes the inner dialog a different way, after its first step moved its focus to
    // the ratio box.
    struct Ending {
        const char* name;
        std::function<void(SampleDialog&)> end;
    };
    const Ending endings[] = {
        {"OK", [](SampleDialog& d) { d.EndDialog(IDOK); }},
        {"Enter", [](SampleDialog&) { UiTestHook::KeyDown(VK_RETURN); }},
        {"Escape", [](SampleDialog&) { UiTestHook::KeyDown(VK_ESCAPE); }},
    };
    for (const Ending& ending : endings) {
        SampleDialog outer;
        HWND name = nullptr, focusAfter = nullptr;
        outer.steps = {[&](SampleDialog& d) {
                           name = ::GetDlgItem(d.m_hWnd, IDC_NAME);
                           ::SetFocus(name);
                       },
                       [&](SampleDialog& d) {
                           // The inner DoModal runs its own loop inside this step. The outer
                           // dialog's next WM_APP is posted only when the step returns, so the
                           // following step sees the focus as the inner dialog left it.
                           SampleDialog inner;
                           inner.m_pParentWnd = &d;
                           inner.steps = {[](SampleDialog& i) { ::SetFocus(::GetDlgItem(i.m_hWnd, IDC_RATIO)); },
                                          ending.end};
                           inner.DoModal();
                       },
                       [&](SampleDialog& d) {
                           focusAfter = ::GetFocus();
                           d.EndDialog(IDCANCEL);
                       }};
        EXPECT_EQ(outer.DoModal(), IDCANCEL) << ending.name;
        EXPECT_NE(name, nullptr) << ending.name;
        EXPECT_EQ(focusAfter, name) << ending.name;
    }
}

// A message box over a window leaves the focus where it was once answered, as a dialog of ours
// does: the keys go on reaching the window, unless the answer destroyed it.
TEST_F(DialogTest, AMessageBoxGivesTheFocusBackToTheWindowThatHadIt)
{
    // Each answer pairs a button with the result MessageBox must return, and with whether the
    // focused window is destroyed before the click.
    struct Answer {
        const char* name;
        QMessageBox::StandardButton button;
        bool destroysFocus;
        int result;
    };
    const Answer answers[] = {
        {"Cancel", QMessageBox::Cancel, false, IDCANCEL},
        {"No", QMessageBox::No, false, IDNO},
        {"Yes closing the window", QMessageBox::Yes, true, IDYES},
    };
    for (const Answer& a : answers) {
        HWND top = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 200});
        HWND page = MakeWindow(WS_CHILD | WS_VISIBLE, RECT{10, 10, 200, 150}, top);
        ::SetFocus(page);
        // Every 10 ms the timer looks for a message box as the active modal widget, since the box
        // appears only once MessageBox runs. When one is found, the timer stops, may destroy the
        // page, and clicks the chosen button.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            answer.stop();
            if (a.destroysFocus)
                ::DestroyWindow(page);
            box->button(a.button)->click();
        });
        answer.start(10);
        UiTestHook::QueueLiveMessageBox();
        EXPECT_EQ(::MessageBox(page, "Save changes?", "Sample", MB_YESNOCANCEL), a.result) << a.name;
        EXPECT_TRUE(::IsWindowEnabled(top)) << a.name;
        // Once answered, the box leaves the top window enabled and the focus on the page, or on
        // nothing when the page was destroyed.
        EXPECT_EQ(::GetFocus(), a.destroysFocus ? nullptr : page) << a.name;
    }
}

// No template is registered under 4242, so DoModal returns -1 and Create fails.
TEST_F(DialogTest, MissingTemplateFails)
{
    CDialog dialog(4242);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_FALSE(dialog.Create(4242));
}

// Eleven controls take tab stops. The labels do not, and the radio group counts once, through its
// checked button IDC_RADIO3. Twelve steps from IDC_COUNT therefore wrap past IDC_CANCEL to
// IDC_COUNT and on to IDC_NAME. Going backward from IDC_COUNT wraps to IDCANCEL.
TEST_F(DialogTest, TabWalksTheTabStopsAndWraps)
{
    SampleDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_SAMPLE));
    std::vector<int> order;
    CWnd* at = dialog.GetDlgItem(IDC_COUNT);
    for (int i = 0; i < 12; ++i) {
        at = dialog.GetNextDlgTabItem(at);
        order.push_back(at->GetDlgCtrlID());
    }
    // The checked radio button stands for its group.
    std::vector<int> expected{IDC_NAME, IDC_RATIO, IDC_FLAG, IDC_RADIO3, IDC_KIND, IDC_COLOUR,
                              IDC_LIST, IDC_LEVEL, IDOK, IDCANCEL, IDC_COUNT, IDC_NAME};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(dialog.GetNextDlgTabItem(dialog.GetDlgItem(IDC_COUNT), TRUE)->GetDlgCtrlID(), IDCANCEL);
    dialog.NextDlgCtrl();
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog.m_hWnd, IDC_NAME));
    dialog.PrevDlgCtrl();
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog.m_hWnd, IDC_COUNT));
}

// Right on the last radio button wraps to the first of the group. The auto radio button checks it,
// and PreTranslateMessage reports the key as handled.
TEST_F(DialogTest, ArrowsMoveAndCheckWithinARadioGroup)
{
    SampleDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_SAMPLE));
    dialog.GetDlgItem(IDC_RADIO3)->SetFocus();
    MSG msg{::GetFocus(), WM_KEYDOWN, VK_RIGHT, 0, 0, {}};
    EXPECT_TRUE(dialog.PreTranslateMessage(&msg));
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog.m_hWnd, IDC_RADIO1));
    EXPECT_EQ(dialog.GetCheckedRadioButton(IDC_RADIO1, IDC_RADIO3), static_cast<int>(IDC_RADIO1));
}

namespace {

// A control that asks for every key, as a drawing surface does.
class CAllKeys : public CWnd {
public:
    // Asking for every key keeps the dialog from acting on Escape, Enter, Tab or the arrows while
    // this control has the focus.
    UINT OnGetDlgCode() { return DLGC_WANTALLKEYS; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CAllKeys, CWnd)
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

} // namespace

TEST_F(DialogTest, AControlThatAsksForEveryKeyGetsEscapeEnterTabAndArrows)
{
    SampleDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_SAMPLE));
    CAllKeys surface;
    ASSERT_TRUE(surface.Create(PlainClass(), "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 40, 40), &dialog, 300));
    HWND multiLine = ::CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, 0, 50, 40, 40,
                                      dialog.m_hWnd, reinterpret_cast<HMENU>(301), nullptr, nullptr);
    ASSERT_NE(multiLine, nullptr);
    struct Case {
        HWND focus;
        WPARAM key;
        BOOL dialogTakes;
        int result;
    };
    // A multi-line box keeps Enter but not Escape, which cancels, nor Tab, which moves on.
    const Case cases[] = {
        {surface.m_hWnd, VK_ESCAPE, FALSE, 0}, {surface.m_hWnd, VK_RETURN, FALSE, 0},
        {surface.m_hWnd, VK_TAB, FALSE, 0},    {surface.m_hWnd, VK_LEFT, FALSE, 0},
        {multiLine, VK_RETURN, FALSE, 0},      {multiLine, VK_ESCAPE, TRUE, IDCANCEL},
        {multiLine, VK_TAB, TRUE, 0},
    };
    for (const Case& c : cases) {
        // Reset on each pass so the IDCANCEL from the Escape case cannot carry into later cases.
        dialog.m_nModalResult = 0;
        ::SetFocus(c.focus);
        MSG msg{c.focus, WM_KEYDOWN, c.key, 0, 0, {}};
        EXPECT_EQ(dialog.PreTranslateMessage(&msg), c.dialogTakes) << c.key;
        EXPECT_EQ(dialog.m_nModalResult, c.result) << c.key;
        // Keys the dialog leaves alone keep the focus where it was, and a Tab the dialog takes
        // moves it on. A taken Escape is checked only by its result.
        if (!c.dialogTakes || c.key == VK_TAB) {
            EXPECT_EQ(::GetFocus() == c.focus, !c.dialogTakes) << c.key << ": the focus stays, or Tab moves it on";
        }
    }
}

// A letter marked in a control's text acts on that control when typed with Alt, or alone while
// the focus is on a control that takes no typing: a button is pressed, a check box or a radio
// button is clicked and takes the focus, a label hands the focus to the box it names.
TEST_F(DialogTest, AMarkedLetterActsOnItsControl)
{
    struct Case {
        const char* name;
        int focus;
        UINT message;
        char letter;
        BOOL taken;
        int focusAfter; // none when the dialog ended
        int flagAfter;
        int radioAfter;
        INT_PTR result;
    };
    // IDC_FLAG starts checked and IDC_RADIO3 selected. Alt with f, in either case, unchecks the
    // flag and focuses it. A plain f in the name box is typing and is not taken. A plain w on the
    // check box clicks "T&wo". Alt with n moves to the name box. A plain c presses Cancel, which
    // leaves no focus and the result IDCANCEL. Letters or digits marked nowhere are not taken.
    const Case cases[] = {
        {"Alt on a check box", IDC_NAME, WM_SYSCHAR, 'f', TRUE, IDC_FLAG, BST_UNCHECKED, IDC_RADIO3, 0},
        {"Alt and Shift", IDC_NAME, WM_SYSCHAR, 'F', TRUE, IDC_FLAG, BST_UNCHECKED, IDC_RADIO3, 0},
        {"typed into a box", IDC_NAME, WM_CHAR, 'f', FALSE, IDC_NAME, BST_CHECKED, IDC_RADIO3, 0},
        {"alone on a radio button", IDC_FLAG, WM_CHAR, 'w', TRUE, IDC_RADIO2, BST_CHECKED, IDC_RADIO2, 0},
        {"a label", IDC_FLAG, WM_SYSCHAR, 'n', TRUE, IDC_NAME, BST_CHECKED, IDC_RADIO3, 0},
        {"a push button", IDC_FLAG, WM_CHAR, 'c', TRUE, 0, BST_CHECKED, IDC_RADIO3, IDCANCEL},
        {"marked nowhere", IDC_FLAG, WM_SYSCHAR, 'z', FALSE, IDC_FLAG, BST_CHECKED, IDC_RADIO3, 0},
        {"a digit marked nowhere", IDC_FLAG, WM_CHAR, '7', FALSE, IDC_FLAG, BST_CHECKED, IDC_RADIO3, 0},
    };
    for (const Case& c : cases) {
        SampleDialog dialog;
        ASSERT_TRUE(dialog.Create(IDD_SAMPLE)) << c.name;
        dialog.m_nModalResult = 0;
        HWND focus = ::GetDlgItem(dialog.m_hWnd, c.focus);
        ::SetFocus(focus);
        MSG msg{focus, c.message, static_cast<WPARAM>(c.letter), 0, 0, {}};
        EXPECT_EQ(dialog.PreTranslateMessage(&msg), c.taken) << c.name;
        EXPECT_EQ(::GetFocus(), c.focusAfter ? ::GetDlgItem(dialog.m_hWnd, c.focusAfter) : nullptr) << c.name;
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_FLAG), static_cast<UINT>(c.flagAfter)) << c.name;
        EXPECT_EQ(dialog.GetCheckedRadioButton(IDC_RADIO1, IDC_RADIO3), c.radioAfter) << c.name;
        EXPECT_EQ(dialog.m_nModalResult, c.result) << c.name;
        dialog.DestroyWindow();
    }
}

// The letters of a page that a dialog shows in itself, as a sheet does, act from anywhere in the
// dialog; a hidden page's do not.
TEST_F(DialogTest, AMarkedLetterReachesTheControlsOfAShownPageOnly)
{
    // A child page with one marked check box is created inside the dialog, as a sheet holds a
    // page. While the page is shown, Alt with p typed on OK checks the box and focuses it. Hidden,
    // the page ignores it. The box keeps the check from the first pass.
    DialogTemplate t;
    t.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
    t.cx = 100;
    t.cy = 40;
    constexpr UINT kBox = 1001;
    t.items = {item("button", "&Page box", kBox, WS_TABSTOP | BS_AUTOCHECKBOX, 5, 5, 80, 10)};
    SampleDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_SAMPLE));
    CDialog page;
    ASSERT_TRUE(page.CreateIndirect(t, &dialog));
    HWND ok = ::GetDlgItem(dialog.m_hWnd, IDOK), box = ::GetDlgItem(page.m_hWnd, kBox);
    for (const bool shown : {true, false}) {
        page.ShowWindow(shown ? SW_SHOW : SW_HIDE);
        ::SetFocus(ok);
        MSG msg{ok, WM_SYSCHAR, 'p', 0, 0, {}};
        EXPECT_EQ(dialog.PreTranslateMessage(&msg), shown);
        EXPECT_EQ(::GetFocus(), shown ? box : ok) << shown;
        EXPECT_EQ(page.IsDlgButtonChecked(kBox), static_cast<UINT>(BST_CHECKED)) << "checked once, while shown";
    }
    page.DestroyWindow();
    dialog.DestroyWindow();
}

// The template's BS_DEFPUSHBUTTON makes OK the default, reported with DC_HASDEFID in the high
// word. SetDefID moves the default style to Cancel and turns OK into a plain push button.
TEST_F(DialogTest, DefaultButtonCanMove)
{
    SampleDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_SAMPLE));
    EXPECT_EQ(LOWORD(dialog.GetDefID()), static_cast<WORD>(IDOK));
    EXPECT_EQ(HIWORD(dialog.GetDefID()), DC_HASDEFID);
    dialog.SetDefID(IDCANCEL);
    EXPECT_EQ(dialog.GetDlgItem(IDCANCEL)->GetStyle() & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(dialog.GetDlgItem(IDOK)->GetStyle() & BS_TYPEMASK, BS_PUSHBUTTON);
}

// A template font size in points, a rectangle in dialog units, and the pixels it must map to.
struct UnitCase {
    WORD points;
    RECT units;
    RECT pixels;
};

class DialogUnits : public DialogTest, public ::testing::WithParamInterface<UnitCase> {};

// The template's 100 by 50 units must map to the dialog's client size, so creation and
// MapDialogRect use the same scale.
TEST_P(DialogUnits, MapToPixelsOfTheTemplateFont)
{
    DialogTemplate t;
    t.style = WS_POPUP;
    t.cx = 100;
    t.cy = 50;
    t.fontSize = GetParam().points;
    CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(t));
    RECT r = GetParam().units;
    dialog.MapDialogRect(&r);
    EXPECT_EQ(r.left, GetParam().pixels.left);
    EXPECT_EQ(r.top, GetParam().pixels.top);
    EXPECT_EQ(r.right, GetParam().pixels.right);
    EXPECT_EQ(r.bottom, GetParam().pixels.bottom);
    RECT client{};
    dialog.GetClientRect(&client);
    RECT whole{0, 0, 100, 50};
    dialog.MapDialogRect(&whole);
    EXPECT_EQ(client.right, whole.right);
    EXPECT_EQ(client.bottom, whole.bottom);
}

// At 8 points, 40 units across give 60 pixels and 16 down give 26. At 16 points every value
// doubles. A rectangle of 3 by 3 units gives 4 pixels in both directions.
INSTANTIATE_TEST_SUITE_P(Fonts, DialogUnits,
                         ::testing::Values(UnitCase{8, {4, 8, 40, 16}, {6, 13, 60, 26}},
                                           UnitCase{16, {4, 8, 40, 16}, {12, 26, 120, 52}},
                                           UnitCase{8, {0, 0, 3, 3}, {0, 0, 4, 4}}));

} // namespace
