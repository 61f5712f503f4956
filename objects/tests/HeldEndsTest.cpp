/*
 * Tests for CHeldEnds, which collects the connector ends of the objects on a page view, and for
 * CHeldEndsScope, which makes one such collection findable by page while the scope exists. Holds
 * answers whether some end names the given code at a point id contained in the snap point mask.
 * Find returns the collection for exactly the page its scope was built on.
 */
#include "objects/HeldEndsScope.h"

#include "objects/ConnectorEnds.h"
#include "objects/SnapPointSet.h"
#include "objects/tests/PageTestKit.h"

#include <gtest/gtest.h>

namespace {

class CEndsTestOb : public CTestBoxOb {
public:
    // Exposing m_ends makes this object count as a connector. CTestBoxOb alone has no ends.
    CConnectorEnds* GetEndPoints() override { return &m_ends; }
    CConnectorEnds m_ends;
};

TEST(HeldEnds, AnEndHoldsTheObjectItNamesOnlyAtAPointTheObjectHas)
{
    CTestPageView view;
    CTestBoxOb plain;
    CEndsTestOb connector;
    connector.m_ends.m_ends[0] = {"Box", 1};
    connector.m_ends.m_ends[1] = {"", 2};
    view.objects = {&plain, &connector};
    const CHeldEnds held(view);

    struct Case {
        const char* code;
        UINT mask;
        BOOL holds;
    } const cases[] = {
        {"Box", 0x3, TRUE},   // ids 0 and 1
        {"Box", 0x1, FALSE},  // id 0 alone
        {"box", 0x3, FALSE},  // Codes are told apart by case
        {"Other", 0x3, FALSE},
        {"", 0x7, FALSE},     // an end that names nothing
    };
    for (const Case& c : cases) {
        CSnapPointSet points;
        points.SetPositionMask(c.mask);
        EXPECT_EQ(held.Holds(c.code, points), c.holds) << c.code << " " << c.mask;
    }
}

TEST(HeldEnds, AScopeAnswersForItsOwnPageOnlyAndOnlyWhileItLives)
{
    CTestPageView view;
    CTestPageView other;
    CEndsTestOb connector;
    connector.m_ends.m_ends[0] = {"Box", 0};
    view.objects = {&connector};
    CSnapPointSet points;
    points.SetPositionMask(0x1);
    {
        const CHeldEndsScope scope(view);
        const CHeldEnds* held = CHeldEndsScope::Find(view);
        ASSERT_NE(held, nullptr);
        EXPECT_TRUE(held->Holds("Box", points));
        EXPECT_EQ(CHeldEndsScope::Find(other), nullptr);
        {
            const CHeldEndsScope inner(other);
            // Scopes are kept apart by page: an inner scope on another page neither hides nor
            // replaces this page's collection.
            EXPECT_EQ(CHeldEndsScope::Find(view), held) << "an inner scope of another page leaves this one's";
        }
    }
    // Once the scope is destroyed, Find no longer answers for the page.
    EXPECT_EQ(CHeldEndsScope::Find(view), nullptr);
}

} // namespace
