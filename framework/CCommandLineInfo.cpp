/*
 * Turns the program's arguments into one command and up to four names. ParseArguments sorts each
 * argument into a switch or a parameter, and the two helpers fill the fields that the caller then
 * reads. Arguments are taken strictly left to right, so what a parameter means depends on the
 * switches before it.
 */
#include "framework/CCommandLineInfo.h"

namespace {
// Whether "/name" reads as a switch rather than a path. Only the exact spellings of "p", "pt"
// and "dde" act; other spellings are switches that are ignored, as unknown ones are.
bool IsSwitchName(const QString& name)
{
    // A switch added to ParseSwitch must be listed here too, or its "/" form is taken for a path.
    for (const char* known :
         {"p", "pt", "dde", "register", "regserver", "unregister", "unregserver"}) {
        if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
} // namespace

void CCommandLineInfo::ParseArguments(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        // A lone "-" is a parameter, not a switch.
        const bool dash = argument.startsWith(QLatin1Char('-')) && argument.size() > 1;
        const bool slash = argument.startsWith(QLatin1Char('/')) && IsSwitchName(argument.mid(1));
        if (dash || slash)
            ParseSwitch(argument.mid(1));
        else
            ParseParam(argument);
    }
    // Decided after the loop so that a print switch wins wherever it stands: "-p" with a file
    // stays FilePrint, while a file alone becomes FileOpen.
    if (m_nShellCommand == FileNew && !m_strFileName.isEmpty())
        m_nShellCommand = FileOpen;
}

// The last known switch wins, since each overwrites the command.
bool CCommandLineInfo::ParseSwitch(const QString& name)
{
    if (name == QLatin1String("p")) {
        m_nShellCommand = FilePrint;
    } else if (name == QLatin1String("pt")) {
        m_nShellCommand = FilePrintTo;
    } else if (name == QLatin1String("dde")) {
        m_nShellCommand = FileDDE;
    } else if (name.compare(QLatin1String("register"), Qt::CaseInsensitive) == 0 ||
               name.compare(QLatin1String("regserver"), Qt::CaseInsensitive) == 0) {
        m_nShellCommand = AppRegister;
    } else if (name.compare(QLatin1String("unregister"), Qt::CaseInsensitive) == 0 ||
               name.compare(QLatin1String("unregserver"), Qt::CaseInsensitive) == 0) {
        m_nShellCommand = AppUnregister;
    } else {
        return false; // unknown switches are ignored
    }
    return true;
}

// The first parameter is the file. Printer, driver and port follow in that order, but only once
// "pt" has been seen; further parameters are dropped.
void CCommandLineInfo::ParseParam(const QString& param)
{
    if (m_strFileName.isEmpty())
        m_strFileName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.isEmpty())
        m_strPrinterName = param;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.isEmpty())
        m_strDriverName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.isEmpty())
        m_strPortName = param;
}
