#include "BenchNetworks.h"
#include "GeometricNetworks.h"

#include "app/CVelunApp.h"
#include "app/ResourceTables.h"
#include "document/CVelunDoc.h"
#include "framework/CommandIds.h"
#include "resources/Resource.h"
#include "view/CVelunView.h"
#include "view/CanvasNavigator.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

// One full drawing of the canvas (1920 x 1080) with routers about three links each.
static void BM_OnDraw(benchmark::State& state)
{
    CVelunApp app;
    RegisterVelunResources();
    app.LoadDrawingResources();
    CVelunDoc document;
    BuildBenchNetwork(document.m_network, static_cast<int>(state.range(0)));
    CVelunView view(nullptr, &app);
    view.AttachDocument(&document);
    view.resize(1920, 1080);
    QImage window(1920, 1080, QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&window);
    for (auto _ : state)
        view.OnDraw(&dc);
    state.counters["links"] = document.m_network.m_links.GetCount();
}
BENCHMARK(BM_OnDraw)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// One copy of the back buffer to the window, as the hover label and every animation tick do.
static void BM_BackBufferCopy(benchmark::State& state)
{
    CBitmap buffer;
    buffer.CreateCompatibleBitmap(nullptr, 1920, 1080);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    memory.SelectObject(&buffer);
    memory.FillSolidRect(0, 0, 1920, 1080, RGB(255, 255, 255));
    QImage window(1920, 1080, QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&window);
    for (auto _ : state)
        dc.BitBlt(0, 0, 1920, 1080, &memory, 0, 0, SRCCOPY);
}
BENCHMARK(BM_BackBufferCopy)->Unit(benchmark::kMicrosecond);

namespace {

// The editor's canvas on a 1920 x 1080 window showing a network of `routers` routers, with
// the route from the first router to its neighbour on show.
// `geometric`: each router linked to its nearest neighbours instead of the ring with
// random chords across the whole network.
struct ShownNetwork {
    explicit ShownNetwork(int routers, bool geometric = false)
    {
        RegisterVelunResources();
        app.LoadDrawingResources();
        Network& net = document.m_network;
        if (geometric) {
            const GeometricNetwork shape = MakeGeometricNetwork(routers);
            std::vector<Router*> added;
            for (const auto& r : shape.routers)
                added.push_back(net.AddRouter(r.name, r.x, r.y));
            for (const auto& l : shape.links)
                net.m_links.AddLink(added[static_cast<std::size_t>(l.a)],
                                    added[static_cast<std::size_t>(l.b)], l.speed, l.distance);
            moved = added[42];
        } else {
            BuildBenchNetwork(net, routers);
            moved = net.FindRouterByName(BenchName(42));
        }
        view.AttachDocument(&document);
        view.resize(1920, 1080);
        view.show();
        QCoreApplication::processEvents();
        view.m_routeMode = true;
        const Link* first = net.m_links.GetFirstLink();
        view.m_routeFrom = geometric ? first->m_routerA.Get() : net.FindRouterByName(BenchName(0));
        view.m_routeTo = geometric ? first->m_routerB.Get() : net.FindRouterByName(BenchName(1));
        view.m_packetPos = CPoint(view.m_routeFrom->m_x, view.m_routeFrom->m_y);
        view.m_animating = true;
    }
    CVelunApp app;
    CVelunDoc document;
    CVelunView view{nullptr, &app};
    Router* moved = nullptr;
};

} // namespace

// A redraw of the whole network fitted into the window: what changes at every draw (route,
// selection, marked routers) over the cached links and routers.
static void BM_FittedRedraw(benchmark::State& state)
{
    ShownNetwork shown(static_cast<int>(state.range(0)));
    shown.view.Navigator().FitNetwork();
    CClientDC dc(&shown.view);
    for (auto _ : state)
        shown.view.OnDraw(&dc);
    state.counters["zoom %"] = shown.view.m_viewport.Zoom() * 100.0;
}
BENCHMARK(BM_FittedRedraw)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The same after every change of the network (a router moved a unit to and fro): what the
// move touched drawn anew. On the ring, a moved router's chord crosses the whole window.
static void BM_FittedRedrawAfterAChange(benchmark::State& state)
{
    ShownNetwork shown(static_cast<int>(state.range(0)), state.range(1) != 0);
    shown.view.Navigator().FitNetwork();
    Router* moved = shown.moved;
    CClientDC dc(&shown.view);
    int step = 0;
    for (auto _ : state) {
        moved->Move(moved->m_x + ((++step % 2 == 0) ? 1 : -1), moved->m_y);
        shown.view.OnDraw(&dc);
    }
    state.counters["zoom %"] = shown.view.m_viewport.Zoom() * 100.0;
}
// Second argument: 0 for the ring with random chords, 1 for a geometric network.
BENCHMARK(BM_FittedRedrawAfterAChange)
    ->ArgsProduct({{1000, 5000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

namespace {

void SendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

} // namespace

// One frame of dragging a router over the fitted network, as the window gets it: the mouse
// moved a few pixels with the button held, the router moved and the canvas drawn.
static void BM_DragFrame(benchmark::State& state)
{
    ShownNetwork shown(static_cast<int>(state.range(0)), state.range(1) != 0);
    CVelunView& view = shown.view;
    view.m_routeMode = false;
    view.m_animating = false;
    view.m_routeFrom = nullptr;
    view.m_routeTo = nullptr;
    view.Navigator().FitNetwork();
    view.Redraw();
    // The router on top where the pointer is.
    const QPointF start = view.m_viewport.ToWindow(CPoint(shown.moved->m_x, shown.moved->m_y));
    SendMouse(view, QEvent::MouseButtonPress, start, Qt::LeftButton);
    if (view.m_selected == nullptr || view.m_selected->GetKind() != "Router") {
        state.SkipWithError("no router under the pointer");
        return;
    }
    auto* moved = static_cast<Router*>(view.m_selected);
    // To and fro between two places a few pixels apart that the router has been moved to, so
    // that it can always go back.
    const auto moveFrom = [&](QPointF from) {
        for (const QPointF step : {QPointF(4, 0), QPointF(0, 4), QPointF(-4, 0), QPointF(0, -4)}) {
            const CPoint before(moved->m_x, moved->m_y);
            SendMouse(view, QEvent::MouseMove, from + step, Qt::NoButton);
            if (CPoint(moved->m_x, moved->m_y) != before)
                return from + step;
        }
        return QPointF();
    };
    const QPointF there = moveFrom(start);
    const QPointF back = there.isNull() ? QPointF() : moveFrom(there);
    if (back.isNull()) {
        state.SkipWithError("the router has no room to move");
        return;
    }
    const QPointF away = there;
    int frame = 0;
    int still = 0;
    for (auto _ : state) {
        const CPoint before(moved->m_x, moved->m_y);
        SendMouse(view, QEvent::MouseMove, (++frame % 2 == 0) ? back : away, Qt::NoButton);
        still += CPoint(moved->m_x, moved->m_y) == before ? 1 : 0;
    }
    SendMouse(view, QEvent::MouseButtonRelease, start, Qt::LeftButton);
    if (still > 0)
        state.SkipWithError("the router did not follow the pointer");
    state.counters["zoom %"] = view.m_viewport.Zoom() * 100.0;
    state.counters["links"] = shown.document.m_network.m_links.GetCount();
}
// Second argument: 0 for the ring with random chords, 1 for a geometric network.
BENCHMARK(BM_DragFrame)
    ->Args({5000, 0})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond);

// One step of the packet animation, with the network fitted and unscaled.
static void BM_AnimationTick(benchmark::State& state)
{
    ShownNetwork shown(5000);
    if (state.range(0) != 0)
        shown.view.Navigator().FitNetwork();
    shown.view.Redraw();
    for (auto _ : state)
        shown.view.OnTimer(ID_TIMER_ANIMATION);
}
BENCHMARK(BM_AnimationTick)->ArgName("fitted")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
