// The scene and its two painters without any widget or application object: what one scene
// holds appears in the pixel-exact picture and in the vector picture alike.
#include "framework/gdi/CDC.h"
#include "model/DecimalText.h"
#include "model/Network.h"
#include "model/RoutingStepper.h"
#include "view/CanvasPainter.h"
#include "view/CanvasScene.h"
#include "view/DrawingResources.h"
#include "view/ExactScenePainter.h"
#include "view/RouterSprites.h"
#include "view/StepLooks.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

constexpr QSize kCanvas(400, 360);

class Scene : public testing::Test {
protected:
    void SetUp() override
    {
        resources.LoadPictures();
        a = net.AddRouter("A", 100, 100);
        b = net.AddRouter("B", 300, 100);
        c = net.AddRouter("C", 200, 300);
        net.m_links.AddLink(a, b, 10, 100);
        net.m_links.AddLink(b, c, 10, 100);
    }

    CanvasScene Build(const SceneState& state = {}) { return BuildScene(net, state, &resources); }

    // The 100 % picture, as the canvas draws it through its back buffer.
    QImage Exact(const CanvasScene& scene, QPoint origin = QPoint())
    {
        QImage image(kCanvas, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        CDC target;
        target.AttachImage(&image);
        ExactScenePainter(resources).Paint(target, &target, scene, origin, kCanvas);
        return image;
    }

    // The vector picture of the same area, as zoom, print and export draw it.
    QImage Vector(const CanvasScene& scene)
    {
        QImage image(kCanvas, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        CanvasPainter(sprites, QTransform(), CanvasPainter::Target::Scalable)
            .PaintAll(painter, scene, QRect(QPoint(0, 0), kCanvas));
        return image;
    }

    DrawingResources resources;
    RouterSprites sprites;
    Network net{&resources};
    Router* a = nullptr;
    Router* b = nullptr;
    Router* c = nullptr;
};

bool Reddish(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// The mark of what is down: a grey that is neither black nor white.
bool DarkGrey(QRgb pixel)
{
    const auto near = [](int p, int q) { return std::abs(p - q) < 12; };
    return near(qRed(pixel), qGreen(pixel)) && near(qGreen(pixel), qBlue(pixel)) &&
           qRed(pixel) > 50 && qRed(pixel) < 140;
}

// The route shown before: a light blue.
bool Ghostly(QRgb pixel)
{
    return qBlue(pixel) > 200 && qBlue(pixel) - qRed(pixel) > 40 && qRed(pixel) > 100;
}

// A look given to the scene, and a pixel that shows it.
struct LookCase {
    const char* what;
    std::function<void(CanvasScene&)> add;
    QPoint pixel;
    bool (*shows)(QRgb) = Reddish;
};

TEST_F(Scene, ALookAddedToTheSceneShowsInBothPainters)
{
    const Link* linkAB = net.m_links.FindLink(a, b);
    const LookCase cases[] = {
        {"a link that is down",
         [&](CanvasScene& scene) {
             scene.marks.links.push_back({linkAB, QColor(255, 0, 0), 3, false});
         },
         {200, 100}},
        {"a router ring",
         [&](CanvasScene& scene) {
             scene.marks.routers.push_back({c, QColor(255, 0, 0)});
         },
         {200 - 20, 300}},
        // The cross at the middle of a link drawn down, over where its line was.
        {"a link drawn down",
         [&](CanvasScene& scene) { scene.downLinks.push_back(linkAB); },
         {200, 100},
         DarkGrey},
        // A diagonal of the cross over a router's box, in the corner the picture leaves white.
        {"a router down",
         [&](CanvasScene& scene) { scene.downRouters.push_back(c); },
         {200 - 19 + 1, 300 - 19 + 1},
         DarkGrey},
        // A dash of the route before, beside the link's line.
        {"the route shown before",
         [&](CanvasScene& scene) {
             scene.previousRoute = {a, b};
         },
         {156, 101},
         Ghostly},
    };
    for (const LookCase& look : cases) {
        SCOPED_TRACE(look.what);
        CanvasScene scene = Build();
        ASSERT_FALSE(look.shows(Exact(scene).pixel(look.pixel)));
        ASSERT_FALSE(look.shows(Vector(scene).pixel(look.pixel)));
        look.add(scene);
        EXPECT_TRUE(look.shows(Exact(scene).pixel(look.pixel)));
        EXPECT_TRUE(look.shows(Vector(scene).pixel(look.pixel)));
    }
}

TEST_F(Scene, BothPaintersDrawEveryLayerOfTheSameScene)
{
    SceneState state;
    state.routeMode = true;
    state.routeFrom = a;
    state.routeTo = c;
    const CanvasScene scene = Build(state);
    ASSERT_EQ(scene.route.size(), 3u);
    for (const QImage& picture : {Exact(scene), Vector(scene)}) {
        // White around, the route's green along the links, the routers' pictures.
        EXPECT_EQ(picture.pixel(10, 350), qRgb(255, 255, 255));
        // The route's pen is two units wide, the link's line one: green beside it.
        const auto green = [&](int y) {
            const QRgb pixel = picture.pixel(250, y);
            return qGreen(pixel) > 200 && qGreen(pixel) - qRed(pixel) > 80;
        };
        EXPECT_TRUE(green(99) || green(101));
        EXPECT_NE(picture.pixel(a->m_x, a->m_y), qRgb(255, 255, 255));
        EXPECT_NE(picture.pixel(a->m_x, a->m_y), qRgb(255, 0, 255));
    }
}

TEST_F(Scene, WhatIsDownAndTheRouteBeforeComeFromTheNetworkAndTheState)
{
    Link* linkAB = net.m_links.FindLink(a, b);
    Link* linkBC = net.m_links.FindLink(b, c);
    SceneState state;
    state.previousRoute = {a, b, c};
    CanvasScene scene = Build(state);
    EXPECT_TRUE(scene.downLinks.empty());
    EXPECT_TRUE(scene.downRouters.empty());
    EXPECT_TRUE(scene.previousRoute.empty()) << "only beside a route on show";

    // A router down takes its links down with it.
    state.routeMode = true;
    state.routeFrom = a;
    state.routeTo = a;
    {
        SceneState plain = state;
        plain.previousRoute.clear();
        scene = Build(plain);
    }
    const QImage exactNever = Exact(scene);
    const QImage vectorNever = Vector(scene);
    net.SetDown(*b, true);
    scene = Build(state);
    EXPECT_EQ(scene.downRouters, std::vector<const Router*>{b});
    EXPECT_EQ(scene.downLinks.size(), 2u);
    EXPECT_EQ(scene.previousRoute, (std::vector<const Router*>{a, b, c}));
    net.SetDown(*b, false);
    net.SetDown(*linkBC, true);
    scene = Build(state);
    EXPECT_TRUE(scene.downRouters.empty());
    EXPECT_EQ(scene.downLinks, std::vector<const Link*>{linkBC});
    EXPECT_EQ(scene.LinksUp({linkAB, linkBC}), std::vector<const Link*>{linkAB});

    // Up again, both painters draw what they drew before anything went down.
    const QImage exactDown = Exact(scene);
    const QImage vectorDown = Vector(scene);
    net.SetDown(*linkBC, false);
    state.previousRoute.clear();
    scene = Build(state);
    EXPECT_NE(Exact(scene), exactDown);
    EXPECT_NE(Vector(scene), vectorDown);
    EXPECT_EQ(Exact(scene), exactNever);
    EXPECT_EQ(Vector(scene), vectorNever);
}

// A route before that runs far beyond the picture is dashed from its start all the same, and
// drawing it costs no more than the part on show.
TEST_F(Scene, TheRouteBeforeReachingFarAwayKeepsItsDashes)
{
    Router* far = net.AddRouter("Far", 2000000000, 100);
    CanvasScene scene = Build();
    scene.previousRoute = {a, far};
    const QImage near = Exact(scene);
    scene.previousRoute = {a, b};
    const QImage shortRoute = Exact(scene);
    EXPECT_TRUE(Ghostly(near.pixel(156, 101)));
    EXPECT_EQ(near.copy(100, 95, 180, 10), shortRoute.copy(100, 95, 180, 10));
    EXPECT_TRUE(Ghostly(near.pixel(kCanvas.width() - 3, 101)) ||
                Ghostly(near.pixel(kCanvas.width() - 9, 101)));
}

TEST_F(Scene, TheExactPictureMovesWholePixelsWithItsOrigin)
{
    const CanvasScene scene = Build();
    const QImage home = Exact(scene);
    const QImage shifted = Exact(scene, QPoint(30, -20));
    EXPECT_EQ(shifted.copy(0, 20, 370, 340), home.copy(30, 0, 370, 340));
}

// A grid of equal links with its diagonals: every router past the first row is reached over
// several paths of the same cost, so ties decide the order.
TEST(StepScene, AfterEachStepTheMarksAreTheSearchsState)
{
    DrawingResources resources;
    resources.LoadPictures();
    Network net{&resources};
    Router* grid[3][3] = {};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            grid[row][col] = net.AddRouter(std::string(1, static_cast<char>('A' + row * 3 + col)),
                                           100 + col * 150, 100 + row * 150);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (col + 1 < 3)
                net.m_links.AddLink(grid[row][col], grid[row][col + 1], 10, 100);
            if (row + 1 < 3)
                net.m_links.AddLink(grid[row][col], grid[row + 1][col], 10, 100);
            if (row + 1 < 3 && col + 1 < 3)
                net.m_links.AddLink(grid[row][col], grid[row + 1][col + 1], 5, 100);
        }
    RoutingStepper steps(net, grid[0][0]);
    for (int k = 0;; ++k) {
        SCOPED_TRACE(k);
        CanvasScene scene = BuildScene(net, {}, &resources);
        AddStepLooks(scene, steps);
        int reached = 0;
        for (const Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next()) {
            const auto ring = std::find_if(scene.marks.routers.begin(), scene.marks.routers.end(),
                                           [r](const RouterMark& m) { return m.router == r; });
            const bool settledSoFar =
                std::any_of(steps.Settled().begin(), steps.Settled().end(),
                            [r](const RouteCost& cost) { return cost.destination == r; });
            const float cost = steps.TentativeCost(r);
            if (cost == INFINITE_COST) {
                EXPECT_EQ(ring, scene.marks.routers.end()) << r->m_name;
                continue;
            }
            ++reached;
            ASSERT_NE(ring, scene.marks.routers.end()) << r->m_name;
            const RingStyle style = r == grid[0][0] ? RingStyle::Double
                                    : settledSoFar  ? RingStyle::Solid
                                                    : RingStyle::Dashed;
            EXPECT_EQ(ring->style, style) << r->m_name;
            // Exactly one label beside the router's box, with the tentative cost.
            const QRect box = RouterBox(scene, r).adjusted(-20, -30, 60, 30);
            int labels = 0;
            for (const TextMark& text : scene.marks.texts) {
                QString number = text.text;
                if (!number.front().isDigit())
                    number.remove(0, 1);
                if (box.contains(text.at) && number.toStdString() == ShortestDecimal(cost))
                    ++labels;
            }
            EXPECT_EQ(labels, 1) << r->m_name;
        }
        EXPECT_EQ(static_cast<int>(scene.marks.texts.size()), reached);
        // The improved costs are marked, and only those.
        for (const TextMark& text : scene.marks.texts)
            EXPECT_EQ(text.background == StepLook::kImprovedGround, !text.text.front().isDigit());
        if (steps.Done()) {
            EXPECT_EQ(scene.marks.links.size(), steps.Tree().size());
            break;
        }
        ASSERT_TRUE(steps.Next());
    }
    EXPECT_EQ(steps.StepCount(), 8);
}

TEST_F(Scene, BothPaintersDrawTheStepLooks)
{
    RoutingStepper steps(net, a);
    ASSERT_TRUE(steps.Next()); // B settled, C on the frontier
    CanvasScene scene = Build();
    AddStepLooks(scene, steps);
    // Texts need a GUI application; the window's test sees the labels.
    scene.marks.texts.clear();
    const auto near = [](QRgb pixel, const QColor& colour) {
        return std::abs(qRed(pixel) - colour.red()) < 40 &&
               std::abs(qGreen(pixel) - colour.green()) < 40 &&
               std::abs(qBlue(pixel) - colour.blue()) < 40;
    };
    const QRgb white = qRgb(255, 255, 255);
    for (const QImage& picture : {Exact(scene), Vector(scene)}) {
        // The source: two thin lines with a gap between them, left of its box.
        EXPECT_TRUE(near(picture.pixel(a->m_x - 19 - 1, a->m_y), StepLook::kSource));
        EXPECT_EQ(picture.pixel(a->m_x - 19 - 3, a->m_y), white);
        EXPECT_TRUE(near(picture.pixel(a->m_x - 19 - 5, a->m_y), StepLook::kSource));
        // Settled: a solid ring four units thick.
        EXPECT_TRUE(near(picture.pixel(b->m_x - 19 - 4, b->m_y + 7), StepLook::kSettled));
        EXPECT_TRUE(near(picture.pixel(b->m_x - 19 - 1, b->m_y + 7), StepLook::kSettled));
        // The frontier: dashes along the top of the ring with gaps between them.
        EXPECT_TRUE(near(picture.pixel(c->m_x - 18, c->m_y - 21), StepLook::kFrontier));
        EXPECT_EQ(picture.pixel(c->m_x - 13, c->m_y - 21), white);
        // The link the step settled B over, thick.
        EXPECT_TRUE(near(picture.pixel(200, 101), StepLook::kTree));
        // The link relaxed to C, thick in the relaxed colour.
        EXPECT_TRUE(near(picture.pixel(250, 200), StepLook::kRelaxed));
    }
}

} // namespace
