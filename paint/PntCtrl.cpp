// The paint control's state: construction, the window class, notifications, tools,
// colours and the text settings.
#include "paint/PntCtrl.h"

#include "objects/ShellServices.h"
#include "platform/core/Exception.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"

#include <array>

// Lets the framework create the control from its runtime class, pairing with DECLARE_DYNCREATE in
// the header.
IMPLEMENT_DYNCREATE(CPntCtrl, CWnd)

const ColourTableEntry g_PaintColours[16] = {
    {0x000000, "Black"},        {0xFFFFFF, "White"},      {0xFF0000, "Blue"},         {0x00FF00, "Bright green"},
    {0xFFFF00, "Cyan"},         {0x0000FF, "Red"},        {0xFF00FF, "Magenta"},      {0x00FFFF, "Yellow"},
    {0x800000, "Dark Blue"},    {0x008000, "Dark Green"}, {0x808000, "Dark Cyan"},    {0x000080, "Dark red"},
    {0x800080, "Dark Magenta"}, {0x008080, "Dark yellow"}, {0x808080, "Grey - 50%"}, {0xC0C0C0, "Light grey"}};

namespace {

// Indexed by the Mode value: entry 0 is ModeNone, and the 17 entries cover ModeNone through
// ModeFilledEllipse. GetModeDescription passes the entry through the shell's language text before
// it is shown.
constexpr std::array<const char*, 17> kModeTexts = {
    "",
    "Adjusts the selection rectangle for the image.",
    "Drag and drop the selected area within the image.",
    "Increases or decreases the magnification of the image.",
    "Fills an area.",
    "Draws using a pen with the current width.",
    "Erases using an eraser with the current width.",
    "Select a colour from the image",
    "Draws a line using the current pen width and colour.",
    "Draws text using the current pen colour.",
    "Paints with the airbrush in the current colour.",
    "Draws a rectangle using the current pen width and colour.",
    "Draws a rounded rectangle using the current pen width and colour.",
    "Draws an ellipse using the current pen width and colour.",
    "Draws a filled rectangle using the current pen width and colour.",
    "Draws a filled rounded rectangle using the current pen width and colour.",
    "Draws a filled ellipse using the current pen width and colour.",
};
// The string resource that RestoreIdleStatus puts back in the frame's status bar when the control
// is destroyed.
constexpr UINT kIdleStatusText = 57345;

// Registers the class at most once per process, because GetClassInfo finds it after the first
// time, so every CPntCtrl constructor can call this safely.
void RegisterPaintClass()
{
    WNDCLASS wc{};
    if (::GetClassInfo(AfxGetInstanceHandle(), CPntCtrl::ClassName, &wc))
        return;
    // CS_DBLCLKS lets double clicks reach the window, and the redraw styles repaint the whole
    // client area on every resize.
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    // A system colour index plus one is the Win32 convention for using that system colour as the
    // class brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = CPntCtrl::ClassName;
    // This throws out of the CPntCtrl constructor, so a failed registration means the control is
    // never constructed.
    if (!::RegisterClass(&wc))
        AfxThrowResourceException();
}

} // namespace

BEGIN_MESSAGE_MAP(CPntCtrl, CWnd)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_SETFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CPntCtrl::CPntCtrl()
{
    // The class must exist before any Create call that names CPntCtrl::ClassName.
    RegisterPaintClass();
    // A default-constructed list iterator cannot be compared with end(), so the undo position must
    // be set before any undo call reads it.
    m_pUndoPos = m_UndoList.end();
    LoadCursors();
    // The canvas is still empty here, so the selection starts as a 0 by 0 rectangle; Refresh
    // widens it once a picture is loaded.
    m_rcSelection = WholeImage();
    // The text font starts as a copy of the stock system font, so m_Font owns its own handle and
    // SetTextFont can delete it without deleting a stock object.
    LOGFONT font{};
    CFont::FromHandle(static_cast<HFONT>(::GetStockObject(SYSTEM_FONT)))->GetLogFont(&font);
    m_Font.CreateFontIndirect(&font);
}

CPntCtrl::~CPntCtrl() = default;

void CPntCtrl::LoadCursors()
{
    // Seven consecutive resources from FirstCursorId fill m_Cursors, matching the indexes 0 to 6
    // that cursorIndex returns. A cursor that fails to load stays null, and OnSetCursor then uses
    // the cross cursor instead.
    for (UINT i = 0; i < 7; ++i)
        m_Cursors[i] = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(FirstCursorId + i));
}

UINT CPntCtrl::ImageChangedCode()
{
    // The function-local static registers the string once. The same string always yields the same
    // code in the session, so every window and module agrees on it.
    static const UINT code = ::RegisterWindowMessage("_PAINT_CONTROL_IMAGE_CHANGED_");
    return code;
}

UINT CPntCtrl::ZoomChangedCode()
{
    static const UINT code = ::RegisterWindowMessage("_PAINT_CONTROL_MAG_CHANGED_");
    return code;
}

UINT CPntCtrl::ColourSampledCode()
{
    static const UINT code = ::RegisterWindowMessage("_PAINT_CONTROL_COLOUR_SAMPLER");
    return code;
}

UINT CPntCtrl::ModeChangedCode()
{
    static const UINT code = ::RegisterWindowMessage("_PAINT_CONTROL_MODE_CHANGED");
    return code;
}

// Does nothing before the window exists. The message goes to the owner, or to the parent when
// there is no owner.
void CPntCtrl::Notify(UINT code)
{
    if (!m_hWnd)
        return;
    CWnd* receiver = GetOwner() ? GetOwner() : GetParent();
    if (!receiver || !receiver->GetSafeHwnd())
        return;
    NMHDR header{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), code};
    // SendMessage returns only after the receiver has handled the message, so the NMHDR on the
    // stack stays valid throughout. wParam carries the control ID, as WM_NOTIFY expects.
    receiver->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&header));
}

void CPntCtrl::NotifyImageChanged() { Notify(ImageChangedCode()); }
void CPntCtrl::NotifyZoomChanged() { Notify(ZoomChangedCode()); }
void CPntCtrl::NotifyColourSampled() { Notify(ColourSampledCode()); }

CString CPntCtrl::GetModeDescription(int mode) const
{
    // An unknown mode gives an empty string, so SetMode with such a mode clears the status text.
    if (mode < 0 || mode >= static_cast<int>(kModeTexts.size()))
        return CString();
    return GetShellServices().GetLanguageText(kModeTexts[static_cast<size_t>(mode)]);
}

void CPntCtrl::SetStatusText(const CString& text)
{
    // Status text only reaches a main window that is a CFrameWnd; in any other host it is dropped.
    // The method is virtual, so subclasses can send it elsewhere.
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (frame && frame->GetSafeHwnd())
        frame->SetMessageText(text);
}

void CPntCtrl::RestoreIdleStatus()
{
    CString idle;
    idle.LoadString(kIdleStatusText);
    SetStatusText(idle);
}

// Order matters here. Text state and the selection are reset first. The shown flag saved on
// entering Select or Text is restored when leaving them, and is saved again when entering them.
// For example, with the selection hidden, switching to Select saves FALSE and shows it; switching
// on to Pencil hides it again. m_nPrevMode lets the sampler return to the tool it interrupted.
void CPntCtrl::SetMode(int mode)
{
    m_bTextActive = FALSE;
    m_strText.Empty();
    ClearTextBar();
    ResetSelection();
    const bool selectionTool = m_nMode == ModeSelect || m_nMode == ModeText;
    if (selectionTool)
        m_bSelectionShown = m_bSavedSelectionShown;
    m_nPrevMode = m_nMode;
    m_nMode = mode;
    SetStatusText(GetModeDescription(mode));
    if (mode == ModeSelect || mode == ModeText) {
        m_bSavedSelectionShown = m_bSelectionShown;
        m_bSelectionShown = TRUE;
    }
    if (m_hWnd)
        Invalidate();
    // The mode-changed notification goes out even when there is no text bar. Without a text bar,
    // m_bTextActive stays FALSE, so SetText only stores the string.
    Notify(ModeChangedCode());
    if (!m_TextBar)
        return;
    if (mode == ModeText) {
        m_TextBar->Show();
        m_bTextActive = TRUE;
    } else {
        m_TextBar->Hide();
    }
}

void CPntCtrl::SetForegroundColour(COLORREF colour)
{
    m_crForeground = colour;
    // Redraws the pending text in the new colour. The explicit copy keeps the argument independent
    // of m_strText, which SetText overwrites.
    if (m_nMode == ModeText)
        SetText(CString(m_strText));
}

void CPntCtrl::SetTransparencyColour(COLORREF colour)
{
    m_crTransparent = colour;
    // Nothing is repainted or notified while transparency is off or the window does not exist yet.
    if (m_bTransparencyOn && m_hWnd) {
        Invalidate();
        // What the picture shows changed: previews of it follow.
        NotifyImageChanged();
    }
}

void CPntCtrl::EnableTransparency(BOOL on)
{
    m_bTransparencyOn = on;
    if (m_hWnd)
        Invalidate();
}

void CPntCtrl::ShowSelection(BOOL show)
{
    m_bSelectionShown = show;
    if (m_hWnd)
        Invalidate();
}

void CPntCtrl::SetTextFormat(UINT flags)
{
    m_nTextFormat = flags;
    if (m_nMode == ModeText)
        SetText(CString(m_strText));
}

void CPntCtrl::SetTextFont(CFont* font)
{
    LOGFONT logFont{};
    // A null font, or one whose LOGFONT cannot be read, leaves the current font unchanged. The
    // control copies the logical font, so the caller keeps its own CFont.
    if (!font || !font->GetLogFont(&logFont))
        return;
    m_Font.DeleteObject();
    m_Font.CreateFontIndirect(&logFont);
    if (m_nMode == ModeText)
        SetText(CString(m_strText));
}

void CPntCtrl::GetTextLogFont(LOGFONT* font) const { m_Font.GetLogFont(font); }

void CPntCtrl::SetText(const char* text) { SetText(CString(text ? text : "")); }

// Outside active text mode the string is only stored. In active text mode, the previous text is
// first taken back with an undo step that keeps the selection, then the new text gets a fresh undo
// copy and is drawn into the selection. For example, typing "a" then "ab" draws "a", restores the
// picture from before "a", then draws "ab". Empty text leaves the restored picture with no new
// undo copy.
void CPntCtrl::SetText(const CString& text)
{
    if (m_nMode != ModeText || !m_bTextActive) {
        m_strText = text;
        return;
    }
    if (!m_strText.IsEmpty())
        UndoStep(TRUE);
    m_strText = text;
    if (m_strText.IsEmpty())
        return;
    PushUndo();
    DrawTextAt(m_rcSelection);
    SetModified(TRUE);
    if (m_hWnd)
        Invalidate(FALSE);
}

// Takes ownership; replacing the bar destroys the previous one.
void CPntCtrl::SetTextInput(std::unique_ptr<CPntTextInput> input) { m_TextBar = std::move(input); }

void CPntCtrl::ClearTextBar()
{
    if (m_TextBar)
        m_TextBar->ClearText();
}

void CPntCtrl::OnDestroy()
{
    // The idle status is put back before the window goes away.
    RestoreIdleStatus();
    CWnd::OnDestroy();
}

void CPntCtrl::OnUpdateEditUndo(CCmdUI* ui) { ui->Enable(CanUndo()); }
void CPntCtrl::OnUpdateEditRedo(CCmdUI* ui) { ui->Enable(CanRedo()); }
// Cut also uses this update handler, so Cut is enabled exactly when Copy is.
void CPntCtrl::OnUpdateEditCopy(CCmdUI* ui) { ui->Enable(CanCopy()); }
void CPntCtrl::OnUpdateEditPaste(CCmdUI* ui) { ui->Enable(CanPaste()); }
