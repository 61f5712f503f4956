/*
 * Builds the shared fixture for the project tests and its helpers. SetUp registers the program's
 * resources once per process, installs a host that records the documents it is asked to open or
 * move and places the project folder inside a fresh scratch folder, then builds a parent window, a
 * tree and a manager wired to it; TearDown undoes this in reverse. AnswerNextDialog queues
 * scripted answers, and a thread timer types each one into the next modal dialog once that dialog
 * holds the focus, one answer per dialog in order.
 */
#include "ProjTestKit.h"

#include "objects/ViewSettings.h"
#include "projects/ProjectHelpers.h"
#include "res/ProgramResources.h"
#include "shell/ShellProjectHost.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/UiApi.h"

#include <deque>
#include <fstream>
#include <iterator>

namespace projtest {
namespace {

// `before` is the window that was active when the answer was queued; the answer waits until
// another window has taken activation from it.
struct Answer {
    std::string text;
    bool cancel;
    HWND before;
};

// FIFO shared by AnswerNextDialog and AnswerTimer; only the front answer is ever being delivered.
std::deque<Answer> answers;

// The program's folder rules, with the projects in the test's scratch folder.
class TestHost : public CShellProjectHost {
public:
    CString GetProjectFolder() const override { return projectFolder; }
    // Records the path and reports success without opening anything.
    BOOL OpenDocument(const CString& path) const override
    {
        opened.push_back(path);
        return TRUE;
    }
    void MoveDocuments(const CString& oldPath, const CString& newPath, const CString& title) const override
    {
        moved.push_back({oldPath, newPath, title});
        // After recording, the base class still does its own move.
        CShellProjectHost::MoveDocuments(oldPath, newPath, title);
    }
    CString projectFolder;
    // Mutable because the host's overrides are const.
    mutable std::vector<CString> opened;
    mutable std::vector<MovedDocument> moved;
};

TestHost host;

// Fires every 10 ms while an answer is pending.
void AnswerTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND focus = ::GetFocus();
    // Only once the dialog has taken over the activation from the window that asked.
    if (answers.empty() || !focus || !::IsWindowVisible(focus) || ::GetActiveWindow() == answers.front().before)
        return;
    ::KillTimer(nullptr, id);
    // Copied before popping, since the front is about to be destroyed.
    const Answer answer = answers.front();
    answers.pop_front();
    ::SetWindowText(focus, answer.text.c_str());
    UiTestHook::KeyDown(answer.cancel ? VK_ESCAPE : VK_RETURN);
    // This timer was killed, so a new one is started; with `before` cleared, the next answer goes
    // out as soon as a window is active and a visible control has the focus.
    if (!answers.empty()) {
        // The same dialog may still be open for the next answer.
        answers.front().before = nullptr;
        ::SetTimer(nullptr, 0, 10, AnswerTimer);
    }
}

} // namespace

std::vector<BYTE> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes)
{
    // Creates or truncates the file; a failed write is not reported.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

std::vector<CString>& OpenedDocuments() { return host.opened; }

std::vector<MovedDocument>& MovedDocuments() { return host.moved; }

void AnswerNextDialog(const std::string& text, bool cancel)
{
    answers.push_back({text, cancel, ::GetActiveWindow()});
    // Only the first queued answer starts a timer; later ones wait for the running timer to reach
    // them.
    if (answers.size() == 1)
        ::SetTimer(nullptr, 0, 10, AnswerTimer);
}

} // namespace projtest

void ProjTest::SetUp()
{
    UiTest::SetUp();
    // A function-local static runs RegisterProgramResources once per process, although SetUp runs
    // before every test.
    static const bool registered = (RegisterProgramResources(), true);
    (void)registered;
    SetProjectHost(&projtest::host);
    char pattern[] = "/tmp/vantrel-proj-XXXXXX";
    // mkdtemp replaces the Xs in place, which is why the pattern is a writable array.
    m_folder = mkdtemp(pattern);
    projtest::host.projectFolder = CPath("Projects");
    projtest::host.opened.clear();
    projtest::host.moved.clear();
    // The tree later fills this 400 x 400 window, so tests can drop at points such as (5, 390),
    // below the last item.
    m_parent.CreateEx(0, PlainClass(), "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 400), nullptr, 0);
    m_manager = std::make_unique<CProjManager>();
    m_tree = std::make_unique<CProjTreeCtrl>(m_manager.get());
    m_tree->CreateTree(&m_parent);
    m_tree->MoveWindow(0, 0, 400, 400);
    m_manager->SetTree(m_tree.get());
}

void ProjTest::TearDown()
{
    // Projects are closed while the tree still exists; the manager goes before the tree it was
    // handed by SetTree.
    m_manager->CloseAll();
    m_manager.reset();
    // The window may already be gone by now.
    if (m_tree->m_hWnd)
        m_tree->DestroyWindow();
    m_tree.reset();
    m_parent.DestroyWindow();
    SetProjectHost(nullptr);
    // Clears a view setting that would otherwise carry over into the next test.
    GetViewSettings().m_documentFolder.Empty();
    std::filesystem::remove_all(m_folder);
    UiTest::TearDown();
}

void ProjTest::MakeDocument(const std::string& relative)
{
    // Parent folders are created first, so a nested relative path such as "Plan/a.txt" can be
    // written.
    std::filesystem::create_directories(std::filesystem::path(Path(relative)).parent_path());
    std::ofstream(Path(relative)) << "doc";
}

CString ProjTest::MakeProjectFile(const std::string& name, const std::vector<std::string>& members)
{
    // For name "Plan" with member "doc.trn", this writes <scratch>/Plan/doc.trn and
    // <scratch>/Plan/Plan.prj, which lists that member under the title FileTitleOf gives.
    std::filesystem::create_directories(m_folder / name);
    CProjOb project;
    project.m_name = name.c_str();
    project.m_filePath = CPath(name + "/" + name + ".prj");
    for (const std::string& member : members) {
        MakeDocument(name + "/" + member);
        project.m_paths.Add(member.c_str());
        project.m_titles.Add(FileTitleOf(member.c_str()));
    }
    EXPECT_TRUE(project.SaveToFile(project.m_filePath));
    return project.m_filePath;
}
