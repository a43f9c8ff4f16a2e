#pragma once

#include <atomic>
#include <cstdint>

// How long work tells how far it got, and learns that it should stop: shared between the
// thread that runs the work and the one that shows its progress, plain atomics read and
// written from either.
class WorkControl {
public:
    // Asks the work to stop at its next check.
    void Cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool Cancelled() const { return m_cancelled.load(std::memory_order_relaxed); }

    // `done` of `total` units of work; a total of 0 means that the work has no measure.
    void Report(std::uint64_t done, std::uint64_t total)
    {
        m_total.store(total, std::memory_order_relaxed);
        m_done.store(done, std::memory_order_relaxed);
    }
    std::uint64_t Done() const { return m_done.load(std::memory_order_relaxed); }
    std::uint64_t Total() const { return m_total.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> m_cancelled{false};
    std::atomic<std::uint64_t> m_done{0};
    std::atomic<std::uint64_t> m_total{0};
};

// Thrown out of work that stops because it was cancelled. Work that throws it leaves the
// data it works on as consistent as between two of its steps.
struct WorkCancelled {};

namespace work_detail {
// The control of the work the current thread runs, if any.
inline thread_local WorkControl* t_current = nullptr;
} // namespace work_detail

// Makes `control` the one of the work this thread runs while the object lives, so that long
// loops deep in the model (searches, walks) can stop without it being passed down to them.
class CurrentWork {
public:
    explicit CurrentWork(WorkControl* control) : m_outer(work_detail::t_current)
    {
        work_detail::t_current = control;
    }
    ~CurrentWork() { work_detail::t_current = m_outer; }
    CurrentWork(const CurrentWork&) = delete;
    CurrentWork& operator=(const CurrentWork&) = delete;

private:
    WorkControl* m_outer;
};

// Throws WorkCancelled when the work this thread runs has been cancelled; nothing when the
// thread runs no such work (the command-line tool, tests, the window's own thread).
inline void StopIfCancelled()
{
    if (const WorkControl* control = work_detail::t_current;
        control != nullptr && control->Cancelled())
        throw WorkCancelled{};
}

// Whether the work this thread runs has been cancelled, for code that must not throw.
inline bool CurrentWorkCancelled()
{
    const WorkControl* control = work_detail::t_current;
    return control != nullptr && control->Cancelled();
}

// Tells the work this thread runs how far it got (WorkControl::Report); nothing when the
// thread runs no such work.
inline void ReportCurrentWork(std::uint64_t done, std::uint64_t total)
{
    if (WorkControl* control = work_detail::t_current)
        control->Report(done, total);
}
