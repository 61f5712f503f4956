// Saved defaults give a new object the saved object's look, never the objects it was joined
// to on its old page.
#include "objects/ConnectorEnds.h"
#include "objects/kinds/LineOb.h"
#include "objects/tests/PageTestKit.h"

#include <gtest/gtest.h>

namespace {

class DefaultsLinks : public ::testing::Test {
protected:
    CScopedDefaultsFolder m_defaults {""};
};

TEST_F(DefaultsLinks, ANewLineTakesTheSavedPenButNotTheSavedEnds)
{
    CTestPageView view;
    CLineOb model;
    model.Init(view, CRect(10, 10, 90, 60), FALSE);
    model.PenWidth = 4;
    model.GetEndPoints()->m_ends[0] = {"Box1", 2};
    model.GetEndPoints()->m_ends[1] = {"Box2", 0};
    model.SaveAsDefault();

    CLineOb fresh;
    fresh.Init(view, nullptr, TRUE);
    EXPECT_EQ(fresh.PenWidth, 4);
    for (const CConnectorEnds::End& end : fresh.GetEndPoints()->m_ends) {
        EXPECT_TRUE(end.code.IsEmpty());
        EXPECT_EQ(end.snapId, -1);
    }
}

} // namespace
