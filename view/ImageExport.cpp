/*
 * Saves an area of a canvas scene as a PNG, SVG or PDF file. ImageFormatOf chooses the format by
 * the file's suffix, ImageWriterFor makes its writer, and Write draws through CanvasPainter with a
 * transform that moves the area's corner to (0, 0). Each writer builds the complete file in memory
 * and only then calls WritePicture, so a drawing that fails or is given up leaves the file on disk
 * untouched. Failures return false with a message for the user in `error`.
 */
#include "view/ImageExport.h"

#include "framework/SafeFile.h"
#include "model/WorkControl.h"
#include "view/CanvasPainter.h"
#include "view/CanvasScene.h"
#include "view/RouterSprites.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <functional>

namespace {

// Sides of a PNG picture beyond this are drawn smaller, to keep the picture within memory.
constexpr int kLargestPng = 16384;
// Around the network in a picture of all of it.
constexpr int kMargin = 20;
// Router pictures embedded in SVG files, which hold one copy per router: four pixels to a
// unit, enough for a closer look.
constexpr int kSvgPictureScale = 4;

// Replaces the file with the finished picture through the one safe writer of documents.
bool WritePicture(const std::string& local, const QByteArray& bytes, QString& error)
{
    // Work given up while drawing writes nothing.
    StopIfCancelled();
    // The size goes along explicitly because the bytes may contain zeros, where a plain C string
    // would end.
    const FileStatus status = WriteFileReplacing(
        local, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (status.ok())
        return true;
    error = QString::fromLocal8Bit(FileErrorMessage(status, local, true));
    return false;
}

class PngWriter final : public ImageWriter {
public:
    bool Write(const std::string& path, const CanvasScene& scene, const QRect& area,
               RouterSprites& sprites, QString& error) const override
    {
        // One factor for both sides, set by the longer one and never above 1: an area of 32768 by
        // 100 gets 0.5 and becomes 16384 by 50.
        const double scale = std::min(1.0, static_cast<double>(kLargestPng) /
                                               std::max(area.width(), area.height()));
        // At least one pixel each way, because a very flat area can round down to nothing: 40000
        // by 2 has a scaled height of 0.8.
        const QSize pixels(std::max(1, static_cast<int>(area.width() * scale)),
                           std::max(1, static_cast<int>(area.height() * scale)));
        QImage picture(pixels, QImage::Format_RGB32);
        if (picture.isNull()) {
            error = QCoreApplication::translate(
                        "ImageExport", "Cannot save %1: not enough memory for the picture.")
                        .arg(QFile::decodeName(path.c_str()));
            return false;
        }
        {
            // The inner block ends the painter before the picture is encoded.
            QPainter painter(&picture);
            // Qt applies the left transform first, so the shift is in network units and the scale
            // comes after. For an area at (100, 50) and a scale of 0.5, the point (300, 250) moves
            // to (200, 200) and lands on pixel (100, 100).
            const QTransform toPicture = QTransform::fromTranslate(-area.x(), -area.y()) *
                                         QTransform::fromScale(scale, scale);
            CanvasPainter(sprites, toPicture, CanvasPainter::Target::Screen)
                .PaintAll(painter, scene, area);
        }
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) {
            error = QCoreApplication::translate("ImageExport",
                                                "Cannot save %1: the picture cannot be encoded.")
                        .arg(QFile::decodeName(path.c_str()));
            return false;
        }
        return WritePicture(path, png, error);
    }
};

// Draws through a painter on the device made for it, into memory, then replaces the file.
bool WriteThroughPainter(const std::string& path, QString& error,
                         const std::function<std::unique_ptr<QPaintDevice>(QIODevice&)>& device,
                         const std::function<void(QPainter&)>& paint)
{
    // The order of declaration matters: the device writes into `buffer` and `buffer` into `bytes`,
    // so each must outlive the one after it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The painter is declared after its device and so is destroyed before it. Both are gone
        // when the block closes, which completes the output; `bytes` is whole only from there on.
        const std::unique_ptr<QPaintDevice> target = device(buffer);
        QPainter painter;
        if (!painter.begin(target.get())) {
            error = QCoreApplication::translate("ImageExport",
                                                "Cannot save %1: the picture cannot be drawn.")
                        .arg(QFile::decodeName(path.c_str()));
            return false;
        }
        paint(painter);
    }
    return WritePicture(path, bytes, error);
}

class SvgWriter final : public ImageWriter {
public:
    bool Write(const std::string& path, const CanvasScene& scene, const QRect& area,
               RouterSprites& sprites, QString& error) const override
    {
        const auto device = [&](QIODevice& file) {
            auto svg = std::make_unique<QSvgGenerator>();
            svg->setOutputDevice(&file);
            svg->setSize(area.size());
            // A view box of the same size as the picture makes one SVG unit equal one network
            // unit.
            svg->setViewBox(QRect(QPoint(0, 0), area.size()));
            svg->setTitle(QStringLiteral("Velun"));
            return std::unique_ptr<QPaintDevice>(std::move(svg));
        };
        return WriteThroughPainter(path, error, device, [&](QPainter& painter) {
            // The last argument asks for router pictures of four times the router's size, so they
            // stay sharp when the file is enlarged.
            CanvasPainter(sprites, QTransform::fromTranslate(-area.x(), -area.y()),
                          CanvasPainter::Target::Scalable, scene.routerSize * kSvgPictureScale)
                .PaintAll(painter, scene, area);
        });
    }
};

class PdfWriter final : public ImageWriter {
public:
    bool Write(const std::string& path, const CanvasScene& scene, const QRect& area,
               RouterSprites& sprites, QString& error) const override
    {
        // One page the size of the area, a unit to a point.
        const auto device = [&](QIODevice& file) {
            auto pdf = std::make_unique<QPdfWriter>(&file);
            pdf->setCreator(QStringLiteral("Velun"));
            pdf->setPageSize(QPageSize(QSizeF(area.size()), QPageSize::Point));
            // Without margins the drawing starts at the page's corner and the whole area fits on
            // the page.
            pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
            return std::unique_ptr<QPaintDevice>(std::move(pdf));
        };
        return WriteThroughPainter(path, error, device, [&](QPainter& painter) {
            // The page is measured in points, but the painter works in the device's dots. At 600
            // dots per inch the scale is 8.33, so 72 units become 600 dots, one inch.
            const double scale = painter.device()->logicalDpiX() / 72.0;
            CanvasPainter(sprites,
                          QTransform::fromTranslate(-area.x(), -area.y()) *
                              QTransform::fromScale(scale, scale),
                          CanvasPainter::Target::Scalable)
                .PaintAll(painter, scene, area);
        });
    }
};

} // namespace

std::optional<ImageFormat> ImageFormatOf(const QString& path)
{
    // Only the part after the last dot counts, in either case: "map.v2.PNG" is a PNG. Another
    // suffix, or none, gives no format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return ImageFormat::Png;
    if (suffix == QLatin1String("svg"))
        return ImageFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return ImageFormat::Pdf;
    return std::nullopt;
}

std::unique_ptr<ImageWriter> ImageWriterFor(ImageFormat format)
{
    switch (format) {
    case ImageFormat::Png:
        return std::make_unique<PngWriter>();
    case ImageFormat::Svg:
        return std::make_unique<SvgWriter>();
    case ImageFormat::Pdf:
        return std::make_unique<PdfWriter>();
    }
    // Reached only by a value outside the enumeration.
    return nullptr;
}

QRect WholeNetworkArea(const Network& network, const DrawingResources* resources, bool names,
                       QSize emptyArea)
{
    // A network with nothing to draw gets `emptyArea` as it is, without margins.
    const QRect bounds = NetworkPictureBounds(network, resources, names);
    if (bounds.isEmpty())
        return QRect(QPoint(0, 0), emptyArea);
    // Bounds of 200 by 100 at (0, 0) grow to 240 by 140 at (-20, -20); with names the sides gain
    // 80 more each, giving 400 by 140 at (-100, -20).
    QRect area = bounds.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    if (names)
        area.adjust(-kMargin * 4, 0, kMargin * 4, 0);
    return area;
}
