#pragma once

#include "framework/Afx.h"

#include <QString>

#include <functional>

class QWidget;

// The places where the framework asks the user something: message boxes and file names.
// Tests install answers here instead of letting a modal window wait for a person.
struct PromptHooks {
    // Answers a message box (text, caption, MB_ type); returns IDOK, IDYES, IDNO, IDCANCEL.
    std::function<int(const QString&, const QString&, UINT)> messageBox;
    // Sees the detail line of a message box that has one, before messageBox answers it.
    std::function<void(const QString&)> messageDetail;
    // Answers a file dialog (save?, suggested name, filter); empty for cancel.
    std::function<QString(bool, const QString&, const QString&)> fileName;
};

// Replaces the hooks; pass {} to go back to real windows.
void AfxSetPromptHooks(PromptHooks hooks);

int AfxShowMessageBox(QWidget* owner, const QString& text, const QString& caption, UINT type,
                      const QString& detail = QString());
QString AfxAskFileName(QWidget* owner, bool save, const QString& suggestion,
                       const QString& filter);
