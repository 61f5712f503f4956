/*
 * Provides the multimedia timer calls with one thread per event. Events sit in a process-wide
 * table by id, guarded by its mutex. Each thread waits on its event's condition variable until the
 * next due time or until it is killed. Whoever removes an event from the table owns ending its
 * thread: timeKillEvent joins it, and a one-shot event detaches itself once it fires.
 */
#include "platform/media/MmTimer.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Shared by the table and the event's thread; `killed` is read and written only under `mutex`.
struct TimerEvent {
    std::mutex mutex;
    std::condition_variable wake;
    bool killed = false;
    std::thread thread;
};

struct Timers {
    std::mutex mutex;
    std::map<UINT, std::shared_ptr<TimerEvent>> events;
    // Wraps past zero back to one, since 0 is the failure result of timeSetEvent.
    UINT nextId = 1;
};

// Never destroyed: an exit handler may kill a timer after the statics made later are gone.
Timers& TimerTable()
{
    static Timers& timers = *new Timers;
    return timers;
}

// Removing the entry under the table lock means only one caller, the killer or a firing one-shot,
// ever gets the event.
std::shared_ptr<TimerEvent> TakeEvent(UINT id)
{
    std::lock_guard lock(TimerTable().mutex);
    auto it = TimerTable().events.find(id);
    if (it == TimerTable().events.end())
        return nullptr;
    auto event = it->second;
    TimerTable().events.erase(it);
    return event;
}

void Run(std::shared_ptr<TimerEvent> event, UINT id, UINT delay, LPTIMECALLBACK callback, DWORD_PTR user,
         bool periodic)
{
    auto due = Clock::now();
    std::unique_lock lock(event->mutex);
    do {
        // Due times advance from the previous due time, not from now, so periodic firings don't
        // drift. With a 10 ms delay they fall at 10, 20, 30 ms however long each callback takes.
        due += std::chrono::milliseconds(delay);
        if (event->wake.wait_until(lock, due, [&] { return event->killed; }))
            return;
        // The callback runs unlocked, so it may call timeKillEvent on its own event without
        // deadlocking on `event->mutex`.
        lock.unlock();
        // A one-shot event is over once it fires: its id is gone before the callback runs.
        if (auto self = periodic ? nullptr : TakeEvent(id))
            self->thread.detach();
        callback(id, 0, user, 0, 0);
        lock.lock();
    } while (periodic && !event->killed);
}

}  // namespace

DWORD timeGetTime()
{
    using namespace std::chrono;
    return DWORD(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

MMRESULT timeGetDevCaps(LPTIMECAPS caps, UINT size)
{
    if (!caps || size < sizeof(TIMECAPS))
        return TIMERR_STRUCT;
    *caps = {1, kMaxTimerPeriod};
    return TIMERR_NOERROR;
}

MMRESULT timeBeginPeriod(UINT period) { return period >= 1 && period <= kMaxTimerPeriod ? TIMERR_NOERROR : TIMERR_NOCANDO; }
MMRESULT timeEndPeriod(UINT period) { return timeBeginPeriod(period); }

UINT timeSetEvent(UINT delay, UINT, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags)
{
    if (!callback || delay < 1 || delay > kMaxTimerPeriod)
        return 0;
    auto event = std::make_shared<TimerEvent>();
    // The table lock is held until `thread` is assigned, so a quickly firing one-shot blocks in
    // TakeEvent until then.
    std::lock_guard lock(TimerTable().mutex);
    UINT id = TimerTable().nextId++;
    if (TimerTable().nextId == 0)
        TimerTable().nextId = 1;
    TimerTable().events[id] = event;
    event->thread = std::thread(Run, event, id, delay, callback, user, (flags & TIME_PERIODIC) != 0);
    return id;
}

MMRESULT timeKillEvent(UINT timerId)
{
    auto event = TakeEvent(timerId);
    if (!event)
        return MMSYSERR_INVALPARAM;
    {
        std::lock_guard lock(event->mutex);
        event->killed = true;
    }
    event->wake.notify_all();
    // A thread can't join itself, so a kill from inside the callback detaches instead.
    if (event->thread.get_id() == std::this_thread::get_id())
        event->thread.detach();
    else
        event->thread.join();
    return MMSYSERR_NOERROR;
}
