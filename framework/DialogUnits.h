#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// Dialog layouts are given in dialog units of the dialog font: a horizontal unit is a quarter
// of the font's average character width, a vertical unit an eighth of its height. Every
// dialog and the help panel convert through this one helper.
class DialogUnits {
public:
    // The system's sans-serif face at 8 points.
    static QFont DialogFont();

    // Average character width (of A-Z and a-z, rounded) and height of the font, in pixels.
    static QSize BaseUnits(const QFont& font);

    explicit DialogUnits(const QFont& font = DialogFont());

    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(const QRect& units) const;
    QSize ToPixels(const QSize& units) const;

    QSize Base() const { return m_base; }

private:
    QSize m_base;
};
