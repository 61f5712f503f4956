/*
 * Handles embedded OLE objects on the page view: inserting them from the insert and paste-special
 * dialogs or from data, running their verbs, scaling them and showing their verb menus. Every new
 * object goes through AddOleObject, which builds a page object, attaches a client item made by a
 * caller-supplied step, names its type and adds it to the page. In edit mode the selected embedded
 * object is the current object when nothing is multi-selected. In run mode it is the object last
 * clicked, kept in m_currentOleObject and dropped when edit mode returns.
 */
#include "View/HyperOleView.h"

#include "View/HyperOleViewScale.h"
#include "objects/ScriptText.h"
#include "objects/kinds/HyperOleItem.h"
#include "objects/kinds/HyperOleOb.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ole/OleDialogs.h"
#include "platform/ole/OleDocument.h"
#include "platform/ole/OleVerbMenu.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"

#include <memory>

IMPLEMENT_DYNCREATE(CHyperOleView, CHyperFmtView)

BEGIN_MESSAGE_MAP(CHyperOleView, CHyperFmtView)
    ON_COMMAND(CHyperOleView::CmdInsertObject, OnInsertObject)
    ON_COMMAND(CHyperOleView::CmdPasteSpecial, OnPasteSpecial)
    ON_UPDATE_COMMAND_UI(CHyperOleView::CmdPasteSpecial, OnUpdatePasteSpecial)
    ON_COMMAND(CHyperOleView::CmdObjectProperties, OnObjectProperties)
    ON_UPDATE_COMMAND_UI(CHyperOleView::CmdObjectProperties, OnUpdateObjectProperties)
    ON_COMMAND_RANGE(ID_OLE_VERB_FIRST, ID_OLE_VERB_LAST, OnObjectVerb)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {

// The wait cursor for as long as the guard lives.
class WaitCursor {
public:
    // Begin and end are paired even when the guarded code returns early or throws. Copying is
    // deleted so the cursor is ended only once.
    explicit WaitCursor(CCmdTarget& target) : m_target(target) { m_target.BeginWaitCursor(); }
    ~WaitCursor() { m_target.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    CCmdTarget& m_target;
};

} // namespace

CString CHyperOleView::TypeTextFrom(CString userType)
{
    // Keeps the part before the first dot or space, then passes it through StripNonIdentChars; for
    // example, "Sketch.Drawing" is cut to "Sketch" first.
    const int cut = userType.FindOneOf(". ");
    if (cut >= 0)
        userType = userType.Left(cut);
    StripNonIdentChars(userType);
    return userType;
}

void CHyperOleView::RegisterTools()
{
    CHyperFmtView::RegisterTools();
    // Maps the OLE tool to CHyperOleOb, so CreateObjectForTool can make one.
    SetToolClass(ToolOleObject, RUNTIME_CLASS(CHyperOleOb));
}

CHyperOb* CHyperOleView::CreateOleObject()
{
    CHyperOb* object = CreateObjectForTool(ToolOleObject);
    // Falls back to a plain CHyperOleOb when the tool yields no object.
    return object ? object : new CHyperOleOb;
}

CHyperOleItem* CHyperOleView::CreateOleItem(COleDocument* document, CHyperOleOb* owner)
{
    return new CHyperOleItem(document, owner);
}

CHyperOleItem* CHyperOleView::CreateOleItem(CHyperOleOb* owner)
{
    // The document pointer is null when the view's document is not a COleDocument.
    return CreateOleItem(dynamic_cast<COleDocument*>(GetDocument()), owner);
}

CHyperOleOb* CHyperOleView::GetSelectedOleObject() const
{
    // In edit mode only a current object with an empty multi-selection counts; in run mode the
    // remembered clicked object counts. Either way the result is null unless it is a CHyperOleOb.
    CHyperOb* object = m_editMode ? (m_selection.GetSize() == 0 ? GetCurrentObject() : nullptr) : GetCurrentOleObject();
    return dynamic_cast<CHyperOleOb*>(object);
}

// The remembered object only while it is still on the page.
CHyperOb* CHyperOleView::GetCurrentOleObject() const
{
    return m_currentOleObject && FindObjectIndex(m_currentOleObject) >= 0 ? m_currentOleObject : nullptr;
}

CHyperOleOb* CHyperOleView::AddOleObject(const std::function<BOOL(CHyperOleItem*)>& makeItem)
{
    WaitCursor wait(*this);
    // The unique_ptr owns the object until AddObject takes it, so every earlier return frees it.
    std::unique_ptr<CHyperOb> created(CreateOleObject());
    auto* object = dynamic_cast<CHyperOleOb*>(created.get());
    if (!object)
        return nullptr;
    object->Init(this, nullptr, TRUE);
    CHyperOleItem* item = CreateOleItem(object);
    // When the caller's step fails to make the item, the item is deleted with Delete(TRUE) and
    // nothing is added.
    if (!makeItem(item)) {
        item->Delete(TRUE);
        return nullptr;
    }
    object->SetOleItem(item);
    CString userType;
    item->GetUserType(USERCLASSTYPE_SHORT, userType);
    object->TypeName = TypeTextFrom(userType);
    // The extent is updated first; the rectangle is then read and set again.
    item->UpdateExtent();
    CRect rect;
    object->GetRect(&rect, nullptr);
    object->SetRect(rect);
    if (!AddObject(created.release(), TRUE, FALSE))
        return nullptr;
    object->InvalidateArea(nullptr);
    NotifyChanged(TRUE);
    return object;
}

CHyperOb* CHyperOleView::InsertOleObject(COleDataObject* data)
{
    return AddOleObject([data](CHyperOleItem* item) {
        // An embedded item is tried first, and a static one only when that fails.
        return item->CreateFromData(data) || item->CreateStaticFromData(data);
    });
}

void CHyperOleView::OnInsertObject()
{
    if (!m_editMode)
        return;
    CWorkingFolderKeeper folder;
    COleInsertDialog dialog(IOF_SELECTCREATENEW);
    if (dialog.DoModal() != IDOK)
        return;
    CHyperOleOb* object = AddOleObject([&dialog](CHyperOleItem* item) { return dialog.CreateItem(item); });
    // An object created new, rather than from a file, is opened in its server at once.
    if (object && dialog.GetSelectionType() == COleInsertDialog::createNewItem)
        object->GetOleItem()->DoVerb(OLEIVERB_PRIMARY, this);
}

void CHyperOleView::OnPasteSpecial()
{
    if (!m_editMode)
        return;
    COlePasteSpecialDialog dialog(PSF_SELECTPASTE);
    dialog.AddStandardFormats();
    if (dialog.DoModal() == IDOK)
        AddOleObject([&dialog](CHyperOleItem* item) { return dialog.CreateItem(item); });
}

void CHyperOleView::OnUpdatePasteSpecial(CCmdUI* cmdUI)
{
    COleDataObject clipboard;
    // Enabled only in edit mode when the clipboard holds data an OLE item can be made from.
    cmdUI->Enable(m_editMode && clipboard.AttachClipboard() && COleClientItem::CanCreateFromData(&clipboard));
}

// A scale the user applies is one undoable change of the page.
void CHyperOleView::OnObjectProperties()
{
    CHyperOleOb* object = GetSelectedOleObject();
    if (!object || !object->GetOleItem())
        return;
    CWorkingFolderKeeper folder;
    // The undo record is created before the dialog runs. On cancel the unique_ptr frees it unused,
    // and only OK pushes it.
    auto record = std::make_unique<CUndoRecord>(this, UndoMoveResize);
    COleScaleDialog dialog(object->GetOleItem(), MinScale, MaxScale);
    if (dialog.DoModal() != IDOK)
        return;
    PushUndo(record.release(), FALSE);
    if (CDocument* document = GetDocument())
        document->SetModifiedFlag(TRUE);
    NotifyChanged(FALSE);
}

void CHyperOleView::OnUpdateObjectProperties(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetSelectedOleObject() != nullptr);
}

// The menu's verb placeholder lists the verbs of the object's item.
void CHyperOleView::ShowObjectMenu(CHyperBaseOb* object, POINT point, UINT menuId)
{
    CMenu menu;
    if (!menu.LoadMenu(menuId))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    auto* ole = dynamic_cast<CHyperOleOb*>(object);
    // Every item carrying ID_OLE_VERB_FIRST is filled with the verbs of the object's item.
    for (UINT i = 0; i < popup->GetMenuItemCount(); ++i)
        if (popup->GetMenuItemID(static_cast<int>(i)) == ID_OLE_VERB_FIRST)
            AfxOleSetEditMenu(ole ? ole->GetOleItem() : nullptr, popup, i, ID_OLE_VERB_FIRST, ID_OLE_VERB_LAST);
    CPoint screen = point;
    ClientToScreen(&screen);
    // The popup's commands go to the main window, which routes them on to the active view and its
    // OnObjectVerb.
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, AfxGetMainWnd());
}

BOOL CHyperOleView::HasFocusFrame(const CHyperBaseOb* object) const
{
    // Only the object clicked in run mode gets the focus frame.
    return object && object == GetCurrentOleObject();
}

void CHyperOleView::OnObjectVerb(UINT id)
{
    CHyperOleOb* object = GetSelectedOleObject();
    if (object && object->GetOleItem()) {
        WaitCursor wait(*this);
        // The item's offset from ID_OLE_VERB_FIRST is the verb number, so the first verb item runs
        // verb 0, the primary verb.
        object->GetOleItem()->DoVerb(static_cast<LONG>(id - ID_OLE_VERB_FIRST), this);
    }
}

void CHyperOleView::PickRunModeOleObject(CPoint point)
{
    if (m_editMode)
        return;
    // Hit testing uses page coordinates, and the first enabled embedded object in list order wins.
    CPoint page = point;
    DeviceToLogical(&page, nullptr);
    CHyperOb* hit = nullptr;
    for (int i = 0; i < GetObjects().GetSize() && !hit; ++i) {
        auto* object = dynamic_cast<CHyperOleOb*>(GetObjectAtIndex(i));
        if (object && object->GetOleItem() && object->HitTest(page) == HitInside && object->IsEnabled())
            hit = object;
    }
    // The previous object is deselected even when nothing is hit, so a click on empty space clears
    // it.
    if (CHyperOb* previous = GetCurrentOleObject())
        previous->Deselect(TRUE);
    m_currentOleObject = hit;
    if (hit)
        hit->Select(TRUE);
}

// The embedded object clicked in run mode is no selection of the page being edited.
void CHyperOleView::SetEditMode(BOOL editMode)
{
    // Acts only on the switch from run mode to edit mode.
    if (editMode && !m_editMode) {
        if (CHyperOb* clicked = GetCurrentOleObject())
            clicked->Deselect(TRUE);
        m_currentOleObject = nullptr;
    }
    CHyperFmtView::SetEditMode(editMode);
}

BOOL CHyperOleView::IsAltClickOnCurrent(UINT, CPoint point) const
{
    // Only an Alt click on an object already selected counts; the point is turned into page
    // coordinates first.
    if (!GetCurrentObject() || !IsAltClick())
        return FALSE;
    CPoint page = point;
    DeviceToLogicalPoints(&page, 1);
    return SelectedObjectAt(page);
}

// The selection goes wherever it is dropped: moved, or copied with Ctrl.
BOOL CHyperOleView::OnOleItemClick(UINT flags, CPoint point)
{
    if (!IsAltClickOnCurrent(flags, point))
        return FALSE;
    DragSelection();
    return TRUE;
}

void CHyperOleView::OnLButtonDown(UINT flags, CPoint point)
{
    PickRunModeOleObject(point);
    // In edit mode, an Alt click on the selection starts a drag instead of the base handling.
    if (m_editMode && OnOleItemClick(flags, point))
        return;
    CHyperFmtView::OnLButtonDown(flags, point);
}

// An object open in its server keeps the right button to itself.
void CHyperOleView::OnRButtonDown(UINT flags, CPoint point)
{
    // The run-mode pick comes first, so the active-state check and the menu concern the object
    // under the click.
    PickRunModeOleObject(point);
    CHyperOleOb* object = GetSelectedOleObject();
    const COleClientItem* item = object ? object->GetOleItem() : nullptr;
    if (item && (item->GetItemState() == COleClientItem::activeState ||
                 item->GetItemState() == COleClientItem::activeUIState))
        return;
    // In edit mode the base handler always gets the click; in run mode it gets it only when no
    // menu was tracked.
    if (!m_editMode && TrackObjectMenu(object, point))
        return;
    CHyperFmtView::OnRButtonDown(flags, point);
}

// An object with hot spots (an embedded object with verbs) takes right clicks on itself.
BOOL CHyperOleView::TrackObjectMenu(CHyperOb* object, CPoint point)
{
    // An object with no hot spots yields FALSE, so the base handler takes the click.
    if (!object || object->GetHotSpots().GetSize() == 0)
        return FALSE;
    CPoint page = point;
    DeviceToLogical(&page, nullptr);
    return object->TrackContextMenu(0, nullptr, page.x, page.y, WM_RBUTTONDOWN);
}

// Ctrl+double click opens the object in a window of its own, a plain one runs its primary verb.
void CHyperOleView::OnLButtonDblClk(UINT flags, CPoint point)
{
    CHyperOleOb* object = GetSelectedOleObject();
    // Without a selected embedded object with an item, the base handles the double click; with
    // one, the base never sees it.
    if (!object || !object->GetOleItem()) {
        CHyperFmtView::OnLButtonDblClk(flags, point);
        return;
    }
    WaitCursor wait(*this);
    object->GetOleItem()->DoVerb((flags & MK_CONTROL) ? OLEIVERB_OPEN : OLEIVERB_PRIMARY, this);
}
