// A run document over pages held by page views, as a window opens it, and the timing helpers
// the document benchmarks share.
#pragma once

#include "View/HyperRunDoc.h"
#include "View/MyView.h"
#include "bench/BenchStats.h"

#include <vector>

struct PageDocument {
    explicit PageDocument(int pages, BOOL editMode = TRUE) : views(static_cast<size_t>(pages))
    {
        document.m_bAutoDelete = FALSE;
        for (CMyView& view : views) {
            document.AddView(&view);
            view.CreatePageObject();
            view.SetEditMode(editMode);
        }
    }
    ~PageDocument()
    {
        for (CMyView& view : views)
            document.RemoveView(&view);
    }
    PageDocument(const PageDocument&) = delete;
    PageDocument& operator=(const PageDocument&) = delete;

    int ObjectCount()
    {
        int count = 0;
        for (CMyView& view : views)
            count += static_cast<int>(view.GetObjectCount());
        return count;
    }

    CHyperRunDoc document;
    std::vector<CMyView> views;
};
