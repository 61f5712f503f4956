// Any bytes as what another program offers on the clipboard, pasted on a page in edit mode:
// the first byte picks text, a picture or both (the rest split in two), the rest is the block.
// What is pasted is drawn once and removed; a picture that cannot be read is reported.
#include "View/MyDoc.h"
#include "View/MyFrame.h"
#include "View/MyView.h"
#include "imaging/PictureLimit.h"
#include "fuzz/DibPixels.h"
#include "fuzz/FuzzCanvas.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/GlobalBlock.h"
#include "objects/HyperObArray.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/WinApp.h"

#include <QApplication>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint8_t kText = 1, kPicture = 2;
constexpr int kCanvas = 64, kEverywhere = 1 << 20;
// Longer texts only take longer to lay out and draw.
constexpr size_t kMaxText = 128;
class CPasteMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CPasteMainFrame)
};
IMPLEMENT_DYNCREATE(CPasteMainFrame, CMDIFrameWnd)

constexpr UINT kDocumentResource = 129, kMainResource = 128;

// The page of a new document, in edit mode.
CHyperOleView* Page()
{
    static int argc = 1;
    static char name[] = "vantrel";
    static char* argv[] = { name, nullptr };
    static FuzzFolder settings;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("XDG_CONFIG_HOME", settings.File("").c_str(), 1);
    new QApplication(argc, argv);
    auto* app = new CWinApp("PasteFuzz");
    auto* docTemplate = new CMultiDocTemplate(
        kDocumentResource, RUNTIME_CLASS(CMyDoc), RUNTIME_CLASS(CMyFrame), RUNTIME_CLASS(CMyView));
    app->AddDocTemplate(docTemplate);
    auto* main = new CPasteMainFrame;
    if (!main->LoadFrame(kMainResource))
        std::abort();
    main->ShowWindow(SW_SHOW);
    app->m_pMainWnd = main;
    CDocument* document = docTemplate->OpenDocumentFile(nullptr);
    POSITION pos = document ? document->GetFirstViewPosition() : nullptr;
    auto* view = pos ? dynamic_cast<CHyperOleView*>(document->GetNextView(pos)) : nullptr;
    // Kept for the life of the process, like the view.
    static CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
    if (!frame)
        std::abort();
    view->SetEditMode(TRUE);
    view->SetRecordUndo(FALSE);
    return view;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CHyperOleView* view = Page();
    if (size < 1)
        return 0;
    const uint8_t formats = data[0] % 3 + 1;
    ++data, --size;
    const size_t split = formats == kPicture ? 0 : formats == kText ? size : size / 2;
    if ((formats & kPicture) && SlowPicture(data + split, size - split, kMaxPastedPicturePixels))
        return 0;
    auto* source = new COleDataSource;
    if (formats & kText)
        source->CacheGlobalData(CF_TEXT, GlobalBlock(data, std::min(split, kMaxText)));
    if (formats & kPicture)
        source->CacheGlobalData(CF_DIB, GlobalBlock(data + split, size - split));
    COleDataObject object;
    object.AttachSource(source->MakeClipSource());
    source->ExternalRelease();
    if (UiTestHook::PendingMessageBoxAnswers() == 0)
        UiTestHook::QueueMessageBoxAnswer(IDOK);
    view->PasteClipboardData(&object, nullptr);
    // Into a small bitmap: what shows of it is all that costs.
    FuzzCanvas canvas(kCanvas, kCanvas);
    view->DrawObjects(&canvas.Dc(), CRect(-kEverywhere, -kEverywhere, kEverywhere, kEverywhere));
    view->GetSelection().RemoveAll();
    view->SetCurrentIndex(-1);
    view->GetObjects().DeleteAll();
    return 0;
}
