// Any bytes through the DXF reader and, when it reads them, the footprint of every layer in
// inches, then again in feet for a drawing without units: whatever the file, nothing crashes,
// and a footprint built holds finite points only.
#include "FuzzSupport.h"

#include "takeoff/dxf/DULODXFFootprintBuilder.h"
#include "takeoff/dxf/DULODXFReader.h"

#include <cmath>

// libdime does not free what it built of a file it then fails to parse (a file the reader
// refuses); its own leaks are not the reader's.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libdime.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const DULODXFReadResult read =
        DULODXFReader::readBytes(std::string(fuzz::bytesOf(data, size)), "fuzz.dxf");
    if (!read.succeeded()) {
        fuzz::require(!read.error.empty(), "a drawing refused without a reason");
        return 0;
    }
    DULODXFFootprintRequest request;
    request.units =
        read.drawing->units == DULODXFUnits::None ? DULODXFUnits::Feet : DULODXFUnits::None;
    const DULODXFFootprintResult built =
        DULODXFFootprintBuilder::getFootprint(*read.drawing, request);
    for (const auto *paths : {&built.footprint.paths, &built.insideFaces}) {
        for (const DULOFootprintPath &path : *paths) {
            for (const DULOFootprintPoint &point : path.points)
                fuzz::require(std::isfinite(point.x) && std::isfinite(point.y) &&
                                  std::isfinite(point.bulge),
                              "a footprint point that is not finite");
        }
    }
    return 0;
}
