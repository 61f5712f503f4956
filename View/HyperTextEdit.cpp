/*
 * Edits a page object's text in place, in a multiline edit control laid over the object's text
 * area at the view's zoom, with spell checking and auto-correction. BeginEdit checks CanStart,
 * loads the dictionaries and corrector at first use, scales the object's font and creates the
 * control, and ShowStartText fills it. While typing goes on, OnChange keeps the document's
 * modified flag in step. EndEdit closes the control, and on commit Commit writes the text with an
 * undo step and lays the object out again. OfferCommandToTextEdit routes commands to an open
 * editor, and CTypedTextScope lends the typed text to the object for a while.
 */
#include "View/HyperTextEdit.h"

#include "View/HyperView.h"
#include "objects/HyperOb.h"
#include "platform/gdi/Dc.h"
#include "platform/ui/Document.h"
#include "platform/ui/EditBoxKeys.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

BEGIN_MESSAGE_MAP(CHyperTextEdit, CEdit)
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
    ON_COMMAND(CHyperTextEdit::CmdSpellCheck, OnSpellCheck)
END_MESSAGE_MAP()

namespace {

// Keys that open the editor on the object's own text instead of replacing it.
constexpr UINT kKeepTextKeys[] = {0, VK_RETURN, VK_ESCAPE, VK_INSERT, VK_DELETE};

struct EditMessage {
    UINT command;
    UINT message;
};
// Each command here is answered by sending its message to the control, and editing goes on.
constexpr EditMessage kEditMessages[] = {
    {57632, WM_CLEAR}, {57634, WM_COPY}, {57635, WM_CUT}, {57637, WM_PASTE}, {57643, EM_UNDO}, {57644, EM_REDO},
};

// Longer words are not looked up and count as correct.
constexpr int kLongestWord = 63;
constexpr UINT kLastKeyMessage = 0x0108;

BOOL IsWordCharacter(LXHANDLE checker, char ch)
{
    // An apostrophe counts as part of a word. The cast through BYTE keeps characters above 127
    // from becoming negative values.
    return ch == '\'' || LX_IsCharAlpha(checker, static_cast<WORD>(static_cast<BYTE>(ch)));
}

BOOL IsIgnored(LXHANDLE checker, const CString& word)
{
    // The caller only passes words of at least one character. A word that starts with an
    // apostrophe is skipped.
    if (word.GetLength() > kLongestWord || word[0] == '\'')
        return TRUE;
    if (LX_GetIgnoreWordsInUppercase(checker)) {
        // When the checker skips uppercase words, apostrophes do not stop a word from counting as
        // uppercase.
        BOOL upper = TRUE;
        for (int i = 0; i < word.GetLength() && upper; ++i)
            upper = word[i] == '\'' || LX_IsCharUpper(checker, static_cast<WORD>(static_cast<BYTE>(word[i])));
        if (upper)
            return TRUE;
    }
    return LX_IsWordExist(checker, word);
}

} // namespace

BOOL FindMisspelledWord(LXHANDLE checker, const CString& text, int start, int end, int found[2])
{
    // A reversed range is swapped and clipped to the text; a word that starts in the range is read
    // to its end, even past end.
    if (start > end)
        std::swap(start, end);
    end = std::min(end, text.GetLength());
    for (int i = std::max(start, 0); i < end;) {
        if (!IsWordCharacter(checker, text[i])) {
            ++i;
            continue;
        }
        int stop = i;
        while (stop < text.GetLength() && IsWordCharacter(checker, text[stop]))
            ++stop;
        // In "it's teh" from 0, "it's" (0..4) is looked up first, then "teh" gives found = {5, 8};
        // only the first unknown word is reported.
        if (!IsIgnored(checker, text.Mid(i, stop - i))) {
            found[0] = i;
            found[1] = stop;
            return TRUE;
        }
        i = stop;
    }
    return FALSE;
}

BOOL OfferCommandToTextEdit(CHyperRunView* view, UINT command)
{
    // Only a CHyperView with an open editor takes part.
    auto* editing = dynamic_cast<CHyperView*>(view);
    if (!editing || !editing->GetTextEdit().IsEditing())
        return FALSE;
    CHyperTextEdit& edit = editing->GetTextEdit();
    // An edit command is handled inside the editor, which stays open. Any other command commits
    // the edit and returns FALSE, so the command still goes on its normal way.
    if (command >= CHyperTextEdit::FirstEditCommand && command <= CHyperTextEdit::LastEditCommand)
        return edit.EndEdit(TRUE, command, TRUE);
    edit.EndEdit(TRUE, command, TRUE);
    return FALSE;
}

CHyperTextEdit::CHyperTextEdit() : m_spell(LX_Init()) { }

CHyperTextEdit::~CHyperTextEdit()
{
    // The control is destroyed before the checker handle it uses is released.
    if (m_hWnd)
        DestroyWindow();
    LX_Destroy(m_spell);
}

BOOL CHyperTextEdit::OpenDictionary(LPCTSTR mainFile, LPCTSTR customFile)
{
    // The dictionary counts as chosen even when opening fails, so PrepareTextTools does not try
    // again.
    m_dictionaryChosen = TRUE;
    return LX_OpenDictionary(m_spell, mainFile, customFile);
}

void CHyperTextEdit::SetAutoCorrector(std::unique_ptr<CAutoCorrector> corrector)
{
    m_corrector = std::move(corrector);
    m_correctorChosen = TRUE;
}

// A view opens with a page to show, not to type on: the dictionaries and the auto-correction
// list are read at the first edit or check, not while the page makes its first picture.
void CHyperTextEdit::PrepareTextTools()
{
    const CTextServices& services = GetTextServices();
    if (!m_correctorChosen)
        SetAutoCorrector(services.CreateAutoCorrector());
    if (!m_dictionaryChosen && !services.GetMainDictionary().IsEmpty())
        OpenDictionary(services.GetMainDictionary(), services.GetCustomDictionary());
    // Also set when no main dictionary is named, so the lookup is not repeated at every edit.
    m_dictionaryChosen = TRUE;
}

BOOL CHyperTextEdit::CanStart(int x, int y, CHyperOb* object, UINT nChar, LOGFONT* font) const
{
    // Control characters (Backspace, Ctrl+Z, Ctrl+Backspace ...) would replace the text by an unprintable one.
    const BOOL control = (nChar != 0 && nChar < ' ' && nChar != VK_RETURN && nChar != VK_ESCAPE) || nChar == 0x7F;
    CString text;
    if (!object || nChar == VK_TAB || control || !object->GetText(text))
        return FALSE;
    // nChar 0 is a start without a key, which must fall inside the object's first text rectangle.
    if (nChar == 0 && !object->m_textRect1.PtInRect(CPoint(x, y)))
        return FALSE;
    CHyperRunView* view = object->GetView();
    if (!view)
        return FALSE;
    object->GetFont(font, TRUE);
    const int height = std::abs(static_cast<int>(font->lfHeight));
    // With a font 20 units high, the zoom must reach MinimumZoomedHeight / 20 in integer division;
    // a height of 0 is always allowed.
    return height == 0 || view->GetZoom() >= MinimumZoomedHeight / height;
}

CRect CHyperTextEdit::GetControlRect(int zoom)
{
    CHyperRunView* view = m_object->GetView();
    CClientDC dc(view);
    CFont* old = dc.SelectObject(&m_font);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    // The line height is turned back into page units: a tmHeight of 30 at zoom 150 gives 20. The
    // control is made at least one line plus 2 units tall.
    const int lineHeight = metrics.tmHeight * 100 / std::max(zoom, 1);
    CRect rect = m_object->m_textRect2.IsRectEmpty() ? m_object->m_textRect1 : m_object->m_textRect2;
    rect.bottom = std::max<LONG>(rect.bottom, rect.top + lineHeight + 2);
    view->LogicalToDeviceRect(&rect, nullptr);
    return rect;
}

BOOL CHyperTextEdit::BeginEdit(int x, int y, CHyperOb* object, UINT nChar)
{
    // An edit already open is committed before a new one starts.
    if (m_editing)
        EndEdit(TRUE, 0, TRUE);
    LOGFONT font{};
    if (!CanStart(x, y, object, nChar, &font))
        return FALSE;
    PrepareTextTools();
    CHyperRunView* view = object->GetView();
    const int zoom = view->GetZoom();
    // The font is scaled to the zoom: an lfHeight of -16 at zoom 150 becomes -24.
    font.lfHeight = font.lfHeight * zoom / 100;
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&font);
    // m_object must be set before GetControlRect, which reads it; it is reset if creating the
    // control fails.
    m_object = object;
    const CRect rect = GetControlRect(zoom);
    const DWORD style = static_cast<DWORD>(object->GetTextAlign()) | WS_CHILD | WS_VISIBLE | ES_MULTILINE
        | ES_AUTOVSCROLL | ES_NOHIDESEL;
    if (!Create(style, rect, view, m_controlId)) {
        m_object = nullptr;
        m_font.DeleteObject();
        return FALSE;
    }
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
    m_editing = TRUE;
    ShowStartText(nChar);
    return TRUE;
}

void CHyperTextEdit::ShowStartText(UINT nChar)
{
    m_object->GetText(m_original);
    CDocument* document = GetDocument();
    // The modified state at the start is kept so that an edit that changes nothing can restore it.
    m_modifiedAtStart = document && document->IsModified();
    const BOOL keep = std::find(std::begin(kKeepTextKeys), std::end(kKeepTextKeys), nChar) != std::end(kKeepTextKeys);
    SetWindowText(m_original);
    SetFocus();
    if (keep) {
        SetSel(0, 0);
    } else {
        // Typed over the whole text, as the box's own typing: Undo gives the old text back.
        SetSel(0, -1);
        // DefWindowProc goes straight to the control's own procedure and skips this class's
        // OnChar, so the auto-corrector does not run on the first character.
        DefWindowProc(WM_CHAR, nChar, 0);
    }
    SendMessage(EM_SCROLLCARET, 0, 0);
}

CString CHyperTextEdit::GetText()
{
    // The text is also cached in m_text.
    GetWindowText(m_text);
    return m_text;
}

BOOL CHyperTextEdit::HitTestEditRect(int x, int y) const
{
    return m_editing && m_object && m_object->m_textRect2.PtInRect(CPoint(x, y));
}

BOOL CHyperTextEdit::EndEdit(BOOL commit, UINT command, BOOL)
{
    if (!m_editing || !m_object)
        return FALSE;
    // The last word is corrected before the text is read, so the correction is part of what is
    // committed.
    if (m_corrector)
        m_corrector->CorrectLastWord(this);
    if (command >= FirstEditCommand && command <= LastEditCommand) {
        for (const EditMessage& entry : kEditMessages)
            if (entry.command == command)
                SendMessage(entry.message, 0, 0);
        return TRUE;
    }
    const CString text = GetText();
    // m_editing is cleared before DestroyWindow, so the WM_KILLFOCUS it causes reaches an EndEdit
    // that returns at once.
    m_editing = FALSE;
    CWnd* view = GetParent();
    DestroyWindow();
    m_font.DeleteObject();
    if (view)
        view->SetFocus();
    // An edit that leaves the object's text as it was leaves the document as it was.
    if (!commit || command == CmdCancelEdit || text == m_original)
        MarkModified(m_modifiedAtStart);
    if (commit && command != CmdCancelEdit) {
        // The outer command is saved and restored, so an edit ended during Commit does not leave
        // its own command behind.
        const UINT outer = std::exchange(m_endingCommand, command);
        Commit(text);
        m_endingCommand = outer;
    }
    // m_object is cleared only after Commit, which still needs it.
    m_object = nullptr;
    return TRUE;
}

CDocument* CHyperTextEdit::GetDocument() const
{
    CHyperRunView* view = m_object ? m_object->GetView() : nullptr;
    return view ? view->GetDocument() : nullptr;
}

void CHyperTextEdit::MarkModified(BOOL modified)
{
    CDocument* document = GetDocument();
    // The flag is set only when it differs, so an unchanged state is never written again.
    if (document && document->IsModified() != modified)
        document->SetModifiedFlag(modified);
}

// The document counts as changed from the first typed character, so that saving and closing
// know of the typing before the edit ends.
void CHyperTextEdit::OnChange()
{
    // Typing that brings the text back to the original returns the document to its state at the
    // start.
    if (m_editing && m_object)
        MarkModified(m_modifiedAtStart || GetText() != m_original);
}

CTypedTextScope::CTypedTextScope(CHyperTextEdit& edit)
{
    if (!edit.IsEditing() || !edit.m_object || !edit.m_hWnd)
        return;
    const CString typed = edit.GetText();
    edit.m_object->GetText(m_kept);
    // Text equal to the object's leaves m_object null, so the destructor changes nothing.
    if (typed == m_kept)
        return;
    m_object = edit.m_object;
    m_pending = m_object->IsEditPending();
    m_object->SetText(typed);
}

CTypedTextScope::~CTypedTextScope()
{
    if (!m_object)
        return;
    // The object gets back its own text and its pending-edit flag.
    m_object->SetText(m_kept);
    m_object->SetEditPending(m_pending);
}

void CHyperTextEdit::Commit(const CString& text)
{
    auto* view = dynamic_cast<CHyperView*>(m_object->GetView());
    CString old;
    m_object->GetText(old);
    const BOOL changed = text != old;
    // Text that comes back unchanged is no edit: no undo step, the document stays unmodified.
    if (changed && view)
        view->PushUndo(view->CreateUndoRecord(UndoTextEdit), FALSE);
    if (changed)
        m_object->SetText(text);
    // Layout and repaint happen even for unchanged text.
    m_object->UpdateLayout(TRUE, FALSE);
    CRect area;
    m_object->InvalidateArea(&area);
    // While an object is being inserted, the group rectangles are not updated.
    if (!view || view->IsInsertingObject())
        return;
    if (changed && !view->OnEndTextEdit())
        return;
    view->UpdateGroupRects();
}

void CHyperTextEdit::OnKeyDown(UINT key, UINT, UINT)
{
    const BOOL control = ::GetKeyState(VK_CONTROL) < 0;
    const BOOL shift = ::GetKeyState(VK_SHIFT) < 0;
    switch (key) {
    case VK_F7:
        // F7 runs a check with a report and then still reaches Default.
        SpellCheck(TRUE);
        break;
    case VK_ESCAPE:
        // Escape clears the control's modify flag and ends the edit without committing.
        SetModify(FALSE);
        if (m_object)
            m_object->SetEditPending(FALSE);
        EndEdit(FALSE, 0, TRUE);
        return;
    case VK_RETURN:
        // Enter commits unless Ctrl or Shift is held on an object that allows several lines; then
        // Default inserts the line break.
        if (!(control || shift) || !m_object || !m_object->AllowsMultiLineText()) {
            EndEdit(TRUE, 0, TRUE);
            return;
        }
        break;
    default:
        break;
    }
    Default();
}

void CHyperTextEdit::OnChar(UINT ch, UINT, UINT)
{
    // The Enter that committed the edit arrives after the control is gone.
    if (!m_editing)
        return;
    Default();
    // A carriage return does not run the auto-corrector.
    if (m_corrector && ch != '\r')
        m_corrector->CorrectTypedWord(this);
}

void CHyperTextEdit::OnKillFocus(CWnd*)
{
    Default();
    // While a spell session runs, losing the focus does not commit the edit.
    if (!m_spellRunning)
        EndEdit(TRUE, 0, TRUE);
}

// Keys with Alt (the menu bar's letters, F10) and with Ctrl (the document's shortcuts) go on to
// the frames as from any edit box, whose accelerators leave an edit box's own keys alone; Ctrl+Enter
// is the editor's line break. Every other key is the editor's.
BOOL CHyperTextEdit::PreTranslateMessage(MSG* msg)
{
    const BOOL alt = msg->message == WM_SYSKEYDOWN || msg->message == WM_SYSKEYUP || msg->message == WM_SYSCHAR;
    const BOOL ctrl = msg->message == WM_KEYDOWN && msg->wParam != VK_RETURN && ::GetKeyState(VK_CONTROL) < 0;
    // Other key messages for this control are translated and dispatched here, and returning TRUE
    // keeps them from the frames' accelerators.
    if (msg->hwnd != m_hWnd || msg->message < WM_KEYDOWN || msg->message > kLastKeyMessage || alt || ctrl)
        return CEdit::PreTranslateMessage(msg);
    ::TranslateMessage(msg);
    ::DispatchMessage(msg);
    return TRUE;
}

BOOL CHyperTextEdit::SpellCheck(BOOL report)
{
    PrepareTextTools();
    // Redraw stays off while the checker's options are set and the selection is read.
    SendMessage(WM_SETREDRAW, FALSE, 0);
    LX_SetAlwaysSuggest(m_spell, m_alwaysSuggest);
    LX_SetIgnoreWordsInUppercase(m_spell, m_ignoreUppercase);
    LX_SetIgnoreWordsWithNumbers(m_spell, m_ignoreNumbers);
    int start = 0, end = 0;
    GetSel(start, end);
    m_spellRunning = TRUE;
    const CString text = GetText();
    // An empty selection means the whole text is checked.
    if (start == end) {
        start = 0;
        end = text.GetLength();
    }
    BOOL completed = FALSE;
    if (m_object) {
        SendMessage(WM_SETREDRAW, TRUE, 0);
        completed = GetTextServices().RunSpellSession(this, &m_spell, m_object, start, end);
        // A check that stopped at a word leaves it selected; "complete" would be untrue.
        if (report && completed)
            AfxMessageBox(SpellCompleteText, MB_ICONEXCLAMATION);
        if (m_object)
            m_object->SetEditPending(FALSE);
        // The options are read back after the session, so changes made during it are kept for the
        // next check.
        m_alwaysSuggest = LX_GetAlwaysSuggest(m_spell);
        m_ignoreUppercase = LX_GetIgnoreWordsInUppercase(m_spell);
        m_ignoreNumbers = LX_GetIgnoreWordsWithNumbers(m_spell);
    } else {
        SendMessage(WM_SETREDRAW, TRUE, 0);
    }
    m_spellRunning = FALSE;
    return completed;
}
