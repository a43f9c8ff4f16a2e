#include "view/ViewImageExport.h"

#include "document/CVelunDoc.h"
#include "framework/BackgroundWork.h"
#include "framework/CFrameWnd.h"
#include "framework/UserPrompts.h"
#include "model/Network.h"
#include "view/CVelunView.h"
#include "view/CanvasScene.h"
#include "view/RouterSprites.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// The canvas view's side of the picture export: its scene, and the command asking for a file.

QRect WholeNetworkArea(CVelunView& view)
{
    return WholeNetworkArea(view.GetDocument()->m_network, view.Resources(), view.m_showNames,
                            view.size());
}

bool ExportImage(CVelunView& view, const QString& path, const QRect& area, ImageLook look,
                 QString& error)
{
    return ExportImage(view, QFile::encodeName(path).toStdString(), area, look, error);
}

bool ExportImage(CVelunView& view, const std::string& path, const QRect& area, ImageLook look,
                 QString& error)
{
    const std::optional<ImageFormat> format = ImageFormatOf(QFile::decodeName(path.c_str()));
    CVelunDoc* doc = view.GetDocument();
    if (!format || doc == nullptr) {
        error =
            QCoreApplication::translate(
                "ImageExport", "Cannot save %1: the file name does not end in .png, .svg or .pdf.")
                .arg(QFile::decodeName(path.c_str()));
        return false;
    }
    // The selection goes by the printing rules: left out unless asked for. What the window
    // shows over the network (rubber band, packet, label) is left out.
    CanvasScene scene = view.Scene(!look.selection);
    scene.printing = look.printing;
    scene.band.reset();
    scene.packet.reset();
    scene.hover.reset();
    const auto write = [&scene, &path, &area, format = *format](WorkControl&) {
        std::pair<bool, QString> written;
        RouterSprites sprites;
        written.first = ImageWriterFor(format)->Write(path, scene, area, sprites, written.second);
        return written;
    };
    auto* frame = dynamic_cast<CFrameWnd*>(view.window());
    if (frame == nullptr) {
        WorkControl control;
        const auto [ok, message] = write(control);
        error = message;
        return ok;
    }
    // The picture is drawn on a worker thread, reading the network while the window draws
    // it too; the index of links by place is built on the first query, so here, beforehand.
    doc->m_network.LinksIn(CanvasRect{0, 0, 0, 0});
    const std::optional<std::pair<bool, QString>> written = RunStoppable<std::pair<bool, QString>>(
        *frame,
        QCoreApplication::translate("ImageExport",
                                    "Menyimpan gambar %1... Tekan Esc untuk membatalkan.")
            .arg(QFileInfo(QFile::decodeName(path.c_str())).fileName()),
        write);
    if (!written) {
        // Given up: no file was written.
        error.clear();
        return false;
    }
    error = written->second;
    return written->first;
}

void ExportImageAsked(CVelunView& view)
{
    CVelunDoc* doc = view.GetDocument();
    const QString title =
        doc != nullptr ? QFileInfo(doc->GetTitle()).completeBaseName() : QString();
    // Beside the document, when it has a file.
    const QString suggestion =
        doc != nullptr && !doc->GetPathName().isEmpty()
            ? QFileInfo(doc->GetPathName()).dir().filePath(title + QStringLiteral(".png"))
            : title + QStringLiteral(".png");
    QString path = AfxAskFileName(
        view.GetSafeWidget(), true, suggestion,
        QStringLiteral("Gambar PNG (*.png);;Gambar SVG (*.svg);;Dokumen PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    if (!ImageFormatOf(path)) {
        view.MessageBox(
            QStringLiteral("Gambar hanya dapat disimpan sebagai .png, .svg atau .pdf."), QString(),
            MB_ICONEXCLAMATION);
        return;
    }
    QString error;
    // An export given up with Esc fails without a message.
    if (!ExportImage(view, path, WholeNetworkArea(view), ImageLook{}, error) && !error.isEmpty())
        view.MessageBox(QStringLiteral("Gambar tidak dapat disimpan ke %1.").arg(path), QString(),
                        MB_ICONEXCLAMATION);
}
