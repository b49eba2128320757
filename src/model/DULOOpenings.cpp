/*
 * Keeps a list of shared opening rows and adds up their totals. The three totals go through one
 * helper that is handed the row method to call, so they treat empty pointers alike.
 */
#include "model/DULOOpenings.h"

#include <utility>

namespace {

template <typename RowTotal>
double sumRows(const std::vector<std::shared_ptr<DULOOpening>> &rows, RowTotal rowTotal)
{
    double total = 0.0;
    for (const auto &row : rows) {
        // openingList is public, so an empty pointer can get in without passing addOpeningObject.
        if (row)
            total += ((*row).*rowTotal)();
    }
    return total;
}

} // namespace

DULOOpenings::DULOOpenings()
{
    clear();
}

void DULOOpenings::clear()
{
    openingList = {};
}

void DULOOpenings::addOpeningObject(std::shared_ptr<DULOOpening> opening)
{
    if (!opening)
        return;
    openingList.push_back(std::move(opening));
}

double DULOOpenings::getTotalSquareFeet() const
{
    return sumRows(openingList, &DULOOpening::getTotalSquareFeet);
}

double DULOOpenings::getTotalLinearFeet() const
{
    return sumRows(openingList, &DULOOpening::getTotalLinearFeet);
}

double DULOOpenings::getTotalLinearFeetOfBuck() const
{
    return sumRows(openingList, &DULOOpening::getTotalLinearFeetOfBuck);
}
