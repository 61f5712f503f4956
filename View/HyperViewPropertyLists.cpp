// The property lists of a multi-selection: the first object's rows that every selected object
// shares, whether each row's value is the same in all, and the other objects' editors, built only
// when a value is written to them: those of the written row alone, or whole lists.
#include "View/HyperView.h"

#include "objects/HeldEndsScope.h"
#include "objects/HyperOb.h"
#include "objects/PropBasic.h"
#include "objects/PropOb.h"

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

constexpr UINT FirstEventId = 27391;
constexpr UINT LastEventId = 27423;
constexpr UINT ObjectCodeId = 27142;

BOOL IsEventScript(const CPropOb* property)
{
    const UINT id = property->GetNameId();
    return (id >= FirstEventId && id <= LastEventId) || dynamic_cast<const CPropBasic*>(property) != nullptr;
}

BOOL SameEditor(const CPropOb* a, const CPropOb* b)
{
    return a->GetNameId() == b->GetNameId() && typeid(*a) == typeid(*b);
}

INT_PTR FindEditor(const CPropObArray& list, const CPropOb* like, INT_PTR from)
{
    for (INT_PTR i = from; i < list.GetSize(); ++i)
        if (SameEditor(list.GetProp(i), like))
            return i;
    return -1;
}

// Editors of one list may point at each other; the others forget the one that goes.
void DeleteEditor(CPropObArray& list, INT_PTR index)
{
    CPropOb* gone = list.GetProp(index);
    list.RemoveAt(index);
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        list.GetProp(i)->DropLinkTo(gone);
    delete gone;
}

// A selection of several objects edits no event script, and one name cannot go to them all.
void LeaveSharedRows(CPropObArray& first)
{
    for (INT_PTR j = first.GetSize() - 1; j >= 0; --j) {
        CPropOb* property = first.GetProp(j);
        if (property->GetNameId() == ObjectCodeId)
            property->m_editable = 0;
        if (IsEventScript(property))
            DeleteEditor(first, j);
    }
}

// Keeps in the first list, with its same-value flag, only what the other list also has.
void FilterFirstList(CPropObArray& first, const CPropObArray& other, std::vector<BOOL>& same)
{
    for (INT_PTR j = first.GetSize() - 1; j >= 0; --j) {
        if (FindEditor(other, first.GetProp(j), 0) < 0) {
            DeleteEditor(first, j);
            same.erase(same.begin() + j);
        }
    }
}

// Moves the list's editor for the first list's row j to position j; FALSE when it has none.
BOOL BringToRow(const CPropObArray& first, CPropObArray& list, INT_PTR j)
{
    const INT_PTR found = FindEditor(list, first.GetProp(j), j);
    if (found < 0)
        return FALSE;
    if (found != j) {
        CObject* moved = list.GetAt(found);
        list.RemoveAt(found);
        list.InsertAt(j, moved);
    }
    return TRUE;
}

void DropFrom(CPropObArray& list, INT_PTR from)
{
    for (INT_PTR k = list.GetSize() - 1; k >= from; --k)
        DeleteEditor(list, k);
}

// Clears the flags of the rows whose value differs in another object's list, or that it lacks.
void CompareList(const CPropObArray& first, CPropObArray& list, std::vector<BOOL>& same)
{
    for (INT_PTR j = 0; j < first.GetSize(); ++j) {
        const BOOL found = BringToRow(first, list, j);
        same[static_cast<size_t>(j)] = same[static_cast<size_t>(j)] && found && first.GetProp(j)->IsEqual(list.GetProp(j));
    }
}

// Narrows the rows to those the object has too and clears the flags of the values it holds
// otherwise. Its editors are made for the look alone, and the object is left as they found it.
void CompareObject(CPropObArray& first, CHyperOb* object, std::vector<BOOL>& same)
{
    const CHyperOb::EditorRoom room = object->GetEditorRoom();
    {
        CPropObArray list;
        object->CollectProperties(list, FALSE);
        FilterFirstList(first, list, same);
        CompareList(first, list, same);
    }
    object->GiveBackEditorRoom(room);
}

// A list made after the rows were shown, in their order. Should the object lack a row by now,
// its list ends before that row, so that no value goes to another row's editor.
void AlignLaterList(const CPropObArray& first, CPropObArray& list)
{
    INT_PTR row = 0;
    while (row < first.GetSize() && BringToRow(first, list, row))
        ++row;
    DropFrom(list, row);
}

// The row and the rows whose editors it keeps in step, as positions in the first list.
std::vector<INT_PTR> LinkedRows(const CPropObArray& first, INT_PTR row)
{
    std::vector<INT_PTR> rows{row};
    for (const CPropOb* linked : first.GetProp(row)->GetLinks())
        for (INT_PTR j = 0; linked && j < first.GetSize(); ++j)
            if (first.GetProp(j) == linked)
                rows.push_back(j);
    return rows;
}

// The lists of the objects after the first, or their editors of single rows, made as the rows
// were: under the same answer to whether the selection is grouped, with the page's connector ends
// read once.
class SelectionLists : public CFurtherPropLists {
public:
    SelectionLists(CHyperView& view, std::vector<CHyperOb*> objects, BOOL grouped)
        : m_view(view), m_objects(std::move(objects)), m_grouped(grouped)
    {
    }

    void AddLists(CPropListArray& lists) override
    {
        Collecting([&] {
            const CPropObArray& first = *lists.GetList(0);
            for (CHyperOb* object : m_objects) {
                auto* list = new CPropObArray;
                object->CollectProperties(*list, FALSE);
                AlignLaterList(first, *list);
                lists.Add(list);
            }
        });
    }

    void AddRow(const CPropObArray& first, INT_PTR row, CPropRowEditors& rows) override
    {
        const std::vector<INT_PTR> linked = LinkedRows(first, row);
        std::vector<INT_PTR> wanted;
        for (INT_PTR position : linked)
            if (rows.find(position) == rows.end())
                wanted.push_back(position);
        if (wanted.empty())
            return;
        for (INT_PTR position : wanted)
            rows[position].assign(m_objects.size(), nullptr);
        if (m_rooms.empty())
            for (CHyperOb* object : m_objects)
                m_rooms.push_back(object->GetEditorRoom());
        Collecting([&] {
            for (size_t k = 0; k < m_objects.size(); ++k)
                AddObjectRows(first, k, wanted, linked, rows);
        });
    }

    void GiveBackRoom() override
    {
        for (size_t k = 0; k < m_rooms.size(); ++k)
            m_objects[k]->GiveBackEditorRoom(m_rooms[k]);
        m_rooms = {};
    }

private:
    template <typename Make>
    void Collecting(Make make)
    {
        const CHeldEndsScope held(m_view);
        m_view.m_selectionGrouped = m_grouped;
        make();
        m_view.m_selectionGrouped.reset();
    }

    // The object's editors of the wanted rows, linked with those of the rows in step that it has.
    void AddObjectRows(const CPropObArray& first, size_t k, const std::vector<INT_PTR>& wanted,
                       const std::vector<INT_PTR>& linked, CPropRowEditors& rows)
    {
        CHyperOb* object = m_objects[k];
        for (INT_PTR position : wanted) {
            const CPropOb* like = first.GetProp(position);
            CPropOb* editor = object->CreateProperty(like->GetNameId(), FALSE);
            if (editor && SameEditor(editor, like))
                rows[position][k] = editor;
            else
                delete editor;
        }
        if (linked.size() < 2)
            return;
        CObArray made;
        for (INT_PTR position : linked)
            if (CPropOb* editor = rows[position][k])
                made.Add(editor);
        object->LinkEditors(made);
    }

    CHyperView& m_view;
    std::vector<CHyperOb*> m_objects;
    BOOL m_grouped;
    // What each object held before its first row editor was made.
    std::vector<CHyperOb::EditorRoom> m_rooms;
};

} // namespace

BOOL* CHyperView::BuildSelectionPropertyLists(CPropListArray* lists)
{
    // Each selected object asks whether the selection is grouped and whether a connector names
    // it: one look at the selection and one pass over the page answer them all.
    const CHeldEndsScope held(*this);
    m_selectionGrouped = IsSelectionGrouped();
    auto* first = new CPropObArray;
    if (m_selection.GetSize() > 0)
        static_cast<CHyperOb*>(m_selection.GetAt(0))->CollectProperties(*first, TRUE);
    lists->Add(first);
    if (m_selection.GetSize() > 1)
        LeaveSharedRows(*first);
    std::vector<BOOL> same(static_cast<size_t>(first->GetSize()), TRUE);
    std::vector<CHyperOb*> others;
    others.reserve(static_cast<size_t>(std::max<INT_PTR>(m_selection.GetSize() - 1, 0)));
    for (INT_PTR i = 1; i < m_selection.GetSize(); ++i) {
        auto* object = static_cast<CHyperOb*>(m_selection.GetAt(i));
        CompareObject(*first, object, same);
        others.push_back(object);
    }
    lists->SetFurtherLists(std::make_unique<SelectionLists>(*this, std::move(others), *m_selectionGrouped));
    m_selectionGrouped.reset();
    BOOL* flags = new BOOL[same.size() + 1];
    std::copy(same.begin(), same.end(), flags);
    flags[same.size()] = TRUE;
    return flags;
}
