#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace velun::pictures {

struct Picture {
    QString path; // relative to the resources folder, e.g. "bitmaps/router.png"
    QImage image; // in the pixel format the file is stored in
};

// Draws every picture the program shows. Throws std::runtime_error if a drawing breaks one of
// the rules the program relies on (colours outside the palette, router picture and masks that
// do not pair up).
std::vector<Picture> drawPictures();

// All pictures enlarged eight times on white and on grey, followed by the router combined with
// each mask the way the program draws it, for looking at them.
QImage contactSheet(const std::vector<Picture>& pictures);

} // namespace velun::pictures
