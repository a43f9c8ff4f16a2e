#pragma once

#include <QRect>
#include <QString>

#include <memory>
#include <optional>
#include <string>

class CVelunView;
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
    // Writes the network area `area` of the scene to the file `path` (in the file system's
    // own encoding) through the safe writer of documents, once the picture is complete; false,
    // with the message naming the file in `error`, when it cannot.
    virtual bool Write(const std::string& path, const CanvasScene& scene, const QRect& area,
                       RouterSprites& sprites, QString& error) const = 0;
};

std::unique_ptr<ImageWriter> ImageWriterFor(ImageFormat format);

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
bool ExportImage(CVelunView& view, const QString& path, const QRect& area, ImageLook look,
                 QString& error);
bool ExportImage(CVelunView& view, const std::string& path, const QRect& area, ImageLook look,
                 QString& error);

// Arsip, "Ekspor Gambar...": asks for a file and writes the whole network to it, telling the
// user when it cannot.
void ExportImageAsked(CVelunView& view);
