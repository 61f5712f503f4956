// The editing view's state, its page record, the small overrides of the page view, the private
// messages other windows send it, and the Delete command.
#include "View/HyperView.h"

#include "View/HyperFrame.h"
#include "View/HyperTextEdit.h"
#include "objects/HyperFrameOb.h"
#include "objects/HyperOb.h"
#include "objects/HyperViewOb.h"
#include "objects/LayerFmt.h"
#include "objects/ScriptText.h"
#include "objects/ShellServices.h"
#include "objects/UndoRecord.h"
#include "objects/ViewSettings.h"
#include "platform/core/Archive.h"
#include "platform/core/PointerIndex.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Document.h"
#include "platform/ui/PrintInfo.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// Registers the view for the archive's dynamic creation under the notes view, with schema 1.
IMPLEMENT_SERIAL(CHyperView, CNotesView, 1)

namespace {

// Private messages that other windows send the view; the zoom message carries the new zoom in
// lParam, which is passed to SetZoom.
constexpr UINT WM_VIEW_ZOOM = 0x8100;
constexpr UINT WM_VIEW_CLOSE_PROPERTIES = 0x8102;
constexpr UINT WM_VIEW_PICK_OBJECT = 0x8103;
constexpr UINT WM_VIEW_PROPERTIES_UNDO = 0x8104;
// A layer id in lParam; OnSetCurrentLayer turns it into a layer index before use.
constexpr UINT WM_VIEW_SET_LAYER = 0x8211;
constexpr UINT WM_VIEW_DELETE_OBJECT = 0x8216;
constexpr UINT WM_VIEW_OVERLAP = 0x8217;
constexpr UINT WM_VIEW_ROTATE = 0x8212;

// The view's zoom table, in ascending order; the constructor copies it into m_zoomTable.
constexpr int kZoomSteps[] = {25, 50, 75, 100, 150, 200, 300, 400};

} // namespace

BEGIN_MESSAGE_MAP(CHyperView, CNotesView)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEACTIVATE()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_VIEW_ZOOM, OnSetZoomMessage)
    ON_MESSAGE(WM_VIEW_CLOSE_PROPERTIES, OnCloseProperties)
    ON_MESSAGE(WM_VIEW_PICK_OBJECT, OnPickObject)
    ON_COMMAND(CHyperView::CmdProperties, OnProperties)
    ON_MESSAGE(WM_VIEW_PROPERTIES_UNDO, OnPropertiesUndo)
    ON_MESSAGE(WM_VIEW_SET_LAYER, OnSetCurrentLayer)
    ON_MESSAGE(WM_VIEW_DELETE_OBJECT, OnDeleteObjectMessage)
    ON_MESSAGE(WM_VIEW_OVERLAP, OnOverlapMessage)
    ON_MESSAGE(WM_VIEW_ROTATE, OnRotateMessage)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_COMMAND(CmdGrid, OnGrid)
    ON_UPDATE_COMMAND_UI(CmdGrid, OnUpdateGrid)
    ON_COMMAND(CmdGridSettings, OnGridSettings)
    ON_UPDATE_COMMAND_UI(CmdGridSettings, OnUpdateEditMode)
    ON_COMMAND(CmdUndo, OnEditUndo)
    ON_UPDATE_COMMAND_UI(CmdUndo, OnUpdateEditUndo)
    ON_COMMAND(CmdRedo, OnEditRedo)
    ON_UPDATE_COMMAND_UI(CmdRedo, OnUpdateEditRedo)
    ON_COMMAND(CmdDelete, OnEditDelete)
    ON_UPDATE_COMMAND_UI(CmdDelete, OnUpdateEditDelete)
    ON_COMMAND(CmdObjects, OnObjects)
    ON_UPDATE_COMMAND_UI(CmdObjects, OnUpdateObjects)
END_MESSAGE_MAP()

CHyperView::CHyperView()
    : m_textEdit(std::make_unique<CHyperTextEdit>())
{
    for (int step : kZoomSteps)
        m_zoomTable.Add(static_cast<DWORD>(step));
    // A new view starts pasting at the last paste position kept in the view settings.
    m_pasteOffset = GetViewSettings().m_lastPastePosition;
    // The high word holds the current index. At this point it is still -1, so the snapshot is
    // 0xFFFF0000: high word 0xFFFF, low word 0.
    m_selectionSnapshot = static_cast<DWORD>(m_currentIndex) << 16;
}

CHyperView::~CHyperView()
{
    // The dialog's lists go first, while the objects they edit still exist; only then are the
    // selection and the undo records freed.
    ReleasePropertyDialog();
    m_selection.RemoveAll();
    EmptyRegroupMemory();
    delete m_undo;
    delete m_redo;
    DeleteRecords(m_olderUndo);
    DeleteRecords(m_olderRedo);
}

namespace {

// A blank name counts as none: such an object takes its type name and the lowest number no other
// object uses. The names in use are gathered once, and only when some object needs one, so a page
// of many unnamed objects opens as fast as a named one and a named page holds no copy of its names.
// Returns whether any object was named.
BOOL NameBlankObjects(CHyperRunView& view)
{
    const auto& objects = view.GetObjects();
    const auto blank = [&view](INT_PTR i) { return IsScriptBlank(view.GetObjectAtIndex(i)->GetCode()); };
    // The name set is built only when a blank object exists, so a fully named page costs one scan
    // and no set.
    INT_PTR first = 0;
    while (first < objects.GetSize() && !blank(first))
        ++first;
    if (first == objects.GetSize())
        return FALSE;
    // Every object's current name is reserved, so a generated name never repeats an existing one.
    std::unordered_set<std::string> used;
    for (INT_PTR i = 0; i < objects.GetSize(); ++i)
        used.insert(static_cast<LPCTSTR>(view.GetObjectAtIndex(i)->Code));
    // For each type name, the number to try next. A later object of the same type resumes from
    // there instead of probing again from 1.
    std::unordered_map<std::string, int> next;
    for (INT_PTR i = first; i < objects.GetSize(); ++i) {
        CHyperOb* object = view.GetObjectAtIndex(i);
        if (!blank(i))
            continue;
        const std::string base = static_cast<LPCTSTR>(object->GetTypeName());
        int& n = next.try_emplace(base, 1).first->second;
        CString candidate;
        // Counts up until a name is free; the insert also reserves it. With Button1 taken and two
        // blank buttons, the first tries 1, then gets Button2 with n left at 2; the second tries 2
        // and gets Button3.
        for (;; ++n) {
            candidate.Format("%s%d", base.c_str(), n);
            if (used.insert(static_cast<LPCTSTR>(candidate)).second)
                break;
        }
        object->Code = candidate;
    }
    return TRUE;
}

} // namespace

void CHyperView::Serialize(CArchive& archive)
{
    // Storing writes through the base class unchanged; only loading rebuilds the view's own state.
    if (archive.IsStoring()) {
        CNotesView::Serialize(archive);
        return;
    }
    // Everything that points into the old objects is dropped before they are deleted and the
    // archive reads new ones.
    m_selection.RemoveAll();
    EmptyRegroupMemory();
    GetObjects().DeleteAll();
    m_currentIndex = -1;
    m_classCounters.RemoveAll();
    CNotesView::Serialize(archive);
    // The highest group id never falls below any loaded object's GroupID. It is not reset first,
    // so it also keeps the value it had before the load.
    for (int i = 0; i < GetObjects().GetSize(); ++i)
        m_highestGroupId = std::max(m_highestGroupId, GetObjectAtIndex(i)->GroupID);
    // Names given on load make the document modified, so they are written back on the next save.
    if (NameBlankObjects(*this) && GetDocument())
        GetDocument()->SetModifiedFlag(TRUE);
}

CHyperFrame* CHyperView::GetHyperFrame() const
{
    // Null when the parent frame is not a CHyperFrame.
    return dynamic_cast<CHyperFrame*>(GetParentFrame());
}

BOOL CHyperView::IsFrameMainView() const
{
    CHyperFrame* frame = GetHyperFrame();
    return frame && frame->GetFirstView() == this;
}

CHyperFrameOb* CHyperView::GetFrameObject() const
{
    CHyperFrame* frame = GetHyperFrame();
    // Without a CHyperFrame the run view's own frame object is used.
    return frame ? frame->GetFrameObject() : CHyperRunView::GetFrameObject();
}

void CHyperView::GetObjectTypeName(CString& out, const CHyperOb* object) const
{
    out = object->GetTypeName();
}

void CHyperView::GetClassDisplayName(CString& out, const CRuntimeClass* runtimeClass) const
{
    const int toolId = GetToolIdForClass(runtimeClass);
    CString command;
    // The tool's command string is loaded, and the text after its first newline is the display
    // name; a string with no newline is used whole. If there is no tool or no string, the runtime
    // class name is used.
    if (toolId >= 0 && command.LoadString(static_cast<UINT>(toolId))) {
        const int newline = command.Find('\n');
        out = newline >= 0 ? command.Mid(newline + 1) : command;
        return;
    }
    out = runtimeClass->m_lpszClassName;
}

void CHyperView::DetachFromSettings()
{
    CHyperRunView::DetachFromSettings();
    // The dialog is released before the selection and current index it reflects are cleared.
    ReleasePropertyDialog();
    m_selection.RemoveAll();
    m_currentIndex = -1;
    EmptyRegroupMemory();
    PushUndo(nullptr, FALSE);
    PushRedo(nullptr);
}

void CHyperView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    CHyperRunView::OnUpdate(sender, hint, hintObject);
    // A null sender marks an update not sent by another view, such as the one OnSetCurrentLayer
    // makes; only those redraw the rulers.
    if (!sender)
        InvalidateRulers();
}

void CHyperView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    CNotesView::OnBeginPrinting(dc, info);
    CHyperFrame* frame = GetHyperFrame();
    // Acts only for print preview, and only once: the saved flag keeps a second call from
    // overwriting the first placement.
    if (!info || !info->m_bPreview || !frame || m_framePlacementSaved)
        return;
    // GetWindowPlacement requires the length field to be set before the call; the frame is
    // maximised only if the placement was read.
    m_savedFramePlacement.length = sizeof(m_savedFramePlacement);
    m_framePlacementSaved = frame->GetWindowPlacement(&m_savedFramePlacement);
    if (m_framePlacementSaved)
        frame->ShowWindow(SW_SHOWMAXIMIZED);
}

void CHyperView::OnEndPrinting(CDC* dc, CPrintInfo* info)
{
    CHyperFrame* frame = GetHyperFrame();
    if (m_framePlacementSaved && frame)
        frame->SetWindowPlacement(&m_savedFramePlacement);
    // The flag is cleared even without a frame, so the next preview saves afresh.
    m_framePlacementSaved = FALSE;
    CNotesView::OnEndPrinting(dc, info);
}

// Windows made by the frame's view factory do not pass through Create, which registers the
// tools; the editing view makes sure it has them.
int CHyperView::OnCreate(LPCREATESTRUCT cs)
{
    if (CHyperRunView::OnCreate(cs) == -1)
        return -1;
    // Registers the tools only when none are registered, so a view made through Create does not
    // register them twice.
    if (m_toolRegistry.IsEmpty())
        RegisterTools();
    RegisterDropTarget();
    return 0;
}

void CHyperView::OnInitialUpdate()
{
    CNotesView::OnInitialUpdate();
    CHyperFrame* frame = GetHyperFrame();
    // The frame's first view is not listed again, and a view already among the further views is
    // skipped, so repeated initial updates add it only once.
    if (!frame || frame->GetFirstView() == this)
        return;
    for (INT_PTR i = 0; i < frame->GetFurtherViews().GetSize(); ++i)
        if (frame->GetFurtherViews().GetAt(i) == this)
            return;
    frame->AddView(this);
}

BOOL CHyperView::IsCurrentLayerEditable() const
{
    CHyperViewOb* page = GetPageObject();
    CLayerFmt* layers = page ? page->GetLayerList() : nullptr;
    // With no page or no layer list every layer counts as editable; otherwise the current layer
    // must be both visible and unlocked.
    if (!layers)
        return TRUE;
    const int current = layers->GetCurrentLayerId();
    return layers->IsLayerVisible(current) && !layers->IsLayerLocked(current);
}

BOOL CHyperView::IsPointListTool(UINT) const
{
    return FALSE;
}

// CUndoSource: what a snapshot copies.
CHyperViewOb* CHyperView::GetUndoPageObject() const
{
    return GetPageObject();
}

CHyperFrameOb* CHyperView::GetUndoFrameObject() const
{
    return GetFrameObject();
}

const CHyperObArray& CHyperView::GetUndoObjects() const
{
    return GetObjects();
}

const CHyperObArray& CHyperView::GetUndoSelection() const
{
    return m_selection;
}

int CHyperView::GetUndoCurrentIndex() const
{
    return m_currentIndex;
}

void CHyperView::RefreshAfterRestore()
{
    GetShellServices().PageObjectReplaced(this);
}

BOOL CHyperView::GetDefaultColors(COLORREF* back, COLORREF* fore) const
{
    if (!m_useObjectDefaults)
        return FALSE;
    *back = m_defaultBackColor;
    *fore = m_defaultForeColor;
    return TRUE;
}

BOOL CHyperView::GetDefaultPen(PenDefaults* defaults) const
{
    if (!m_useObjectDefaults)
        return FALSE;
    *defaults = {m_defaultPenWidth, m_defaultPenStyle, m_defaultHatchStyle, m_defaultShadowStyle};
    return TRUE;
}

CObjectHost::HandleColors CHyperView::GetHandleColors() const
{
    // Takes tracker colours 0, 1, 2 and 4; entry 3 is not passed on.
    return {m_trackerColors[0], m_trackerColors[1], m_trackerColors[2], m_trackerColors[4]};
}

void CHyperView::AddToSelection(CHyperBaseOb* object)
{
    // When the selection is empty, the current object joins first, so clicking a second object
    // turns a single current object into a selection of two. Duplicates are not added.
    if (m_selection.GetSize() == 0 && GetCurrentObject() && GetCurrentObject() != object)
        m_selection.Add(GetCurrentObject());
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
        if (m_selection.GetAt(i) == object)
            return;
    m_selection.Add(object);
}

// A scrolled page keeps its zoom consistent with the new window size.
int CHyperView::OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message)
{
    return MouseActivate(desktop, hitTest, message);
}

void CHyperView::OnSize(UINT type, int cx, int cy)
{
    CHyperRunView::OnSize(type, cx, cy);
    const CPoint scrolled = GetScrollPosition();
    // The zoom is applied again only when the view is mapped and scrolled away from the origin.
    if (GetMapMode() != 0 && (scrolled.x > 0 || scrolled.y > 0))
        SetZoom(m_zoom);
}

LRESULT CHyperView::OnSetZoomMessage(WPARAM, LPARAM lParam)
{
    SetZoom(static_cast<int>(lParam));
    return 0;
}

LRESULT CHyperView::OnPropertiesUndo(WPARAM, LPARAM)
{
    PushUndo(new CUndoRecord(this, UndoProperties), FALSE);
    return 0;
}

LRESULT CHyperView::OnSetCurrentLayer(WPARAM, LPARAM lParam)
{
    CHyperViewOb* page = GetPageObject();
    CLayerFmt* layers = page ? page->GetLayerList() : nullptr;
    const int index = layers ? layers->FindLayerIndex(static_cast<int>(lParam)) : -1;
    // An unknown id gives -1, and so does a missing layer list, which keeps it from being
    // dereferenced. Choosing the layer already current does nothing.
    if (index < 0 || index == layers->GetCurrentIndex())
        return 0;
    layers->SetCurrentIndex(index);
    if (IsMapped())
        UpdateScrollSizes(page->GetScrollWidth(), page->GetScrollHeight());
    // If the new layer cannot be edited, or other layers are locked, the selection is cleared and
    // the frame is switched to the Select tool.
    if (!IsCurrentLayerEditable() || layers->GetLockOthers()) {
        ClearSelection(FALSE);
        if (CHyperFrame* frame = GetHyperFrame())
            frame->SendMessage(WM_COMMAND, ToolSelect);
    }
    OnUpdate(nullptr, 0, nullptr);
    return 0;
}

LRESULT CHyperView::OnDeleteObjectMessage(WPARAM, LPARAM lParam)
{
    // A pointer in lParam joins the batch; zero only flushes what PostDeleteObject queued.
    if (lParam)
        m_postedDeletes.push_back(reinterpret_cast<CObject*>(lParam));
    DeletePosted();
    return 0;
}

// The pointers are only trusted once found on this page. However many connectors let go at once,
// they go in one pass over the page.
void CHyperView::DeletePosted()
{
    // The batch is emptied before deleting, so an object that asks during DeleteTargets starts a
    // new batch and a new message.
    const std::vector<CObject*> posted = std::exchange(m_postedDeletes, {});
    if (posted.empty())
        return;
    // A pointer no longer among the page's objects, for example one already deleted, is skipped.
    const CPointerIndex onPage(GetObjects().GetData(), static_cast<size_t>(GetObjects().GetSize()));
    CObArray targets;
    for (CObject* object : posted)
        if (onPage.Contains(object))
            targets.Add(object);
    if (targets.IsEmpty())
        return;
    CObArray refused;
    DeleteTargets(targets, refused);
    // The current index is cleared only when something was deleted and no multiple selection
    // remains.
    if (refused.GetSize() < targets.GetSize() && m_selection.GetSize() == 0)
        m_currentIndex = -1;
    NotifyChanged(FALSE);
}

CUndoRecord* CHyperView::CreateUndoRecord(UINT commandId)
{
    // Null while undo recording is off.
    return m_recordUndo ? new CUndoRecord(this, commandId) : nullptr;
}

void CHyperView::PostDeleteObject(CHyperBaseOb* object)
{
    if (!GetSafeHwnd())
        return;
    // Only the first request of a batch posts the message; later ones join the vector until the
    // message arrives.
    if (m_postedDeletes.empty())
        PostMessage(WM_VIEW_DELETE_OBJECT, 0, 0);
    m_postedDeletes.push_back(object);
}

BOOL CHyperView::DeleteObjectFromPage(CHyperBaseOb* object)
{
    const int index = FindObjectIndex(object);
    // An object not on the page returns FALSE without calling DeleteObject.
    return index >= 0 && DeleteObject(index);
}

LRESULT CHyperView::OnOverlapMessage(WPARAM, LPARAM)
{
    return 0;
}

void CHyperView::OnEditDelete()
{
    // With the ink layer on, Delete takes the selected ink.
    if (IsInkEnabled())
        return CNotesView::OnEditDelete();
    // Outside edit mode Delete does nothing; the selection, or else the current object, is what
    // goes.
    if (!m_editMode)
        return;
    CObArray targets;
    if (m_selection.GetSize() > 0)
        targets.Copy(m_selection);
    else if (GetCurrentObject())
        targets.Add(GetCurrentObject());
    CObArray refused;
    CUndoRecord* record = nullptr;
    // A record is asked of DeleteTargets only while recording. When none is made, a plain Delete
    // record is pushed instead.
    DeleteTargets(targets, refused, m_recordUndo ? &record : nullptr);
    // When every target refused, and also when there were no targets, no undo step is pushed and
    // the selection is unchanged.
    if (refused.GetSize() == targets.GetSize())
        return;
    PushUndo(record ? record : new CUndoRecord(this, UndoDelete), FALSE);
    m_currentIndex = -1;
    m_selection.RemoveAll();
    // Objects that refused stay selected.
    m_selection.Copy(refused);
    // The first refused object becomes current. A single refusal leaves only that current object,
    // with no selection; two or more stay selected. For example, with three targets and one
    // refusal, the current index is that object's index and the selection is empty.
    if (refused.GetSize() > 0)
        m_currentIndex = FindObjectIndex(refused.GetAt(0));
    if (refused.GetSize() == 1)
        m_selection.RemoveAll();
    NotifyChanged(FALSE);
    RefreshSelection();
}

void CHyperView::OnUpdateEditDelete(CCmdUI* cmdUI)
{
    // Enabled only in edit mode with a current object; the notes view then updates the same
    // command UI.
    cmdUI->Enable(m_editMode && GetCurrentObject() != nullptr);
    CNotesView::OnUpdateEditDelete(cmdUI);
}
