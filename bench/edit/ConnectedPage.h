// The page the connected-page benchmarks edit: ten objects a block, one line and one connector
// among them, both attached at their ends.
#pragma once

#include "View/MyView.h"
#include "objects/HyperViewOb.h"
#include "objects/StandingScope.h"
#include "objects/kinds/BorderGen.h"
#include "objects/kinds/ConnectGen.h"
#include "objects/kinds/LineGen.h"
#include "objects/kinds/TextGen.h"

#include <vector>

// Ten objects a block, in a row of cells: a box, a text, a turned box, two boxes grouped, three
// boxes, a line joining the sixth box to the seventh and a connector from the first box's bottom
// to the eighth's, routed under the row. The rows stand apart so that routes pass between them.
inline constexpr int kBlocksPerRow = 20;
inline constexpr int kSlot = 24;
inline constexpr int kSide = 16;
inline constexpr int kRowHeight = 64;

class ConnectedPage {
public:
    ConnectedPage(CMyView& view, int count) : m_view(view)
    {
        const int blocks = count / 10;
        CHyperViewOb* page = view.GetPageObject();
        page->SetScrollBars(3);
        page->SetScrollWidth(kBlocksPerRow * 10 * kSlot + kSlot);
        page->SetScrollHeight((blocks / kBlocksPerRow + 2) * kRowHeight);
        for (int b = 0; b < blocks; ++b)
            AddBlock(b, (b % kBlocksPerRow) * 10 * kSlot + kSlot / 2, (b / kBlocksPerRow) * kRowHeight + kSlot / 2);
        Attach();
    }

    // How many lines and connectors have both ends attached.
    int AttachedFollowers() const
    {
        int attached = 0;
        for (INT_PTR i = 0; i < m_view.GetObjects().GetSize(); ++i) {
            const CConnectorEnds* ends = m_view.GetObjectAtIndex(i)->GetEndPoints();
            attached += ends && ends->IsStartConnected() && ends->IsEndConnected() ? 1 : 0;
        }
        return attached;
    }

private:
    CRect Cell(int x, int y, int slot) const
    {
        const int left = x + slot * kSlot;
        return CRect(left, y, left + kSide, y + kSide);
    }

    CHyperOb* Add(CHyperOb* object, const char* kind)
    {
        object->Code.Format("%s%d", kind, ++m_named);
        m_view.GetObjects().Add(object);
        return object;
    }

    // A line or connector joins the page once its ends are caught, at the place it was added.
    void Follow(CHyperOb* object, const char* kind, bool layOut)
    {
        object->Code.Format("%s%d", kind, ++m_named);
        m_followers.push_back({ m_view.GetObjects().GetSize() + std::ssize(m_followers), object, layOut });
    }

    CHyperOb* AddBox(const CRect& rect)
    {
        auto* box = new CBorderGen;
        box->Init(&m_view, &rect, TRUE);
        return Add(box, "Rectangle");
    }

    void AddBlock(int block, int x, int y)
    {
        AddBox(Cell(x, y, 0));
        auto* text = new CTextGen;
        const CRect textRect = Cell(x, y, 1);
        text->Init(&m_view, &textRect, TRUE);
        text->Text.Format("T%d", block);
        Add(text, "Text");
        CHyperOb* turned = AddBox(Cell(x, y, 2));
        turned->SetRotateAngle(30);
        turned->RecalcRect();
        CObArray pair;
        pair.Add(AddBox(Cell(x, y, 3)));
        pair.Add(AddBox(Cell(x, y, 4)));
        m_view.GroupObjects(pair);
        for (int slot = 5; slot < 8; ++slot)
            AddBox(Cell(x, y, slot));

        auto* line = new CLineGen;
        const CRect lineRect(Cell(x, y, 5).right, y + kSide / 2, Cell(x, y, 6).left, y + kSide / 2);
        line->Init(&m_view, &lineRect, TRUE);
        Follow(line, "Line", true);

        auto* connector = new CConnectGen;
        const CRect ends(Cell(x, y, 0).CenterPoint().x, y + kSide, Cell(x, y, 7).CenterPoint().x, y + kSide);
        connector->Init(&m_view, &ends, TRUE);
        Follow(connector, "Connector", false);
    }

    // The ends are caught once every box stands, in one scope: outside one each end would search
    // the whole page, and building a large page would take minutes. As when a user draws one, a
    // line or connector is not on the page while its ends are caught.
    void Attach()
    {
        {
            const CStandingScope standings(m_view);
            for (const Follower& follower : m_followers) {
                follower.object->OnInsert();
                if (follower.layOut)
                    follower.object->RecalcRect();
            }
        }
        CHyperObArray& objects = m_view.GetObjects();
        std::vector<CObject*> boxes(objects.GetData(), objects.GetData() + objects.GetSize());
        objects.RemoveAll();
        auto box = boxes.begin();
        for (const Follower& follower : m_followers) {
            while (objects.GetSize() < follower.place)
                objects.Add(*box++);
            objects.Add(follower.object);
        }
        while (box != boxes.end())
            objects.Add(*box++);
    }

    struct Follower {
        INT_PTR place;
        CHyperOb* object;
        bool layOut;
    };

    CMyView& m_view;
    std::vector<Follower> m_followers;
    int m_named = 0;
};
