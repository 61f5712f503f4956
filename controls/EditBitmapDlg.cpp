/*
 * Edits a picture held through a CExtDib pointer the caller owns; the dialog may delete that
 * object and store a new one in its place, so callers must reread the pointer afterwards. The
 * picture's device bitmap stays selected in m_MemDC, and m_sizePicture records its size.
 * SelectPicture swaps the bitmap in after each replacement, OnDrawItem takes it out briefly to
 * draw the preview, and the destructor restores the DC's first bitmap. Copy, paste, load, clear
 * and the compression check end in ReplacePicture, UpdateControls and RedrawPreview.
 * CEditableBitmapDlg adds an Edit button and a double click that pass a copy to the editor
 * function registered with SetBitmapEditor.
 */
#include "controls/EditBitmapDlg.h"

#include "controls/RelativeFileDialog.h"
#include "imaging/ExtDib.h"
#include "imaging/TransparentDraw.h"
#include "objects/ShellServices.h"
#include "objects/ViewSettings.h"
#include "platform/core/StringTable.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/SysColors.h"
#include "platform/ole/Clipboard.h"
#include "platform/ui/DataExchange.h"

#include <array>

namespace {

// Null until SetBitmapEditor is called; EditPicture does nothing while it is null.
BitmapEditorFn g_bitmapEditor = nullptr;

struct FileType {
    const char* key;
    const char* patterns;
};
// Each entry gives one pair of the file chooser's filter: a language key for the description, and
// the patterns.
constexpr std::array<FileType, 14> kFileTypes = {{{"BMP file", "*.bmp;*.dib;*.rle"},
                                                  {"JPEG file", "*.jpg;*.jpeg;*.jif"},
                                                  {"PNG file", "*.png"},
                                                  {"PICT file", "*.pct"},
                                                  {"TIFF file", "*.tif;*.eps"},
                                                  {"TARGA file", "*.tga"},
                                                  {"Windows Metafile", "*.wmf"},
                                                  {"Windows Enhanced Metafile", "*.emf"},
                                                  {"PCX file", "*.pcx"},
                                                  {"Portable Greymap File", "*.pgm"},
                                                  {"Portable Pixmap File", "*.ppm"},
                                                  {"Photoshop File", "*.psd"},
                                                  {"GIF", "*.gif"},
                                                  {"Icon", "*.ico"}}};
// Filter indexes count from 1: the 14 types take 1 to 14, so 15 selects the combined entry
// BuildFilter adds after them.
constexpr DWORD kAllSupportedIndex = 15;
constexpr UINT kAllFilesText = 61441;

CString LoadText(UINT id, const char* fallback)
{
    CString text;
    // The built-in text is used when the string resource is absent.
    return LookupStringResource(id, text) ? text : CString(fallback);
}

} // namespace

void SetBitmapEditor(BitmapEditorFn editor) { g_bitmapEditor = editor; }
BitmapEditorFn GetBitmapEditor() { return g_bitmapEditor; }

BEGIN_MESSAGE_MAP(CEditBitmapDlg, CFlexSizeDialog)
    ON_WM_DRAWITEM()
    ON_WM_ACTIVATE()
    ON_BN_CLICKED(CEditBitmapDlg::IdCopy, CopyPicture)
    ON_BN_CLICKED(CEditBitmapDlg::IdPaste, PastePicture)
    ON_BN_CLICKED(CEditBitmapDlg::IdLoad, LoadPicture)
    ON_BN_CLICKED(CEditBitmapDlg::IdClear, ClearPicture)
    ON_BN_CLICKED(CEditBitmapDlg::IdRle, OnRleClicked)
    ON_BN_CLICKED(CEditBitmapDlg::IdLink, OnLinkClicked)
    ON_CBN_SELCHANGE(CEditBitmapDlg::IdColours, OnColourChanged)
END_MESSAGE_MAP()

CEditBitmapDlg::CEditBitmapDlg(CExtDib** picture, CWnd* view, UINT templateId, CWnd* parent)
    : CFlexSizeDialog(templateId, parent)
    , m_ppPicture(picture)
    , m_pView(view)
{
    // These controls follow the right edge when the dialog widens and keep their vertical place.
    for (UINT id : {UINT(IDOK), UINT(IDCANCEL), 27696u, IdCopy, IdPaste, IdLoad, IdClear, IdRle, IdLink, IdEdit})
        AddFlexControl(id, CFlexHorzConstraint::Move, CFlexVertConstraint::Fixed);
    // The preview takes up all the extra width and height.
    AddFlexControl(IdPreview, CFlexHorzConstraint::Stretch, CFlexVertConstraint::Stretch);
    // These follow the bottom edge and keep their horizontal place.
    for (UINT id : {27722u, 27723u, IdColours})
        AddFlexControl(id, CFlexHorzConstraint::Fixed, CFlexVertConstraint::Move);
    AddFlexControl(IdFileName, CFlexHorzConstraint::Stretch, CFlexVertConstraint::Move);
}

CEditBitmapDlg::~CEditBitmapDlg()
{
    if (!m_MemDC.GetSafeHdc())
        return;
    // Selecting the first bitmap back returns the picture's bitmap, which belongs to the dialog
    // and is deleted unless it is that first bitmap itself.
    HGDIOBJ made = ::SelectObject(m_MemDC.GetSafeHdc(), m_hOldBitmap);
    if (made && made != m_hOldBitmap)
        ::DeleteObject(made);
}

BOOL CEditBitmapDlg::CanCompress() const
{
    const CExtDib* picture = *m_ppPicture;
    // Compression is offered only for a picture of 4 bits per pixel or fewer that has no pack
    // routine.
    return picture && !picture->GetPackRoutine() && picture->GetBitCount() <= 4;
}

BOOL CEditBitmapDlg::OnInitDialog()
{
    CFlexSizeDialog::OnInitDialog();
    const CExtDib* picture = *m_ppPicture;
    // A pack routine means compression is always on; otherwise the check shows whether an in-place
    // picture uses compression.
    if (picture && picture->GetPackRoutine())
        m_bRLE = 1;
    else
        m_bRLE = picture && picture->m_kind == CExtDib::InPlace && picture->UsesCompression();
    m_bLink = picture && picture->m_kind == CExtDib::Linked;
    UpdateControls();
    if (CWnd* rle = GetDlgItem(IdRle))
        rle->EnableWindow(CanCompress());
    CClientDC client(this);
    // The memory DC is made only now, after UpdateControls; m_hOldBitmap keeps the bitmap the DC
    // starts with so it can be put back later.
    m_MemDC.CreateCompatibleDC(&client);
    CBitmap* first = m_MemDC.GetCurrentBitmap();
    m_hOldBitmap = first ? first->GetSafeHandle() : nullptr;
    if (CWnd* preview = GetDlgItem(IdPreview))
        preview->ModifyStyle(SS_TYPEMASK, SS_OWNERDRAW);
    m_Colours.SubclassDlgItem(IdColours, this);
    m_Colours.Fill(TRUE, &GetViewSettings().m_defaultFont, 20);
    // This needs the colour list filled first, and SelectPicture needs the memory DC.
    SelectColour(picture ? picture->m_colour : CExtDib::NoColour);
    SelectPicture();
    return TRUE;
}

void CEditBitmapDlg::DoDataExchange(CDataExchange* dx)
{
    CFlexSizeDialog::DoDataExchange(dx);
    DDX_Text(dx, IdFileName, m_strFileName);
    DDX_Check(dx, IdRle, m_bRLE);
    DDX_Check(dx, IdLink, m_bLink);
}

void CEditBitmapDlg::SelectColour(COLORREF colour)
{
    if (!m_Colours.GetSafeHwnd())
        return;
    int chosen = 0;
    // The last entry with the colour wins; with no match the first entry is chosen.
    for (int i = 0; i < m_Colours.GetCount(); ++i)
        if (static_cast<COLORREF>(m_Colours.GetItemData(i)) == colour)
            chosen = i;
    m_Colours.SetCurSel(chosen);
}

COLORREF CEditBitmapDlg::GetSelectedColour() const
{
    // With no list or no selection the result is NoColour.
    const int index = m_Colours.GetSafeHwnd() ? m_Colours.GetCurSel() : -1;
    return index < 0 ? CExtDib::NoColour : static_cast<COLORREF>(m_Colours.GetItemData(index));
}

// The picture's device bitmap goes into the memory DC; the one it replaces was made for the
// previous picture and is deleted.
void CEditBitmapDlg::SelectPicture()
{
    if (!m_MemDC.GetSafeHdc())
        return;
    CExtDib* picture = *m_ppPicture;
    // Whatever SelectIntoDC returns is taken as the bitmap it displaced from the memory DC.
    CBitmap* previous = picture && picture->m_kind != CExtDib::None ? picture->SelectIntoDC(&m_MemDC, &m_sizePicture)
                                                                    : nullptr;
    HGDIOBJ replaced = previous ? previous->GetSafeHandle() : nullptr;
    // With no picture, or one of kind None, the DC gets its first bitmap back and the size becomes
    // zero.
    if (!previous) {
        m_sizePicture = CSize(0, 0);
        replaced = ::SelectObject(m_MemDC.GetSafeHdc(), m_hOldBitmap);
    }
    // The displaced bitmap was made for the earlier picture, so it is deleted unless it is the
    // DC's first bitmap.
    if (replaced && replaced != m_hOldBitmap)
        ::DeleteObject(replaced);
}

void CEditBitmapDlg::UpdateControls()
{
    const CExtDib* picture = *m_ppPicture;
    const UINT kind = picture ? picture->m_kind : CExtDib::None;
    if (kind == CExtDib::None)
        m_strFileName = LoadText(IdsNone, "(None)");
    else if (kind == CExtDib::InPlace)
        m_strFileName = LoadText(IdsBitmap, "(Bitmap)");
    else
        m_strFileName = picture->m_name;
    // Pushes the file name and both check states into the controls.
    UpdateData(FALSE);
    const auto enable = [this](UINT id, BOOL on) {
        if (CWnd* item = GetDlgItem(static_cast<int>(id)))
            item->EnableWindow(on);
    };
    enable(IdCopy, kind != CExtDib::None);
    enable(IdPaste, ::IsClipboardFormatAvailable(CF_BITMAP));
    enable(IdRle, CanCompress() && kind == CExtDib::InPlace);
    // Linking applies only to a picture that came from a file.
    enable(IdLink, kind == CExtDib::Embedded || kind == CExtDib::Linked);
    // Only the editable variant offers the paint editor.
    if (CWnd* edit = GetDlgItem(IdEdit))
        edit->ShowWindow(SW_HIDE);
}

void CEditBitmapDlg::ReplacePicture(std::unique_ptr<CExtDib> fresh)
{
    CExtDib* old = *m_ppPicture;
    // The new picture inherits the old one's pack routine.
    if (old)
        fresh->SetPackRoutine(old->GetPackRoutine());
    *m_ppPicture = fresh.release();
    SelectPicture();
    delete old;
}

void CEditBitmapDlg::TakeBitmap(CBitmap* bitmap, UINT bitCount)
{
    BITMAP bm{};
    if (!bitmap || !bitmap->GetBitmap(&bm))
        return;
    if (!bitCount)
        bitCount = static_cast<UINT>(bm.bmPlanes * bm.bmBitsPixel);
    const CExtDib* old = *m_ppPicture;
    // The picture is compressed here only when the check is on and the old picture has no pack
    // routine.
    const BOOL compress = m_bRLE && !(old && old->GetPackRoutine());
    auto fresh = std::make_unique<CExtDib>();
    CClientDC client(this);
    if (!fresh->CreateFromBitmap(&client, bitmap, bitCount, compress))
        return;
    fresh->m_kind = CExtDib::InPlace;
    fresh->m_colour = CExtDib::NoColour;
    // A taken bitmap is stored in the document, so linking is switched off.
    m_bLink = 0;
    ReplacePicture(std::move(fresh));
}

void CEditBitmapDlg::Retake(CDib& source)
{
    CDC dc;
    dc.CreateCompatibleDC(&m_MemDC);
    CBitmap* previous = source.SelectIntoDC(&dc, nullptr);
    if (!previous)
        return;
    CBitmap own;
    // The bitmap selected into the temporary DC is attached to own, which deletes it when Retake
    // returns, after TakeBitmap has built the new picture from it; the earlier bitmap is selected
    // back first so the attached one is no longer in a DC.
    own.Attach(dc.GetCurrentBitmap()->GetSafeHandle());
    ::SelectObject(dc.GetSafeHdc(), previous->GetSafeHandle());
    TakeBitmap(&own, source.GetBitCount());
}

void CEditBitmapDlg::PastePicture()
{
    // Reads the check boxes first so that TakeBitmap sees the current compression choice.
    UpdateData(TRUE);
    if (!::OpenClipboard(m_hWnd))
        return;
    // A picture too large or broken to read gives no bitmap at all.
    const HANDLE data = ::GetClipboardData(CF_BITMAP);
    if (data) {
        // The clipboard keeps its bitmap; FromHandle only wraps the handle for reading.
        TakeBitmap(CBitmap::FromHandle(static_cast<HBITMAP>(data)), 0);
        UpdateControls();
        RedrawPreview();
    }
    ::CloseClipboard();
    // The clipboard is closed before the message box appears.
    if (!data)
        MessageBox("The picture on the clipboard cannot be read.", nullptr, MB_OK | MB_ICONEXCLAMATION);
}

void CEditBitmapDlg::CopyPicture()
{
    CExtDib* picture = *m_ppPicture;
    CDC dc;
    dc.CreateCompatibleDC(&m_MemDC);
    CBitmap* previous = picture ? picture->SelectIntoDC(&dc, nullptr) : nullptr;
    // The bitmap SelectIntoDC put into the temporary DC is the copy handed to the clipboard.
    CBitmap* made = previous ? dc.GetCurrentBitmap() : nullptr;
    if (made) {
        const HGDIOBJ handle = made->GetSafeHandle();
        ::SelectObject(dc.GetSafeHdc(), previous->GetSafeHandle());
        // After SetClipboardData the clipboard owns the bitmap; when the clipboard cannot be
        // opened, the copy is deleted here.
        if (::OpenClipboard(m_hWnd)) {
            ::EmptyClipboard();
            ::SetClipboardData(CF_BITMAP, handle);
            ::CloseClipboard();
        } else {
            ::DeleteObject(handle);
        }
    }
    UpdateControls();
}

void CEditBitmapDlg::ClearPicture()
{
    ReplacePicture(std::make_unique<CExtDib>());
    // The empty picture keeps the old pack routine, so the check stays on if one exists.
    m_bRLE = (*m_ppPicture)->GetPackRoutine() != nullptr;
    m_bLink = 0;
    UpdateControls();
    RedrawPreview();
}

CString CEditBitmapDlg::BuildFilter()
{
    CString filter;
    CString all;
    for (const FileType& type : kFileTypes) {
        // E.g. "PNG file (*.png)|*.png|" with the description translated; the patterns are also
        // collected for the combined entry.
        filter += GetShellServices().GetLanguageText(type.key) + " (" + type.patterns + ")|" + type.patterns + "|";
        if (!all.IsEmpty())
            all += ";";
        all += type.patterns;
    }
    filter += GetShellServices().GetLanguageText("All supported graphic formats") + "|" + all + "|";
    // The list ends with "||", as the filter string requires.
    filter += LoadText(kAllFilesText, "All Files (*.*)") + "|*.*||";
    return filter;
}

// The file chooser's Cancel changes nothing; only its reset button empties the picture.
BOOL CEditBitmapDlg::ChooseFile()
{
    const CExtDib* picture = *m_ppPicture;
    CString name = picture ? picture->m_name : CString();
    CRelativeFileDialog dialog(nullptr, name, BuildFilter(), this);
    dialog.m_ofn.nFilterIndex = kAllSupportedIndex;
    const INT_PTR result = dialog.DoModal();
    if (result != IDOK) {
        // Cancel leaves the picture alone unless the chooser's reset button was used.
        if (dialog.m_bReset)
            ClearPicture();
        return FALSE;
    }
    const CString path = dialog.GetRelativePathName();
    // An empty chosen path empties the picture.
    if (path.IsEmpty()) {
        ClearPicture();
        return FALSE;
    }
    // File names keep their case: on this system a lower-cased name is another file.
    m_strFileName = path;
    return TRUE;
}

// The new picture replaces the old one only once it has loaded.
void CEditBitmapDlg::LoadPicture()
{
    UpdateData(TRUE);
    if (!ChooseFile())
        return;
    auto fresh = std::make_unique<CExtDib>();
    // A load failure, or a picture reporting no size, leaves the current picture in place.
    if (!fresh->Load(m_strFileName, CExtDib::Linked, TRUE) || !fresh->GetSize())
        return;
    ReplacePicture(std::move(fresh));
    // A loaded file is linked, and its own colour becomes the selected transparent colour.
    m_bLink = 1;
    m_bRLE = (*m_ppPicture)->GetPackRoutine() != nullptr;
    SelectColour((*m_ppPicture)->m_colour);
    UpdateControls();
    RedrawPreview();
}

// Compressing is done in memory: the picture is taken again from its own bitmap.
void CEditBitmapDlg::OnRleClicked()
{
    // The check has just changed, and TakeBitmap reads it to decide on compression.
    UpdateData(TRUE);
    CExtDib* picture = *m_ppPicture;
    if (picture && picture->m_kind != CExtDib::None)
        Retake(*picture);
    UpdateControls();
    RedrawPreview();
}

void CEditBitmapDlg::OnLinkClicked()
{
    CExtDib* picture = *m_ppPicture;
    // Switches between embedded and linked; other kinds keep their kind.
    if (picture && picture->m_kind == CExtDib::Embedded)
        picture->m_kind = CExtDib::Linked;
    else if (picture && picture->m_kind == CExtDib::Linked)
        picture->m_kind = CExtDib::Embedded;
    UpdateData(TRUE);
}

void CEditBitmapDlg::OnColourChanged() { RedrawPreview(); }

void CEditBitmapDlg::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CFlexSizeDialog::OnActivate(state, other, minimized);
    // The clipboard may have changed while another window was active, so Paste is refreshed on
    // each activation.
    if (state == WA_INACTIVE)
        return;
    if (CWnd* paste = GetDlgItem(IdPaste))
        paste->EnableWindow(::IsClipboardFormatAvailable(CF_BITMAP));
}

CRect CEditBitmapDlg::PreviewPlace(CSize picture, const CRect& area)
{
    // An empty picture or area gives an empty rectangle at the area's corner.
    if (picture.cx <= 0 || picture.cy <= 0 || area.IsRectEmpty())
        return CRect(area.TopLeft(), CSize(0, 0));
    CSize shown = picture;
    if (picture.cx > area.Width() || picture.cy > area.Height()) {
        // Only pictures larger than the area are shrunk, keeping their proportions. E.g. 400 x 200
        // in 100 x 100: 200/100 = 2 is less than 400/100 = 4, so the width limits, and the picture
        // shows at 100 x 50, placed 25 pixels down to centre it.
        const bool heightLimits = double(picture.cy) / area.Height() >= double(picture.cx) / area.Width();
        shown = heightLimits ? CSize(picture.cx * area.Height() / picture.cy, area.Height())
                             : CSize(area.Width(), picture.cy * area.Width() / picture.cx);
    }
    const CPoint at(area.left + (area.Width() - shown.cx) / 2, area.top + (area.Height() - shown.cy) / 2);
    return CRect(at, shown);
}

// The preview is drawn by its own control, so that nothing paints over the picture.
void CEditBitmapDlg::OnDrawItem(int id, LPDRAWITEMSTRUCT item)
{
    if (id != static_cast<int>(IdPreview)) {
        CFlexSizeDialog::OnDrawItem(id, item);
        return;
    }
    CDC* dc = CDC::FromHandle(item->hDC);
    CRect area(item->rcItem);
    // The one-pixel margin leaves the control's border unpainted.
    area.DeflateRect(1, 1);
    dc->FillSolidRect(area, ::GetSysColor(COLOR_WINDOW));
    const CExtDib* picture = *m_ppPicture;
    if (!picture || picture->m_kind == CExtDib::None || !m_MemDC.GetSafeHdc() || m_sizePicture.cx <= 0)
        return;
    // A bitmap is drawn from a DC of its own, so it leaves the memory DC meanwhile.
    const HGDIOBJ shown = ::SelectObject(m_MemDC.GetSafeHdc(), m_hOldBitmap);
    if (!shown)
        return;
    // Saving the DC lets the clip region and stretch mode be undone after drawing.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(area);
    dc->SetStretchBltMode(COLORONCOLOR);
    const CRect place = PreviewPlace(m_sizePicture, area);
    POINT at = place.TopLeft();
    CSize source = m_sizePicture;
    CSize target = place.Size();
    // Source and target sizes differ when PreviewPlace has shrunk the picture; the selected colour
    // is drawn as transparent.
    DrawBitmapTransparent(CBitmap::FromHandle(static_cast<HBITMAP>(shown)), &at, &source, &target,
                          GetSelectedColour(), dc, FALSE);
    dc->RestoreDC(saved);
    ::SelectObject(m_MemDC.GetSafeHdc(), shown);
}

void CEditBitmapDlg::RedrawPreview()
{
    if (CWnd* preview = GetDlgItem(IdPreview))
        preview->Invalidate();
}

void CEditBitmapDlg::OnOK()
{
    UpdateData(TRUE);
    // The selected colour is stored into the picture only when the dialog is confirmed.
    if (CExtDib* picture = *m_ppPicture)
        picture->m_colour = GetSelectedColour();
    CFlexSizeDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CEditableBitmapDlg, CEditBitmapDlg)
    ON_BN_CLICKED(CEditBitmapDlg::IdEdit, OnEditClicked)
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

void CEditableBitmapDlg::UpdateControls()
{
    CEditBitmapDlg::UpdateControls();
    const CExtDib* picture = *m_ppPicture;
    if (CWnd* edit = GetDlgItem(IdEdit)) {
        edit->ShowWindow(SW_SHOW);
        // Edit is disabled when compression is checked but the picture has no pack routine.
        edit->EnableWindow(!(m_bRLE && !(picture && picture->GetPackRoutine())));
    }
}

void CEditableBitmapDlg::EditPicture()
{
    CExtDib* picture = *m_ppPicture;
    BitmapEditorFn editor = GetBitmapEditor();
    if (!picture || !editor)
        return;
    CDib edited;
    // A picture of kind None is edited from an empty bitmap.
    if (picture->m_kind != CExtDib::None)
        edited.CopyFrom(picture);
    COLORREF transparent = GetSelectedColour();
    // The editor may change the bitmap and the transparent colour; when it returns FALSE nothing
    // changes.
    if (!editor(edited, transparent, this))
        return;
    SelectColour(transparent);
    // The edited bitmap becomes a new, unlinked in-place picture.
    Retake(edited);
    UpdateControls();
    RedrawPreview();
}

void CEditableBitmapDlg::OnLButtonDblClk(UINT flags, CPoint point)
{
    // A double click anywhere on the dialog's own surface opens the editor.
    EditPicture();
    CEditBitmapDlg::OnLButtonDblClk(flags, point);
}

BOOL EditBitmapProperty(CExtDib** picture, CWnd* view)
{
    // The view also serves as the dialog's parent.
    CEditableBitmapDlg dialog(picture, view, CEditBitmapDlg::TemplateId, view);
    return dialog.DoModal() == IDOK;
}

// The dialog may replace the picture object it works on, so it gets one of its own.
BOOL EditPictureCopy(CExtDib* bitmap, CWnd* parent, BOOL editable)
{
    if (!bitmap)
        return FALSE;
    auto* picture = new CExtDib;
    picture->CopyFrom(*bitmap);
    BOOL taken = FALSE;
    if (editable) {
        taken = EditBitmapProperty(&picture, parent);
    } else {
        CEditBitmapDlg dialog(&picture, parent, CEditBitmapDlg::TemplateId, parent);
        taken = dialog.DoModal() == IDOK;
    }
    // Only OK copies the result back; the dialog's object, whichever it is by now, is deleted in
    // both cases.
    if (taken)
        bitmap->CopyFrom(*picture);
    delete picture;
    return taken;
}
