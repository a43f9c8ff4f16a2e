#include "framework/BackgroundWork.h"

#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/CommandIds.h"

#include <QApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

int g_waits = 0;

// Holds back the input meant for the main window while it waits; Esc calls `onEscape`.
class InputGate : public QObject {
public:
    InputGate(QWidget* window, std::function<void()> onEscape)
        : m_window(window), m_onEscape(std::move(onEscape))
    {
    }

protected:
    bool eventFilter(QObject* target, QEvent* e) override
    {
        auto* widget = qobject_cast<QWidget*>(target);
        if (widget == nullptr || widget->window() != m_window)
            return false;
        switch (e->type()) {
        case QEvent::ShortcutOverride:
            // Claimed, so no accelerator of the window fires meanwhile.
            e->accept();
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
                m_onEscape();
            return true;
        case QEvent::Close:
            e->ignore();
            return true;
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::StatusTip:
        case QEvent::Drop:
            return true;
        default:
            return false;
        }
    }

private:
    QWidget* m_window;
    std::function<void()> m_onEscape;
};

QStatusBar* StatusBarOf(CFrameWnd& frame)
{
    auto* bar = dynamic_cast<CStatusBar*>(frame.GetControlBar(AFX_IDW_STATUS_BAR));
    return bar != nullptr ? qobject_cast<QStatusBar*>(bar->GetBarWidget()) : nullptr;
}

// The status bar's part of a wait: the text and the progress bar, shown once the work has
// run for a while, and taken away again with the object.
class ProgressShown {
public:
    ProgressShown(CFrameWnd& frame, const WorkControl* control)
        : m_frame(frame), m_control(control)
    {
    }
    ~ProgressShown()
    {
        if (!m_shown)
            return;
        QApplication::restoreOverrideCursor();
        delete m_bar;
        if (m_status != nullptr) {
            m_status->setMinimumHeight(m_heights.first);
            m_status->setMaximumHeight(m_heights.second);
        }
        m_frame.SetMessageText(m_before);
    }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

    void Show(const QString& text)
    {
        if (m_shown)
            return;
        m_shown = true;
        // A file opened from the command line is read before the window first shows.
        if (!m_frame.isVisible())
            m_frame.show();
        m_before = m_frame.GetMessageText();
        m_frame.SetMessageText(text);
        if (QStatusBar* status = StatusBarOf(m_frame)) {
            // The status bar keeps its height, so that the canvas above it keeps its size
            // and is not drawn anew when the bar comes and goes.
            m_status = status;
            m_heights = {status->minimumHeight(), status->maximumHeight()};
            if (status->isVisible())
                status->setFixedHeight(status->height());
            m_bar = new QProgressBar(status);
            m_bar->setMaximumWidth(120);
            m_bar->setTextVisible(false);
            status->addPermanentWidget(m_bar);
        }
        Update();
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }

    // Follows the work's report: a measured bar when it has a total, a busy one otherwise.
    void Update()
    {
        if (m_bar == nullptr)
            return;
        const std::uint64_t total = m_control != nullptr ? m_control->Total() : 0;
        if (total == 0) {
            m_bar->setRange(0, 0);
            return;
        }
        constexpr int kSteps = 1000;
        const std::uint64_t done = std::min(m_control->Done(), total);
        m_bar->setRange(0, kSteps);
        m_bar->setValue(static_cast<int>(done * kSteps / total));
    }

private:
    CFrameWnd& m_frame;
    const WorkControl* m_control;
    bool m_shown = false;
    QString m_before;
    QProgressBar* m_bar = nullptr;
    QPointer<QStatusBar> m_status;
    std::pair<int, int> m_heights; // the status bar's own minimum and maximum height
};

} // namespace

bool IsWaitingForWork()
{
    return g_waits > 0;
}

bool WaitForWork(CFrameWnd& frame, const QString& text, QFuture<void> work, WorkControl* control,
                 OnCancel onCancel)
{
    if (work.isFinished())
        return true;
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(work);

    bool cancelled = false;
    InputGate gate(frame.window(), [&] {
        cancelled = true;
        if (control != nullptr)
            control->Cancel();
        if (onCancel == OnCancel::Abandon)
            loop.quit();
    });
    ProgressShown progress(frame, control);
    QTimer ticks;
    ticks.setInterval(kWorkShownAfterMs / 2);
    int ticked = 0;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (++ticked * ticks.interval() >= kWorkShownAfterMs)
            progress.Show(text);
        progress.Update();
    });
    ticks.start();
    qApp->installEventFilter(&gate);
    ++g_waits;
    if (!work.isFinished())
        loop.exec();
    --g_waits;
    qApp->removeEventFilter(&gate);
    return !cancelled;
}
