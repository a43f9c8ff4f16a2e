#pragma once

#include "framework/Afx.h"

#include <QDockWidget>

#include <functional>
#include <vector>

class CFrameWnd;
class QSpinBox;
class QTableView;
class QToolButton;
class RoutingStepper;
class StepTableModel;

// The "Langkah Dijkstra" panel: the routers settled so far in settle order, with the columns
// of the trace (Langkah, Router, Biaya, Jumlah Link, Lewat), and the controls of the steps.
// Each control runs its command through the frame's command route and is enabled as the
// command's update says; the pace of running is the panel's own. Docks left, right or at the
// bottom of the frame, which owns it. Reads the stepper it is shown, which must stay alive
// until another (or none) is shown.
class StepPanel : public QDockWidget {
public:
    explicit StepPanel(CFrameWnd* frame);
    ~StepPanel() override;

    // Shows the rows of `steps` (none when null) and brings the controls up to date.
    void Show(const RoutingStepper* steps);
    // Brings the controls up to date with their commands.
    void UpdateControls();

    // Steps per second when running.
    int StepsPerSecond() const;
    void SetStepsPerSecond(int steps);

    // Called when the user closes the panel.
    std::function<void()> onClosed;
    // Called when the user changes the pace.
    std::function<void(int)> onPaceChanged;

    QTableView* Table() const { return m_table; }
    // The control that runs this command, null when none does.
    QToolButton* Control(UINT id) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CFrameWnd* m_frame;
    StepTableModel* m_model;
    QTableView* m_table;
    QSpinBox* m_pace;
    std::vector<std::pair<UINT, QToolButton*>> m_controls;
};
