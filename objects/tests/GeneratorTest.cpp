/*
 * Tests for generated pages and frames. They check that the help context editor is dropped, that a
 * generated page has a fixed 1000 by 1000 extent and a shorter editor list, that a generated page
 * reads back as its own class after an archive round trip, and how new document titles are
 * numbered. The numbering counter lives for the whole test run, so the checks compare against the
 * number the first frame received rather than fixed numbers.
 */
#include "objects/DropHelpContextProp.h"
#include "objects/GenFrameOb.h"
#include "objects/GenViewOb.h"
#include "objects/PropNumber.h"
#include "objects/tests/ArchiveBytes.h"
#include "objects/tests/PageTestKit.h"
#include "platform/core/StringTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

TEST(Generators, TheHelpContextEditorIsDropped)
{
    int field = 0;
    // Only the help context id makes DropHelpContextProp return null. Any other id gets the same
    // editor back.
    EXPECT_EQ(DropHelpContextProp(HelpContextPropId, new CPropInt(HelpContextPropId, &field, 0, 9)), nullptr);
    std::unique_ptr<CPropOb> kept(new CPropInt(27174, &field, 0, 9));
    EXPECT_EQ(DropHelpContextProp(27174, kept.get()), kept.get());
}

TEST(Generators, AGeneratedPageHasALargerExtentAndFewerEditors)
{
    CTestPageView view;
    CGenViewOb page;
    page.SetView(view);
    EXPECT_EQ(page.GetScrollWidth(), 1000);
    EXPECT_EQ(page.GetScrollHeight(), 1000);
    CPropObArray list;
    page.CollectProperties(list, FALSE);
    EXPECT_EQ(PropertyNameIds(list),
        (std::vector<UINT> { 26685, 27283, 27284, 27152, 27158, 27380, 27454, 27433, 27466, 27468, 27470 }));
    // Detaching the view before the page is destroyed keeps the page from pointing at the local
    // view.
    page.SetView(nullptr);
}

TEST(Generators, AStoredGeneratorIsLoadedAsItsGenerator)
{
    CGenViewOb page;
    page.SetScrollWidth(321);
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&page); });
    CObject* loaded = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { loaded = ar.ReadObject(nullptr); });
    std::unique_ptr<CObject> owner(loaded);
    // WriteObject stores the runtime class, so ReadObject builds a CGenViewOb with its scroll
    // width intact.
    auto* generated = dynamic_cast<CGenViewOb*>(loaded);
    ASSERT_NE(generated, nullptr);
    EXPECT_EQ(generated->GetScrollWidth(), 321);
}

TEST(Generators, NewDocumentsAreNumberedForTheWholeRun)
{
    CGenFrameOb first;
    first.NumberNewDocument();
    int n = 0;
    ASSERT_EQ(std::sscanf(first.Title, "Document %d", &n), 1);
    {
        CGenFrameOb second;
        second.NumberNewDocument();
        // Each call to NumberNewDocument takes the next number, n + 1 here.
        EXPECT_EQ(second.Title, CString("Document ") + std::to_string(n + 1).c_str());
    }
    // A closed document, a clone and a loaded frame leave the count alone.
    std::unique_ptr<CHyperFrameOb> clone(first.Clone());
    EXPECT_EQ(clone->Title, first.Title);
    Bytes bytes = Stored(first);
    CGenFrameOb loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    CGenFrameOb third;
    // A new frame is called Untitled until it is numbered. The next number is n + 2, even though
    // second has since been destroyed.
    EXPECT_EQ(third.Title, CString("Untitled"));
    third.NumberNewDocument();
    EXPECT_EQ(third.Title, CString("Document ") + std::to_string(n + 2).c_str());
}

TEST(Generators, AGeneratedFrameOffersOnlyItsTitle)
{
    CGenFrameOb frame;
    CPropObArray list;
    frame.CollectProperties(list, FALSE);
    EXPECT_EQ(PropertyNameIds(list), (std::vector<UINT> { 27144 }));
}

} // namespace
