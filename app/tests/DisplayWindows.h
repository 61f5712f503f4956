// What the display itself says of the program's windows, asked with the X tools while the
// program runs: the windows a script's "windows" step lists, their frames, stacking and sizes.
#pragma once

#include "app/tests/E2E.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

// One line of a "windows" step: "window: <id> <kind> <width>x<height> <class> <title>".
struct ShownWindow {
    unsigned long id = 0;
    std::string kind; // framed, popup, palette or bare
    int width = 0, height = 0;
    std::string cls;
    std::string title;
};

// The listings of the log's "windows" steps that are complete (a line follows them).
inline std::vector<std::vector<ShownWindow>> WindowListings(const std::string& log)
{
    std::vector<std::vector<ShownWindow>> listings;
    bool open = false, complete = true;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line == "step: windows") {
            listings.emplace_back();
            open = true;
            complete = false;
            continue;
        }
        if (open && line.rfind("window: ", 0) == 0) {
            std::istringstream words(line.substr(8));
            ShownWindow w;
            char times = 0;
            words >> w.id >> w.kind >> w.width >> times >> w.height >> w.cls;
            std::getline(words >> std::ws, w.title);
            listings.back().push_back(w);
            continue;
        }
        open = false;
        complete = true;
    }
    if (!complete)
        listings.pop_back();
    return listings;
}

// Hands each listing to `look` once, as soon as it is complete, while the program goes on.
class ListingWatch {
public:
    explicit ListingWatch(std::function<void(size_t, const std::vector<ShownWindow>&)> look) : m_look(std::move(look)) { }
    void operator()(const std::string& log)
    {
        const std::vector<std::vector<ShownWindow>> listings = WindowListings(log);
        for (; m_seen < listings.size(); ++m_seen)
            m_look(m_seen, listings[m_seen]);
    }

private:
    std::function<void(size_t, const std::vector<ShownWindow>&)> m_look;
    size_t m_seen = 0;
};

inline std::string XTool(const std::string& tool, const std::string& arguments)
{
    return Output(tool + " -display " + DisplayName() + " " + arguments + " 2>/dev/null");
}

inline std::string Id(unsigned long id) { return std::to_string(id); }

// Not managed: the window manager neither frames nor stacks it.
inline bool OverrideRedirect(unsigned long id)
{
    return XTool("xwininfo", "-id " + Id(id)).find("Override Redirect State: yes") != std::string::npos;
}

// A window manager puts a managed window into a frame of its own; a pop-up stays on the root.
inline bool Framed(unsigned long id)
{
    const std::string tree = XTool("xwininfo", "-tree -id " + Id(id));
    const size_t parent = tree.find("Parent window id:");
    return parent != std::string::npos && tree.find("(the root window)", parent) > tree.find('\n', parent);
}

// A number the X tools print after "label" (decimal) in their output.
inline int NumberAfter(const std::string& text, const std::string& label)
{
    const size_t at = text.find(label);
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + label.size()));
}

// The numbers of a window list the X tools print ("... # 0x1, 0x2"), in their order.
inline std::vector<unsigned long> WindowIds(const std::string& text)
{
    std::vector<unsigned long> ids;
    for (size_t at = text.find("0x"); at != std::string::npos; at = text.find("0x", at + 2))
        ids.push_back(std::stoul(text.substr(at), nullptr, 16));
    return ids;
}

// The top-left corners of the pop-ups the X server shows now (windows the window manager
// neither frames nor stacks, mapped and viewable), in screen points.
inline std::vector<std::pair<int, int>> ShownPopupCorners()
{
    // The listing names the root and its parent before the children; an id of 0 would make
    // xwininfo wait for a click.
    const std::string tree = XTool("xwininfo", "-root -children");
    std::vector<std::pair<int, int>> corners;
    for (const unsigned long id : WindowIds(tree.substr(std::min(tree.find("children:"), tree.size())))) {
        const std::string popup = XTool("xwininfo", "-id " + Id(id));
        if (popup.find("Override Redirect State: yes") != std::string::npos &&
            popup.find("Map State: IsViewable") != std::string::npos)
            corners.emplace_back(NumberAfter(popup, "Absolute upper-left X: "),
                                 NumberAfter(popup, "Absolute upper-left Y: "));
    }
    return corners;
}

// Whether the X server shows a pop-up whose top-left corner is at the screen point.
inline bool PopupShownAt(int x, int y)
{
    const std::vector<std::pair<int, int>> corners = ShownPopupCorners();
    return std::find(corners.begin(), corners.end(), std::make_pair(x, y)) != corners.end();
}

// Where the id stands in the list; -1 when it is not there.
inline int IndexOf(const std::vector<unsigned long>& ids, unsigned long id)
{
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id)
            return static_cast<int>(i);
    return -1;
}

} // namespace e2e
