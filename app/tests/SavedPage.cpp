/*
 * Reads a saved document in the program's own order: the title string, the frame object, then the
 * page through CMyView's Serialize. readDocument does that reading for every entry point.
 * ReadSavedPage also rejects a page whose load broke off, and ClassesIn and SavedObjectsIn list
 * objects on top of it. RewriteSavedPage writes the kept title and frame back ahead of the changed
 * page.
 */
#include "app/tests/SavedPage.h"

#include "objects/ConnectorEnds.h"
#include "objects/GenFrameOb.h"
#include "objects/HyperOb.h"
#include "objects/kinds/BasePolyOb.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <memory>

namespace e2e {

namespace {

// What a document file holds before its page.
struct Head {
    // Head keeps the title and frame owned here so a rewrite can store them back as they were
    // read.
    CString title;
    std::unique_ptr<CObject> frame;
};

// False when the file can't be opened.
bool readDocument(const std::string& path, Head& head, CMyView& page)
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead))
        return false;
    CArchive archive(&file, CArchive::load);
    archive >> head.title;
    head.frame.reset(archive.ReadObject(RUNTIME_CLASS(CGenFrameOb)));
    // The page must follow the title and frame, since the archive is read strictly in sequence.
    page.Serialize(archive);
    return true;
}

} // namespace

bool ReadSavedPage(const std::string& path, CMyView& reader)
{
    Head head;
    // The incomplete-load flag is only consulted when the file opened and was read.
    return readDocument(path, head, reader) && !reader.LoadWasIncomplete();
}

bool RewriteSavedPage(const std::string& from, const std::string& to, const std::function<void(CMyView&)>& change)
{
    Head head;
    CMyView page;
    if (!readDocument(from, head, page))
        return false;
    change(page);
    CFile out;
    if (!out.Open(to.c_str(), CFile::modeCreate | CFile::modeWrite))
        return false;
    // Stored in the same order readDocument reads, so the result opens the same way.
    CArchive store(&out, CArchive::store);
    store << head.title;
    store.WriteObject(head.frame.get());
    page.Serialize(store);
    // Closing flushes the archive into the file before it goes out of scope.
    store.Close();
    return true;
}

std::vector<CString> ClassesIn(const std::string& path)
{
    std::vector<CString> classes;
    CMyView reader;
    if (!ReadSavedPage(path, reader))
        return {CString("unreadable")};
    for (INT_PTR i = 0; i < reader.GetObjects().GetSize(); ++i)
        classes.push_back(reader.GetObjectAtIndex(i)->GetRuntimeClass()->m_lpszClassName);
    return classes;
}

std::vector<SavedObject> SavedObjectsIn(const std::string& path)
{
    std::vector<SavedObject> objects;
    CMyView reader;
    if (!ReadSavedPage(path, reader))
        return objects;
    for (INT_PTR i = 0; i < reader.GetObjects().GetSize(); ++i) {
        CHyperOb* object = reader.GetObjectAtIndex(i);
        SavedObject saved;
        saved.className = object->GetRuntimeClass()->m_lpszClassName;
        saved.code = object->GetCode();
        object->GetRect(&saved.rect, nullptr);
        saved.frame = object->GetFrameRect();
        saved.angle = object->GetRotateAngle();
        object->GetPenWidth(&saved.penWidth);
        // Objects without end points leave ends empty, and only point-list kinds fill points.
        if (const CConnectorEnds* ends = object->GetEndPoints())
            saved.ends = {ends->m_ends[0].code, ends->m_ends[1].code};
        if (const auto* points = dynamic_cast<const CBasePolyOb*>(object))
            for (int p = 0; p < points->GetNumberOfPoints(); ++p)
                saved.points.push_back(points->GetPoint(p));
        objects.push_back(saved);
    }
    return objects;
}

} // namespace e2e
