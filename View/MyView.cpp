/*
 * Sets up the catalogue view for the program's pages. The constructor sets grid, paste and undo
 * defaults, and a fixed table binds each drawing tool to the class that creates its objects. A new
 * object's picture comes from a dropped file or from the property dialog. A file-wide pointer to
 * the page activated last lets the host bring back its panes when one page takes over from
 * another. CollectTargets chooses whether commands act on the selection or on the whole page.
 */
#include "View/MyView.h"

#include "View/HyperTextEdit.h"
#include "View/MainViewHost.h"
#include "View/ViewPropertyDialog.h"
#include "objects/GenViewOb.h"
#include "objects/ViewSettings.h"
#include "imaging/ExtDib.h"
#include "objects/kinds/ArcGen.h"
#include "objects/kinds/BitmapGen.h"
#include "objects/kinds/BorderGen.h"
#include "objects/kinds/CircleGen.h"
#include "objects/kinds/HiliteGen.h"
#include "objects/kinds/HyperOleGen.h"
#include "objects/kinds/ConnectGen.h"
#include "objects/kinds/LineGen.h"
#include "objects/kinds/PolyLineGen.h"
#include "objects/kinds/RTFGen.h"
#include "objects/kinds/RectGen.h"
#include "objects/kinds/ShapeGen.h"
#include "objects/kinds/SoundGen.h"
#include "objects/kinds/StickyGen.h"
#include "objects/kinds/TextGen.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/WinApp.h"

#include <memory>

IMPLEMENT_DYNCREATE(CMyView, CCatView)

BEGIN_MESSAGE_MAP(CMyView, CCatView)
    ON_WM_DESTROY()
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(CmdBirdsEye, OnBirdsEye)
    ON_WM_LBUTTONDBLCLK()
    ON_COMMAND(CmdUpdateLayout, OnUpdateLayout)
    ON_UPDATE_COMMAND_UI(CmdUpdateLayout, OnUpdateUpdateLayout)
    ON_COMMAND(CmdHiliteShape, OnHiliteShape)
    ON_UPDATE_COMMAND_UI(CmdHiliteShape, OnUpdateHiliteShape)
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(WM_CONTEXTMENU, OnContextMenuKey)
    ON_COMMAND(CmdSpellCheck, OnSpellCheck)
    ON_UPDATE_COMMAND_UI(CmdSpellCheck, OnUpdateSpellCheck)
    ON_COMMAND(CmdAlarmCheck, OnAlarmCheck)
    ON_COMMAND(CmdAlarmsOff, OnAlarmsOff)
    ON_COMMAND(CmdLanguage, OnLanguage)
    ON_COMMAND(CmdLanguageDictionaries, OnLanguageDictionaries)
    ON_COMMAND(CmdOtherDictionaries, OnOtherDictionaries)
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_COMMAND(CmdOptions, OnOptions)
    ON_WM_TIMER()
    ON_COMMAND(CmdHelpContents, OnHelpContents)
    ON_WM_DROPFILES()
    ON_COMMAND(CMyView::CmdSaveAsWebsite, OnSaveAsWebsite)
    ON_COMMAND(CMyView::CmdExportGraphic, OnExportGraphic)
    ON_COMMAND(CMyView::CmdExportPdf, OnExportPdf)
    ON_UPDATE_COMMAND_UI(CMyView::CmdSaveAsWebsite, OnUpdateExport)
    ON_UPDATE_COMMAND_UI(CMyView::CmdExportGraphic, OnUpdateExport)
    ON_UPDATE_COMMAND_UI(CMyView::CmdExportPdf, OnUpdateExport)
    ON_COMMAND(CMyView::CmdMailForRevision, OnMailForRevision)
    ON_UPDATE_COMMAND_UI(CMyView::CmdMailForRevision, OnUpdateMailForRevision)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kGridAndSnap = 6;
// The constructor uses this packed value as the grid step and splits it with LOWORD and HIWORD, so
// the first paste position is (10, 10).
constexpr DWORD kGridStep10 = 0x000A000A;
// These three are passed unchanged to the property-dialog factory in CreatePropertyDialog.
constexpr UINT kListTemplate = 163;
constexpr int kListTabs = 2;
constexpr UINT kNormalCaption = 8012;

// Maps a tool command to a captureless function that yields the class RegisterTools binds to it.
struct ToolEntry {
    UINT toolId;
    CRuntimeClass* (*runtimeClass)();
};

// ToolLine and ToolPolyline both map to CLineGen.
constexpr ToolEntry kTools[] = {
    {CMyView::ToolConnector, [] { return RUNTIME_CLASS(CConnectGen); }},
    {CMyView::ToolGraphic, [] { return RUNTIME_CLASS(CShapeGen); }},
    {CMyView::ToolText, [] { return RUNTIME_CLASS(CTextGen); }},
    {CMyView::ToolNote, [] { return RUNTIME_CLASS(CStickyGen); }},
    {CMyView::ToolRTFNote, [] { return RUNTIME_CLASS(CRTFGen); }},
    {CMyView::ToolSoundNote, [] { return RUNTIME_CLASS(CSoundGen); }},
    {CMyView::ToolHilite, [] { return RUNTIME_CLASS(CHiliteGen); }},
    {CMyView::ToolLine, [] { return RUNTIME_CLASS(CLineGen); }},
    {CMyView::ToolFreehand, [] { return RUNTIME_CLASS(CPolyLineGen); }},
    {CMyView::ToolPolyline, [] { return RUNTIME_CLASS(CLineGen); }},
    {CMyView::ToolRectangle, [] { return RUNTIME_CLASS(CBorderGen); }},
    {CMyView::ToolEllipse, [] { return RUNTIME_CLASS(CCircleGen); }},
    {CMyView::ToolArc, [] { return RUNTIME_CLASS(CArcGen); }},
    {CMyView::ToolBitmap, [] { return RUNTIME_CLASS(CBitmapGen); }},
    {CMyView::ToolOleObject, [] { return RUNTIME_CLASS(CHyperOleGen); }},
    {CMyView::ToolFrame, [] { return RUNTIME_CLASS(CRectGen); }},
};

// The page view activated last; null while none is active. A page activated after another one
// or after none brings back the panes. Switching documents activates the new page alone.
const CMyView* g_lastActivated = nullptr;

} // namespace

CMyView::CMyView()
{
    m_pageFlags = kGridAndSnap;
    m_gridStep = kGridStep10;
    CViewSettings& settings = GetViewSettings();
    settings.m_lastPastePosition = {LOWORD(kGridStep10), HIWORD(kGridStep10)};
    settings.m_selectTrackFlags[1] = 1;
    settings.m_thumbnailSwitch = 0;
    settings.m_reserved = 0;
    // In stack mode PushUndo trims the older records to this many, and m_undo holds one more, so
    // GetUndoCount tops out at 11.
    settings.m_undoLevels = 10;
    m_showSnapPoints = TRUE;
    PassSpellOptions();
    // A null instance loads the shared system hand cursor.
    m_handCursor = ::LoadCursor(nullptr, IDC_HAND);
}

CMyView::~CMyView()
{
    StoreSpellOptions();
    // A later page at the same address is another one.
    if (g_lastActivated == this)
        g_lastActivated = nullptr;
}

CHyperViewOb* CMyView::CreatePageObject()
{
    SetPageObject(new CGenViewOb);
    return m_pageObject;
}

void CMyView::RegisterTools()
{
    // Each entry's function is called to get its class, and the sixteen tools are bound in table
    // order.
    for (const ToolEntry& entry : kTools)
        SetToolClass(entry.toolId, entry.runtimeClass());
}

// A dropped file is the picture; otherwise the Edit Bitmap dialog of the view's property dialog
// lets the user load, paste, edit or clear it, with its preview.
CObjectHost::PictureEdit CMyView::EditPicture(CObject* picture)
{
    // Anything that is not a CExtDib, including null, yields NoEditor.
    auto* dib = dynamic_cast<CExtDib*>(picture);
    if (!dib)
        return PictureEdit::NoEditor;
    // A pending dropped file is used instead of the dialog, and a failed load counts as Cancelled
    // rather than NoEditor.
    if (!m_droppedPicture.IsEmpty())
        return dib->Load(m_droppedPicture, CExtDib::Embedded, TRUE) ? PictureEdit::Taken : PictureEdit::Cancelled;
    std::unique_ptr<CViewPropertyDialog> dialog(CreatePropertyDialog());
    if (!dialog)
        return PictureEdit::NoEditor;
    if (!dialog->EditPicture(dib, this))
        return PictureEdit::Cancelled;
    // The new object takes the picture's size when it is first drawn: all of it is drawn then.
    Invalidate();
    return PictureEdit::Taken;
}

CViewPropertyDialog* CMyView::CreatePropertyDialog()
{
    PropertyDialogFactory factory = GetPropertyDialogFactory();
    // With no factory registered there is no dialog, so EditPicture reports NoEditor.
    return factory ? factory(this, kListTemplate, kListTabs, kNormalCaption) : nullptr;
}

void CMyView::OnInitialUpdate()
{
    CCatView::OnInitialUpdate();
    DragAcceptFiles(TRUE);
    OnAlarmListChanged();
}

void CMyView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    if (!activate) {
        // After a deactivation, the next activation of any page, this one included, brings the
        // panes back.
        g_lastActivated = nullptr;
    } else if (g_lastActivated != this && deactiveView) {
        GetMainViewHost().RestorePanes(this);
        g_lastActivated = this;
    }
    CCatView::OnActivateView(activate, activateView, deactiveView);
}

// The objects of the page when the whole page is asked for or nothing is selected, else the
// selection (the primary object alone when it is the only one).
void CMyView::CollectTargets(CObArray& out) const
{
    CHyperOb* current = GetCurrentObject();
    // With m_wholePage off, a selection of 3 gives all 3. A single selected object gives the
    // current object when there is one, else that object. An empty selection with no current
    // object gives every object of the page.
    if (!m_wholePage && m_selection.GetSize() > 1)
        out.Copy(m_selection);
    else if (!m_wholePage && (current || m_selection.GetSize() == 1))
        out.Add(current ? current : m_selection.GetAt(0));
    else
        out.Copy(GetObjects());
}
