/*
 * Builds one English sentence from an errno value, a file name and whether the file was being
 * opened or saved.
 */
#include "CFileException.h"

#include <cerrno>
#include <cstring>

std::string CFileException::GetMessageText() const
{
    const std::string& f = m_fileName;
    const bool open = m_operation == opening;
    switch (m_errno) {
    case ENOENT:
        // A save can create the file itself, so ENOENT then points to a missing folder on the way
        // to it.
        return open ? "Cannot open " + f + ": the file does not exist."
                    : "Cannot save " + f + ": the folder does not exist.";
    case EACCES:
    case EPERM:
        return open ? "Cannot open " + f + ": permission denied."
                    : "Cannot save " + f + ": permission denied.";
    case EISDIR:
        return (open ? "Cannot open " : "Cannot save ") + f + ": it is a folder.";
    // This code and the next ones up to EROFS arise from writing, so their wording ignores the
    // operation.
    case ENOSPC:
    case EDQUOT:
        return "Cannot save " + f + ": the disk is full.";
    case EROFS:
        return "Cannot save " + f + ": the disk is read-only.";
    case ENAMETOOLONG:
        return (open ? "Cannot open " : "Cannot save ") + f + ": the name is too long.";
    case ELOOP:
        return (open ? "Cannot open " : "Cannot save ") + f +
               ": its symbolic links go round in a circle.";
    default:
        break;
    }
    // Other codes use the system's own text: EIO on opening a.txt gives "Cannot open a.txt:
    // Input/output error." with the usual Linux messages.
    return (open ? "Cannot open " : "Cannot save ") + f + ": " + std::strerror(m_errno) + ".";
}
