#pragma once

#include "takeoff/dxf/DULODXFDrawing.h"
#include "takeoff/dxf/DULODXFFootprintBuilder.h"
#include "takeoff/dxf/DULODXFReader.h"

#include <filesystem>
#include <string>
#include <vector>

namespace dulo::cli {

// Reads DXF drawings through dulo-dxf.so, the module that holds the DXF reader and libdime
// (src/takeoff/dxf/DXFEntryPoints.h). It is loaded the first time a drawing is read, so that
// libdime is mapped by `dulo takeoff` alone.
class DXFModule
{
public:
    // The places the module is looked for, in order: beside the dulo program (where the build
    // puts it), the library folder of the installation dulo runs from, then the library folder
    // it was built for.
    static std::vector<std::filesystem::path> getCandidates();

    // DULODXFReader::readFile through the module; a module that is missing, does not load or
    // was built for another dulo is said as the error, with the drawing's name.
    static DULODXFReadResult readFile(const std::string &path, const std::string &displayName);
    // DULODXFFootprintBuilder::getFootprint through the module, once a drawing is read.
    static DULODXFFootprintResult getFootprint(const DULODXFDrawing &drawing,
                                               const DULODXFFootprintRequest &request);
};

} // namespace dulo::cli
