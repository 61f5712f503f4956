// The application object and the user-interface thread's message loop.
#include "platform/ui/PumpedMessage.h"
#include "platform/ui/WinApp.h"

#include "platform/core/FilePath.h"
#include "platform/core/StringTable.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/DesktopFileDialog.h"
#include "platform/ui/Document.h"
#include "platform/ui/FileDialogFolder.h"
#include "platform/ui/FileFilter.h"
#include "platform/ui/FirstPaintExit.h"
#include "platform/ui/FrameWnd.h"
#include "platform/sys/Profile.h"
#include "platform/ui/View.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ShellOpenListener.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/TestScript.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/WindowTable.h"

#include <QApplication>
#include <QSessionManager>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

// These record the runtime class chain CWinApp, CWinThread, CCmdTarget for type checks.
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

// This is set by the CWinApp constructor and also serves as the thread object, so AfxGetApp and
// AfxGetThread return the same object.
CWinApp* theApp = nullptr;

BOOL walkPreTranslateTree(HWND stop, MSG* msg)
{
    // The walk goes from the target window up through its parents, asking only windows that have a
    // permanent CWnd. It stops after asking `stop`. If `stop` is null or not an ancestor, it runs
    // to the top.
    for (HWND h = msg->hwnd; h; h = ::GetParent(h)) {
        CWnd* wnd = CWnd::FromHandlePermanent(h);
        if (wnd && wnd->PreTranslateMessage(msg))
            return TRUE;
        if (h == stop)
            break;
    }
    return FALSE;
}

// Counts the changes that idle updates follow: input and the messages after it, and what timer
// handlers note.
unsigned stateChanges = 0;

// Copies are made with strdup, so they are released with free, as the destructor and
// SetRegistryKey do. Null stays null.
char* duplicate(LPCTSTR text) { return text ? strdup(text) : nullptr; }

// A relative name as seen from `folder`; an absolute or empty one as it is.
CString FromFolder(const std::string& folder, const CString& name)
{
    const std::filesystem::path path = SystemPathFromName(name);
    if (name.IsEmpty() || path.is_absolute() || folder.empty())
        return name;
    // Example: folder "/work" and name "sub/../a.txt" give "/work/a.txt".
    return CStringFromUtf8((std::filesystem::path(folder) / path).lexically_normal().string());
}

} // namespace

BOOL CWinThread::InitInstance() { return FALSE; }

// An active window set on the thread takes priority over the main window.
CWnd* CWinThread::GetMainWnd() { return m_pActiveWnd ? m_pActiveWnd : m_pMainWnd; }

int CWinThread::Run()
{
    bool idle = true;
    LONG idleCount = 0;
    for (;;) {
        // Idle work runs only while the queue is empty. Each call gets a higher count until OnIdle
        // returns FALSE, after which no idle work runs until a message re-arms it.
        while (idle && !::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE))
            if (!OnIdle(idleCount++))
                idle = false;
        // PumpMessage blocks in GetMessage when nothing is queued, so after idle work stops the
        // thread waits here. A FALSE return ends the loop.
        do {
            if (!PumpMessage())
                return ExitInstance();
            // Only a message that IsIdleMessage accepts restarts idle work at count 0. A repeated
            // pointer position or a timer that changed nothing does not.
            if (IsIdleMessage(&m_msgCur)) {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PreTranslateMessage(MSG* msg)
{
    // The menu-key filter goes first, before any window sees the message.
    if (FilterOpenMenuKey(msg))
        return TRUE;
    CWnd* main = GetMainWnd();
    if (walkPreTranslateTree(main ? main->m_hWnd : nullptr, msg))
        return TRUE;
    // The main window gets a last try at messages aimed at windows under another top-level window.
    // Those chains are walked to their own top, never through the main window.
    if (main && msg->hwnd && ::GetAncestorTopLevel(msg->hwnd) != main->m_hWnd)
        return main->PreTranslateMessage(msg);
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    if (!::GetMessage(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    // The counter is compared across the dispatch, so m_lastChangedState tells IsIdleMessage
    // whether handling this message noted any change.
    const unsigned before = stateChanges;
    // WM_KICKIDLE is taken from the queue but neither filtered nor dispatched.
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessage(&m_msgCur);
    }
    m_lastChangedState = stateChanges != before;
    return TRUE;
}

BOOL CWinThread::OnIdle(LONG count)
{
    if (count <= 0) {
        CWnd* main = m_pMainWnd;
        // On the first idle call, the visible main window and all its descendants get
        // WM_IDLEUPDATECMDUI, so command states are refreshed.
        if (main && main->m_hWnd && main->IsWindowVisible()) {
            AfxCallWndProc(main, main->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
    } else {
        // Later calls release the temporary CWnd wrappers.
        CWnd::DeleteTempMap();
    }
    // TRUE only for count 0. Run therefore calls OnIdle twice per idle period: 0 updates the
    // commands, 1 releases the temporaries and stops.
    return count < 1;
}

namespace {

// This message buffer is used by AfxPumpMessage and AfxPumpedMessage when no application object
// exists.
MSG pumpedWithoutThread{};

// Paints and the pointer resting where it was bring no idle turn; anything else does.
bool IsIdleInput(const MSG& msg, POINT& lastMousePos, UINT& lastMouseMsg)
{
    if (msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE)
        return msg.message != WM_PAINT && msg.message != 0x0118;
    // A move counts only if its kind or position differs from the last one seen. Example: two
    // WM_MOUSEMOVE at the same point give true and then false.
    const bool moved = msg.message != lastMouseMsg || msg.pt.x != lastMousePos.x || msg.pt.y != lastMousePos.y;
    lastMousePos = msg.pt;
    lastMouseMsg = msg.message;
    return moved;
}

} // namespace

// A tick that changed nothing leaves the command states as they are: a program at rest with a
// timer running does no idle work. Input, and nested loops' input inside a tick, still count.
BOOL CWinThread::IsIdleMessage(MSG* msg)
{
    // A timer counts only if its own dispatch noted a change. This reads the flag PumpMessage set
    // just before Run calls this.
    if (msg->message == WM_TIMER)
        return m_lastChangedState;
    const bool idle = IsIdleInput(*msg, m_lastMousePos, m_lastMouseMsg);
    if (idle)
        AfxNoteStateChanged();
    return idle;
}

void AfxNoteStateChanged() { ++stateChanges; }

// After the loop this is the quit message's wParam.
int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

BOOL AfxPumpMessage()
{
    if (CWinThread* thread = AfxGetThread())
        return thread->PumpMessage();
    MSG& msg = pumpedWithoutThread;
    if (!::GetMessage(&msg, nullptr, 0, 0))
        return FALSE;
    // Without a thread object, the walk runs to the top of the window chain, and no state change
    // is tracked.
    if (msg.message != WM_KICKIDLE && !walkPreTranslateTree(nullptr, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return TRUE;
}

MSG* AfxPumpedMessage()
{
    if (CWinThread* thread = AfxGetThread())
        return &thread->m_msgCur;
    return &pumpedWithoutThread;
}

BOOL AfxIsIdleMessage(MSG* msg)
{
    if (CWinThread* thread = AfxGetThread())
        return thread->IsIdleMessage(msg);
    // Starting at -1,-1 makes the first pointer move count as a change.
    static POINT lastMousePos{-1, -1};
    static UINT lastMouseMsg = 0;
    return IsIdleInput(*msg, lastMousePos, lastMouseMsg);
}

void AfxPostQuitMessage(int exitCode) { ::PostQuitMessage(exitCode); }

CWinApp::CWinApp(LPCTSTR appName)
{
    m_pszAppName = duplicate(appName);
    // The last constructed application replaces any earlier one.
    theApp = this;
}

CWinApp::~CWinApp()
{
    // The shell-open listener and main-window work are stopped before the templates and lists they
    // might use are deleted.
    StopListeningForShellOpen();
    ui::ForgetMainWindowWork();
    for (POSITION pos = m_templateList.GetHeadPosition(); pos;)
        delete static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
    m_templateList.RemoveAll();
    delete m_pRecentFileList;
    delete m_pProfile;
    // Every one of these strings came from duplicate and is freed and nulled, so a second free is
    // harmless.
    for (LPCTSTR* text : {&m_pszAppName, &m_pszRegistryKey, &m_pszProfileName, &m_pszExeName, &m_pszHelpFilePath}) {
        free(const_cast<char*>(*text));
        *text = nullptr;
    }
    // theApp is cleared only if it still points here, so destroying an older application leaves a
    // newer one registered.
    if (theApp == this)
        theApp = nullptr;
}

void CWinApp::SetCommandLine(int argc, char** argv)
{
    m_argc = argc;
    m_argv = argv;
    std::error_code error;
    // The folder is taken at start, so relative names from the command line resolve against it
    // even after the current folder changes. On error the error_code overload gives an empty path,
    // and FromFolder then leaves names as they are.
    m_startFolder = std::filesystem::current_path(error).string();
    if (!m_pszExeName && argc > 0 && argv[0]) {
        // The executable name is what follows the last '/'. Example: "/usr/bin/app" gives "app".
        const char* slash = strrchr(argv[0], '/');
        m_pszExeName = duplicate(slash ? slash + 1 : argv[0]);
    }
    if (!m_pszAppName) {
        CString title;
        // A name given to the constructor is kept. Otherwise the title string resource is used,
        // falling back to the executable name.
        m_pszAppName = duplicate(LookupStringResource(AFX_IDS_APP_TITLE, title) ? static_cast<LPCTSTR>(title) : m_pszExeName);
    }
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance()
{
    StopListeningForShellOpen();
    // The list is written only if LoadStdProfileSettings created one.
    if (m_pRecentFileList)
        SaveStdProfileSettings();
    return CWinThread::ExitInstance();
}

int CWinApp::Run()
{
    // Without a main window, the quit message is posted before the loop, so the loop ends on its
    // first pump.
    if (!m_pMainWnd)
        AfxPostQuitMessage(0);
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG count)
{
    BOOL more = CWinThread::OnIdle(count);
    // Templates get their idle turn only on the first call, after the commands are updated.
    if (count <= 0)
        for (POSITION pos = m_templateList.GetHeadPosition(); pos;)
            static_cast<CDocTemplate*>(m_templateList.GetNext(pos))->OnIdle();
    return more;
}

int CWinApp::DoMessageBox(LPCTSTR prompt, UINT type, UINT)
{
    HWND owner = nullptr;
    CWnd::GetSafeOwner(nullptr, &owner);
    // The help id is not used. The caption is the application name when there is one.
    return ::MessageBox(owner, prompt, m_pszAppName ? m_pszAppName : "", type);
}

void CWinApp::SetRegistryKey(LPCTSTR registryKey)
{
    free(const_cast<char*>(m_pszRegistryKey));
    m_pszRegistryKey = duplicate(registryKey);
    free(const_cast<char*>(m_pszProfileName));
    // The profile name becomes the application name, and any profile object built for the earlier
    // key is dropped.
    m_pszProfileName = duplicate(m_pszAppName);
    delete m_pProfile;
    m_pProfile = nullptr;
}

void CWinApp::SetRegistryKey(UINT registryKeyId)
{
    CString key;
    key.LoadString(registryKeyId);
    SetRegistryKey(key);
}

void CWinApp::LoadStdProfileSettings(UINT maxMRU)
{
    // Zero leaves any existing list in place.
    if (maxMRU == 0)
        return;
    delete m_pRecentFileList;
    delete m_pProfile;
    m_pProfile = nullptr;
    // At most 16 entries are kept. Example: 20 is cut to 16.
    m_pRecentFileList = new CRecentFileList(0, "Recent File List", "File%d", static_cast<int>(std::min<UINT>(maxMRU, 16)));
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
}

// Written at once, so the list still names the file after a crash.
void CWinApp::AddToRecentFileList(LPCTSTR pathName)
{
    if (!m_pRecentFileList)
        return;
    m_pRecentFileList->Add(pathName);
    // The list is written on every add, not only at exit.
    m_pRecentFileList->WriteList();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& cmdInfo)
{
    // argv[0] is skipped.
    for (int i = 1; i < m_argc; ++i) {
        const CString argument = CStringFromUtf8(m_argv[i]);
        LPCTSTR param = argument;
        // "/name" is a flag only when it cannot be an absolute path.
        bool flag = param[0] == '-' || (param[0] == '/' && !strchr(param + 1, '/') && !strchr(param + 1, '.'));
        if (flag)
            ++param;
        // After the first character is dropped, any further dashes go too. Example: "--print"
        // becomes "print".
        while (flag && *param == '-')
            ++param;
        cmdInfo.ParseParam(param, flag, i == m_argc - 1);
    }
    // Relative names are resolved against the folder the program started in.
    cmdInfo.m_strFileName = FromFolder(m_startFolder, cmdInfo.m_strFileName);
    for (CString& name : cmdInfo.m_fileNames)
        name = FromFolder(m_startFolder, name);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& cmdInfo)
{
    switch (cmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // Command routing gets ID_FILE_NEW first, so a handler in the map can replace OnFileNew.
        // Success means a main window exists afterwards.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        // Several names are opened together; otherwise the single file name is used.
        return OpenDocumentFiles(cmdInfo.m_fileNames.empty() ? std::vector<CString> { cmdInfo.m_strFileName }
                                                             : cmdInfo.m_fileNames);
    default:
        // Other shell commands need no action and report success.
        return TRUE;
    }
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (!docTemplate)
        return;
    // The template is loaded before it is listed, so nothing can find it unloaded.
    docTemplate->LoadTemplate();
    m_templateList.AddTail(docTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    return static_cast<CDocTemplate*>(const_cast<CPtrList&>(m_templateList).GetNext(pos));
}

int CWinApp::GetOpenDocumentCount()
{
    int count = 0;
    for (POSITION t = GetFirstDocTemplatePosition(); t;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(t);
        // The loop's increment advances d through GetNextDoc, so each document is counted once.
        for (POSITION d = docTemplate->GetFirstDocPosition(); d; docTemplate->GetNextDoc(d))
            ++count;
    }
    return count;
}

BOOL CWinApp::SaveAllModified()
{
    // The first template that refuses stops the loop, and later templates are not asked.
    for (POSITION t = GetFirstDocTemplatePosition(); t;)
        if (!GetNextDocTemplate(t)->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL endSession)
{
    for (POSITION t = GetFirstDocTemplatePosition(); t;)
        GetNextDocTemplate(t)->CloseAllDocuments(endSession);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR fileName)
{
    if (!fileName || !*fileName)
        return nullptr;
    CDocTemplate* best = nullptr;
    CDocument* open = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    for (POSITION t = GetFirstDocTemplatePosition(); t;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(t);
        CDocument* candidate = nullptr;
        CDocTemplate::Confidence match = docTemplate->MatchDocType(fileName, candidate);
        // Strictly greater keeps the earlier template on a tie.
        if (match > bestMatch) {
            bestMatch = match;
            best = docTemplate;
            open = candidate;
        }
        // A document already open ends the search, since no match ranks higher.
        if (match == CDocTemplate::yesAlreadyOpen)
            break;
    }
    if (open) {
        POSITION pos = open->GetFirstViewPosition();
        // An open document brings the frame of its first view forward and is returned as it is.
        if (CView* view = pos ? open->GetNextView(pos) : nullptr)
            if (CFrameWnd* frame = AfxGetParentFrameOf(view))
                frame->ActivateFrame();
        return open;
    }
    return best ? best->OpenDocumentFile(fileName) : nullptr;
}

CDocument* CWinApp::OpenDocumentCopy(LPCTSTR fileName)
{
    POSITION pos = GetFirstDocTemplatePosition();
    // Only the first template is used, and only when it is a multi-document template.
    auto* main = pos ? dynamic_cast<CMultiDocTemplate*>(GetNextDocTemplate(pos)) : nullptr;
    return main && fileName && *fileName ? main->OpenDocumentCopy(fileName) : nullptr;
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT, DWORD, BOOL openFileDialog, CDocTemplate* docTemplate)
{
    DesktopFileRequest request;
    request.open = openFileDialog;
    request.start = QString::fromLatin1(FileDialogFolder::StartOf(nullptr, fileName).c_str());
    request.filter =
        FileFilter::Desktop(FileFilter::Pairs(FileFilter::ForTemplates(*this, docTemplate).c_str()).c_str());
    // A name typed without a type gets the document's own, as the filter it chose promises.
    CString ext;
    // The default suffix loses its leading dot. Example: ".txt" gives "txt". Only save dialogs get
    // one.
    if (docTemplate && !openFileDialog && docTemplate->GetDocString(ext, CDocTemplate::filterExt) && ext.Left(1) == ".")
        request.defaultSuffix = QString::fromLatin1(ext.GetString() + 1);
    NoteScriptedFileDialog(request);
    PictureScriptedFileDialog(request);
    std::string answer;
    // A scripted answer is used in place of the dialog. An empty answer still sets fileName and
    // returns FALSE.
    if (UiTestHook::TakeFileDialogAnswer(answer)) {
        FileDialogFolder::Remember(answer);
        fileName = answer.c_str();
        return !answer.empty();
    }
    if (!ui::HaveDisplay())
        return FALSE;
    const QStringList chosen = AskDesktopForFiles(request);
    if (chosen.isEmpty())
        return FALSE;
    // Only the first chosen file is used, and its folder becomes the next start.
    fileName = chosen.first().toLatin1().constData();
    FileDialogFolder::Remember(fileName.GetString());
    return TRUE;
}

void CWinApp::OnFileNew()
{
    POSITION pos = GetFirstDocTemplatePosition();
    // New documents always come from the first template.
    if (CDocTemplate* docTemplate = pos ? GetNextDocTemplate(pos) : nullptr)
        docTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString name;
    if (DoPromptFileName(name, 0, 0, TRUE, nullptr))
        OpenDocumentFile(name);
}

BOOL CWinApp::OnOpenRecentFile(UINT id)
{
    if (!m_pRecentFileList)
        return FALSE;
    // Example: ID_FILE_MRU_FIRST + 2 gives index 2. An index out of range or naming an empty entry
    // returns FALSE, so routing moves on.
    int index = static_cast<int>(id - ID_FILE_MRU_FIRST);
    if (index < 0 || index >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[index].IsEmpty())
        return FALSE;
    // A copy: opening moves the name to the top of the list.
    const CString name = (*m_pRecentFileList)[index];
    // A name that fails to open is removed from the list. TRUE is still returned because the
    // command was handled.
    if (!OpenDocumentFile(name))
        m_pRecentFileList->Remove(index);
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* cmdUI)
{
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(cmdUI);
    else
        cmdUI->Enable(FALSE);
}

void CWinApp::OnAppExit()
{
    // Sending WM_CLOSE lets the main window run its normal close path, which may ask about
    // changes.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

// What is chosen here is where the next print dialogs and previews start.
void CWinApp::OnFilePrintSetup()
{
    CPrintDialog dialog(TRUE);
    dialog.DoModal();
}

void CWinApp::DoWaitCursor(int code)
{
    // Positive begins, negative ends, and zero restores the wait cursor.
    if (code > 0)
        BeginWaitCursor();
    else if (code < 0)
        EndWaitCursor();
    else
        RestoreWaitCursor();
}

// Update-UI is mapped only for the first recent-file id, and UpdateMenu handles the rest of the
// list from there.
BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp* AfxGetApp() { return theApp; }
CWinThread* AfxGetThread() { return theApp; }

CWnd* AfxGetMainWnd()
{
    CWinThread* thread = AfxGetThread();
    return thread ? thread->GetMainWnd() : nullptr;
}

LPCTSTR AfxGetAppName() { return theApp && theApp->m_pszAppName ? theApp->m_pszAppName : ""; }
// There are no module handles, so both functions return null.
HINSTANCE AfxGetInstanceHandle() { return nullptr; }
HINSTANCE AfxGetResourceHandle() { return nullptr; }

int AfxMessageBox(LPCTSTR text, UINT type, UINT helpId)
{
    if (CWinApp* app = AfxGetApp())
        return app->DoMessageBox(text, type, helpId);
    return ::MessageBox(nullptr, text, "", type);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId)
{
    CString text;
    // A missing string gives "Message" followed by the id.
    if (!LookupStringResource(promptId, text))
        text.Format("Message %u", promptId);
    // A help id of UINT(-1) means the prompt id is used.
    return AfxMessageBox(text, type, helpId == UINT(-1) ? promptId : helpId);
}

namespace {

// The desktop session is ending: the main window may ask about changed documents, and Cancel
// there keeps the session going.
void askBeforeSessionEnds(QSessionManager& manager)
{
    CWinApp* app = AfxGetApp();
    // Without interaction allowed, the session ends without asking.
    if (!app || !app->m_pMainWnd || !app->m_pMainWnd->m_hWnd || !manager.allowsInteraction())
        return;
    if (!app->m_pMainWnd->SendMessage(WM_QUERYENDSESSION, 0, 0))
        manager.cancel();
    // release is called whether or not the session was cancelled.
    manager.release();
}

} // namespace

int AfxWinMain(int argc, char** argv)
{
    CWinApp* app = AfxGetApp();
    // An application object must be constructed before this runs; otherwise the result is -1.
    if (!app)
        return -1;
    std::unique_ptr<QApplication> qt;
    // A Qt application is made only if none exists. The unique_ptr destroys it when this function
    // returns.
    if (!QCoreApplication::instance())
        qt = std::make_unique<QApplication>(argc, argv);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(gui, &QGuiApplication::commitDataRequest, askBeforeSessionEnds);
    ui::SyncDesktopWithScreen();
    // The command line is stored before InitApplication and InitInstance, so both can parse it.
    app->SetCommandLine(argc, argv);
    if (!app->InitApplication() || !app->InitInstance()) {
        // On a failed start, any main window is destroyed before ExitInstance supplies the result.
        if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd)
            app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    // Test scripts start only after a successful start, just before the loop.
    UiTestScript::StartFromEnvironment();
    return app->Run();
}
