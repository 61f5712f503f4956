// Reads a document file the program saved the way the program does: the frame record, then the
// page record through the editing view's own reader.
#pragma once

#include "View/MyView.h"

#include <functional>
#include <string>
#include <vector>

namespace e2e {

// False when the file can't be opened or its page broke off while loading.
bool ReadSavedPage(const std::string& path, CMyView& reader);
// Reads a saved document, lets `change` alter its page and writes it to `to` the way the program
// stores a document; false when either file can't be opened.
bool RewriteSavedPage(const std::string& from, const std::string& to, const std::function<void(CMyView&)>& change);
// The class names of the saved page's objects, top first; {"unreadable"} when it can't be read.
std::vector<CString> ClassesIn(const std::string& path);

// What a test asks of each saved object: its class, name, rectangle, upright frame, angle and pen width; of a line or
// connector the names its ends hold on to (empty when free); of a point list its points.
struct SavedObject {
    CString className;
    CString code;
    CRect rect;
    CRect frame;
    double angle = 0.0;
    int penWidth = -1;
    std::vector<CString> ends;
    std::vector<CPoint> points;
};
// The saved page's objects, top first; none when it can't be read.
std::vector<SavedObject> SavedObjectsIn(const std::string& path);

} // namespace e2e
