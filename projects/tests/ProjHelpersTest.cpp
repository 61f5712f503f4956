// Member titles, relative and normalised paths, the folder-entry filter and member entries.
#include "ProjTestKit.h"

#include "projects/FolderListCombo.h"
#include "projects/ProjMemberEntry.h"
#include "projects/ProjectHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

class ProjHelpersTest : public ProjTest {};

TEST_F(ProjHelpersTest, FolderTagsKeepOnlyFolderNames)
{
    struct Case {
        const char* entry;
        const char* result;
        BOOL readTitle;
    };
    // Only a bracketed name returns FALSE and keeps the text inside the brackets; "[]" does so
    // with an empty name. Every other entry, including ".." and names beginning with "..", is
    // emptied and returns TRUE.
    const Case cases[] = {
        {"[Plan]", "Plan", FALSE}, {"[..]", "", TRUE},    {"[..hidden]", "", TRUE}, {"notes.trn", "", TRUE},
        {"[", "", TRUE},           {"[]", "", FALSE},     {"[a]b", "", TRUE},
    };
    for (const Case& c : cases) {
        CString entry = c.entry;
        EXPECT_EQ(ParseFolderTag(entry), c.readTitle) << c.entry;
        EXPECT_EQ(entry, CString(c.result)) << c.entry;
    }
}

TEST_F(ProjHelpersTest, MemberTitleIsTheFirstStoredString)
{
    // Each file starts with a length byte. titled.trn holds 5 and then "Hello". short.trn holds
    // 0x40 (64) but has only 3 characters after it.
    std::ofstream(Path("titled.trn"), std::ios::binary) << '\x05' << "Hello" << "rest";
    std::ofstream(Path("short.trn"), std::ios::binary) << '\x40' << "abc";
    CString title = "unchanged";
    // An empty path and a missing file both return FALSE and leave the title as it was.
    EXPECT_FALSE(ReadMemberTitle("", title, TRUE));
    EXPECT_FALSE(ReadMemberTitle(CPath("none.trn"), title, TRUE));
    EXPECT_EQ(title, CString("unchanged"));
    EXPECT_TRUE(ReadMemberTitle(CPath("titled.trn"), title, TRUE));
    EXPECT_EQ(title, CString("Hello"));
    EXPECT_TRUE(ReadMemberTitle(CPath("short.trn"), title, TRUE));
    // A string longer than the file falls back to the path in square brackets.
    EXPECT_EQ(title, "[" + CPath("short.trn") + "]");
    // With FALSE the file is not read: the path itself becomes the title, and x/y.trn need not
    // exist.
    EXPECT_TRUE(ReadMemberTitle("x/y.trn", title, FALSE));
    EXPECT_EQ(title, CString("x/y.trn"));
}

TEST_F(ProjHelpersTest, RelativePathsFromTheProjectFile)
{
    // Results use backslashes and start with ".\" for the project's own folder. A path on another
    // drive cannot be made relative and comes back unchanged.
    EXPECT_EQ(MakeRelativePath("/p/a/doc.trn", "/p/a/a.prj"), CString(".\\doc.trn"));
    EXPECT_EQ(MakeRelativePath("/p/b/doc.trn", "/p/a/a.prj"), CString("..\\b\\doc.trn"));
    EXPECT_EQ(MakeRelativePath("D:\\x\\doc.trn", "C:\\p\\a.prj"), CString("D:\\x\\doc.trn"));
}

TEST_F(ProjHelpersTest, PathsInsideAndOutsideAFolder)
{
    struct Case {
        const char* path;
        BOOL inside;
    };
    // "." and ".." are resolved before comparing, and backslashes count as separators. "/p/ab"
    // only shares a text prefix with "/p/a", and the folder itself does not count as inside it.
    const Case cases[] = {{"/p/a/doc.trn", TRUE},       {"/p/a/./sub/doc.trn", TRUE}, {"/p/a/../b/doc.trn", FALSE},
                          {"/p/a/sub/../../a/x", TRUE}, {"/p/ab/doc.trn", FALSE},     {"/p/a", FALSE},
                          {"/p/a\\..\\..\\etc", FALSE}};
    for (const Case& c : cases)
        EXPECT_EQ(IsInsideFolder(c.path, "/p/a"), c.inside) << c.path;
}

TEST_F(ProjHelpersTest, FileTitlesOfMemberPaths)
{
    struct Case {
        const char* path;
        BOOL keep;
        const char* title;
    };
    // Only the last extension of the last path part is removed, unless keep is TRUE. A dot in a
    // folder name, or at the start of the name, is not an extension. Both "C:" and backslashes end
    // a path part.
    const Case cases[] = {{"/a/b.c/name", FALSE, "name"},   {"/a/doc.trn", FALSE, "doc"}, {"/a/doc.trn", TRUE, "doc.trn"},
                          {"C:x.trn", FALSE, "x"},          {"/a/.hidden", FALSE, ".hidden"},
                          {"dir\\sub\\file.txt", FALSE, "file"}};
    for (const Case& c : cases)
        EXPECT_EQ(MemberFileTitle(c.path, c.keep), CString(c.title)) << c.path;
}

// A translated "Form%d" names new forms; it is taken as text, never as a format.
TEST_F(ProjHelpersTest, NewFormsAreNamedByTheTranslatedPattern)
{
    struct Case {
        const char* pattern;
        int number;
        const char* name;
    };
    // Only the first "%d" is replaced by the number, and every other "%" sequence stays as text.
    // Without "%d" the number is appended. Both slashes and backslashes become "_", so "../up/%d"
    // cannot leave the folder.
    const Case cases[] = {{"Form%d", 3, "Form3.trn"},         {"Formular %d", 12, "Formular 12.trn"},
                          {"%d. Blatt", 1, "1. Blatt.trn"},    {"Form%s%n%d", 2, "Form%s%n2.trn"},
                          {"Form", 4, "Form4.trn"},            {"../up/%d", 5, ".._up_5.trn"},
                          {"a\\b%d%d", 6, "a_b6%d.trn"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormFileName(c.pattern, c.number, ".trn"), CString(c.name)) << c.pattern;
}

TEST_F(ProjHelpersTest, LinkPathsAreRecognisedByTheirExactPrefix)
{
    CString rest = "none";
    // The prefix must match exactly, including case, and the rest may be empty. When the caller
    // passes nullptr, only the check is made.
    EXPECT_TRUE(ParseUrlIdent("URLIDENT", &rest));
    EXPECT_EQ(rest, CString(""));
    EXPECT_TRUE(ParseUrlIdent("URLIDENThttps://x.org", &rest));
    EXPECT_EQ(rest, CString("https://x.org"));
    EXPECT_FALSE(ParseUrlIdent("urlident", nullptr));
    EXPECT_FALSE(ParseUrlIdent("URLIDEN", nullptr));
}

TEST_F(ProjHelpersTest, OnlyLowerCaseTrnDocumentsUseTheDefaultImage)
{
    struct Case {
        const char* name;
        BOOL ownIcon;
    };
    // Only a final part ending in lower-case ".trn" uses the default image. "a.TRN" and a ".trn"
    // folder name do not.
    const Case cases[] = {{"a.trn", FALSE}, {"a.TRN", TRUE}, {"notes.txt", TRUE}, {"plain", TRUE},
                          {"dir.trn/plain", TRUE}};
    for (const Case& c : cases)
        EXPECT_EQ(CProjMemberEntry(CPath(c.name), nullptr).m_bOwnIcon, c.ownIcon) << c.name;
}

TEST_F(ProjHelpersTest, EntriesTakeConsecutiveImages)
{
    MakeDocument("one.txt");
    MakeDocument("two.txt");
    CProjMemberEntry first(CPath("one.txt"), m_tree.get());
    // Each entry built on the same tree takes the next image index. This holds for a link too,
    // which also gets its own icon handle.
    CProjMemberEntry second(CPath("two.txt"), m_tree.get());
    CProjMemberEntry link("URLIDENThttps://x.org", m_tree.get());
    EXPECT_EQ(second.m_nImage, first.m_nImage + 1);
    EXPECT_EQ(link.m_nImage, second.m_nImage + 1);
    EXPECT_NE(link.m_hIcon, nullptr);
}

TEST_F(ProjHelpersTest, TheProjectListShowsSubFoldersAfterAnEmptyItem)
{
    std::filesystem::create_directories(Path("list/Beta"));
    std::filesystem::create_directories(Path("list/Alpha"));
    // The folder starting with ".." and the ".prj" file must both be left out: ParseFolderTag
    // empties the first, and the second is not a directory.
    std::filesystem::create_directories(Path("list/..odd"));
    MakeDocument("list/file.prj");
    CFolderListCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), m_tree.get(), 5));
    combo.Init(5, nullptr, CPath("list"), CFolderListCombo::DirectoryAttribute, ParseFolderTag);
    combo.Fill();
    std::vector<CString> items;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        items.push_back(text);
    }
    // The empty item comes first, followed by the folder names in alphabetical order, although
    // they were created in another order.
    EXPECT_EQ(items, std::vector<CString>({"", "Alpha", "Beta"}));
    // "Be" selects the entry that starts with it. A name that matches no entry returns FALSE.
    EXPECT_TRUE(combo.SelectEntry("Be"));
    CString name;
    combo.GetSelectedName(name);
    EXPECT_EQ(name, CString("Beta"));
    EXPECT_FALSE(combo.SelectEntry("Gamma"));
}
