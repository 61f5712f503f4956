/*
 * Runs the dialog of one spelling session. OnInitDialog moves the dialog clear of the checked
 * control and shows the current word. Each button acts on the word through the session or the
 * checker and then calls NextWord. NextWord shows the next unknown word, or ends the dialog with
 * IDOK when none is left. The replacement combo holds either suggestions or typed text, and the
 * Suggest button is enabled only while that text is non-empty after a user edit.
 */
#include "controls/SpellCheckDlg.h"

#include "controls/SpellCheckSession.h"
#include "controls/SpellOptionsDlg.h"
#include "platform/ui/UiApi.h"

#include <algorithm>

namespace {

// Size of the buffer for one suggestion. The checker is given one character less, which leaves
// room for the terminator.
constexpr int kSuggestionSize = 256;

} // namespace

BEGIN_MESSAGE_MAP(CSpellCheckDlg, CDialog)
    ON_BN_CLICKED(CSpellCheckDlg::kIgnoreId, OnIgnore)
    ON_BN_CLICKED(CSpellCheckDlg::kIgnoreAllId, OnIgnoreAll)
    ON_BN_CLICKED(CSpellCheckDlg::kChangeId, OnChange)
    ON_BN_CLICKED(CSpellCheckDlg::kChangeAllId, OnChangeAll)
    ON_BN_CLICKED(CSpellCheckDlg::kAddId, OnAdd)
    ON_BN_CLICKED(CSpellCheckDlg::kSuggestId, OnSuggest)
    ON_BN_CLICKED(CSpellCheckDlg::kOptionsId, OnOptions)
    ON_CONTROL(CBN_EDITCHANGE, CSpellCheckDlg::kReplacementId, OnReplacementEdited)
    ON_CONTROL(CBN_DBLCLK, CSpellCheckDlg::kReplacementId, OnChange)
END_MESSAGE_MAP()

CSpellCheckDlg::CSpellCheckDlg(CSpellCheckSession& session, CWnd* parent) : CDialog(IDD, parent), m_session(session)
{
}

BOOL CSpellCheckDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_replacement.SubclassDlgItem(kReplacementId, this);
    m_replacement.LimitText(kReplacementLimit);
    // The word under check stays in sight.
    if (CWnd* control = m_session.GetControl(); control && control->m_hWnd) {
        CRect dialog, text;
        GetWindowRect(&dialog);
        control->GetWindowRect(&text);
        // The bounds are those of the primary screen only.
        const CRect screen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
        const CRect placed = PlaceClearOf(dialog, text, screen);
        if (placed != dialog)
            SetWindowPos(nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWord();
    return TRUE;
}

// With a 1000x800 screen, a 300x200 dialog at (100,100) and text at (150,250)-(500,280), the two
// overlap. The first side tried places the dialog at (100,280), and since that fits the screen it
// is returned.
CRect CSpellCheckDlg::PlaceClearOf(const CRect& dialog, const CRect& text, const CRect& screen)
{
    CRect overlap;
    if (!overlap.IntersectRect(&dialog, &text))
        return dialog;
    const CSize size(dialog.Width(), dialog.Height());
    // The clamps keep the dialog inside the screen along one axis. A dialog wider or taller than
    // the screen is pinned to the left or top edge.
    const auto clampX = [&](int x) { return std::max(screen.left, std::min(x, screen.right - size.cx)); };
    const auto clampY = [&](int y) { return std::max(screen.top, std::min(y, screen.bottom - size.cy)); };
    const CPoint sides[] = {{clampX(dialog.left), text.bottom},
                            {clampX(dialog.left), text.top - size.cy},
                            {text.right, clampY(dialog.top)},
                            {text.left - size.cx, clampY(dialog.top)}};
    for (const CPoint& at : sides) {
        const CRect placed(at, size);
        if (placed.left >= screen.left && placed.top >= screen.top && placed.right <= screen.right &&
            placed.bottom <= screen.bottom)
            return placed;
    }
    // When no side fits, the dialog goes below or above the text, whichever has more room, and is
    // clamped onto the screen.
    const int y = screen.bottom - text.bottom >= text.top - screen.top ? text.bottom : text.top - size.cy;
    return CRect(CPoint(clampX(dialog.left), clampY(y)), size);
}

CString CSpellCheckDlg::ItemText(UINT id, int limit) const
{
    CString text;
    GetDlgItemText(static_cast<int>(id), text);
    return text.Left(limit);
}

void CSpellCheckDlg::ShowWord()
{
    SetDlgItemText(kWordId, m_session.GetWord());
    m_session.SelectCurrentWord();
    // When the checker does not suggest on its own, the combo holds one empty entry and empty
    // text.
    if (LX_GetAlwaysSuggest(m_session.GetChecker())) {
        ListSuggestions();
    } else {
        m_replacement.ResetContent();
        m_replacement.AddString("");
        m_replacement.SetWindowText("");
    }
    // Suggest stays disabled until the user types a replacement.
    GetDlgItem(kSuggestId)->EnableWindow(FALSE);
}

// The suggestions for the word under check; the first stands ready as the replacement.
void CSpellCheckDlg::ListSuggestions()
{
    m_replacement.ResetContent();
    char suggestion[kSuggestionSize];
    int count = 0;
    // The loop stops at kMaxSuggestions, at a failed call or at an empty suggestion. The index is
    // passed as a SHORT.
    while (count < kMaxSuggestions &&
           LX_GetSuggestion(m_session.GetChecker(), m_session.GetWord(), static_cast<SHORT>(count), suggestion,
                            kSuggestionSize - 1) &&
           suggestion[0] != '\0') {
        m_replacement.AddString(suggestion);
        ++count;
    }
    if (count > 0) {
        // Selecting the first entry also puts its text in the combo's edit field, which makes it
        // the replacement.
        m_replacement.SetCurSel(0);
        return;
    }
    CString none;
    none.LoadString(kNoSuggestionsText);
    m_replacement.AddString(none);
    // A replacement left from the previous word must not be applied to this one.
    m_replacement.SetWindowText("");
}

void CSpellCheckDlg::NextWord()
{
    if (m_session.MoveToNextWord())
        ShowWord();
    else
        EndDialog(IDOK);
}

void CSpellCheckDlg::OnIgnore() { NextWord(); }

void CSpellCheckDlg::OnIgnoreAll()
{
    // Text longer than MaxWordLength (63) is cut before it reaches the checker.
    const CString word = ItemText(kWordId, CSpellCheckSession::MaxWordLength);
    if (!word.IsEmpty())
        LX_AddToIgnoreAll(m_session.GetChecker(), word);
    NextWord();
}

void CSpellCheckDlg::OnChange()
{
    const CString replacement = ItemText(kReplacementId, kReplacementLimit);
    // An empty replacement does nothing, and the dialog stays on the same word.
    if (replacement.IsEmpty())
        return;
    m_session.ReplaceCurrentWord(replacement);
    NextWord();
}

void CSpellCheckDlg::OnChangeAll()
{
    const CString word = ItemText(kWordId, CSpellCheckSession::MaxWordLength);
    const CString replacement = ItemText(kReplacementId, kReplacementLimit);
    // The change-all pair is registered even when the replacement is empty. The current word is
    // replaced only when it is not.
    if (!word.IsEmpty())
        LX_AddToChangeAll(m_session.GetChecker(), word, replacement);
    if (!replacement.IsEmpty())
        m_session.ReplaceCurrentWord(replacement);
    NextWord();
}

void CSpellCheckDlg::OnAdd()
{
    const CString word = ItemText(kWordId, CSpellCheckSession::MaxWordLength);
    if (!word.IsEmpty())
        LX_AddWord(m_session.GetChecker(), word);
    NextWord();
}

void CSpellCheckDlg::OnSuggest()
{
    // Suggestions are listed for the word under check, not for the typed text. The typed text only
    // has to be non-empty.
    if (ItemText(kReplacementId, kReplacementLimit).IsEmpty())
        return;
    ListSuggestions();
    GetDlgItem(kSuggestId)->EnableWindow(FALSE);
}

// The options dialog is modal, and the current word's display is not refreshed afterwards.
void CSpellCheckDlg::OnOptions() { CSpellOptionsDlg(m_session.GetChecker(), this).DoModal(); }

void CSpellCheckDlg::OnReplacementEdited()
{
    // Suggest is enabled while the replacement text is non-empty.
    GetDlgItem(kSuggestId)->EnableWindow(ItemText(kReplacementId, kReplacementLimit).IsEmpty() ? FALSE : TRUE);
}
