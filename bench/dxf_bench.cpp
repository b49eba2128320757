// Importing a DXF drawing beside libdime reading the same file and nothing more: the import (the
// look over the file, libdime's read, the walk of its entities and the footprint built from the
// walls, with their joins and inside faces) should take at most 1.5 times the bare read.
//
// The drawing: a site of 2,500 small buildings, each outlined by four LINEs (10,000 wall
// segments to join) with its inside face as a closed LWPOLYLINE to leave out, and a TEXT label
// on a layer of its own. The bare read is libdime's as a program that uses it plainly reads a
// file (dimeInput::setFile, dimeModel::read), and again with the model's memory pool, as the
// import reads; the ratio is taken against the faster of the two.

#include "takeoff/dxf/DULODXFFootprintBuilder.h"
#include "takeoff/dxf/DULODXFReader.h"

#include <benchmark/benchmark.h>
#include <dime/Input.h>
#include <dime/Model.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

void group(std::string &out, int code, const std::string &value)
{
    out += std::to_string(code);
    out += '\n';
    out += value;
    out += '\n';
}

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// An ASCII DXF (AC1015) in inches.
std::string siteDrawing()
{
    std::string out;
    group(out, 0, "SECTION");
    group(out, 2, "HEADER");
    group(out, 9, "$ACADVER");
    group(out, 1, "AC1015");
    group(out, 9, "$INSUNITS");
    group(out, 70, "1");
    group(out, 0, "ENDSEC");
    group(out, 0, "SECTION");
    group(out, 2, "ENTITIES");
    int handle = 0x100;
    const auto entity = [&](const char *type, const char *layer) {
        group(out, 0, type);
        char text[16];
        std::snprintf(text, sizeof text, "%X", handle++);
        group(out, 5, text);
        group(out, 8, layer);
    };
    for (int row = 0; row < 50; ++row) {
        for (int column = 0; column < 50; ++column) {
            const double x = column * 600.0;
            const double y = row * 600.0;
            const double corners[4][2] = {{x, y}, {x + 480, y}, {x + 480, y + 432}, {x, y + 432}};
            for (int side = 0; side < 4; ++side) {
                entity("LINE", "WALLS");
                group(out, 10, number(corners[side][0]));
                group(out, 20, number(corners[side][1]));
                group(out, 30, "0.0");
                group(out, 11, number(corners[(side + 1) % 4][0]));
                group(out, 21, number(corners[(side + 1) % 4][1]));
                group(out, 31, "0.0");
            }
            entity("LWPOLYLINE", "WALLS");
            group(out, 90, "4");
            group(out, 70, "1");
            const double in = 13.25;
            const double face[4][2] = {{x + in, y + in},
                                       {x + 480 - in, y + in},
                                       {x + 480 - in, y + 432 - in},
                                       {x + in, y + 432 - in}};
            for (const auto &point : face) {
                group(out, 10, number(point[0]));
                group(out, 20, number(point[1]));
            }
            entity("TEXT", "LABELS");
            group(out, 10, number(x + 100));
            group(out, 20, number(y + 100));
            group(out, 30, "0.0");
            group(out, 40, "12.0");
            group(out, 1, "Building " + std::to_string(row * 50 + column + 1));
        }
    }
    group(out, 0, "ENDSEC");
    group(out, 0, "EOF");
    return out;
}

const std::filesystem::path &drawingPath()
{
    static const std::filesystem::path path = [] {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / "dulo-dxf-bench-site.dxf";
        std::ofstream(file, std::ios::binary) << siteDrawing();
        return file;
    }();
    return path;
}

double secondsOf(const std::function<bool()> &work, bool &succeeded)
{
    const auto start = std::chrono::steady_clock::now();
    succeeded = work() && succeeded;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool bareRead(bool pooled)
{
    dimeInput input;
    if (!input.setFile(drawingPath().c_str()))
        return false;
    dimeModel model(pooled);
    return model.read(&input);
}

void BM_ImportAgainstLibdimeAlone(benchmark::State &state)
{
    double bareSeconds = 0.0;
    double pooledSeconds = 0.0;
    double importSeconds = 0.0;
    std::size_t paths = 0;
    for (auto _ : state) {
        bool succeeded = true;
        bareSeconds += secondsOf([] { return bareRead(false); }, succeeded);
        pooledSeconds += secondsOf([] { return bareRead(true); }, succeeded);
        const double import = secondsOf(
            [&paths] {
                const DULODXFReadResult read = DULODXFReader::readFile(drawingPath().string());
                if (!read.succeeded())
                    return false;
                DULODXFFootprintRequest request;
                request.layers = {"WALLS"};
                const DULODXFFootprintResult built =
                    DULODXFFootprintBuilder::getFootprint(*read.drawing, request);
                paths = built.footprint.paths.size();
                return built.succeeded() && built.insideFaces.size() == 2500;
            },
            succeeded);
        importSeconds += import;
        if (!succeeded) {
            state.SkipWithError("the drawing was not read as it was written");
            return;
        }
        state.SetIterationTime(import);
    }
    const double runs = static_cast<double>(state.iterations());
    const double baseline = std::min(bareSeconds, pooledSeconds);
    state.counters["libdime_ms"] = bareSeconds / runs * 1e3;
    state.counters["libdime_pooled_ms"] = pooledSeconds / runs * 1e3;
    state.counters["import_ms"] = importSeconds / runs * 1e3;
    state.counters["ratio"] = baseline > 0.0 ? importSeconds / baseline : 0.0;
    state.counters["paths"] = static_cast<double>(paths);
    state.counters["file_MiB"] =
        static_cast<double>(std::filesystem::file_size(drawingPath())) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ImportAgainstLibdimeAlone)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace
