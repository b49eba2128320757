/*
 * Builds price list entries; accessories go through initWithType, which fixes their size at 12.
 */
#include "model/DULOPriceItem.h"

#include "model/DULOWallData.h"

DULOPriceItem::DULOPriceItem(std::int32_t size, std::int32_t type, double price)
    : partSize(size), partType(type), price(price)
{
}

DULOPriceItem DULOPriceItem::initWithType(std::int32_t type, double price)
{
    return DULOPriceItem(DULOBlockSize::Twelve, type, price);
}
