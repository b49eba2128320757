/*
 * Writes a workbook's custom items as a template file and loads such files back. Output is
 * compared byte for byte, against a fixture or a literal, and a load is checked both field by
 * field and by writing the items again. A successful load replaces the workbook's whole list, even
 * with nothing, while a failed one must leave it alone. One test goes on to generateCustomItems,
 * because the loaded items have to outlast that step.
 */
#include "FilesTestSupport.h"

#include "files/DULOCustomItemTemplateReader.h"
#include "files/DULORecordXML.h"
#include "model/DULOWorkbook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using filestest::customItem;

// The two items differ in every field. Between them they cover an ampersand that XML must escape,
// a fractional quantity, an empty unit, an empty calculator type and both values of each flag.
DULOWorkbook::CustomItemList templateItems()
{
    return {customItem("Permit", 1, "ea", 250, false, "", true),
            customItem("Crane & operator", 2.5, "", 180, true, "ManHours", false)};
}

TEST(TemplateFileTest, WritesEveryByte)
{
    DULOWorkbook workbook;
    workbook.customItems = templateItems();
    // An exact comparison also pins down indentation, line ends, number format and the order of
    // the elements.
    EXPECT_EQ(getCustomItemTemplateXMLString(workbook), filestest::readFixture("template.dci"));
}

TEST(TemplateFileTest, EmptyListWritesItemsLinesTogetherAndLoadsAsNoItems)
{
    DULOWorkbook empty;
    // Even without items the Items start and end tags stand on lines of their own, and no line
    // feed follows the last tag.
    const std::string bytes = getCustomItemTemplateXMLString(empty);
    EXPECT_EQ(bytes, "<?xml version=\"1.0\"?>\n<CustomItems"
                     " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                     " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n\t<Items>\n\t</Items>\n"
                     "</CustomItems>");

    DULOWorkbook workbook;
    // The workbook starts with two items, so an empty list afterwards proves that the load removed
    // them.
    workbook.customItems = templateItems();
    ASSERT_TRUE(readCustomItemTemplateFile(bytes, workbook).succeeded());
    EXPECT_TRUE(workbook.customItems.empty());
}

TEST(TemplateFileTest, LoadReplacesEveryItemAndReadsBackTheSameBytes)
{
    DULOWorkbook workbook;
    // This item must be gone after the load; a reader that appended would leave three items
    // instead of two.
    workbook.customItems = {customItem("Old", 1, "", 1, false, "", true)};
    const std::string bytes = filestest::readFixture("template.dci");
    const DULOReadResult result = readCustomItemTemplateFile(bytes, workbook);
    ASSERT_TRUE(result.succeeded()) << result.detail;
    EXPECT_TRUE(result.message.empty());

    const auto expected = templateItems();
    // The loop below indexes both lists by the expected size, so a different size has to end the
    // test here.
    ASSERT_EQ(workbook.customItems.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i]->name);
        const DULOCustomItem &item = *workbook.customItems[i];
        EXPECT_EQ(item.name, expected[i]->name);
        EXPECT_EQ(item.quantity, expected[i]->quantity);
        EXPECT_EQ(item.unit, expected[i]->unit);
        EXPECT_EQ(item.cost, expected[i]->cost);
        EXPECT_EQ(item.tiedToWorkbook, expected[i]->tiedToWorkbook);
        EXPECT_EQ(item.calculatorType, expected[i]->calculatorType);
        EXPECT_EQ(item.visible, expected[i]->visible);
    }
    // Writing the loaded items again must give the fixture's bytes, which catches a value that
    // changes between reading and writing.
    EXPECT_EQ(getCustomItemTemplateXMLString(workbook), bytes);
}

TEST(TemplateFileTest, UserItemSurvivesTheRegenerationThatFollowsALoad)
{
    DULOWorkbook workbook;
    ASSERT_TRUE(readCustomItemTemplateFile(
                    "<CustomItems><Items><CustomItem><Name>Permit</Name><Quantity>1</Quantity>"
                    "<Unit>ea</Unit><Cost>250</Cost><TiedToWorkbook>false</TiedToWorkbook>"
                    "<CalculatorType></CalculatorType><Visible>true</Visible></CustomItem>"
                    "</Items></CustomItems>",
                    workbook)
                    .succeeded());
    // Regeneration adds items tied to the workbook but must keep those that are not. The loaded
    // item has TiedToWorkbook false, so it is the one expected to remain.
    workbook.generateCustomItems();
    const auto untied = std::find_if(workbook.customItems.begin(), workbook.customItems.end(),
                                     [](const auto &item) { return !item->tiedToWorkbook; });
    ASSERT_NE(untied, workbook.customItems.end());
    EXPECT_EQ((*untied)->name, "Permit");
    EXPECT_EQ((*untied)->cost, 250.0);
    // Exactly one untied item rules out both a lost and a doubled Permit. With more than one item
    // in total, the others must be tied ones that were generated.
    EXPECT_EQ(std::count_if(workbook.customItems.begin(), workbook.customItems.end(),
                            [](const auto &item) { return !item->tiedToWorkbook; }),
              1);
    EXPECT_GT(workbook.customItems.size(), 1u);
}

TEST(TemplateFileTest, FileWithoutCustomItemsElementClearsTheItems)
{
    DULOWorkbook workbook;
    workbook.customItems = templateItems();
    // Items outside a CustomItems element are not picked up, so the stray one is ignored. The file
    // is well-formed, so the load still counts as a success and replaces the list with an empty
    // one.
    ASSERT_TRUE(readCustomItemTemplateFile("<Items><CustomItem><Name>stray</Name></CustomItem>"
                                           "</Items>",
                                           workbook)
                    .succeeded());
    EXPECT_TRUE(workbook.customItems.empty());
}

TEST(TemplateFileTest, FailedLoadLeavesTheItemsAsTheyWere)
{
    struct Case
    {
        const char *what;
        std::string bytes;
        std::string message;
    };
    // The first text breaks off after CustomItems, Items and an item have been opened, so the
    // reader may not touch the workbook's list before the whole file has been parsed. The two rows
    // also show that the message depends on the kind of failure.
    const Case cases[] = {
        {"stops in the middle of a tag",
         "<?xml version=\"1.0\"?>\n<CustomItems>\n\t<Items>\n\t\t<CustomItem>\n\t\t\t<Name>A</Na",
         "There was an error opening the file."},
        {"not UTF-8",
         "<CustomItems><Items><CustomItem><Name>Caf\xE9</Name></CustomItem>"
         "</Items></CustomItems>",
         "There was an error opening the file. The file may be corrupted or of the wrong format."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DULOWorkbook workbook;
        workbook.customItems = templateItems();
        // Taken before the load, so that the comparison at the end covers the list's size, order
        // and elements.
        const auto before = workbook.customItems;
        const DULOReadResult result = readCustomItemTemplateFile(c.bytes, workbook);
        EXPECT_FALSE(result.succeeded());
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(workbook.customItems, before);
    }
}

} // namespace
