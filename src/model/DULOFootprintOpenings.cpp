#include "model/DULOFootprintOpenings.h"

#include "model/DULONumberFormat.h"
#include "model/DULONumbers.h"
#include "takeoff/DULOFootprint.h"

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// An opening's size as the project file writes it (six decimals): two sizes the file cannot
// tell apart are one, so rows read back from a saved project still match the traced openings.
std::string getSizeKey(double width, double height, bool useSill)
{
    std::string key;
    dulo::appendDecimal(key, width, 6);
    key += ' ';
    dulo::appendDecimal(key, height, 6);
    key += useSill ? " sill" : " none";
    return key;
}

std::string getRowKey(const DULOOpening &row)
{
    std::string key = getSizeKey(row.openingWidth, row.openingHeight, row.useSill);
    key += ' ';
    dulo::appendCount(key, row.numberOfOpenings);
    return key;
}

// The worksheet the opening's segment belongs to, or none when it stands on no segment.
std::int32_t getWorksheetOfOpening(const DULOFootprint &footprint,
                                   const DULOFootprintOpening &opening)
{
    if (opening.path < 0 || static_cast<std::size_t>(opening.path) >= footprint.paths.size())
        return DULOFootprintPoint::kUnassigned;
    const DULOFootprintPath &path = footprint.paths[static_cast<std::size_t>(opening.path)];
    if (opening.segment < 0 || opening.segment >= path.segmentCount())
        return DULOFootprintPoint::kUnassigned;
    return path.points[static_cast<std::size_t>(opening.segment)].worksheet;
}

} // namespace

DULOOpenings DULOFootprintOpenings::getOpeningsWithFootprint(const DULOFootprint &footprint,
                                                             std::int32_t worksheet)
{
    DULOOpenings openings;
    if (worksheet < 0)
        return openings;
    std::map<std::string, std::size_t> rowOfSize;
    // Summed wide: a file may give each of a million openings a count of two billion.
    std::vector<std::int64_t> counts;
    for (const DULOFootprintOpening &opening : footprint.openings) {
        if (getWorksheetOfOpening(footprint, opening) != worksheet)
            continue;
        const auto [found, added] =
            rowOfSize.try_emplace(getSizeKey(opening.width, opening.height, opening.useSill),
                                  openings.openingList.size());
        if (added) {
            auto row = std::make_shared<DULOOpening>();
            row->rowNumber = dulo::saturate(static_cast<std::int64_t>(found->second) + 1);
            row->openingWidth = opening.width;
            row->openingHeight = opening.height;
            row->useSill = opening.useSill;
            openings.addOpeningObject(std::move(row));
            counts.push_back(0);
        }
        counts[found->second] += opening.count;
    }
    for (std::size_t at = 0; at < counts.size(); ++at)
        openings.openingList[at]->numberOfOpenings = dulo::saturate(counts[at]);
    return openings;
}

bool DULOFootprintOpenings::hasRowsNotFromFootprint(const DULOOpenings &openings,
                                                    const DULOOpenings &traced)
{
    std::set<std::string> made;
    for (const auto &row : traced.openingList) {
        if (row)
            made.insert(getRowKey(*row));
    }
    for (const auto &row : openings.openingList) {
        if (!row)
            continue;
        if (row->numberOfOpenings == 0 && row->openingWidth == 0.0 && row->openingHeight == 0.0)
            continue;
        if (made.count(getRowKey(*row)) == 0)
            return true;
    }
    return false;
}
