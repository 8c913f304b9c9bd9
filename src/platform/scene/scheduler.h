#pragma once
// Callbacks run by the frame loop: after a delay, at an interval, on the next frame or at
// the end of this frame. Each call returns a ScheduleHandle that cancels the callback when
// it is destroyed; Detach() it to let the callback run on its own, and keep the id if it may
// have to be cancelled later.
//
//   m_hideTimer = world.GetScheduler().After(2.0f, [this] { Hide(); });   // member handle
//   world.GetScheduler().NextFrame([] { ... }).Detach();                  // fire and forget
//
// Delayed and next-frame callbacks run in the routine phase of the frame, end-of-frame ones
// in the end-of-frame phase. A callback scheduled while the scheduler is running callbacks of
// the same kind runs on a later pass (the next frame, or the next end of frame), never in the
// same one, so a callback that reschedules itself cannot hang a frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Scheduler;
class Time;

using ScheduleId = uint64_t;

enum class TimeKind { Game, Real };

class [[nodiscard]] ScheduleHandle {
public:
    ScheduleHandle() = default;
    ScheduleHandle(const ScheduleHandle&) = delete;
    ScheduleHandle& operator=(const ScheduleHandle&) = delete;
    ScheduleHandle(ScheduleHandle&& other) noexcept;
    ScheduleHandle& operator=(ScheduleHandle&& other) noexcept;
    ~ScheduleHandle() { Cancel(); }

    // Stops the callback if it has not run for the last time yet.
    void Cancel();
    // Lets the callback run without this handle; returns its id for Scheduler::Cancel.
    ScheduleId Detach();
    ScheduleId Id() const { return m_id; }
    // True while the callback may still run.
    bool IsPending() const;

private:
    friend class Scheduler;
    ScheduleHandle(std::weak_ptr<Scheduler*> scheduler, ScheduleId id)
        : m_scheduler(std::move(scheduler)), m_id(id) {}

    // Weak so that a handle kept by a service cannot reach a scheduler that has gone.
    std::weak_ptr<Scheduler*> m_scheduler;
    ScheduleId m_id = 0;
};

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    // Outstanding handles become inert.
    ~Scheduler();

    // Once, when `seconds` of the chosen clock have passed (at the first routine phase at or
    // after the due time; 0 or less means the next frame).
    ScheduleHandle After(float seconds, std::function<void()> callback, TimeKind clock = TimeKind::Game);
    // Every `seconds`, first after one interval. An interval of 0 or less runs every frame.
    // When a frame spans several intervals the callback runs once and the next due time
    // moves on from now, so a stall does not cause a burst of calls.
    ScheduleHandle Every(float seconds, std::function<void()> callback, TimeKind clock = TimeKind::Game);
    // Once, in the routine phase of the next frame.
    ScheduleHandle NextFrame(std::function<void()> callback);
    // Once, in the end-of-frame phase of this frame (of the next one when asked during the
    // end-of-frame phase).
    ScheduleHandle EndOfFrame(std::function<void()> callback);

    // Cancels by id; false when the id is unknown or has already run for the last time.
    bool Cancel(ScheduleId id);
    bool IsPending(ScheduleId id) const;
    size_t PendingCount() const;

    // Driven by the World: the clocks of the frame that begins, then the two passes.
    void BeginFrame(const Time& time);
    void RunDue();
    void RunEndOfFrame();

private:
    enum class Kind : uint8_t { Delay, Interval, NextFrame, EndOfFrame };
    struct Entry {
        ScheduleId id = 0;
        Kind kind = Kind::Delay;
        TimeKind clock = TimeKind::Game;
        double due = 0.0;        // clock seconds
        double interval = 0.0;   // for Interval
        int64_t afterFrame = 0;  // runs only in a frame later than this one
        bool cancelled = false;
        std::function<void()> callback;
    };

    ScheduleHandle Add(Entry entry);
    void Compact();
    const Entry* FindEntry(ScheduleId id) const;

    std::vector<Entry> m_entries;
    ScheduleId m_nextId = 1;
    double m_gameNow = 0.0;
    double m_realNow = 0.0;
    int64_t m_frame = 0;
    bool m_inEndOfFrame = false;
    int m_running = 0;
    std::shared_ptr<Scheduler*> m_self = std::make_shared<Scheduler*>(this);
};

}  // namespace platform
