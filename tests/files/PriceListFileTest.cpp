#include "FilesTestSupport.h"

#include "files/DULOPriceListReader.h"
#include "files/DULORecordXML.h"
#include "model/DULOPricing.h"
#include "model/DULOWallData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string priceList(const std::string &items)
{
    return "<?xml version=\"1.0\"?>\n<Pricing>\n\t<PriceItems>\n" + items +
           "\t</PriceItems>\n</Pricing>";
}

// The values go in unescaped, which lets a test pass unknown words or invalid bytes. A value with
// markup characters would change the structure of the file.
std::string item(const std::string &size, const std::string &type, const std::string &price)
{
    return "\t\t<PriceItem>\n\t\t\t<PartSize>" + size + "</PartSize>\n\t\t\t<PartType>" + type +
           "</PartType>\n\t\t\t<Price>" + price + "</Price>\n\t\t</PriceItem>\n";
}

TEST(PriceListFileTest, WritesEveryByte)
{
    DULOPricing pricing;
    // A new list already holds the default entries. They are removed so that the two added below
    // are the whole output.
    pricing.clear();
    pricing.addPriceItem(std::make_shared<DULOPriceItem>(4, DULOBlockType::Straight, 3.5));
    pricing.addPriceItem(
        std::make_shared<DULOPriceItem>(DULOPriceItem::initWithType(DULOBlockType::HV, 40)));
    EXPECT_EQ(getFullXMLString(pricing), filestest::readFixture("pricing.dp"));
}

TEST(PriceListFileTest, LoadedEntriesReplaceTheListInFileOrder)
{
    DULOPricing pricing; // the 44 default entries
    const DULOReadResult result = readPriceListFile(priceList(item("Four", "Straight", "3.50") +
                                                              item("EIGHT", "CORNER", "7.25") +
                                                              item("twelve", "hv", "40.00")),
                                                    pricing);
    ASSERT_TRUE(result.succeeded()) << result.detail;
    EXPECT_TRUE(result.message.empty());
    ASSERT_EQ(pricing.priceItems.size(), 3u);
    EXPECT_EQ(pricing.priceItems[0]->partSize, 4);
    EXPECT_EQ(pricing.priceItems[0]->partType, DULOBlockType::Straight);
    EXPECT_EQ(pricing.priceItems[1]->partSize, 8);
    EXPECT_EQ(pricing.priceItems[1]->partType, DULOBlockType::Corner);
    EXPECT_EQ(pricing.priceItems[1]->price, 7.25);
    EXPECT_EQ(pricing.priceItems[2]->partType, DULOBlockType::HV);
    // The only HV entry has size twelve, yet a lookup with 4 finds its price of 40, so the size
    // does not decide for HV. Straight is listed for 4 only, and asking for 6 gives 0 rather than
    // an error.
    EXPECT_EQ(pricing.getPriceForItemType(DULOBlockType::HV, 4), 40.0);
    EXPECT_EQ(pricing.getPriceForItemType(DULOBlockType::Straight, 6), 0.0);
}

TEST(PriceListFileTest, UnknownWordsReadAsNoPartAndEightInches)
{
    DULOPricing pricing;
    // Unknown values are not a read error: the load succeeds and each field gets its fallback.
    ASSERT_TRUE(readPriceListFile(priceList(item("Seven", "T-Block", "abc")), pricing).succeeded());
    ASSERT_EQ(pricing.priceItems.size(), 1u);
    EXPECT_EQ(pricing.priceItems[0]->partSize, 8);
    EXPECT_EQ(pricing.priceItems[0]->partType, DULOBlockType::None);
    EXPECT_EQ(pricing.priceItems[0]->price, 0.0);
}

TEST(PriceListFileTest, EntryWithoutSizeIsSavedAsTheSizeItLoadsAs)
{
    // A file's entry starts empty: without a PartSize it keeps size 0, which has no word.
    DULOPricing pricing;
    ASSERT_TRUE(
        readPriceListFile(
            priceList("\t\t<PriceItem><PartType>HV</PartType><Price>4</Price></PriceItem>\n"),
            pricing)
            .succeeded());
    ASSERT_EQ(pricing.priceItems.size(), 1u);
    EXPECT_EQ(pricing.priceItems[0]->partSize, 0);
    // Size 0 is written as the word Eight, which loads as 8. The sizes therefore differ after one
    // round, and only the texts of the two saves can be compared.
    const std::string saved = getFullXMLString(pricing);
    EXPECT_NE(saved.find("<PartSize>Eight</PartSize>"), std::string::npos);

    DULOPricing again;
    ASSERT_TRUE(readPriceListFile(saved, again).succeeded());
    EXPECT_EQ(getFullXMLString(again), saved);
}

// Well-formed, but no list of prices: the reader says so for the caller to refuse the file, and
// entries outside a PriceItems element are no prices.
TEST(PriceListFileTest, FileWithoutPriceItemsLeavesTheListAndSaysSo)
{
    struct Case
    {
        const char *what;
        std::string bytes;
    };
    const Case cases[] = {
        {"nothing in it", "<?xml version=\"1.0\"?>\n<Pricing>\n</Pricing>"},
        {"entries without their list", "<?xml version=\"1.0\"?>\n<Pricing>\n" +
                                           item("Four", "Straight", "3.50") +
                                           item("Eight", "Corner", "5.25") + "</Pricing>"},
        {"entries in another element", "<?xml version=\"1.0\"?>\n<Pricing><Items>\n" +
                                           item("Four", "Straight", "3.50") + "</Items></Pricing>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DULOPricing pricing;
        pricing.priceItems[0]->price = 9.99;
        const DULOReadResult result = readPriceListFile(c.bytes, pricing);
        ASSERT_TRUE(result.succeeded());
        EXPECT_EQ(result.problem, DULOReadProblem::NoPriceItems);
        EXPECT_EQ(result.message, "There was an error opening the file.");
        EXPECT_EQ(pricing.priceItems.size(), 44u);
        EXPECT_EQ(pricing.priceItems[0]->price, 9.99);
    }
    // An empty list is a list.
    DULOPricing emptied;
    const DULOReadResult empty = readPriceListFile(priceList(""), emptied);
    EXPECT_EQ(empty.problem, DULOReadProblem::None);
    EXPECT_TRUE(emptied.priceItems.empty());
}

TEST(PriceListFileTest, BrokenFileKeepsTheEntriesReadBeforeTheError)
{
    DULOPricing pricing;
    // The text breaks off inside the third entry. By then the two finished entries have replaced
    // the 44 defaults, so a caller who needs the old list after an error must keep a copy.
    const DULOReadResult result = readPriceListFile(
        "<?xml version=\"1.0\"?>\n<Pricing>\n\t<PriceItems>\n" + item("Four", "Straight", "1") +
            item("Six", "Corner", "2") + "\t\t<PriceItem>\n\t\t\t<PartSi",
        pricing);
    EXPECT_EQ(result.status, DULOReadStatus::XMLError);
    EXPECT_EQ(result.message, "There was an error opening the file.");
    ASSERT_EQ(pricing.priceItems.size(), 2u);
    EXPECT_EQ(pricing.priceItems[1]->price, 2.0);
}

TEST(PriceListFileTest, FilesThatAreRefusedChangeNothing)
{
    struct Case
    {
        const char *what;
        std::string bytes;
        DULOReadStatus status;
        std::string message;
    };
    // The literal is split after \xDF because a hex escape takes in all hex digits that follow,
    // and the e would become part of it. In the second case the spaces alone fill 64 MiB, so the
    // tags around them push the text over the limit.
    const Case cases[] = {
        {"not UTF-8",
         priceList(item("Four",
                        "Stra\xDF"
                        "e",
                        "1")),
         DULOReadStatus::NotDecodable,
         "There was an error opening the file. The file may be corrupted or of the wrong format."},
        {"over 64 MiB", priceList(std::string(64 * 1024 * 1024, ' ')), DULOReadStatus::FileTooLarge,
         "There was an error opening the file."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DULOPricing pricing;
        const DULOReadResult result = readPriceListFile(c.bytes, pricing);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.message, c.message);
        // Both refusals come before any entry is taken over, unlike an error in the middle of the
        // XML, which leaves a shortened list.
        EXPECT_EQ(pricing.priceItems.size(), 44u);
    }
}

TEST(PriceListFileTest, DefaultListReadsBackAndWritesTheSameBytes)
{
    DULOPricing original;
    // Each entry gets a price of its own, so swapped entries would show. Steps of 0.25 fit into
    // two decimals and are exact in binary: the last of 44 entries gets 10.75, which can be
    // compared with plain equality.
    for (std::size_t i = 0; i < original.priceItems.size(); ++i)
        original.priceItems[i]->price = 0.25 * static_cast<double>(i);
    const std::string bytes = getFullXMLString(original);

    DULOPricing copy;
    // With the defaults removed, the entries compared below can only come from the bytes.
    copy.clear();
    ASSERT_TRUE(readPriceListFile(bytes, copy).succeeded());
    ASSERT_EQ(copy.priceItems.size(), original.priceItems.size());
    for (std::size_t i = 0; i < copy.priceItems.size(); ++i) {
        EXPECT_EQ(copy.priceItems[i]->partSize, original.priceItems[i]->partSize);
        EXPECT_EQ(copy.priceItems[i]->partType, original.priceItems[i]->partType);
        EXPECT_EQ(copy.priceItems[i]->price, original.priceItems[i]->price);
    }
    EXPECT_EQ(getFullXMLString(copy), bytes);
}

} // namespace
