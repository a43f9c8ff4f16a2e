#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class CVelunView;
class DrawingResources;
class Network;
class RouterSprites;
struct CanvasScene;

// Pictures of the network in files: PNG (pixels, one to a network unit), SVG and PDF (lines
// and names as vectors, router pictures as embedded images, one network unit to a point). The
// writers draw through the canvas's own drawing, so a picture shows what the canvas shows.

enum class ImageFormat { Png, Svg, Pdf };

// The format a file name asks for by its extension, in any case; none for another one.
std::optional<ImageFormat> ImageFormatOf(const QString& path);

// One writer for each format.
class ImageWriter {
public:
    virtual ~ImageWriter() = default;
    // Writes the network area `area` of the scene to `path`, replacing the file only once the
    // picture is complete; false, with the reason in `error`, when it cannot.
    virtual bool Write(const QString& path, const CanvasScene& scene, const QRect& area,
                       RouterSprites& sprites, QString& error) const = 0;
};

std::unique_ptr<ImageWriter> ImageWriterFor(ImageFormat format);

// What a picture of the view shows besides the network: the selection (as on screen) or not
// (as in print), and the screen's or the printing pictures.
struct ImageLook {
    bool selection = false;
    bool printing = false;
};

// Every router's picture (and name, when `names`) with a margin; `emptyArea` at the origin for
// an empty network.
QRect WholeNetworkArea(const Network& network, const DrawingResources* resources, bool names,
                       QSize emptyArea);

// The canvas view's export (with the view, not in the headless drawing library):

// Every router's picture and name with a margin; the window's area for an empty network.
QRect WholeNetworkArea(CVelunView& view);

// Writes `area` of what the view shows, with the route on show and the names when they are
// shown, in the format the file name asks for; false with the reason in `error`.
bool ExportImage(CVelunView& view, const QString& path, const QRect& area, ImageLook look,
                 QString& error);

// Arsip, "Ekspor Gambar...": asks for a file and writes the whole network to it, telling the
// user when it cannot.
void ExportImageAsked(CVelunView& view);
