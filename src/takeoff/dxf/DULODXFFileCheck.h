#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A look over a DXF file's text before libdime reads it, for what libdime does not survive or
// reads wrongly, and the part of it libdime is given: a binary file, a file cut short, numbers that
// are not finite or too large for the single-precision floats it keeps coordinates in, lines longer
// than its line buffer, and lightweight polylines whose points outrun the count they declare (or
// the 32,767 points its counter reaches), which would write past the end of its arrays. It also
// counts the entities, so that a file of too many is refused before anything is built from it, and
// the entities the footprint does not read, which libdime is not given.
class DULODXFFileCheck
{
public:
    struct Result
    {
        // Why the file cannot be read, in words that follow its name ("is a binary DXF..."),
        // or none.
        std::optional<std::string> refusal;
        // The entities of the ENTITIES and BLOCKS sections, vertices included (a block's
        // start and end and a polyline's end are no entities of their own).
        std::int64_t entityCount = 0;
        // What libdime reads: the header, the layer table and the lines, polylines, arcs and
        // circles of the model, as the file has them; "0\nEOF\n" ends it.
        std::string text;
        // The other entities of the model space, by layer (its name as the file has it) and
        // kind, in the order first met.
        struct Other
        {
            std::string layer;
            std::string type;
            std::int64_t count = 0;
        };
        std::vector<Other> others;
        // The entities passed over in paper space (a layout sheet's title block).
        std::int64_t paperSpaceCount = 0;
    };

    static Result check(std::string_view bytes, std::int64_t maximumEntities);

    // The longest line libdime reads whole.
    static constexpr std::size_t kLongestLine = 4000;
    // The most points of a lightweight polyline libdime counts.
    static constexpr std::int64_t kMostPolylinePoints = 32767;
};
