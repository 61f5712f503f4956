// Entries in and out of the window: the clipboard, drags out, drops in, and the commands
// that change the catalogue.
#include "projects/CatWnd.h"

#include "View/CatalogueRequest.h"
#include "projects/CatManager.h"
#include "projects/CatSettings.h"
#include "projects/Catalogue.h"
#include "projects/CatalogueOb.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WinApp.h"

#include <memory>
#include <vector>

namespace {

// The most characters of pasted text used for a new entry's name.
constexpr size_t kTextNameLength = 64;

// The bytes of a global block, or nothing.
std::vector<BYTE> BlockBytes(HGLOBAL block)
{
    // Returns an empty vector when the block can't be locked; otherwise it copies the full
    // GlobalSize, which may exceed what was written.
    std::vector<BYTE> bytes;
    if (const auto* data = static_cast<const BYTE*>(GlobalLock(block))) {
        bytes.assign(data, data + GlobalSize(block));
        GlobalUnlock(block);
    }
    return bytes;
}

// The first 64 characters up to the first zero byte; control characters other than line
// breaks become blanks.
CString TextEntryName(const std::vector<BYTE>& text)
{
    CString name;
    // Stops at 64 characters, the end of the bytes or the first zero, whichever comes first. For
    // example, the bytes a, tab, b, zero, c give "a b".
    for (size_t i = 0; i < text.size() && i < kTextNameLength && text[i]; ++i) {
        const char c = static_cast<char>(text[i]);
        name += static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n' ? ' ' : c;
    }
    return name;
}

} // namespace

BOOL CCatWnd::FillDataSource(COleDataSource* source, CCatalogueOb* entry)
{
    // The entry fills the source itself, and the result is TRUE regardless.
    entry->CacheInDataSource(source);
    entry->PutAllFormats(source);
    return TRUE;
}

CCatalogueOb* CCatWnd::EntryFromText(COleDataObject* data) const
{
    // The caller owns the block that GetGlobalData returns, so it is freed here after
    // AddClipboardData.
    HGLOBAL block = data->GetGlobalData(CF_TEXT);
    if (!block)
        return nullptr;
    const std::vector<BYTE> text = BlockBytes(block);
    // unique_ptr frees the entry if a step below throws; release hands it to the caller.
    auto entry = std::make_unique<CCatalogueOb>();
    entry->SetName(TextEntryName(text));
    // Every text entry gets the icon named in the settings.
    entry->SetIconFromHandle(::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(m_settings->m_textEntryIconId)));
    entry->AddClipboardData(CF_TEXT, block);
    GlobalFree(block);
    return entry.release();
}

CCatalogueOb* CCatWnd::EntryFromDib(COleDataObject* data) const
{
    HGLOBAL block = data->GetGlobalData(CF_DIB);
    if (!block)
        return nullptr;
    auto entry = std::make_unique<CCatalogueOb>();
    const std::vector<BYTE> packed = BlockBytes(block);
    // A picture that can't become an icon at the settings' size gives no entry, and its block is
    // still freed.
    if (!entry->LoadIconPackedDib(packed.data(), packed.size(), m_settings->m_iconSize)) {
        GlobalFree(block);
        return nullptr;
    }
    entry->SetName("Bitmap");
    entry->AddClipboardData(CF_DIB, block);
    GlobalFree(block);
    return entry.release();
}

// The whole entry when one is offered, else an entry made of text or of a picture.
CCatalogueOb* CCatWnd::EntryFromData(COleDataObject* data) const
{
    // The catalogue's own format wins over text and pictures, so an entry copied from a catalogue
    // comes back whole rather than rebuilt from its text or picture.
    if (data->IsDataAvailable(static_cast<CLIPFORMAT>(CatalogueObjectFormat()))) {
        HGLOBAL block = data->GetGlobalData(static_cast<CLIPFORMAT>(CatalogueObjectFormat()));
        CCatalogueOb* entry = block ? CCatalogueOb::FromGlobal(block) : nullptr;
        GlobalFree(block);
        return entry;
    }
    if (data->IsDataAvailable(CF_TEXT))
        return EntryFromText(data);
    if (data->IsDataAvailable(CF_DIB))
        return EntryFromDib(data);
    return nullptr;
}

BOOL CCatWnd::InsertData(COleDataObject* data, int index)
{
    // Nothing is read from the data when the catalogue can't change.
    CCatalogueOb* entry = m_catalogue && CanChange() ? EntryFromData(data) : nullptr;
    if (!entry)
        return FALSE;
    // The lambda always returns TRUE; whether the new entry is selected depends on
    // ChangeWithUndo's result.
    const BOOL inserted = m_manager->ChangeWithUndo([&](CCatalogue& catalogue) {
        catalogue.InsertEntry(index, entry);
        return TRUE;
    });
    RecalcLayout();
    if (inserted)
        SelectItem(std::clamp(index, 0, m_catalogue->GetCount() - 1));
    Invalidate();
    // Returns TRUE whenever an entry was made, even when the change itself failed.
    return TRUE;
}

DROPEFFECT CCatWnd::OnDragOver(COleDataObject* data, DWORD, CPoint)
{
    // Refuses data the manager doesn't accept, and refuses every drag when the catalogue can't
    // change.
    if (!m_manager || !m_manager->CanAcceptData(data) || !CanChange())
        return DROPEFFECT_NONE;
    // A drag that started in this window moves its entry; a drag from elsewhere copies.
    return m_dragSource >= 0 ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

BOOL CCatWnd::OnDrop(COleDataObject* data, DROPEFFECT, CPoint point)
{
    const int position = GetInsertPosition(point.x, point.y);
    // A drop from outside inserts a new entry at the drop position; a drop from this window moves
    // the dragged entry.
    if (m_dragSource < 0)
        return InsertData(data, position);
    const int source = m_dragSource;
    if (m_manager->ChangeWithUndo([&](CCatalogue& catalogue) {
            catalogue.MoveEntry(position, source);
            return TRUE;
        })) {
        RecalcLayout();
        // When the drop lies after the source, the moved entry ends up one before the drop
        // position. For example, source 1 and position 4 select 3.
        SelectItem(position > source ? position - 1 : position);
    }
    return TRUE;
}

// Moving an entry out to another window copies it; the entry stays here.
void CCatWnd::StartDrag(int index)
{
    if (!m_catalogue || index < 0 || index >= m_catalogue->GetCount())
        return;
    // m_dragSource is set only while DoDragDrop runs, so this window's drop handlers can tell its
    // own drags apart.
    auto* source = new COleDataSource;
    FillDataSource(source, m_catalogue->GetEntry(index));
    m_dragSource = index;
    // The effect DoDragDrop returns is ignored, so a drop in another window leaves the entry here.
    source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    source->Empty();
    source->InternalRelease();
    m_dragSource = -1;
}

DROPEFFECT CCatDropTarget::OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keys, CPoint point)
{
    // Entering is judged exactly like moving over the window.
    return OnDragOver(wnd, data, keys, point);
}

DROPEFFECT CCatDropTarget::OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keys, CPoint point)
{
    // Only a CCatWnd takes the drag; any other window refuses it.
    auto* window = dynamic_cast<CCatWnd*>(wnd);
    return window ? window->OnDragOver(data, keys, point) : DROPEFFECT_NONE;
}

BOOL CCatDropTarget::OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point)
{
    auto* window = dynamic_cast<CCatWnd*>(wnd);
    return window && window->OnDrop(data, effect, point);
}

void CCatWnd::OnCopy()
{
    if (!m_catalogue || m_selection < 0)
        return;
    // The clipboard takes over the source through SetClipboard.
    auto* source = new COleDataSource;
    FillDataSource(source, m_catalogue->GetEntry(m_selection));
    source->SetClipboard();
}

void CCatWnd::OnUpdateCopy(CCmdUI* cmdUI) { cmdUI->Enable(m_catalogue && m_selection >= 0); }

void CCatWnd::OnPaste()
{
    COleDataObject data;
    // Pasted entries go to the end of the catalogue.
    if (data.AttachClipboard())
        InsertData(&data, m_catalogue ? m_catalogue->GetCount() : 0);
}

// A page's request (index -3) is answered here: with a data source its data becomes a new
// entry at the end, without one the index tells whether an entry can be added.
void CCatWnd::OnUpdatePaste(CCmdUI* cmdUI)
{
    // RequestIndex marks a request from a page rather than an ordinary menu update.
    if (cmdUI->m_nIndex == CCatalogueRequest::RequestIndex) {
        auto* request = dynamic_cast<CCatalogueRequest*>(cmdUI);
        if (request && request->m_source) {
            COleDataObject data;
            data.AttachSource(request->m_source->MakeClipSource());
            InsertData(&data, m_catalogue ? m_catalogue->GetCount() : 0);
        } else {
            // m_nIndex carries the answer back: 1 when an entry can be added, 0 when not.
            cmdUI->m_nIndex = CanChange() ? 1 : 0;
        }
        return;
    }
    COleDataObject data;
    // Paste is offered only for the three formats EntryFromData reads, and only when the manager
    // accepts the data.
    const BOOL offered = data.AttachClipboard() && m_manager && m_manager->CanAcceptData(&data) &&
                         (data.IsDataAvailable(static_cast<CLIPFORMAT>(CatalogueObjectFormat())) ||
                          data.IsDataAvailable(CF_TEXT) || data.IsDataAvailable(CF_DIB));
    cmdUI->Enable(CanChange() && offered);
}

void CCatWnd::OnRemove()
{
    const int index = m_selection;
    // A removal clears the selection rather than moving it to a neighbour.
    if (index < 0 || !CanChange() || !m_manager->ChangeWithUndo([&](CCatalogue& catalogue) {
            catalogue.RemoveEntry(index);
            return TRUE;
        }))
        return;
    RecalcLayout();
    SelectItem(-1);
}

void CCatWnd::OnUpdateChange(CCmdUI* cmdUI) { cmdUI->Enable(m_selection >= 0 && CanChange()); }

// The command's offset from CmdFirstView is the view mode, so CmdFirstView + 2 gives NamesOnly.
void CCatWnd::OnViewMode(UINT id) { SetViewMode(static_cast<int>(id - CmdFirstView)); }

// The radio mark goes on the command whose offset equals the current mode.
void CCatWnd::OnUpdateViewMode(CCmdUI* cmdUI) { cmdUI->SetRadio(cmdUI->m_nID - CmdFirstView == UINT(m_viewMode)); }

void CCatWnd::OnChangeIcon()
{
    const int index = m_selection, size = m_settings->m_iconSize;
    if (index >= 0)
        m_manager->ChangeWithUndo([&](CCatalogue& catalogue) { return catalogue.ChangeEntryIcon(index, size) == 0; });
    Invalidate();
}

void CCatWnd::OnEditIcon()
{
    const int index = m_selection, size = m_settings->m_iconSize;
    if (index >= 0)
        m_manager->ChangeWithUndo(
            [&](CCatalogue& catalogue) { return m_manager->EditEntryIcon(&catalogue, index, size); });
    // Repaints even when no icon changed.
    Invalidate();
}

void CCatWnd::OnUpdateEditIcon(CCmdUI* cmdUI)
{
    // Editing needs a selection, a changeable catalogue and a manager that can edit icons.
    cmdUI->Enable(m_selection >= 0 && CanChange() && m_manager && m_manager->CanEditIcons());
}
