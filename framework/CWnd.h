#pragma once

#include "framework/CCmdTarget.h"
#include "framework/gdi/GdiTypes.h"

#include <QString>

#include <map>

class QCursor;
class QTimerEvent;
class QWidget;

// Window services of the classic kind for a Qt widget: message boxes owned by the window,
// numbered timers, mouse capture, window rectangles. Mixed into a QWidget subclass, which
// passes itself in and forwards its timer events; does not own the widget.
class CWnd : public CCmdTarget {
public:
    explicit CWnd(QWidget* widget) : m_widget(widget) {}

    // A message box owned by this window; without a caption, the application's name.
    int MessageBox(const QString& text, const QString& caption = QString(), UINT type = MB_OK);

    // Starts (or restarts) timer `id`, firing every `elapse` milliseconds into OnTimer.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse);
    BOOL KillTimer(UINT_PTR id);
    virtual void OnTimer(UINT_PTR id) { (void)id; }

    // Mouse capture: held from SetCapture until ReleaseCapture; one window at a time.
    void SetCapture();
    static void ReleaseCapture();
    static CWnd* GetCapture();
    // Takes the capture away from whichever window holds it (a dialog or menu opened, or
    // the button was found up); that window's OnCaptureChanged runs.
    static void CancelCapture();
    virtual void OnCaptureChanged() {}

    // The window's outer rectangle in screen coordinates, and its client rectangle.
    CRect GetWindowRect() const;
    CRect GetClientRect() const;
    void ClientToScreen(CPoint* point) const;

    void SetCursor(const QCursor& cursor);
    void EnableToolTips(BOOL enable = TRUE);

    QWidget* GetSafeWidget() const { return m_widget; }

protected:
    // For the widget's timerEvent: true when the event was one of this window's timers.
    bool DispatchTimerEvent(QTimerEvent* event);

private:
    QWidget* m_widget;
    std::map<UINT_PTR, int> m_timers; // our id -> Qt's id
};
