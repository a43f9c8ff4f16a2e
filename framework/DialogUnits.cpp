/*
 * Derives pixel sizes from the metrics of one font, measured once at construction; every
 * conversion then scales by that base, a quarter of its width across and an eighth of its height
 * down.
 */
#include "framework/DialogUnits.h"

#include <QFontDatabase>
#include <QFontMetrics>

QFont DialogUnits::DialogFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

QSize DialogUnits::BaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The string has 52 letters, so dividing by 26 gives twice the average width, and adding 1
    // before halving rounds it: 286 pixels give 11, then 6.
    return {(width / 26 + 1) / 2, metrics.height()};
}

DialogUnits::DialogUnits(const QFont& font) : m_base(BaseUnits(font)) {}

namespace {
// units * base / divisor, rounded to the nearest pixel.
int Scale(int units, int base, int divisor)
{
    // Half the divisor is added before dividing: 7 units at base 6 over 4 give (42 + 2) / 4 = 11.
    // The product is formed in long long so that it cannot overflow int.
    return static_cast<int>((static_cast<long long>(units) * base + divisor / 2) / divisor);
}
} // namespace

int DialogUnits::ToPixelsX(int units) const
{
    return Scale(units, m_base.width(), 4);
}

int DialogUnits::ToPixelsY(int units) const
{
    return Scale(units, m_base.height(), 8);
}

QRect DialogUnits::ToPixels(const QRect& units) const
{
    return {ToPixelsX(units.x()), ToPixelsY(units.y()), ToPixelsX(units.width()),
            ToPixelsY(units.height())};
}

QSize DialogUnits::ToPixels(const QSize& units) const
{
    return {ToPixelsX(units.width()), ToPixelsY(units.height())};
}
