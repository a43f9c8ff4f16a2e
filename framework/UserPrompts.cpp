/*
 * Asks the user a question or for a file name, either in a modal Qt dialog or through callbacks
 * kept in one process-wide set. Both entry points cancel the mouse capture first, then use their
 * own callback if it is set, and open a window only if it is not. Answers come back as the ID
 * constants or a file name, so callers cannot tell which route was taken.
 */
#include "framework/UserPrompts.h"

#include "framework/CWinApp.h"
#include "framework/CWnd.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {
// A function-local static is built on its first use, so hooks can be installed even while other
// globals are still being constructed.
PromptHooks& Hooks()
{
    static PromptHooks hooks;
    return hooks;
}
} // namespace

void AfxSetPromptHooks(PromptHooks hooks)
{
    // The whole set is replaced, so a callback left empty in `hooks` goes back to its real dialog
    // even if one was installed before.
    Hooks() = std::move(hooks);
}

int AfxShowMessageBox(QWidget* owner, const QString& text, const QString& caption, UINT type,
                      const QString& detail)
{
    // The box takes the mouse, answered by a person or by a hook.
    CWnd::CancelCapture();
    if (Hooks().messageBox) {
        // The detail is reported only on this path; a messageDetail hook without a messageBox hook
        // is not called.
        if (!detail.isEmpty() && Hooks().messageDetail)
            Hooks().messageDetail(detail);
        return Hooks().messageBox(text, caption, type);
    }

    QMessageBox box(owner);
    box.setWindowTitle(caption);
    box.setText(text);
    box.setInformativeText(detail);
    // The icon sits in the second hex digit and the buttons in the first: MB_YESNO |
    // MB_ICONQUESTION is 0x24, giving 0x20 here and 0x04 below. Higher bits are not read.
    switch (type & 0xF0) {
    case MB_ICONERROR:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    switch (type & 0x0F) {
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    // MB_OK and button sets not listed above get a single OK button.
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Cancel:
        return IDCANCEL;
    // Ok has no case of its own and lands here too.
    default:
        // A box without Cancel closed by Esc or its close box answers its last choice.
        return (type & 0x0F) == MB_YESNO ? IDNO : IDOK;
    }
}

QString AfxAskFileName(QWidget* owner, bool save, const QString& suggestion, const QString& filter)
{
    CWnd::CancelCapture();
    if (Hooks().fileName)
        return Hooks().fileName(save, suggestion, filter);
    // A cancelled Qt dialog returns a null QString, so cancelling reads as an empty name on both
    // routes.
    return save ? QFileDialog::getSaveFileName(owner, QString(), suggestion, filter)
                : QFileDialog::getOpenFileName(owner, QString(), suggestion, filter);
}
