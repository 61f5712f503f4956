/*
 * Runs the project tree window: it loads the tree's icons, opens, renames, drags and deletes
 * projects and members, and shows the context menu and the marker tooltips. Every question about
 * what an item is goes to the CProjManager in m_pManager, which must be set before the window gets
 * input. Renaming goes through a hidden CRenameEdit child that reports Return, Escape and focus
 * loss to the tree with a registered message; BeginRename shows it, and EndRename hides it and
 * applies the name. A drag captures the mouse from TVN_BEGINDRAG until the button is released or
 * Escape is pressed, and DropItem receives the result. Markers are drawn after the tree paints,
 * with a tooltip per marker cell.
 */
#include "projects/ProjTreeCtrl.h"

#include "projects/ProjManager.h"
#include "projects/ProjectHelpers.h"
#include "projects/ProjectHost.h"
#include "projects/ProjectIcons.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/Icon.h"
#include "platform/sys/Shell.h"
#include "platform/ui/DragImage.h"
#include "platform/ui/EditBoxKeys.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WinApp.h"

namespace {

// The tree's own images: closed and open folder, document, member, link and locked project.
constexpr UINT kTreeIcons[] = {23000, 23001, 23002, 129, 23004, 367};

// The tree's own shortcuts: rename and the clipboard of projects and members.
constexpr KeyCommand kTreeKeys[] = {{VK_F2, false, CProjManager::CmdRename},
                                    {'X', true, CProjManager::CmdCut},
                                    {'C', true, CProjManager::CmdCopy},
                                    {'V', true, CProjManager::CmdInsert}};

// Event codes that CRenameEdit sends in WPARAM of the registered message, told apart by
// OnEditNotify.
constexpr UINT kEditKey = 1;
constexpr UINT kEditFocusLost = 3;

} // namespace

// RegisterWindowMessage gives the same number for the same name throughout the session, so the
// edit and the tree agree on it.
const UINT CProjTreeCtrl::s_editNotify = RegisterWindowMessage("ipc_CtrlMsg");

BEGIN_MESSAGE_MAP(CRenameEdit, CEdit)
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CRenameEdit::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Return and Escape go to the tree, which decides between keeping and dropping the name; the
    // edit itself never handles them.
    if (key == VK_RETURN || key == VK_ESCAPE) {
        GetParent()->SendMessage(CProjTreeCtrl::EditNotifyMessage(), kEditKey, key);
        return;
    }
    CEdit::OnKeyDown(key, repeat, flags);
}

void CRenameEdit::OnKillFocus(CWnd* next)
{
    CEdit::OnKillFocus(next);
    // Only a visible edit reports, so hiding it in EndRename sends nothing. The window gaining
    // focus goes in LPARAM.
    if (IsWindowVisible())
        GetParent()->SendMessage(CProjTreeCtrl::EditNotifyMessage(), kEditFocusLost,
                                 reinterpret_cast<LPARAM>(next ? next->m_hWnd : nullptr));
}

BEGIN_MESSAGE_MAP(CProjTreeCtrl, CColorTreeCtrl)
    ON_WM_CREATE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_NOTIFY_REFLECT(TVN_BEGINDRAG, OnBeginDrag)
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDED, OnItemExpanded)
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, OnSelChanged)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, OnToolTipText)
    ON_REGISTERED_MESSAGE(CProjTreeCtrl::s_editNotify, OnEditNotify)
END_MESSAGE_MAP()

CProjTreeCtrl::~CProjTreeCtrl() { EndDragImage(); }

BOOL CProjTreeCtrl::CreateTree(CWnd* parent)
{
    constexpr DWORD style = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                            TVS_SHOWSELALWAYS | TVS_TRACKSELECT;
    return Create(style, CRect(), parent, IdcTree);
}

int CProjTreeCtrl::OnCreate(LPCREATESTRUCT cs)
{
    if (CColorTreeCtrl::OnCreate(cs) == -1)
        return -1;
    ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    // Icons are appended in kTreeIcons order, so an image's index is its position in that array.
    m_images.Create(16, 16, ILC_MASK | ILC_COLOR32, 0, 1);
    for (UINT id : kTreeIcons) {
        HICON icon = LoadProjectIcon(id);
        m_images.Replace(-1, icon);
        DestroyIcon(icon);
    }
    SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(m_images.m_hImageList));
    // The rename edit is created hidden and takes the tree's font.
    m_edit.Create(WS_CHILD | WS_BORDER, CRect(), this, 1);
    m_edit.SendMessage(WM_SETFONT, SendMessage(WM_GETFONT));
    m_tips.Create(this);
    // One tool covers the tree with callback text; OnMouseMove narrows its rectangle to the marker
    // cell under the mouse.
    m_tips.AddTool(this, LPSTR_TEXTCALLBACK, CRect(), 1);
    m_dropTarget.SetTree(this);
    m_dropTarget.Register(this);
    Invalidate();
    return 0;
}

void CProjTreeCtrl::OnLButtonDblClk(UINT flags, CPoint point)
{
    const HTREEITEM caret = GetSelectedItem();
    // On a project item, only a double-click inside the label text starts renaming, and the tree's
    // own double-click handling is skipped; other items get that handling.
    if (m_pManager->IsProjectItemOfAny(caret)) {
        CRect label;
        if (GetItemRect(caret, &label, TRUE) && point.x >= label.left && point.x <= label.right &&
            point.y >= label.top && point.y <= label.bottom)
            BeginRename();
    } else {
        CColorTreeCtrl::OnLButtonDblClk(flags, point);
    }
    // The item under the mouse is then offered to OpenMember, which returns when no project lists
    // it.
    if (HTREEITEM hit = HitTest(point))
        OpenMember(hit);
}

void CProjTreeCtrl::OpenMember(HTREEITEM item)
{
    CProjOb* project = m_pManager->FindProjectOfMember(item);
    if (!project)
        return;
    const int index = project->IndexOfMemberItem(item);
    // `index` comes from the project that FindProjectOfMember found, so it indexes that project's
    // m_entries directly.
    const CProjMemberEntry& entry = *project->m_entries[static_cast<size_t>(index)];
    if (project->IsMemberMissing(index)) {
        ::MessageBox(nullptr, ProjectText("File not found!"), nullptr, MB_OK);
        return;
    }
    // Members without their own icon open through the manager's view command; the others, files
    // and links, go to the shell.
    if (!entry.m_bOwnIcon) {
        m_pManager->OnCmdMsg(CProjManager::CmdViewObject, CN_COMMAND, nullptr, nullptr);
        return;
    }
    CString target = entry.m_path;
    // ParseUrlIdent is given `target`, which starts as the stored path itself.
    ParseUrlIdent(entry.m_path, &target);
    const ShellTarget kind = ClassifyShellTarget(target);
    if (kind == ShellTarget::missing) {
        ::MessageBox(nullptr, ProjectText("File not found!"), nullptr, MB_OK);
        return;
    }
    // Only web, mail and document targets are opened; other kinds do nothing. A "file not found"
    // result from the shell gets the same message as a missing member.
    if (kind == ShellTarget::webAddress || kind == ShellTarget::mailAddress || kind == ShellTarget::document)
        if (reinterpret_cast<intptr_t>(ShellExecute(m_hWnd, "open", target, nullptr, nullptr, SW_SHOWNORMAL)) ==
            SE_ERR_FNF)
            ::MessageBox(nullptr, ProjectText("File not found!"), nullptr, MB_OK);
}

void CProjTreeCtrl::BeginRename()
{
    const HTREEITEM caret = GetSelectedItem();
    if (!caret)
        return;
    m_bRenaming = TRUE;
    m_hRenameItem = caret;
    CString text = GetItemText(caret);
    const CString caption = LoadProjectString(CProjOb::ProjectCaption) + "(";
    // A project item reads "<caption>(name)": the caption and every ')' are removed, so only the
    // name is edited. With a caption of 9 characters including '(', the edit starts 36 pixels
    // right of the label, at 4 pixels per character.
    const bool captioned = !caption.IsEmpty() && text.Find(caption) >= 0;
    text.Replace(caption, "");
    text.Replace(")", "");
    CRect label;
    GetItemRect(caret, &label, TRUE);
    if (captioned)
        label.left += 4 * caption.GetLength();
    label.InflateRect(0, 2);
    m_edit.SetWindowText(text);
    m_edit.MoveWindow(&label);
    m_edit.ShowWindow(SW_SHOW);
    m_edit.SetFocus();
    // All text starts selected, so typing replaces the name.
    m_edit.SetSel(0, -1);
}

LRESULT CProjTreeCtrl::OnEditNotify(WPARAM event, LPARAM parameter)
{
    if (!m_bRenaming)
        return 0;
    // Escape cancels and Return keeps the name. Losing focus to the edit itself is ignored; losing
    // it to anything else keeps the name.
    if (event == kEditKey) {
        EndRename(parameter == VK_ESCAPE);
        return 1;
    }
    if (event == kEditFocusLost) {
        if (reinterpret_cast<HWND>(parameter) == m_edit.m_hWnd)
            return 0;
        EndRename(FALSE);
        return 1;
    }
    return event == 2 ? 0 : 1;
}

void CProjTreeCtrl::EndRename(BOOL cancel)
{
    if (!m_bRenaming)
        return;
    // The flag is cleared first, so the focus change from hiding the edit and from SetFocus cannot
    // finish the rename a second time.
    m_bRenaming = FALSE;
    m_edit.ShowWindow(SW_HIDE);
    SetFocus();
    CString text;
    m_edit.GetWindowText(text);
    text.Trim();
    const HTREEITEM item = m_hRenameItem;
    m_hRenameItem = nullptr;
    // An empty name renames nothing.
    if (cancel || text.IsEmpty() || text.FindOneOf("/\\:") >= 0 || text == "." || text == "..")
        return;
    // Besides empty names, names with '/', '\' or ':', and the names "." and "..", are dropped.
    // FindProjectByItem may also match a folder item, so the project is renamed only when `item`
    // is its own item.
    if (CProjOb* project = m_pManager->FindProjectByItem(item); project && project->m_hItem == item) {
        SetItemText(item, text);
        m_pManager->RenameProject(*project, text);
    } else if (m_pManager->IsMemberItemOfAny(item)) {
        RenameMember(item, text);
    }
    Invalidate();
}

void CProjTreeCtrl::RenameMember(HTREEITEM item, const CString& text)
{
    CProjOb* project = m_pManager->FindProjectOfMember(item);
    const int index = project->IndexOfMemberItem(item);
    CProjMemberEntry& entry = *project->m_entries[static_cast<size_t>(index)];
    if (project->IsMemberMissing(index))
        return;
    // A link has no file: only its title changes, and the project is saved.
    if (ParseUrlIdent(project->m_paths[index], nullptr)) {
        SetItemText(item, text);
        project->m_titles[index] = text;
        project->Save();
        return;
    }
    const CString old = entry.m_path;
    const CString name = FileNameOf(old);
    const int dot = name.ReverseFind('.');
    // The old extension is kept: renaming "notes.txt" to "plan" gives "<folder>/plan.txt", and a
    // name without a dot gets none.
    const CString renamed = FolderOf(old) + "/" + text + (dot < 0 ? CString() : name.Mid(dot));
    // An unchanged name or a refused confirmation leaves everything as it was.
    if (renamed == old || !m_pManager->ConfirmOutsideFile(*project, old, "Rename this file?"))
        return;
    // Members without their own icon are left to the manager's RenameMemberFile, with the bare new
    // name.
    if (!entry.m_bOwnIcon) {
        m_pManager->RenameMemberFile(old, text);
        return;
    }
    // An existing file with the new name is never overwritten.
    if (FileExists(renamed) || !RenameFile(old, renamed)) {
        ::MessageBox(nullptr, ProjectText("File cannot be renamed"), nullptr, MB_OK);
        return;
    }
    entry.m_path = renamed;
    // The stored path is made relative to the project file again, while the entry keeps the full
    // path.
    project->m_paths[index] = MakeRelativePath(renamed, project->m_filePath);
    project->m_titles[index] = text;
    project->RefreshTree(FALSE);
    project->Save();
}

void CProjTreeCtrl::OnRButtonDown(UINT flags, CPoint point)
{
    CColorTreeCtrl::OnRButtonDown(flags, point);
    const HTREEITEM hit = HitTest(point);
    if (hit) {
        // The right-clicked item becomes the selection, so the menu's commands act on it.
        SelectItem(hit);
        // The menu holds the screen: the item it acts on shows selected before it opens.
        UpdateWindow();
    }
    ShowContextMenu(hit, point);
}

void CProjTreeCtrl::ShowContextMenu(HTREEITEM item, CPoint client)
{
    ClientToScreen(&client);
    // The project menu or the member menu is chosen by whether the item is a project's own item.
    CMenu* menu = m_pManager->GetContextMenu(m_pManager->IsProjectItemOfAny(item));
    CMenu* popup = menu ? menu->GetSubMenu(0) : nullptr;
    if (!popup)
        return;
    // Commands go to the main window when there is one, otherwise to the tree's parent.
    CWnd* owner = AfxGetMainWnd() ? AfxGetMainWnd() : GetParent();
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, client.x, client.y, owner);
    Invalidate(FALSE);
}

UINT CProjTreeCtrl::OnGetDlgCode()
{
    const MSG* key = KeyOfDialogCode(GetCurrentMessage()->lParam);
    // Delete and the shortcut keys are claimed so that a dialog does not take them for its own
    // navigation.
    const bool ours = key && (key->wParam == VK_DELETE || PressedKeyCommand(kTreeKeys, key->wParam));
    return CTreeCtrl::OnGetDlgCode() | (ours ? DLGC_WANTMESSAGE : 0);
}

void CProjTreeCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Escape lets go of a drag as on the desktop: nothing is dropped.
    if (key == VK_ESCAPE && m_hDragItem) {
        EndDrag();
        return;
    }
    // A shortcut runs its manager command and stops there. Delete removes the project or member
    // and still reaches the default handler.
    if (const UINT command = PressedKeyCommand(kTreeKeys, key)) {
        m_pManager->OnCmdMsg(command, CN_COMMAND, nullptr, nullptr);
        return;
    }
    if (key == VK_DELETE) {
        const HTREEITEM caret = GetSelectedItem();
        if (m_pManager->IsProjectItemOfAny(caret))
            m_pManager->DeleteProjectOf(caret);
        else if (m_pManager->IsMemberItemOfAny(caret))
            m_pManager->OnCmdMsg(CProjManager::CmdRemove, CN_COMMAND, nullptr, nullptr);
    }
    CColorTreeCtrl::OnKeyDown(key, repeat, flags);
}

void CProjTreeCtrl::OnBeginDrag(NMHDR* header, LRESULT* result)
{
    const auto* notice = reinterpret_cast<NMTREEVIEW*>(header);
    m_hDragItem = notice->itemNew.hItem;
    // The capture keeps mouse moves and the button release coming here even outside the tree.
    SetCapture();
    // An image left from an earlier drag is ended before the new one is made.
    EndDragImage();
    m_dragImage.reset(CreateDragImage(m_hDragItem));
    CPoint screen = notice->ptDrag;
    ClientToScreen(&screen);
    // The picture sits right of the mouse, so the item under the mouse stays in sight.
    if (m_dragImage && ImageList_BeginDrag(m_dragImage->GetSafeHandle(), 0, -15, 0))
        ImageList_DragEnter(nullptr, screen.x, screen.y);
    *result = 0;
}

void CProjTreeCtrl::EndDragImage()
{
    if (!m_dragImage)
        return;
    ImageList_DragLeave(nullptr);
    ImageList_EndDrag();
    m_dragImage.reset();
}

void CProjTreeCtrl::OnMouseMove(UINT flags, CPoint point)
{
    if (m_hDragItem)
        MoveDragImage(point);
    HTREEITEM item = nullptr;
    MarkerGroup group {};
    CRect cell;
    // The tool's rectangle follows the marker cell under the mouse and is emptied elsewhere, so
    // each cell gets its own tip and plain items get none.
    m_tips.SetToolRect(this, 1, MarkerCellAt(point, &item, &group, &cell) ? &cell : CRect());
    MSG message {m_hWnd, WM_MOUSEMOVE, flags, MAKELPARAM(point.x, point.y), 0, {point.x, point.y}};
    m_tips.RelayEvent(&message);
    CColorTreeCtrl::OnMouseMove(flags, point);
}

void CProjTreeCtrl::MoveDragImage(CPoint client)
{
    CPoint screen = client;
    ClientToScreen(&screen);
    ImageList_DragMove(screen.x, screen.y);
    // Nothing changes while the mouse stays over the highlighted item or is over no item.
    const HTREEITEM hit = HitTest(client);
    if (!hit || hit == GetDropHilightItem())
        return;
    CRect label;
    // The x test starts at 0 rather than at the label's left edge, so the indent and the icon also
    // count as over the label.
    const bool overLabel = GetItemRect(hit, &label, TRUE) && client.x >= 0 && client.x <= label.right &&
                           client.y >= label.top && client.y < label.bottom;
    // The picture is hidden while the highlight changes under it.
    if (overLabel)
        ImageList_DragShowNolock(FALSE);
    SelectDropTarget(hit);
    if (overLabel)
        ImageList_DragShowNolock(TRUE);
}

void CProjTreeCtrl::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_hDragItem) {
        const HTREEITEM target = HitTest(point);
        // The drag ends before the drop, releasing the capture and the highlight. Dropping onto
        // the dragged item itself does nothing, while a release over empty space passes a null
        // target.
        const HTREEITEM dragged = EndDrag();
        if (target != dragged)
            DropItem(dragged, target);
    }
    CColorTreeCtrl::OnLButtonUp(flags, point);
    Invalidate(FALSE);
}

HTREEITEM CProjTreeCtrl::EndDrag()
{
    const HTREEITEM dragged = m_hDragItem;
    m_hDragItem = nullptr;
    ReleaseCapture();
    EndDragImage();
    SelectDropTarget(nullptr);
    Invalidate(FALSE);
    return dragged;
}

void CProjTreeCtrl::OnItemExpanded(NMHDR* header, LRESULT* result)
{
    Invalidate();
    const HTREEITEM item = reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem;
    CProjOb* project = m_pManager->FindProjectByItem(item);
    const BOOL open = (GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    // Folder items holding a project's members switch between the open and closed folder images.
    if (project && project->m_hMemberParent == item && project->m_hItem != item) {
        const int image = open ? CProjOb::FolderOpenImage : CProjOb::FolderClosedImage;
        SetItemImage(item, image, image);
    }
    if (project && project->m_hItem == item) {
        // The project's own item records its expansion in the file. It is written only when the
        // state changed, and through SaveToFile, so no file name is asked for.
        if (open != project->m_bExpanded) {
            project->m_bExpanded = open;
            project->SaveToFile(project->m_filePath);
        }
    }
    *result = 0;
}

void CProjTreeCtrl::OnSelChanged(NMHDR* header, LRESULT* result)
{
    const HTREEITEM item = reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem;
    m_pManager->OnCaretChanged(item);
    *result = 0;
}

void CProjTreeCtrl::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(header);
    // Asking for post-paint notice lets the markers be drawn over the finished tree.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYPOSTPAINT;
        return;
    }
    if (draw->nmcd.dwDrawStage == CDDS_POSTPAINT)
        m_pManager->DrawAllMarkers(CDC::FromHandle(draw->nmcd.hdc));
    *result = CDRF_DODEFAULT;
}

BOOL CProjTreeCtrl::MarkerCellAt(CPoint client, HTREEITEM* item, MarkerGroup* group, CRect* cell) const
{
    const HTREEITEM hit = HitTest(CPoint(client.x, client.y));
    CRect label;
    if (!hit || !m_pManager->IsProjectItemOfAny(hit) || !GetItemRect(hit, &label, TRUE))
        return FALSE;
    for (size_t i = 0; i < std::size(kCellOrder); ++i) {
        // The cells sit in a row right of a project's label, one per kCellOrder entry. Cell i
        // starts at label.right + CellLeft + i * CellStep and is CellWidth wide, so the third
        // starts at label.right + CellLeft + 2 * CellStep.
        const int left = label.right + CellLeft + static_cast<int>(i) * CellStep;
        const CRect rect(left, label.top, left + CellWidth, label.bottom);
        if (rect.PtInRect(client)) {
            *item = hit;
            *group = kCellOrder[i];
            *cell = rect;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CProjTreeCtrl::MarkerTipAt(CPoint client, CString& text) const
{
    HTREEITEM item = nullptr;
    MarkerGroup group {};
    CRect cell;
    if (!MarkerCellAt(client, &item, &group, &cell))
        return FALSE;
    const CProjOb* project = m_pManager->FindProjectByItem(item);
    // A marker value without a name shows no tip.
    const char* name = project ? MarkerValueName(group, project->m_markers.Of(group)) : nullptr;
    if (!name)
        return FALSE;
    text = ProjectText(name);
    return TRUE;
}

BOOL CProjTreeCtrl::OnToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    auto* tip = reinterpret_cast<NMTTDISPINFO*>(header);
    CPoint cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (!MarkerTipAt(cursor, m_tipText)) {
        *result = 0;
        return TRUE;
    }
    // The text lives in m_tipText, so the pointer stays valid after this handler returns; TRUE
    // marks the notice as handled in both cases.
    tip->lpszText = const_cast<LPSTR>(static_cast<LPCTSTR>(m_tipText));
    *result = 1;
    return TRUE;
}
