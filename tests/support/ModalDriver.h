/*
 * Answers modal dialogs from a script while the code under test is blocked inside them. An
 * application-wide event filter counts each CDialog's show event and starts a zero-delay timer.
 * Once the dialog's loop runs, the timer takes the front action from the queue and applies it.
 * Actions therefore have to be queued before the call that opens the dialog, and qApp must exist
 * for the driver's whole life.
 */
#pragma once

#include "framework/CDialog.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <deque>
#include <functional>

// Plays a person at modal dialogs: every time a dialog is shown, the next scripted action is
// applied to it once the dialog's own event loop runs.
class ModalDriver : public QObject {
public:
    using Action = std::function<void(CDialog&)>;

    ModalDriver() { qApp->installEventFilter(this); }
    ~ModalDriver() override { qApp->removeEventFilter(this); }

    void Then(Action action) { m_actions.push_back(std::move(action)); }
    std::size_t Pending() const { return m_actions.size(); }
    int Shown() const { return m_shown; }

    // Common actions.
    static Action Type(std::initializer_list<std::pair<int, QString>> fields, bool ok = true)
    {
        std::vector<std::pair<int, QString>> values(fields);
        return [values, ok](CDialog& dialog) {
            for (const auto& [id, text] : values)
                qobject_cast<QLineEdit*>(dialog.GetDlgItem(id))->setText(text);
            if (ok)
                qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK))->click();
            else
                dialog.reject();
        };
    }
    static Action Ok()
    {
        return
            [](CDialog& dialog) { qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK))->click(); };
    }
    static Action Cancel()
    {
        return [](CDialog& dialog) { dialog.reject(); };
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* dialog = dynamic_cast<CDialog*>(watched)) {
                ++m_shown;
                QTimer::singleShot(0, dialog, [this, dialog] {
                    // With no action left the dialog is rejected, so an unscripted one cannot hold
                    // the test in its loop; Shown still counts it.
                    if (m_actions.empty()) {
                        dialog->reject();
                        return;
                    }
                    // Taken off the queue before it runs, because the action may open another
                    // dialog, which needs the next entry.
                    Action action = std::move(m_actions.front());
                    m_actions.pop_front();
                    action(*dialog);
                });
            }
        }
        return false;
    }

private:
    std::deque<Action> m_actions;
    int m_shown = 0;
};
