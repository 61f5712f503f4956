/*
 * Passes overlay events to the notes view: strokes, cursor changes and deletions are queued for
 * the user-interface thread, while selection and gesture events call the view at once so that it
 * can change their arguments.
 */
#include "View/InkEventSink.h"

#include "View/NotesView.h"

void CInkEventSink::Stroke(const InkCursor&, const std::shared_ptr<InkStrokeDisp>& stroke, bool& cancel)
{
    cancel = false;
    // Capturing the shared pointer by value keeps the stroke alive until the queued call runs.
    m_owner->RunOnUiThread([owner = m_owner, stroke] { owner->OnStrokeCollected(stroke); });
}

void CInkEventSink::CursorInRange(const InkCursor& cursor, bool)
{
    m_owner->RunOnUiThread([owner = m_owner, inverted = cursor.Inverted] { owner->OnCursorInRange(inverted); });
}

void CInkEventSink::StrokesDeleting(const InkStrokes&)
{
    m_owner->RunOnUiThread([owner = m_owner] { owner->OnStrokesDeleting(); });
}

void CInkEventSink::SelectionChanging(InkStrokes& selection)
{
    m_owner->OnSelectionChanging(selection);
}

void CInkEventSink::Gesture(const InkCursor&, const InkStrokes& strokes, const std::vector<InkGesture>& gestures,
                            bool& cancel)
{
    m_owner->OnInkGesture(strokes, gestures, cancel);
}
