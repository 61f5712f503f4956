// A date and time text as objects keep their creation date. Written as
// "dd.mm.yyyy hh:mm:ss", as nearly all are, it is held as its fourteen digits; any other
// text, and the text once an editor points into it, is held as it stands.
#pragma once

#include "platform/core/String.h"

#include <cstdint>
#include <memory>

class CArchive;

class CDateText {
public:
    CDateText() = default;
    CDateText(const CDateText& other);
    CDateText& operator=(const CDateText& other);
    CDateText& operator=(const CString& text);

    CString Text() const;
    // Stores the text as a string record without making a string of the digits first.
    void Store(CArchive& archive) const;
    // The text as a string an editor may change; it stays the object's text from now on.
    CString* Edit();
    bool IsEditable() const { return m_text != nullptr; }
    // The text goes back to its digits, when it is in their layout: no editor points into it.
    void Pack();

private:
    // One more than the digits read as a number; 0 when there are none.
    uint64_t m_digits = 0;
    std::unique_ptr<CString> m_text;
};
