#include "objects/DateText.h"

#include "platform/core/Archive.h"
#include "platform/core/MemFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Every text comes back as it was set, whether it fits the date layout or not.
TEST(DateText, GivesBackTheTextItWasGiven)
{
    const char* texts[] = {
        "",
        "01.02.2003 04:05:06",
        "00.00.0000 00:00:00",
        "99.99.9999 99:99:99",
        "31.12.1999 23:59:59",
        "2024",
        "d",
        "01.02.2003 04:05:6", // one digit short
        "01.02.2003 04:05:060", // one digit over
        "01/02/2003 04:05:06", // other separators
        "01.02.2003T04:05:06",
        "0a.02.2003 04:05:06",
        "-1.02.2003 04:05:06",
    };
    for (const char* text : texts) {
        CDateText date;
        date = CString(text);
        EXPECT_EQ(date.Text(), text);
        CDateText copy(date);
        EXPECT_EQ(copy.Text(), text);
        CDateText assigned;
        assigned = date;
        EXPECT_EQ(assigned.Text(), text);
        // Over a date held either way, and from one an editor points into.
        CDateText edited;
        edited = CString(text);
        edited.Edit();
        for (const CDateText* source : {&date, &edited}) {
            for (const char* before : {"free text", "05.06.2007 08:09:10"}) {
                CDateText reused;
                reused = CString(before);
                reused = *source;
                EXPECT_EQ(reused.Text(), text) << before;
            }
            CDateText fresh;
            fresh = *source;
            EXPECT_EQ(fresh.IsEditable(), date.IsEditable()) << "held as the text alone is";
        }
    }
}

TEST(DateText, StartsEmpty)
{
    EXPECT_TRUE(CDateText().Text().IsEmpty());
}

// An editor changes the text through its pointer, and the pointer stays good through later
// assignments.
TEST(DateText, AnEditorsChangesAreTheText)
{
    CDateText date;
    date = CString("01.02.2003 04:05:06");
    CString* edited = date.Edit();
    EXPECT_EQ(*edited, "01.02.2003 04:05:06");
    *edited = "02.03.2004 05:06:07";
    EXPECT_EQ(date.Text(), "02.03.2004 05:06:07");
    date = CString("later");
    EXPECT_EQ(*edited, "later");
    CDateText other;
    other = CString("03.04.2005 06:07:08");
    date = other;
    EXPECT_EQ(*edited, "03.04.2005 06:07:08");
    EXPECT_EQ(date.Edit(), edited);
}

TEST(DateText, ACopyOfAnEditedTextIsItsOwn)
{
    CDateText date;
    date = CString("01.02.2003 04:05:06");
    *date.Edit() = "x";
    CDateText copy(date);
    *date.Edit() = "y";
    EXPECT_EQ(copy.Text(), "x");
}

// The room an editor asked for goes when the text fits the digits again; a free text keeps it.
TEST(DateText, PackingGivesBackTheEditorsRoomOnlyForATextInTheLayout)
{
    struct Case {
        const char* text;
        bool editable;
    };
    const Case cases[] = {{"01.02.2003 04:05:06", false}, {"", false}, {"free text", true}};
    for (const Case& c : cases) {
        CDateText date;
        date = CString(c.text);
        date.Edit();
        date.Pack();
        EXPECT_EQ(date.IsEditable(), c.editable) << c.text;
        EXPECT_EQ(date.Text(), c.text);
    }
}

// Stored, a date is the string record of its text, whether held as digits, as text or edited.
TEST(DateText, StoresTheStringRecordOfItsText)
{
    struct Case {
        const char* text;
        bool edited;
    };
    const Case cases[] = {
        {"", false},           {"01.02.2003 04:05:06", false}, {"00.00.0000 00:00:00", false},
        {"free text", false},  {"01.02.2003 04:05:06", true},  {"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.edited ? " edited" : ""));
        CDateText date;
        date = CString(c.text);
        if (c.edited)
            date.Edit();
        CMemFile file;
        {
            CArchive archive(&file, CArchive::store);
            date.Store(archive);
            archive.Close();
        }
        const auto size = static_cast<size_t>(file.GetLength());
        BYTE* data = file.Detach();
        const std::vector<BYTE> stored(data, data + size);
        std::free(data);
        std::vector<BYTE> expected{static_cast<BYTE>(std::strlen(c.text))};
        expected.insert(expected.end(), c.text, c.text + std::strlen(c.text));
        EXPECT_EQ(stored, expected);
    }
}

} // namespace
