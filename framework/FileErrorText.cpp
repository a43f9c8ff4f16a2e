/*
 * Builds the message for a failed open or save in two steps: a first sentence chosen from the
 * status flags or the errno, then, where the old contents were put back or kept in a backup, a
 * second sentence saying so. Both wordings of a sentence are written out whole as literals,
 * because Qt's lupdate collects translatable texts from the literal arguments of translate.
 */
#include "framework/FileErrorText.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace {

// The sentence for an errno without a sentence of its own: %1 the file, %2 the reason.
QString OtherError(const QString& path, bool saving, int error)
{
    // strerror answers in the encoding of the C locale, not necessarily in UTF-8.
    const QString reason = QString::fromLocal8Bit(std::strerror(error));
    // The two-argument arg fills both places in one pass, so a path that itself contains "%2" is
    // left as it is.
    return (saving ? QCoreApplication::translate("CFileException", "Cannot save %1: %2.")
                   : QCoreApplication::translate("CFileException", "Cannot open %1: %2."))
        .arg(path, reason);
}

} // namespace

namespace {

// The flags are tested before the errno, because SafeFile.cpp reports a read-only or non-regular
// file with error 0, which the switch would pass to the default case.
QString BareFileErrorText(const FileStatus& status, const QString& path, bool saving)
{
    QString pattern;
    if (status.readOnly) {
        return QCoreApplication::translate("CFileException",
                                           "Cannot save %1: the file is read-only.")
            .arg(path);
    }
    if (status.notRegular) {
        pattern = saving ? QCoreApplication::translate("CFileException",
                                                       "Cannot save %1: it is not a regular file.")
                         : QCoreApplication::translate(
                               "CFileException", "Cannot open %1: it is not a regular file.");
        return pattern.arg(path);
    }
    switch (status.error) {
    // A missing file is no obstacle to saving, which creates it, so ENOENT then points to the
    // folder; when opening, it points to the file.
    case ENOENT:
        pattern = saving ? QCoreApplication::translate(
                               "CFileException", "Cannot save %1: the folder does not exist.")
                         : QCoreApplication::translate("CFileException",
                                                       "Cannot open %1: the file does not exist.");
        break;
    case EACCES:
    case EPERM:
        pattern = saving ? QCoreApplication::translate("CFileException",
                                                       "Cannot save %1: permission denied.")
                         : QCoreApplication::translate("CFileException",
                                                       "Cannot open %1: permission denied.");
        break;
    case EISDIR:
        pattern =
            saving
                ? QCoreApplication::translate("CFileException", "Cannot save %1: it is a folder.")
                : QCoreApplication::translate("CFileException", "Cannot open %1: it is a folder.");
        break;
    // Only writing runs out of space, so there is no wording for opening. WriteAll also reports
    // ENOSPC for a write that takes no bytes.
    case ENOSPC:
    case EDQUOT:
        pattern =
            QCoreApplication::translate("CFileException", "Cannot save %1: the disk is full.");
        break;
    case EROFS:
        pattern = QCoreApplication::translate("CFileException",
                                              "Cannot save %1: the disk is read-only.");
        break;
    case ELOOP:
        pattern = saving ? QCoreApplication::translate(
                               "CFileException",
                               "Cannot save %1: its symbolic links go round in a circle.")
                         : QCoreApplication::translate(
                               "CFileException",
                               "Cannot open %1: its symbolic links go round in a circle.");
        break;
    case ENAMETOOLONG:
        pattern = saving ? QCoreApplication::translate("CFileException",
                                                       "Cannot save %1: the name is too long.")
                         : QCoreApplication::translate("CFileException",
                                                       "Cannot open %1: the name is too long.");
        break;
    default:
        // Returns directly, since OtherError has already filled in the path and the final arg
        // would have no place left for it.
        return OtherError(path, saving, status.error);
    }
    return pattern.arg(path);
}

} // namespace

QString FileErrorText(const FileStatus& status, const QString& path, bool saving)
{
    QString text = BareFileErrorText(status, path, saving);
    // A restored file takes precedence over a backup; ReplaceInPlace sets one or the other. A full
    // disk with the old bytes put back gives "Cannot save a.txt: the disk is full. The file keeps
    // its old contents."
    if (status.restored) {
        text += QLatin1Char(' ') +
                QCoreApplication::translate("CFileException", "The file keeps its old contents.");
    } else if (!status.backup.empty()) {
        // The space stays outside the translated text, so translations need no leading blank.
        text += QLatin1Char(' ') +
                QCoreApplication::translate("CFileException", "Its old contents are kept in %1.")
                    .arg(QString::fromLocal8Bit(status.backup.c_str()));
    }
    return text;
}

QString ArchiveErrorText(CArchiveException::Cause cause)
{
    switch (cause) {
    case CArchiveException::endOfFile:
        return QCoreApplication::translate("CArchiveException", "Unexpected file format.");
    case CArchiveException::genericException:
        break;
    }
    // Reached by genericException and by any value outside the enumeration; with no default label,
    // compilers can warn about an enumerator left out of the switch.
    return QCoreApplication::translate("CArchiveException", "Failed to open document.");
}
