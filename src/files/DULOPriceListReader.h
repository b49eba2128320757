#pragma once

#include "files/DULOReadResult.h"
#include "files/DULOXMLParser.h"
#include "model/DULOPriceItem.h"

#include <cstdint>
#include <memory>
#include <string_view>

class DULOPricing;

// Reads a price list file ("dp") into the price list being edited, keeping the state of one
// parse: the entry under construction and the field being read.
//
// The list is emptied when the file's PriceItems element begins and each entry in it is
// appended as its PriceItem ends, so the price list window shows the new prices at once. A file
// that breaks off keeps the entries read before. A well-formed file without PriceItems is no
// price list, whatever PriceItem entries it holds: it leaves the list as it was, and its read
// succeeds with the open error as message and DULOReadProblem::NoPriceItems, for the caller to
// refuse it.
class DULOPriceListReader : private DULOXMLHandler
{
public:
    explicit DULOPriceListReader(DULOPricing &pricing);

    DULOReadResult read(std::string_view bytes);

private:
    void startElement(DULOElement element, const char **attributes) override;
    void endElement(DULOElement element, std::string_view text) override;

    DULOPricing &m_pricing;
    std::shared_ptr<DULOPriceItem> m_item;
    // Whether the file's PriceItems element has begun, and whether the entries read now are in
    // one: an entry outside the list is no price.
    bool m_sawPriceItems = false;
    int m_priceItemsOpen = 0;
    // Where the field being read stands in the price item table; -1 for none.
    int m_field = -1;
};

// Reads a price list file into `pricing` with a reader of its own.
DULOReadResult readPriceListFile(std::string_view bytes, DULOPricing &pricing);
