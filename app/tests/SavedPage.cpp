#include "app/tests/SavedPage.h"

#include "objects/GenFrameOb.h"
#include "objects/HyperOb.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <memory>

namespace e2e {

bool ReadSavedPage(const std::string& path, CMyView& reader)
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead))
        return false;
    CArchive archive(&file, CArchive::load);
    CString title;
    archive >> title;
    std::unique_ptr<CObject> frameObject(archive.ReadObject(RUNTIME_CLASS(CGenFrameOb)));
    reader.Serialize(archive);
    return !reader.LoadWasIncomplete();
}

bool RewriteSavedPage(const std::string& from, const std::string& to, const std::function<void(CMyView&)>& change)
{
    CFile in;
    if (!in.Open(from.c_str(), CFile::modeRead))
        return false;
    CArchive load(&in, CArchive::load);
    CString title;
    load >> title;
    std::unique_ptr<CObject> frame(load.ReadObject(RUNTIME_CLASS(CGenFrameOb)));
    CMyView page;
    page.Serialize(load);
    load.Close();
    in.Close();
    change(page);
    CFile out;
    if (!out.Open(to.c_str(), CFile::modeCreate | CFile::modeWrite))
        return false;
    CArchive store(&out, CArchive::store);
    store << title;
    store.WriteObject(frame.get());
    page.Serialize(store);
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
        object->GetRect(&saved.rect, nullptr);
        object->GetPenWidth(&saved.penWidth);
        objects.push_back(saved);
    }
    return objects;
}

} // namespace e2e
