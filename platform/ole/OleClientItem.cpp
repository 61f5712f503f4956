// COleClientItem: lifecycle, creation and states of an embedded file package.
#include "platform/ole/OleClientItem.h"

#include "platform/core/File.h"
#include "platform/core/FileException.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ole/ClipSource.h"
#include "platform/ole/ItemPackage.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ole/OleDocument.h"
#include "platform/ui/DroppedFiles.h"
#include "platform/ui/UiApi.h"

#include <cstring>

IMPLEMENT_DYNAMIC(COleClientItem, CCmdTarget)

namespace {

// A kind of blank document that CreateNewItem can make, matched by class id and giving a file name
// and initial bytes.
struct NewDocumentKind {
    const CLSID* clsid;
    LPCSTR fileName;
    LPCSTR contents;
};

constexpr NewDocumentKind kNewDocumentKinds[] = {
    {&CLSID_TextPackage, "New Text Document.txt", ""},
    {&CLSID_RichTextPackage, "New Rich Text Document.rtf", "{\\rtf1\\ansi }"},
};

// The name is registered on every call, which returns the same number each time.
UINT PackageFormat() { return RegisterClipboardFormat(CF_EMBEDDEDPACKAGE_NAME); }

bool ReadWholeFile(LPCTSTR path, std::vector<BYTE>& data)
{
    CFile file;
    if (!path || !file.Open(path, CFile::modeRead | CFile::shareDenyNone))
        return false;
    try {
        ULONGLONG length = file.GetLength();
        // Files larger than the package limit are refused before any bytes are read.
        if (length > ole::kMaxPackageBytes)
            return false;
        data.resize(static_cast<size_t>(length));
        // A short read counts as failure, and a CFileException from the length or the read is
        // deleted and reported as false.
        return file.Read(data.data(), static_cast<UINT>(length)) == length;
    } catch (CFileException* e) {
        e->Delete();
        return false;
    }
}

// A packed DIB as the bytes of a .bmp file.
std::vector<BYTE> BmpFileFromDib(const std::vector<BYTE>& dib)
{
    // Writes the usual 14-byte header: BM, the file size at offset 2 and the bits offset at offset
    // 10. For a 1040-byte DIB whose bits start at 40, the size is 1054 and the bits offset is 54.
    size_t offset = ole::PackedDibBitsOffset(dib);
    if (!offset)
        return {};
    std::vector<BYTE> file(14, 0);
    DWORD size = static_cast<DWORD>(14 + dib.size());
    DWORD bits = static_cast<DWORD>(14 + offset);
    file[0] = 'B';
    file[1] = 'M';
    std::memcpy(&file[2], &size, 4);
    std::memcpy(&file[10], &bits, 4);
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

} // namespace

COleClientItem::COleClientItem(COleDocument* pContainerDoc)
{
    // Without a document, the item is not added to any document.
    if (pContainerDoc)
        pContainerDoc->AddItem(this);
}

COleClientItem::~COleClientItem()
{
    if (m_pDocument)
        m_pDocument->RemoveItem(this);
}

void COleClientItem::Delete(BOOL bAutoDelete)
{
    // The package is closed without saving before the item leaves its document; after bAutoDelete
    // the object is gone and must not be used.
    Close(OLECLOSE_NOSAVE);
    if (m_pDocument)
        m_pDocument->RemoveItem(this);
    if (bAutoDelete)
        delete this;
}

void COleClientItem::SetPackage(CString fileName, std::vector<BYTE> data, OLE_OBJTYPE type)
{
    // Any current package is closed unsaved and replaced, and the name passes through
    // SafeFileName.
    Close(OLECLOSE_NOSAVE);
    m_package = std::make_unique<Package>(Package{ole::SafeFileName(fileName), std::move(data), type});
}

BOOL COleClientItem::CreateFromFile(LPCTSTR lpszFileName, REFCLSID)
{
    std::vector<BYTE> data;
    if (!ReadWholeFile(lpszFileName, data))
        return FALSE;
    CString path(lpszFileName);
    // Both slash kinds are checked, so Windows and POSIX paths give the bare name; with no slash,
    // -1 + 1 keeps the whole string.
    int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    SetPackage(path.Mid(slash + 1), std::move(data), OT_EMBEDDED);
    return TRUE;
}

BOOL COleClientItem::CreateNewItem(REFCLSID clsid)
{
    // An unknown class id returns FALSE and leaves the item as it was.
    for (const NewDocumentKind& kind : kNewDocumentKinds) {
        if (*kind.clsid == clsid) {
            SetPackage(kind.fileName, std::vector<BYTE>(kind.contents, kind.contents + std::strlen(kind.contents)),
                       OT_EMBEDDED);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL COleClientItem::CreateFromData(COleDataObject* pDataObject)
{
    if (!pDataObject)
        return FALSE;
    // A package record is preferred over dropped files, and the global handle is freed once its
    // bytes are copied.
    if (HGLOBAL record = pDataObject->GetGlobalData(static_cast<CLIPFORMAT>(PackageFormat()))) {
        std::vector<BYTE> bytes;
        BytesFromGlobal(record, bytes);
        GlobalFree(record);
        return ole::ReadPackageRecord(*this, bytes);
    }
    HDROP drop = static_cast<HDROP>(pDataObject->GetGlobalData(CF_HDROP));
    if (!drop)
        return FALSE;
    const std::vector<CString> names = DroppedFileNames(drop);
    // Only the first dropped file is embedded.
    DragFinish(drop);
    return !names.empty() && CreateFromFile(names.front());
}

BOOL COleClientItem::CreateStaticFromData(COleDataObject* pDataObject)
{
    HGLOBAL dib = pDataObject ? pDataObject->GetGlobalData(CF_DIB) : nullptr;
    std::vector<BYTE> bytes;
    bool ok = dib && BytesFromGlobal(dib, bytes);
    GlobalFree(dib);
    // The DIB becomes .bmp file bytes, embedded as a static picture; a DIB that does not parse
    // gives FALSE.
    std::vector<BYTE> file = ok ? BmpFileFromDib(bytes) : std::vector<BYTE>();
    if (file.empty())
        return FALSE;
    SetPackage("Picture.bmp", std::move(file), OT_STATIC);
    return TRUE;
}

BOOL COleClientItem::CanCreateFromData(const COleDataObject* pDataObject)
{
    // Also true when only CF_DIB is available, which CreateStaticFromData reads and CreateFromData
    // does not.
    return pDataObject && (pDataObject->IsDataAvailable(static_cast<CLIPFORMAT>(PackageFormat())) ||
                           pDataObject->IsDataAvailable(CF_HDROP) || pDataObject->IsDataAvailable(CF_DIB));
}

BOOL COleClientItem::CreateCloneFrom(const COleClientItem* pSrcItem)
{
    if (!pSrcItem || !pSrcItem->m_package)
        return FALSE;
    // The source's file bytes are copied, so both items keep their own package.
    SetPackage(pSrcItem->m_package->fileName, pSrcItem->m_package->data, pSrcItem->m_package->type);
    m_drawAspect = pSrcItem->m_drawAspect;
    return TRUE;
}

COleClientItem::ItemState COleClientItem::GetItemState() const
{
    if (!m_package)
        return emptyState;
    // No package means empty; otherwise m_open chooses between open and loaded.
    return m_open ? openState : loadedState;
}

OLE_OBJTYPE COleClientItem::GetType() const { return m_package ? m_package->type : OT_UNKNOWN; }

CString COleClientItem::GetFileName() const { return m_package ? m_package->fileName : CString(); }

const std::vector<BYTE>& COleClientItem::GetFileData() const
{
    // A shared empty vector lets a reference be returned when there is no package.
    static const std::vector<BYTE> none;
    return m_package ? m_package->data : none;
}

// Rectangles are never accepted, so this returns FALSE for any input.
BOOL COleClientItem::SetItemRects(LPCRECT, LPCRECT) { return FALSE; }

void COleClientItem::GetClipboardData(COleDataSource* pDataSource, BOOL, LPPOINT, LPSIZE)
{
    if (!pDataSource || !m_package)
        return;
    pDataSource->CacheGlobalData(static_cast<CLIPFORMAT>(PackageFormat()),
                                 GlobalFromBytes(ole::PackageRecord(*this)));
    // A package whose bytes look like a .bmp is also offered as a DIB by dropping the 14-byte file
    // header. That means it has a picture size, starts with BM and is longer than the header.
    SIZE picture = ole::PictureSize(m_package->data);
    if (picture.cx > 0 && m_package->data.size() > 14 && m_package->data[0] == 'B' && m_package->data[1] == 'M')
        pDataSource->CacheGlobalData(CF_DIB, GlobalFromBytes({m_package->data.begin() + 14, m_package->data.end()}));
}

void COleClientItem::NotifyChange(OLE_NOTIFICATION nCode) { OnChange(nCode, m_drawAspect); }

void COleClientItem::OnChange(OLE_NOTIFICATION nCode, DWORD)
{
    // Only OLE_CHANGED marks the document modified, and only when the item has a document.
    if (nCode == OLE_CHANGED && m_pDocument)
        m_pDocument->SetModifiedFlag();
}

void COleClientItem::OnGetItemPosition(CRect& rPosition) { rPosition.SetRectEmpty(); }

BOOL COleClientItem::OnChangeItemPosition(const CRect&) { return TRUE; }

void COleClientItem::OnActivate() { }

void COleClientItem::OnActivateUI() { }

void COleClientItem::OnDeactivateUI(BOOL) { }
