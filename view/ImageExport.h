#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <string>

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
    // Writes the network area `area` of the scene to the file `path` (in the file system's
    // own encoding) through the safe writer of documents, once the picture is complete; false,
    // with the message naming the file in `error`, when it cannot.
    virtual bool Write(const std::string& path, const CanvasScene& scene, const QRect& area,
                       RouterSprites& sprites, QString& error) const = 0;
};

std::unique_ptr<ImageWriter> ImageWriterFor(ImageFormat format);

// Every router's picture (and name, when `names`) with a margin; `emptyArea` at the origin for
// an empty network.
QRect WholeNetworkArea(const Network& network, const DrawingResources* resources, bool names,
                       QSize emptyArea);
