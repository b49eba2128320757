/*
 * Resets a summary line to empty, free, untied and visible.
 */
#include "model/DULOCustomItem.h"

void DULOCustomItem::clear()
{
    name.clear();
    quantity = 0.0;
    unit.clear();
    cost = 0.0;
    tiedToWorkbook = false;
    calculatorType.clear();
    visible = true;
}
