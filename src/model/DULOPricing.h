#pragma once

#include "model/DULOPriceItem.h"

#include <cstdint>
#include <memory>
#include <vector>

// The workbook's price list: unit prices of the blocks and buck by size and of the
// accessories, looked up by part type and block size.
//
// The entries are shared: the price list window edits an entry's price in place, and
// anyone who copied priceItems sees the new price but not entries added later.
class DULOPricing
{
public:
    // The default list: every part the catalogue offers at each size, then the
    // accessories, all at price 0.
    DULOPricing();

    // Empties the list, before a price list file adds what it holds.
    void clear();
    // Appends the entry at the end; a second entry for the same part is kept too, but
    // lookups only ever find the first. An empty pointer is not added.
    void addPriceItem(std::shared_ptr<DULOPriceItem> item);
    // Price of one piece (one box of HV clips), or 0 for a part the catalogue does not
    // offer at that size or that the list has no entry for.
    double getPriceForItemType(std::int32_t type, std::int32_t size) const;

    std::vector<std::shared_ptr<DULOPriceItem>> priceItems;
};
