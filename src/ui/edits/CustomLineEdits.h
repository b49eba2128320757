#pragma once

#include "model/DULOCustomItem.h"
#include "ui/edits/ChangeList.h"

#include <cstddef>
#include <memory>
#include <vector>

// The changes of the job summary's lines, carried by a ChangeList step.
//
// An edit remembers the values of the lines it changes, never the line objects: the workbook
// makes the block package line anew every time the job summary is brought up to date, and an
// edit that held on to the old object would change a line nobody sees any more. An edit finds
// its line again where it left it, after checking that it is still that line, or else by what
// identifies it (a generated line by its kind, name and unit; a contractor's own line by all of
// its values).
class CustomLineEdits
{
public:
    using LineList = ChangeList<DULOCustomItem>::List;
    using Edit = ChangeList<DULOCustomItem>::Edit;

    // Whether `line` is the line that `remembered` describes.
    static bool isSameLine(const DULOCustomItem &line, const DULOCustomItem &remembered);

    // Where the line that `remembered` describes stands in the list: at `position` when that line
    // is there, else the nearest one that is; -1 when there is none.
    static std::ptrdiff_t findLine(const LineList &items, const DULOCustomItem &remembered,
                                   std::size_t position);

    // The values of every line, for an edit that puts a whole list back.
    static std::vector<DULOCustomItem> valuesOf(const LineList &items);

    // A contractor's line added at `position`.
    static std::unique_ptr<const Edit> insertLine(DULOCustomItem line, std::size_t position);
    // The line at `position` deleted.
    static std::unique_ptr<const Edit> removeLine(DULOCustomItem line, std::size_t position);
    // A line's values changed through the custom item form. Of a generated line only the unit cost
    // and whether it is shown are the contractor's (its quantity follows the estimates); of a
    // contractor's own line, everything.
    static std::unique_ptr<const Edit> editLine(DULOCustomItem before, DULOCustomItem after,
                                                std::size_t position);
    // Every line replaced at once, by those of a template file.
    static std::unique_ptr<const Edit> replaceLines(std::vector<DULOCustomItem> before,
                                                    std::vector<DULOCustomItem> after);
};
