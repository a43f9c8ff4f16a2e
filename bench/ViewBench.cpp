#include "BenchNetworks.h"

#include "app/CVelunApp.h"
#include "app/Resource.h"
#include "document/CVelunDoc.h"
#include "view/CVelunView.h"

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

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
