/*
 * Shows a stepper's settled routers in a table and offers buttons and a pace for stepping, without
 * advancing the computation itself. A click sends a command to the frame; whoever handles it is
 * expected to call Show, which resets the table model and then asks the frame again which commands
 * are available. The model keeps only a pointer and reads rows live, and it announces no single
 * row changes, so Show must follow a change of the stepper even when the pointer stays the same.
 * The slider and the spin box mirror each other, and the spin box holds the value that is read
 * back.
 */
#include "view/StepPanel.h"

#include "framework/CommandIds.h"
#include "resources/Resource.h"
#include "framework/CFrameWnd.h"
#include "framework/CodePage1252.h"
#include "framework/Resources.h"
#include "model/DecimalText.h"
#include "model/Router.h"
#include "model/RoutingStepper.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

// A null router gives an empty text, so a row without a first hop simply has a blank last cell.
QString Name(const Router* router)
{
    return router != nullptr ? QString::fromStdU16String(AnsiToUtf16(router->m_name)) : QString();
}

// Only marked for translation here; headerData translates them when asked, so a constant array
// will do. The order must match the cases in StepTableModel::data.
constexpr std::array<const char*, 5> kColumns{
    QT_TRANSLATE_NOOP("StepPanel", "Langkah"), QT_TRANSLATE_NOOP("StepPanel", "Router"),
    QT_TRANSLATE_NOOP("StepPanel", "Biaya"), QT_TRANSLATE_NOOP("StepPanel", "Jumlah Link"),
    QT_TRANSLATE_NOOP("StepPanel", "Lewat")};

} // namespace

// The settled rows of a stepper, read as the table asks for them.
class StepTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Show(const RoutingStepper* steps)
    {
        // The reset makes attached views drop their selection and every index they hold, which is
        // needed because the new rows may have nothing in common with the old.
        beginResetModel();
        m_steps = steps;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override
    {
        // A table has no children, so a valid parent must report zero rows; otherwise it would
        // look like a tree.
        if (parent.isValid() || m_steps == nullptr)
            return 0;
        return static_cast<int>(m_steps->Settled().size());
    }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(kColumns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The rows are read live, so an index taken before the stepper went back may now lie past
        // the end; it gets an empty value instead of an access outside the list.
        if (m_steps == nullptr || index.row() >= rowCount({}))
            return {};
        if (role == Qt::TextAlignmentRole)
            return index.column() == 0 || index.column() == 2 || index.column() == 3
                       ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                       : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        const RouteCost& row = m_steps->Settled()[static_cast<std::size_t>(index.row())];
        switch (index.column()) {
        case 0:
            // Rows count from 0, steps from 1.
            return index.row() + 1;
        case 1:
            return Name(row.destination);
        case 2:
            return QString::fromStdString(ShortestDecimal(row.cost, ','));
        case 3:
            return row.links;
        default:
            return Name(row.firstHop);
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Row headers and other roles go to the base class, and the range test protects the array
        // access below it.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= static_cast<int>(kColumns.size()))
            return QAbstractTableModel::headerData(section, orientation, role);
        return QCoreApplication::translate("StepPanel",
                                           kColumns[static_cast<std::size_t>(section)]);
    }

private:
    const RoutingStepper* m_steps = nullptr;
};

// Every object made here gets a Qt parent, directly or through its layout, so the panel's pointers
// own nothing and the destructor has nothing to delete.
StepPanel::StepPanel(CFrameWnd* frame)
    : QDockWidget(QCoreApplication::translate("StepPanel", "Langkah Dijkstra"), frame),
      m_frame(frame), m_model(new StepTableModel(this))
{
    // QMainWindow's saveState and restoreState recognise a dock by its object name, so a change
    // would lose its place in saved layouts.
    setObjectName(QStringLiteral("stepPanel"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);

    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* controls = new QHBoxLayout;
    const struct {
        UINT id;
        const char* text;
    } buttons[] = {
        {ID_STEP_PREVIOUS, QT_TRANSLATE_NOOP("StepPanel", "\u25c0 Kembali")},
        {ID_STEP_NEXT, QT_TRANSLATE_NOOP("StepPanel", "Berikutnya \u25b6")},
        {ID_STEP_RUN, QT_TRANSLATE_NOOP("StepPanel", "Jalan/Jeda")},
        {ID_STEP_TO_END, QT_TRANSLATE_NOOP("StepPanel", "Sampai Akhir")},
        {ID_STEP_COPY, QT_TRANSLATE_NOOP("StepPanel", "Salin")},
    };
    for (const auto& b : buttons) {
        auto* button = new QToolButton(content);
        button->setText(QCoreApplication::translate("StepPanel", b.text));
        // The command's tooltip, which names its key.
        button->setToolTip(ResourceTable::Instance().Tooltip(b.id));
        button->setStatusTip(ResourceTable::Instance().Prompt(b.id));
        // A click leaves the keyboard focus where it was, so keys keep going to the widget in use.
        button->setFocusPolicy(Qt::NoFocus);
        // Copied because the lambda runs long after `buttons`, a local array, is gone.
        const UINT id = b.id;
        connect(button, &QToolButton::clicked, this, [this, id] { m_frame->OnCommand(id); });
        controls->addWidget(button);
        m_controls.emplace_back(b.id, button);
    }
    controls->addStretch(1);
    layout->addLayout(controls);

    auto* paceRow = new QHBoxLayout;
    auto* paceLabel =
        new QLabel(QCoreApplication::translate("StepPanel", "Langkah per detik:"), content);
    auto* slider = new QSlider(Qt::Horizontal, content);
    m_pace = new QSpinBox(content);
    // Both ranges must be equal: were one narrower, it would clamp the value and push the clamped
    // one back to the other.
    slider->setRange(1, 20);
    m_pace->setRange(1, 20);
    const QString paceTip = QCoreApplication::translate(
        "StepPanel", "Berapa langkah per detik yang dijalankan Jalan/Jeda (F5)");
    slider->setToolTip(paceTip);
    m_pace->setToolTip(paceTip);
    // The mutual connection ends by itself, because setValue emits nothing for an unchanged value:
    // the slider moved to 7 sets the spin box to 7, which sets the slider to 7 again, and there it
    // stops.
    connect(slider, &QSlider::valueChanged, m_pace, &QSpinBox::setValue);
    connect(m_pace, &QSpinBox::valueChanged, slider, &QSlider::setValue);
    // Connected to the spin box alone, so a change made on either control is reported once. The
    // test matters because calling an empty std::function throws.
    connect(m_pace, &QSpinBox::valueChanged, this, [this](int value) {
        if (onPaceChanged)
            onPaceChanged(value);
    });
    paceRow->addWidget(paceLabel);
    paceRow->addWidget(slider, 1);
    paceRow->addWidget(m_pace);
    layout->addLayout(paceRow);

    m_table = new QTableView(content);
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_table, 1);

    setWidget(content);
}

StepPanel::~StepPanel() = default;

void StepPanel::Show(const RoutingStepper* steps)
{
    m_model->Show(steps);
    // Keeps the most recently settled router in sight as the list grows.
    if (m_model->rowCount({}) > 0)
        m_table->scrollToBottom();
    UpdateControls();
}

void StepPanel::UpdateControls()
{
    for (const auto& [id, button] : m_controls) {
        CCmdUI state(id);
        // Passing a CCmdUI asks for the command's state instead of running it. A command that no
        // one handles leaves its button disabled.
        const bool handled = m_frame->RouteCommand(id, &state);
        button->setEnabled(handled && state.m_enabled);
        // Must come before setChecked, which Qt ignores on a button that is not checkable. A click
        // also toggles a checkable button by itself; the next update puts it back to the command's
        // state.
        button->setCheckable(state.m_checkSet);
        button->setChecked(state.m_checkSet && state.m_checked);
    }
}

int StepPanel::StepsPerSecond() const
{
    return m_pace->value();
}

void StepPanel::SetStepsPerSecond(int steps)
{
    // The spin box holds the value within 1..20. A changed value also reaches onPaceChanged, just
    // as if the user had set it, so a handler that calls back here ends only once the value is
    // unchanged.
    m_pace->setValue(steps);
}

QToolButton* StepPanel::Control(UINT id) const
{
    for (const auto& [controlId, button] : m_controls) {
        if (controlId == id)
            return button;
    }
    return nullptr;
}

void StepPanel::closeEvent(QCloseEvent* event)
{
    // The base class goes first, since it settles whether the event is accepted; a refused close
    // is not reported.
    QDockWidget::closeEvent(event);
    if (event->isAccepted() && onClosed)
        onClosed();
}
