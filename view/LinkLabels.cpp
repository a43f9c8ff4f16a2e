/*
 * Turns a link into the text written beside it, and keeps the chosen style in the settings as two
 * booleans: whether texts show, and whether they are numbers. Because the two are separate, hiding
 * the texts leaves their form in place for the next showing. The toggles work from the style the
 * caller passes in, save the outcome and return the new style for the caller to take up.
 */
#include "view/LinkLabels.h"

#include "framework/CWinApp.h"
#include "model/DecimalText.h"
#include "model/Link.h"

#include <QSettings>

namespace {
const QString kShownSetting = QStringLiteral("Settings/LinkWeights");
const QString kNumberSetting = QStringLiteral("Settings/LinkWeightNumbers");
} // namespace

QString LinkLabelText(const Link& link, LinkLabelStyle style)
{
    switch (style) {
    case LinkLabelStyle::None:
        break;
    case LinkLabelStyle::Label: {
        const std::string label = link.GetLabel();
        return QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size()));
    }
    case LinkLabelStyle::Weight:
        return QString::fromStdString(ShortestDecimal(link.GetWeight(), ','));
    }
    return QString();
}

LinkLabelStyle LoadLinkLabelStyle()
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || !app->Settings().value(kShownSetting, false).toBool())
        return LinkLabelStyle::None;
    return app->Settings().value(kNumberSetting, false).toBool() ? LinkLabelStyle::Weight
                                                                 : LinkLabelStyle::Label;
}

namespace {
void Save(bool shown, bool numbers)
{
    if (CWinApp* app = AfxGetApp()) {
        app->Settings().setValue(kShownSetting, shown);
        app->Settings().setValue(kNumberSetting, numbers);
    }
}

bool NumbersChosen()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->Settings().value(kNumberSetting, false).toBool();
}
} // namespace

LinkLabelStyle ToggleLinkLabels(LinkLabelStyle current)
{
    // The form is read back and saved unchanged: with numbers stored as true, Weight goes to None
    // and the next toggle gives Weight again.
    const bool numbers = NumbersChosen();
    const bool shown = current == LinkLabelStyle::None;
    Save(shown, numbers);
    if (!shown)
        return LinkLabelStyle::None;
    return numbers ? LinkLabelStyle::Weight : LinkLabelStyle::Label;
}

LinkLabelStyle ToggleLinkWeightNumbers(LinkLabelStyle current)
{
    // None is not Weight either, so from hidden texts this gives numbers, even if labels were
    // shown last.
    const bool numbers = current != LinkLabelStyle::Weight;
    Save(true, numbers);
    return numbers ? LinkLabelStyle::Weight : LinkLabelStyle::Label;
}
