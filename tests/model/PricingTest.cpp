/*
 * Checks the price list: what it holds at first, how a price is looked up by part and size, and
 * how entries are added, shared and cleared. DULOPricing keeps an ordered list of shared
 * DULOPriceItem entries, and a lookup returns the price of the first one that fits, or 0 if there
 * is none. Several cases give each entry a price of 1 plus its position, so that the price
 * returned tells which entry answered.
 */
#include "model/DULOPriceItem.h"
#include "model/DULOPricing.h"
#include "model/DULOWallData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Type = DULOBlockType;

// Size comes first here and in item(), but getPriceForItemType takes the type first. Both are
// plain 32-bit integers, so the compiler will not notice a swap.
struct Entry
{
    std::int32_t size;
    std::int32_t type;
};

// What a fresh workbook's price list holds, in order: every block and the buck the
// catalogue offers, size by size, then the five accessories.
// clang-format off
const std::vector<Entry> defaultEntries = {
    {4, 0},  {4, 1},  {4, 2},  {4, 3},  {4, 4},  {4, 11},
    {6, 0},  {6, 1},  {6, 2},  {6, 3},  {6, 4},  {6, 7},  {6, 8},  {6, 9},  {6, 10}, {6, 11},
    {8, 0},  {8, 1},  {8, 2},  {8, 3},  {8, 4},  {8, 5},  {8, 6},  {8, 7},  {8, 8},  {8, 9}, {8, 11},
    {10, 0}, {10, 1}, {10, 2}, {10, 3}, {10, 5}, {10, 6}, {10, 11},
    {12, 0}, {12, 1}, {12, 2}, {12, 3}, {12, 11},
    {12, 12}, {12, 13}, {12, 14}, {12, 15}, {12, 16},
};
// clang-format on

std::shared_ptr<DULOPriceItem> item(std::int32_t size, std::int32_t type, double price)
{
    return std::make_shared<DULOPriceItem>(size, type, price);
}

TEST(PriceItem, Initialisers)
{
    const DULOPriceItem empty;
    EXPECT_EQ(empty.partSize, 0);
    EXPECT_EQ(empty.partType, 0);
    EXPECT_EQ(empty.price, 0.0);

    const DULOPriceItem block(8, Type::Corner, 4.25);
    EXPECT_EQ(block.partSize, 8);
    EXPECT_EQ(block.partType, Type::Corner);
    EXPECT_EQ(block.price, 4.25);

    // Only the type and price are given; the size is filled in as 12, the size under which the
    // default list holds its accessories.
    const DULOPriceItem clips = DULOPriceItem::initWithType(Type::HV, 61.0);
    EXPECT_EQ(clips.partSize, 12);
    EXPECT_EQ(clips.partType, Type::HV);
    EXPECT_EQ(clips.price, 61.0);
}

TEST(Pricing, DefaultList)
{
    const DULOPricing pricing;
    // Has to stop the test on a mismatch, because the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(pricing.priceItems.size(), defaultEntries.size());
    ASSERT_EQ(pricing.priceItems.size(), 44u);
    for (std::size_t i = 0; i < defaultEntries.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(pricing.priceItems[i]);
        EXPECT_EQ(pricing.priceItems[i]->partSize, defaultEntries[i].size);
        EXPECT_EQ(pricing.priceItems[i]->partType, defaultEntries[i].type);
        EXPECT_EQ(pricing.priceItems[i]->price, 0.0);
        EXPECT_EQ(pricing.getPriceForItemType(defaultEntries[i].type, defaultEntries[i].size), 0.0);
    }
}

// With a distinct price on every default entry, each part and size finds its own entry.
TEST(Pricing, EveryDefaultEntryAnswersItsOwnLookup)
{
    DULOPricing pricing;
    for (std::size_t i = 0; i < pricing.priceItems.size(); ++i)
        pricing.priceItems[i]->price = 1.0 + static_cast<double>(i);

    for (std::size_t i = 0; i < defaultEntries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pricing.getPriceForItemType(defaultEntries[i].type, defaultEntries[i].size),
                  1.0 + static_cast<double>(i));
    }
}

TEST(Pricing, Lookups)
{
    DULOPricing pricing;
    for (std::size_t i = 0; i < pricing.priceItems.size(); ++i)
        pricing.priceItems[i]->price = 1.0 + static_cast<double>(i);
    // Entries a price list file may carry beyond the defaults.
    pricing.addPriceItem(item(10, Type::Angle, 99.0));   // the catalogue has no 10" angle
    // Has the same part and size as the default entry at position 16, whose price is 17, so a
    // lookup shows which of the two wins.
    pricing.addPriceItem(item(8, Type::Straight, 77.0)); // a second 8" straight
    pricing.addPriceItem(item(7, Type::Straight, 55.0)); // an odd size
    pricing.addPriceItem(item(99, 42, 33.0));            // an unknown part

    constexpr std::int32_t intMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t intMin = std::numeric_limits<std::int32_t>::min();
    struct Case
    {
        const char *what;
        std::int32_t type;
        std::int32_t size;
        double price;
    };
    // An entry in the list is not enough: the 10-inch angle at 99 and the unknown part 42 at 33
    // were both added, yet both answer 0. An odd size of a known part is accepted, as the 7-inch
    // straight shows. Accessories ignore the size asked for: they sit at positions 39 to 43 and
    // answer 40 to 44 at 4 inches, at 0 or at a negative size.
    const Case cases[] = {
        {"10\" angle is not offered", Type::Angle, 10, 0.0},
        {"first of two 8\" straights", Type::Straight, 8, 17.0},
        {"odd size added by a file", Type::Straight, 7, 55.0},
        {"unknown part type", 42, 99, 0.0},
        {"no part", Type::None, 12, 0.0},
        {"negative part type", -1, 8, 0.0},
        {"12\" T-block is not offered", Type::TBlock, 12, 0.0},
        {"radius only at 6\"", Type::Radius, 8, 0.0},
        {"valid size the list does not hold", Type::Straight, 14, 0.0},
        {"extender asked at 4\"", Type::Extender, 4, 40.0},
        {"extender asked at 8\"", Type::Extender, 8, 40.0},
        {"extender asked at 12\"", Type::Extender, 12, 40.0},
        {"HV asked at 4\"", Type::HV, 4, 41.0},
        {"R9 asked at an odd size", Type::R9, 7, 42.0},
        {"Corvane asked at 0", Type::Corvane, 0, 43.0},
        {"Sarnel asked at a negative size", Type::Sarnel, -5, 44.0},
        {"Sarnel asked at the largest size", Type::Sarnel, intMax, 44.0},
        {"straight at the smallest size", Type::Straight, intMin, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pricing.getPriceForItemType(c.type, c.size), c.price);
    }
}

TEST(Pricing, AccessoryEntryOfAnySizeAnswers)
{
    DULOPricing pricing;
    pricing.clear();
    pricing.addPriceItem(item(4, Type::HV, 61.0));
    pricing.addPriceItem(item(8, Type::HV, 70.0));
    EXPECT_EQ(pricing.getPriceForItemType(Type::HV, 12), 61.0);
    // The second entry matches the size exactly, but for accessories the size plays no part and
    // the first entry of the type wins.
    EXPECT_EQ(pricing.getPriceForItemType(Type::HV, 8), 61.0);
}

TEST(Pricing, ClearEmptiesTheList)
{
    DULOPricing pricing;
    // A nonzero price makes an entry left behind by clear() show up in the lookups below.
    pricing.priceItems.front()->price = 2.5;
    pricing.clear();
    EXPECT_TRUE(pricing.priceItems.empty());
    for (const Entry &entry : defaultEntries)
        EXPECT_EQ(pricing.getPriceForItemType(entry.type, entry.size), 0.0);
}

// The price list window edits an entry in place; a caller holding the old list keeps the
// entries it saw, sharing their prices but not the entries added later.
TEST(Pricing, EntriesAreSharedAndAddingAppends)
{
    DULOPricing pricing;
    // A copy of the vector, whose pointers still lead to the same price items as the list.
    const std::vector<std::shared_ptr<DULOPriceItem>> before = pricing.priceItems;

    // Position 16 follows the 6 entries at 4 inches and the 10 at 6 inches, so it depends on the
    // order of the default list.
    auto straight = pricing.priceItems[16]; // 8" straight
    straight->price = 3.75;
    EXPECT_EQ(pricing.getPriceForItemType(Type::Straight, 8), 3.75);
    EXPECT_EQ(before[16]->price, 3.75);

    auto extra = item(12, Type::Buck, 1.0);
    pricing.addPriceItem(extra);
    pricing.addPriceItem(nullptr);
    // The 44 defaults and the extra buck: adding a null pointer is ignored and leaves no empty
    // entry.
    ASSERT_EQ(pricing.priceItems.size(), 45u);
    EXPECT_EQ(pricing.priceItems.back(), extra);
    EXPECT_EQ(before.size(), 44u);
    EXPECT_EQ(pricing.getPriceForItemType(Type::Buck, 12), 0.0); // the default entry comes first
}

} // namespace
