// The spelling check of a page through the in-place editor, the check after an in-place edit,
// and the dictionary and auto-correction commands.
#include "View/MyView.h"

#include "View/HyperTextEdit.h"
#include "View/MainViewHost.h"
#include "objects/HyperOb.h"
#include "objects/ShellServices.h"
#include "objects/kinds/StickyOb.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Document.h"
#include "platform/ui/WinApp.h"

#include <utility>

namespace {

// Each row pairs a settings key with the in-place editor's getter and setter for one option, so
// PassSpellOptions and StoreSpellOptions walk the same table in opposite directions.
struct SpellOption {
    LPCTSTR key;
    BOOL (CHyperTextEdit::*get)() const;
    void (CHyperTextEdit::*set)(BOOL);
};

// Every key is read with a default of 1, so an option missing from the settings counts as on.
constexpr SpellOption kSpellOptions[] = {
    {"Dictionary.AllwaysSuggest", &CHyperTextEdit::GetAlwaysSuggest, &CHyperTextEdit::SetAlwaysSuggest},
    {"Dictionary.IgnorUppercase", &CHyperTextEdit::GetIgnoreWordsInUppercase,
     &CHyperTextEdit::SetIgnoreWordsInUppercase},
    {"Dictionary.IgnorNumbers", &CHyperTextEdit::GetIgnoreWordsWithNumbers, &CHyperTextEdit::SetIgnoreWordsWithNumbers},
};

// The rectangle is normalized first so that swapped corners still give its middle: (10,40)-(30,20)
// becomes (10,20)-(30,40), centre (20,30). The in-place editor is started at this point.
CPoint CentreOf(const CHyperOb* object)
{
    CRect rect;
    object->GetRect(&rect, nullptr);
    rect.NormalizeRect();
    return rect.CenterPoint();
}

} // namespace

void CMyView::PassSpellOptions()
{
    // A setting counts as on only when it is greater than zero; 0 or a negative value turns the
    // editor's option off.
    for (const SpellOption& option : kSpellOptions)
        (GetTextEdit().*option.set)(GetShellServices().GetSettingInt(option.key, 1) > 0);
}

// Only changed options are written: an untouched settings file stays as it is.
void CMyView::StoreSpellOptions()
{
    for (const SpellOption& option : kSpellOptions) {
        // The getter's result is folded to TRUE or FALSE because it is compared with a bool that
        // promotes to 0 or 1: a getter returning 2 would otherwise always differ and always be
        // written.
        const BOOL on = (GetTextEdit().*option.get)() ? TRUE : FALSE;
        if (on != (GetShellServices().GetSettingInt(option.key, 1) > 0))
            GetMainViewHost().SetSetting(option.key, on);
    }
}

// Opens the main and custom dictionaries in the editor; on failure it reports both names and
// returns FALSE, so OnSpellCheck stops before touching any object.
BOOL CMyView::OpenDictionaries()
{
    const CTextServices& services = GetTextServices();
    const CString main = services.GetMainDictionary(), custom = services.GetCustomDictionary();
    if (GetTextEdit().OpenDictionary(main, custom))
        return TRUE;
    ReportDictionaryFailure(main, custom);
    return FALSE;
}

// An object with empty text, or one the editor will not begin on, passes as checked. A FALSE from
// the editor's check is passed on as a cancel, which ends OnSpellCheck's loop.
BOOL CMyView::CheckObjectSpelling(CHyperOb* object)
{
    CString text;
    object->GetText(text);
    if (!text.IsEmpty()) {
        const CPoint centre = CentreOf(object);
        CHyperTextEdit& edit = GetTextEdit();
        if (edit.BeginEdit(centre.x, centre.y, object, 0)) {
            if (!edit.SpellCheck(FALSE))
                return FALSE;
            edit.EndEdit(TRUE, 0, TRUE);
        }
    }
    // Sticky notes get their own check as well; the document is marked modified only when that
    // check reports a change.
    auto* note = dynamic_cast<CStickyOb*>(object);
    if (note && note->CheckSpelling() && GetDocument())
        GetDocument()->SetModifiedFlag(TRUE);
    return TRUE;
}

void CMyView::OnSpellCheck()
{
    // Ending the edit for this command checked its object already: once is enough, and a
    // check closed there ends the command's check.
    CHyperOb* checked = std::exchange(m_checkedForCommand, nullptr);
    const BOOL closed = std::exchange(m_closedForCommand, FALSE);
    // The hand-over fields were already taken and cleared above, so a stale value never reaches a
    // later run of the command, even when this one returns early.
    if (!m_editMode || GetObjects().GetSize() == 0)
        return;
    // Redraw stays off while the dictionaries open, targets are collected and options are passed,
    // and is back on before the loop so each edit shows.
    SetRedraw(FALSE);
    if (!OpenDictionaries()) {
        SetRedraw(TRUE);
        return;
    }
    CObArray targets;
    CollectTargets(targets);
    PassSpellOptions();
    SetRedraw(TRUE);
    // While this is TRUE, OnEndTextEdit skips the check it would otherwise run on every edit this
    // loop commits.
    m_spellChecking = TRUE;
    // When the check at the end of the edit was closed, the loop runs no object at all, yet the
    // completion message still shows and the options are still stored.
    for (INT_PTR i = 0; i < targets.GetSize() && !closed; ++i) {
        // A check may change the page; objects that left it are passed over.
        auto* object = static_cast<CHyperOb*>(targets.GetAt(i));
        if (object != checked && FindObjectIndex(object) >= 0 && !CheckObjectSpelling(object))
            break;
    }
    m_spellChecking = FALSE;
    AfxMessageBox(SpellCompleteText, MB_ICONEXCLAMATION);
    StoreSpellOptions();
    Invalidate();
}

void CMyView::OnUpdateSpellCheck(CCmdUI* cmdUI) { cmdUI->Enable(m_editMode); }

void CMyView::SpellCheckWholePage()
{
    // m_wholePage is TRUE only for this one OnSpellCheck call and is reset right after it.
    m_wholePage = TRUE;
    OnSpellCheck();
    m_wholePage = FALSE;
}

BOOL CMyView::OnEndTextEdit()
{
    CHyperOb* object = GetTextEdit().m_object;
    const CTextServices& services = GetTextServices();
    // A check in progress ends and restarts the edit as it goes; it is checking the text already.
    if (!object || m_spellChecking || GetTextEdit().m_spellRunning
        || !GetShellServices().GetSettingInt("Dictionary.CheckAfterUpdate", 1))
        return TRUE;
    // Without a dictionary every word would count as unknown.
    if (services.GetMainDictionary().IsEmpty() ||
        !GetTextEdit().OpenDictionary(services.GetMainDictionary(), services.GetCustomDictionary()))
        return TRUE;
    // When the edit ended because of the Spelling command, the result is handed over through
    // m_checkedForCommand and m_closedForCommand: OnSpellCheck then skips this object and ends at
    // once if this check was closed.
    const BOOL forCommand = GetTextEdit().m_endingCommand == CmdSpellCheck;
    m_spellChecking = TRUE;
    CString text;
    object->GetText(text);
    const CPoint centre = CentreOf(object);
    CHyperTextEdit& edit = GetTextEdit();
    // Stays TRUE when the text is empty or the editor does not begin, so such an object never
    // counts as closed.
    BOOL completed = TRUE;
    if (!text.IsEmpty() && edit.BeginEdit(centre.x, centre.y, object, 0)) {
        completed = edit.SpellCheck(FALSE);
        edit.EndEdit(TRUE, 0, TRUE);
    }
    m_spellChecking = FALSE;
    if (forCommand) {
        m_checkedForCommand = object;
        m_closedForCommand = !completed;
    }
    return TRUE;
}

void CMyView::ReopenCorrector()
{
    // A new corrector is built from the text services each time, so a language or option change
    // takes effect in the in-place editor.
    GetTextEdit().SetAutoCorrector(GetTextServices().CreateAutoCorrector());
}

void CMyView::OnLanguage()
{
    GetMainViewHost().RunLanguageDialog();
    ReopenCorrector();
}

void CMyView::OnOptions()
{
    GetMainViewHost().RunOptions();
    ReopenCorrector();
}

void CMyView::DownloadDictionaries(BOOL themes)
{
    const CMainViewHost& host = GetMainViewHost();
    // A checker handle is made only for this download and destroyed after it; themes chooses which
    // dictionary list is fetched.
    LXHANDLE checker = LX_Init();
    LX_DownloadDictionaries(checker, host.GetDictionaryList(themes), host.GetDictionaryFolder());
    LX_Destroy(checker);
}

void CMyView::OnLanguageDictionaries() { DownloadDictionaries(FALSE); }

void CMyView::OnOtherDictionaries() { DownloadDictionaries(TRUE); }
