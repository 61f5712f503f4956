// What holds of a page after any edit, however its objects got where they are: a look at the
// whole page that an editing test takes after each step.
#pragma once

#include "View/HyperView.h"

#include <map>
#include <string>
#include <vector>

// What a step leaves as it was: each object's size, and what each end of a line or connector
// is attached to. Objects are known by their names.
struct PageRecord {
    std::map<std::string, CSize> sizes;
    std::map<std::string, std::string> ends;
};

PageRecord RecordPage(const CHyperView& view);

// The faults of the page, one line each, none when the page is sound:
// - an object that is not drawn or not hit within its rectangle;
// - an object of another size than in the record (unless the step resized objects);
// - an end that let go of the object it was attached to, or stands off its snap point;
// - a connector whose path is not the one a fresh layout gives it;
// - a picture of the view that differs from a full repaint.
std::vector<std::string> PageFaults(CHyperView& view, const PageRecord& before, bool sizesKept);

// Where the view's picture differs from a full repaint, in client pixels; empty when it does not.
std::string PictureFault(CHyperView& view);
