// How long the footprint page takes to repaint a large footprint: 10,000 segments (2,500 rooms
// of four walls, spread over four worksheets), seen whole and zoomed in on a corner where the
// lengths and corner marks show. A repaint should take less than one 60 Hz frame (16 ms). The
// yardstick, timed in the same program, is the least any drawing of them costs: the same
// 10,000 lines drawn straight onto an image the size of the canvas.

#include "platform/QtAlerts.h"
#include "ui/document/ProjectDocument.h"
#include "ui/pages/DULOFootprintViewController.h"
#include "ui/pages/FootprintCanvas.h"

#include "model/DULOWorkbook.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollArea>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRoomsPerSide = 50; // 50 x 50 rooms of 4 segments: 10,000 segments
constexpr double kRoom = 120.0;   // a 10' room...
constexpr double kPitch = 144.0;  // ...every 12'
constexpr double kFrameSeconds = 0.016;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

DULOFootprint makeRooms()
{
    DULOFootprint footprint;
    for (int row = 0; row < kRoomsPerSide; ++row) {
        for (int column = 0; column < kRoomsPerSide; ++column) {
            const double x = column * kPitch;
            const double y = row * kPitch;
            DULOFootprintPath room;
            room.closed = true;
            const std::int32_t worksheet = (row + column) % 4;
            for (const auto &[dx, dy] : {std::pair{0.0, 0.0}, std::pair{kRoom, 0.0},
                                         std::pair{kRoom, kRoom}, std::pair{0.0, kRoom}}) {
                DULOFootprintPoint point;
                point.x = x + dx;
                point.y = y + dy;
                point.worksheet = worksheet;
                room.points.push_back(point);
            }
            footprint.paths.push_back(std::move(room));
        }
    }
    return footprint;
}

// The yardstick: the footprint's segments as lines, in view pixels, on a plain image.
struct BareLines
{
    QImage image;
    std::vector<QLineF> lines;

    BareLines(const DULOFootprint &footprint, const FootprintCanvas &canvas)
        : image(canvas.viewport()->size() * canvas.devicePixelRatioF(),
                QImage::Format_ARGB32_Premultiplied)
    {
        image.setDevicePixelRatio(canvas.devicePixelRatioF());
        for (const DULOFootprintPath &path : footprint.paths) {
            const std::size_t count = path.points.size();
            for (std::size_t i = 0; i < count; ++i) {
                const auto &a = path.points[i];
                const auto &b = path.points[(i + 1) % count];
                lines.emplace_back(canvas.viewPointOf(a.x, a.y), canvas.viewPointOf(b.x, b.y));
            }
        }
    }

    void draw()
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::darkBlue, 3));
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
};

// Repaints the page (argument 0: the whole footprint in view; 1: zoomed in on a corner, its
// labels shown) as the window holds it, in a scroll view of the document window's size.
void BM_FootprintRepaint(benchmark::State &state)
{
    const bool zoomed = state.range(0) != 0;
    dulo::QtAlerts alerts;
    ProjectDocument project(alerts);
    for (const char *name : {"Garage", "Porch", "Shop"})
        project.addWorksheet(name);
    project.setFootprint(makeRooms(), QStringLiteral("Draw Wall"));
    QScrollArea view;
    view.setWidgetResizable(true);
    view.resize(1100, 800);
    auto *page = new DULOFootprintViewController(project);
    view.setWidget(page);
    view.show();
    page->loadValues();
    QApplication::processEvents();
    FootprintCanvas *canvas = page->canvas();
    canvas->fit();
    if (zoomed) {
        canvas->zoomBy(12.0);
        canvas->centerOn(QPointF(3 * kPitch, -3 * kPitch));
    }
    QApplication::processEvents();
    BareLines bare(project.workbook().footprint, *canvas);

    double pageSeconds = 0.0;
    double bareSeconds = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        canvas->viewport()->repaint();
        pageSeconds += secondsSince(start);

        state.PauseTiming();
        start = Clock::now();
        bare.draw();
        bareSeconds += secondsSince(start);
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = pageSeconds / iterations * 1000.0;
    state.counters["fraction_of_frame"] = pageSeconds / iterations / kFrameSeconds;
    state.counters["ratio_to_bare_lines"] = bareSeconds > 0.0 ? pageSeconds / bareSeconds : 0.0;
}
BENCHMARK(BM_FootprintRepaint)->Arg(0)->Arg(1)->ArgName("zoomed")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Off screen unless a display is asked for, so that it runs on a build machine.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
