// The zoomed and scrolled canvas: every mouse behaviour in network coordinates, fitting the
// network, the zoom commands, wheel, middle-button panning, scrolling at the edge, and the
// unscaled canvas coming back pixel for pixel.
#include "../support/ModalDriver.h"
#include "ViewHarness.h"

#include "framework/CStatusBar.h"
#include "view/CanvasNavigator.h"

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

namespace {

class Zoom : public ViewHarness {
public:
    void SetUp() override
    {
        ViewHarness::SetUp();
        a = Add("A", 100, 100);
        b = Add("B", 300, 100);
        c = Add("C", 100, 300);
        Add("E", 700, 450);
        Join(a, b, 10);
    }

    Viewport& Port() const { return View()->m_viewport; }

    // Zoom and scroll as given, drawn.
    void Show(double zoom, QPoint scroll)
    {
        Port().ZoomAt(zoom, QPointF(0, 0));
        Port().SetScroll(scroll);
        View()->Redraw();
    }

    // The window pixel that holds a network point's centre, worked out here from the zoom and
    // scroll rather than asked of the viewport.
    QPoint At(int x, int y) const
    {
        const double zoom = Port().Zoom();
        const QPoint scroll = Port().Scroll();
        return QPoint(static_cast<int>(std::floor((x + 0.5) * zoom)) - scroll.x(),
                      static_cast<int>(std::floor((y + 0.5) * zoom)) - scroll.y());
    }

    QString ZoomPane() const
    {
        return Frame()->m_statusBar.GetPaneText(
            Frame()->m_statusBar.CommandToIndex(ID_INDICATOR_ZOOM));
    }

    void Wheel(QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWheelEvent wheel(QPointF(at), QPointF(View()->mapToGlobal(at)), QPoint(), angle,
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(View(), &wheel);
    }

    Router* a = nullptr;
    Router* b = nullptr;
    Router* c = nullptr;
    ModalDriver driver;
};

// Real clicks on the canvas, at points chosen in network coordinates: the object found is
// the model's first match there, whatever the zoom and scroll. Points are odd so that at half
// size, where a window pixel holds two network points, the pixel's centre falls on them.
TEST_F(Zoom, ClicksFindTheObjectUnderThePointerAtAnyZoomAndScroll)
{
    const Link* ab = Net().m_links.FindLink(a, b);
    struct Case {
        double zoom;
        QPoint scroll;
        CPoint point;
        const NetworkObject* expected;
    };
    const QPoint none(0, 0);
    const std::vector<Case> cases = {
        {1.0, none, {119, 81}, a},
        {1.0, none, {121, 81}, nullptr},
        {1.0, none, {201, 109}, ab},
        {1.0, {40, 25}, {119, 119}, a},
        {1.0, {40, 25}, {201, 111}, nullptr},
        {2.0, {50, 30}, {81, 81}, a},
        {2.0, {50, 30}, {121, 81}, nullptr},
        {2.0, {50, 30}, {201, 91}, ab},
        {2.0, {50, 300}, {101, 301}, c},
        {3.0, {400, 90}, {319, 119}, b},
        {3.0, {400, 90}, {281, 81}, b},
        {3.0, {400, 90}, {279, 101}, ab},
        {0.5, {-20, -10}, {119, 119}, a},
        {0.5, {-20, -10}, {201, 101}, ab},
        {0.5, {-20, -10}, {201, 201}, nullptr},
        {0.25, {0, 0}, {98, 298}, c},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << "zoom " << k.zoom << " scroll " << k.scroll.x() << "," << k.scroll.y()
                     << " point " << k.point.x << "," << k.point.y);
        Show(k.zoom, k.scroll);
        ASSERT_EQ(Port().Scroll(), k.scroll);
        QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, At(k.point.x, k.point.y));
        EXPECT_EQ(View()->m_selected, k.expected);
        EXPECT_EQ(Port().ToNetwork(At(k.point.x, k.point.y)), k.point);
    }
}

TEST_F(Zoom, EditingWorksInNetworkCoordinates)
{
    Show(2.0, QPoint(60, 160));

    // Dragging a router puts its centre on the network point under the pointer.
    QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, At(a->m_x + 5, a->m_y));
    ASSERT_EQ(View()->m_selected, a);
    QTest::mouseMove(View(), At(181, 251));
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, At(181, 251));
    EXPECT_EQ(CPoint(a->m_x, a->m_y), CPoint(181, 251));

    // The hover label names what is under the pointer.
    QTest::mouseMove(View(), At(b->m_x + 17, b->m_y - 17));
    EXPECT_EQ(Frame()->GetMessageText(), "B");
    EXPECT_EQ(View()->m_hoverPos, CPoint(b->m_x + 17, b->m_y - 17));

    // A router is added where the click is.
    Frame()->OnCommand(ID_ADD_ROUTER);
    driver.Then(ModalDriver::Type({{IDC_NAME, "D"}}));
    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, At(331, 231));
    Router* d = Net().FindRouterByName("D");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(CPoint(d->m_x, d->m_y), CPoint(331, 231));
    Frame()->OnCommand(ID_ADD_ROUTER);

    // A link from C to D with two clicks; the band snaps to D's centre.
    Frame()->OnCommand(ID_ADD_LINK);
    QTest::mouseMove(View(), At(c->m_x + 3, c->m_y));
    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, At(c->m_x + 3, c->m_y));
    QTest::mouseMove(View(), At(d->m_x - 9, d->m_y + 9));
    EXPECT_EQ(View()->m_bandEnd, CPoint(d->m_x, d->m_y));
    driver.Then(ModalDriver::Ok());
    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, At(d->m_x - 9, d->m_y + 9));
    EXPECT_NE(Net().m_links.FindLink(c, d), nullptr);
    Frame()->OnCommand(ID_ADD_LINK);

    // A double click opens the properties of the router there.
    QString caption;
    driver.Then([&](CDialog& dialog) {
        caption = dialog.windowTitle();
        dialog.reject();
    });
    // As the window system sends it: a click, then the second press as a double click.
    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, At(d->m_x + 11, d->m_y + 11));
    QTest::mouseDClick(View(), Qt::LeftButton, Qt::NoModifier, At(d->m_x + 11, d->m_y + 11));
    EXPECT_EQ(caption, "Properti Router");
    EXPECT_EQ(View()->m_selected, d);
}

TEST_F(Zoom, RouteAndPacketAtAZoomedScale)
{
    Show(2.0, QPoint(100, 100));
    Frame()->OnCommand(ID_ROUTE);
    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, At(a->m_x, a->m_y));
    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, At(b->m_x, b->m_y));
    ASSERT_TRUE(View()->m_animating);
    // The route between them is green, the ends have red rings.
    const QImage& window = View()->WindowSurface();
    const QPoint middle = At(200, 100);
    EXPECT_EQ(window.pixel(middle.x(), middle.y() - 2) & 0xFFFFFF, kGreen);
    const QImage before = window.copy();
    View()->OnTimer(ID_TIMER_ANIMATION);
    const QPoint packet = At(View()->m_packetPos.x, View()->m_packetPos.y);
    EXPECT_EQ(window.pixel(packet) & 0xFFFFFF, kWhite) << "the packet's white inside";
    EXPECT_EQ(window.pixel(packet.x() - 11, packet.y()) & 0xFFFFFF, kBlack) << "its outline";
    // Only the packet changed the window.
    int changed = 0;
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x)
            changed += window.pixel(x, y) != before.pixel(x, y);
    EXPECT_GT(changed, 0);
    EXPECT_LE(changed, 22 * 22);
}

TEST_F(Zoom, FittingShowsEveryRouter)
{
    struct Case {
        const char* what;
        std::vector<CPoint> routers;
        QSize frame;
    };
    const Case cases[] = {
        {"spread far", {{-1000, -500}, {9000, 6000}, {4000, 200}}, QSize(800, 600)},
        {"wide and flat", {{0, 0}, {5000, 40}}, QSize(640, 480)},
        {"tall and narrow", {{10, 10}, {40, 3000}}, QSize(800, 600)},
        {"one router", {{5000, 7000}}, QSize(800, 600)},
        {"a small cluster", {{300, 300}, {340, 330}}, QSize(1000, 700)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Net().RemoveAll();
        std::vector<Router*> routers;
        for (const CPoint& p : k.routers)
            routers.push_back(Add(("R" + std::to_string(routers.size())).c_str(), p.x, p.y));
        Frame()->resize(k.frame);
        QCoreApplication::processEvents();
        Frame()->OnCommand(ID_ZOOM_FIT);
        const QRectF window(QPointF(0, 0), QSizeF(Port().WindowSize()));
        for (const Router* r : routers) {
            const QRectF picture =
                Port().NetworkToWindow().mapRect(QRectF(r->m_x - 19, r->m_y - 19, 39, 38));
            EXPECT_TRUE(window.contains(picture)) << r->m_name;
            const CPoint centre = Port().ToWindowPixel(CPoint(r->m_x, r->m_y));
            EXPECT_NE(View()->WindowSurface().pixel(centre.x, centre.y) & 0xFFFFFF, kWhite)
                << r->m_name << " is drawn";
        }
        EXPECT_GE(Port().Zoom(), Viewport::kMinZoom);
        EXPECT_LE(Port().Zoom(), Viewport::kMaxZoom);
        // Nothing to scroll to: the fitted network needs no scroll bars.
        for (QScrollBar* bar : View()->findChildren<QScrollBar*>())
            EXPECT_FALSE(bar->isVisible());
    }
}

TEST_F(Zoom, CommandsStepTheZoomAndShowItInTheStatusBar)
{
    View()->Redraw();
    EXPECT_EQ(ZoomPane(), "100 %");
    const std::pair<UINT, const char*> steps[] = {
        {ID_ZOOM_IN, "125 %"},     {ID_ZOOM_IN, "150 %"}, {ID_ZOOM_OUT, "125 %"},
        {ID_ZOOM_ACTUAL, "100 %"}, {ID_ZOOM_OUT, "75 %"}, {ID_ZOOM_OUT, "67 %"},
    };
    for (const auto& [command, shown] : steps) {
        Frame()->OnCommand(command);
        EXPECT_EQ(ZoomPane(), shown);
    }
    // The limits: 5 % and 800 %, where the commands grey out.
    for (int i = 0; i < 30; ++i)
        Frame()->OnCommand(ID_ZOOM_OUT);
    EXPECT_EQ(Port().Zoom(), Viewport::kMinZoom);
    EXPECT_EQ(ZoomPane(), "5 %");
    EXPECT_FALSE(UpdatedAction(ID_ZOOM_OUT)->isEnabled());
    for (int i = 0; i < 30; ++i)
        Frame()->OnCommand(ID_ZOOM_IN);
    EXPECT_EQ(Port().Zoom(), Viewport::kMaxZoom);
    EXPECT_EQ(ZoomPane(), "800 %");
    EXPECT_FALSE(UpdatedAction(ID_ZOOM_IN)->isEnabled());
    EXPECT_TRUE(UpdatedAction(ID_ZOOM_OUT)->isEnabled());

    // Each command has its prompt for the status bar.
    for (UINT id : {ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_ACTUAL, ID_ZOOM_FIT, ID_VIEW_ROUTER_NAMES,
                    ID_FILE_EXPORT_IMAGE}) {
        Frame()->CommandAction(id)->showStatusText(Frame());
        EXPECT_FALSE(Frame()->GetMessageText().trimmed().isEmpty()) << id;
    }
}

TEST_F(Zoom, ActualSizeBringsBackTheUnscaledCanvasPixelForPixel)
{
    View()->m_selected = b;
    const QImage unscaled = Render();
    for (UINT id : {ID_ZOOM_IN, ID_ZOOM_IN, ID_ZOOM_FIT, ID_ZOOM_OUT})
        Frame()->OnCommand(id);
    EXPECT_NE(Render(), unscaled);
    Frame()->OnCommand(ID_ZOOM_ACTUAL);
    EXPECT_TRUE(Port().IsUnscaled());
    EXPECT_EQ(Render(), unscaled);
}

TEST_F(Zoom, WheelScrollsAndZoomsAboutThePointer)
{
    Show(2.0, QPoint(200, 200));
    const QPoint start = Port().Scroll();
    Wheel(QPoint(300, 200), QPoint(0, -120));
    EXPECT_EQ(Port().Scroll(), start + QPoint(0, 60)) << "down one notch";
    Wheel(QPoint(300, 200), QPoint(0, -120), Qt::ShiftModifier);
    EXPECT_EQ(Port().Scroll(), start + QPoint(60, 60)) << "with Shift, sideways";
    Wheel(QPoint(300, 200), QPoint(0, 120));
    EXPECT_EQ(Port().Scroll(), start + QPoint(60, 0));

    // With Ctrl the zoom changes a step and the point under the pointer stays there.
    const CPoint under = Port().ToNetwork(QPointF(250, 150));
    Wheel(QPoint(250, 150), QPoint(0, 120), Qt::ControlModifier);
    EXPECT_EQ(Port().Zoom(), 3.0);
    EXPECT_LE(std::abs(Port().ToNetwork(QPointF(250, 150)).x - under.x), 1);
    EXPECT_LE(std::abs(Port().ToNetwork(QPointF(250, 150)).y - under.y), 1);
    Wheel(QPoint(250, 150), QPoint(0, -60), Qt::ControlModifier);
    EXPECT_EQ(Port().Zoom(), 3.0) << "half a notch is not a step yet";
    Wheel(QPoint(250, 150), QPoint(0, -60), Qt::ControlModifier);
    EXPECT_EQ(Port().Zoom(), 2.0);
}

TEST_F(Zoom, MiddleButtonDragsTheCanvas)
{
    Show(3.0, QPoint(300, 300));
    QTest::mousePress(View(), Qt::MiddleButton, Qt::NoModifier, QPoint(300, 300));
    QTest::mouseMove(View(), QPoint(200, 250));
    QTest::mouseRelease(View(), Qt::MiddleButton, Qt::NoModifier, QPoint(200, 250));
    EXPECT_EQ(Port().Scroll(), QPoint(400, 350));
    EXPECT_EQ(View()->m_selected, nullptr) << "panning selects nothing";
}

TEST_F(Zoom, DraggingARouterToTheEdgeScrolls)
{
    const int right = View()->width() - 1;
    QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, QPoint(a->m_x, a->m_y));
    ASSERT_EQ(View()->m_selected, a);
    QTest::mouseMove(View(), QPoint(right - 4, a->m_y));
    QTest::qWait(400);
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, QPoint(right - 4, a->m_y));
    EXPECT_GT(Port().Scroll().x(), 0);
    EXPECT_GT(a->m_x, right) << "the router went along beyond the first window";
    EXPECT_EQ(Port().ToNetwork(QPointF(right - 4, a->m_y)).x, a->m_x);
}

TEST_F(Zoom, StretchingTheRubberBandToTheEdgeScrolls)
{
    Show(2.0, QPoint(150, 150));
    Frame()->OnCommand(ID_ADD_LINK);
    QTest::mouseMove(View(), At(a->m_x, a->m_y));
    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, At(a->m_x, a->m_y));
    ASSERT_EQ(View()->m_linkStart, a);
    const QPoint edge(300, Port().WindowSize().height() - 3);
    QTest::mouseMove(View(), edge);
    const CPoint first = View()->m_bandEnd;
    QTest::qWait(300);
    EXPECT_GT(Port().Scroll().y(), 150);
    EXPECT_GT(View()->m_bandEnd.y, first.y) << "the band's end goes along";
    EXPECT_EQ(View()->m_bandEnd, Port().ToNetwork(edge));
    // Off the edge the scrolling stops.
    QTest::mouseMove(View(), QPoint(300, 200));
    const QPoint stopped = Port().Scroll();
    QTest::qWait(150);
    EXPECT_EQ(Port().Scroll(), stopped);
}

TEST_F(Zoom, NewDocumentKeepsTheZoomAndScrollsHome)
{
    Show(2.0, QPoint(300, 200));
    Doc()->SetModifiedFlag(FALSE);
    app->OpenDocumentFile(QString());
    EXPECT_EQ(Port().Zoom(), 2.0);
    EXPECT_EQ(Port().Scroll(), QPoint(0, 0));
}

} // namespace
