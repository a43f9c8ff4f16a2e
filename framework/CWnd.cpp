/*
 * Gives a window object message boxes, timers, mouse capture and coordinates on top of the Qt
 * widget in m_widget. Timers keep the caller's ids: SetTimer maps them to Qt's, and
 * DispatchTimerEvent turns a Qt timer event back into OnTimer. One g_capture pointer serves the
 * whole program; SetCapture also installs an event filter that cancels the capture when something
 * else takes the mouse.
 */
#include "framework/CWnd.h"

#include "framework/CWinApp.h"
#include "framework/UserPrompts.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QTimerEvent>
#include <QWidget>

namespace {
CWnd* g_capture = nullptr;

// Ends the capture as soon as something else takes the mouse: a modal dialog or message
// box, a menu, or a window that blocks the capturing one. The capturing window would
// otherwise never see its button released and go on dragging with no button held.
class CaptureCanceller : public QObject {
public:
    static void Install()
    {
        static CaptureCanceller* canceller = nullptr;
        // Before the application object exists nothing is installed, and a later SetCapture tries
        // again. The filter is a child of that object, which deletes it.
        if (canceller == nullptr && QCoreApplication::instance() != nullptr) {
            canceller = new CaptureCanceller(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(canceller);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (g_capture == nullptr)
            return false;
        bool takesMouse = event->type() == QEvent::WindowBlocked;
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(watched);
            takesMouse =
                widget->isWindow() && (widget->isModal() || widget->windowType() == Qt::Popup);
        }
        if (takesMouse)
            CWnd::CancelCapture();
        return false;
    }

private:
    using QObject::QObject;
};
} // namespace

int CWnd::MessageBox(const QString& text, const QString& caption, UINT type)
{
    const QString title =
        caption.isEmpty() && AfxGetApp() != nullptr ? AfxGetApp()->AppName() : caption;
    return AfxShowMessageBox(m_widget, text, title, type);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse)
{
    // An id in use is restarted, not doubled. If Qt cannot start the new timer, the old one is
    // gone all the same and 0 is returned.
    KillTimer(id);
    const int qtId = m_widget->startTimer(static_cast<int>(elapse), Qt::PreciseTimer);
    if (qtId == 0)
        return 0;
    m_timers[id] = qtId;
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    const auto it = m_timers.find(id);
    if (it == m_timers.end())
        return FALSE;
    m_widget->killTimer(it->second);
    m_timers.erase(it);
    return TRUE;
}

bool CWnd::DispatchTimerEvent(QTimerEvent* event)
{
    for (const auto& [id, qtId] : m_timers) {
        if (qtId == event->timerId()) {
            // OnTimer may set or kill timers and so change m_timers; returning at once keeps the
            // loop from going on with a stale iterator.
            OnTimer(id);
            return true;
        }
    }
    return false;
}

void CWnd::SetCapture()
{
    CaptureCanceller::Install();
    g_capture = this;
}

void CWnd::CancelCapture()
{
    if (CWnd* holder = g_capture) {
        // Cleared before the call, so that OnCaptureChanged finds no holder and may itself take
        // the capture again.
        g_capture = nullptr;
        holder->OnCaptureChanged();
    }
}

// Unlike CancelCapture, this does not call OnCaptureChanged.
void CWnd::ReleaseCapture()
{
    g_capture = nullptr;
}

CWnd* CWnd::GetCapture()
{
    return g_capture;
}

CRect CWnd::GetWindowRect() const
{
    // A 300 by 200 widget at (100, 50) gives 100, 50, 400, 250: right and bottom lie just past the
    // last pixel.
    const QPoint origin = m_widget->mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y(), origin.x() + m_widget->width(),
            origin.y() + m_widget->height()};
}

CRect CWnd::GetClientRect() const
{
    return {0, 0, m_widget->width(), m_widget->height()};
}

void CWnd::ClientToScreen(CPoint* point) const
{
    const QPoint global = m_widget->mapToGlobal(QPoint(point->x, point->y));
    point->x = global.x();
    point->y = global.y();
}

void CWnd::SetCursor(const QCursor& cursor)
{
    m_widget->setCursor(cursor);
}

void CWnd::EnableToolTips(BOOL enable)
{
    m_widget->setAttribute(Qt::WA_AlwaysShowToolTips, enable != FALSE);
}
