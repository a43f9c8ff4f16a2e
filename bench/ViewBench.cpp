#include "BenchNetworks.h"

#include "app/CVelunApp.h"
#include "app/Resource.h"
#include "document/CVelunDoc.h"
#include "view/CVelunView.h"
#include "view/CanvasNavigator.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

// One full drawing of the canvas (1920 x 1080) with routers about three links each.
static void BM_OnDraw(benchmark::State& state)
{
    CVelunApp app;
    RegisterVelunResources();
    app.LoadDrawingResources();
    CVelunDoc document;
    BuildBenchNetwork(document.m_network, static_cast<int>(state.range(0)));
    CVelunView view;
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
struct ShownNetwork {
    explicit ShownNetwork(int routers)
    {
        RegisterVelunResources();
        app.LoadDrawingResources();
        BuildBenchNetwork(document.m_network, routers);
        view.AttachDocument(&document);
        view.resize(1920, 1080);
        view.show();
        QCoreApplication::processEvents();
        view.m_routeMode = true;
        view.m_routeFrom = document.m_network.FindRouterByName(BenchName(0));
        view.m_routeTo = document.m_network.FindRouterByName(BenchName(1));
        view.m_packetPos = CPoint(view.m_routeFrom->m_x, view.m_routeFrom->m_y);
        view.m_animating = true;
    }
    CVelunApp app;
    CVelunDoc document;
    CVelunView view;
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

// The same after every change of the network (a router moved): links and routers drawn anew.
static void BM_FittedRedrawAfterAChange(benchmark::State& state)
{
    ShownNetwork shown(static_cast<int>(state.range(0)));
    shown.view.Navigator().FitNetwork();
    Router* moved = shown.document.m_network.FindRouterByName(BenchName(42));
    CClientDC dc(&shown.view);
    int step = 0;
    for (auto _ : state) {
        moved->m_x += (++step % 2 == 0) ? 1 : -1;
        shown.view.OnDraw(&dc);
    }
}
BENCHMARK(BM_FittedRedrawAfterAChange)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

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
