#include "resources/VelunResources.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// The program registers from within its QApplication; the tests give QProcess and the
// resource system the same application object.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    velun::initResources();
    return RUN_ALL_TESTS();
}
