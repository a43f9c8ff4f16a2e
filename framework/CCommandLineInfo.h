#pragma once

#include <QString>
#include <QStringList>

// What the command line asks the program to do at start-up.
class CCommandLineInfo {
public:
    enum Command {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
    };

    // Reads the arguments after the program name. A switch starts with "-", or with "/"
    // followed by a switch name in any case ("p", "pt" and "dde" act only in lower case);
    // anything else starting with "/" is a path, as absolute paths do here.
    void ParseArguments(const QStringList& arguments);

    Command m_nShellCommand = FileNew;
    QString m_strFileName;
    QString m_strPrinterName;
    QString m_strDriverName;
    QString m_strPortName;

private:
    bool ParseSwitch(const QString& name);
    void ParseParam(const QString& param);
};
