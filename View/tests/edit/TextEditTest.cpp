// In-place text editing on a text box: how an edit starts (click, key, refusals), typing,
// commit and cancel with their undo steps, edit commands forwarded while editing, the
// auto-corrector's calls, and the spelling check with the English dictionary.
#include "EditViewFixture.h"

#include "View/HyperTextEdit.h"
#include "objects/kinds/RectGen.h"
#include "objects/kinds/TextGen.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/TestHook.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Each corrector call is kept as its kind, a colon and the control's text at that moment, so
// typing "a", then a space, then "b" into the control gives "typed:a " and then "typed:a b".
class RecordingCorrector : public CAutoCorrector {
public:
    explicit RecordingCorrector(std::vector<std::string>* calls) : m_calls(calls) { }
    void CorrectTypedWord(CWnd* edit) override { Record("typed", edit); }
    void CorrectLastWord(CWnd* edit) override { Record("last", edit); }

private:
    void Record(const char* kind, CWnd* edit)
    {
        CString text;
        edit->GetWindowText(text);
        m_calls->push_back(std::string(kind) + ":" + static_cast<const char*>(text));
    }
    // Points to a vector the test owns; that vector must outlive the corrector.
    std::vector<std::string>* m_calls;
};

// Each test starts with one text box at (100, 100)-(300, 160) holding "Hello" in a 12-pixel "Sans"
// font, added as object 0 and selected, with nothing being edited.
class TextEditTest : public EditViewTest {
protected:
    void SetUp() override
    {
        EditViewTest::SetUp();
        text = new CTextGen;
        CRect rect(100, 100, 300, 160);
        text->Init(view, &rect, TRUE);
        text->Text = "Hello";
        LOGFONT font = text->Font.GetLogFont();
        // A negative lfHeight asks for a character height rather than a cell height; the zoom
        // refusal below depends on this size.
        font.lfHeight = -12;
        // snprintf cuts the name to fit lfFaceName and always ends it with a null.
        std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", "Sans");
        text->SetFont(&font);
        // An assertion failure here returns from SetUp only, so the tests that index object 0
        // depend on it passing.
        ASSERT_TRUE(view->AddObject(text, FALSE, TRUE));
        view->SelectOnly(0);
        view->UpdateWindow();
        Pump();
    }

    CHyperTextEdit& Edit() { return view->GetTextEdit(); }
    std::string EditText() { return static_cast<const char*>(Edit().GetText()); }
    // Chars above 127 go through BYTE so they do not sign-extend into a huge WPARAM; the lParam of
    // 1 is the repeat count.
    void TypeToView(char ch) { view->SendMessage(WM_CHAR, static_cast<BYTE>(ch), 1); }
    // Sends one WM_CHAR per character, so a corrector is called for each one as it is typed.
    void TypeToEdit(const char* chars)
    {
        for (const char* c = chars; *c; ++c)
            Edit().SendMessage(WM_CHAR, static_cast<BYTE>(*c), 1);
    }
    // Sends only WM_KEYDOWN, with no WM_CHAR or key up.
    void KeyToEdit(UINT vk) { Edit().SendMessage(WM_KEYDOWN, vk, 1); }

    CTextGen* text = nullptr;
};

TEST_F(TextEditTest, ATypedLetterReplacesTheTextAndEnterCommitsItAsOneUndoStep)
{
    const int undoBefore = view->GetUndoCount();
    TypeToView('a');
    ASSERT_TRUE(Edit().IsEditing());
    EXPECT_EQ(EditText(), "a");
    // GetSel packs the start into the low word and the end into the high word; an end of 1 puts
    // the caret right after the single "a" that replaced "Hello".
    EXPECT_EQ(HIWORD(Edit().GetSel()), 1);
    TypeToEdit("bc");
    KeyToEdit(VK_RETURN);
    EXPECT_FALSE(Edit().IsEditing());
    EXPECT_EQ(text->Text, CString("abc"));
    EXPECT_EQ(view->GetUndoCount(), undoBefore + 1);
    EXPECT_TRUE(doc->IsModified());
    view->Undo();
    // Object 0 is read again rather than through text, since undo may put another object in its
    // place.
    EXPECT_EQ(static_cast<CTextOb*>(Object(0))->Text, CString("Hello"));
}

TEST_F(TextEditTest, KeysThatKeepTheTextOpenItWithTheCaretAtTheStart)
{
    // Escape closes the edit after each round, so every key opens a fresh edit on the unchanged
    // "Hello".
    for (UINT key : {UINT(VK_DELETE), UINT(VK_RETURN), UINT(VK_INSERT)}) {
        ASSERT_TRUE(Edit().BeginEdit(0, 0, text, key)) << key;
        EXPECT_EQ(EditText(), "Hello");
        EXPECT_EQ(HIWORD(Edit().GetSel()), 0);
        KeyToEdit(VK_ESCAPE);
    }
}

TEST_F(TextEditTest, RefusedStartsChangeNothing)
{
    EXPECT_FALSE(Edit().BeginEdit(0, 0, text, VK_TAB)) << "Tab";
    EXPECT_FALSE(Edit().BeginEdit(0, 0, text, VK_BACK)) << "a control character";
    EXPECT_FALSE(Edit().BeginEdit(0, 0, nullptr, 'a')) << "no object";
    // With a key of 0 the call is a click, and its point must fall in the text; (5, 5) is far from
    // a box at (100, 100).
    EXPECT_FALSE(Edit().BeginEdit(5, 5, text, 0)) << "a click outside the text";
    // The text rectangle is taken at 100 % zoom, before the zoom changes, and is used again once
    // 100 % is restored.
    CRect inside = text->m_textRect1;
    view->SetZoom(50);
    EXPECT_FALSE(Edit().BeginEdit(0, 0, text, 'a')) << "12 pixels at 50 % is too small";
    view->SetZoom(100);
    EXPECT_FALSE(Edit().IsEditing());
    EXPECT_TRUE(Edit().BeginEdit(inside.CenterPoint().x, inside.CenterPoint().y, text, 0)) << "a click into the text";
    EXPECT_EQ(EditText(), "Hello");
}

TEST_F(TextEditTest, EscapeAndUnchangedCommitsLeaveTheDocumentAsItWas)
{
    doc->SetModifiedFlag(FALSE);
    const int undoBefore = view->GetUndoCount();
    TypeToView('x');
    KeyToEdit(VK_ESCAPE);
    EXPECT_FALSE(Edit().IsEditing());
    EXPECT_EQ(text->Text, CString("Hello"));
    ASSERT_TRUE(Edit().BeginEdit(0, 0, text, VK_DELETE));
    // Return on text that was opened but left unchanged commits nothing, so it adds no undo step
    // and keeps the document unmodified.
    KeyToEdit(VK_RETURN);
    EXPECT_EQ(text->Text, CString("Hello"));
    EXPECT_EQ(view->GetUndoCount(), undoBefore);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(TextEditTest, TheDocumentCountsAsChangedFromTheFirstTypedCharacter)
{
    doc->SetModifiedFlag(FALSE);
    ASSERT_TRUE(Edit().BeginEdit(0, 0, text, VK_DELETE));
    EXPECT_FALSE(doc->IsModified()) << "opened, nothing typed";
    TypeToEdit("x");
    EXPECT_TRUE(doc->IsModified()) << "the first character";
    // The modified flag follows a comparison with the text the edit began with, so setting "Hello"
    // back clears it again.
    Edit().SetWindowText("Hello");
    EXPECT_FALSE(doc->IsModified()) << "the text as it was";
    TypeToEdit("y");
    KeyToEdit(VK_ESCAPE);
    EXPECT_FALSE(doc->IsModified()) << "cancelled";
    // A flag that was already set before the edit survives a cancelled edit.
    doc->SetModifiedFlag(TRUE);
    TypeToView('z');
    KeyToEdit(VK_ESCAPE);
    EXPECT_TRUE(doc->IsModified()) << "a document changed before stays changed";
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that is missing gives an empty string, so the find below fails the expectation and
    // does not crash.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Saving and the question before closing end the edit as a click elsewhere does: the typed text
// is in the object, one undo step, and in the file.
TEST_F(TextEditTest, SavingOrAskingToSaveEndsTheEditWithTheTypedText)
{
    const std::string path = folder + "/typed.trn";
    // Each case has a name for the trace, an action returning the save's result, and the number of
    // message boxes it is expected to show.
    const struct {
        const char* name;
        std::function<BOOL()> act;
        int questions;
    } cases[] = {
        {"save", [&] { return doc->DoSave(path.c_str(), TRUE); }, 0},
        {"close, saving", [&] { UiTestHook::QueueMessageBoxAnswer(IDYES); return doc->SaveModified(); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case commits "FoxHello" into the object, so the text, path and flag are reset
        // for each case to make both start alike.
        text->Text = "Hello";
        doc->SetPathName(path.c_str(), FALSE);
        doc->SetModifiedFlag(FALSE);
        const int undoBefore = view->GetUndoCount(), questionsBefore = UiTestHook::MessageBoxCount();
        ASSERT_TRUE(Edit().BeginEdit(0, 0, text, VK_DELETE));
        TypeToEdit("Fox");
        EXPECT_TRUE(c.act());
        EXPECT_FALSE(Edit().IsEditing());
        // Delete opens the edit with the caret at 0, so "Fox" lands in front of "Hello".
        EXPECT_EQ(text->Text, CString("FoxHello"));
        EXPECT_EQ(view->GetUndoCount(), undoBefore + 1);
        EXPECT_EQ(UiTestHook::MessageBoxCount() - questionsBefore, c.questions);
        EXPECT_NE(FileBytes(path).find("FoxHello"), std::string::npos);
        EXPECT_FALSE(doc->IsModified());
    }
}

// The autosave copy takes the text typed so far, and the user goes on typing: the object keeps
// its own text until the edit ends.
TEST_F(TextEditTest, TheAutosaveCopyTakesTheTypedTextAndTheEditGoesOn)
{
    const std::string path = folder + "/week.trn";
    doc->SetPathName(path.c_str(), FALSE);
    const BOOL pending = text->IsEditPending();
    ASSERT_TRUE(Edit().BeginEdit(0, 0, text, VK_DELETE));
    TypeToEdit("Fox");
    // The autosave timer message is sent straight to the frame, so the test does not wait for the
    // timer.
    frame->SendMessage(WM_TIMER, CHyperFrame::AutoSaveTimer);
    // The autosave copy sits in the same folder under the name with "~" in front.
    EXPECT_NE(FileBytes(folder + "/~week.trn").find("FoxHello"), std::string::npos);
    EXPECT_TRUE(Edit().IsEditing());
    EXPECT_EQ(text->Text, CString("Hello"));
    EXPECT_EQ(text->IsEditPending(), pending);
    EXPECT_TRUE(doc->IsModified());
    TypeToEdit("y");
    KeyToEdit(VK_RETURN);
    // Typing went on after "Fox" at the caret, so the commit gives "Foxy" in front of "Hello".
    EXPECT_EQ(text->Text, CString("FoxyHello"));
}

TEST_F(TextEditTest, CtrlEnterBreaksTheLineOfAMultiLineTextAndCommitsAnyOther)
{
    // A rectangle at (100, 300)-(300, 400) is the second object; what each object returns from
    // AllowsMultiLineText decides whether its edit stays open.
    auto* frameObject = new CRectGen;
    CRect rect(100, 300, 300, 400);
    frameObject->Init(view, &rect, TRUE);
    ASSERT_TRUE(view->AddObject(frameObject, FALSE, TRUE));
    for (CHyperOb* object : {static_cast<CHyperOb*>(text), static_cast<CHyperOb*>(frameObject)}) {
        ASSERT_TRUE(Edit().BeginEdit(0, 0, object, VK_DELETE));
        // The hook presses real key states, so Control reads as held while Return is handled,
        // which a WM_KEYDOWN message alone would not give.
        UiTestHook::KeyDown(VK_CONTROL);
        UiTestHook::KeyDown(VK_RETURN);
        Pump();
        UiTestHook::KeyUp(VK_RETURN);
        UiTestHook::KeyUp(VK_CONTROL);
        Pump();
        EXPECT_EQ(Edit().IsEditing(), object->AllowsMultiLineText()) << object->GetRuntimeClass()->m_lpszClassName;
        if (Edit().IsEditing())
            KeyToEdit(VK_ESCAPE);
    }
}

TEST_F(TextEditTest, TheEditShowsTheObjectsColours)
{
    text->BackColor = RGB(255, 255, 0);
    ASSERT_TRUE(Edit().BeginEdit(0, 0, text, VK_DELETE));
    Edit().Invalidate();
    Edit().UpdateWindow();
    Pump();
    // Pixel (1, 1) lies inside the control, which has just been forced to repaint.
    EXPECT_EQ(UiTestHook::PixelAt(Edit().m_hWnd, {1, 1}), RGB(255, 255, 0));
}

TEST_F(TextEditTest, EditCommandsGoToTheControlAndOtherCommandsCommitFirst)
{
    ASSERT_TRUE(Edit().BeginEdit(0, 0, text, VK_DELETE));
    Edit().SetSel(0, 5);
    // With all five characters selected, Delete empties the control's text, and the object itself
    // stays on the page.
    frame->SendMessage(WM_COMMAND, CHyperView::CmdDelete);
    EXPECT_TRUE(Edit().IsEditing());
    EXPECT_EQ(EditText(), "");
    EXPECT_EQ(ObjectCount(), 1) << "the object was not deleted";
    TypeToEdit("Bye");
    // Grid is not an edit command, so the edit first commits "Bye" and only then runs the command.
    frame->SendMessage(WM_COMMAND, CHyperView::CmdGrid);
    EXPECT_FALSE(Edit().IsEditing());
    EXPECT_EQ(text->Text, CString("Bye"));
}

// While text is typed in place, the Undo entry follows the typing, not the page's steps.
TEST_F(TextEditTest, UndoIsAvailableForTheTypingWhileTextIsEdited)
{
    // Keeps the last value given to Enable; it starts at TRUE, so a handler that never calls
    // Enable reads as enabled.
    class CProbe : public CCmdUI {
    public:
        void Enable(BOOL on) override { enabled = on; }
        BOOL enabled = TRUE;
    };
    auto undoEnabled = [this] {
        CProbe probe;
        probe.m_nID = CHyperView::CmdUndo;
        // The update query goes through the view's command routing, as a menu update would.
        view->OnCmdMsg(CHyperView::CmdUndo, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.enabled;
    };
    // A properties step on the page makes Undo available before the edit, so a disabled Undo right
    // after BeginEdit comes from the edit and not from an empty history.
    view->PushUndo(view->CreateUndoRecord(CHyperView::UndoProperties), FALSE);
    ASSERT_TRUE(undoEnabled());
    ASSERT_TRUE(Edit().BeginEdit(0, 0, text, VK_DELETE));
    EXPECT_FALSE(undoEnabled()) << "nothing typed yet";
    TypeToEdit("Bye");
    EXPECT_TRUE(undoEnabled());
}

// Undo while typing takes the typing back as a whole, to the text the edit began with, and Redo
// brings it back; the edit commits what the box shows.
TEST_F(TextEditTest, UndoWhileTypingTakesTheTypingBackAsAWholeAndRedoBringsItBack)
{
    TypeToView('Q');
    TypeToEdit("uick brown fox");
    frame->SendMessage(WM_COMMAND, CHyperView::CmdUndo);
    EXPECT_EQ(EditText(), "Hello");
    frame->SendMessage(WM_COMMAND, CHyperView::CmdRedo);
    EXPECT_EQ(EditText(), "Quick brown fox");
    frame->SendMessage(WM_COMMAND, CHyperView::CmdUndo);
    // After the second undo the box shows "Hello" again, so Return commits the text unchanged.
    KeyToEdit(VK_RETURN);
    EXPECT_EQ(text->Text, CString("Hello"));
}

TEST_F(TextEditTest, TheCorrectorSeesEveryTypedCharacterAndTheLastWordAtTheEnd)
{
    std::vector<std::string> calls;
    Edit().SetAutoCorrector(std::make_unique<RecordingCorrector>(&calls));
    TypeToView('a');
    TypeToEdit(" b");
    KeyToEdit(VK_RETURN);
    // The 'a' sent to the view opens the edit and gives no typed call; the space and the "b" typed
    // into the control each give one, and Return gives the last-word call.
    const std::vector<std::string> expected = {"typed:a ", "typed:a b", "last:a b"};
    EXPECT_EQ(calls, expected);
}

// Services that count what an editor asks of them.
class CountingServices : public CTextServices {
public:
    std::unique_ptr<CAutoCorrector> CreateAutoCorrector() const override
    {
        ++correctors;
        return std::make_unique<RecordingCorrector>(&calls);
    }
    CString GetMainDictionary() const override
    {
        ++dictionaries;
        return CString();
    }
    mutable int correctors = 0, dictionaries = 0;
    mutable std::vector<std::string> calls;
};

// Installs the services for its own lifetime, so they are removed even when an assertion ends the
// test early; it is declared after the services, so it is destroyed before them.
struct ServicesInstalled {
    explicit ServicesInstalled(CTextServices* services) { SetTextServices(services); }
    ~ServicesInstalled() { SetTextServices(nullptr); }
};

// A page shown is not a page typed on: an editor reads its corrector and dictionaries at its
// first edit, once.
TEST_F(TextEditTest, TheCorrectorAndDictionariesAreReadAtTheFirstEditNotBefore)
{
    CountingServices services;
    ServicesInstalled installed(&services);
    {
        // An editor created and destroyed without ever editing reads neither the corrector nor the
        // dictionaries.
        CHyperTextEdit unused;
        EXPECT_EQ(services.correctors, 0);
        EXPECT_EQ(services.dictionaries, 0);
    }
    TypeToView('a');
    KeyToEdit(VK_RETURN);
    TypeToView('b');
    KeyToEdit(VK_RETURN);
    EXPECT_EQ(services.correctors, 1);
    EXPECT_GE(services.dictionaries, 1);
    // Only the views got the typed characters, so the corrector sees no typed calls, just one
    // last-word call per commit.
    const std::vector<std::string> expected = {"last:a", "last:b"};
    EXPECT_EQ(services.calls, expected);
}

TEST_F(TextEditTest, ASecondClickOnTheSelectedTextStartsEditingThere)
{
    CRect inside = text->m_textRect1;
    // The box is already selected by SetUp, so this single click counts as the second one.
    Click(inside.CenterPoint());
    EXPECT_TRUE(Edit().IsEditing());
    Click({500, 400});
    EXPECT_FALSE(Edit().IsEditing()) << "a click elsewhere commits";
}

#ifdef LEXIGARD_ENGLISH
TEST_F(TextEditTest, TheSpellingCheckStopsAtTheFirstUnknownWordWithTheEnglishDictionary)
{
    ASSERT_TRUE(Edit().OpenDictionary(LEXIGARD_ENGLISH, ""));
    ASSERT_TRUE(Edit().BeginEdit(0, 0, text, VK_DELETE));
    Edit().SetWindowText("This house is smple");
    Edit().SetSel(0, 0);
    // SpellCheck returns FALSE at an unknown word and selects it: "This house is " is 14
    // characters long, so "smple" spans 14 to 19.
    EXPECT_FALSE(Edit().SpellCheck(FALSE));
    int start = 0, end = 0;
    Edit().GetSel(start, end);
    EXPECT_EQ(start, 14);
    EXPECT_EQ(end, 19);
    Edit().SetWindowText("This house is simple");
    Edit().SetSel(0, 0);
    EXPECT_TRUE(Edit().SpellCheck(FALSE));
}
#endif

} // namespace
