#pragma once

#include <cstdint>

// One line of the price list: the unit price of a part type at a block size. For HV
// clips the price is that of a box.
class DULOPriceItem
{
public:
    // An empty entry (size 0, type 0, price 0), as the file readers start one.
    DULOPriceItem() = default;
    DULOPriceItem(std::int32_t size, std::int32_t type, double price);

    // An accessory entry. Accessories are priced whatever the block size, so the entry
    // just carries size 12.
    static DULOPriceItem initWithType(std::int32_t type, double price);

    std::int32_t partSize = 0;
    std::int32_t partType = 0;
    double price = 0.0;
};
