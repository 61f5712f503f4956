/*
 * Helpers that build named pages and drive the editing commands on top of the view fixture. Each
 * object placed through Place is added to the view, deselected and put in the name map under the
 * given name, so Named, RectOf and Select can find it later. Lines and connectors are built by
 * Follower and inserted before Place adds them, so their ends attach where they start. Run,
 * Enabled and Checked send the same update query the menus send, through a probe that only records
 * what the handler set.
 */
#include "EditCommandFixture.h"

#include "objects/ConnectorEnds.h"
#include "objects/kinds/BorderGen.h"
#include "objects/kinds/ConnectGen.h"
#include "objects/kinds/ConnectOb.h"
#include "objects/kinds/LineGen.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/DocTemplate.h"

namespace {

// Records what a command's update handler sets. enabled starts TRUE, so a handler that never calls
// Enable counts as enabled; checked starts 0, so one that never calls SetCheck counts as
// unchecked.
class CProbeCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int check) override { checked = check; }
    BOOL enabled = TRUE;
    int checked = 0;
};

// Makes a line or connector over the rectangle spanned by the two points and calls OnInsert on it
// before it goes on the page, so its ends can attach to the snap points there.
template <class Kind>
Kind* Follower(CMyView* view, POINT from, POINT to)
{
    auto* follower = new Kind;
    const CRect ends(from, to);
    follower->Init(view, &ends, TRUE);
    follower->OnInsert();
    return follower;
}

} // namespace

CHyperOb* EditCommandTest::Add(const char* name, const CRect& rect)
{
    return Place(new CBorderGen, name, rect);
}

CHyperOb* EditCommandTest::Place(CHyperOb* object, const char* name, const CRect& rect)
{
    // Objects from Follower already have a view and keep the rectangle they were made with.
    if (!object->GetView())
        object->Init(view, &rect, TRUE);
    EXPECT_TRUE(view->AddObject(object, FALSE, TRUE));
    // AddObject leaves the object selected, as a paste does; pages here start with nothing
    // selected.
    object->Deselect(TRUE);
    // The name the view gave on adding is removed from the map first, so the object is found only
    // under the name given here.
    view->m_nameMap.RemoveKey(object->GetCode());
    object->Code = name;
    view->MapObjectName(name, object);
    return object;
}

CHyperOb* EditCommandTest::AddLine(const char* name, POINT from, POINT to)
{
    CHyperOb* line = Place(Follower<CLineGen>(view, from, to), name, CRect(from, to));
    // The rectangle is worked out again from the line's own ends, once it is on the page.
    line->RecalcRect();
    return line;
}

CHyperOb* EditCommandTest::AddConnector(const char* name, POINT from, POINT to)
{
    CConnectGen* connector = Follower<CConnectGen>(view, from, to);
    Place(connector, name, CRect(from, to));
    connector->SetText("");
    return connector;
}

CHyperOb* EditCommandTest::Named(const char* name) const
{
    return view->FindObjectByName(name);
}

int EditCommandTest::AttachedEnds() const
{
    int attached = 0;
    for (INT_PTR i = 0; i < view->GetObjects().GetSize(); ++i)
        if (const CConnectorEnds* ends = view->GetObjectAtIndex(i)->GetEndPoints())
            attached += ends->IsStartConnected() + ends->IsEndConnected();
    return attached;
}

CRect EditCommandTest::RectOf(const char* name) const
{
    CRect rect;
    Named(name)->GetRect(&rect, nullptr);
    return rect;
}

void EditCommandTest::Select(std::initializer_list<const char*> names)
{
    view->ClearSelection(FALSE);
    BOOL first = TRUE;
    for (const char* name : names) {
        CHyperOb* object = Named(name);
        if (first)
            view->SetCurrentIndex(view->FindObjectIndex(object));
        object->Select(first);
        // With a single name the selection array stays empty and the current index alone marks the
        // selection.
        if (names.size() > 1)
            view->GetSelection().Add(object);
        first = FALSE;
    }
}

BOOL EditCommandTest::Run(UINT command)
{
    // The enabled state is read before the command runs, because running it can change that state.
    const BOOL enabled = Enabled(command);
    view->SendMessage(WM_COMMAND, command);
    return enabled;
}

BOOL EditCommandTest::Enabled(UINT command)
{
    CProbeCmdUI probe;
    probe.m_nID = command;
    // The update message goes straight to the view's command routing, the way a menu asks before
    // it opens.
    view->OnCmdMsg(command, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    return probe.enabled;
}

BOOL EditCommandTest::Checked(UINT command)
{
    CProbeCmdUI probe;
    probe.m_nID = command;
    view->OnCmdMsg(command, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    return probe.checked != 0;
}

std::string EditCommandTest::Order() const
{
    std::string order;
    // Names are joined with no separator, so single-letter names give a string such as "CBA".
    for (int i = 0; i < ObjectCount(); ++i)
        order += static_cast<LPCTSTR>(Object(i)->GetCode());
    return order;
}

CMyView* EditCommandTest::OpenSecondView()
{
    // A new document from the same template, with its own view and an empty page.
    CDocument* second = docTemplate->OpenDocumentFile(nullptr);
    POSITION pos = second->GetFirstViewPosition();
    auto* other = static_cast<CMyView*>(second->GetNextView(pos));
    Pump();
    return other;
}

CConnectOb* EditCommandTest::Connector() const
{
    // The first connector from the top of the stacking order; nullptr when the page has none.
    for (int i = 0; i < ObjectCount(); ++i)
        if (auto* connector = dynamic_cast<CConnectOb*>(Object(i)))
            return connector;
    return nullptr;
}

std::vector<CPoint> EditCommandTest::ConnectorPath() const
{
    std::vector<CPoint> points;
    for (int i = 0; i < Connector()->GetNumberOfPoints(); ++i)
        points.push_back(Connector()->GetPoint(i));
    return points;
}
