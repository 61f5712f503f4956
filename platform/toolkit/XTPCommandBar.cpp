/*
 * Builds a command bar's controls and keeps their state current. Loading from a tool bar resource
 * or from menu items, each control is first requested from the bar's CXTPCommandBars and otherwise
 * made by type. A pop-up control gets a drop-down bar, requested the same way or made as a
 * CXTPPopupBar, then filled from the menu item's children or from a tool bar resource of the same
 * id. Changes mark the layout pending through DelayRecalc. UpdateControls runs the site's update
 * handlers through a CCmdUI subclass that writes enabled, checked and caption state straight onto
 * each control.
 */
#include "platform/toolkit/XTPCommandBar.h"

#include "platform/toolkit/XTPCommandBars.h"
#include "platform/toolkit/XTPIconStore.h"
#include "platform/toolkit/XTPPopupBar.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"

IMPLEMENT_DYNAMIC(CXTPCommandBar, CWnd)

namespace {

// A control's enabled and checked state and caption, set by update handlers.
class CXTPControlCmdUI : public CCmdUI {
public:
    // Set before each DoUpdate.
    CXTPControl* control = nullptr;
    void Enable(BOOL on) override
    {
        // Marks the state as set by a handler, as CCmdUI expects, so DoUpdate does not treat the
        // command as unhandled.
        m_bEnableChanged = TRUE;
        control->SetEnabled(on);
    }
    void SetCheck(int check) override { control->SetChecked(check); }
    // A radio mark is shown as checked state 1 or 0.
    void SetRadio(BOOL on) override { control->SetChecked(on ? 1 : 0); }
    void SetText(LPCTSTR text) override { control->SetCaption(text); }
};

// Besides MF_SEPARATOR items, an item with id 0 and no children is also treated as a separator.
BOOL isSeparator(const MenuTemplateItem& item) { return (item.flags & MF_SEPARATOR) || (item.id == 0 && item.children.empty()); }

} // namespace

// A bar's update names the bar and the control's place on it.
CXTPControl* CXTPControl::FromUI(CCmdUI* cmdUI)
{
    // Null unless the update came from a command bar, the index is in range, and the control there
    // still carries the update's id.
    auto* bar = cmdUI ? dynamic_cast<CXTPCommandBar*>(cmdUI->m_pOther) : nullptr;
    if (!bar || cmdUI->m_nIndex >= static_cast<UINT>(bar->GetControlCount()))
        return nullptr;
    CXTPControl* control = bar->GetControl(static_cast<int>(cmdUI->m_nIndex));
    return control->GetID() == cmdUI->m_nID ? control : nullptr;
}

// The bar owns its control list and deletes it in the destructor.
CXTPCommandBar::CXTPCommandBar() : m_pControls(new CXTPControlList(this)) {}

CXTPCommandBar::~CXTPCommandBar()
{
    // The expand drop-down's reference is dropped before the bar's own window goes.
    if (m_pExpandPopup)
        m_pExpandPopup->InternalRelease();
    if (m_hWnd)
        DestroyWindow();
    delete m_pControls;
}

void CXTPCommandBar::InternalRelease()
{
    // A bar starts with one reference (m_refs is 1); after the last release the caller must not
    // touch the pointer again.
    if (--m_refs == 0)
        delete this;
}

CWnd* CXTPCommandBar::GetSite() const
{
    // The CXTPCommandBars site wins; without one, the window's owner; without a window, null.
    if (m_pCommandBars && m_pCommandBars->GetSite())
        return m_pCommandBars->GetSite();
    return m_hWnd ? GetOwner() : nullptr;
}

BOOL CXTPCommandBar::CreateBarWindow(CWnd* parent, DWORD style, const RECT& rect)
{
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    HWND parentHwnd = parent ? parent->GetSafeHwnd() : nullptr;
    if (!CWnd::CreateEx(0, cls, m_strTitle, style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                        parentHwnd, nullptr))
        return FALSE;
    // The site becomes the bar's owner when there is one.
    if (CWnd* site = GetSite())
        SetOwner(site);
    return TRUE;
}

void CXTPCommandBar::SetTitle(LPCTSTR title)
{
    m_strTitle = title;
    if (m_hWnd)
        SetWindowText(title);
}

void CXTPCommandBar::SetVisible(BOOL visible)
{
    m_bVisible = visible;
    if (m_hWnd)
        ShowWindow(visible ? SW_SHOWNA : SW_HIDE);
}

void CXTPCommandBar::SetBarFlags(DWORD add, DWORD remove)
{
    // remove is applied before add, so a bit in both ends up set: flags 0x0001, add 0x0400, remove
    // 0x0001 gives 0x0400.
    m_dwFlags = (m_dwFlags & ~remove) | add;
    DelayRecalc();
}

BOOL CXTPCommandBar::LoadToolBar(UINT resourceId, BOOL loadIcons)
{
    const ToolBarTemplate* t = FindToolBarResource(resourceId);
    if (!t)
        return FALSE;
    m_nBarID = resourceId;
    LoadCommands(t->items);
    // Icons join the store only when the bar belongs to a CXTPCommandBars.
    if (loadIcons && m_pCommandBars)
        m_pCommandBars->GetIconStore()->SetIcons(resourceId);
    return TRUE;
}

void CXTPCommandBar::LoadCommands(const std::vector<UINT>& items)
{
    m_pControls->RemoveAll();
    // A 0 in the list only marks the next control as beginning a group; several 0s in a row still
    // give one group.
    BOOL group = FALSE;
    for (UINT id : items) {
        if (id == 0) {
            group = TRUE;
            continue;
        }
        CXTPControl* control = CreateControlFor(id, ControlTypeButton, TRUE, CommandCaption(id));
        // The count already includes this control, so a 0 before the first control draws no group
        // line: count 1 fails the > 1 test.
        control->SetBeginGroup(group && m_pControls->GetCount() > 1);
        group = FALSE;
        // A control the site made as a pop-up without a drop-down gets one from the menu resource
        // of the same id.
        if (control->GetType() != ControlTypeButton && control->GetType() != ControlTypeCustom && !control->GetCommandBar())
            CreatePopupFor(control, FindMenuResource(id));
    }
    DelayRecalc();
}

void CXTPCommandBar::LoadMenuItems(const std::vector<MenuTemplateItem>& items)
{
    BOOL group = FALSE;
    for (const MenuTemplateItem& item : items) {
        if (isSeparator(item)) {
            group = TRUE;
            continue;
        }
        BOOL popup = !item.children.empty();
        CXTPControl* control =
            CreateControlFor(item.id, popup ? ControlTypePopup : ControlTypeButton, FALSE, item.text.c_str());
        // CreateControlFor keeps a caption the site supplied, so the menu text is set again to win
        // over it.
        control->SetCaption(item.text.c_str());
        control->SetBeginGroup(group && m_pControls->GetCount() > 1);
        if (item.flags & MF_GRAYED)
            control->SetEnabled(FALSE);
        group = FALSE;
        // A drop-down the site already attached to the control is kept.
        if (popup && !control->GetCommandBar())
            CreatePopupFor(control, &item.children);
        // A sub-menu's own id names it for hiding; no handler updates it.
        if (popup && item.id)
            control->SetFlags(control->GetFlags() | ControlFlagManualUpdate);
        if (m_pCommandBars && m_pCommandBars->IsHiddenCommand(item.id))
            control->SetHiddenCommand(TRUE);
    }
    DelayRecalc();
}

CXTPControl* CXTPCommandBar::CreateControlFor(UINT id, CommandControlType type, BOOL fromToolBar, const CString& caption)
{
    CreateControlRequest request;
    request.nID = id;
    request.bToolBar = fromToolBar;
    request.pCommandBar = this;
    request.controlType = type;
    CXTPControl* control = nullptr;
    // The site may change request.controlType, and the fallback uses the changed type.
    if (m_pCommandBars && m_pCommandBars->RequestControl(request))
        control = request.pControl;
    if (!control)
        control = CreateControlOfType(request.controlType);
    m_pControls->Add(control, id);
    if (control->GetCaption().IsEmpty())
        control->SetCaption(caption);
    return control;
}

CXTPCommandBar* CXTPCommandBar::CreatePopupFor(CXTPControl* control, const std::vector<MenuTemplateItem>* items)
{
    // Controls that are not pop-ups get no drop-down, and the result is null.
    auto* popup = DYNAMIC_DOWNCAST(CXTPControlPopup, control);
    if (!popup)
        return nullptr;
    CreateBarRequest request;
    request.bPopup = TRUE;
    request.strCaption = control->GetCaption();
    request.nID = control->GetID();
    CXTPCommandBar* bar = nullptr;
    if (m_pCommandBars && m_pCommandBars->RequestBar(request))
        bar = request.pCommandBar;
    if (!bar)
        bar = CXTPPopupBar::CreatePopupBar(m_pCommandBars);
    bar->SetCommandBars(m_pCommandBars);
    // A bar that already has controls is kept as it is; an empty one is filled from the menu items
    // first, otherwise from a tool bar resource of the control's id.
    if (bar->GetControlCount() == 0) {
        if (items)
            bar->LoadMenuItems(*items);
        else if (FindToolBarResource(control->GetID()))
            bar->LoadToolBar(control->GetID());
    }
    popup->SetCommandBar(bar);
    // Drops the reference this function holds; after this the bar lives on the control's
    // reference.
    bar->InternalRelease();
    return bar;
}

void CXTPCommandBar::SetTearOffPopup(LPCTSTR caption, UINT id, int width)
{
    m_bTearOff = TRUE;
    m_strTearOffCaption = caption;
    m_nTearOffID = id;
    m_nTearOffWidth = width;
}

// The out-parameters are filled even when the bar is not a tear-off.
BOOL CXTPCommandBar::IsTearOffPopup(CString& caption, UINT& id, int& width) const
{
    caption = m_strTearOffCaption;
    id = m_nTearOffID;
    width = m_nTearOffWidth;
    return m_bTearOff;
}

void CXTPCommandBar::DelayRecalc()
{
    // The flag is set even without a window, so the first layout still happens once one exists.
    m_bLayoutPending = TRUE;
    if (!m_hWnd)
        return;
    Invalidate(FALSE);
    // The frame's layout is recalculated only when the bar is a direct child of a frame site.
    if (CWnd* site = GetSite(); site && site->IsKindOf(RUNTIME_CLASS(CFrameWnd)) && GetParent() == site)
        static_cast<CFrameWnd*>(site)->DelayRecalcLayout();
}

// A shown bar of a frame that is not on the screen yet is updated too: the frame's first paint
// then shows the commands' true states.
void CXTPCommandBar::OnUpdateCmdUI()
{
    if (m_hWnd && (GetStyle() & WS_VISIBLE))
        UpdateControls();
}

void CXTPCommandBar::UpdateControls()
{
    CWnd* site = GetSite();
    // Without a site there is no frame to route the updates through, so nothing changes.
    if (!site)
        return;
    CXTPControlCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetControlCount());
    for (int i = 0; i < GetControlCount(); ++i) {
        CXTPControl* control = GetControl(i);
        // Skips controls with id 0, pop-ups and those flagged for manual update; the others go
        // through the site's handlers.
        if (!control->GetID() || control->GetType() == ControlTypePopup || (control->GetFlags() & ControlFlagManualUpdate))
            continue;
        state.control = control;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = control->GetID();
        // TRUE asks DoUpdate to disable a command that no handler answers.
        state.DoUpdate(site, TRUE);
        // Lets the control react once its state is final for this pass.
        control->OnUpdated();
    }
}
