// The objects of the page whose alarm is on, kept so that the alarm check looks at them alone.
#include "View/HyperRunView.h"

#include "objects/HyperOb.h"

namespace {

constexpr int kAlarmOn = 1;

} // namespace

const std::unordered_set<CHyperOb*>& CHyperRunView::GetAlarmObjects()
{
    if (m_alarmsStale) {
        m_alarmsStale = FALSE;
        for (CHyperOb* object : m_alarmObjects)
            object->SetAlarmListed(FALSE);
        m_alarmObjects.clear();
        for (INT_PTR i = 0; i < m_objects.GetSize(); ++i)
            if (CHyperOb* object = GetObjectAtIndex(i))
                ListAlarmOf(object);
    }
    return m_alarmObjects;
}

void CHyperRunView::ListAlarmOf(CHyperOb* object)
{
    if (object->GetAlarmActive() != kAlarmOn || object->IsAlarmListed())
        return;
    object->SetAlarmListed(TRUE);
    m_alarmObjects.insert(object);
    OnAlarmListChanged();
}

// Whether an object that is not listed stands on the page is not known here: the list is made
// again from the page.
void CHyperRunView::OnAlarmSwitched(CHyperOb* object)
{
    if (object->GetAlarmActive() != kAlarmOn)
        ForgetAlarm(object);
    else if (!object->IsAlarmListed() && !m_alarmsStale) {
        m_alarmsStale = TRUE;
        OnAlarmListChanged();
    }
}

void CHyperRunView::ForgetAlarm(CHyperOb* object)
{
    if (!object->IsAlarmListed())
        return;
    object->SetAlarmListed(FALSE);
    m_alarmObjects.erase(object);
    OnAlarmListChanged();
}

void CHyperRunView::ForgetAlarmsOf(const CObArray& objects)
{
    for (INT_PTR i = 0; i < objects.GetSize(); ++i)
        ForgetAlarm(static_cast<CHyperOb*>(objects.GetAt(i)));
}
