#pragma once

#include "view/ImageExport.h"

#include <QRect>
#include <QString>

#include <string>

class CVelunView;

// The canvas view's picture export: pictures of what the view shows, and the command that
// asks for a file.

// What a picture of the view shows besides the network: the selection (as on screen) or not
// (as in print), and the screen's or the printing pictures.
struct ImageLook {
    bool selection = false;
    bool printing = false;
};

// Every router's picture and name with a margin; the window's area for an empty network.
QRect WholeNetworkArea(CVelunView& view);

// Writes `area` of what the view shows, with the route on show and the names when they are
// shown, in the format the file name asks for; false with the message in `error`. The path is
// given as the user sees it or in the file system's own encoding (any bytes but '/' and NUL).
// In a main window the picture is drawn on a worker thread, with progress after a moment and
// Esc to give it up: then nothing is written, and it is false with `error` empty.
bool ExportImage(CVelunView& view, const QString& path, const QRect& area, ImageLook look,
                 QString& error);
bool ExportImage(CVelunView& view, const std::string& path, const QRect& area, ImageLook look,
                 QString& error);

// Arsip, "Ekspor Gambar...": asks for a file and writes the whole network to it, telling the
// user when it cannot.
void ExportImageAsked(CVelunView& view);
