/*
 * Builds the default price list and answers price lookups by scanning it from the front. The
 * constructor and the lookup ask the same catalogue check which type and size pairs exist. Blocks
 * and buck match on type and size, accessories on type alone.
 */
#include "model/DULOPricing.h"

#include "model/DULOWallData.h"

#include <array>
#include <utility>

namespace {

// Relies on the accessory type numbers being consecutive from Extender to Sarnel, as does the
// constructor's second loop.
bool isAccessory(std::int32_t type)
{
    return type >= DULOBlockType::Extender && type <= DULOBlockType::Sarnel;
}

} // namespace

DULOPricing::DULOPricing()
{
    static constexpr std::array<std::int32_t, 5> sizes{DULOBlockSize::Four, DULOBlockSize::Six,
                                                       DULOBlockSize::Eight, DULOBlockSize::Ten,
                                                       DULOBlockSize::Twelve};
    priceItems.reserve(44);
    for (const std::int32_t size : sizes) {
        for (std::int32_t type = DULOBlockType::Straight; type <= DULOBlockType::Buck; ++type) {
            if (DULOWallData::getValidSizeWithBlockType(type, size))
                priceItems.push_back(std::make_shared<DULOPriceItem>(size, type, 0.0));
        }
    }
    for (std::int32_t type = DULOBlockType::Extender; type <= DULOBlockType::Sarnel; ++type)
        priceItems.push_back(
            std::make_shared<DULOPriceItem>(DULOPriceItem::initWithType(type, 0.0)));
}

void DULOPricing::clear()
{
    // Drops this list's pointers only; entries held elsewhere live on. Lookups give 0 until
    // entries are added again.
    priceItems.clear();
}

void DULOPricing::addPriceItem(std::shared_ptr<DULOPriceItem> item)
{
    if (item)
        priceItems.push_back(std::move(item));
}

double DULOPricing::getPriceForItemType(std::int32_t type, std::int32_t size) const
{
    // Comes before the search, so an entry added for a pair the catalogue rejects is kept in the
    // list but never priced.
    if (!DULOWallData::getValidSizeWithBlockType(type, size))
        return 0;
    // An accessory costs the same at every block size: its first entry answers.
    const bool anySize = isAccessory(type);
    for (const std::shared_ptr<DULOPriceItem> &item : priceItems) {
        if (item && item->partType == type && (anySize || item->partSize == size))
            return item->price;
    }
    return 0;
}
