#pragma once

#include "framework/CArchive.h"
#include "framework/SafeFile.h"

#include <QString>

// The framework's messages about files as the user reads them: each a whole sentence that
// goes through the translator (context "CFileException" or "CArchiveException"). With no
// translator they read exactly like the headless FileErrorMessage and GetMessageText.

// A failed open or save of `path`, naming it and the reason.
QString FileErrorText(const FileStatus& status, const QString& path, bool saving);

// A document that could not be read.
QString ArchiveErrorText(CArchiveException::Cause cause);
