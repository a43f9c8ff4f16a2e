#pragma once

#include "Random.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <map>
#include <string>
#include <vector>

class CDialog;
class QDialog;
class QMenu;
class QMessageBox;
class QWidget;

// Answers whatever modal thing the program opens, at random but as a person would: the
// add-router and link dialogs get typed text (valid and invalid names, numbers in and out of
// range, nothing) and then OK, "Batal", Enter, Esc or the close box; message boxes get one
// of their buttons or a key; popup menus get an item, the keyboard, Esc or a click beside
// them; other dialogs (printing, About, properties) are closed. A sweep timer looks for the
// topmost popup or modal window every few milliseconds and answers it from its own
// zero-delay timer, so a dialog opened while another is being answered is answered too.
class ModalAnswerer : public QObject {
public:
    // `mainWindow` gets stray input while a modal window blocks it; `routerNames` offers
    // names already in use.
    ModalAnswerer(std::uint64_t seed, std::function<QWidget*()> mainWindow,
                  std::function<QStringList()> routerNames);

    // Something is open or an answer is under way.
    bool Busy() const;
    // Leaves this popup to the caller until called again with another (or none).
    void LeaveAlone(QWidget* popup) { m_leftAlone = popup; }
    // How many popups and modal windows have been answered so far.
    int Opened() const { return m_opened; }
    // How often each kind of window was opened ("QMessageBox: text", "CDialog: title").
    const std::map<std::string, int>& Seen() const { return m_seen; }

private:
    void Sweep();
    void Answer(QWidget* widget);
    void AnswerMenu(QMenu* menu, int tries);
    void AnswerMessageBox(QMessageBox* box, int tries);
    void AnswerCDialog(CDialog* dialog, int tries);
    void AnswerOtherDialog(QDialog* dialog, int tries);
    void Fill(CDialog* dialog);
    QString NameText();
    QString NumberText();
    // A mouse move or release on the main window, which a modal window blocks.
    void StrayInput();

    Random m_random;
    std::function<QWidget*()> m_mainWindow;
    std::function<QStringList()> m_routerNames;
    QTimer m_sweep;
    // Windows with an answer scheduled or running.
    std::vector<QPointer<QWidget>> m_busy;
    int m_opened = 0;
    std::map<std::string, int> m_seen;
    QPointer<QWidget> m_leftAlone;
};
