// Writes the program icon at the sizes of the desktop's icon theme.
//
//   velun-theme-icons ICON OUTPUT SIZE...
//
// For each SIZE, OUTPUT/SIZExSIZE/apps/velun.png and OUTPUT/SIZExSIZE/mimetypes/
// application-x-velun.png (the document icon is the program icon). The icon is enlarged
// pixel by pixel to a whole multiple at least as large, then scaled smoothly to the size, so
// that its hard edges stay sharp at every size.

#include <QDir>
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>

#include <cstdio>

namespace {

QImage Scaled(const QImage& icon, int size)
{
    QImage image = icon.convertToFormat(QImage::Format_ARGB32);
    const int factor = (size + image.width() - 1) / image.width();
    if (factor > 1)
        image = image.scaled(image.size() * factor, Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
    if (image.width() != size)
        image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

bool Write(const QImage& image, const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QImageWriter writer(path, "png");
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "velun-theme-icons: cannot write %s: %s\n", qPrintable(path),
                 qPrintable(writer.errorString()));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: velun-theme-icons ICON OUTPUT SIZE...\n");
        return 2;
    }
    const QImage icon(args[1]);
    if (icon.isNull() || icon.width() != icon.height()) {
        std::fprintf(stderr, "velun-theme-icons: %s is not a square picture\n",
                     qPrintable(args[1]));
        return 1;
    }
    for (const QString& sizeText : args.mid(3)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "velun-theme-icons: not a size: %s\n", qPrintable(sizeText));
            return 2;
        }
        const QImage image = Scaled(icon, size);
        const QString folder = QStringLiteral("%1/%2x%2").arg(args[2]).arg(size);
        if (!Write(image, folder + QStringLiteral("/apps/velun.png")) ||
            !Write(image, folder + QStringLiteral("/mimetypes/application-x-velun.png")))
            return 1;
    }
    return 0;
}
