#include <QGuiApplication>
#include <QtGlobal>

#include <gtest/gtest.h>

// Text needs a QGuiApplication; test discovery runs without the test environment, so the
// headless platform is chosen here unless one was asked for.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
