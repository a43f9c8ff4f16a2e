// What the canvas draws: router masks per state, the route, the selected link, the rubber
// band, the back buffer, the reset flag and printing.
#include "ViewHarness.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QPrinter>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

class Draw : public ViewHarness {
public:
    // The base class creates the application first, since the routers are added to its document's
    // network.
    void SetUp() override
    {
        ViewHarness::SetUp();
        // A triangle: A-B and B-C are fast, A-C slow, so A to C goes through B.
        a = Add("A", 100, 100);
        b = Add("B", 200, 200);
        c = Add("C", 300, 100);
        Join(a, b, 10);
        Join(b, c, 10);
        Join(a, c, 30);
        // D has no links, so it is on no route and its ring stays white in every mask case.
        d = Add("D", 400, 300);
    }
    // Sets the view's fields directly instead of clicking, so no animation starts. The hops are
    // worked out by the next draw. A null `to` stands for a route whose source alone is chosen.
    void ShowRoute(Router* from, Router* to)
    {
        View()->m_routeMode = true;
        View()->m_routeFrom = from;
        View()->m_routeTo = to;
    }
    // Borrowed from the network: a test that empties it or opens a new document must not use them
    // afterwards.
    Router* a = nullptr;
    Router* b = nullptr;
    Router* c = nullptr;
    Router* d = nullptr;
};

TEST_F(Draw, MaskFollowsEachRoutersState)
{
    struct Case {
        const char* what;
        std::function<void(Draw&)> setUp;
        bool printing;
        QRgb ringA, ringB, ringC;
    };
    // Both ends of a route are red and the routers between them green, on screen and in print. The
    // green of a selection is left out in print.
    const Case cases[] = {
        {"nothing special", [](Draw&) {}, false, kWhite, kWhite, kWhite},
        {"selected", [](Draw& t) { t.View()->m_selected = t.a; }, false, kGreen, kWhite, kWhite},
        {"selected, printed", [](Draw& t) { t.View()->m_selected = t.a; }, true, kWhite, kWhite,
         kWhite},
        {"route source chosen", [](Draw& t) { t.ShowRoute(t.a, nullptr); }, false, kRed, kWhite,
         kWhite},
        {"route shown", [](Draw& t) { t.ShowRoute(t.a, t.c); }, false, kRed, kGreen, kRed},
        {"route shown, printed", [](Draw& t) { t.ShowRoute(t.a, t.c); }, true, kRed, kGreen, kRed},
        {"route over the direct link", [](Draw& t) { t.ShowRoute(t.a, t.b); }, false, kRed, kRed,
         kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a cleared view, or the selection or route of the case before would
        // show in its rings.
        View()->m_selected = nullptr;
        View()->m_routeMode = false;
        View()->m_routeFrom = View()->m_routeTo = nullptr;
        c.setUp(*this);
        const QImage image = Render(c.printing);
        const int scale = c.printing ? 10 : 1;
        EXPECT_EQ(RingColour(image, a, scale), c.ringA);
        EXPECT_EQ(RingColour(image, b, scale), c.ringB);
        // The loop variable c hides the router of that name, hence this->c.
        EXPECT_EQ(RingColour(image, this->c, scale), c.ringC);
        EXPECT_EQ(RingColour(image, d, scale), kWhite);
    }
}

// Whether any pixel within `reach` of (x, y) has the colour.
bool Near(const QImage& image, int x, int y, QRgb colour, int reach = 1)
{
    // Looks at a square of 2 * reach + 1 pixels a side, so reach 1 means 3 x 3 and reach 0 the
    // pixel itself. Alpha is masked off, so `colour` must carry none. The whole square has to lie
    // inside the image.
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if ((image.pixel(x + dx, y + dy) & 0xFFFFFF) == colour)
                return true;
    return false;
}

TEST_F(Draw, RouteIsDrawnGreenAlongItsHopsOnly)
{
    ShowRoute(a, c);
    const QImage image = Render();
    // The points tested are the middles of the links, well away from the routers' own rings: A
    // (100, 100) and B (200, 200) give (150, 150).
    EXPECT_TRUE(Near(image, 150, 150, kGreen)) << "A-B is on the route";
    EXPECT_TRUE(Near(image, 250, 150, kGreen)) << "B-C is on the route";
    EXPECT_FALSE(Near(image, 200, 100, kGreen)) << "A-C is not";
    EXPECT_TRUE(Near(image, 200, 100, kBlack, 0)) << "but its black line is there";
    // The flag marks the routers that a hop arrives at, so the source does not carry it while the
    // destination does.
    EXPECT_FALSE(a->m_onRoute);
    EXPECT_TRUE(b->m_onRoute);
    EXPECT_TRUE(c->m_onRoute);
}

TEST_F(Draw, SelectedLinkIsHighlightedUnderItsBlackLineOnScreenOnly)
{
    View()->m_selected = Net().m_links.FindLink(a, c);
    const QImage screen = Render();
    EXPECT_EQ(screen.pixel(200, 100) & 0xFFFFFF, kBlack);
    EXPECT_TRUE(Near(screen, 200, 100, kGreen));
    const QImage printed = Render(true);
    // The link's middle, (200, 100), is at (2000, 1000) in print. A reach of 12 goes past the
    // 10-pixel block into its neighbours, as reach 1 does on screen.
    EXPECT_FALSE(Near(printed, 2000, 1000, kGreen, 12));
}

TEST_F(Draw, EmptyNetworkDrawsWhite)
{
    Net().RemoveAll();
    const QImage image = Render();
    QImage white(image.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(image, white);
}

TEST_F(Draw, PrintingStretchesTheBufferTenTimesWithThePrintPicture)
{
    const QImage printed = Render(true);
    ASSERT_EQ(printed.size(), QSize(View()->width() * 10, View()->height() * 10));
    // Every buffer pixel became a 10 x 10 block.
    for (int y = 60; y < 140; ++y)
        for (int x = 60; x < 140; ++x)
            ASSERT_EQ(printed.pixel(x * 10 + 9, y * 10 + 9), printed.pixel(x * 10, y * 10))
                << x << "," << y;
    // The printing picture has only black and white.
    for (int y = 82; y < 118; ++y)
        for (int x = 82; x < 118; ++x) {
            const QRgb p = printed.pixel(x * 10, y * 10) & 0xFFFFFF;
            ASSERT_TRUE(p == kWhite || p == kBlack) << x << "," << y;
        }
}

TEST_F(Draw, PrintsToAPdfFile)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path("canvas.pdf"));
    ASSERT_TRUE(View()->PrintTo(printer, false));
    QFile pdf(Path("canvas.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_GT(pdf.size(), 1000);
}

// The page printed beside the window, from a scene taken at the start, is the page OnDraw
// prints: at 100 % and zoomed, with a route and names on show.
TEST_F(Draw, ThePagePrintedBesideTheWindowIsThePageOnDrawPrints)
{
    ShowRoute(a, c);
    View()->m_showNames = true;
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        View()->m_viewport.ZoomAt(zoom, QPointF(0, 0));
        View()->Redraw();
        const QImage expected = Render(true);
        CPrintInfo info;
        const std::optional<CPrintPage> page = View()->PreparePrintPage(&info);
        ASSERT_TRUE(page);
        // The step is optional, but when the page has one it must run before draw.
        if (page->prepare)
            page->prepare();
        QImage printed(expected.size(), QImage::Format_RGB32);
        // Magenta makes any pixel that the page leaves unpainted fail the comparison.
        printed.fill(Qt::magenta);
        CDC dc;
        dc.AttachImage(&printed);
        dc.m_bPrinting = true;
        page->draw(dc);
        EXPECT_EQ(printed, expected);
    }
}

// A device that counts what is drawn on it: pictures, and everything else.
class CountingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    int Images() const { return m_engine.images; }
    int Others() const { return m_engine.others; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // The size is far beyond the page's, which is ten times the window, so the drawing fits on
        // the device.
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 100000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    struct Engine : QPaintEngine {
        // Claiming all features keeps QPainter from emulating some of them, which would change the
        // calls that are counted.
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        Type type() const override { return QPaintEngine::User; }
        void drawImage(const QRectF&, const QImage&, const QRectF&,
                       Qt::ImageConversionFlags) override
        {
            ++images;
        }
        // Lines, rectangles and ellipses need no override: Qt's base engine turns them into paths
        // or polygons, so they are counted here as well.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++others; }
        void drawPath(const QPainterPath&) override { ++others; }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++others; }
        int images = 0;
        int others = 0;
    };
    // Mutable because paintEngine() is const but has to hand out an engine that can be changed.
    mutable Engine m_engine;
};

// Zoomed, the print preview's page is drawn beforehand into a picture that the preview then
// shows: the page that is printed, at the printer's resolution. Printed from the preview, it
// is that page again, in vectors.
TEST_F(Draw, AZoomedPreviewShowsThePagePrinted)
{
    ShowRoute(a, c);
    View()->m_showNames = true;
    QPrinter printer(QPrinter::HighResolution);
    // An inch is 0.0254 m, so a printer at 1200 dots per inch gives 47244 dots per metre.
    const int dotsPerMeter = qRound(printer.resolution() / 0.0254);
    const QSize window = View()->size();
    // Runs a draw function on an image of the printed page's size and resolution. OnDraw and the
    // prepared page both go through it, so their results can be compared pixel by pixel.
    const auto printedPage = [&](const std::function<void(CDC&)>& draw) {
        QImage page(window * 10, QImage::Format_RGB32);
        page.fill(Qt::magenta);
        page.setDotsPerMeterX(dotsPerMeter);
        page.setDotsPerMeterY(dotsPerMeter);
        CDC dc;
        dc.AttachImage(&page);
        dc.m_bPrinting = true;
        draw(dc);
        return page;
    };
    for (const double zoom : {2.0, 0.5}) {
        SCOPED_TRACE(zoom);
        View()->m_viewport.ZoomAt(zoom, QPointF(0, 0));
        View()->Redraw();
        const QImage printed = printedPage([&](CDC& dc) { View()->OnDraw(&dc); });

        CPrintInfo info;
        info.m_bPreview = true;
        info.m_printer = &printer;
        const std::optional<CPrintPage> page = View()->PreparePrintPage(&info);
        ASSERT_TRUE(page);
        ASSERT_TRUE(page->prepare);
        page->prepare();
        // The preview records its page, and shows it far smaller.
        QPicture recorded;
        {
            // The inner scope ends the device context, and with it the recording, before the
            // picture is played back.
            CDC dc;
            dc.m_bPrinting = true;
            ASSERT_TRUE(dc.AttachDevice(&recorded));
            page->draw(dc);
        }
        // One picture, drawn before the preview asked for it.
        CountingDevice counted;
        {
            QPainter painter(&counted);
            painter.drawPicture(0, 0, recorded);
        }
        EXPECT_EQ(counted.Images(), 1);
        EXPECT_EQ(counted.Others(), 0);

        QImage shown(window, QImage::Format_RGB32);
        shown.fill(Qt::magenta);
        {
            QPainter painter(&shown);
            // The recording is in page units, ten to a window pixel, so a tenth brings it back to
            // the window's size.
            painter.scale(0.1, 0.1);
            painter.drawPicture(0, 0, recorded);
        }
        const QImage expected =
            printed.scaled(window, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int far = 0;
        int drawn = 0;
        for (int y = 0; y < window.height(); ++y)
            for (int x = 0; x < window.width(); ++x) {
                const QColor s = shown.pixelColor(x, y);
                const QColor e = expected.pixelColor(x, y);
                // A pixel is far off when its worst channel differs by more than 64: 255 against
                // 180 counts, 255 against 200 does not. Smaller differences are left to the two
                // ways of scaling down.
                far += std::max({std::abs(s.red() - e.red()), std::abs(s.green() - e.green()),
                                 std::abs(s.blue() - e.blue())}) > 64
                           ? 1
                           : 0;
                drawn += e.rgb() != qRgb(255, 255, 255) ? 1 : 0;
            }
        // Guards against a blank page matching a blank page. With 501 drawn pixels the limit below
        // is 501 / 20 = 25, so at most 24 may be far off.
        EXPECT_GT(drawn, 500);
        EXPECT_LT(far, drawn / 20);

        // After its use in the preview the same page object, drawn straight onto an image, must
        // still match OnDraw exactly.
        EXPECT_EQ(printedPage(page->draw), printed);
    }
}

TEST_F(Draw, BackBufferIsRebuiltOnlyWhenTheSizeChanges)
{
    View()->Redraw();
    const QSize first = View()->m_memBitmap.GetImage().size();
    // constBits() does not detach the image, so an unchanged address means that the second Redraw
    // kept the same buffer.
    const uchar* pixels = View()->m_memBitmap.GetImage().constBits();
    View()->Redraw();
    EXPECT_EQ(View()->m_memBitmap.GetImage().constBits(), pixels);
    EXPECT_EQ(first, QSize(View()->width(), View()->height()));

    Frame()->resize(640, 480);
    // Delivers the resize to the view before it draws; otherwise Redraw could still see the old
    // size.
    QCoreApplication::processEvents();
    View()->Redraw();
    EXPECT_EQ(View()->m_memBitmap.GetImage().size(), QSize(View()->width(), View()->height()));
    EXPECT_NE(View()->m_memBitmap.GetImage().size(), first);

    View()->OnInitialUpdate();
    EXPECT_EQ(View()->m_bufWidth, 0);
}

TEST_F(Draw, RedrawShowsTheBufferOnTheWindow)
{
    View()->m_selected = b;
    View()->Redraw();
    const QImage& window = View()->WindowSurface();
    EXPECT_EQ(RingColour(window, b), kGreen);
    // QImage equality needs the same size and format, hence the crop to the view and the
    // conversion.
    EXPECT_EQ(window.copy(0, 0, View()->width(), View()->height()),
              View()->m_memBitmap.GetImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(Draw, RubberBandDrawnTwiceLeavesTheWindowAsItWas)
{
    Frame()->OnCommand(ID_ADD_LINK);
    View()->OnMouseMove(0, CPoint(a->m_x, a->m_y));
    View()->OnLButtonDown(0, CPoint(a->m_x, a->m_y));
    ASSERT_EQ(View()->m_linkStart, a);
    View()->OnMouseMove(0, CPoint(350, 400));
    // A deep copy, so that later drawing on the window cannot change the picture it is compared
    // with.
    const QImage before = View()->WindowSurface().copy();
    View()->OnMouseMove(0, CPoint(500, 120));
    EXPECT_NE(View()->WindowSurface(), before);
    // Back at the first position, any trace left by the band to (500, 120) would show as a
    // difference.
    View()->OnMouseMove(0, CPoint(350, 400));
    EXPECT_EQ(View()->WindowSurface(), before);
    // Over a router the band snaps to its centre.
    View()->OnMouseMove(0, CPoint(c->m_x + 7, c->m_y - 5));
    EXPECT_EQ(View()->m_bandEnd, CPoint(c->m_x, c->m_y));
    EXPECT_EQ(View()->m_linkCandidate, c);
}

TEST_F(Draw, NewDocumentSwitchesARouteOffAtTheNextDraw)
{
    Frame()->OnCommand(ID_ROUTE);
    View()->OnLButtonDown(0, CPoint(a->m_x, a->m_y));
    View()->OnLButtonDown(0, CPoint(c->m_x, c->m_y));
    ASSERT_TRUE(View()->m_animating);
    // Without this the modified document would raise the save question, and the harness's default
    // answer, Cancel, would keep it open.
    Doc()->SetModifiedFlag(FALSE);
    app->OpenDocumentFile(QString());
    // Either the reset still waits for a draw, or a draw has already taken it and left route mode.
    // Both are allowed here; the Redraw below settles it.
    EXPECT_TRUE(Doc()->m_reset || !View()->m_routeMode);
    View()->Redraw();
    EXPECT_FALSE(View()->m_routeMode);
    EXPECT_FALSE(View()->m_animating);
    // Both pointed into the network that the new document replaced, so they have to be null before
    // anything draws or ticks again.
    EXPECT_EQ(View()->m_routeFrom, nullptr);
    EXPECT_EQ(View()->m_routeTo, nullptr);
    EXPECT_FALSE(Doc()->m_reset);
    EXPECT_EQ(Frame()->GetMessageText(), " ");
}

} // namespace
