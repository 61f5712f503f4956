// Dialogs built from templates, modal loops and the dialog keys.
#include "platform/ui/Dialog.h"

#include "platform/core/Exception.h"
#include "platform/ui/KeyNames.h"
#include "platform/ui/LanguageTexts.h"
#include "platform/ui/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

const char* const AfxDialogClass = "AfxDialog";

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_MESSAGE(DM_GETDEFID, OnGetDefId)
    ON_MESSAGE(DM_SETDEFID, OnSetDefId)
    ON_MESSAGE(WM_NEXTDLGCTL, OnNextDlgCtl)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

// Registers the class once; a later call finds it and returns. Dialogs, their pages and any item
// whose class is unknown are windows of this class.
void registerDialogClass()
{
    WNDCLASS wc{};
    if (::GetClassInfo(nullptr, AfxDialogClass, &wc))
        return;
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    // System colour brushes are passed as the colour index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = AfxDialogClass;
    ::RegisterClass(&wc);
}

// The dialog of a dialog object made without a template.
const DialogTemplate& emptyTemplate()
{
    // Built on first use and shared by every dialog object that has no template.
    static const DialogTemplate empty = [] {
        DialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
        t.cx = 200;
        t.cy = 100;
        return t;
    }();
    return empty;
}

bool tabStop(HWND h)
{
    DWORD style = static_cast<DWORD>(::GetWindowLongPtr(h, GWL_STYLE));
    // A control takes the tab only while it has WS_TABSTOP, shows and is enabled.
    return (style & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) == (WS_TABSTOP | WS_VISIBLE);
}

UINT dialogCode(HWND h, MSG* msg)
{
    // A null handle gives 0, as a control that wants nothing. The key's wParam and the message go
    // with the query so that a control can answer for that particular key.
    return h ? static_cast<UINT>(::SendMessage(h, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg))) : 0;
}

// The child after (or before) from in z-order, wrapping round.
HWND step(HWND parent, HWND from, bool previous)
{
    // With no `from`, or past the last child, the walk starts again at the first child, or at the
    // last when going back.
    HWND next = from ? ::GetWindow(from, previous ? GW_HWNDPREV : GW_HWNDNEXT) : nullptr;
    if (!next) {
        HWND first = ::GetWindow(parent, GW_CHILD);
        next = previous && first ? ::GetWindow(first, GW_HWNDLAST) : first;
    }
    return next;
}

bool usable(HWND h)
{
    DWORD style = static_cast<DWORD>(::GetWindowLongPtr(h, GWL_STYLE));
    return (style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

std::string textOf(HWND h)
{
    std::string text(static_cast<size_t>(::GetWindowTextLength(h)) + 1, '\0');
    text.resize(static_cast<size_t>(::GetWindowText(h, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool isShownPage(HWND h)
{
    char name[32] = "";
    // A shown, enabled child of the dialog class is a page, and its controls count as the dialog's
    // own.
    return usable(h) && ::GetClassName(h, name, sizeof name) > 0 && std::strcmp(name, AfxDialogClass) == 0;
}

// The dialog's controls in z-order, those of the pages it shows among them.
void addControls(HWND parent, std::vector<HWND>& controls)
{
    for (HWND h = ::GetWindow(parent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (isShownPage(h))
            addControls(h, controls);
        else
            controls.push_back(h);
    }
}

// The first control after the one holding `from` that is wanted, going round: that one comes
// last. Null when none is.
template <typename Wanted>
HWND nextControl(HWND dialog, HWND from, Wanted wanted)
{
    std::vector<HWND> controls;
    addControls(dialog, controls);
    const auto holds = [from](HWND h) { return from && (h == from || ::IsChild(h, from)); };
    const size_t count = controls.size();
    if (count == 0)
        return nullptr;
    // Without the focus among them, the search starts at the first.
    const auto held = std::find_if(controls.begin(), controls.end(), holds);
    // When no control holds the focus, `at` is the last index, so the first step lands on index 0;
    // with 3 controls, (2 + 1) % 3 = 0.
    const size_t at = held == controls.end() ? count - 1 : static_cast<size_t>(held - controls.begin());
    // i runs to `count`, so the control holding the focus is tried last, after every other one.
    for (size_t i = 1; i <= count; ++i)
        if (HWND h = controls[(at + i) % count]; wanted(h))
            return h;
    return nullptr;
}

// A letter the focus takes as typing is no shortcut; where the focus takes none (a button, a
// check box), the bare letter is one, as Alt and the letter is anywhere.
bool isShortcutLetter(const MSG& msg, UINT focusCode)
{
    // Alt with a letter arrives as WM_SYSCHAR and is always a shortcut candidate; a plain letter
    // is one only when the focused control takes no characters.
    const bool typing = focusCode & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
    // The 0xFF bound keeps isalnum within the range of an unsigned char.
    return (msg.message == WM_SYSCHAR || !typing) && msg.wParam <= 0xFF &&
           std::isalnum(static_cast<unsigned char>(msg.wParam));
}

} // namespace

// The help id starts out as the template id.
CDialog::CDialog(UINT idTemplate, CWnd* parent) : m_nIDHelp(idTemplate), m_nIDTemplate(idTemplate), m_pParentWnd(parent) {}

CDialog::~CDialog()
{
    // A window still open when the object goes is destroyed with it.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CDialog::Create(UINT idTemplate, CWnd* parent)
{
    m_nIDTemplate = idTemplate;
    m_pParentWnd = parent;
    const DialogTemplate* dialog = FindDialogResource(idTemplate);
    // Fails without creating anything when no resource has the id.
    return dialog && createFromTemplate(*dialog, parent, false);
}

BOOL CDialog::CreateIndirect(const DialogTemplate& dialog, CWnd* parent)
{
    m_pParentWnd = parent;
    return createFromTemplate(dialog, parent, false);
}

BOOL CDialog::createFromTemplate(const DialogTemplate& dialog, CWnd* parent, bool modal)
{
    AfxRegisterControlClasses();
    registerDialogClass();
    // Base units grow with the font: 8 points gives 6 by 13; 10 points gives MulDiv(6, 10, 8) = 8
    // and MulDiv(13, 10, 8) = 16.
    WORD points = dialog.fontSize ? dialog.fontSize : 8;
    m_baseUnits = SIZE{MulDiv(6, points, 8), MulDiv(13, points, 8)};
    // A font already made by an earlier creation is kept.
    if (!dialog.fontName.empty() && !m_font.m_hObject)
        m_font.CreatePointFont(points * 10, dialog.fontName.c_str());
    // A modal dialog is kept hidden here; DoModal shows it after initialisation.
    DWORD style = modal ? (dialog.style & ~WS_VISIBLE) : dialog.style;
    CRect rect(dialog.x, dialog.y, dialog.x + dialog.cx, dialog.y + dialog.cy);
    // Uses the base units set just above, so they must be computed before the rectangle is mapped.
    MapDialogRect(&rect);
    ::AdjustWindowRectEx(&rect, style, FALSE, dialog.exStyle);
    HWND owner = parent ? parent->m_hWnd : nullptr;
    // A top-level dialog is owned by its parent's top-level window, not by the parent itself.
    if (!(style & WS_CHILD) && parent)
        owner = parent->GetTopLevelParent() ? parent->GetTopLevelParent()->m_hWnd : owner;
    // Always created hidden, so the controls, texts and focus are in place before it is first
    // seen.
    if (!CreateEx(dialog.exStyle, AfxDialogClass, dialog.caption.c_str(), style & ~WS_VISIBLE, rect.left, rect.top,
                  rect.Width(), rect.Height(), owner, nullptr))
        return FALSE;
    // Modal dialogs always centre on their parent; modeless ones centre only with DS_CENTER.
    if (!(style & WS_CHILD) && (modal || (dialog.style & DS_CENTER)))
        CenterWindow(parent);
    createControls(dialog);
    // Every dialog shows the language's words for the keys its template holds.
    Parlex_SetAllTexts(m_hWnd);
    HWND first = GetNextDlgTabItem(nullptr) ? GetNextDlgTabItem(nullptr)->m_hWnd : nullptr;
    // A nonzero answer to WM_INITDIALOG gives the first tab stop the focus; IsWindow guards
    // against a handler that destroyed the dialog.
    if (SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0) && first && ::IsWindow(m_hWnd))
        GotoDlgCtrl(CWnd::FromHandle(first));
    if (::IsWindow(m_hWnd) && (style & WS_VISIBLE))
        ShowWindow(SW_SHOW);
    // FALSE when initialisation destroyed the window.
    return ::IsWindow(m_hWnd);
}

namespace {

// One template item as a child at rect (pixels), below the items made before it so that the
// tab order is the template's. An item without WS_VISIBLE stays hidden until its dialog shows it.
HWND createItem(HWND parent, const DialogItemTemplate& item, const RECT& rect)
{
    WNDCLASS wc{};
    // An item whose class is not registered becomes a plain window of the dialog class.
    LPCTSTR cls = ::GetClassInfo(nullptr, item.className.c_str(), &wc) ? item.className.c_str() : AfxDialogClass;
    HWND control = ::CreateWindowEx(item.exStyle, cls, item.text.c_str(), item.style | WS_CHILD, rect.left,
                                    rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), nullptr, nullptr);
    // Moving each new item to the bottom keeps the z-order equal to the template order, which the
    // tab and group walks follow.
    if (control)
        ::SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return control;
}

// Group boxes are drawn behind the controls they frame.
void sendFramesBack(HWND parent)
{
    // Frames are gathered first and moved afterwards: moving one to the bottom mid-walk would
    // leave it with no next window and end the walk early.
    std::vector<HWND> frames;
    for (HWND h = ::GetWindow(parent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (::SendMessage(h, WM_GETDLGCODE, 0, 0) == DLGC_STATIC &&
            (::GetWindowLongPtr(h, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX)
            frames.push_back(h);
    for (HWND h : frames)
        ::SetWindowPos(h, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace

// Places a template's items on any window, mapped by DialogUnitsToPixelsX/Y instead of a dialog's
// own base units; it sets no font and records no default button.
void AfxCreateDialogItems(HWND parent, const DialogTemplate& dialogTemplate)
{
    AfxRegisterControlClasses();
    registerDialogClass();
    for (const DialogItemTemplate& item : dialogTemplate.items)
        createItem(parent, item,
                   RECT{DialogUnitsToPixelsX(item.x), DialogUnitsToPixelsY(item.y), DialogUnitsToPixelsX(item.x + item.cx),
                        DialogUnitsToPixelsY(item.y + item.cy)});
    sendFramesBack(parent);
}

void CDialog::createControls(const DialogTemplate& dialog)
{
    for (const DialogItemTemplate& item : dialog.items) {
        CRect rect(item.x, item.y, item.x + item.cx, item.y + item.cy);
        MapDialogRect(&rect);
        HWND control = createItem(m_hWnd, item, rect);
        if (!control)
            continue;
        if (m_font.m_hObject)
            ::SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), FALSE);
        // A default push button in the template becomes the default id; the last such item wins.
        if ((item.className == WC_BUTTON || item.className == "button") && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            m_defId = item.id;
    }
    sendFramesBack(m_hWnd);
}

INT_PTR CDialog::DoModal()
{
    // A template given through InitModalIndirect comes first, then the resource, then the empty
    // template.
    const DialogTemplate* dialog = m_indirect        ? m_indirect.get()
                                   : m_nIDTemplate ? FindDialogResource(m_nIDTemplate)
                                                   : &emptyTemplate();
    if (!dialog)
        return -1;
    CWnd* owner = CWnd::GetSafeOwner(m_pParentWnd);
    HWND ownerHwnd = owner ? owner->m_hWnd : nullptr;
    // The owner is re-enabled afterwards only if this call disabled it.
    bool reenable = ownerHwnd && ::IsWindowEnabled(ownerHwnd);
    if (reenable)
        ::EnableWindow(ownerHwnd, FALSE);
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    // The loop runs only while WF_CONTINUEMODAL still stands once creation is done.
    if (createFromTemplate(*dialog, owner, true) && (m_nFlags & WF_CONTINUEMODAL)) {
        ShowWindow(SW_SHOWNORMAL);
        RunModalLoop(MLF_SHOWONIDLE);
    }
    m_nFlags &= ~WF_CONTINUEMODAL;
    if (reenable)
        ::EnableWindow(ownerHwnd, TRUE);
    // The dialog is hidden before the owner is activated and destroyed only after that.
    if (m_hWnd)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    // The owner is activated only when this dialog was active or is already gone, so activation
    // elsewhere is left alone.
    if (ownerHwnd && ::IsWindow(ownerHwnd) && (!m_hWnd || ::GetActiveWindow() == m_hWnd))
        ::SetActiveWindow(ownerHwnd);
    if (m_hWnd)
        DestroyWindow();
    // Stays -1 unless EndDialog set a result.
    return m_nModalResult;
}

void CDialog::InitModalIndirect(const DialogTemplate& dialog, CWnd* parent)
{
    m_indirect = std::make_unique<DialogTemplate>(dialog);
    if (parent)
        m_pParentWnd = parent;
}

void CDialog::EndDialog(int result)
{
    m_nModalResult = result;
    // Outside a modal loop the dialog is only hidden, not destroyed.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(result);
    else if (m_hWnd)
        ShowWindow(SW_HIDE);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // The dialog stays open when data exchange fails validation.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Going through the IDCANCEL command lets an overridden OnCancel decide.
void CDialog::OnClose() { SendMessage(WM_COMMAND, IDCANCEL, 0); }

void CDialog::DoDataExchange(CDataExchange*) {}

// A CUserException thrown during data exchange makes this return FALSE, which keeps OnOK from
// closing the dialog.
BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    TRY
    {
        DoDataExchange(&dx);
    }
    CATCH(CUserException, e)
    {
        return FALSE;
    }
    END_CATCH
    return TRUE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

// The id goes in the low word and DC_HASDEFID in the high word.
LRESULT CDialog::OnGetDefId(WPARAM, LPARAM) { return MAKELONG(static_cast<WORD>(m_defId), DC_HASDEFID); }

LRESULT CDialog::OnSetDefId(WPARAM id, LPARAM)
{
    // Only a control that answers as a push button has its style changed; any other id is just
    // recorded.
    auto restyle = [this](UINT button, DWORD type) {
        HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(button));
        DWORD kind = h ? static_cast<DWORD>(::SendMessage(h, WM_GETDLGCODE, 0, 0)) : 0;
        if (kind & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
            ::SendMessage(h, BM_SETSTYLE, type, TRUE);
    };
    // The old default loses its heavy frame before the new one gains it.
    restyle(m_defId, BS_PUSHBUTTON);
    m_defId = static_cast<UINT>(id);
    restyle(m_defId, BS_DEFPUSHBUTTON);
    return TRUE;
}

LRESULT CDialog::OnNextDlgCtl(WPARAM wParam, LPARAM lParam)
{
    // A nonzero lParam means wParam is the control itself; otherwise a nonzero wParam means going
    // back.
    CWnd* target = lParam ? CWnd::FromHandle(reinterpret_cast<HWND>(wParam)) : GetNextDlgTabItem(GetFocus(), wParam != 0);
    if (target)
        GotoDlgCtrl(target);
    return 0;
}

void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id, 0); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID, 0, 0)); }

void CDialog::NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (!control || !control->m_hWnd)
        return;
    control->SetFocus();
    // Controls that can select, such as edits, get all their text selected, so typing replaces it.
    if (dialogCode(control->m_hWnd, nullptr) & DLGC_HASSETSEL)
        ::SendMessage(control->m_hWnd, EM_SETSEL, 0, -1);
}

void CDialog::MapDialogRect(LPRECT rect) const
{
    // Four horizontal dialog units make one base unit and eight vertical units another: with 6 by
    // 13, x = 10 gives 15 and y = 8 gives 13.
    rect->left = rect->left * m_baseUnits.cx / 4;
    rect->right = rect->right * m_baseUnits.cx / 4;
    rect->top = rect->top * m_baseUnits.cy / 8;
    rect->bottom = rect->bottom * m_baseUnits.cy / 8;
}

CWnd* CDialog::GetNextDlgTabItem(CWnd* control, BOOL previous) const
{
    // A control that is not a child counts as no control, and the walk starts from the ends.
    HWND from = control && ::IsChild(m_hWnd, control->m_hWnd) ? control->m_hWnd : nullptr;
    HWND h = from;
    for (HWND first = nullptr;;) {
        h = step(m_hWnd, h, previous);
        // The search stops on coming round to where it started or to the first window it saw, and
        // then keeps the starting control, or returns null.
        if (!h || h == first || (h == from && from))
            return from ? CWnd::FromHandle(from) : nullptr;
        if (!first)
            first = h;
        if (tabStop(h))
            return CWnd::FromHandle(h);
    }
}

CWnd* CDialog::GetNextDlgGroupItem(CWnd* control, BOOL previous) const
{
    if (!control)
        return nullptr;
    HWND h = control->m_hWnd;
    // The bound ends the walk even if the style bits never lead back to the control.
    for (int guard = 0; guard < 1000; ++guard) {
        auto style = [](HWND w) { return static_cast<DWORD>(::GetWindowLongPtr(w, GWL_STYLE)); };
        HWND next;
        if (previous) {
            // Going back from a control that begins a group wraps to the group's last control, the
            // one just before the next WS_GROUP.
            next = (style(h) & WS_GROUP) ? nullptr : ::GetWindow(h, GW_HWNDPREV);
            if (!next)
                for (next = h; ::GetWindow(next, GW_HWNDNEXT) && !(style(::GetWindow(next, GW_HWNDNEXT)) & WS_GROUP);)
                    next = ::GetWindow(next, GW_HWNDNEXT);
        } else {
            next = ::GetWindow(h, GW_HWNDNEXT);
            // Going forward past a group's end wraps back to the control that carries WS_GROUP.
            if (!next || (style(next) & WS_GROUP))
                for (next = h; !(style(next) & WS_GROUP) && ::GetWindow(next, GW_HWNDPREV);)
                    next = ::GetWindow(next, GW_HWNDPREV);
        }
        // Coming round to the start means no other control in the group can take the focus.
        if (next == control->m_hWnd)
            return control;
        h = next;
        // Hidden or disabled controls are skipped, and the walk goes on from them.
        if ((style(h) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE)
            return CWnd::FromHandle(h);
    }
    return control;
}

void CDialog::CheckRadioButton(int first, int last, int check)
{
    // Each id in the range is set; ids without a button are still sent to CheckDlgButton.
    for (int id = first; id <= last; ++id)
        CheckDlgButton(id, id == check ? BST_CHECKED : BST_UNCHECKED);
}

int CDialog::GetCheckedRadioButton(int first, int last)
{
    for (int id = first; id <= last; ++id)
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            return id;
    // 0 when no button in the range is checked.
    return 0;
}

void CDialog::pressButton(UINT id)
{
    HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(id));
    // A disabled button does nothing; a missing one still sends the command, so Escape reaches
    // OnCancel without a Cancel button.
    if (button && !::IsWindowEnabled(button))
        return;
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

bool CDialog::handleDialogKey(MSG* msg)
{
    HWND focus = ::GetFocus();
    HWND control = focus && ::IsChild(m_hWnd, focus) ? focus : nullptr;
    UINT code = dialogCode(control, msg);
    bool shift = ::GetKeyState(VK_SHIFT) < 0;
    switch (msg->wParam) {
    case VK_TAB:
        // Tab stays with a control that wants it, such as a multiline edit.
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))
            return false;
        GotoDlgCtrl(GetNextDlgTabItem(CWnd::FromHandle(control), shift));
        return true;
    case VK_ESCAPE:
        if (code & DLGC_WANTALLKEYS)
            return false;
        pressButton(IDCANCEL);
        return true;
    case VK_RETURN:
        if (code & DLGC_WANTALLKEYS)
            return false;
        // Return presses the focused push button itself; otherwise the id from DM_GETDEFID.
        pressButton((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) ? static_cast<UINT>(::GetDlgCtrlID(control))
                                                                         : LOWORD(GetDefID()));
        return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        // Arrows move within a group only from a focused control that doesn't use them itself.
        if (!control || (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)))
            return false;
        // Left and Up go back through the group; Right and Down go forward.
        CWnd* next = GetNextDlgGroupItem(CWnd::FromHandle(control), msg->wParam == VK_LEFT || msg->wParam == VK_UP);
        GotoDlgCtrl(next);
        // Moving onto a radio button also checks it, as Windows dialogs do.
        if (next && (dialogCode(next->m_hWnd, nullptr) & DLGC_RADIOBUTTON))
            ::SendMessage(next->m_hWnd, BM_CLICK, 0, 0);
        return true;
    }
    default: return false;
    }
}

// The control whose text marks the letter acts as clicked; a label hands the focus on to the
// control after it, which the label names.
bool CDialog::handleMarkedLetter(MSG* msg)
{
    HWND focus = ::GetFocus();
    HWND control = focus && ::IsChild(m_hWnd, focus) ? focus : nullptr;
    if (!isShortcutLetter(*msg, dialogCode(control, msg)))
        return false;
    const int letter = static_cast<int>(msg->wParam);
    HWND marked = nextControl(m_hWnd, control, [letter](HWND h) {
        return usable(h) && (dialogCode(h, nullptr) & (DLGC_BUTTON | DLGC_STATIC)) && MarksLetter(textOf(h), letter);
    });
    if (!marked)
        return false;
    const UINT code = dialogCode(marked, nullptr);
    if (code & DLGC_STATIC) {
        // The label's control is the next usable one that isn't itself a label.
        const auto takesFocus = [](HWND h) { return usable(h) && !(dialogCode(h, nullptr) & DLGC_STATIC); };
        GotoDlgCtrl(CWnd::FromHandle(nextControl(m_hWnd, marked, takesFocus)));
        return true;
    }
    // Push buttons are clicked without taking the focus; other controls take it first, then every
    // marked control gets BM_CLICK.
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        GotoDlgCtrl(CWnd::FromHandle(marked));
    ::SendMessage(marked, BM_CLICK, 0, 0);
    return true;
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    // Only messages for the dialog or its children are handled here; the rest go straight to the
    // window's own handling.
    const bool ours = msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd);
    if (ours && msg->message == WM_KEYDOWN && handleDialogKey(msg))
        return TRUE;
    // Key presses are handled before characters, so Tab, Return and the arrows never reach the
    // letter search.
    if (ours && (msg->message == WM_CHAR || msg->message == WM_SYSCHAR) && handleMarkedLetter(msg))
        return TRUE;
    return CWnd::PreTranslateMessage(msg);
}
