#include "takeoff/DULOFootprint.h"

std::int64_t DULOFootprintPath::segmentCount() const
{
    const auto count = static_cast<std::int64_t>(points.size());
    if (count < 2)
        return 0;
    return closed ? count : count - 1;
}

void DULOFootprint::clear()
{
    paths.clear();
    wallWidth = 0.0;
    plan = DULOFootprintPlan();
    openings.clear();
}

const DULOFootprintPlanPage *DULOFootprintPlan::findPage(std::int32_t page) const
{
    for (const DULOFootprintPlanPage &candidate : pages) {
        if (candidate.page == page)
            return &candidate;
    }
    return nullptr;
}

void DULOFootprint::worksheetRemoved(std::int32_t position)
{
    for (DULOFootprintPath &path : paths) {
        for (DULOFootprintPoint &point : path.points) {
            if (point.worksheet == position)
                point.worksheet = DULOFootprintPoint::kUnassigned;
            else if (point.worksheet > position)
                --point.worksheet;
        }
    }
}

void DULOFootprint::pathRemoved(std::int64_t position)
{
    std::erase_if(openings, [position](const DULOFootprintOpening &opening) {
        return opening.path == position;
    });
    for (DULOFootprintOpening &opening : openings) {
        if (opening.path > position)
            --opening.path;
    }
}
