/*
 * Works out the area, surrounding length and buck of a row of identical openings from its size in
 * inches. The per-opening figures come from the calculators, and the totals multiply them by
 * numberOfOpenings. Nothing is cached, so each call follows the current fields.
 */
#include "model/DULOOpening.h"

#include "model/DULOCalculatorMaster.h"
#include "model/DULOOpeningsCalculator.h"

DULOOpening::DULOOpening()
{
    // The fields have no initial values of their own, so a field added to the class must be set in
    // clear() too.
    clear();
}

void DULOOpening::clear()
{
    rowNumber = 0;
    numberOfOpenings = 0;
    openingWidth = 0.0;
    openingHeight = 0.0;
    useSill = true;
}

double DULOOpening::getNetSquareFeet() const
{
    return DULOCalculatorMaster::calculateSqFtWithWidth(openingWidth, openingHeight, true);
}

double DULOOpening::getNetLinearFeet() const
{
    return DULOOpeningsCalculator::calculateLFOpeningsWithOpeningHeight(openingHeight,
                                                                        openingWidth);
}

double DULOOpening::getTotalSquareFeet() const
{
    return getNetSquareFeet() * numberOfOpenings;
}

double DULOOpening::getTotalLinearFeet() const
{
    return getNetLinearFeet() * numberOfOpenings;
}

double DULOOpening::getTotalLinearFeetOfBuck() const
{
    // Height goes before width here, and the order matters: without a sill only the width is
    // counted once instead of twice.
    return DULOOpeningsCalculator::calculateLFDuloBuckWithOpeningHeight(openingHeight, openingWidth,
                                                                        useSill) *
           numberOfOpenings;
}
