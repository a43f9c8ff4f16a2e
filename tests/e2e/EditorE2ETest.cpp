// The editor in a real X window, driven as a person would with xdotool: keys, clicks, the
// dialogs, and what the screen shows. Runs inside its own X server (see CMakeLists.txt).
#include "../support/VlnBytes.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// Runs a command and returns its standard output; empty on failure.
QString RunCommand(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

bool WaitFor(const std::function<bool()>& condition, int milliseconds = 15000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        QThread::msleep(50);
    }
    return condition();
}

// The editor as a running program with its window.
class Editor : public testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("QT_QPA_PLATFORM", "xcb");
        // Leaks inside the X and font libraries at exit are not the program's.
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    // Starts the editor and waits for its window with this title.
    void Launch(const QStringList& arguments, const QString& title)
    {
        program.start(VELUN_PATH, arguments);
        ASSERT_TRUE(program.waitForStarted(10000));
        ASSERT_TRUE(WaitFor([&] { return !FindWindow(title).isEmpty(); }))
            << "no window titled " << title.toStdString();
        window = FindWindow(title);
        Xdo({"windowfocus", "--sync", window});
        QThread::msleep(500);
        const QString shell = RunCommand("xdotool", {"getwindowgeometry", "--shell", window});
        for (const QString& line : shell.split('\n')) {
            if (line.startsWith("X="))
                origin.setX(line.mid(2).toInt());
            else if (line.startsWith("Y="))
                origin.setY(line.mid(2).toInt());
            else if (line.startsWith("WIDTH="))
                size.setWidth(line.mid(6).toInt());
            else if (line.startsWith("HEIGHT="))
                size.setHeight(line.mid(7).toInt());
        }
        FindCanvas();
    }

    static QString FindWindow(const QString& title)
    {
        return RunCommand("xdotool",
                          {"search", "--name", "^" + QRegularExpression::escape(title) + "$"})
            .section('\n', 0, 0);
    }

    static void Xdo(const QStringList& arguments) { RunCommand("xdotool", arguments); }

    // Keys for the main window, or for the window titled `dialog`. Without a window manager
    // nobody hands the focus back when a dialog closes, so each key names its window.
    void Key(const QString& keys, const QString& dialog = QString())
    {
        Xdo({"windowfocus", "--sync", dialog.isEmpty() ? window : FindWindow(dialog)});
        Xdo({"key", "--clearmodifiers", keys});
        QThread::msleep(300);
    }

    void Type(const QString& text, const QString& dialog)
    {
        Xdo({"windowfocus", "--sync", FindWindow(dialog)});
        Xdo({"type", "--delay", "30", text});
        QThread::msleep(200);
    }

    // A point of the canvas, in the canvas's own coordinates.
    void MoveTo(int x, int y)
    {
        Xdo({"mousemove", QString::number(canvas.x() + x), QString::number(canvas.y() + y)});
        QThread::msleep(150);
    }

    void Click(int x, int y, int clicks = 1)
    {
        MoveTo(x, y);
        Xdo({"click", "--repeat", QString::number(clicks), "--delay", "80", "1"});
        QThread::msleep(400);
    }

    QImage Screen() const
    {
        return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
            QImage::Format_RGB32);
    }

    int CountColour(const QImage& image, QRgb colour, QRect area = QRect()) const
    {
        if (area.isNull())
            area = QRect(origin, size);
        area = area.intersected(image.rect());
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += (image.pixel(x, y) & 0xFFFFFF) == colour;
        return count;
    }

    // The canvas is the white area below the toolbar, flush with the window's left edge.
    void FindCanvas()
    {
        const QImage image = Screen();
        const int x = origin.x() + size.width() - 30;
        for (int y = origin.y(); y < origin.y() + size.height() - 60; ++y) {
            int run = 0;
            while (run < 60 && (image.pixel(x, y + run) & 0xFFFFFF) == 0xFFFFFF)
                ++run;
            if (run == 60) {
                canvas = QPoint(origin.x(), y);
                return;
            }
        }
        FAIL() << "no canvas found";
    }

    bool Quit()
    {
        Key("alt+a");
        Key("x");
        return program.waitForFinished(15000) && program.exitStatus() == QProcess::NormalExit &&
               program.exitCode() == 0;
    }

    QTemporaryDir home;
    QProcess program;
    QString window;
    QPoint origin;
    QSize size;
    QPoint canvas;
};

constexpr QRgb kPanelTitle = 0x0080C0;
constexpr QRgb kGreen = 0x00FF00;
constexpr QRgb kRed = 0xFF0000;

TEST_F(Editor, StartsShowsTheHelpPanelAndQuits)
{
    Launch({}, "Untitled - velun");
    EXPECT_EQ(CountColour(Screen(), kPanelTitle), 0);
    Key("F1");
    EXPECT_GT(CountColour(Screen(), kPanelTitle), 500) << "the help panel's title bar";
    Key("F1");
    EXPECT_EQ(CountColour(Screen(), kPanelTitle), 0);
    EXPECT_TRUE(Quit());
}

// On a screen scaled to twice its pixels, the first window still fits on the screen.
TEST_F(Editor, TheFirstWindowFitsAScaledScreen)
{
    QProcessEnvironment env = program.processEnvironment();
    env.insert("QT_SCALE_FACTOR", "2");
    program.setProcessEnvironment(env);
    Launch({}, "Untitled - velun");
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_LE(size.width(), screen.width());
    EXPECT_LE(size.height(), screen.height());
    EXPECT_TRUE(Quit());
}

// A file whose name is not UTF-8, given on the command line as its bytes, opens.
TEST_F(Editor, OpensAFileWhoseNameIsNotUtf8)
{
    const std::string name = home.filePath("netz").toStdString() + "\xfc \xff.vln";
    WriteBytes(name, VlnBytes().I32(1).Router("A", 100, 100).I32(0).Data());
    // Through the shell, so that the name reaches the program as its very bytes.
    program.start("/bin/sh", {"-c", R"sh(exec "$0" "$(printf '%s/netz\374 \377.vln' "$1")")sh",
                              VELUN_PATH, home.path()});
    ASSERT_TRUE(program.waitForStarted(10000));
    const auto opened = [] {
        return !RunCommand("xdotool", {"search", "--name", "^netz.*\\.vln - velun$"}).isEmpty();
    };
    EXPECT_TRUE(WaitFor(opened));
    EXPECT_TRUE(FindWindow("Untitled - velun").isEmpty());
    // QTemporaryDir would not find it by its spoiled name.
    std::remove(name.c_str());
}

TEST_F(Editor, DrawRouteWatchSaveAndCheck)
{
    const QString file = home.filePath("start.vln");
    WriteBytes(file.toStdString(), VlnBytes()
                                       .I32(2)
                                       .Router("B", 400, 100)
                                       .Router("A", 100, 100)
                                       .I32(1)
                                       .Link("A", "B", 100, 10)
                                       .Data());
    Launch({file}, "start.vln - velun");

    // A router through Ctrl+R, a click and the dialog.
    Key("ctrl+r");
    Click(250, 300);
    ASSERT_TRUE(WaitFor([] { return !FindWindow("Tambahkan Router").isEmpty(); }));
    Type("C", "Tambahkan Router");
    Key("Return", "Tambahkan Router");
    ASSERT_TRUE(WaitFor([] { return FindWindow("Tambahkan Router").isEmpty(); }));
    Key("ctrl+r");

    // A link from A to C with two clicks and the dialog's values.
    Key("ctrl+l");
    Click(100, 100);
    Click(250, 300);
    ASSERT_TRUE(WaitFor([] { return !FindWindow("Tambahkan Link").isEmpty(); }));
    Key("Return", "Tambahkan Link");
    ASSERT_TRUE(WaitFor([] { return FindWindow("Tambahkan Link").isEmpty(); }));
    Key("Escape");

    // A route from C to B in route mode, and the packet on its way.
    Key("alt+r");
    Key("r");
    Click(250, 300);
    Click(400, 100);
    const QRect canvasArea(canvas, QSize(500, 400));
    const QImage first = Screen();
    EXPECT_GT(CountColour(first, kGreen, canvasArea), 100) << "the route is drawn";
    EXPECT_GT(CountColour(first, kRed, canvasArea), 100) << "its endpoints are marked";
    // The packet's trip takes 14 ticks of 30 ms; some of several pictures must differ.
    bool moved = false;
    for (int shot = 0; shot < 8 && !moved; ++shot) {
        QThread::msleep(70);
        moved = Screen().copy(canvasArea) != first.copy(canvasArea);
    }
    EXPECT_TRUE(moved) << "the packet moves";
    Key("Escape");

    // The routing table of A through a double click.
    Click(100, 100, 2);
    ASSERT_TRUE(WaitFor([] { return !FindWindow("Properti Router").isEmpty(); }));
    Key("Return", "Properti Router");
    ASSERT_TRUE(WaitFor([] { return FindWindow("Properti Router").isEmpty(); }));

    Key("ctrl+s");
    EXPECT_TRUE(Quit());

    QProcess cli;
    cli.start(VELUN_CLI_PATH, {"list", file});
    ASSERT_TRUE(cli.waitForFinished(10000));
    EXPECT_EQ(cli.exitCode(), 0);
    const QString listing = QString::fromUtf8(cli.readAllStandardOutput());
    EXPECT_TRUE(listing.contains("router\tC\t250\t300")) << listing.toStdString();
    EXPECT_TRUE(listing.contains("link\tA\tC\t10\t128\t0.078125")) << listing.toStdString();
    EXPECT_TRUE(listing.contains("link\tA\tB\t100\t10\t10")) << listing.toStdString();
}

TEST_F(Editor, UndoAndRedoWithTheKeys)
{
    const QString file = home.filePath("undo.vln");
    WriteBytes(file.toStdString(), VlnBytes()
                                       .I32(3)
                                       .Router("C", 250, 300)
                                       .Router("B", 400, 100)
                                       .Router("A", 100, 100)
                                       .I32(2)
                                       .Link("A", "B", 100, 10)
                                       .Link("B", "C", 50, 10)
                                       .Data());
    Launch({file}, "undo.vln - velun");
    // Whether anything is drawn in the router box around a canvas point.
    const auto drawn = [this](int x, int y) {
        const QRect box(canvas + QPoint(x - 19, y - 19), QSize(39, 39));
        return CountColour(Screen(), 0xFFFFFF, box) < 39 * 39 - 100;
    };
    ASSERT_TRUE(drawn(400, 100));

    // B deleted with its links, then back and forth with every key.
    Click(400, 100);
    Key("Delete");
    ASSERT_TRUE(WaitFor([] { return !FindWindow("Konfirmasi").isEmpty(); }));
    Key("Return", "Konfirmasi");
    ASSERT_TRUE(WaitFor([] { return FindWindow("Konfirmasi").isEmpty(); }));
    EXPECT_FALSE(drawn(400, 100));
    Key("ctrl+z");
    EXPECT_TRUE(drawn(400, 100));
    Key("ctrl+y");
    EXPECT_FALSE(drawn(400, 100));
    Key("ctrl+z");
    Key("ctrl+shift+z");
    EXPECT_FALSE(drawn(400, 100));
    Key("ctrl+z");
    EXPECT_TRUE(drawn(400, 100));

    // A dragged in one go, and back with one undo.
    MoveTo(100, 100);
    Xdo({"mousedown", "1"});
    for (const QPoint at : {QPoint(120, 150), QPoint(140, 200), QPoint(150, 250)})
        MoveTo(at.x(), at.y());
    Xdo({"mouseup", "1"});
    EXPECT_TRUE(drawn(150, 250));
    EXPECT_FALSE(drawn(100, 100));
    Key("ctrl+z");
    EXPECT_TRUE(drawn(100, 100));
    EXPECT_FALSE(drawn(150, 250));

    // Back where it was opened: saved as loaded (both lists reversed), and quitting asks
    // nothing.
    Key("ctrl+s");
    EXPECT_EQ(ReadBytes(file.toStdString()), VlnBytes()
                                                 .I32(3)
                                                 .Router("A", 100, 100)
                                                 .Router("B", 400, 100)
                                                 .Router("C", 250, 300)
                                                 .I32(2)
                                                 .Link("B", "C", 50, 10)
                                                 .Link("A", "B", 100, 10)
                                                 .Data());
    Key("ctrl+y");
    Key("ctrl+z");
    EXPECT_TRUE(Quit());
}

// Where the light blue of the router pictures' screens shows within an area; zoomed pictures
// are drawn smoothly, which may shift a colour by a step.
QRect ScreenPixels(const QImage& image, QRect area)
{
    const QColor screen(0x92, 0xCC, 0xFC);
    QRect found;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - screen.red()) + std::abs(c.green() - screen.green()) +
                    std::abs(c.blue() - screen.blue()) <=
                6)
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

TEST_F(Editor, ZoomKeysFitWheelAndADoubleClickWhileZoomed)
{
    const QString file = home.filePath("wide.vln");
    WriteBytes(file.toStdString(), VlnBytes()
                                       .I32(2)
                                       .Router("Far", 1400, 900)
                                       .Router("A", 300, 200)
                                       .I32(1)
                                       .Link("A", "Far", 100, 10)
                                       .Data());
    Launch({file}, "wide.vln - velun");
    // The canvas without the scroll bars and the status bar.
    const QRect area(canvas,
                     QSize(size.width() - 40, origin.y() + size.height() - canvas.y() - 50));

    // Unzoomed, only A shows: its screen exactly where the file puts it.
    const QImage start = Screen();
    const QRect a = ScreenPixels(start, area);
    ASSERT_FALSE(a.isEmpty());
    EXPECT_LT(std::abs(a.center().x() - (canvas.x() + 300)), 12);
    EXPECT_LT(std::abs(a.center().y() - (canvas.y() + 200)), 12);

    // Two steps larger, 150 % about the window's centre, and back to the very same picture.
    Key("ctrl+equal");
    Key("ctrl+plus");
    const QRect zoomed = ScreenPixels(Screen(), area);
    ASSERT_FALSE(zoomed.isEmpty());
    EXPECT_NEAR(zoomed.width(), a.width() * 1.5, 3.0);
    Key("ctrl+0");
    EXPECT_TRUE(Screen().copy(area) == start.copy(area));
    Key("ctrl+equal");
    Key("ctrl+equal");

    // The wheel scrolls down, with Shift sideways; the picture moves the other way.
    Xdo({"mousemove", QString::number(area.center().x()), QString::number(area.center().y())});
    Xdo({"click", "--repeat", "2", "--delay", "100", "5"});
    QThread::msleep(400);
    const QRect scrolled = ScreenPixels(Screen(), area);
    ASSERT_FALSE(scrolled.isEmpty());
    EXPECT_LT(scrolled.top(), zoomed.top() - 40);
    EXPECT_EQ(scrolled.left(), zoomed.left());
    Xdo({"keydown", "shift"});
    Xdo({"click", "5"});
    Xdo({"keyup", "shift"});
    QThread::msleep(400);
    const QRect sideways = ScreenPixels(Screen(), area);
    ASSERT_FALSE(sideways.isEmpty());
    EXPECT_LT(sideways.left(), scrolled.left() - 20);
    EXPECT_EQ(sideways.top(), scrolled.top());

    // A double click on A where it now shows opens its routing table.
    Click(sideways.center().x() - canvas.x(), sideways.center().y() - canvas.y(), 2);
    ASSERT_TRUE(WaitFor([] { return !FindWindow("Properti Router").isEmpty(); }));
    Key("Return", "Properti Router");
    ASSERT_TRUE(WaitFor([] { return FindWindow("Properti Router").isEmpty(); }));

    // The whole network: both routers, one in each half of the window.
    Key("ctrl+shift+h");
    const QImage fitted = Screen();
    const QRect left(canvas, QSize(area.width() / 2, area.height()));
    EXPECT_FALSE(ScreenPixels(fitted, left).isEmpty()) << "A";
    EXPECT_FALSE(ScreenPixels(fitted, left.translated(area.width() / 2, 0)).isEmpty()) << "Far";
    EXPECT_TRUE(Quit());
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
