/*
 * Stores marker values on the caret project, saves them, filters which top-level projects appear
 * in the tree, and paints marker icons in cells to the right of each visible project label.
 * SetMarker only changes the value in memory, and CommitMarkers repaints the tree and saves, so a
 * caller sets values and then commits them. ApplyFilter rebuilds the root items from m_projects,
 * then restores the bold active project and the selection. DrawAllMarkers walks every project and
 * subproject and hands each one whose label lies in the client area to DrawMarkers.
 */
#include "projects/ProjManager.h"

#include "projects/ProjTreeCtrl.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/ImageList.h"

namespace {

constexpr int kCell = CProjTreeCtrl::CellWidth;
constexpr int kCellStep = CProjTreeCtrl::CellStep;

// Visits the project before its subprojects, depth first, at any nesting depth.
template <class Visit>
void ForEachProject(CProjOb& project, Visit visit)
{
    visit(project);
    for (const auto& sub : project.m_subprojects)
        ForEachProject(*sub, visit);
}

} // namespace

BOOL CProjManager::SetMarker(MarkerGroup group, UINT value)
{
    CProjOb* project = GetCaretProject();
    if (!project)
        return FALSE;
    project->m_markers.Of(group) = value;
    return TRUE;
}

BOOL CProjManager::CommitMarkers()
{
    CProjOb* project = GetCaretProject();
    if (!project)
        return FALSE;
    if (m_pTree && m_pTree->m_hWnd)
        m_pTree->Invalidate(FALSE);
    return project->Save();
}

void CProjManager::SetFilter(const MarkerFilter& filter)
{
    m_filter = filter;
    ApplyFilter();
}

void CProjManager::ApplyFilter()
{
    const HTREEITEM caret = GetCaretItem();
    // The caret's project is looked up before the items are deleted, because the old HTREEITEM
    // means nothing afterwards; the project's new m_hItem is used to reselect it.
    CProjOb* remembered = FindProjectByItem(caret);
    for (const auto& project : m_projects) {
        if (m_pTree && project->m_hItem)
            m_pTree->DeleteItem(project->m_hItem);
        // Runs for every project before the filter is checked, whether or not it is reattached.
        project->ForgetItems();
        if (PassesFilter(*project))
            project->AttachToTree(this, m_pTree, m_bShowFolders, TVI_ROOT);
    }
    if (CProjOb* active = GetProject(m_nActive); active && active->m_hItem && m_pTree)
        m_pTree->SetItemState(active->m_hItem, TVIS_BOLD, TVIS_BOLD);
    if (remembered && remembered->m_hItem && m_pTree)
        m_pTree->SelectItem(remembered->m_hItem);
}

void CProjManager::DrawMarkers(const CProjOb& project, CDC* dc)
{
    CRect label;
    if (!m_pTree || !project.m_hItem || !m_pTree->GetItemRect(project.m_hItem, &label, TRUE))
        return;
    CRect client;
    m_pTree->GetClientRect(&client);
    CDC cell;
    cell.CreateCompatibleDC(dc);
    CBitmap square;
    square.CreateCompatibleBitmap(dc, kCell, kCell);
    CBitmap* old = cell.SelectObject(&square);
    int x = label.right + CProjTreeCtrl::CellLeft;
    // Centres the cell on the label: a label 18 high with an 8 by 8 cell gives y = label.top + 5.
    const int y = label.top + (label.Height() - kCell) / 2;
    for (MarkerGroup group : kCellOrder) {
        const UINT value = project.m_markers.Of(group);
        // Out-of-range values draw nothing but still advance x, so later columns stay aligned; 0
        // draws a blank white cell and n draws image n - 1.
        if (value <= MarkerRow(group).count) {
            cell.PatBlt(0, 0, kCell, kCell, WHITENESS);
            if (value)
                ImageList_Draw(GetMarkerImages(group), static_cast<int>(value) - 1, cell, 0, 0, ILD_NORMAL);
            // Clips the cell to the client area: with y = -5, a cell 16 high and client.top 0,
            // rows 5 to 15 of the cell are copied to rows 0 to 10.
            const int top = std::max(y, static_cast<int>(client.top));
            const int bottom = std::min(y + kCell, static_cast<int>(client.bottom));
            if (bottom > top)
                dc->BitBlt(x, top, kCell, bottom - top, &cell, 0, top - y, SRCCOPY);
        }
        x += kCellStep;
    }
    // Puts the original bitmap back before the memory DC and the bitmap go out of scope.
    cell.SelectObject(old);
}

void CProjManager::DrawAllMarkers(CDC* dc)
{
    if (!m_pTree || !dc)
        return;
    CRect client;
    m_pTree->GetClientRect(&client);
    for (const auto& top : m_projects)
        ForEachProject(*top, [&](CProjOb& project) {
            CRect label;
            // Projects that fail the filter, have no item, or whose label lies wholly above or
            // below the client area are skipped.
            if (PassesFilter(project) && project.m_hItem && m_pTree->GetItemRect(project.m_hItem, &label, TRUE) &&
                label.bottom > client.top && label.top < client.bottom)
                DrawMarkers(project, dc);
        });
}
