/*
 * Turns a network file into a PNG, SVG or PDF picture of the canvas. The arguments are parsed
 * first, then the network is loaded, links and routers are taken down, and the selection and route
 * are looked up in what remains. These go into a SceneState, from which one scene is built for all
 * formats. PNG is painted into an image and encoded in memory, while the other formats are handed
 * to their own writer. Wrong usage gives status 2, and failures of loading, lookup or writing give
 * 1.
 */
#include "RenderCommand.h"

#include "CliContext.h"
#include "CliText.h"

#include "document/NetworkFile.h"
#include "framework/gdi/CDC.h"
#include "model/Network.h"
#include "model/RouteWalk.h"
#include "view/CanvasScene.h"
#include "view/DrawingResources.h"
#include "view/ExactScenePainter.h"
#include "view/ImageExport.h"
#include "view/RouterSprites.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Filled by Parse, except that width and height are replaced later by the size of the whole
// network when no --size was given.
struct RenderOptions {
    std::string file;
    std::string output;
    // Without --size, the whole network, at least 800 by 600.
    bool sized = false;
    int width = 800;
    int height = 600;
    std::optional<std::pair<std::string, std::string>> route;
    std::optional<std::string> select;
    bool print = false;
    bool names = false;
    // --down as given, each a router NAME or a link A-B.
    std::vector<std::string> down;
    ImageFormat format = ImageFormat::Png;
};

// Splits at the first 'x', so "800x600" gives 800 and 600, while "1x2x3" fails because "2x3" is
// not all digits. The width may already be stored when the height is refused, so the results count
// only when this returns true.
bool ParseSize(std::string_view text, int& width, int& height)
{
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    const auto number = [](std::string_view digits, int& value) {
        // Five digits are enough for 10000 and keep the sum at 99999 or less, so it cannot
        // overflow an int. Signs and spaces are refused by the digit test below.
        if (digits.empty() || digits.size() > 5)
            return false;
        value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
        }
        return value >= 1 && value <= 10000;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

constexpr const char* kTooLarge =
    "the picture would be larger than 32767 pixels a side; choose a smaller --size";

// Printing draws ten times larger; PNG pictures beyond 32767 pixels a side cannot be drawn.
bool TooLarge(const RenderOptions& options)
{
    // Computed as long long because the size of a whole network is not held to the 10000 of
    // --size. When printing, a side of 3276 gives 32760 and passes, while 3277 gives 32770 and
    // does not.
    const long long scale = options.print ? 10 : 1;
    return options.format == ImageFormat::Png &&
           (options.width * scale > 32767 || options.height * scale > 32767);
}

// Returns an error text for wrong usage, empty when the arguments are fine.
std::string Parse(std::span<const std::string_view> args, RenderOptions& options)
{
    std::vector<std::string_view> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--size") {
            // The increment steps over the value, so the loop does not read it again as an
            // argument of its own.
            if (i + 1 >= args.size() || !ParseSize(args[++i], options.width, options.height))
                return "--size takes WIDTHxHEIGHT, each from 1 to 10000";
            options.sized = true;
        } else if (a == "--route") {
            if (i + 2 >= args.size())
                return "--route takes two router names";
            options.route = std::make_pair(std::string(args[i + 1]), std::string(args[i + 2]));
            i += 2;
        } else if (a == "--select") {
            if (i + 1 >= args.size())
                return "--select takes a router name or a link as A-B";
            options.select = std::string(args[++i]);
        } else if (a == "--down" || a.starts_with("--down=")) {
            if (a == "--down" && i + 1 >= args.size())
                return "--down takes a router name or a link as A-B";
            // The 7 is the length of "--down=", so "--down=R1" yields "R1". The option may be
            // repeated, and each use adds a name.
            options.down.emplace_back(a == "--down" ? args[++i] : a.substr(7));
        } else if (a == "--print") {
            options.print = true;
        } else if (a == "--names") {
            options.names = true;
        } else if (a.starts_with("--")) {
            // Must follow the known options. A lone "-" has only one dash, so it passes on to the
            // positional arguments.
            return "unknown option " + std::string(a);
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2)
        return "render takes FILE and OUT.png, OUT.svg or OUT.pdf";
    // "-", standard output, takes a PNG picture.
    const std::optional<ImageFormat> format =
        IsStandardOutput(positional[1])
            ? ImageFormat::Png
            : ImageFormatOf(QFile::decodeName(
                  QByteArray(positional[1].data(), static_cast<qsizetype>(positional[1].size()))));
    if (!format)
        return "cannot tell the picture format of \"" + std::string(positional[1]) +
               "\": the name must end in .png, .svg or .pdf";
    options.format = *format;
    // Catches a --size that is too large before any file is read. Without --size this sees only
    // the 800 by 600 default, and the real size is tested again once the network is known.
    if (TooLarge(options))
        return kTooLarge;
    options.file = positional[0];
    options.output = positional[1];
    return {};
}

// Qt's drawing of text needs a QGuiApplication; it runs on the offscreen platform, which
// needs no display, made once per process.
void EnsureGuiApplication()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        return;
    // Qt's notes about the session (no runtime folder and the like) are no business of a
    // command-line tool's output; fatal messages still end the program.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // must be static like the application itself.
    static int argc = 3;
    static char name[] = "velun-cli";
    static char platformSwitch[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, platformSwitch, platform, nullptr};
    static QGuiApplication application(argc, argv);
}

// The canvas's picture of `area` drawn pixel for pixel, ten times larger when printing.
QImage DrawExact(DrawingResources& resources, const CanvasScene& scene, const QRect& area,
                 bool print)
{
    const int scale = print ? 10 : 1;
    QImage picture(area.width() * scale, area.height() * scale, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    picture.fill(Qt::white);
    CDC target;
    target.AttachImage(&picture);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&target, area.width(), area.height());
    CDC buffer;
    buffer.CreateCompatibleDC(&target);
    buffer.SelectObject(&bitmap);
    // The painter gets the plain size of the area even when printing; the copy that follows does
    // the enlarging, so 800 by 600 ends as 8000 by 6000.
    ExactScenePainter(resources).Paint(buffer, &target, scene, area.topLeft(), area.size());
    if (print)
        target.StretchBlt(0, 0, picture.width(), picture.height(), &buffer, 0, 0, area.width(),
                          area.height(), SRCCOPY);
    else
        target.BitBlt(0, 0, area.width(), area.height(), &buffer, 0, 0, SRCCOPY);
    buffer.DeleteDC();
    return picture;
}

} // namespace

int RenderCommand(std::span<const std::string_view> args, CliContext& c)
{
    std::ostream& err = c.err;
    RenderOptions options;
    if (const std::string usage = Parse(args, options); !usage.empty()) {
        err << "velun-cli: " << usage << '\n';
        return 2;
    }

    EnsureGuiApplication();
    DrawingResources resources;
    resources.LoadPictures();

    // The network is given a pointer to the resources, so it is declared after them and destroyed
    // before them.
    Network network(&resources);
    if (!LoadInput(c, options.file, network))
        return 1;

    // TakeDown reads the names and the usage text from the context, whereas this command parses
    // its own options, so both are copied over first.
    c.down = options.down;
    c.usage = "See velun-cli render --help.\n";
    // Done before the route is checked and the scene is built, so that both see what is down.
    if (const int status = TakeDown(c, options.file, network); status != 0)
        return status;

    SceneState state;
    state.names = options.names;
    state.printing = options.print;
    // Prints the message itself when the name is unknown, so a null result needs no further
    // report.
    const auto named = [&](const std::string& name) {
        return FindNamedRouter(network, name, options.file, err);
    };
    if (options.select) {
        // Looked up without `named`, because a link such as "R1-R2" is no router name and must not
        // cause an error message at this point.
        if (Router* router = network.FindRouterByName(*options.select)) {
            state.selected = router;
        } else {
            const auto dash = options.select->find('-');
            Router* a =
                dash == std::string::npos ? nullptr : named(options.select->substr(0, dash));
            Router* b = a ? named(options.select->substr(dash + 1)) : nullptr;
            Link* link = b ? network.m_links.FindLink(a, b) : nullptr;
            // One message comes out for each way to fail. Without a dash, `named` is called just
            // for its message; with an unknown end it has already spoken; with both ends known,
            // only the missing link is left to report.
            if (link == nullptr) {
                if (dash == std::string::npos)
                    named(*options.select);
                else if (b != nullptr)
                    err << "velun-cli: no link between \"" << a->m_name << "\" and \"" << b->m_name
                        << "\" in " << options.file << '\n';
                return 1;
            }
            state.selected = link;
        }
    }
    if (options.route) {
        Router* from = named(options.route->first);
        // The second name is looked up only when the first was found, so two wrong names give one
        // message.
        Router* to = from ? named(options.route->second) : nullptr;
        if (to == nullptr)
            return 1;
        if (!HasRoute(network, from, to)) {
            err << kNoRouteMessage << '\n';
            return 1;
        }
        state.routeMode = true;
        state.routeFrom = from;
        state.routeTo = to;
    }

    // The canvas at 100 % with the scroll bars at home, as large as asked, or the whole
    // network and at least the window's usual size.
    QRect area(0, 0, options.width, options.height);
    // The union keeps the default area inside the picture and can move its corner to negative
    // coordinates. A network area of 1000 by 500 at (-50, -20) joined with 800 by 600 at the
    // origin gives 1000 by 620 at (-50, -20).
    if (!options.sized) {
        const QRect whole = WholeNetworkArea(network, &resources, options.names, area.size());
        area = area.united(whole);
        // Stored back because TooLarge measures the options, not the area.
        options.width = area.width();
        options.height = area.height();
        if (TooLarge(options)) {
            err << "velun-cli: " << kTooLarge << '\n';
            return 2;
        }
    }
    CanvasScene scene = BuildScene(network, state, &resources);

    if (options.format != ImageFormat::Png) {
        // The same canvas as lines and text, the printing look with --print.
        QString error;
        RouterSprites sprites;
        // The writer opens the output by name, which works because Parse gives standard output the
        // PNG format, so it never comes here.
        if (!ImageWriterFor(options.format)->Write(options.output, scene, area, sprites, error)) {
            err << QFile::encodeName(error).constData() << '\n';
            return 1;
        }
        return 0;
    }

    const QImage picture = DrawExact(resources, scene, area, options.print);

    // Encoding into memory first lets WriteOutput treat a file and standard output alike, with the
    // same error messages as the other commands.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return WriteOutput(c, options.output,
                       std::string_view(png.constData(), static_cast<std::size_t>(png.size())))
               ? 0
               : 1;
}
