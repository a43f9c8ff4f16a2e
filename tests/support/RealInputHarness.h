#pragma once

#include "AppHarness.h"
#include "ModalDriver.h"

#include "document/NetworkFile.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <functional>

// Runs `answer` on the next modal widget or popup that appears (a print dialog, a context
// menu), once it is up.
inline void AnswerNextModal(std::function<void(QWidget*)> answer)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        QWidget* up = QApplication::activePopupWidget();
        if (up == nullptr)
            up = QApplication::activeModalWidget();
        if (up == nullptr)
            return;
        poll->stop();
        poll->deleteLater();
        answer(up);
    });
    poll->start(10);
}

class RealInput : public AppHarness {
public:
    // Starts on a saved network of two linked routers, A at (100, 100) and B at (300, 100),
    // with the window shown and active so that its keys work.
    void StartOnNetwork()
    {
        Network net;
        Router* a = net.AddRouter("A", 100, 100);
        Router* b = net.AddRouter("B", 300, 100);
        net.m_links.AddLink(a, b, 10, 100);
        file = Path("net.vln");
        ASSERT_TRUE(SaveNetworkFile(file.toStdString(), net).ok);
        ASSERT_TRUE(Start({file}));
        ShowWindow();
    }

    void ShowWindow()
    {
        Frame()->resize(800, 600);
        Frame()->show();
        QApplication::setActiveWindow(Frame());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }

    // A key typed into the main window, which a person looks at first: without a window
    // manager, closing a dialog or menu does not give the activation back by itself.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QApplication::setActiveWindow(Frame());
        QTest::keyClick(Frame(), static_cast<Qt::Key>(key), modifiers);
    }
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(View(), button, Qt::NoModifier, at);
    }

    // Opens and closes every drop-down menu, as a person looking through them does.
    void LookThroughTheMenus()
    {
        for (QAction* top : Frame()->menuBar()->actions()) {
            QMenu* menu = top->menu();
            menu->popup(QPoint(0, 0));
            QCoreApplication::processEvents();
            menu->close();
        }
    }

    Router* RouterA() const { return Net().FindRouterByName("A"); }

    QString file;
    ModalDriver driver;
};
