/*
 * Answers whatever menu, message box or dialog is open with random input, so that a run does not
 * stay stuck in a modal loop. A timer drives it, because timers still fire in the nested event
 * loops that such windows run. Sweep finds the top window and schedules one Answer for it, and
 * Answer passes it to the method for its kind. A window still open afterwards is found again by a
 * later sweep, and its count of tries moves the choice towards answers that close it. The random
 * choices come from one seeded generator, and each input is logged for the failure report.
 */
#include "ModalAnswerer.h"

#include "FailureReport.h"
#include "RealInput.h"

#include "framework/Afx.h"
#include "framework/CDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>

#include <algorithm>

namespace {

// Cuts the text and replaces line breaks so that it fits on one log line; a cut text also shows
// its full length. The constData() of a returned temporary lasts until the end of the Log call it
// is passed to.
QByteArray Text(const QString& text, int limit = 60)
{
    QString shown = text.left(limit);
    shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (text.size() > limit)
        shown += QStringLiteral("...(%1 characters)").arg(text.size());
    return shown.toUtf8();
}

// The point is in the widget's own coordinates, as the mouse helper is given the widget along with
// it.
QPoint Middle(const QWidget* widget)
{
    return widget->rect().center();
}

} // namespace

// The main window and the router names come through functions, so each use asks for the current
// ones instead of keeping a pointer or a list that may go stale.
ModalAnswerer::ModalAnswerer(std::uint64_t seed, std::function<QWidget*()> mainWindow,
                             std::function<QStringList()> routerNames)
    : m_random(seed), m_mainWindow(std::move(mainWindow)), m_routerNames(std::move(routerNames))
{
    connect(&m_sweep, &QTimer::timeout, this, [this] { Sweep(); });
    m_sweep.start(5);
}

// Stays true while an answer is still pending or running, even if its window is already hidden.
// Entries of deleted widgets have become null and do not count.
bool ModalAnswerer::Busy() const
{
    if (QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget())
        return true;
    return std::any_of(m_busy.begin(), m_busy.end(),
                       [](const QPointer<QWidget>& w) { return !w.isNull(); });
}

void ModalAnswerer::Sweep()
{
    std::erase_if(m_busy, [](const QPointer<QWidget>& w) { return w.isNull(); });
    // A popup comes before the modal dialog, since a popup opened over a dialog takes the input
    // first.
    QWidget* top = QApplication::activePopupWidget();
    // This popup is deliberately not answered, and neither is a dialog beneath it while it is
    // open.
    if (top != nullptr && top == m_leftAlone)
        return;
    if (top == nullptr)
        top = QApplication::activeModalWidget();
    if (top == nullptr || !top->isVisible())
        return;
    // One answer at a time for each window: the sweep also runs inside nested event loops, while
    // an earlier answer to the same window may not have returned.
    if (std::find(m_busy.begin(), m_busy.end(), top) != m_busy.end())
        return;
    m_busy.emplace_back(top);
    // Nine answers in ten come within 3 ms, the others after 4 to 60 ms, so windows are met both
    // just opened and settled. With the window as context, the call is dropped if the window is
    // destroyed first; its null entry is removed by the next sweep.
    QTimer::singleShot(m_random.Chance(0.9) ? m_random.Int(0, 3) : m_random.Int(4, 60), top,
                       [this, top, guard = QPointer<QWidget>(top)] {
                           if (guard && guard->isVisible())
                               Answer(guard);
                           // Removing the entry lets a later sweep answer the window again if it
                           // is still open. The answer may have deleted the window, so top is only
                           // compared here, not dereferenced.
                           std::erase_if(m_busy, [top](const QPointer<QWidget>& w) {
                               return w.isNull() || w == top;
                           });
                       });
}

void ModalAnswerer::Answer(QWidget* widget)
{
    const int tries = widget->property("monkeyTries").toInt();
    // Counted before the answer, which may close and delete the widget. The count is a property of
    // the widget and lasts as long as that object.
    widget->setProperty("monkeyTries", tries + 1);
    // Only the first try enters the statistics, so repeated answers do not count as new windows.
    // The key joins kind and name; an untitled plain QMenu gives "QMenu: context".
    if (tries == 0) {
        ++m_opened;
        QString name = widget->windowTitle();
        if (auto* menu = qobject_cast<QMenu*>(widget))
            name = menu->title().isEmpty() ? QStringLiteral("context") : menu->title();
        else if (auto* box = qobject_cast<QMessageBox*>(widget))
            name = box->text().left(40);
        const char* kind = dynamic_cast<CDialog*>(widget) != nullptr
                               ? "CDialog"
                               : widget->metaObject()->className();
        ++m_seen[std::string(kind) + ": " + name.toStdString()];
    }
    // The order matters: a QMessageBox is also a QDialog, so it must be tested before the general
    // dialog branch.
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        AnswerMenu(menu, tries);
    } else if (auto* box = qobject_cast<QMessageBox*>(widget)) {
        AnswerMessageBox(box, tries);
    } else if (auto* dialog = dynamic_cast<CDialog*>(widget)) {
        AnswerCDialog(dialog, tries);
    } else if (auto* other = qobject_cast<QDialog*>(widget)) {
        AnswerOtherDialog(other, tries);
    } else {
        monkey::Log("   popup %s: Esc", widget->metaObject()->className());
        // Two tries with Esc, then the widget is closed directly in case it ignores the key.
        if (tries < 2)
            monkey::Key(widget, Qt::Key_Escape);
        else
            widget->close();
    }
}

void ModalAnswerer::AnswerMenu(QMenu* menu, int tries)
{
    std::vector<QAction*> items;
    for (QAction* action : menu->actions()) {
        // Greyed items stay in the list, so clicks on disabled commands are tried too.
        if (action->isVisible() && !action->isSeparator())
            items.push_back(action);
    }
    const QByteArray title = menu->title().isEmpty() ? QByteArray("context") : Text(menu->title());
    // Of ten values, 0 and 1 press Esc, 2 to 5 click an item, 6 and 7 use the arrow keys, 8 types
    // a letter and 9 clicks beside the menu. From the fourth try on, or without items, only Esc is
    // left, so Pick is not called on an empty list.
    const int choice = tries >= 3 || items.empty() ? 0 : m_random.Int(0, 9);
    if (choice <= 1) {
        monkey::Log("   menu %s: Esc", title.constData());
        monkey::Key(menu, Qt::Key_Escape);
    } else if (choice <= 5) {
        QAction* item = m_random.Pick(items);
        const Qt::MouseButton button = m_random.Chance(0.8) ? Qt::LeftButton : Qt::RightButton;
        monkey::Log("   menu %s: click %s%s%s", title.constData(), Text(item->text()).constData(),
                    item->isEnabled() ? "" : " (greyed)",
                    button == Qt::RightButton ? " with the right button" : "");
        const QPoint at = menu->actionGeometry(item).center();
        // The move comes first so that the menu sees the pointer over the item before the button,
        // as with a real mouse.
        monkey::Mouse(QTest::MouseMove, menu, at, Qt::NoButton);
        monkey::Mouse(QTest::MouseClick, menu, at, button);
    } else if (choice <= 7) {
        // The range runs from no step, where Enter may meet no selected item, to one more than the
        // number of items, which goes past the end: with 5 items, 0 to 6.
        const int downs = m_random.Int(0, static_cast<int>(items.size()) + 1);
        monkey::Log("   menu %s: Down x%d, Enter", title.constData(), downs);
        for (int i = 0; i < downs; ++i)
            monkey::Key(menu, Qt::Key_Down);
        monkey::Key(menu, m_random.Chance(0.5) ? Qt::Key_Return : Qt::Key_Enter);
    } else if (choice == 8) {
        const char letter = static_cast<char>('a' + m_random.Int(0, 25));
        monkey::Log("   menu %s: key %c", title.constData(), letter);
        monkey::Type(menu, QString(QLatin1Char(letter)));
    } else {
        QWidget* main = m_mainWindow();
        // Without a visible main window there is nothing to click beside the menu, so Esc takes
        // its place.
        if (main == nullptr || !main->isVisible()) {
            monkey::Key(menu, Qt::Key_Escape);
            return;
        }
        const QPoint at(m_random.Int(0, main->width() - 1), m_random.Int(0, main->height() - 1));
        monkey::Log("   menu %s: click beside it at (%d,%d) of the main window", title.constData(),
                    at.x(), at.y());
        monkey::Mouse(QTest::MouseClick, main, at);
    }
}

void ModalAnswerer::AnswerMessageBox(QMessageBox* box, int tries)
{
    if (m_random.Chance(0.15))
        StrayInput();
    const QList<QAbstractButton*> buttons = box->buttons();
    const QByteArray text = Text(box->text());
    int choice = m_random.Int(0, 9);
    // Esc and the close box do nothing on a message box that has no escape button, so from the
    // fifth try on a button is clicked.
    if (tries >= 4)
        choice = 0;
    // With no buttons, the values 0 to 4 fall through to the next branch and press Enter.
    if (choice <= 4 && !buttons.isEmpty()) {
        QAbstractButton* button = buttons[m_random.Int(0, static_cast<int>(buttons.size()) - 1)];
        monkey::Log("   message \"%s\": click %s", text.constData(),
                    Text(button->text()).constData());
        monkey::Mouse(QTest::MouseClick, button, Middle(button));
    } else if (choice <= 6) {
        monkey::Log("   message \"%s\": Enter", text.constData());
        monkey::Key(box, Qt::Key_Return);
    } else if (choice == 7) {
        monkey::Log("   message \"%s\": Esc", text.constData());
        monkey::Key(box, Qt::Key_Escape);
    } else if (choice == 8) {
        monkey::Log("   message \"%s\": Tab, Space", text.constData());
        monkey::Key(box, Qt::Key_Tab);
        monkey::Key(box, Qt::Key_Space);
    } else {
        monkey::Log("   message \"%s\": close box", text.constData());
        box->close();
    }
}

void ModalAnswerer::AnswerCDialog(CDialog* dialog, int tries)
{
    const QByteArray title = Text(dialog->windowTitle());
    if (m_random.Chance(0.15))
        StrayInput();
    // Fields are filled before the closing action, so that OK and Enter often submit new values.
    // From the fifth try on this stops, and the dialog is only cancelled.
    if (tries < 4 && m_random.Chance(0.7))
        Fill(dialog);
    // Either pointer is null when the dialog has no such button, and the choice then falls through
    // to Esc.
    auto* ok = qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDOK));
    auto* cancel = qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDCANCEL));
    // Late tries draw 3 to 5, which are cancel, Esc and the close box, so input the dialog keeps
    // rejecting cannot hold it open. Earlier ones draw 0 to 11, where OK and Enter have three
    // values each.
    int choice = tries >= 4 ? m_random.Int(3, 5) : m_random.Int(0, 11);
    if (choice <= 2 && ok != nullptr) {
        monkey::Log("   dialog %s: click OK", title.constData());
        monkey::Mouse(QTest::MouseClick, ok, Middle(ok));
    } else if (choice == 3 && cancel != nullptr) {
        monkey::Log("   dialog %s: click Batal", title.constData());
        monkey::Mouse(QTest::MouseClick, cancel, Middle(cancel));
    } else if (choice <= 4) {
        monkey::Log("   dialog %s: Esc", title.constData());
        monkey::Key(dialog, Qt::Key_Escape);
    } else if (choice == 5) {
        monkey::Log("   dialog %s: close box", title.constData());
        dialog->close();
    } else if (choice <= 8) {
        monkey::Log("   dialog %s: Enter", title.constData());
        monkey::Key(dialog, m_random.Chance(0.7) ? Qt::Key_Return : Qt::Key_Enter);
    } else if (choice <= 10) {
        const int tabs = m_random.Int(1, 4);
        monkey::Log("   dialog %s: Tab x%d, %s", title.constData(), tabs,
                    choice == 9 ? "Space" : "Enter");
        for (int i = 0; i < tabs; ++i)
            monkey::Key(dialog, Qt::Key_Tab);
        monkey::Key(dialog, choice == 9 ? Qt::Key_Space : Qt::Key_Return);
    } else {
        // Nothing is sent; a later sweep finds the dialog again with one more try counted.
        monkey::Log("   dialog %s: left open for now", title.constData());
    }
}

void ModalAnswerer::Fill(CDialog* dialog)
{
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
        // Hidden and disabled fields are skipped, and about three in ten of the others keep their
        // content.
        if (!edit->isVisible() || !edit->isEnabled() || m_random.Chance(0.3))
            continue;
        // A validator is taken as the sign of a number field; a field without one gets name text.
        const bool number = edit->validator() != nullptr;
        const QString text = number ? NumberText() : NameText();
        monkey::Mouse(QTest::MouseClick, edit, Middle(edit));
        // Selecting everything makes the typed or pasted text replace the old content instead of
        // joining it.
        monkey::Key(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) {
            monkey::Log("   dialog %s: clear a field", Text(dialog->windowTitle()).constData());
            monkey::Key(edit, Qt::Key_Backspace);
        } else if (text.size() > 40 || m_random.Chance(0.1)) {
            monkey::Log("   dialog %s: paste \"%s\"", Text(dialog->windowTitle()).constData(),
                        Text(text).constData());
            QGuiApplication::clipboard()->setText(text);
            monkey::Key(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            monkey::Log("   dialog %s: type \"%s\"", Text(dialog->windowTitle()).constData(),
                        Text(text).constData());
            monkey::Type(edit, text);
        }
    }
}

QString ModalAnswerer::NameText()
{
    static const QString kAlnum =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    auto alnum = [this](int length) {
        QString text;
        for (int i = 0; i < length; ++i)
            text += kAlnum[m_random.Int(0, static_cast<int>(kAlnum.size()) - 1)];
        return text;
    };
    // Three draws in ten give a short plain name. The others give an existing name, an empty one,
    // one with a space, special characters, long texts or only digits.
    switch (m_random.Int(0, 9)) {
    case 0:
    case 1:
    case 2:
        return alnum(m_random.Int(1, 10));
    case 3: {
        // Taking the name of an existing router provokes duplicates; without routers a random name
        // stands in.
        const QStringList names = m_routerNames();
        return names.isEmpty() ? alnum(3) : names[m_random.Int(0, int(names.size()) - 1)];
    }
    case 4:
        return QString();
    case 5:
        return QStringLiteral("Router %1").arg(m_random.Int(0, 30));
    case 6:
        return m_random.Pick({QStringLiteral("a-b"), QStringLiteral("x.y"), QStringLiteral(" "),
                              QStringLiteral("r\u00E9seau"), QStringLiteral("\u65E5\u672C"),
                              QStringLiteral("\U0001F600"), QStringLiteral("a\tb")});
    case 7:
        // At least 41 characters, so Fill pastes this text rather than typing it.
        return alnum(m_random.Int(41, 300));
    case 8:
        // Lengths just below, at and just above 1024, and one well beyond it.
        return alnum(m_random.Pick({1023, 1024, 1025, 2000}));
    default:
        return QString::number(m_random.Int(0, 99999));
    }
}

QString ModalAnswerer::NumberText()
{
    // Half the draws take a fixed value: pairs such as 10000 and 10001, values around the 32-bit
    // limits, one too large for 64 bits, and one with leading zeros. The rest are random numbers
    // or, one time in six, an empty text.
    switch (m_random.Int(0, 5)) {
    case 0:
        return QString::number(m_random.Int(1, 10000));
    case 1:
        return QString::number(m_random.Int(0, 2000000));
    case 2:
        return QString();
    default:
        return m_random.Pick({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("10000"),
                              QStringLiteral("10001"), QStringLiteral("1000000"),
                              QStringLiteral("1000001"), QStringLiteral("4294967295"),
                              QStringLiteral("4294967296"), QStringLiteral("2147483648"),
                              QStringLiteral("99999999999999999999"), QStringLiteral("007")});
    }
}

void ModalAnswerer::AnswerOtherDialog(QDialog* dialog, int tries)
{
    const QByteArray title = Text(dialog->windowTitle());
    if (tries < 2) {
        monkey::Log("   window %s (%s): Esc", title.constData(),
                    dialog->metaObject()->className());
        monkey::Key(dialog, Qt::Key_Escape);
    } else {
        monkey::Log("   window %s (%s): closed", title.constData(),
                    dialog->metaObject()->className());
        // After two tries with Esc, reject() ends the dialog without depending on key handling.
        dialog->reject();
    }
}

// Sends the main window input while a modal window blocks it, which should have no effect there.
// The release has no press before it, as when a dialog opens while the button is held down.
void ModalAnswerer::StrayInput()
{
    QWidget* main = m_mainWindow();
    if (main == nullptr || !main->isVisible())
        return;
    const QPoint at(m_random.Int(0, main->width() - 1), m_random.Int(0, main->height() - 1));
    if (m_random.Chance(0.5)) {
        monkey::Log("   (release the button on the blocked main window at %d,%d)", at.x(), at.y());
        monkey::Mouse(QTest::MouseRelease, main, at);
    } else {
        monkey::Log("   (move over the blocked main window to %d,%d)", at.x(), at.y());
        monkey::Mouse(QTest::MouseMove, main, at, Qt::NoButton);
    }
}
