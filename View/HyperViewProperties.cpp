// The editing view's side of property editing: the properties dialog in its placements, filled
// for the page, one object or the selection, and the editors of the defaults that new objects
// take.
#include "View/HyperView.h"

#include "View/ChildHostWnd.h"
#include "View/MainViewHost.h"
#include "View/ViewPropertyDialog.h"
#include "objects/HyperFrameOb.h"
#include "objects/HyperOb.h"
#include "objects/HyperViewOb.h"
#include "objects/PropColor.h"
#include "objects/PropCombo.h"
#include "objects/PropNumber.h"
#include "objects/PropOb.h"
#include "objects/UndoRecord.h"
#include "objects/ViewSettings.h"

#include <memory>
#include <utility>

namespace {

constexpr UINT PropertiesTemplate = 27934;
constexpr UINT NormalTabId = 27027;
constexpr UINT MultiSelectionTextId = 26636;
constexpr UINT PathSeparatorTextId = 26635;
constexpr int ResultDelete = 27675;
constexpr UINT ClosePropertiesMessage = 0x8102;

// Falls back to the given literal both when the resource is missing and when it loads as an empty
// string, so captions and separators get the default text instead of a blank.
CString LoadText(UINT id, LPCTSTR fallback)
{
    CString text;
    if (!text.LoadString(id) || text.IsEmpty())
        text = fallback;
    return text;
}

} // namespace

// Returns null when no factory is registered; every caller here checks for that and then gives up
// without showing anything.
CViewPropertyDialog* CHyperView::CreatePropertyDialog()
{
    PropertyDialogFactory factory = GetPropertyDialogFactory();
    return factory ? factory(this, PropertiesTemplate, 2, NormalTabId) : nullptr;
}

BOOL CHyperView::IsObjectVisible(const CHyperOb* object) const
{
    return object->IsVisible();
}

// The frame's and the page's names, as the dialog's caption.
static CString PageCaption(CHyperView* view)
{
    CHyperFrameOb* frame = view->GetFrameObject();
    CHyperViewOb* page = view->GetPageObject();
    if (!frame || !page)
        return CString();
    return frame->GetCode() + LoadText(PathSeparatorTextId, "/") + page->GetCode();
}

// With the in-place setting (flag 0), an existing dialog is shown again, and its host too if
// hidden. Without a dialog and without a host, a floating dialog is created. With a host, the
// host's dialog is adopted. Any other setting runs the modal form instead.
void CHyperView::ShowInPlaceDialog()
{
    CWnd* focus = GetFocus();
    CViewSettings& settings = GetViewSettings();
    auto* host = dynamic_cast<CChildHostWnd*>(settings.m_propertyHostWnd);
    if (settings.m_propertyDialogFlag == 0) {
        if (m_propertyDialog) {
            if (host && !host->IsWindowVisible())
                ShowPropertyHost();
            m_propertyDialog->GetDialogWindow()->ShowWindow(SW_SHOW);
        } else if (!host) {
            m_propertyDialog = CreatePropertyDialog();
            if (!m_propertyDialog)
                return;
            m_propertyDialog->SetOwnerView(this);
            m_propertyDialog->SetModal(FALSE);
            m_propertyDialog->CreateDialogWindow(this);
            // A negative stored x leaves the new window where creation put it; otherwise it moves
            // to the stored x and y without being resized, redrawn or activated.
            if (settings.m_propertyDialogState >= 0)
                m_propertyDialog->GetDialogWindow()->SetWindowPos(
                    nullptr, settings.m_propertyDialogState, settings.m_flagC, 0, 0,
                    SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
            m_propertyDialogShown = TRUE;
            OnSelectionChanged();
        } else {
            AdoptHostDialog(host);
        }
    } else {
        RunModalProperties();
    }
    // Creating or showing the dialog may take the focus; it goes back to the window that had it,
    // if that window still exists.
    if (focus && focus->m_hWnd)
        focus->SetFocus();
}

// The docked dialog lives in the host and follows the active view.
void CHyperView::AdoptHostDialog(CChildHostWnd* host)
{
    // The host's child may already be a property dialog made by another view; it is reused and
    // only its owner changes. Otherwise a popup dialog is created and turned into a child that
    // fills the host's client area.
    m_propertyDialog = dynamic_cast<CViewPropertyDialog*>(host->GetChild());
    if (m_propertyDialog) {
        m_propertyDialog->SetOwnerView(this);
    } else {
        m_propertyDialog = CreatePropertyDialog();
        if (!m_propertyDialog)
            return;
        m_propertyDialog->SetOwnerView(this);
        m_propertyDialog->SetModal(FALSE);
        m_propertyDialog->CreateDialogWindow(host);
        CWnd* window = m_propertyDialog->GetDialogWindow();
        window->ModifyStyle(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_CHILD);
        window->ModifyStyleEx(WS_EX_TOOLWINDOW, 0);
        window->SetParent(host);
        window->ShowWindow(SW_SHOW);
        host->SetChild(window);
        CRect client;
        host->GetClientRect(&client);
        window->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The docked flag changes later handling: ReleasePropertyDialog leaves the dialog alive in the
    // host, and DropPropertyLists leaves it alone while another view owns it.
    m_propertyDialogDocked = TRUE;
    m_propertyDialogShown = TRUE;
    OnSelectionChanged();
}

void CHyperView::RunModalProperties()
{
    // The shown flag keeps a second modal run from starting while one is open;
    // ShowSelectionProperties clears it around its call when the open one is the pane's dialog.
    if (m_propertyDialogShown)
        return;
    std::unique_ptr<CViewPropertyDialog> dialog(CreatePropertyDialog());
    if (!dialog)
        return;
    m_propertyDialogShown = TRUE;
    // The undo step is made before the dialog opens, so it records the state before any edit. It
    // is pushed only on IDOK; on any other result the unique_ptr discards it.
    auto step = std::make_unique<CUndoRecord>(this, UndoProperties);
    INT_PTR result = IDCANCEL;
    CHyperOb* current = GetCurrentObject();
    if (m_selection.GetSize() > 0) {
        auto* lists = new CPropListArray;
        BOOL* flags = BuildSelectionPropertyLists(lists);
        dialog->SetMultiProperties(lists, flags, &m_selection, LoadText(MultiSelectionTextId, "Multi-Selection"));
        // An empty first list means nothing to edit, so the dialog is not run and the result stays
        // IDCANCEL. The page case below runs the dialog whatever its list holds.
        if (lists->GetList(0)->GetSize() > 0)
            result = dialog->RunModal();
    } else if (current) {
        auto* list = new CPropObArray;
        current->CollectProperties(*list, TRUE);
        CString type;
        GetObjectTypeName(type, current);
        dialog->SetProperties(list, current, type);
        if (list->GetSize() > 0)
            result = dialog->RunModal();
    } else if (GetPageObject() && GetFrameObject()) {
        auto* list = new CPropObArray;
        GetPageObject()->CollectProperties(*list, TRUE);
        GetFrameObject()->CollectProperties(*list, TRUE);
        dialog->SetPropertiesEx(list, GetPageObject(), GetFrameObject(), PageCaption(this));
        result = dialog->RunModal();
    }
    if (result == IDOK) {
        PushUndo(step.release(), FALSE);
        LayOutEdited(current);
    } else if (result == ResultDelete) {
        OnEditDelete();
    }
    dialog->DeleteProperties();
    m_propertyDialogShown = FALSE;
}

// Lays out whatever the dialog edited: every selected object, else the current one, else the frame
// and then the page.
void CHyperView::LayOutEdited(CHyperOb* current)
{
    if (m_selection.GetSize() > 0) {
        m_selection.BroadcastUpdateLayout();
    } else if (current) {
        current->UpdateLayout(TRUE, 0);
    } else {
        if (GetFrameObject())
            GetFrameObject()->UpdateLayout(TRUE, 0);
        if (GetPageObject())
            GetPageObject()->UpdateLayout(TRUE, 0);
    }
}

// A floating dialog that is busy and not pinned is closed instead of refilled. A docked one is
// hidden while the page runs and left empty while its pane is hidden. Otherwise the old rows are
// dropped, the dialog is refilled for this view and shown if it was idle or hidden.
void CHyperView::OnSelectionChanged()
{
    if (!m_propertyDialog)
        return;
    CWnd* focus = GetFocus();
    const BOOL idle = m_propertyDialog->IsIdle();
    // Docked handling needs both a host window in the settings and this view's own docked flag; a
    // view that never adopted the host treats the dialog as floating.
    const BOOL hosted = GetViewSettings().m_propertyHostWnd != nullptr && m_propertyDialogDocked;
    if (!hosted) {
        if (!idle && !m_propertyDialog->GetPinState()) {
            SendMessage(ClosePropertiesMessage, 0, 0);
            return;
        }
        if (!m_editMode)
            return;
    } else if (!m_editMode) {
        // A running page shows no properties; a dialog that another view fills stays.
        CWnd* owner = m_propertyDialog->GetOwnerView();
        if (owner == this || owner == nullptr)
            m_propertyDialog->GetDialogWindow()->ShowWindow(SW_HIDE);
        return;
    } else if (PropertyPaneHidden()) {
        PutOffPropertyRows();
        return;
    }
    if (!idle)
        m_propertyDialog->DeleteProperties();
    if (hosted)
        m_propertyDialog->SetOwnerView(this);
    if (GetFrameObject() && GetPageObject())
        m_propertyDialog->SetCaptionText(PageCaption(this));
    FillPropertyDialog();
    // The fill has just made every row current, so the idle pass has nothing left to rebuild.
    m_propertiesStale = FALSE;
    m_propertyDialog->RefreshPropertyList();
    CWnd* window = m_propertyDialog->GetDialogWindow();
    if (idle || !window->IsWindowVisible())
        window->ShowWindow(SW_SHOW);
    if (focus && focus->m_hWnd)
        focus->SetFocus();
}

LRESULT CHyperView::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // std::exchange clears the stale flag even when nothing is done, so one change causes at most
    // one refresh. Only the view that owns the dialog refreshes it.
    if (!std::exchange(m_propertiesStale, FALSE) || !m_propertyDialog || m_propertyDialog->GetOwnerView() != this)
        return 0;
    if (PropertyPaneHidden()) {
        PutOffPropertyRows();
        return 0;
    }
    // A change may give the selected objects one value where they differed, or part a shared
    // one: the rows are worked out again as a fresh selection works them out.
    if (m_propertyDialog->ShowsSelection() && m_selection.GetSize() > 1) {
        auto lists = std::make_unique<CPropListArray>();
        // The flags array is held by a unique_ptr and freed when the dialog keeps its current
        // rows; on a replacement both lists and flags are released to the dialog.
        std::unique_ptr<BOOL[]> flags(BuildSelectionPropertyLists(lists.get()));
        // When the freshly computed shared rows no longer match what is shown, the dialog gets the
        // new lists whole and lays out its rows again. Either way, the values are then reloaded.
        if (!m_propertyDialog->TakeSharedRows(*lists->GetList(0), flags.get())) {
            m_propertyDialog->SetMultiProperties(lists.release(), flags.release(), &m_selection,
                                                 LoadText(MultiSelectionTextId, "Multi-Selection"));
            m_propertyDialog->RefreshPropertyList();
        }
    }
    m_propertyDialog->ReloadValues();
    return 0;
}

// The docked dialog's pane shows another tab or is closed.
BOOL CHyperView::PropertyPaneHidden() const
{
    const CWnd* host = GetViewSettings().m_propertyHostWnd;
    // Hidden only for a docked dialog whose host window still exists but lacks WS_VISIBLE; a
    // destroyed host counts as not hidden.
    return m_propertyDialogDocked && host && host->m_hWnd && !(host->GetStyle() & WS_VISIBLE);
}

// Rows nobody sees are not worked out, and those left from before point at objects that an
// undo or a delete may replace: they go, and the pane fills itself when it shows again.
void CHyperView::PutOffPropertyRows()
{
    // Taking ownership first matters: DropPropertyLists does nothing to a docked dialog owned by
    // another view, so without this the old rows would stay.
    m_propertyDialog->SetOwnerView(this);
    DropPropertyLists();
    // The due flag makes FillDueProperties fill the pane later; clearing the stale flag keeps the
    // idle pass from rebuilding rows no one sees.
    m_propertiesDue = TRUE;
    m_propertiesStale = FALSE;
}

void CHyperView::FillDueProperties()
{
    // The due flag is cleared even when another view now owns the dialog, so a deferred fill
    // happens at most once.
    if (std::exchange(m_propertiesDue, FALSE) && m_propertyDialog && m_propertyDialog->GetOwnerView() == this)
        OnSelectionChanged();
}

void CHyperView::FillPropertyDialog()
{
    CHyperOb* current = GetCurrentObject();
    if (m_selection.GetSize() > 0) {
        // Merging property lists across many selected objects can take a while, hence the wait
        // cursor around it.
        BeginWaitCursor();
        auto* lists = new CPropListArray;
        BOOL* flags = BuildSelectionPropertyLists(lists);
        m_propertyDialog->SetMultiProperties(lists, flags, &m_selection,
                                             LoadText(MultiSelectionTextId, "Multi-Selection"));
        // The combo is given the multi-selection entry, and whether the selected objects share one
        // group.
        m_propertyDialog->FillObjectCombo(GetObjects(), GetPageObject(), CViewPropertyDialog::MultiSelectionIndex,
                                          GetCommonGroupId(m_selection) >= 0);
        EndWaitCursor();
    } else if (current) {
        auto* list = new CPropObArray;
        current->CollectProperties(*list, TRUE);
        CString type;
        GetObjectTypeName(type, current);
        m_propertyDialog->SetProperties(list, current, type);
        m_propertyDialog->FillObjectCombo(GetObjects(), GetPageObject(), m_currentIndex, FALSE);
    } else if (GetPageObject()) {
        auto* list = new CPropObArray;
        GetPageObject()->CollectProperties(*list, TRUE);
        if (GetFrameObject())
            GetFrameObject()->CollectProperties(*list, TRUE);
        // The caption is passed back unchanged: OnSelectionChanged has already set it from the
        // frame's and page's names.
        m_propertyDialog->SetPropertiesEx(list, GetPageObject(), GetFrameObject(), m_propertyDialog->GetCaptionText());
        m_propertyDialog->FillObjectCombo(GetObjects(), GetPageObject(), -1, FALSE);
    }
}

void CHyperView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    CHyperRunView::OnActivateView(activate, activateView, deactiveView);
    if (activate)
        GetMainViewHost().PageActivated(this);
    if (!m_propertyDialog) {
        // The modal form opens only when the user asks for it; the pane holds the page's
        // properties whichever form the command opens.
        const CViewSettings& settings = GetViewSettings();
        auto* host = dynamic_cast<CChildHostWnd*>(settings.m_propertyHostWnd);
        // With the in-place setting, ShowInPlaceDialog creates or adopts the dialog. With a host
        // but the modal setting, the host's dialog is still adopted so the pane shows this page.
        // Without a host, nothing is created until asked.
        if (activate && settings.m_propertyHostWnd && settings.m_propertyDialogFlag == 0)
            ShowInPlaceDialog();
        else if (activate && host)
            AdoptHostDialog(host);
        return;
    }
    // Switching documents activates the new page alone: the docked dialog still holding another
    // page's properties follows it all the same.
    const BOOL othersDialog = m_propertyDialogDocked && m_propertyDialog->GetOwnerView() != this;
    if (activate && (activateView != deactiveView || othersDialog)) {
        // Any cell edit still open ends before the rows are replaced for the newly active page.
        m_propertyDialog->EndEdit();
        OnSelectionChanged();
    }
}

void CHyperView::ShowSelectionProperties()
{
    if (!m_editMode)
        return;
    if (GetViewSettings().m_propertyDialogFlag != 0) {
        // A pane's dialog that is still open keeps its shown flag; the modal form is its own.
        const BOOL paneShown = m_propertyDialog && m_propertyDialogShown;
        m_propertyDialogShown = m_propertyDialogShown && !paneShown;
        RunModalProperties();
        m_propertyDialogShown = m_propertyDialogShown || paneShown;
        return;
    }
    if (m_propertyDialog)
        OnSelectionChanged();
    else
        ShowInPlaceDialog();
    if (m_propertyDialogDocked)
        ShowPropertyHost();
}

void CHyperView::OnProperties()
{
    ShowSelectionProperties();
}

void CHyperView::DropPropertyLists()
{
    if (!m_propertyDialog || m_propertyDialog->IsIdle())
        return;
    // A docked dialog that another view has filled is left as it is.
    if (m_propertyDialogDocked && m_propertyDialog->GetOwnerView() != this)
        return;
    m_propertyDialog->DeleteProperties();
    m_propertyDialog->RefreshPropertyList();
}

void CHyperView::EndPropertyEdit()
{
    if (m_propertyDialog && m_propertyDialog->GetOwnerView() == this)
        m_propertyDialog->EndEdit();
}

void CHyperView::ApplyPendingChoice()
{
    if (m_propertyDialog && m_propertyDialog->GetOwnerView() == this)
        m_propertyDialog->ApplyPendingChoice();
}

void CHyperView::ReleasePropertyDialog()
{
    if (!m_propertyDialog)
        return;
    // A floating dialog belongs to this view and is deleted. A docked one stays in its host; if
    // this view owns it, it is emptied and unowned so it no longer points at this view.
    if (!m_propertyDialogDocked) {
        delete m_propertyDialog;
    } else if (m_propertyDialog->GetOwnerView() == this) {
        DropPropertyLists();
        m_propertyDialog->FillObjectCombo(CObArray(), nullptr, -1, FALSE);
        m_propertyDialog->SetOwnerView(nullptr);
    }
    m_propertyDialog = nullptr;
    m_propertyDialogShown = FALSE;
    m_propertyDialogDocked = FALSE;
}

LRESULT CHyperView::OnCloseProperties(WPARAM, LPARAM)
{
    // A docked dialog is not closed this way; only a floating one is released, and the focus comes
    // back to the view.
    if (!m_propertyDialog || m_propertyDialogDocked)
        return 0;
    ReleasePropertyDialog();
    SetFocus();
    return 0;
}

CPropOb* CHyperView::CreateFormatProperty(UINT propertyId)
{
    CHyperViewOb* page = GetPageObject();
    // The font property needs a page to bind to; without one the result is null.
    if (propertyId == CHyperViewOb::FontId)
        return page ? new CPropFont(propertyId, &page->Font) : nullptr;
    if (propertyId == 27154)
        return new CPropColor(propertyId, m_useObjectDefaults || !page ? &m_defaultBackColor : &page->Color);
    // Every other format property edits a default for new objects and exists only while object
    // defaults are in use. Any id not listed also gives null.
    if (!m_useObjectDefaults)
        return nullptr;
    auto combo = [](UINT id, int* field) { return new CPropCombo(id, reinterpret_cast<DWORD*>(field)); };
    switch (propertyId) {
    case 27155: return new CPropColor(propertyId, &m_defaultForeColor);
    case 27041: return combo(propertyId, &m_defaultHatchStyle);
    case 27050: return combo(propertyId, &m_defaultShadowStyle);
    case 27160: return combo(propertyId, &m_defaultConnectorStyle);
    case 27168: return combo(propertyId, &m_defaultPenStyle);
    case 27174: return new CPropInt(propertyId, &m_defaultPenWidth, 1, 10);
    case 27185: return combo(propertyId, &m_defaultLineStyle);
    default: return nullptr;
    }
}
