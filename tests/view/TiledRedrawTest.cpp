// Drawing again only what moved routers touch: the zoomed canvas after moves, and after a
// drag with the mouse, shows exactly what a canvas drawn whole from scratch shows.
#include "ViewHarness.h"

#include "framework/gdi/CDC.h"
#include "model/Network.h"
#include "view/CanvasScene.h"
#include "view/ScreenCanvas.h"
#include "view/StaticLayer.h"
#include "view/Viewport.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr QSize kWindow(800, 600);

// Routers on a grid 100 units apart, joined in a ring, and chords between random routers
// that cross the whole network.
void BuildChordNetwork(Network& net, int columns, int rows)
{
    std::mt19937 random(7);
    std::vector<Router*> routers;
    for (int i = 0; i < columns * rows; ++i)
        routers.push_back(net.AddRouter("R" + std::to_string(i), 60 + 100 * (i % columns),
                                        60 + 100 * (i / columns)));
    const auto join = [&](Router* a, Router* b) {
        if (a != b && net.m_links.FindLink(a, b) == nullptr)
            net.m_links.AddLink(a, b, 10, 100);
    };
    for (std::size_t i = 0; i < routers.size(); ++i)
        join(routers[i], routers[(i + 1) % routers.size()]);
    for (std::size_t i = 0; i < routers.size() / 2; ++i)
        join(routers[random() % routers.size()], routers[random() % routers.size()]);
}

// What a canvas drawn from nothing shows of `scene`.
QImage DrawnWhole(const CanvasScene& scene, const Viewport& viewport, QSize window)
{
    QImage image(window, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    CDC dc;
    dc.AttachImage(&image);
    ScreenCanvas fresh;
    fresh.Draw(dc, scene, viewport, window);
    return image;
}

// The number of pixels that differ, and the first of them.
struct Difference {
    int count = 0;
    QPoint first{-1, -1};
};

Difference Compare(const QImage& a, const QImage& b)
{
    Difference d;
    if (a.size() != b.size())
        return Difference{-1, {}};
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && d.count++ == 0)
                d.first = QPoint(x, y);
    return d;
}

// The router whose centre lies nearest the middle of the window.
Router* NearestToMiddle(Network& net, const Viewport& viewport)
{
    const QPointF middle = viewport.VisibleNetwork().center();
    Router* best = nullptr;
    double bestDistance = 0;
    for (Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next()) {
        const double d = std::hypot(r->m_x - middle.x(), r->m_y - middle.y());
        if (best == nullptr || d < bestDistance) {
            best = r;
            bestDistance = d;
        }
    }
    return best;
}

// One with a link that reaches far: its line crosses many tiles.
Router* WithLongLink(Router* near)
{
    Router* best = near;
    double longest = 0;
    for (Router* r : {near, near->Next()}) {
        for (const Link* l = r->m_firstLink; l != nullptr; l = l->NextAt(r)) {
            const double length = std::hypot(l->m_routerA->m_x - l->m_routerB->m_x,
                                             l->m_routerA->m_y - l->m_routerB->m_y);
            if (length > longest) {
                longest = length;
                best = r;
            }
        }
    }
    return best;
}

// A chord network of 20 x 15 routers on a window `zoom` times as large, scrolled by `scroll`,
// drawn once through a screen canvas.
struct DrawnChords {
    DrawnChords(double zoom, QPoint scroll, const SceneState& shown)
        : state(shown), window(kWindow, QImage::Format_RGB32)
    {
        BuildChordNetwork(net, 20, 15);
        viewport.SetWindowSize(kWindow);
        viewport.ZoomAt(zoom, QPointF(0, 0));
        viewport.SetScroll(scroll);
        dc.AttachImage(&window);
        Draw();
    }
    // Draws the network as it is now; the scene drawn.
    CanvasScene Draw()
    {
        CanvasScene scene = BuildScene(net, state, nullptr);
        canvas.Draw(dc, scene, viewport, kWindow);
        return scene;
    }

    Network net;
    Viewport viewport;
    SceneState state;
    QImage window;
    CDC dc;
    ScreenCanvas canvas;
};

TEST(TiledRedraw, MovedRoutersRedrawTheirTilesExactlyAsAWholeDrawing)
{
    struct Case {
        double zoom;
        QPoint scroll;
        bool names;
    };
    // Zoomed out the links are lines of one pixel drawn pixel by pixel; zoomed in they are
    // antialiased vectors, whose crossings depend on how the painter groups them.
    const Case cases[] = {
        {0.38, QPoint(0, 0), false},
        {0.6, QPoint(-20, 10), true},
        {1.5, QPoint(700, 500), true},
        {3.0, QPoint(2400, 1800), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << k.zoom << " names " << k.names);
        SceneState shown;
        shown.names = k.names;
        DrawnChords drawn(k.zoom, k.scroll, shown);
        auto& [net, viewport, state, window, dc, canvas] = drawn;
        ASSERT_EQ(canvas.PatchedTiles(), 0);

        Router* moved = WithLongLink(NearestToMiddle(net, viewport));
        Router* other = moved->Next() != nullptr ? moved->Next() : net.GetFirstRouter();
        const int tiles =
            ((kWindow.width() + StaticLayer::kTileSize - 1) / StaticLayer::kTileSize) *
            ((kWindow.height() + StaticLayer::kTileSize - 1) / StaticLayer::kTileSize);
        struct Step {
            const char* what;
            std::vector<std::pair<Router*, QPoint>> moves;
        };
        const Step steps[] = {
            {"one move", {{moved, QPoint(7, 3)}}},
            {"two routers, one twice",
             {{moved, QPoint(-4, 9)}, {other, QPoint(5, -6)}, {moved, QPoint(-11, 2)}}},
            {"back", {{moved, QPoint(8, -12)}, {other, QPoint(-5, 6)}}},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            for (const auto& [router, by] : step.moves)
                ASSERT_TRUE(router->Move(router->m_x + by.x(), router->m_y + by.y()));
            const CanvasScene scene = drawn.Draw();
            EXPECT_GT(canvas.PatchedTiles(), 0);
            EXPECT_LT(canvas.PatchedTiles(), tiles);
            const Difference d = Compare(window, DrawnWhole(scene, viewport, kWindow));
            EXPECT_EQ(d.count, 0) << "first at " << d.first.x() << "," << d.first.y();
        }

        // Adding a link draws the layer whole, and right.
        Router* far = net.GetFirstRouter();
        while (far == moved || net.m_links.FindLink(moved, far) != nullptr)
            far = far->Next();
        net.m_links.AddLink(moved, far, 10, 100);
        const CanvasScene scene = drawn.Draw();
        EXPECT_EQ(canvas.PatchedTiles(), 0);
        EXPECT_TRUE(canvas.RedrewStaticLayer());
        EXPECT_EQ(Compare(window, DrawnWhole(scene, viewport, kWindow)).count, 0);
    }
}

TEST(TiledRedraw, LinksFollowTheirRouterAcrossTilesOutOfSightAndThroughEdits)
{
    // The layer keeps track of the links it drew between drawings: a router taken far across
    // the tiles, out of the window and back, into sight from outside it (its links coming into
    // sight and going out of it), and links taken out and put in between moves.
    struct Case {
        double zoom;
        QPoint scroll;
        bool fromOutside;
    };
    const Case cases[] = {
        {0.38, QPoint(0, 0), false},
        {0.6, QPoint(0, 0), true},
        {1.5, QPoint(700, 500), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << k.zoom);
        DrawnChords drawn(k.zoom, k.scroll, SceneState{});
        auto& [net, viewport, state, window, dc, canvas] = drawn;

        // From outside: the router in the corner furthest from the origin, whose ring link to
        // the one before it lies outside the window.
        Router* moved = WithLongLink(NearestToMiddle(net, viewport));
        if (k.fromOutside)
            moved = net.FindRouterByName("R" + std::to_string(20 * 15 - 1));
        ASSERT_NE(moved, nullptr);
        ASSERT_EQ(k.fromOutside, !viewport.VisibleNetwork().contains(moved->m_x, moved->m_y));
        const QPoint home(moved->m_x, moved->m_y);
        const QPoint middle = viewport.VisibleNetwork().center().toPoint();
        Link* removed = nullptr;
        enum class Edit { Move, RemoveLink, AddLinkBack };
        struct Step {
            const char* what;
            Edit edit;
            QPoint to;
        };
        const std::vector<Step> fromOutside = {
            {"into sight", Edit::Move, middle + QPoint(7, 11)},
            {"out of sight", Edit::Move, home},
            {"elsewhere out of sight", Edit::Move, home + QPoint(-30, 20)},
            {"into sight again", Edit::Move, middle + QPoint(-60, 5)},
            {"a link taken out", Edit::RemoveLink, {}},
            {"out of sight after it", Edit::Move, home},
        };
        const std::vector<Step> fromInside = {
            {"across several tiles", Edit::Move, home + QPoint(230, -170)},
            {"out of the window", Edit::Move, QPoint(-4000, home.y())},
            {"further out", Edit::Move, QPoint(-4000, home.y() + 300)},
            {"back", Edit::Move, home},
            {"a link taken out", Edit::RemoveLink, {}},
            {"a move after it", Edit::Move, home + QPoint(-90, 140)},
            {"the link put in again", Edit::AddLinkBack, {}},
            {"a move after that", Edit::Move, home + QPoint(3, 4)},
        };
        Router* far = nullptr;
        for (const Step& step : k.fromOutside ? fromOutside : fromInside) {
            SCOPED_TRACE(step.what);
            switch (step.edit) {
            case Edit::Move:
                ASSERT_TRUE(moved->Move(step.to.x(), step.to.y()));
                break;
            case Edit::RemoveLink:
                removed = moved->m_firstLink;
                far = removed->m_routerA == moved ? removed->m_routerB : removed->m_routerA;
                net.m_links.RemoveLink(removed);
                break;
            case Edit::AddLinkBack:
                net.m_links.AddLink(moved, far, 10, 100);
                break;
            }
            const CanvasScene scene = drawn.Draw();
            if (step.edit != Edit::Move)
                EXPECT_EQ(canvas.PatchedTiles(), 0) << "an edit draws the layer whole";
            const Difference d = Compare(window, DrawnWhole(scene, viewport, kWindow));
            EXPECT_EQ(d.count, 0) << "first at " << d.first.x() << "," << d.first.y();
        }
    }
}

TEST(TiledRedraw, NetworksDoNotShareAShapeGeneration)
{
    // A drawing of one network is never taken for the drawing of another, even in the same
    // place in memory and after the same edits.
    auto first = std::make_unique<Network>();
    first->AddRouter("A", 10, 10);
    const std::uint64_t seen = first->ShapeGeneration();
    first.reset();
    auto second = std::make_unique<Network>();
    second->AddRouter("A", 10, 10);
    EXPECT_NE(second->ShapeGeneration(), seen);
    std::vector<Network::RouterMove> moves;
    EXPECT_FALSE(second->MovesSince(seen, moves));

    // Moves are told in order; anything else ends what can be told.
    const std::uint64_t before = second->ShapeGeneration();
    Router* a = second->FindRouterByName("A");
    ASSERT_TRUE(a->Move(20, 10));
    ASSERT_TRUE(a->Move(30, 15));
    ASSERT_TRUE(second->MovesSince(before, moves));
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(QPoint(moves[0].x, moves[0].y), QPoint(10, 10));
    EXPECT_EQ(QPoint(moves[1].x, moves[1].y), QPoint(20, 10));
    second->AddRouter("B", 100, 100);
    EXPECT_FALSE(second->MovesSince(before, moves));
    EXPECT_TRUE(second->MovesSince(second->ShapeGeneration(), moves));
    EXPECT_TRUE(moves.empty());
}

class TiledDrag : public ViewHarness {};

TEST_F(TiledDrag, DraggingARouterShowsWhatAWholeDrawingShows)
{
    BuildChordNetwork(Net(), 20, 15);
    for (const double zoom : {0.38, 1.5}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        Viewport& port = View()->m_viewport;
        port.ZoomAt(zoom, QPointF(0, 0));
        port.SetScroll(zoom > 1 ? QPoint(700, 500) : QPoint(0, 0));
        View()->Redraw();
        Router* moved = WithLongLink(NearestToMiddle(Net(), port));
        const QPoint start = port.ToWindow(CPoint(moved->m_x, moved->m_y)).toPoint();
        QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, start);
        ASSERT_EQ(View()->m_selected, moved);
        for (const QPoint step : {QPoint(6, 2), QPoint(13, 9), QPoint(9, 17), QPoint(1, 4)}) {
            const CPoint before(moved->m_x, moved->m_y);
            QTest::mouseMove(View(), start + step);
            ASSERT_NE(CPoint(moved->m_x, moved->m_y), before) << "the router follows the mouse";
            const QImage shown = Render();
            const Difference d =
                Compare(shown, DrawnWhole(View()->Scene(false), port, View()->size()));
            EXPECT_EQ(d.count, 0) << "first at " << d.first.x() << "," << d.first.y();
        }
        QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, start + QPoint(1, 4));
    }
}

} // namespace
