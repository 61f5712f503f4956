/*
 * Holds an object's date text in one of two forms. Text matching the layout is packed into one
 * integer, which is one more than its fourteen digits read in decimal. Any other text is kept in a
 * heap string. The string, when present, always wins: Edit switches to it for good, and only Pack
 * goes back to digits.
 */
#include "objects/DateText.h"

#include "platform/core/Archive.h"

#include <cctype>

namespace {
// '0' marks a digit position; every other character must match exactly.
constexpr char layout[] = "00.00.0000 00:00:00";
constexpr int layoutLength = sizeof layout - 1;

// 0 when the text is not in the layout.
uint64_t PackDigits(const CString& text)
{
    if (text.GetLength() != layoutLength)
        return 0;
    const char* characters = text.GetString();
    uint64_t digits = 0;
    for (int i = 0; i < layoutLength; ++i) {
        const char c = characters[i];
        if (layout[i] != '0') {
            if (c != layout[i])
                return 0;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            return 0;
        } else {
            digits = digits * 10 + static_cast<uint64_t>(c - '0');
        }
    }
    // The one is added so that 0 can mean no date. For example, "01.02.2003 04:05:06" packs to
    // 1022003040507, and an all-zero date packs to 1.
    return digits + 1;
}

void UnpackDigits(uint64_t packed, char (&text)[layoutLength + 1])
{
    uint64_t digits = packed - 1;
    // Fills from the right, taking the lowest decimal digit each time.
    for (int i = layoutLength - 1; i >= 0; --i) {
        if (layout[i] != '0') {
            text[i] = layout[i];
        } else {
            text[i] = static_cast<char>('0' + digits % 10);
            digits /= 10;
        }
    }
    text[layoutLength] = '\0';
}
}

CDateText::CDateText(const CDateText& other)
    : m_digits(other.m_digits)
    , m_text(other.m_text ? std::make_unique<CString>(*other.m_text) : nullptr)
{
}

CDateText& CDateText::operator=(const CDateText& other)
{
    if (&other == this)
        return *this;
    // Two dates held as digits copy them without going through their text, and a text is read
    // where it stands.
    if (other.m_text)
        return *this = *other.m_text;
    // A text form this object already holds is written in place, so the pointer Edit handed out
    // stays valid.
    if (!m_text)
        m_digits = other.m_digits;
    else
        *this = other.Text();
    return *this;
}

CDateText& CDateText::operator=(const CString& text)
{
    if (m_text) {
        *m_text = text;
        return *this;
    }
    m_digits = PackDigits(text);
    // Empty text keeps neither digits nor string.
    if (m_digits == 0 && !text.IsEmpty())
        m_text = std::make_unique<CString>(text);
    return *this;
}

CString CDateText::Text() const
{
    if (m_text)
        return *m_text;
    if (!m_digits)
        return CString();
    char text[layoutLength + 1];
    UnpackDigits(m_digits, text);
    return CString(text);
}

void CDateText::Store(CArchive& archive) const
{
    if (m_text) {
        archive << *m_text;
    } else if (!m_digits) {
        archive.WriteText("", 0);
    } else {
        char text[layoutLength + 1];
        UnpackDigits(m_digits, text);
        archive.WriteText(text, layoutLength);
    }
}

CString* CDateText::Edit()
{
    if (!m_text) {
        m_text = std::make_unique<CString>(Text());
        m_digits = 0;
    }
    return m_text.get();
}

void CDateText::Pack()
{
    if (!m_text)
        return;
    const uint64_t digits = PackDigits(*m_text);
    // Text outside the layout stays as text; empty text packs to no date.
    if (digits == 0 && !m_text->IsEmpty())
        return;
    m_digits = digits;
    m_text.reset();
}
