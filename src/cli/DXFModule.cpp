#include "cli/DXFModule.h"

#include "cli/RuntimeModule.h"
#include "takeoff/dxf/DXFEntryPoints.h"

#ifndef DULO_HAVE_DXF
#define DULO_HAVE_DXF 1
#endif
#if DULO_HAVE_DXF && defined(_WIN32)
#include <cstdio>
#include <fcntl.h>
#include <io.h>
// Every library of the Windows build is linked into dulo.exe, so there is no library whose
// loading a module would put off: the reader is linked in as well, and one file is shipped.
extern "C" {
DuloDXFReadFunction dulo_dxf_read_file;
DuloDXFFootprintFunction dulo_dxf_get_footprint;
}
#elif DULO_HAVE_DXF
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

#ifndef DULO_DXF_MODULE_RELATIVE
#define DULO_DXF_MODULE_RELATIVE "../lib/dulo/" DULO_DXF_MODULE_NAME
#endif
#ifndef DULO_DXF_MODULE_INSTALLED
#define DULO_DXF_MODULE_INSTALLED "/usr/local/lib/dulo/" DULO_DXF_MODULE_NAME
#endif

namespace dulo::cli {

namespace {

// The entry points of the module, or why there are none.
struct LoadedModule
{
    DuloDXFReadFunction *read = nullptr;
    DuloDXFFootprintFunction *footprint = nullptr;
    std::string error;
};

#if DULO_HAVE_DXF && defined(_WIN32)
LoadedModule load()
{
    return {dulo_dxf_read_file, dulo_dxf_get_footprint, {}};
}
#elif DULO_HAVE_DXF
LoadedModule load()
{
    const OpenedModule opened =
        openModule(DXFModule::getCandidates(), "DXF", DULO_DXF_MODULE_NAME, dxf::kBuildEntry,
                   dxf::dxfModuleBuild(), {dxf::kReadEntry, dxf::kFootprintEntry});
    if (opened.handle == nullptr)
        return {nullptr, nullptr, opened.error};
    return {entryPoint<DuloDXFReadFunction>(opened.handle, dxf::kReadEntry),
            entryPoint<DuloDXFFootprintFunction>(opened.handle, dxf::kFootprintEntry),
            {}};
}
#else
// The Windows build leaves the library out (DULO_WITH_DXF in CMakeLists.txt).
LoadedModule load()
{
    return {nullptr, nullptr,
            "reading DXF drawings needs libdime, which this build does not include"};
}
#endif

#if DULO_HAVE_DXF && defined(_WIN32)
// libdime tells standard error where it stopped in a file it cannot parse; dulo says why in one
// line that names the file. Standard error goes to NUL while libdime reads.
class QuietStandardError
{
public:
    QuietStandardError()
    {
        std::fflush(stderr);
        m_saved = ::_dup(2);
        const int nowhere = ::_open("NUL", _O_WRONLY);
        if (m_saved >= 0 && nowhere >= 0)
            ::_dup2(nowhere, 2);
        if (nowhere >= 0)
            ::_close(nowhere);
    }
    ~QuietStandardError()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::_dup2(m_saved, 2);
            ::_close(m_saved);
        }
    }
    QuietStandardError(const QuietStandardError &) = delete;
    QuietStandardError &operator=(const QuietStandardError &) = delete;

private:
    int m_saved = -1;
};
#elif DULO_HAVE_DXF
// libdime tells standard error where it stopped in a file it cannot parse, in lines of its own
// about the text it was given; dulo says why in one line that names the file. Standard error
// goes nowhere while libdime reads.
class QuietStandardError
{
public:
    QuietStandardError()
    {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && nowhere >= 0)
            ::dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0)
            ::close(nowhere);
    }
    ~QuietStandardError()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
    }
    QuietStandardError(const QuietStandardError &) = delete;
    QuietStandardError &operator=(const QuietStandardError &) = delete;

private:
    int m_saved = -1;
};
#else
struct QuietStandardError
{
};
#endif

const LoadedModule &module()
{
    static const LoadedModule loaded = load();
    return loaded;
}

} // namespace

std::vector<std::filesystem::path> DXFModule::getCandidates()
{
    return getModuleCandidates(DULO_DXF_MODULE_NAME, DULO_DXF_MODULE_RELATIVE,
                               DULO_DXF_MODULE_INSTALLED);
}

DULODXFReadResult DXFModule::readFile(const std::string &path, const std::string &displayName)
{
    DULODXFReadResult result;
    if (module().read == nullptr) {
        result.error = displayName + ": the drawing cannot be read: " + module().error;
        return result;
    }
    {
        const QuietStandardError quiet;
        module().read(path.c_str(), displayName.c_str(), &result);
    }
    return result;
}

DULODXFFootprintResult DXFModule::getFootprint(const DULODXFDrawing &drawing,
                                               const DULODXFFootprintRequest &request)
{
    DULODXFFootprintResult result;
    if (module().footprint == nullptr) {
        result.status = DULODXFFootprintStatus::NoEntities;
        result.error = drawing.fileName + ": the drawing cannot be read: " + module().error;
        return result;
    }
    module().footprint(&drawing, &request, &result);
    return result;
}

} // namespace dulo::cli
