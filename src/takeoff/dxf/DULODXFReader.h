#pragma once

#include "takeoff/dxf/DULODXFDrawing.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What reading a DXF file gave: the drawing, or why there is none.
struct DULODXFReadResult
{
    std::optional<DULODXFDrawing> drawing;
    // One line that names the file and says why it cannot be used ("plan.dxf: is a binary
    // DXF..."); empty once the drawing is read.
    std::string error;

    bool succeeded() const { return drawing.has_value(); }
};

// Reads the walls of a DXF drawing with libdime: the lines, lightweight and old-style polylines
// (their bulges as arcs), arcs and circles of the model space, layer by layer, and the units of
// its header. A file it cannot use is refused with the reason and nothing is built: a binary DXF,
// a file over 64 MiB or of over 200,000 entities, numbers that are not finite, a file cut short
// or that libdime cannot parse. Block references (INSERT) are not exploded; they are counted on
// their layer like the texts and hatches.
class DULODXFReader
{
public:
    // `displayName` names the file in the messages; empty for the path itself.
    static DULODXFReadResult readFile(const std::string &path, const std::string &displayName = {});
    // The same from the bytes of a file.
    static DULODXFReadResult readBytes(std::string bytes, const std::string &displayName);

    static constexpr std::int64_t kMaximumFileSize = 64 * 1024 * 1024;
    static constexpr std::int64_t kMaximumEntities = 200000;
};
