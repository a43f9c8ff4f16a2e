/*
 * Turns a stored dialog template into live Qt child widgets. Each control is created by kind,
 * placed by converting its dialog units to pixels and linked into the tab chain; the static texts
 * are gathered for a last pass that shrinks their font where needed. Translated controls carry
 * their source text as a property, from which a later change of language looks the texts up again
 * and repeats the fitting.
 */
#include "framework/DialogTemplate.h"

#include "framework/DialogUnits.h"
#include "framework/Resources.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QWidget>

#include <algorithm>

DialogTemplates& DialogTemplates::Instance()
{
    static DialogTemplates templates;
    return templates;
}

const DialogTemplate* DialogTemplates::Find(UINT id) const
{
    const auto it = m_templates.find(id);
    // The pointer leads into the map and survives the adding of other ids; adding the same id
    // again overwrites what it points to.
    return it == m_templates.end() ? nullptr : &it->second;
}

QImage LoadBitmapResource(UINT id)
{
    const QString path = ResourceTable::Instance().BitmapPath(id);
    return path.isEmpty() ? QImage() : QImage(path);
}

namespace {

QWidget* CreateEdit(const ControlTemplate& c, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    if (c.style & ES_NUMBER) {
        // The edit is the validator's parent and deletes it. The pattern also accepts an empty
        // field.
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }
    edit->setAlignment((c.style & ES_RIGHT) ? Qt::AlignRight | Qt::AlignVCenter
                                            : Qt::AlignLeft | Qt::AlignVCenter);
    // The static edge wins over WS_BORDER: Qt's own frame goes off and the style sheet draws dark
    // top and left sides with light right and bottom ones, which looks sunken.
    if (c.style & WS_EX_STATICEDGE) {
        edit->setFrame(false);
        edit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(mid); "
                                           "border-right-color: palette(light); "
                                           "border-bottom-color: palette(light); }"));
    } else {
        edit->setFrame((c.style & WS_BORDER) != 0);
    }
    return edit;
}

QWidget* CreateControl(const ControlTemplate& c, QWidget* parent)
{
    switch (c.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(ResourceTable::Translate(c.text), parent);
        // Keeps the untranslated text, the key RetranslateControls needs; the shown text could not
        // be looked up again.
        button->setProperty(kSourceTextProperty, c.text);
        button->setDefault(c.kind == ControlKind::DefPushButton);
        // In a QDialog, push buttons are auto-default unless told otherwise, and one with the
        // focus would take Enter from the template's default button.
        button->setAutoDefault(false);
        return button;
    }
    case ControlKind::Edit:
        return CreateEdit(c, parent);
    case ControlKind::Static: {
        auto* label = new QLabel(ResourceTable::Translate(c.text), parent);
        label->setProperty(kSourceTextProperty, c.text);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Stops Qt from reading markup into the text, and also marks the label as one that
        // RetranslateControls refits.
        label->setTextFormat(Qt::PlainText);
        // Static text breaks between words to stay inside its rectangle unless told not to.
        label->setWordWrap(!(c.style & SS_LEFTNOWORDWRAP));
        return label;
    }
    case ControlKind::Picture: {
        auto* label = new QLabel(parent);
        label->setPixmap(QPixmap::fromImage(LoadBitmapResource(c.bitmapId)));
        return label;
    }
    case ControlKind::Custom:
        return c.create ? c.create(parent) : new QWidget(parent);
    }
    return new QWidget(parent);
}

// Measures against the label's present geometry, so the label must have been placed first. Wrapped
// text has a fixed width and is judged by the height it then needs; unwrapped text must fit both
// ways.
bool Fits(const QLabel& label)
{
    const QRect room = label.geometry();
    if (label.wordWrap())
        return label.heightForWidth(room.width()) <= room.height();
    const QSize needed = label.sizeHint();
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// The rectangles are measured for the classic dialog font, which our substitute does not
// match glyph for glyph: where a text would not fit, the dialog's texts are set a little
// smaller, all alike, until every one does.
void FitStaticTexts(const QList<QLabel*>& texts, QFont font)
{
    const auto allFit = [&] {
        return std::all_of(texts.begin(), texts.end(), [](QLabel* l) { return Fits(*l); });
    };
    // The fit is tested before each step, so texts that fit at once keep their font. From 8 points
    // the sizes tried are 7.75, 7.5 and so on down to 6.0, where the loop ends even if a text is
    // still too large.
    for (qreal size = font.pointSizeF() - 0.25; !allFit() && size >= 6.0; size -= 0.25) {
        font.setPointSizeF(size);
        for (QLabel* label : texts)
            label->setFont(font);
    }
}

} // namespace

std::map<int, QWidget*> BuildControls(const DialogTemplate& dialog, QWidget* parent)
{
    // Units and parent use the same font, since the pixel sizes are derived from its metrics.
    const DialogUnits units(DialogUnits::DialogFont());
    parent->setFont(DialogUnits::DialogFont());
    parent->setFixedSize(units.ToPixels(QSize(dialog.width, dialog.height)));

    std::map<int, QWidget*> controls;
    QList<QLabel*> texts;
    QWidget* previousTabStop = nullptr;
    for (const ControlTemplate& c : dialog.controls) {
        QWidget* widget = CreateControl(c, parent);
        QRect area = units.ToPixels(c.units);
        // The template gives only a picture's position; its size follows the pixmap already set on
        // the label.
        if (c.kind == ControlKind::Picture)
            area.setSize(widget->sizeHint());
        widget->setGeometry(area);
        widget->setEnabled(!(c.style & WS_DISABLED));
        if (c.style & WS_TABSTOP) {
            widget->setFocusPolicy(Qt::StrongFocus);
            if (previousTabStop != nullptr)
                QWidget::setTabOrder(previousTabStop, widget);
            previousTabStop = widget;
        } else if (c.kind != ControlKind::Custom) {
            // A custom control without WS_TABSTOP keeps the focus policy its creator gave it.
            widget->setFocusPolicy(Qt::NoFocus);
        }
        // Of two controls with the same id, the later one is listed.
        if (c.id != -1)
            controls[c.id] = widget;
        if (c.kind == ControlKind::Static)
            texts << static_cast<QLabel*>(widget);
    }
    // Runs after the loop because every label needs its geometry and all share one size.
    FitStaticTexts(texts, parent->font());
    return controls;
}

void RetranslateControls(QWidget* parent)
{
    QList<QLabel*> texts;
    for (QWidget* widget : parent->findChildren<QWidget*>()) {
        const QVariant source = widget->property(kSourceTextProperty);
        if (!source.isValid())
            continue;
        const QString text = ResourceTable::Translate(source.toString());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(text);
            if (label->textFormat() == Qt::PlainText) {
                // Back to the full dialog size first; otherwise a shorter translation would stay
                // as small as the longer one before it had required.
                label->setFont(label->parentWidget()->font());
                texts << label;
            }
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            button->setText(text);
        }
    }
    if (!texts.isEmpty())
        FitStaticTexts(texts, texts.front()->parentWidget()->font());
}
