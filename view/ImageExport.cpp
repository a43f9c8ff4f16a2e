#include "view/ImageExport.h"

#include "document/CVelunDoc.h"
#include "framework/UserPrompts.h"
#include "view/CVelunView.h"
#include "view/CanvasNavigator.h"
#include "view/CanvasPainter.h"
#include "view/CanvasScene.h"
#include "view/RouterSprites.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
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

bool Commit(QSaveFile& file, QString& error)
{
    if (file.commit())
        return true;
    error = file.errorString();
    return false;
}

class PngWriter final : public ImageWriter {
public:
    bool Write(const QString& path, const CanvasScene& scene, const QRect& area,
               RouterSprites& sprites, QString& error) const override
    {
        const double scale = std::min(1.0, static_cast<double>(kLargestPng) /
                                               std::max(area.width(), area.height()));
        const QSize pixels(std::max(1, static_cast<int>(area.width() * scale)),
                           std::max(1, static_cast<int>(area.height() * scale)));
        QImage picture(pixels, QImage::Format_RGB32);
        if (picture.isNull()) {
            error = QStringLiteral("not enough memory for the picture");
            return false;
        }
        {
            QPainter painter(&picture);
            const QTransform toPicture = QTransform::fromTranslate(-area.x(), -area.y()) *
                                         QTransform::fromScale(scale, scale);
            CanvasPainter(sprites, toPicture, CanvasPainter::Target::Screen)
                .PaintAll(painter, scene, area);
        }
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG")) {
            error = file.errorString();
            return false;
        }
        return Commit(file, error);
    }
};

// Opens the file, draws through a painter on the device made for it, then replaces the file.
bool WriteThroughPainter(const QString& path, QString& error,
                         const std::function<std::unique_ptr<QPaintDevice>(QIODevice&)>& device,
                         const std::function<void(QPainter&)>& paint)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    {
        const std::unique_ptr<QPaintDevice> target = device(file);
        QPainter painter;
        if (!painter.begin(target.get())) {
            error = QStringLiteral("cannot draw the picture");
            return false;
        }
        paint(painter);
    }
    return Commit(file, error);
}

class SvgWriter final : public ImageWriter {
public:
    bool Write(const QString& path, const CanvasScene& scene, const QRect& area,
               RouterSprites& sprites, QString& error) const override
    {
        const auto device = [&](QIODevice& file) {
            auto svg = std::make_unique<QSvgGenerator>();
            svg->setOutputDevice(&file);
            svg->setSize(area.size());
            svg->setViewBox(QRect(QPoint(0, 0), area.size()));
            svg->setTitle(QStringLiteral("Velun"));
            return std::unique_ptr<QPaintDevice>(std::move(svg));
        };
        return WriteThroughPainter(path, error, device, [&](QPainter& painter) {
            CanvasPainter(sprites, QTransform::fromTranslate(-area.x(), -area.y()),
                          CanvasPainter::Target::Scalable, scene.routerSize * kSvgPictureScale)
                .PaintAll(painter, scene, area);
        });
    }
};

class PdfWriter final : public ImageWriter {
public:
    bool Write(const QString& path, const CanvasScene& scene, const QRect& area,
               RouterSprites& sprites, QString& error) const override
    {
        // One page the size of the area, a unit to a point.
        const auto device = [&](QIODevice& file) {
            auto pdf = std::make_unique<QPdfWriter>(&file);
            pdf->setCreator(QStringLiteral("Velun"));
            pdf->setPageSize(QPageSize(QSizeF(area.size()), QPageSize::Point));
            pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
            return std::unique_ptr<QPaintDevice>(std::move(pdf));
        };
        return WriteThroughPainter(path, error, device, [&](QPainter& painter) {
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
    return nullptr;
}

QRect WholeNetworkArea(CVelunView& view)
{
    const QRect network = view.Navigator().NetworkBounds();
    if (network.isEmpty())
        return QRect(QPoint(0, 0), view.size());
    QRect area = network.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    if (view.m_showNames)
        area.adjust(-kMargin * 4, 0, kMargin * 4, 0);
    return area;
}

bool ExportImage(CVelunView& view, const QString& path, const QRect& area, ImageLook look,
                 QString& error)
{
    const std::optional<ImageFormat> format = ImageFormatOf(path);
    CVelunDoc* doc = view.GetDocument();
    if (!format || doc == nullptr) {
        error = QStringLiteral("the file name does not end in .png, .svg or .pdf");
        return false;
    }
    std::vector<Router*> route;
    if (view.m_routeMode && view.m_routeFrom != nullptr && view.m_routeTo != nullptr)
        route = MarkRoute(doc->m_network, view.m_routeFrom, view.m_routeTo);
    // The selection goes by the printing rules: left out unless asked for.
    CanvasScene scene = SceneOf(view, !look.selection, route);
    scene.printing = look.printing;
    RouterSprites sprites;
    return ImageWriterFor(*format)->Write(path, scene, area, sprites, error);
}

void ExportImageAsked(CVelunView& view)
{
    CVelunDoc* doc = view.GetDocument();
    const QString title =
        doc != nullptr ? QFileInfo(doc->GetTitle()).completeBaseName() : QString();
    QString path = AfxAskFileName(
        view.GetSafeWidget(), true, title + QStringLiteral(".png"),
        QCoreApplication::translate(
            "ImageExport", "Gambar PNG (*.png);;Gambar SVG (*.svg);;Dokumen PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    if (!ImageFormatOf(path)) {
        view.MessageBox(
            QCoreApplication::translate(
                "ImageExport", "Gambar hanya dapat disimpan sebagai .png, .svg atau .pdf."),
            QString(), MB_ICONEXCLAMATION);
        return;
    }
    QString error;
    if (!ExportImage(view, path, WholeNetworkArea(view), ImageLook{}, error))
        view.MessageBox(
            QCoreApplication::translate("ImageExport", "Gambar tidak dapat disimpan ke %1.")
                .arg(path),
            QString(), MB_ICONEXCLAMATION);
}
