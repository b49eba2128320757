// Any bytes through the price list reader, into the default list; what it leaves is written,
// read again into an empty list and written again to the same bytes.
#include "FuzzSupport.h"

#include "files/DULOPriceListReader.h"
#include "files/DULORecordXML.h"
#include "model/DULOPricing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    DULOPricing pricing;
    const DULOReadResult result = readPriceListFile(fuzz::bytesOf(data, size), pricing);
    if (!result.succeeded())
        return 0;

    const std::string first = getFullXMLString(pricing);
    DULOPricing again;
    fuzz::require(readPriceListFile(first, again).succeeded(),
                  "a written price list does not read back");
    fuzz::require(again.priceItems.size() == pricing.priceItems.size(),
                  "a written price list reads back with another number of entries");
    fuzz::requireSameBytes(first, getFullXMLString(again), "price list");
    return 0;
}
