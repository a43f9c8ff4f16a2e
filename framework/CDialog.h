#pragma once

#include "framework/CCmdTarget.h"
#include "framework/DialogTemplate.h"

#include <QDialog>

#include <map>
#include <string>

class CDataExchange;

// A modal dialog built from a dialog template. The object owns its controls for its whole
// life, so a dialog can be run again and shows the values it holds. Constructed on the
// caller's stack; its owner is the given parent or, without one, the main window.
class CDialog : public QDialog, public CCmdTarget {
public:
    explicit CDialog(UINT templateId, QWidget* parent = nullptr);

    // Runs the dialog; IDOK or IDCANCEL.
    virtual INT_PTR DoModal();

    // Moves values into the controls (FALSE) or reads and checks them (TRUE); FALSE when a
    // check failed, after the message was shown.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    QWidget* GetDlgItem(int id) const;
    void EndDialog(int result);

    // The default button and Enter (OnOK), Esc and the close box (OnCancel).
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

    virtual void DoDataExchange(CDataExchange* pDX);
    // Fills the controls from the values.
    virtual BOOL OnInitDialog();
    // Reads and checks the values; closes with IDOK when they pass.
    virtual void OnOK();
    // Closes with IDCANCEL without reading anything.
    virtual void OnCancel();

private:
    std::map<int, QWidget*> m_controls;
};

// A failed data exchange; caught by UpdateData.
class CUserException {};

// One exchange between a dialog's controls and its values.
class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
    {
    }

    // The control with this id, remembered as the one to return to if a check fails.
    QWidget* PrepareEditCtrl(int id);
    // Puts the focus back into the failing control with its text selected and ends the
    // exchange.
    [[noreturn]] void Fail();
    QWidget* LastControl() const { return m_lastControl; }

    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;

private:
    QWidget* m_lastControl = nullptr;
};

// A class that drives one of a dialog's controls once DDX_Control has bound it.
class CControlWrapper {
public:
    virtual ~CControlWrapper() = default;
    virtual void Attach(QWidget* control) { m_control = control; }
    QWidget* GetControl() const { return m_control; }

private:
    QWidget* m_control = nullptr;
};

// Binds the wrapper to the dialog's control on the first exchange; later ones do nothing.
void DDX_Control(CDataExchange* pDX, int id, CControlWrapper& wrapper);

// Unsigned decimal numbers in edit controls.
void DDX_Text(CDataExchange* pDX, int id, UINT& value);
// Text in edit controls; the program's strings are Windows-1252 bytes.
void DDX_Text(CDataExchange* pDX, int id, std::string& value);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minimum, UINT maximum);
// On loading sets the control's typing limit; on saving checks the length.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int maxChars);
