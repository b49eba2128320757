/*
 * Resets a worksheet member by member; a new record needs its own call here.
 */
#include "model/DULOWorksheet.h"

void DULOWorksheet::clear()
{
    name.clear();
    concreteData.clear();
    openingData.clear();
    rebarData.clear();
    tiltData.clear();
    wallData.clear();
    manHourData.clear();
}
