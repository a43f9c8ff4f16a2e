/*
 * Keeps the main window painting while a future finishes elsewhere, by running a nested event loop
 * in the calling thread. Two things end that loop: the watcher's finished signal, or the Esc key,
 * which InputGate sees as an application-wide event filter. Esc does not stop the work; it ends
 * the wait and sets the flag that makes the result false. Message text, cursor and filter are put
 * back before returning.
 */
#include "app/BackgroundWork.h"

#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/CommandIds.h"

#include <QApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QProgressBar>
#include <QStatusBar>

namespace {

// Holds back the input meant for the main window while it waits; Esc ends the wait.
class InputGate : public QObject {
public:
    InputGate(QWidget* window, QEventLoop& loop) : m_window(window), m_loop(loop) {}

    bool m_cancelled = false;

protected:
    bool eventFilter(QObject* target, QEvent* e) override
    {
        auto* widget = qobject_cast<QWidget*>(target);
        // Dialogs and other top-level windows have a different window(), so their input passes, as
        // do events sent to objects that are not widgets.
        if (widget == nullptr || widget->window() != m_window)
            return false;
        switch (e->type()) {
        case QEvent::ShortcutOverride:
            // Claimed, so no accelerator of the window fires meanwhile.
            e->accept();
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
                m_cancelled = true;
                m_loop.quit();
            }
            return true;
        // Refused, since WaitForWork still uses the frame once the loop has ended.
        case QEvent::Close:
            e->ignore();
            return true;
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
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
    QEventLoop& m_loop;
};

} // namespace

bool WaitForWork(CFrameWnd& frame, const QString& text, QFuture<void> work)
{
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    // Connected before setFuture, so that a finish right after it is not missed.
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(work);

    const QString before = frame.GetMessageText();
    frame.SetMessageText(text);
    QProgressBar* busy = nullptr;
    if (auto* bar = dynamic_cast<CStatusBar*>(frame.GetControlBar(AFX_IDW_STATUS_BAR))) {
        if (auto* status = qobject_cast<QStatusBar*>(bar->GetBarWidget())) {
            busy = new QProgressBar(status);
            busy->setRange(0, 0);
            busy->setMaximumWidth(120);
            status->addPermanentWidget(busy);
        }
    }
    InputGate gate(frame.window(), loop);
    qApp->installEventFilter(&gate);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Work that is already done skips the loop. If it finishes after this check, the watcher's
    // signal is delivered as an event inside exec() and still quits it.
    if (!work.isFinished())
        loop.exec();
    QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(&gate);
    delete busy;
    frame.SetMessageText(before);
    return !gate.m_cancelled;
}
