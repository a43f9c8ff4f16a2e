#pragma once

#include <QFuture>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>
#include <memory>
#include <optional>

class CFrameWnd;

// Waits for work running on another thread while the main window stays drawn: the status
// bar shows `text` and a busy bar, the window takes no input, and Esc gives up the wait.
// True when the work finished, false when the user pressed Esc.
bool WaitForWork(CFrameWnd& frame, const QString& text, QFuture<void> work);

// Runs `work` on a worker thread under WaitForWork. The work must own everything it reads
// (a copy of what it needs), since after Esc it runs to its end unobserved and its result
// is dropped. Nothing when the user pressed Esc.
template <typename Result>
std::optional<Result> RunInBackground(CFrameWnd& frame, const QString& text,
                                      std::function<Result()> work)
{
    auto result = std::make_shared<std::optional<Result>>();
    QFuture<void> future =
        QtConcurrent::run([result, work = std::move(work)] { *result = work(); });
    if (!WaitForWork(frame, text, future))
        return std::nullopt;
    return std::move(*result);
}
