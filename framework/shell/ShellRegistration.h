#pragma once

#include <QString>
#include <QStringList>

namespace velun {

// What the program shows after /Unregister, depending on UnregisterShellFileTypes' result;
// shown through the translator (context "CWinApp").
inline constexpr char kShellEntriesRemovedMessage[] = QT_TRANSLATE_NOOP(
    "CWinApp", "System registry entries have been removed and the INI file (if any) was deleted.");
inline constexpr char kShellEntriesNotRemovedMessage[] = QT_TRANSLATE_NOOP(
    "CWinApp", "Not all of the system registry entries (or INI file) were removed.");

// The document type the program registers with the desktop, and the program that opens it.
// appId names the desktop entry (appId + ".desktop"), the MIME package and the application
// icon; the document icon is named after the MIME type ("application/x-velun" gives
// "application-x-velun"). Both must be plain names: registration refuses anything that
// could lead out of the data directory.
struct ShellDocumentType {
    QString appId = QStringLiteral("velun");
    QString appName = QStringLiteral("Velun");
    QString comment = QStringLiteral("Edit and simulate small packet-routing networks");
    QString mimeType = QStringLiteral("application/x-velun");
    QString pattern = QStringLiteral("*.vln");
    QString typeName = QStringLiteral("Velun Document");
    // A 48 x 48 PNG, usually a Qt resource path; installed as both the application and the
    // document icon. Empty: no icon is installed.
    QString iconResource;
    // Absolute path of the program the desktop entry starts, normally
    // QCoreApplication::applicationFilePath().
    QString executable;
};

// What a registration or unregistration did. Neither ever throws.
struct ShellRegistrationResult {
    // Absolute paths of the files written, edited or removed, in the order it happened.
    QStringList changed;
    // One message per file that could not be written or removed, or per input refused.
    QStringList errors;
    // The database tools (update-mime-database, update-desktop-database) that ran and
    // succeeded. A tool that is missing, fails or times out is left out, and is no error.
    QStringList refreshed;

    bool succeeded() const { return errors.isEmpty(); }
};

// Registers the document type for the current user, under XDG_DATA_HOME (default
// ~/.local/share):
//   applications/<appId>.desktop                      opens and prints documents
//   mime/packages/<appId>.xml                         the MIME type, its glob and icon name
//   icons/hicolor/48x48/apps/<appId>.png              the application icon
//   icons/hicolor/48x48/mimetypes/<mime-icon>.png     the document icon
// Each file is written only when missing or different, atomically. The program becomes the
// default application for the type, in XDG_CONFIG_HOME/mimeapps.list, only when no
// mimeapps.list or defaults.list of the user or the system names a default already. The
// MIME and desktop databases are refreshed afterwards where their tools are installed.
// Meant to run at every start: when the executable has moved, the desktop entry follows.
ShellRegistrationResult RegisterShellFileTypes(const ShellDocumentType& type);

// Removes what RegisterShellFileTypes writes: the four files above, and the program from
// the type's default in XDG_CONFIG_HOME/mimeapps.list (another program's default stays).
// Files already absent count as removed; succeeded() tells whether everything is gone.
// Never deletes anything that a symbolic link places outside the data directory.
ShellRegistrationResult UnregisterShellFileTypes(const ShellDocumentType& type);

} // namespace velun
