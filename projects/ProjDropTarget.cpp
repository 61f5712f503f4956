/*
 * Accepts drags of text or file lists onto the project tree. Entering reports a copy only when the
 * data offers one of them, each move tells the tree which item lies under the point, and a drop
 * hands the text or the file names to the tree with that point.
 */
#include "projects/ProjDropTarget.h"

#include "projects/ProjTreeCtrl.h"

#include "platform/core/GlobalMemory.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ui/DroppedFiles.h"
#include "platform/ui/UiApi.h"

#include <cstring>

DROPEFFECT CProjDropTarget::OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint)
{
    return data && (data->IsDataAvailable(CF_TEXT) || data->IsDataAvailable(CF_HDROP)) ? DROPEFFECT_COPY
                                                                                         : DROPEFFECT_NONE;
}

DROPEFFECT CProjDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint point)
{
    if (m_pTree)
        m_pTree->DropTargetAt(point);
    return DROPEFFECT_COPY;
}

BOOL CProjDropTarget::OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint point)
{
    if (!m_pTree || !data)
        return FALSE;
    // Text wins when the data offers both text and files. The global copy is unlocked and freed
    // here once it has been read.
    if (HGLOBAL text = data->IsDataAvailable(CF_TEXT) ? data->GetGlobalData(CF_TEXT) : nullptr) {
        const auto* chars = static_cast<const char*>(GlobalLock(text));
        const SIZE_T size = GlobalSize(text);
        // strnlen bounds the read by the block's size, so text without a closing zero stops at the
        // block's end.
        const CString link = chars ? CString(std::string(chars, strnlen(chars, size)).c_str()) : CString();
        GlobalUnlock(text);
        GlobalFree(text);
        m_pTree->DropText(link, point);
        return TRUE;
    }
    auto drop = static_cast<HDROP>(data->GetGlobalData(CF_HDROP));
    if (!drop)
        return FALSE;
    const std::vector<CString> files = DroppedFileNames(drop);
    DragFinish(drop);
    m_pTree->DropFiles(files, point);
    return TRUE;
}
