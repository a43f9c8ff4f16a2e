/*
 * Creates the QApplication before CVelunApp, so that app is destroyed first, and exits with Run's
 * result.
 */
#include "app/CVelunApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velun"));
    CVelunApp app;
    app.UseCommandLine(argc, argv);
    return app.Run();
}
