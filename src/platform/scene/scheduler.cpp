/*
 * Keeps callbacks in one list ordered by id and runs them in two passes: one for delays, intervals
 * and next-frame entries, one for the end of the frame. BeginFrame has to come before both, since
 * they and the scheduling calls use the clocks and frame number it stores. Finished and cancelled
 * entries are only marked, and Compact erases them when no pass is running. Handles refer weakly
 * to a cell the scheduler owns, so they do nothing once it is gone.
 */
#include "platform/scene/scheduler.h"

#include <algorithm>

#include "platform/scene/time.h"

#include <utility>

namespace platform {

ScheduleHandle::ScheduleHandle(ScheduleHandle&& other) noexcept
    : m_scheduler(std::move(other.m_scheduler)), m_id(std::exchange(other.m_id, 0)) {}

ScheduleHandle& ScheduleHandle::operator=(ScheduleHandle&& other) noexcept {
    if (this != &other) {
        // The callback held so far is cancelled first; otherwise it would go on with no handle to
        // stop it.
        Cancel();
        m_scheduler = std::move(other.m_scheduler);
        // Id 0 is never given out, so the destructor of the emptied handle cancels nothing.
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void ScheduleHandle::Cancel() {
    if (m_id == 0) return;
    if (auto s = m_scheduler.lock()) (*s)->Cancel(m_id);
    m_scheduler.reset();
    m_id = 0;
}

ScheduleId ScheduleHandle::Detach() {
    m_scheduler.reset();
    return std::exchange(m_id, 0);
}

bool ScheduleHandle::IsPending() const {
    auto s = m_scheduler.lock();
    return s != nullptr && (*s)->IsPending(m_id);
}

Scheduler::~Scheduler() {
    *m_self = nullptr;
}

ScheduleHandle Scheduler::Add(Entry entry) {
    // Ids only grow and entries are only appended, which keeps m_entries sorted for the binary
    // search in FindEntry.
    entry.id = m_nextId++;
    // An entry added in frame 12 can run from frame 13 on.
    entry.afterFrame = m_frame;
    const ScheduleId id = entry.id;
    m_entries.push_back(std::move(entry));
    return ScheduleHandle(m_self, id);
}

ScheduleHandle Scheduler::After(float seconds, std::function<void()> callback, TimeKind clock) {
    Entry e;
    e.kind = Kind::Delay;
    e.clock = clock;
    // Counts from the time stored by BeginFrame, so all delays asked for in one frame share a
    // starting point. Negative delays become 0.
    e.due = (clock == TimeKind::Game ? m_gameNow : m_realNow) + std::max(0.0f, seconds);
    e.callback = std::move(callback);
    return Add(std::move(e));
}

ScheduleHandle Scheduler::Every(float seconds, std::function<void()> callback, TimeKind clock) {
    Entry e;
    e.kind = Kind::Interval;
    e.clock = clock;
    e.interval = std::max(0.0f, seconds);
    e.due = (clock == TimeKind::Game ? m_gameNow : m_realNow) + e.interval;
    e.callback = std::move(callback);
    return Add(std::move(e));
}

ScheduleHandle Scheduler::NextFrame(std::function<void()> callback) {
    Entry e;
    e.kind = Kind::NextFrame;
    e.callback = std::move(callback);
    return Add(std::move(e));
}

ScheduleHandle Scheduler::EndOfFrame(std::function<void()> callback) {
    Entry e;
    e.kind = Kind::EndOfFrame;
    e.callback = std::move(callback);
    ScheduleHandle h = Add(std::move(e));
    // Asked for during the end-of-frame pass: that pass is over for it, the next one counts.
    if (!m_inEndOfFrame) m_entries.back().afterFrame = m_frame - 1;
    return h;
}

const Scheduler::Entry* Scheduler::FindEntry(ScheduleId id) const {
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                               [](const Entry& e, ScheduleId value) { return e.id < value; });
    // The search stops at the first id not below the one sought, which is a different entry when
    // the sought one has been erased.
    return it != m_entries.end() && it->id == id ? &*it : nullptr;
}

bool Scheduler::Cancel(ScheduleId id) {
    auto* e = const_cast<Entry*>(FindEntry(id));
    if (e == nullptr || e->cancelled) return false;
    e->cancelled = true;
    // Callbacks are moved out while they run, so this never clears a running one; what the
    // callback captured is released now rather than at the next compaction.
    e->callback = nullptr;
    return true;
}

bool Scheduler::IsPending(ScheduleId id) const {
    const Entry* e = FindEntry(id);
    // A one-shot entry is marked before its callback runs, so it already reads as not pending
    // inside it; an interval still reads as pending.
    return e != nullptr && !e->cancelled;
}

size_t Scheduler::PendingCount() const {
    return static_cast<size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.cancelled; }));
}

void Scheduler::Compact() {
    // Erasing during a pass would shift entries under its index.
    if (m_running != 0) return;
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.cancelled; }),
        m_entries.end());
}

void Scheduler::BeginFrame(const Time& time) {
    m_gameNow = time.GameTimeAsDouble();
    m_realNow = time.RealTimeAsDouble();
    m_frame = time.FrameCount();
}

void Scheduler::RunDue() {
    ++m_running;
    // Entries added by callbacks land past `count` and wait for a later frame. An entry is
    // looked up again after its callback because the callback may grow (and move) the list.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = m_entries[i];
        if (e.cancelled || e.kind == Kind::EndOfFrame || e.afterFrame >= m_frame) continue;
        const double now = e.clock == TimeKind::Game ? m_gameNow : m_realNow;
        if (e.kind != Kind::NextFrame && now + kDueTolerance < e.due) continue;
        if (e.kind != Kind::Interval) {
            // Everything needed from `e` is settled before the call, as a callback that adds
            // entries can leave the reference dangling.
            e.cancelled = true;
            std::function<void()> callback = std::move(e.callback);
            if (callback) callback();
            continue;
        }
        double next = e.due + e.interval;
        // With interval 1 and due time 5, running at 5.2 gives 6 and keeps the rhythm; running at
        // 8.3 makes 6 already past, so the next is 9.3. An interval of 0 always lands on now.
        if (next <= now + kDueTolerance) next = now + e.interval;
        e.due = next;
        e.afterFrame = m_frame;
        const ScheduleId id = e.id;
        std::function<void()> callback = std::move(e.callback);
        if (callback) callback();
        auto* after = const_cast<Entry*>(FindEntry(id));
        // If the callback cancelled its own entry it is not put back, and its captures go with the
        // local copy.
        if (after != nullptr && !after->cancelled) after->callback = std::move(callback);
    }
    --m_running;
    Compact();
}

void Scheduler::RunEndOfFrame() {
    m_inEndOfFrame = true;
    ++m_running;
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = m_entries[i];
        // Entries asked for during this pass carry the current frame number and are left for the
        // next one.
        if (e.cancelled || e.kind != Kind::EndOfFrame || e.afterFrame >= m_frame) continue;
        e.cancelled = true;
        std::function<void()> callback = std::move(e.callback);
        if (callback) callback();
    }
    --m_running;
    m_inEndOfFrame = false;
    Compact();
}

}  // namespace platform
