#pragma once

#include <QTest>
#include <QWidget>
#include <QWindow>

// Mouse and keys as the window system delivers them: each event enters through the widget's
// top-level window, so modality, popups, the mouse grab and the shortcut map all apply, and a
// window blocked by a modal dialog never sees it.
namespace monkey {

inline QWindow* Handle(QWidget* widget)
{
    QWidget* top = widget->window();
    return top != nullptr ? top->windowHandle() : nullptr;
}

inline void Mouse(QTest::MouseAction action, QWidget* widget, QPoint at,
                  Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
{
    QWindow* window = Handle(widget);
    if (window == nullptr)
        return;
    QPoint inWindow = widget->mapTo(widget->window(), at);
    // QTest reads (0,0) as "the middle of the window".
    if (inWindow.isNull())
        inWindow = QPoint(1, 0);
    QTest::mouseEvent(action, window, button, keys, inWindow);
}

inline void Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    if (QWindow* window = Handle(widget))
        QTest::keyClick(window, key, modifiers);
}

inline Qt::Key KeyOf(QChar c)
{
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        return static_cast<Qt::Key>(Qt::Key_A + (c.unicode() - 'a'));
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        return static_cast<Qt::Key>(Qt::Key_A + (c.unicode() - 'A'));
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return static_cast<Qt::Key>(Qt::Key_0 + (c.unicode() - '0'));
    if (c == QLatin1Char(' '))
        return Qt::Key_Space;
    return Qt::Key_unknown;
}

// Types the text into whatever has the focus in the widget's window.
inline void Type(QWidget* widget, const QString& text)
{
    QWindow* window = Handle(widget);
    if (window == nullptr)
        return;
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, window, KeyOf(c), QString(c), Qt::NoModifier);
}

} // namespace monkey
