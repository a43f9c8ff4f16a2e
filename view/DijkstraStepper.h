#pragma once

#include "framework/CCmdTarget.h"
#include "view/StepPanel.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <memory>

class CVelunView;
class QTimer;
class Router;
class RoutingStepper;

// The commands and the panel of the view's step mode ("Langkah Dijkstra"): the routing
// computation from one router, a step at a time, forwards (F10), back (Shift+F10), running at
// the panel's pace (F5) and to the end (Ctrl+F10), and the steps so far copied as the trace's
// lines (Ctrl+Shift+C). Holds the steps (a RoutingStepper over the document's network) and
// drops them the moment the network changes, and with them the mode. Owned by the view,
// which switches the mode on and off (its flag m_stepMode); the panel belongs to the frame.
class DijkstraStepper : public QObject, public CCmdTarget {
public:
    explicit DijkstraStepper(CVelunView& view);
    ~DijkstraStepper() override;

    DijkstraStepper(const DijkstraStepper&) = delete;
    DijkstraStepper& operator=(const DijkstraStepper&) = delete;

    // The mode went on: steps from `source`, or waits for a click on a router when null.
    void Begin(Router* source);
    // The mode went off: drops the steps, stops running and hides the panel.
    void End();
    // A click in step mode: a router becomes the source, from the first step.
    void OnClick(Router* router);
    // The document's network changed or was emptied: ends the mode with a message, if on.
    void NetworkChanged();

    // The steps on show; null while no source is chosen (and outside step mode). Valid for
    // as long as the network's routing does not change; the view ends the mode before then.
    const RoutingStepper* Steps() const { return m_steps.get(); }
    bool Running() const;
    StepPanel* Panel() const { return m_panel; }

    bool OnCmdMsg(UINT id, CCmdUI* pUpdate) override;

private:
    void OnNext();
    void OnPrevious();
    void OnRun();
    void OnToEnd();
    void OnCopy();
    void OnUpdateNext(CCmdUI* pCmdUI);
    void OnUpdatePrevious(CCmdUI* pCmdUI);
    void OnUpdateRun(CCmdUI* pCmdUI);
    void OnUpdateCopy(CCmdUI* pCmdUI);
    void Start(Router* source);
    // After every change of the steps: the panel, the status bar and the canvas follow.
    void Changed();
    // False, ending the mode, when the steps no longer fit the network.
    bool StillValid();
    void ShowPanel();
    void SetPace(int stepsPerSecond);

    CVelunView& m_view;
    std::unique_ptr<RoutingStepper> m_steps;
    QTimer* m_run;
    QPointer<StepPanel> m_panel;
    QMetaObject::Connection m_historyWatch;
};
