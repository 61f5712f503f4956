// The document sent for revision: the mail library writes the message and hands it to a
// stand-in desktop mail program that notes its arguments.
#include "EditViewFixture.h"

#include "View/MailDocument.h"
#include "objects/HyperFrameOb.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "res/ResourceParts.h"

#include "platform/sys/tests/TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Each test runs with PATH starting at folder/bin, so the xdg-email script written there is the
// mail program that gets found. XDG_CACHE_HOME and TMPDIR are redirected into folder, so temporary
// copies can be watched there.
class MailTest : public EditViewTest {
protected:
    void SetUp() override
    {
        EditViewTest::SetUp();
        RegisterExportResources();
        // The old PATH is kept so TearDown can put it back.
        oldPath = std::getenv("PATH");
        fs::create_directories(folder + "/bin");
        fs::create_directories(folder + "/tmp");
        setenv("PATH", (folder + "/bin:" + oldPath).c_str(), 1);
        setenv("XDG_CACHE_HOME", (folder + "/cache").c_str(), 1);
        setenv("TMPDIR", (folder + "/tmp").c_str(), 1);
        // By default the script records its arguments and succeeds.
        MailProgram("exit 0");
        // Availability is forgotten after PATH changes, so it is judged afresh under the new PATH.
        ForgetMailAvailability();
    }
    void TearDown() override
    {
        setenv("PATH", oldPath.c_str(), 1);
        unsetenv("XDG_CACHE_HOME");
        unsetenv("TMPDIR");
        // This is forgotten again so the next test does not start from this folder's answer.
        ForgetMailAvailability();
        EditViewTest::TearDown();
    }

    // The desktop's mail program: writes its arguments down, then `then`.
    void MailProgram(const std::string& then)
    {
        const std::string script = folder + "/bin/xdg-email";
        // The script prints each argument on its own line into folder/mail-args and then runs the
        // given shell line.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << folder << "/mail-args'\n" << then << "\n";
        // owner_all makes the script executable for the test's user.
        fs::permissions(script, fs::perms::owner_all);
    }
    // One argument a line.
    std::string MailArguments() const { return ReadText(folder + "/mail-args"); }
    // The file the mail program was given to attach.
    std::string Attached() const
    {
        const std::string args = MailArguments();
        const size_t start = args.find("--attach\n");
        // 9 is the length of "--attach\n". Worked: "--attach\n/x/plan.trn\n" gives "/x/plan.trn".
        // Without an --attach line the result is empty.
        return start == std::string::npos ? std::string() : args.substr(start + 9, args.find('\n', start + 9) - start - 9);
    }
    // The bytes of a message file's attachment as a mail reader decodes them.
    std::string MessageAttachment(const std::string& message, const std::string& name) const
    {
        const std::string out = folder + "/decoded";
        // The Python standard email package parses the message file. The payload of the part whose
        // filename equals name is written, decoded, to folder/decoded. The script uses only double
        // quotes, so the single quotes around it on the command line stay intact.
        const std::string script = "import email, sys\n"
                                   "m = email.message_from_binary_file(open(sys.argv[1], \"rb\"))\n"
                                   "for p in m.walk():\n"
                                   "    if p.get_filename() == sys.argv[2]:\n"
                                   "        open(sys.argv[3], \"wb\").write(p.get_payload(decode=True))";
        CommandOutput("python3 -c '" + script + "' '" + message + "' '" + name + "' '" + out + "'");
        return ReadText(out);
    }
    std::string Saved(const char* name)
    {
        const std::string path = folder + "/" + name;
        // A failed save is reported, but the path is still returned.
        EXPECT_TRUE(doc->DoSave(path.c_str()));
        return path;
    }
    void Send() { view->SendMessage(WM_COMMAND, CMyView::CmdMailForRevision); }

    std::string oldPath;
};

TEST_F(MailTest, ASavedUnchangedDocumentIsAttachedAsItsFile)
{
    AddBorder({10, 10, 60, 40});
    const std::string path = Saved("plan.trn");
    ASSERT_FALSE(doc->IsModified());
    Send();

    // rfind with position 0 equal to 0 means the argument list begins with exactly these lines.
    EXPECT_EQ(MailArguments().rfind("--utf8\n--subject\nFor Revision: plan.trn\n", 0), 0u) << MailArguments();
    EXPECT_EQ(fs::path(Attached()).filename(), "plan.trn");
    EXPECT_EQ(ReadText(Attached()), ReadText(path));
    // message.eml is looked for in the folder of the attached file, and its decoded attachment
    // must equal the saved document.
    const std::string message = (fs::path(Attached()).parent_path() / "message.eml").string();
    EXPECT_EQ(MessageAttachment(message, "plan.trn"), ReadText(path));
    EXPECT_NE(ReadText(message).find("Subject: For Revision: plan.trn"), std::string::npos) << ReadText(message);
    EXPECT_EQ(UiTestHook::MessageBoxCount(), 0);
}

TEST_F(MailTest, AChangedDocumentGoesAsATemporaryCopyAndStaysChanged)
{
    AddBorder({10, 10, 60, 40});
    const std::string path = Saved("plan.trn");
    const std::string onDisk = ReadText(path);
    AddBorder({80, 10, 120, 40});
    // The flag is set by hand so the send sees the document as changed.
    doc->SetModifiedFlag(TRUE);
    Send();

    EXPECT_EQ(fs::path(Attached()).filename(), "plan.trn");
    const std::string sent = ReadText(Attached());
    // The copy holds the second border, which the file on disk lacks. The document's flag, path
    // and file stay as they were.
    EXPECT_NE(sent, onDisk);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(std::string(doc->GetPathName()), path);
    EXPECT_EQ(ReadText(path), onDisk);
    // The copy holds what saving a copy writes now, and is gone from the temporary folder.
    const std::string now = folder + "/now.trn";
    EXPECT_TRUE(doc->DoSave(now.c_str(), FALSE));
    EXPECT_EQ(sent, ReadText(now));
    EXPECT_TRUE(fs::is_empty(folder + "/tmp"));
}

TEST_F(MailTest, AnUntitledDocumentIsNamedByItsTitle)
{
    // An untitled document's title is its frame's caption.
    frame->GetFrameObject()->Title = "Week 12";
    // Clearing the title leaves the document untitled, so the frame caption set above names it.
    doc->SetTitle(nullptr);
    AddBorder({10, 10, 60, 40});
    Send();
    EXPECT_NE(MailArguments().find("--subject\nFor Revision: Week 12"), std::string::npos) << MailArguments();
    EXPECT_EQ(fs::path(Attached()).filename().string().rfind("Week 12", 0), 0u) << Attached();
    EXPECT_TRUE(fs::is_empty(folder + "/tmp"));
}

TEST_F(MailTest, AFailingMailProgramIsReported)
{
    // The script now exits with 3.
    MailProgram("exit 3");
    Saved("plan.trn");
    // One OK is queued for the error box; PendingMessageBoxAnswers returning 0 shows exactly one
    // box consumed it.
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    Send();
    EXPECT_EQ(UiTestHook::MessageBoxCount(), 1);
    EXPECT_EQ(UiTestHook::PendingMessageBoxAnswers(), 0);
    EXPECT_EQ(UiTestHook::LastMessageBoxText(), "Send Mail failed to send message.");
}

// Menus as the frame updates them: the mail item between two separators.
TEST_F(MailTest, WithoutAMailProgramTheItemLeavesItsMenuWithOneSeparator)
{
    // Separators have id 0. With the program, the Mail item stays between its two separators.
    // Without it, the item and one separator go, leaving Save, one separator, and Exit.
    const struct {
        bool mailProgram;
        std::vector<UINT> left;
    } cases[] = {
        {true, {ID_FILE_SAVE, 0, CMyView::CmdMailForRevision, 0, ID_APP_EXIT}},
        {false, {ID_FILE_SAVE, 0, ID_APP_EXIT}},
    };
    for (const auto& c : cases) {
        // Only the test's own programs: the desktop's mail program is out of reach.
        if (!c.mailProgram) {
            // The script is removed and PATH narrowed to folder/bin. This lasts for the rest of
            // the loop, which is why the case with the program comes first.
            fs::remove(folder + "/bin/xdg-email");
            setenv("PATH", (folder + "/bin").c_str(), 1);
        }
        ForgetMailAvailability();
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, ID_FILE_SAVE, "Save");
        menu.AppendMenu(MF_SEPARATOR, 0, "");
        menu.AppendMenu(MF_STRING, CMyView::CmdMailForRevision, "Mail");
        menu.AppendMenu(MF_SEPARATOR, 0, "");
        menu.AppendMenu(MF_STRING, ID_APP_EXIT, "Exit");
        CCmdUI update;
        update.m_pMenu = &menu;
        // Index 2 is the Mail item's position; m_nIndexMax is the count of five items before any
        // removal.
        update.m_nIndex = 2;
        update.m_nID = CMyView::CmdMailForRevision;
        update.m_nIndexMax = menu.GetMenuItemCount();
        UpdateMailCommand(&update);
        std::vector<UINT> left;
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i)
            left.push_back(menu.GetMenuItemID(int(i)));
        EXPECT_EQ(left, c.left) << c.mailProgram;
        EXPECT_EQ(IsMailAvailable(), c.mailProgram ? TRUE : FALSE);
    }
}

} // namespace
