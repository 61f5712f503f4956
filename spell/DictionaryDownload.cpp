/*
 * Fetches the list of downloadable dictionaries and installs the ones a user picks.
 * DownloadDictionaries downloads the list into a temporary file, parses it and opens the selection
 * dialog. That dialog calls DownloadWithProgress and UnzipDictionary for each ticked entry. Both
 * helpers load their outside library only for the length of the call and show their own messages
 * for the failures they detect, so callers just get a bool. CTemporaryFile gives each download a
 * fresh file that is deleted when the object goes away.
 */
#include "spell/DictionaryDownload.h"

#include "spell/DictionaryList.h"
#include "spell/DownloadDialog.h"
#include "spell/DownloadProgressDialog.h"
#include "spell/LexigardDialogs.h"
#include "spell/LibraryMessage.h"
#include "spell/LibraryPaths.h"

#include "platform/sys/Library.h"
#include "platform/sys/gteinet/InetDownload.h"
#include "platform/sys/gwdunz32/UnZip.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

const char* const kBuiltInListAddress = "https://dictionaries.vantrel.example/install/dictionaries.ins";

namespace {

// Expected size of the list, used by the progress display when the server reports no total.
constexpr LONG kListExpectedSize = 2000;

// An outside library, looked up by its plain name and then in this library's folder.
class COutsideLibrary {
public:
    // m_module stays null when neither the plain name nor the platform file name inside the
    // library folder loads.
    explicit COutsideLibrary(const char* name)
    {
        m_module = ::LoadLibrary(name);
        if (m_module == nullptr)
            m_module = ::LoadLibrary((GetLibraryFolder() + "/" + SharedLibraryFileName(name)).c_str());
    }
    ~COutsideLibrary()
    {
        if (m_module != nullptr)
            ::FreeLibrary(m_module);
    }
    COutsideLibrary(const COutsideLibrary&) = delete;
    COutsideLibrary& operator=(const COutsideLibrary&) = delete;

    // Null when the library did not load or lacks the symbol; the pointer is usable only while
    // this object lives, because the destructor unloads the module.
    template <typename Function> Function Find(const char* function) const
    {
        return m_module == nullptr ? nullptr
                                   : reinterpret_cast<Function>(::GetProcAddress(m_module, function));
    }

private:
    HMODULE m_module = nullptr;
};

// Message callback for the unzip library; every text it reports is dropped.
void swallow(void*, LPCSTR)
{
}

// The folder as the unzip library takes it: without a trailing separator, unless it is the root.
std::string withoutTrailingSeparator(std::string folder)
{
    // Example: "/data/dict//" becomes "/data/dict", while "/" is kept because a single character
    // is never stripped.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

std::string readFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

CTemporaryFile::CTemporaryFile()
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error)
        return;
    std::string pattern = (folder / "vuzXXXXXX").string();
    // mkstemp fills in the six X's and creates the file, so the name cannot clash; only the name
    // is kept, and m_path stays empty on any failure.
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return;
    ::close(fd);
    m_path = pattern;
}

CTemporaryFile::~CTemporaryFile()
{
    if (!m_path.empty())
        std::remove(m_path.c_str());
}

bool DownloadWithProgress(
    CWnd* parent, const std::string& address, const std::string& localFile, LONG expectedSize)
{
    // The library must stay loaded through DoModal below, since the progress dialog calls the
    // function it exports.
    COutsideLibrary library("GTEINET.DLL");
    auto download = library.Find<INET_DOWNLOADFILE>("Inet_DownloadFile");
    if (download == nullptr) {
        ShowLibraryMessage(LexigardText(IDS_NO_DOWNLOAD_LIBRARY));
        return false;
    }
    RegisterLexigardDialogs();
    CDownloadProgressDialog progress(parent, download, address, localFile, expectedSize);
    return progress.DoModal() == IDOK;
}

bool UnzipDictionary(const std::string& zipFile, const std::string& fileName, const std::string& folder)
{
    COutsideLibrary library("gwdunz32.dll");
    auto unzip = library.Find<UNZIP_UNZIPFILE>("UnZip_UnzipFile");
    if (unzip == nullptr) {
        ShowLibraryMessage(LexigardText(IDS_NO_UNZIP_LIBRARY));
        return false;
    }
    // Only a plain ".lex" name is ever unpacked, so nothing lands outside the folder.
    if (!IsPlainDictionaryName(fileName)) {
        ShowLibraryMessage(LexigardText(IDS_CANNOT_UNZIP));
        return false;
    }
    // Example: "/data/dict/" is passed on as "/data/dict".
    std::string target = withoutTrailingSeparator(folder);
    LPCSTR names[] = { fileName.c_str() };
    UNZIP_OPTIONS options { zipFile.c_str(), target.c_str(), TRUE, nullptr };
    UNZIP_CALLBACKS callbacks { nullptr, swallow };
    // Asks for this one member only; messages from the library go to swallow.
    if (unzip(1, names, 0, nullptr, &options, &callbacks) != UNZIP_OK) {
        ShowLibraryMessage(LexigardText(IDS_CANNOT_UNZIP));
        return false;
    }
    return true;
}

std::string DictionaryFolder(const char* folder)
{
    // Null or empty falls back to the library folder. A separator is appended when missing, so
    // "/data/dict" becomes "/data/dict/" and an empty path becomes "/"; callers append file names
    // straight onto the result.
    std::string path = folder == nullptr || *folder == 0 ? GetLibraryFolder() : std::string(folder);
    if (path.empty() || (path.back() != '/' && path.back() != '\\'))
        path += '/';
    return path;
}

bool DownloadDictionaries(const char* listAddress, const char* targetFolder)
{
    std::string address = listAddress == nullptr || *listAddress == 0 ? kBuiltInListAddress : listAddress;
    DictionaryList list;
    {
        // The inner scope deletes the temporary list file before the selection dialog opens.
        CTemporaryFile listFile;
        if (!listFile.IsValid()
            || !DownloadWithProgress(nullptr, address, listFile.Path(), kListExpectedSize))
            return false;
        list = ParseDictionaryList(readFile(listFile.Path()));
    }
    // A list without entries ends here without opening the dialog.
    if (list.entries.empty())
        return false;
    RegisterLexigardDialogs();
    CDownloadDialog dialog(std::move(list), DictionaryFolder(targetFolder));
    return dialog.DoModal() == IDOK;
}
