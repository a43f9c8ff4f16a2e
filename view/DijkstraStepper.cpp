/*
 * Runs Dijkstra's algorithm step by step for the view, by hand or on a timer. Begin shows the
 * panel and watches the document's history; Start creates the steps for a source router, and End
 * drops them. The commands and the timer first ask StillValid, then move the steps, and Changed
 * passes the new state to the panel, the status text and the canvas. A change of the network ends
 * the mode, because the steps belong to the network as it was when they were created.
 */
#include "view/DijkstraStepper.h"

#include "document/CVelunDoc.h"
#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"
#include "framework/CodePage1252.h"
#include "framework/CommandIds.h"
#include "model/RoutingStepper.h"
#include "resources/Resource.h"
#include "view/CVelunView.h"
#include "view/StepPanel.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <array>
#include <string>

namespace {

const QString kPaceSetting = QStringLiteral("Settings/StepPace");
constexpr int kDefaultPace = 2;

// The context must equal the one given to QT_TRANSLATE_NOOP at the calls, or the translation is
// not found and the source text is shown.
QString Text(const char* text)
{
    return QCoreApplication::translate("DijkstraStepper", text);
}

// The name is held as single-byte text, while QString would read plain bytes as UTF-8, so it is
// converted through UTF-16.
QString Name(const Router* router)
{
    return QString::fromStdU16String(AnsiToUtf16(router->m_name));
}

} // namespace

DijkstraStepper::DijkstraStepper(CVelunView& view) : m_view(view), m_run(new QTimer(this))
{
    connect(m_run, &QTimer::timeout, this, [this] {
        if (!StillValid())
            return;
        // Stops on the tick that takes the last step rather than one tick later, and before
        // Changed, so the refresh already finds the run ended.
        if (!m_steps->Next() || m_steps->Done())
            m_run->stop();
        Changed();
    });
}

DijkstraStepper::~DijkstraStepper()
{
    // QObject would cut the connection itself, but only after this class's members are destroyed.
    QObject::disconnect(m_historyWatch);
}

bool DijkstraStepper::Running() const
{
    return m_run->isActive();
}

void DijkstraStepper::Begin(Router* source)
{
    ShowPanel();
    // Any change of the network, through the history or a new or opened document, ends
    // the mode before the steps are used again.
    if (CVelunDoc* doc = m_view.GetDocument()) {
        // Drops the watch of an earlier Begin first, or a second one would make each change arrive
        // twice.
        QObject::disconnect(m_historyWatch);
        m_historyWatch = connect(&doc->m_history, &QUndoStack::indexChanged, this,
                                 [this] { NetworkChanged(); });
    }
    // With a source the steps start at once; without one the old steps go and the mode waits for
    // OnClick.
    if (source != nullptr) {
        Start(source);
        return;
    }
    m_steps.reset();
    if (m_panel)
        m_panel->Show(nullptr);
    m_view.SetStatusText(Text(QT_TRANSLATE_NOOP(
        "DijkstraStepper", "Klik sebuah router untuk memulai Langkah Dijkstra dari router "
                           "itu.")));
}

// Also restarts from another router while steps exist: the run is paused, the old steps are
// replaced, and Changed gives the panel the new pointer. The view must have a document.
void DijkstraStepper::Start(Router* source)
{
    m_run->stop();
    m_steps = std::make_unique<RoutingStepper>(m_view.GetDocument()->m_network, source);
    Changed();
}

void DijkstraStepper::End()
{
    QObject::disconnect(m_historyWatch);
    m_run->stop();
    m_steps.reset();
    // Changed hands the panel a raw pointer to the steps, so it is given null once they are gone.
    // The panel is only hidden and serves the next Begin.
    if (m_panel) {
        m_panel->Show(nullptr);
        m_panel->hide();
    }
}

// A click that hits no router leaves the current steps as they are.
void DijkstraStepper::OnClick(Router* router)
{
    if (router != nullptr)
        Start(router);
}

void DijkstraStepper::NetworkChanged()
{
    // Both the history watch and StillValid come here; outside step mode there is nothing to end.
    if (!m_view.m_stepMode)
        return;
    // Whoever changed the network redraws; until then the steps are gone.
    m_view.EndStepMode(
        Text(QT_TRANSLATE_NOOP("DijkstraStepper",
                               "Langkah Dijkstra berhenti karena jaringan berubah.")),
        false);
}

// Not a pure query: steps that have gone stale end the mode here. After false a caller must return
// without touching m_steps, which may be null.
bool DijkstraStepper::StillValid()
{
    if (m_steps && m_steps->Valid())
        return true;
    if (m_steps)
        NetworkChanged();
    return false;
}

void DijkstraStepper::ShowPanel()
{
    if (!m_panel) {
        auto* frame = dynamic_cast<CFrameWnd*>(m_view.window());
        if (frame == nullptr)
            return;
        m_panel = new StepPanel(frame);
        frame->addDockWidget(Qt::RightDockWidgetArea, m_panel);
        int pace = kDefaultPace;
        if (CWinApp* app = AfxGetApp())
            pace = app->Settings().value(kPaceSetting, kDefaultPace).toInt();
        m_panel->SetStepsPerSecond(pace);
        // Takes the pace back from the panel, so the timer follows the value the panel holds
        // rather than the stored one. The callback is set only afterwards, so restoring the pace
        // does not write the setting.
        SetPace(m_panel->StepsPerSecond());
        m_panel->onPaceChanged = [this](int steps) {
            if (CWinApp* app = AfxGetApp())
                app->Settings().setValue(kPaceSetting, steps);
            SetPace(steps);
        };
        m_panel->onClosed = [this] {
            if (m_view.m_stepMode)
                m_view.EndStepMode(QString(), true);
        };
    }
    m_panel->show();
}

void DijkstraStepper::SetPace(int stepsPerSecond)
{
    // Milliseconds per step: 2 steps per second give 500, 3 give 333. Zero or less counts as 1,
    // which avoids a division by zero.
    m_run->setInterval(1000 / std::max(1, stepsPerSecond));
}

// The common refresh after the steps change. The status text stays as it is when there are no
// valid steps, but the panel and canvas are updated regardless.
void DijkstraStepper::Changed()
{
    if (m_panel)
        m_panel->Show(m_steps.get());
    if (m_steps && m_steps->Valid()) {
        const QString from = Name(m_steps->Source());
        if (m_steps->Done())
            m_view.SetStatusText(
                Text(QT_TRANSLATE_NOOP("DijkstraStepper",
                                       "Langkah Dijkstra dari %1 selesai setelah %2 langkah."))
                    .arg(from)
                    .arg(m_steps->StepCount()));
        else
            m_view.SetStatusText(
                Text(QT_TRANSLATE_NOOP("DijkstraStepper",
                                       "Langkah Dijkstra dari %1, langkah %2: F10 berikutnya, "
                                       "Shift+F10 kembali, F5 jalan/jeda, Esc selesai."))
                    .arg(from)
                    .arg(m_steps->StepCount()));
    }
    m_view.Redraw();
}

// Leaves a run going, so a step by hand comes on top of the timer's.
void DijkstraStepper::OnNext()
{
    if (StillValid() && m_steps->Next())
        Changed();
}

void DijkstraStepper::OnPrevious()
{
    if (!StillValid())
        return;
    // A run left active would step forward again on its next tick.
    m_run->stop();
    if (m_steps->Previous())
        Changed();
}

void DijkstraStepper::OnRun()
{
    // Pausing comes first and needs no valid steps. The steps themselves do not move here, so
    // updating the panel's controls is enough and no redraw is needed.
    if (m_run->isActive()) {
        m_run->stop();
        if (m_panel)
            m_panel->UpdateControls();
        return;
    }
    if (!StillValid() || m_steps->Done())
        return;
    m_run->start();
    if (m_panel)
        m_panel->UpdateControls();
}

void DijkstraStepper::OnToEnd()
{
    if (!StillValid())
        return;
    m_run->stop();
    m_steps->RunToEnd();
    Changed();
}

void DijkstraStepper::OnCopy()
{
    if (!StillValid())
        return;
    std::string text;
    // Each line, the last included, ends in a newline, and the whole text is converted once.
    for (const std::string& line : m_steps->TraceLines())
        text += line + '\n';
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(AnsiToUtf16(text)));
}

void DijkstraStepper::OnUpdateNext(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_view.m_stepMode && m_steps && !m_steps->Done());
}

void DijkstraStepper::OnUpdatePrevious(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_view.m_stepMode && m_steps && m_steps->Valid() && m_steps->StepCount() > 0);
}

void DijkstraStepper::OnUpdateRun(CCmdUI* pCmdUI)
{
    // An active run keeps the command enabled even with the steps done, so that it can still be
    // paused.
    pCmdUI->Enable(m_view.m_stepMode && m_steps && (m_run->isActive() || !m_steps->Done()));
    pCmdUI->SetCheck(m_run->isActive());
}

void DijkstraStepper::OnUpdateCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_view.m_stepMode && m_steps && m_steps->Valid() && m_steps->StepCount() > 0);
}

bool DijkstraStepper::OnCmdMsg(UINT id, CCmdUI* pUpdate)
{
    using D = DijkstraStepper;
    // Running to the end shares OnUpdateNext, as both commands need steps that are not done.
    static constexpr std::array<CommandEntry<D>, 5> kCommands{{
        {ID_STEP_NEXT, ID_STEP_NEXT, &D::OnNext, &D::OnUpdateNext},
        {ID_STEP_PREVIOUS, ID_STEP_PREVIOUS, &D::OnPrevious, &D::OnUpdatePrevious},
        {ID_STEP_RUN, ID_STEP_RUN, &D::OnRun, &D::OnUpdateRun},
        {ID_STEP_TO_END, ID_STEP_TO_END, &D::OnToEnd, &D::OnUpdateNext},
        {ID_STEP_COPY, ID_STEP_COPY, &D::OnCopy, &D::OnUpdateCopy},
    }};
    return DispatchCommand<D>(this, kCommands, id, pUpdate);
}
