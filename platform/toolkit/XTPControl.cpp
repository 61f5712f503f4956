/*
 * Command-bar controls are reference-counted items held in a CXTPControlList that belongs to a
 * command bar. Their setters either ask that bar for a new layout (caption, style, visibility) or
 * repaint just the control's rectangle (enabled, checked, selected, pressed). A click cancels menu
 * tracking and posts the control's command ID to the bar's site window. Popup controls hold a
 * reference-counted command bar that they open beside or below themselves, and custom controls
 * place an outside window inside their rectangle. CloneControl and Copy copy a control's
 * description but not its state, so controls can move between bars.
 */
#include "platform/toolkit/XTPControl.h"

#include "platform/gdi/Dc.h"
#include "platform/toolkit/XTPCommandBar.h"
#include "platform/toolkit/XTPCommandBars.h"
#include "platform/toolkit/XTPPaintManager.h"
#include "platform/toolkit/XTPPopupBar.h"
#include "platform/toolkit/XTPToolBar.h"
#include "platform/ui/LanguageTexts.h"
#include "platform/ui/FrameWnd.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CXTPControl, CObject)
IMPLEMENT_DYNCREATE(CXTPControlButton, CXTPControl)
IMPLEMENT_DYNCREATE(CXTPControlPopup, CXTPControl)
IMPLEMENT_DYNCREATE(CXTPControlCustom, CXTPControl)

void CXTPControl::InternalRelease()
{
    // Deletes the control when the last reference goes; the list's Remove drops one.
    if (--m_refs == 0)
        delete this;
}

void CXTPControl::SetCaption(LPCTSTR caption)
{
    // A null caption compares as empty, so clearing an empty caption causes no relayout.
    if (m_caption == (caption ? caption : ""))
        return;
    m_caption = caption;
    if (m_parent)
        m_parent->DelayRecalc();
}

void CXTPControl::SetStyle(CommandButtonStyle style)
{
    if (m_style == style)
        return;
    m_style = style;
    if (m_parent)
        m_parent->DelayRecalc();
}

void CXTPControl::SetEnabled(BOOL enabled)
{
    // Compares truthiness, so moving between two non-zero values counts as no change.
    if (!m_enabled == !enabled)
        return;
    m_enabled = enabled;
    RedrawParent();
}

void CXTPControl::SetChecked(int checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    RedrawParent();
}

BOOL CXTPControl::IsVisible() const
{
    // A hidden command shows only when its bar shows hidden commands; without a bar it counts as
    // visible.
    return m_visible && (!m_hiddenCommand || !m_parent || m_parent->ShowsHiddenCommands());
}

void CXTPControl::SetVisible(BOOL visible)
{
    if (!m_visible == !visible)
        return;
    m_visible = visible;
    if (m_parent)
        m_parent->DelayRecalc();
}

// Only stores the rectangle; layout places controls and repaints separately.
void CXTPControl::SetRect(const CRect& rect) { m_rect = rect; }

void CXTPControl::SetSelected(BOOL selected)
{
    if (!m_selected == !selected)
        return;
    m_selected = selected;
    RedrawParent();
}

void CXTPControl::SetPressed(BOOL pressed)
{
    if (!m_pressed == !pressed)
        return;
    m_pressed = pressed;
    RedrawParent();
}

CSize CXTPControl::GetSize(CDC* dc) { return XTPPaintManager()->ButtonSize(dc, this); }

void CXTPControl::Draw(CDC* dc) { XTPPaintManager()->DrawButton(dc, this); }

CXTPCommandBars* CXTPControl::GetCommandBars() const { return m_parent ? m_parent->GetCommandBars() : nullptr; }

void CXTPControl::RedrawParent()
{
    // Repaints only the control's rectangle, without erasing, and only once the bar has a window.
    if (m_parent && m_parent->GetSafeHwnd())
        m_parent->InvalidateRect(&m_rect, FALSE);
}

void CXTPControl::DelayRedrawParent()
{
    if (m_parent && m_parent->GetSafeHwnd())
        m_parent->Invalidate(FALSE);
}

void CXTPControl::OnExecute()
{
    CWnd* site = m_parent ? m_parent->GetSite() : nullptr;
    // Posted, so the command runs after the current message; ID zero or no site sends nothing.
    if (site && m_nId)
        site->PostMessage(WM_COMMAND, m_nId, 0);
}

void CXTPControl::NotifySite(WORD code, void* data)
{
    CWnd* site = m_parent ? m_parent->GetSite() : nullptr;
    if (!site || !m_nId)
        return;
    XTPControlNotify notify{};
    notify.hdr.idFrom = m_nId;
    notify.hdr.code = code;
    notify.pControl = this;
    notify.pData = data;
    // Sent synchronously with the notify block on the stack; the receiver may use pData and
    // pControl only during the call.
    site->SendMessage(WM_NOTIFY, m_nId, reinterpret_cast<LPARAM>(&notify));
}

void CXTPControl::OnClick(CPoint)
{
    if (!m_enabled)
        return;
    CXTPCommandBars* bars = GetCommandBars();
    // Menus close before the command is posted.
    if (bars)
        bars->CancelTracking();
    OnExecute();
}

void CXTPControl::Copy(const CXTPControl* source)
{
    // Copies type, IDs, texts, flags, style, group and visibility, but not enabled, checked,
    // selected, pressed, rectangle or parent.
    m_type = source->m_type;
    m_nId = source->m_nId;
    m_nIconId = source->m_nIconId;
    m_caption = source->m_caption;
    m_tooltip = source->m_tooltip;
    m_parameter = source->m_parameter;
    m_flags = source->m_flags;
    m_style = source->m_style;
    m_beginGroup = source->m_beginGroup;
    m_visible = source->m_visible;
}

// Dropping the command bar releases this control's reference to it.
CXTPControlPopup::~CXTPControlPopup() { SetCommandBar(nullptr); }

CXTPControlPopup* CXTPControlPopup::CreateControlPopup(CommandControlType type)
{
    auto* popup = new CXTPControlPopup;
    popup->SetType(type);
    return popup;
}

void CXTPControlPopup::SetCommandBar(CXTPCommandBar* bar)
{
    if (m_popupBar == bar)
        return;
    // The new bar is referenced before the old one is released, and an open old popup is closed
    // first.
    if (bar)
        bar->InternalAddRef();
    if (auto* open = DYNAMIC_DOWNCAST(CXTPPopupBar, m_popupBar))
        open->ClosePopup();
    if (m_popupBar)
        m_popupBar->InternalRelease();
    m_popupBar = bar;
    // The bar is tied to the command bars only when this control already has a parent; Add does it
    // otherwise.
    if (bar && m_parent)
        bar->SetCommandBars(m_parent->GetCommandBars());
}

CRect CXTPControlPopup::GetSplitRect() const
{
    if (m_type != ControlTypeSplitButtonPopup)
        return CRect(0, 0, 0, 0);
    // The rightmost 11 pixels: a control spanning 0..40 has its split part at 29..40.
    return CRect(m_rect.right - 11, m_rect.top, m_rect.right, m_rect.bottom);
}

BOOL CXTPControlPopup::OpensOnWholeFace() const
{
    // In a menu a split button's row opens its list as any sub-menu does.
    return m_type != ControlTypeSplitButtonPopup || CXTPPaintManager::IsMenuRow(this);
}

CSize CXTPControlPopup::GetSize(CDC* dc)
{
    CSize size = CXTPControl::GetSize(dc);
    if (CXTPPaintManager::IsMenuRow(this))
        return size;
    // On the menu bar the size is the caption width plus 14, by a fixed 20 pixels.
    if (m_parent && m_parent->IsKindOf(RUNTIME_CLASS(CXTPMenuBar)))
        return CSize(XTPPaintManager()->MeasureCaption(dc, m_caption).cx + 14, 20);
    // Room for the 11-pixel drop arrow that Draw paints.
    if (m_type == ControlTypeSplitButtonPopup || m_type == ControlTypeButtonPopup)
        size.cx += 11;
    return size;
}

BOOL CXTPControlPopup::OpenPopup(BOOL selectFirst)
{
    auto* popup = DYNAMIC_DOWNCAST(CXTPPopupBar, m_popupBar);
    if (!popup || !m_parent || !m_parent->GetSafeHwnd())
        return FALSE;
    // An already open popup counts as success.
    if (popup->IsOpen())
        return TRUE;
    CRect screen = m_rect;
    m_parent->ClientToScreen(&screen);
    // Popup menus and vertical bars open the list to the right of the control; horizontal bars
    // open it below.
    BOOL beside = m_parent->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)) || !m_parent->IsHorizontal();
    CPoint at = beside ? CPoint(screen.right, screen.top) : CPoint(screen.left, screen.bottom);
    if (!popup->Popup(this, at, screen))
        return FALSE;
    SetPressed(TRUE);
    if (selectFirst)
        popup->SetSelected(popup->FindNextVisible(-1, 1));
    return TRUE;
}

void CXTPControlPopup::OnClick(CPoint point)
{
    if (!m_enabled)
        return;
    // On a tool bar a split button's main part runs the command; only its split part opens the
    // list.
    if (!OpensOnWholeFace() && !GetSplitRect().PtInRect(point)) {
        CXTPControl::OnClick(point);
        return;
    }
    auto* popup = DYNAMIC_DOWNCAST(CXTPPopupBar, m_popupBar);
    const BOOL menuRow = m_parent && m_parent->IsKindOf(RUNTIME_CLASS(CXTPPopupBar));
    // A menu's row keeps the submenu that resting on it opened: the click was meant to open it.
    if (popup && popup->IsOpen()) {
        // On a tool bar a second click closes the open list.
        if (!menuRow)
            popup->ClosePopup();
        return;
    }
    // From a tool bar other tracking is cancelled first; from a menu row the parent menu stays
    // open.
    if (m_parent && !menuRow && GetCommandBars())
        GetCommandBars()->CancelTracking();
    OpenPopup(FALSE);
}

void CXTPControlPopup::Draw(CDC* dc)
{
    CXTPControl::Draw(dc);
    BOOL menuBar = m_parent && m_parent->IsKindOf(RUNTIME_CLASS(CXTPMenuBar));
    if (menuBar)
        return;
    BOOL right = CXTPPaintManager::IsMenuRow(this);
    // In a menu row the arrow is 10 wide and sits 4 pixels in from the right; elsewhere it fills
    // the same 11 pixels as the split part.
    CRect arrow = right ? CRect(m_rect.right - 14, m_rect.top, m_rect.right - 4, m_rect.bottom)
                        : CRect(m_rect.right - 11, m_rect.top, m_rect.right, m_rect.bottom);
    XTPPaintManager()->DrawDropArrow(dc, arrow, m_enabled, right);
}

CSize CXTPControlCustom::GetSize(CDC*)
{
    CRect r(0, 0, 0, 0);
    if (m_pControl && m_pControl->GetSafeHwnd())
        m_pControl->GetWindowRect(&r);
    // Without a window the size is just the borders.
    return CSize(r.Width() + m_borders.left + m_borders.right, r.Height() + m_borders.top + m_borders.bottom);
}

void CXTPControlCustom::Copy(const CXTPControl* source)
{
    CXTPControl::Copy(source);
    if (auto* custom = dynamic_cast<const CXTPControlCustom*>(source)) {
        // The clone shares the same window pointer; no new window is made.
        m_pControl = custom->m_pControl;
        m_borders = custom->m_borders;
        m_verticalOption = custom->m_verticalOption;
    }
}

void CXTPControlCustom::PlaceWindow()
{
    if (!m_pControl || !m_pControl->GetSafeHwnd() || !m_parent || !m_parent->GetSafeHwnd())
        return;
    if (m_rect.IsRectEmpty()) {
        m_pControl->ShowWindow(SW_HIDE);
        return;
    }
    CRect inner(m_rect.left + m_borders.left, m_rect.top + m_borders.top, m_rect.right - m_borders.right,
                m_rect.bottom - m_borders.bottom);
    CRect current;
    m_pControl->GetWindowRect(&current);
    // Vertical option 0 stretches to the inner height, 1 aligns to the top, 3 to the bottom, any
    // other centres: inner height 24 with a 20-high window puts it at inner top + 2.
    int height = m_verticalOption == 0 ? inner.Height() : std::min(current.Height(), inner.Height());
    int top = m_verticalOption == 1   ? inner.top
              : m_verticalOption == 3 ? inner.bottom - height
                                      : inner.top + (inner.Height() - height) / 2;
    // The window is reparented first so the position given is in the bar's client coordinates.
    if (m_pControl->GetParent() != m_parent)
        m_pControl->SetParent(m_parent);
    m_pControl->SetWindowPos(nullptr, inner.left, top, inner.Width(), height, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pControl->ShowWindow(IsVisible() ? SW_SHOWNA : SW_HIDE);
}

CXTPControlList::~CXTPControlList() { RemoveAll(); }

CXTPControl* CXTPControlList::GetAt(int index) const
{
    // Out-of-range indices give null.
    return index >= 0 && index < GetCount() ? m_controls[static_cast<size_t>(index)] : nullptr;
}

CXTPControl* CXTPControlList::Add(CXTPControl* control, UINT id, LPCTSTR parameter, int before)
{
    if (!control)
        return nullptr;
    // A non-empty parameter overrides the caption; otherwise a caption the control already has is
    // kept.
    control->SetID(id);
    // Without a caption of its own the control shows its command's.
    if (parameter && *parameter)
        control->SetCaption(parameter);
    else if (control->GetCaption().IsEmpty())
        control->SetCaption(CommandCaption(id));
    control->SetParent(m_parent);
    control->SetControls(this);
    // A drop-down's bar is tied to the same command bars as the list's owner.
    if (CXTPCommandBar* popup = control->GetCommandBar())
        popup->SetCommandBars(m_parent ? m_parent->GetCommandBars() : nullptr);
    // An out-of-range position appends: with 3 controls, before 3 or -1 puts it at index 3.
    if (before < 0 || before >= GetCount())
        m_controls.push_back(control);
    else
        m_controls.insert(m_controls.begin() + before, control);
    if (m_parent)
        m_parent->DelayRecalc();
    return control;
}

CXTPControl* CXTPControlList::Add(CommandControlType type, UINT id, LPCTSTR parameter, int before)
{
    return Add(CreateControlOfType(type), id, parameter, before);
}

CXTPControl* CXTPControlList::FindControl(UINT id) const
{
    // Returns the first control with this ID.
    auto it = std::find_if(m_controls.begin(), m_controls.end(), [id](CXTPControl* c) { return c->GetID() == id; });
    return it == m_controls.end() ? nullptr : *it;
}

CXTPControl* CXTPControlList::FindControl(CommandControlType type, UINT id) const
{
    for (CXTPControl* c : m_controls)
        if (c->GetID() == id && c->GetType() == type)
            return c;
    return nullptr;
}

int CXTPControlList::IndexOf(const CXTPControl* control) const
{
    auto it = std::find(m_controls.begin(), m_controls.end(), control);
    return it == m_controls.end() ? -1 : static_cast<int>(it - m_controls.begin());
}

void CXTPControlList::Remove(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    CXTPControl* control = m_controls[static_cast<size_t>(index)];
    m_controls.erase(m_controls.begin() + index);
    // The control is detached before its reference is released, since the release may delete it.
    control->SetParent(nullptr);
    control->InternalRelease();
    if (m_parent)
        m_parent->DelayRecalc();
}

void CXTPControlList::RemoveAll()
{
    // Removes from the back so no element is shifted.
    while (!m_controls.empty())
        Remove(GetCount() - 1);
}

void CXTPControlPopup::Copy(const CXTPControl* source)
{
    CXTPControl::Copy(source);
    // Shares the source's drop-down bar, adding a reference to it.
    SetCommandBar(source->GetCommandBar());
}

CXTPControl* CloneControl(const CXTPControl* source)
{
    // Creates an object of the source's exact runtime class; if that is not a control, falls back
    // to the class for its type.
    CObject* made = source->GetRuntimeClass()->CreateObject();
    auto* clone = DYNAMIC_DOWNCAST(CXTPControl, made);
    if (!clone) {
        delete made;
        clone = CreateControlOfType(source->GetType());
    }
    clone->Copy(source);
    return clone;
}

CString CommandCaption(UINT id)
{
    CString text;
    // Loads the string for the ID and prefers its second newline-separated part when non-empty:
    // "Open a file\nOpen" gives "Open".
    if (!id || !LoadLanguageString(id, text))
        return CString();
    CString tip;
    return AfxExtractSubString(tip, text, 1) && !tip.IsEmpty() ? tip : text;
}

CXTPControl* CreateControlOfType(CommandControlType type)
{
    // The three popup types make popup controls, custom makes a custom control, and any other type
    // a plain button.
    switch (type) {
    case ControlTypePopup:
    case ControlTypeButtonPopup:
    case ControlTypeSplitButtonPopup: return CXTPControlPopup::CreateControlPopup(type);
    case ControlTypeCustom: return new CXTPControlCustom;
    default: return new CXTPControlButton;
    }
}
