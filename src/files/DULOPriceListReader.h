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
// The list is emptied when the file's PriceItems element begins and each entry is appended as
// its PriceItem ends, so the price list window shows the new prices at once. A file without
// PriceItems leaves the list as it was; a file that breaks off keeps the entries read before.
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
    // Where the field being read stands in the price item table; -1 for none.
    int m_field = -1;
};

// Reads a price list file into `pricing` with a reader of its own.
DULOReadResult readPriceListFile(std::string_view bytes, DULOPricing &pricing);
