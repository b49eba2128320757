#pragma once

#include "takeoff/DULOFootprint.h"
#include "takeoff/dxf/DULODXFDrawing.h"
#include "takeoff/dxf/DULODXFFootprintBuilder.h"

#include <string>

// The DXF reader as a module of its own, dulo-dxf.so: DULODXFReader and DULODXFFootprintBuilder
// with libdime under them. The command line loads it for `dulo takeoff` alone, so that the other
// commands start without libdime.
//
// Its entry points are plain C names, looked up by name once the module is loaded. The records
// are handed over as they are in memory, so the module and the program that loads it must be
// built from the same sources: the module says what it was built for, and the program refuses a
// module that was built for another.

// The file name of the module.
#define DULO_DXF_MODULE_NAME "dulo-dxf.so"

extern "C" {

// What the module was built for, as dxfModuleBuild() gives it.
using DuloDXFBuildFunction = const char *();
// DULODXFReader::readFile into *result (the caller's, empty).
using DuloDXFReadFunction = void(const char *path, const char *displayName,
                                 DULODXFReadResult *result);
// DULODXFFootprintBuilder::getFootprint into *result (the caller's, empty).
using DuloDXFFootprintFunction = void(const DULODXFDrawing *drawing,
                                      const DULODXFFootprintRequest *request,
                                      DULODXFFootprintResult *result);

} // extern "C"

namespace dulo::dxf {

// The names the entry points are looked up by.
inline constexpr const char *kBuildEntry = "dulo_dxf_build";
inline constexpr const char *kReadEntry = "dulo_dxf_read_file";
inline constexpr const char *kFootprintEntry = "dulo_dxf_get_footprint";

// The version of Dulo and the sizes of the records the module fills in the caller's memory, so
// that a module of another version or layout is refused before it writes a byte.
inline std::string dxfModuleBuild()
{
#ifdef DULO_VERSION
    std::string build = DULO_VERSION;
#else
    std::string build = "0.0.0";
#endif
    for (const std::size_t size :
         {sizeof(DULODXFReadResult), sizeof(DULODXFDrawing), sizeof(DULODXFLayer),
          sizeof(DULODXFShape), sizeof(DULODXFFootprintRequest), sizeof(DULODXFFootprintResult),
          sizeof(DULOFootprint), sizeof(DULOFootprintPath), sizeof(DULOFootprintPoint),
          sizeof(std::string), sizeof(void *)})
        build += "/" + std::to_string(size);
    return build;
}

} // namespace dulo::dxf
