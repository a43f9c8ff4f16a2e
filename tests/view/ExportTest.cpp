// Pictures of the whole network (PNG, SVG, PDF), router names, and printing a zoomed canvas.
#include "ViewHarness.h"

#include "view/CanvasNavigator.h"
#include "view/ViewImageExport.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QXmlStreamReader>

#include <cmath>

namespace {

// Exports a small network to PNG, SVG and PDF and checks the written files by pixels, XML elements
// and PDF operators, then does the same for router names and for printing a zoomed canvas. SetUp
// leaves a route from A to Far on show, so the exports have a highlighted path to draw. Tests that
// need plain routers send ID_ROUTE once more, which turns route mode off. Export tests call
// Written or the menu command and read the file back; the others compare images from Render, where
// a printed image has ten pixels for one window pixel.
class Export : public ViewHarness {
public:
    void SetUp() override
    {
        ViewHarness::SetUp();
        a = Add("A", 100, 100);
        b = Add("B", 300, 100);
        c = Add("C", 200, 260);
        d = Add("Far", 1500, 900); // beyond the window
        // The links form a chain, so the only way from A to Far runs through B and C, and its last
        // hop ends beyond the window.
        Join(a, b, 10);
        Join(b, c, 10);
        Join(c, d, 10);
        Frame()->OnCommand(ID_ROUTE);
        // Route mode has to be on before these presses, as they pick the route's two ends. Calling
        // the handler directly also lets a point outside the window be picked.
        View()->OnLButtonDown(0, CPoint(a->m_x, a->m_y));
        View()->OnLButtonDown(0, CPoint(d->m_x, d->m_y));
        EXPECT_TRUE(View()->m_animating);
    }

    // A null area stands for the whole network. The check is an EXPECT because gtest's fatal
    // assertions cannot be used in a function that returns a value; after a failed export the path
    // is still returned and the caller's own open fails.
    QString Written(const char* name, QRect area = QRect())
    {
        QString error;
        const QString path = Path(name);
        EXPECT_TRUE(ExportImage(*View(), path, area.isNull() ? WholeNetworkArea(*View()) : area,
                                ImageLook{}, error))
            << error.toStdString();
        return path;
    }

    // Whether any pixel of `area` is dark (text, lines).
    static bool AnyDark(const QImage& image, QRect area)
    {
        // QRect's bottom and right are the last row and column inside it, hence <=. An empty area
        // gives false. The area must lie within the image, since pixel() has no meaningful result
        // outside it.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    return true;
        return false;
    }

    Router* a = nullptr;
    Router* b = nullptr;
    Router* c = nullptr;
    Router* d = nullptr;
};

TEST_F(Export, FormatComesFromTheNamesExtension)
{
    // Letter case does not matter and only the last suffix of the file name counts: a dot in a
    // folder name is ignored, "net.png.txt" is no PNG, and "png" without a dot has no extension at
    // all.
    const std::pair<const char*, std::optional<ImageFormat>> cases[] = {
        {"net.png", ImageFormat::Png},     {"NET.PNG", ImageFormat::Png},
        {"a.b/net.svg", ImageFormat::Svg}, {"net.Pdf", ImageFormat::Pdf},
        {"net.jpg", std::nullopt},         {"net", std::nullopt},
        {"net.png.txt", std::nullopt},     {"png", std::nullopt},
    };
    for (const auto& [name, format] : cases)
        EXPECT_EQ(ImageFormatOf(QString::fromLatin1(name)), format) << name;
}

TEST_F(Export, MenuCommandWritesTheWholeNetworkWithTheRoute)
{
    fileNames.push_back(Path("network")); // no extension: a PNG
    Frame()->OnCommand(ID_FILE_EXPORT_IMAGE);
    ASSERT_EQ(fileFilters.size(), 1u);
    for (const char* pattern : {"*.png", "*.svg", "*.pdf"})
        EXPECT_TRUE(fileFilters[0].contains(pattern)) << pattern;
    const QImage picture(Path("network.png"));
    ASSERT_FALSE(picture.isNull());
    // The picture has one pixel per network unit and starts at the area's top left corner, so a
    // network position becomes a pixel by subtracting area.x() and area.y().
    const QRect area = WholeNetworkArea(*View());
    EXPECT_EQ(picture.size(), area.size());
    // Every router, also the one beyond the window, and the route's last hop out there.
    for (const Router* r : {a, b, c, d})
        EXPECT_NE(picture.pixel(r->m_x - area.x(), r->m_y - area.y()) & 0xFFFFFF, kWhite)
            << r->m_name;
    // Halfway between C (200, 260) and Far (1500, 900) is (850, 580), clear of both router
    // pictures, so only the link and the route can colour it.
    const QPoint middle((c->m_x + d->m_x) / 2 - area.x(), (c->m_y + d->m_y) / 2 - area.y());
    // Drawn smoothly, the route's green mixes with the link's black line over it.
    bool green = false;
    // Seven rows around the middle are searched, because smoothing and the black link leave it
    // open which row shows green best. White, grey and black have equal channels and give a
    // difference of 0, so they cannot pass the limit of 80.
    for (int dy = -3; dy <= 3; ++dy) {
        const QColor colour = picture.pixelColor(middle.x(), middle.y() + dy);
        green = green || colour.green() - std::max(colour.red(), colour.blue()) > 80;
    }
    EXPECT_TRUE(green) << "the route on show";
    // The endpoints keep their red rings; the window's own state is untouched.
    EXPECT_TRUE(View()->m_animating);
    EXPECT_TRUE(messages.empty());

    // A name of another kind is refused with a message and writes nothing.
    fileNames.push_back(Path("network.jpg"));
    Frame()->OnCommand(ID_FILE_EXPORT_IMAGE);
    // The whole list is compared, which also proves that the successful export before it left no
    // message.
    EXPECT_EQ(messages,
              std::vector<QString>{"Gambar hanya dapat disimpan sebagai .png, .svg atau .pdf."});
    EXPECT_FALSE(QFile::exists(Path("network.jpg")));
    // A place that cannot be written says so.
    fileNames.push_back(Path("missing/network.svg"));
    Frame()->OnCommand(ID_FILE_EXPORT_IMAGE);
    // Fatal, because the next line reads the second message. Only its beginning is compared there.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].startsWith("Gambar tidak dapat disimpan ke"));
}

TEST_F(Export, SvgParsesAndDrawsWithVectors)
{
    // Names are off at first and this call toggles them, so it has to come before the export for
    // the text elements to exist.
    View()->OnRouterNames();
    QFile file(Written("network.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int images = 0;
    int strokes = 0;
    QStringList texts;
    QString viewBox;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The name is a view into the reader's own data and is valid only until the next read. The
        // text branch reads on to the closing tag, but by then the comparisons are done; it
        // includes child elements so that nested markup inside a text does not count as an error.
        const QStringView name = xml.name();
        if (name == QLatin1String("svg"))
            viewBox = xml.attributes().value("viewBox").toString();
        else if (name == QLatin1String("image"))
            ++images;
        else if (name == QLatin1String("path") || name == QLatin1String("polyline") ||
                 name == QLatin1String("line"))
            ++strokes;
        else if (name == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    // The loop also ends on a parse error, so the counts below mean something only once this has
    // passed.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    const QRect area = WholeNetworkArea(*View());
    // The view box starts at 0 0 and not at the area's corner: the drawing is shifted as in the
    // PNG.
    EXPECT_EQ(viewBox, QStringLiteral("0 0 %1 %2").arg(area.width()).arg(area.height()));
    EXPECT_EQ(images, 4) << "one picture per router";
    EXPECT_GE(strokes, 1) << "links and route as vectors";
    EXPECT_EQ(texts.size(), 4);
    for (const char* name : {"A", "B", "C", "Far"})
        EXPECT_TRUE(texts.contains(name)) << name;
}

// The content streams of a PDF, inflated.
QByteArray PdfContent(const QByteArray& pdf)
{
    QByteArray content;
    qsizetype at = 0;
    // Plain text search, no PDF parser: it goes from one "stream" keyword to the next and appends
    // what lies between it and "endstream". Streams of any kind are taken, so picture or font data
    // may end up beside the drawing operators.
    while ((at = pdf.indexOf("stream", at)) >= 0) {
        // "endstream" contains the keyword too; such a hit is stepped over by its six letters.
        if (at >= 3 && pdf.mid(at - 3, 3) == "end") {
            at += 6;
            continue;
        }
        qsizetype start = at + 6;
        while (start < pdf.size() && (pdf[start] == '\r' || pdf[start] == '\n'))
            ++start;
        // Without an end marker the data is cut off, and what was gathered so far is returned.
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        const qsizetype dictionary = pdf.lastIndexOf("<<", at);
        // The text from the nearest "<<" before the keyword tells whether the data is deflated.
        // The size put in front, hex 01000000, is 16777216 bytes. Data that cannot be inflated
        // gives an empty array and so adds nothing.
        if (pdf.mid(dictionary, at - dictionary).contains("/FlateDecode")) {
            // qUncompress wants the expected size first, big-endian; any size large enough
            // will do.
            content += qUncompress(QByteArray::fromHex("01000000") + pdf.mid(start, end - start));
        } else {
            content += pdf.mid(start, end - start);
        }
        // Nine is the length of "endstream", so the search goes on behind it.
        at = end + 9;
    }
    return content;
}

TEST_F(Export, PdfDrawsLinesAsPathsAndSharesTheRouterPictures)
{
    QFile file(Written("network.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const QByteArray content = PdfContent(pdf);
    // Path construction (moveto, lineto) and stroking operators.
    const QRegularExpression moveLine(
        QStringLiteral(R"(-?[\d.]+ -?[\d.]+ m\s+-?[\d.]+ -?[\d.]+ l\s)"));
    // A piece such as "100 100 m 300 100 l " matches. Latin-1 turns each byte into one character,
    // so binary data in the content does not upset the conversion.
    EXPECT_TRUE(moveLine.match(QString::fromLatin1(content)).hasMatch());
    EXPECT_TRUE(content.contains("\nS\n") || content.contains(" S\n") || content.contains("S\n"));
    // Three looks of routers (normal, on the route, end of the route): at most three pictures.
    const qsizetype pictures = pdf.count("/Subtype /Image");
    EXPECT_GE(pictures, 1);
    // A PDF keeps a picture's transparency as an image object of its own, so three looks may count
    // as six. Four routers with a pair each would give eight and fail.
    EXPECT_LE(pictures, 3 * 2) << "pictures are shared, not one per router";
}

TEST_F(Export, RouterNamesAreOffUntilChosenThenDrawnPrintedAndRemembered)
{
    Frame()->OnCommand(ID_ROUTE); // route mode off: plain routers
    Frame()->resize(400, 300);
    QCoreApplication::processEvents();
    // The router picture covers 19 units above A's centre to 19 below, so with A at (100, 100)
    // this box, from y 121 to 134, starts just beneath it and sees only the name.
    const QRect underA(a->m_x - 15, a->m_y + 21, 30, 14);
    EXPECT_FALSE(UpdatedAction(ID_VIEW_ROUTER_NAMES)->isChecked());
    EXPECT_FALSE(AnyDark(Render(), underA));

    Frame()->OnCommand(ID_VIEW_ROUTER_NAMES);
    EXPECT_TRUE(UpdatedAction(ID_VIEW_ROUTER_NAMES)->isChecked());
    EXPECT_TRUE(AnyDark(Render(), underA)) << "the name under the router";
    const QImage printed = Render(true);
    // The same box in printer pixels: (85, 121) with size 30 x 14 becomes (850, 1210) with size
    // 300 x 140.
    EXPECT_TRUE(AnyDark(printed, QRect(underA.topLeft() * 10, underA.size() * 10)));
    EXPECT_TRUE(QSettings(QStringLiteral("Local AppWizard-Generated Applications"),
                          QStringLiteral("Velun"))
                    .value("Settings/RouterNames")
                    .toBool());

    // Zoomed, the names grow with the routers.
    View()->m_viewport.ZoomAt(1.5, QPointF(0, 0));
    const QImage zoomed = Render();
    // A point 28 below A is the middle of the box used above. It is mapped through the viewport,
    // and a larger box of 40 x 16 is laid around it.
    const QPointF under = View()->m_viewport.NetworkToWindow().map(QPointF(a->m_x, a->m_y + 28));
    EXPECT_TRUE(AnyDark(zoomed, QRect(under.toPoint() - QPoint(20, 8), QSize(40, 16))));

    // Both values are carried over a restart, since a setting that is only ever stored as on would
    // pass the first half.
    Restart();
    EXPECT_TRUE(View()->m_showNames);
    Frame()->OnCommand(ID_VIEW_ROUTER_NAMES);
    Restart();
    EXPECT_FALSE(View()->m_showNames);
}

TEST_F(Export, PrintingAZoomedCanvasPrintsWhatTheWindowShows)
{
    Frame()->resize(320, 260);
    QCoreApplication::processEvents();
    Frame()->OnCommand(ID_ROUTE);
    Viewport& port = View()->m_viewport;
    port.ZoomAt(2.0, QPointF(0, 0));
    port.SetScroll(QPoint(120, 140));
    View()->Redraw();
    const QImage printed = Render(true);
    // Fatal, because all positions below rely on the factor of ten.
    ASSERT_EQ(printed.size(), View()->size() * 10);
    // Router A's printing picture, large, where the window shows it; white around it.
    const QRectF picture =
        port.NetworkToWindow().mapRect(QRectF(a->m_x - 19, a->m_y - 19, 39, 38));
    // At zoom 2 the 39 x 38 picture takes 78 x 76 window pixels, thus 780 x 760 printed ones.
    const QRect printedPicture(picture.topLeft().toPoint() * 10, picture.size().toSize() * 10);
    EXPECT_TRUE(AnyDark(printed, printedPicture.adjusted(0, 0, 0, -printedPicture.height() / 2)));
    // The box below starts 20 printed pixels under the picture and is cut to the image, so that no
    // pixel outside it is read.
    EXPECT_FALSE(AnyDark(
        printed,
        printedPicture.translated(0, printedPicture.height() + 20).intersected(printed.rect())));
    // The link from A to B runs as a vector line ten times the zoomed width.
    const QPointF link = port.NetworkToWindow().map(QPointF(a->m_x + 60.5, a->m_y + 0.5)) * 10;
    int dark = 0;
    for (int dy = -30; dy <= 30; ++dy)
        dark += qGray(printed.pixel(link.toPoint() + QPoint(0, dy))) < 100;
    // One unit at zoom 2 and ten printer pixels gives 20 dark rows; four either way are allowed
    // for smoothing and rounding.
    EXPECT_GE(dark, 16);
    EXPECT_LE(dark, 24);
}

} // namespace
