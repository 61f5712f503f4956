// Delete keeps in its undo step only what it takes away and what it changes; Undo puts the page
// back byte for byte as it was before the Delete, and Redo as it was after it, connectors left
// with a free end gone too.
#include "EditCommandFixture.h"

#include "objects/ConnectorEnds.h"

#include <functional>
#include <vector>

namespace {

struct DeleteCase {
    const char* what;
    std::function<void()> select;
};

} // namespace

class DeleteUndoTest : public EditCommandTest {
protected:
    // Three boxes, a line from A to B and a connector from A to C; a line from B to the box N that
    // refuses to go; a group of two.
    void BuildPage()
    {
        Add("A", CRect(40, 40, 80, 80));
        Add("B", CRect(200, 40, 240, 80));
        Add("C", CRect(40, 200, 80, 240));
        Add("N", CRect(300, 40, 340, 80))->DfltCanDelete = FALSE;
        CObArray pair;
        pair.Add(Add("G", CRect(300, 200, 340, 240)));
        pair.Add(Add("H", CRect(400, 200, 440, 240)));
        view->GroupObjects(pair);
        AddLine("L", {80, 60}, {200, 60});
        AddConnector("K", {60, 80}, {60, 200});
        AddLine("M", {240, 60}, {300, 60});
        view->ClearSelection(FALSE);
    }
};

TEST_F(DeleteUndoTest, UndoAndRedoOfADeleteGiveThePageBeforeAndAfterIt)
{
    const std::vector<DeleteCase> cases = {
        {"Ctrl+A and Delete", [this] { view->SelectAll(); }},
        {"two boxes, a line and a connector let go", [this] { Select({"B", "C"}); }},
        {"a box with a line and a connector", [this] { Select({"A"}); }},
        {"a box and its line, its connector staying", [this] { Select({"A", "L"}); }},
        {"a box and its connector, held too by a box that stays", [this] { Select({"C", "K"}); }},
        {"a member of a group", [this] { Select({"G"}); }},
        {"a box that refuses and one that goes", [this] { Select({"N", "C"}); }},
        {"a connector", [this] { Select({"K"}); }},
    };
    for (const DeleteCase& test : cases) {
        SCOPED_TRACE(test.what);
        view = OpenSecondView();
        BuildPage();
        ASSERT_EQ(AttachedEnds(), 6) << "both ends of each line and of the connector are attached";
        test.select();
        const int count = ObjectCount();
        const std::vector<BYTE> before = PageBytes();
        view->OnEditDelete();
        Pump();
        const std::vector<BYTE> after = PageBytes();
        ASSERT_LT(ObjectCount(), count) << "the Delete takes objects away";
        view->Undo();
        EXPECT_TRUE(PageBytes() == before) << "the Undo gives the page before the Delete";
        EXPECT_EQ(ObjectCount(), count);
        view->Redo();
        EXPECT_TRUE(PageBytes() == after) << "the Redo gives the page after the Delete";
        view->Undo();
        EXPECT_TRUE(PageBytes() == before) << "a second Undo gives the page before the Delete again";
    }
}

// The connector left with a free end goes after the step, and the Undo brings it back attached.
TEST_F(DeleteUndoTest, UndoBringsBackTheConnectorThatWentAfterTheDelete)
{
    BuildPage();
    Select({"C"});
    view->OnEditDelete();
    Pump();
    EXPECT_EQ(Named("K"), nullptr);
    view->Undo();
    ASSERT_NE(Named("K"), nullptr);
    EXPECT_TRUE(Named("K")->GetEndPoints()->IsStartConnected());
    EXPECT_TRUE(Named("K")->GetEndPoints()->IsEndConnected());
}
