// Draws the pictures of the program and writes them as PNG files.
//
//   velun-picture-generator --output DIR [--compare DIR] [--listed FILE...] [--sheet FILE]
//
// --output   writes every picture below DIR (bitmaps/, cursors/, icons/) and checks that each
//            file reads back exactly as drawn.
// --compare  compares the pictures just drawn with the files below DIR, decoded, format and
//            colour table and pixel by pixel, and fails naming each file that differs.
// --listed   the picture files the build embeds; fails unless they are exactly the ones drawn.
// --sheet    writes all pictures enlarged into one image for looking at them.

#include "Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSet>
#include <QStringList>

#include <cstdio>
#include <exception>
#include <string>

namespace {

using velun::pictures::Picture;

// The options choose which steps run over one set of pictures: main draws them once in memory,
// then hands the same vector to writing, comparing and the list check. Both file checks rest on
// difference(), whose empty string means a match, so text in it counts as failure. A step reports
// a bad picture on standard error and goes on with the next, so one run can name several. Writing
// comes before comparing; with the same folder for both, the comparison reads the files just
// written. The exit code is 0 for success, 1 for a failed step or an exception, 2 for wrong usage.
void report(const QString& message)
{
    // The message is an argument to a fixed format, so a percent sign in a path is printed as it
    // stands.
    std::fprintf(stderr, "velun-picture-generator: %s\n", qPrintable(message));
}

QImage readImage(const QString& path)
{
    QImageReader reader(path, "png");
    // Orientation data in a file must not turn or mirror the pixels before they are compared.
    reader.setAutoTransform(false);
    return reader.read();
}

// Eight hex digits with alpha first, padded with zeros: opaque red gives #ffff0000, fully
// transparent blue #000000ff.
QString describeColour(QRgb colour)
{
    return QStringLiteral("#%1").arg(colour, 8, 16, QLatin1Char('0'));
}

// Empty if both images hold the same format, colour table and pixels, else the first
// difference found.
QString difference(const QImage& expected, const QImage& actual)
{
    // A missing or damaged file arrives here as a null image. Testing this first keeps it from
    // being reported as a wrong size.
    if (actual.isNull())
        return QStringLiteral("cannot be read");
    // The pixel loops below use the expected size for both images, so unequal sizes must end here
    // or they would read outside the actual one.
    if (expected.size() != actual.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    if (expected.format() != actual.format())
        return QStringLiteral("pixel format %1 (depth %2), expected %3 (depth %4)")
            .arg(actual.format())
            .arg(actual.depth())
            .arg(expected.format())
            .arg(expected.depth());
    if (expected.colorTable() != actual.colorTable())
        return QStringLiteral("colour table of %1 entries differs from the expected %2")
            .arg(actual.colorCount())
            .arg(expected.colorCount());
    // With a colour table the indexes are compared, not the colours. If entries 0 and 3 were both
    // black, a pixel changed from 0 to 3 would look the same through pixel() but still counts as a
    // difference.
    const bool indexed = expected.colorCount() > 0;
    int differing = 0;
    QString first;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const bool same = indexed ? expected.pixelIndex(x, y) == actual.pixelIndex(x, y)
                                      : expected.pixel(x, y) == actual.pixel(x, y);
            if (same)
                continue;
            // Every differing pixel is counted, but only the first in row order is described,
            // which keeps the message to one line.
            if (differing++ == 0)
                first = QStringLiteral("pixel (%1,%2) is %3, expected %4")
                            .arg(x)
                            .arg(y)
                            .arg(describeColour(actual.pixel(x, y)))
                            .arg(describeColour(expected.pixel(x, y)));
        }
    }
    if (differing > 0)
        return QStringLiteral("%1 pixels differ; %2").arg(differing).arg(first);
    return {};
}

bool writePictures(const std::vector<Picture>& pictures, const QString& directory)
{
    bool ok = true;
    for (const Picture& picture : pictures) {
        const QString path = QDir(directory).filePath(picture.path);
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            report(QStringLiteral("cannot create the folder for %1").arg(path));
            ok = false;
            continue;
        }
        QImageWriter writer(path, "png");
        if (!writer.write(picture.image)) {
            report(QStringLiteral("cannot write %1: %2").arg(path, writer.errorString()));
            ok = false;
            continue;
        }
        // The drawn image stays the reference; the file is decoded afresh, so a format or colour
        // table changed by the PNG round trip shows up here. A file that fails this check stays on
        // disk.
        const QString problem = difference(picture.image, readImage(path));
        if (!problem.isEmpty()) {
            report(QStringLiteral("%1 does not read back as drawn: %2").arg(path, problem));
            ok = false;
        }
    }
    return ok;
}

bool comparePictures(const std::vector<Picture>& pictures, const QString& directory)
{
    bool ok = true;
    for (const Picture& picture : pictures) {
        const QString path = QDir(directory).filePath(picture.path);
        // Only files with the name of a drawn picture are opened, so an extra file in the folder
        // goes unnoticed here.
        const QString problem = difference(picture.image, readImage(path));
        if (!problem.isEmpty()) {
            report(
                QStringLiteral("%1 differs from the generator's drawing: %2").arg(path, problem));
            ok = false;
        }
    }
    if (!ok)
        report(QStringLiteral("if the drawing code changed on purpose, build the target "
                              "regenerate-pictures and commit the pictures it writes"));
    return ok;
}

bool compareListed(const std::vector<Picture>& pictures, const QStringList& listed)
{
    // As sets, order and repeated names do not matter, but the text must match exactly, so listed
    // files need the same relative form as Picture::path. Drawn {a, b} against listed {b, c}
    // reports a as not listed and c as not drawn.
    QSet<QString> drawn;
    for (const Picture& picture : pictures)
        drawn.insert(picture.path);
    const QSet<QString> embedded(listed.begin(), listed.end());
    bool ok = true;
    for (const QString& path : drawn - embedded) {
        report(QStringLiteral("%1 is drawn but not listed in the build").arg(path));
        ok = false;
    }
    for (const QString& path : embedded - drawn) {
        report(QStringLiteral("%1 is listed in the build but not drawn").arg(path));
        ok = false;
    }
    return ok;
}

int usage()
{
    report(QStringLiteral("usage: velun-picture-generator --output DIR [--compare DIR] "
                          "[--listed FILE...] [--sheet FILE]"));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QString output;
    QString compare;
    QString sheet;
    QStringList listed;
    // True while bare arguments belong to --listed. In "--listed a.png b.png --sheet s.png" two
    // names are collected, then --sheet ends the list.
    bool listing = false;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // An option that lacks its value at the end of the line matches none of the first branches
        // and ends in usage().
        const bool hasValue = i + 1 < argc;
        if (argument == QLatin1String("--output") && hasValue) {
            output = QString::fromLocal8Bit(argv[++i]);
            listing = false;
        } else if (argument == QLatin1String("--compare") && hasValue) {
            compare = QString::fromLocal8Bit(argv[++i]);
            listing = false;
        } else if (argument == QLatin1String("--sheet") && hasValue) {
            sheet = QString::fromLocal8Bit(argv[++i]);
            listing = false;
        } else if (argument == QLatin1String("--listed")) {
            listing = true;
        } else if (listing && !argument.startsWith(QLatin1String("--"))) {
            listed.append(argument);
        } else {
            return usage();
        }
    }
    if (output.isEmpty() && sheet.isEmpty())
        return usage();

    try {
        const std::vector<Picture> pictures = velun::pictures::drawPictures();
        bool ok = true;
        // The call stands left of && so that a step still runs, and reports, after an earlier one
        // failed.
        if (!output.isEmpty())
            ok = writePictures(pictures, output) && ok;
        if (!compare.isEmpty())
            ok = comparePictures(pictures, compare) && ok;
        if (!listed.isEmpty())
            ok = compareListed(pictures, listed) && ok;
        if (!sheet.isEmpty() && !velun::pictures::contactSheet(pictures).save(sheet, "png")) {
            report(QStringLiteral("cannot write %1").arg(sheet));
            ok = false;
        }
        return ok ? 0 : 1;
    } catch (const std::exception& error) {
        report(QString::fromUtf8(error.what()));
        return 1;
    }
}
