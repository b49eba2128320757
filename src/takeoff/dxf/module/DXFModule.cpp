// The entry points of dulo-dxf.so, the module the command line loads to read a DXF drawing.

#include "takeoff/dxf/DULODXFReader.h"
#include "takeoff/dxf/DXFEntryPoints.h"

#include <new>
#include <string>
#include <type_traits>

#ifdef _WIN32
// Linked into dulo.exe itself there (src/cli/DXFModule.cpp).
#define DULO_MODULE_ENTRY extern "C"
#else
#define DULO_MODULE_ENTRY extern "C" __attribute__((visibility("default")))
#endif

DULO_MODULE_ENTRY const char *dulo_dxf_build()
{
    static const std::string build = dulo::dxf::dxfModuleBuild();
    return build.c_str();
}

// Nothing is thrown across the plain C boundary: running out of memory part way is said as the
// reason.
DULO_MODULE_ENTRY void dulo_dxf_read_file(const char *path, const char *displayName,
                                          DULODXFReadResult *result)
{
    if (result == nullptr)
        return;
    try {
        *result = path == nullptr
                      ? DULODXFReadResult{std::nullopt, "no file to read"}
                      : DULODXFReader::readFile(path, displayName != nullptr ? displayName : "");
    } catch (const std::bad_alloc &) {
        result->drawing.reset();
        result->error = std::string(displayName != nullptr ? displayName : "the drawing") +
                        ": there is not enough memory to read the drawing";
    } catch (...) {
        result->drawing.reset();
        result->error = std::string(displayName != nullptr ? displayName : "the drawing") +
                        ": the DXF reader stopped on an unexpected error";
    }
}

DULO_MODULE_ENTRY void dulo_dxf_get_footprint(const DULODXFDrawing *drawing,
                                              const DULODXFFootprintRequest *request,
                                              DULODXFFootprintResult *result)
{
    if (result == nullptr || drawing == nullptr || request == nullptr)
        return;
    try {
        *result = DULODXFFootprintBuilder::getFootprint(*drawing, *request);
    } catch (...) {
        *result = DULODXFFootprintResult();
        result->status = DULODXFFootprintStatus::NoEntities;
        result->error =
            drawing->fileName + ": the footprint could not be built (not enough memory)";
    }
}

// The loader calls them through these types.
static_assert(std::is_same_v<decltype(dulo_dxf_build), DuloDXFBuildFunction>);
static_assert(std::is_same_v<decltype(dulo_dxf_read_file), DuloDXFReadFunction>);
static_assert(std::is_same_v<decltype(dulo_dxf_get_footprint), DuloDXFFootprintFunction>);
