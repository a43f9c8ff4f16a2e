/*
 * Builds a modal dialog's widgets from a template and carries values between them and the dialog's
 * variables. DoModal loads the controls through OnInitDialog and UpdateData(FALSE), then runs Qt's
 * event loop; OnOK closes the dialog only after UpdateData(TRUE) succeeds. Both directions run the
 * same DoDataExchange, whose DDX_ and DDV_ calls follow m_bSaveAndValidate and share the control
 * prepared last. A failed check shows its message and throws CUserException, which UpdateData
 * turns into FALSE.
 */
#include "framework/CDialog.h"

#include "framework/CWinApp.h"
#include "framework/CodePage1252.h"
#include "framework/Resources.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace {
QWidget* DefaultParent(QWidget* parent)
{
    if (parent != nullptr)
        return parent;
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->GetMainWidget() : nullptr;
}
} // namespace

CDialog::CDialog(UINT templateId, QWidget* parent) : QDialog(DefaultParent(parent))
{
    // CustomizeWindowHint switches off the default decorations, so the title bar gets just the
    // caption and the close box listed here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    if (const DialogTemplate* dialog = DialogTemplates::Instance().Find(templateId)) {
        setWindowTitle(ResourceTable::Translate(dialog->caption));
        m_controls = BuildControls(*dialog, this);
    }
    for (const auto& [id, widget] : m_controls) {
        // The lambdas call the virtual OnOK and OnCancel when clicked, so a derived class's
        // override runs. Buttons with other ids are left for the derived class to connect.
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (button == nullptr)
            continue;
        if (id == IDOK)
            connect(button, &QAbstractButton::clicked, this, [this] { OnOK(); });
        else if (id == IDCANCEL)
            connect(button, &QAbstractButton::clicked, this, [this] { OnCancel(); });
    }
}

INT_PTR CDialog::DoModal()
{
    // Runs before every exec, so a dialog object used again reloads its controls from the current
    // values.
    OnInitDialog();
    // Focus the first control that takes it, as a freshly opened dialog does.
    for (QWidget* w = nextInFocusChain(); w != nullptr && w != this; w = w->nextInFocusChain()) {
        // Visibility is not tested: the dialog is not shown until exec, so isVisible would be
        // false for every control here.
        if (w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus(Qt::TabFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                edit->selectAll();
            break;
        }
    }
    return exec() == IDOK ? IDOK : IDCANCEL;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    // Values stored before the throw are kept. If the second of two fields fails its check, the
    // first already holds its new value.
    try {
        DoDataExchange(&exchange);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

QWidget* CDialog::GetDlgItem(int id) const
{
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

void CDialog::EndDialog(int result)
{
    // done ends exec directly. Calling accept or reject here would recurse, since their overrides
    // lead back to this method through OnOK and OnCancel.
    done(result);
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the push button that has the focus; elsewhere, the default button.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        // Key_Enter is the keypad's key and arrives with KeypadModifier, which is why that
        // modifier is let through above.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (auto* button = qobject_cast<QPushButton*>(focusWidget());
                button != nullptr && button->isEnabled() && button->isVisible()) {
                button->click();
                // Returning here keeps QDialog from pressing the default button as well.
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

// Enter (default button) and Esc / the close box come through these.
void CDialog::accept()
{
    OnOK();
}

void CDialog::reject()
{
    OnCancel();
}

QWidget* CDataExchange::PrepareEditCtrl(int id)
{
    // Stored even when the id is not found, so a later Fail cannot move the focus to the control
    // of an earlier field.
    m_lastControl = m_pDlgWnd->GetDlgItem(id);
    return m_lastControl;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_lastControl != nullptr) {
        m_lastControl->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(m_lastControl))
            edit->selectAll();
    }
    throw CUserException();
}

namespace {

// Gives null when the control is missing or is not a line edit; the DDX_Text overloads then leave
// the value as it is.
QLineEdit* Edit(CDataExchange* pDX, int id)
{
    return qobject_cast<QLineEdit*>(pDX->PrepareEditCtrl(id));
}

// An unsigned decimal number from the start of the text, blanks before it skipped and
// whatever follows its digits ignored; too large a number gives the largest value.
bool ScanUnsigned(const QString& text, UINT& value)
{
    const QString head = text.left(63);
    qsizetype i = 0;
    while (i < head.size() && (head[i] == QLatin1Char(' ') || head[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    unsigned long long number = 0;
    for (; i < head.size() && head[i] >= QLatin1Char('0') && head[i] <= QLatin1Char('9'); ++i) {
        number = number * 10 + static_cast<unsigned>(head[i].unicode() - u'0');
        // Capping after every digit keeps the next multiplication within 64 bits. With a 32-bit
        // UINT, 9999999999 is cut to 4294967295, and further digits leave it there.
        number = std::min<unsigned long long>(number, std::numeric_limits<UINT>::max());
    }
    // Needs at least one digit: "  12x" gives 12, while "-5", "abc" and an empty text are refused.
    if (i == start)
        return false;
    value = static_cast<UINT>(number);
    return true;
}

} // namespace

void DDX_Text(CDataExchange* pDX, int id, UINT& value)
{
    QLineEdit* edit = Edit(pDX, id);
    if (edit == nullptr)
        return;
    if (!pDX->m_bSaveAndValidate) {
        edit->setText(QString::number(value));
        return;
    }
    UINT scanned = 0;
    if (!ScanUnsigned(edit->text(), scanned)) {
        AfxMessageBox(QCoreApplication::translate("CDialog", "Please enter a positive integer."),
                      MB_ICONEXCLAMATION);
        // Fail does not return, so the caller's value is not overwritten with the 0 in scanned.
        pDX->Fail();
    }
    value = scanned;
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value)
{
    QLineEdit* edit = Edit(pDX, id);
    if (edit == nullptr)
        return;
    if (!pDX->m_bSaveAndValidate)
        edit->setText(QString::fromStdU16String(AnsiToUtf16(value)));
    else
        value = Utf16ToAnsi(edit->text().toStdU16String());
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minimum, UINT maximum)
{
    // Both limits are allowed: with 1 and 100, 100 passes and 101 fails. Call this right after the
    // DDX_Text of the same field, because Fail returns to the control prepared last.
    if (!pDX->m_bSaveAndValidate || (value >= minimum && value <= maximum))
        return;
    AfxMessageBox(
        QCoreApplication::translate("CDialog", "Please enter an integer between %1 and %2.")
            .arg(minimum)
            .arg(maximum),
        MB_ICONEXCLAMATION);
    pDX->Fail();
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int maxChars)
{
    if (!pDX->m_bSaveAndValidate) {
        // The limit applies to the control the exchange prepared last.
        if (auto* edit = qobject_cast<QLineEdit*>(pDX->LastControl()))
            edit->setMaxLength(maxChars);
        return;
    }
    // In Windows-1252 a character is one byte, so the byte count here agrees with the character
    // limit set on the edit control.
    if (static_cast<qsizetype>(value.size()) <= maxChars)
        return;
    AfxMessageBox(
        QCoreApplication::translate("CDialog", "Please enter no more than %1 characters.")
            .arg(maxChars),
        MB_ICONEXCLAMATION);
    pDX->Fail();
}

void DDX_Control(CDataExchange* pDX, int id, CControlWrapper& wrapper)
{
    // An id without a control attaches null through the base Attach, so the next exchange looks it
    // up again.
    if (wrapper.GetControl() == nullptr)
        wrapper.Attach(pDX->m_pDlgWnd->GetDlgItem(id));
}
