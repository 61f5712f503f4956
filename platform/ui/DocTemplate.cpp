// Document templates: creating documents with their frames and views, and the open list.
#include "platform/ui/DocTemplate.h"

#include "platform/core/StringTable.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

#include <strings.h>

#include <vector>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass, CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass)
{
}

CDocTemplate::~CDocTemplate()
{
    if (m_hMenuShared)
        ::DestroyMenu(m_hMenuShared);
    if (m_hAccelTable)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

// Loads the newline-separated document strings only while none are held, so a second call costs
// nothing and strings set beforehand are kept.
void CDocTemplate::LoadTemplate()
{
    if (m_strDocStrings.IsEmpty())
        LookupStringResource(m_nIDResource, m_strDocStrings);
}

void CDocTemplate::AddDocument(CDocument* doc) { doc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* doc)
{
    if (doc->m_pDocTemplate == this)
        doc->m_pDocTemplate = nullptr;
}

// Skips index newlines to reach the field, then takes text up to the next newline or the end. For
// "Doc\nDocument\n.abc" and index 2, start moves to 4, then 13, and the text is ".abc". With fewer
// fields it returns FALSE and leaves text empty. An empty field between two newlines gives TRUE
// with empty text.
BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    text.Empty();
    int start = 0;
    for (int i = 0; i < index; ++i) {
        int next = m_strDocStrings.Find('\n', start);
        if (next < 0)
            return FALSE;
        start = next + 1;
    }
    int end = m_strDocStrings.Find('\n', start);
    text = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return TRUE;
}

// An open document whose path string equals pathName wins first. Otherwise the filterExt field is
// compared case-insensitively with the end of the path, so "a.ABC" matches ".abc". Every other
// path falls back to yesAttemptForeign, so the three results shown never refuse a file.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR pathName, CDocument*& match)
{
    match = nullptr;
    for (POSITION pos = GetFirstDocPosition(); pos;) {
        CDocument* doc = GetNextDoc(pos);
        if (doc->GetPathName() == pathName) {
            match = doc;
            return yesAlreadyOpen;
        }
    }
    CString ext;
    if (GetDocString(ext, filterExt) && !ext.IsEmpty()) {
        // The length test keeps the pointer arithmetic inside the path when the extension is
        // longer than the whole path.
        size_t pathLength = strlen(pathName), extLength = static_cast<size_t>(ext.GetLength());
        if (pathLength >= extLength && strcasecmp(pathName + pathLength - extLength, ext) == 0)
            return yesAttemptNative;
    }
    return yesAttemptForeign;
}

// The created object counts only if its runtime class is a CDocument. AddDocument then sets its
// template pointer and, in CMultiDocTemplate, appends it to the open list.
CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass)
        return nullptr;
    auto* doc = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
    if (doc)
        AddDocument(doc);
    return doc;
}

// The create context hands the document, view class and template to LoadFrame for the new frame's
// views; a missing frame class or a failed load gives nullptr.
CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd* other)
{
    CCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = doc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    auto* frame = m_pFrameClass ? dynamic_cast<CFrameWnd*>(m_pFrameClass->CreateObject()) : nullptr;
    if (!frame)
        return nullptr;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible)
{
    frame->InitialUpdateFrame(doc, makeVisible);
}

// Stops at the first document whose SaveModified returns FALSE, such as a cancelled prompt or a
// failed save, and later documents are not asked.
BOOL CDocTemplate::SaveAllModified()
{
    for (POSITION pos = GetFirstDocPosition(); pos;) {
        CDocument* doc = GetNextDoc(pos);
        // A document decides itself whether it holds a change: an edit still open may count.
        if (!doc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

// The documents are copied first because closing one can delete it and take it off the live list,
// which would break a walk over that list. The BOOL argument is ignored.
void CDocTemplate::CloseAllDocuments(BOOL)
{
    std::vector<CDocument*> docs;
    for (POSITION pos = GetFirstDocPosition(); pos;)
        docs.push_back(GetNextDoc(pos));
    for (CDocument* doc : docs)
        doc->OnCloseDocument();
}

void CDocTemplate::OnIdle() {}

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                                     CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass)
{
}

// Same copy-first walk. The template pointer is cleared before delete so that the document's
// destructor does not call RemoveDocument on this template while it is being destroyed.
CMultiDocTemplate::~CMultiDocTemplate()
{
    std::vector<CDocument*> docs;
    for (POSITION pos = GetFirstDocPosition(); pos;)
        docs.push_back(GetNextDoc(pos));
    for (CDocument* doc : docs) {
        doc->m_pDocTemplate = nullptr;
        delete doc;
    }
}

// The menu and accelerators are loaded from the template's resource id once; the base destructor
// frees them.
void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    if (!m_hMenuShared)
        m_hMenuShared = ::LoadMenu(nullptr, MAKEINTRESOURCE(m_nIDResource));
    if (!m_hAccelTable)
        m_hAccelTable = ::LoadAccelerators(nullptr, MAKEINTRESOURCE(m_nIDResource));
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const { return m_docList.GetHeadPosition(); }

// GetNext returns the element at pos and advances pos, which becomes null after the last element.
CDocument* CMultiDocTemplate::GetNextDoc(POSITION& pos) const
{
    return static_cast<CDocument*>(const_cast<CPtrList&>(m_docList).GetNext(pos));
}

void CMultiDocTemplate::AddDocument(CDocument* doc)
{
    CDocTemplate::AddDocument(doc);
    m_docList.AddTail(doc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* doc)
{
    CDocTemplate::RemoveDocument(doc);
    if (POSITION pos = m_docList.Find(doc))
        m_docList.RemoveAt(pos);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR pathName, BOOL makeVisible)
{
    return Open(pathName, makeVisible, FALSE);
}

// A null path gives nullptr here, whereas Open with a null path would make a new untitled
// document.
CDocument* CMultiDocTemplate::OpenDocumentCopy(LPCTSTR pathName)
{
    return pathName ? Open(pathName, TRUE, TRUE) : nullptr;
}

// The steps run in order: document, frame, content, initial update. Auto-delete is off while the
// frame is built, so that views coming and going during creation cannot make OnChangedViewList
// close and delete the document. If the frame fails, the document is deleted here directly. If
// loading fails, only the frame is destroyed here.
CDocument* CMultiDocTemplate::Open(LPCTSTR pathName, BOOL makeVisible, BOOL asCopy)
{
    CDocument* doc = CreateNewDocument();
    if (!doc) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        delete doc;
        return nullptr;
    }
    // A null path makes a new untitled document. It is titled from the counter before
    // OnNewDocument, and the counter advances only after that succeeds, so a failed New uses up no
    // number. When makeVisible is FALSE the document is marked embedded.
    if (!pathName) {
        SetDefaultTitle(doc);
        if (!makeVisible)
            doc->m_bEmbedded = TRUE;
        if (!doc->OnNewDocument()) {
            frame->DestroyWindow();
            return nullptr;
        }
        ++m_nUntitledCount;
    } else {
        if (!doc->OnOpenDocument(pathName)) {
            frame->DestroyWindow();
            return nullptr;
        }
        // A copy keeps the loaded contents but loses its path and modified flag, so a later Save
        // goes through the name prompt. It also takes an untitled number.
        if (asCopy) {
            doc->ClearPathName();
            doc->SetModifiedFlag(FALSE);
            ++m_nUntitledCount;
        } else {
            doc->SetPathName(pathName);
        }
    }
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

// The title is the docName field followed by the counter plus one: "Sheet" with m_nUntitledCount 2
// gives "Sheet3". A missing or empty field falls back to "Untitled".
void CMultiDocTemplate::SetDefaultTitle(CDocument* doc)
{
    CString title;
    if (!GetDocString(title, docName) || title.IsEmpty())
        title = "Untitled";
    CString numbered;
    numbered.Format("%s%u", static_cast<LPCTSTR>(title), m_nUntitledCount + 1);
    doc->SetTitle(numbered);
}
