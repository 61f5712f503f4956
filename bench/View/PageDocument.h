// A run document over pages held by page views, as a window opens it, and the timing helpers
// the document benchmarks share.
#pragma once

#include "View/HyperRunDoc.h"
#include "View/MyView.h"

#include <algorithm>
#include <chrono>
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

inline double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
