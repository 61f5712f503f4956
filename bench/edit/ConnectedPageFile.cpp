// Writes the connected page of the given number of objects to a document, so that its moves can
// be timed in the program itself with real input (bench/x_moves.py):
//   edit_connected_page_file <objects> <file>
#include "View/HyperRunDoc.h"
#include "bench/edit/ConnectedPage.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int count = argc == 3 ? std::atoi(argv[1]) : 0;
    if (count < 10) {
        std::fprintf(stderr, "usage: %s <objects, at least 10> <file>\n", argv[0]);
        return 2;
    }
    CHyperRunDoc document;
    document.m_bAutoDelete = FALSE;
    CMyView view;
    document.AddView(&view);
    view.CreatePageObject();
    const ConnectedPage page(view, count);
    // A fill the timing script finds on the screen.
    for (INT_PTR i = 0; i < view.GetObjects().GetSize(); ++i)
        if (view.GetObjectAtIndex(i)->Code.Left(9) == "Rectangle")
            view.GetObjectAtIndex(i)->BackColor = RGB(30, 160, 90);
    const bool attached = page.AttachedFollowers() == count / 10 * 2;
    const bool saved = document.OnSaveDocument(argv[2]);
    document.RemoveView(&view);
    if (!attached || !saved) {
        std::fprintf(stderr, "%s: %s\n", argv[0],
                     attached ? "the document could not be written" : "a line or a connector is not attached at both ends");
        return 1;
    }
    return 0;
}
