#pragma once

#include <QImage>
#include <QSize>

#include <array>
#include <map>
#include <tuple>

// How a router is drawn: which mask goes with its picture.
enum class RouterLook {
    Normal,   // the plain silhouette
    Selected, // a green ring: selected, or on the route on show
    Endpoint, // a red ring: an end of the route
};

// The router pictures for drawing at any size. Each pair of mask and picture is combined into
// one picture with transparency, as drawing them with AND and XOR onto white shows it (the
// canvas shows through where the mask is white and the picture black), from the large
// pictures, and reduced smoothly to the sizes asked for; those are kept for the next time.
// Loads the large pictures from the program's resources when first asked.
class RouterSprites {
public:
    // The picture of a router drawn `pixels` large (whole pixels), the printing picture
    // when `printing`.
    const QImage& Sprite(RouterLook look, bool printing, QSize pixels);
    // The combined picture at the large pictures' own size.
    const QImage& Large(RouterLook look, bool printing);

private:
    std::array<QImage, 6> m_large;
    std::map<std::tuple<int, bool, int, int>, QImage> m_sized;
};
