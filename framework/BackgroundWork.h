#pragma once

#include "model/WorkControl.h"

#include <QFuture>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>
#include <memory>
#include <optional>

class CFrameWnd;

// What a wait does when the user presses Esc. Either way the work's control is cancelled, so
// that work which checks it stops early.
enum class OnCancel {
    // The wait ends at once and the work runs on unobserved: for work that owns everything
    // it reads (a copy of what it needs), whose result is then dropped.
    Abandon,
    // The wait goes on, input still held back, until the work has returned: for work on the
    // document itself, which checks its control (StopIfCancelled) and leaves the document as
    // it was when it stops.
    Stop,
};

// Waits for work running on another thread while the main window keeps being drawn. From
// the start the window takes no input but Esc, so nothing can change the document
// meanwhile; work that takes longer than kWorkShownAfterMs shows `text` in the status bar
// beside a progress bar (measured when `control` reports a total, busy otherwise) and the
// busy cursor, so that short work shows nothing. True when the work finished, false when
// the user pressed Esc.
bool WaitForWork(CFrameWnd& frame, const QString& text, QFuture<void> work,
                 WorkControl* control = nullptr, OnCancel onCancel = OnCancel::Abandon);

// How long work runs before its progress shows.
inline constexpr int kWorkShownAfterMs = 100;

// Whether a WaitForWork is waiting now. What runs whenever the program waits for input (the
// docks that follow the network) holds off meanwhile.
bool IsWaitingForWork();

// Runs `work` on a worker thread under WaitForWork, abandoned on Esc (see OnCancel). The
// work must own everything it reads. Nothing when the user pressed Esc.
template <typename Result>
std::optional<Result> RunInBackground(CFrameWnd& frame, const QString& text,
                                      std::function<Result()> work)
{
    auto result = std::make_shared<std::optional<Result>>();
    auto control = std::make_shared<WorkControl>();
    QFuture<void> future = QtConcurrent::run([result, control, work = std::move(work)] {
        const CurrentWork current(control.get());
        try {
            *result = work();
        } catch (const WorkCancelled&) {
        }
    });
    if (!WaitForWork(frame, text, future, control.get(), OnCancel::Abandon))
        return std::nullopt;
    return std::move(*result);
}

// Runs `work` on a worker thread under WaitForWork, stopped on Esc (see OnCancel): the work
// may read and fill what the window shows as long as it changes nothing the window draws
// from, and reports its progress through the control it is given. The control is also the
// current work's (CurrentWork), so that model loops deep inside stop with WorkCancelled.
// Nothing when the work stopped (Esc while it ran). Work that had done all it does when Esc
// came gives its result: what it did (a file written, say) stands.
template <typename Result>
std::optional<Result> RunStoppable(CFrameWnd& frame, const QString& text,
                                   std::function<Result(WorkControl&)> work)
{
    std::optional<Result> result;
    WorkControl control;
    QFuture<void> future = QtConcurrent::run([&result, &control, &work] {
        const CurrentWork current(&control);
        try {
            result = work(control);
        } catch (const WorkCancelled&) {
            result.reset();
        }
    });
    WaitForWork(frame, text, future, &control, OnCancel::Stop);
    return result;
}
