// The matching of a distributor's rows against the catalogue, the reading of text prices and
// the price list an import leaves, on sheets built cell by cell.

#include "pricesheet/PriceSheetMatch.h"
#include "model/DULOPricing.h"
#include "model/DULOWallData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace dulo::pricesheet;

SheetCell text(const std::string &value)
{
    SheetCell cell;
    cell.kind = value.empty() ? CellKind::Empty : CellKind::Text;
    cell.text = value;
    return cell;
}

SheetCell number(double value, CellKind kind = CellKind::Number)
{
    SheetCell cell;
    cell.kind = kind;
    cell.number = value;
    return cell;
}

SheetCell formula(CellKind cached, double value = 0.0, const std::string &shown = {})
{
    SheetCell cell;
    cell.kind = CellKind::Formula;
    cell.cached = cached;
    cell.number = value;
    cell.text = shown;
    return cell;
}

TEST(PriceTextTest, ReadsPricesWithTheDecimalSignGiven)
{
    struct Case
    {
        const char *text;
        char sign;
        std::optional<double> price;
    };
    const Case cases[] = {
        {"12.50", '.', 12.5},
        {"$1,234.50", '.', 1234.5},
        {"1.234,50 €", ',', 1234.5},
        {"1\u00a0234,50\u00a0€", ',', 1234.5},
        {"1 234 567.25", '.', 1234567.25},
        {"USD 40", '.', 40.0},
        {"40 EUR", ',', 40.0},
        {"1'234.5", '.', 1234.5},
        {".75", '.', 0.75},
        {"  7  ", '.', 7.0},
        {"-3.50", '.', -3.5},
        {"($3.50)", '.', -3.5},
        {"$-3.50", '.', -3.5},
        {"1,234", ',', 1.234},
        {"1.234", ',', 1234.0},
        // A German price read with a point, and an English one with a comma: refused, not
        // read a hundred times too large.
        {"1,50", '.', std::nullopt},
        {"12.50", ',', std::nullopt},
        {"12,34,56", '.', std::nullopt},
        {"1,2345.00", '.', std::nullopt},
        {"12 each", '.', std::nullopt},
        {"TBD", '.', std::nullopt},
        {"$", '.', std::nullopt},
        {"12.", '.', std::nullopt},
        {"1.2.3", '.', std::nullopt},
        {"1e5", '.', std::nullopt},
        {"", '.', std::nullopt},
        {"12.50", ';', std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " with " + c.sign);
        EXPECT_EQ(readPriceText(c.text, c.sign), c.price);
    }
}

TEST(MatchPartTest, NamesAndSizesTheWaysSheetsWriteThem)
{
    struct Case
    {
        SheetCell name;
        SheetCell size;
        std::optional<PartAtSize> part;
        RowProblem problem;
    };
    const Case cases[] = {
        {text("8\" 90° Corner Block"), {}, PartAtSize{2, 8}, RowProblem::None},
        {text("  8 \"  90°  CORNER block "), {}, PartAtSize{2, 8}, RowProblem::None},
        {text("8in 90 Corner Block"), {}, PartAtSize{2, 8}, RowProblem::None},
        {text("8” 90° Corner Block"), {}, PartAtSize{2, 8}, RowProblem::None},
        {text("90° Corner Block 10\""), {}, PartAtSize{2, 10}, RowProblem::None},
        {text("corner"), text("Eight"), PartAtSize{2, 8}, RowProblem::None},
        {text("Corner"), number(8), PartAtSize{2, 8}, RowProblem::None},
        {text("corner"), text("8\""), PartAtSize{2, 8}, RowProblem::None},
        {text("CornerHalf"), text("twelve"), PartAtSize{3, 12}, RowProblem::None},
        {text("T-Block"), number(6), PartAtSize{7, 6}, RowProblem::None},
        {text("tblock"), number(6), PartAtSize{7, 6}, RowProblem::None},
        {text("6\" Radius Block"), {}, PartAtSize{10, 6}, RowProblem::None},
        {text("Dulo Buck"), number(10), PartAtSize{11, 10}, RowProblem::None},
        // The accessories whatever the size, as the price list keeps them; the extender's
        // name begins with its 4".
        {text("4\" Extender"), {}, PartAtSize{12, 12}, RowProblem::None},
        {text("extender"), number(8), PartAtSize{12, 12}, RowProblem::None},
        {text("Dulo Block HV Clips"), {}, PartAtSize{13, 12}, RowProblem::None},
        {text("sarnel"), text("whatever"), PartAtSize{16, 12}, RowProblem::None},
        {text("9\" Mystery Block"), {}, std::nullopt, RowProblem::UnknownPart},
        {text(""), number(8), std::nullopt, RowProblem::UnknownPart},
        {number(8), number(8), std::nullopt, RowProblem::UnknownPart},
        {text("Corner"), {}, std::nullopt, RowProblem::NoSize},
        {text("Corner"), text("big"), std::nullopt, RowProblem::UnknownSize},
        {text("Corner"), number(8.5), std::nullopt, RowProblem::UnknownSize},
        {text("Angle"), number(10), std::nullopt, RowProblem::SizeNotMade},
        {text("Straight"), number(7), std::nullopt, RowProblem::SizeNotMade},
        {text("10\" Radius Block"), {}, std::nullopt, RowProblem::SizeNotMade},
        {text("8\" 90° Corner Block"), number(10), std::nullopt, RowProblem::SizesDisagree},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(getCellText(c.name) + " / " + getCellText(c.size));
        RowProblem problem = RowProblem::UnknownPart;
        EXPECT_EQ(matchPart(c.name, c.size, problem), c.part);
        EXPECT_EQ(problem, c.problem);
    }
}

// A sheet of rows of name, size and price, under a heading row.
SheetTable sheetOf(const std::vector<std::vector<SheetCell>> &rows)
{
    SheetTable sheet;
    sheet.name = "Prices";
    sheet.rows.push_back({text("Part"), text("Size"), text("Price")});
    for (const auto &row : rows)
        sheet.rows.push_back(row);
    return sheet;
}

const ColumnChoice kColumns{0, 0, 1, 2};

TEST(PreviewTest, EveryUnmatchedRowSaysWhy)
{
    struct Case
    {
        std::vector<SheetCell> row;
        RowProblem problem;
    };
    const Case cases[] = {
        {{text("Mystery Block"), number(8), number(5)}, RowProblem::UnknownPart},
        {{text("Angle"), number(10), number(5)}, RowProblem::SizeNotMade},
        {{text("Corner"), number(8), text("call us")}, RowProblem::PriceNotANumber},
        {{text("Corner"), number(8), number(1, CellKind::Boolean)}, RowProblem::PriceNotANumber},
        {{text("Corner"), number(8), formula(CellKind::Error, 0, "#N/A")},
         RowProblem::PriceNotANumber},
        {{text("Corner"), number(8), number(-2)}, RowProblem::NegativePrice},
        {{text("Corner"), number(8), formula(CellKind::Empty)}, RowProblem::FormulaWithoutValue},
        {{text("Corner"), number(8), number(45413, CellKind::Date)}, RowProblem::PriceIsDate},
        {{text("Corner"), number(8), formula(CellKind::Date, 45413)}, RowProblem::PriceIsDate},
        {{text("Corner"), number(8)}, RowProblem::EmptyPrice},
        {{text("Corner"), number(8), text(" \u00a0")}, RowProblem::EmptyPrice},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(getProblemText(c.problem));
        const PricePreview preview = makePreview(sheetOf({c.row}), kColumns, DULOPricing(), '.');
        ASSERT_EQ(preview.rows.size(), 1u);
        EXPECT_EQ(preview.rows[0].status, RowStatus::Unmatched);
        EXPECT_EQ(preview.rows[0].problem, c.problem);
        EXPECT_EQ(preview.rows[0].sheetRow, 2);
        EXPECT_FALSE(getProblemText(c.problem).empty());
    }
}

TEST(PreviewTest, MatchedRowsShowOldAndNewPricesAndTheLastDuplicateWins)
{
    DULOPricing current;
    for (const auto &item : current.priceItems)
        item->price = 1.0;
    const SheetTable sheet = sheetOf({
        {text("8\" 90° Corner Block"), {}, number(12.5)},
        {},
        {text(""), text(" "), text("")},
        {text("straight"), text("Four"), text("$7.25")},
        {text("Corner"), number(8), formula(CellKind::Number, 13.75)},
        {text("HV"), {}, number(1.0)},
        {text("Mystery"), {}, number(2.0)},
    });
    const PricePreview preview = makePreview(sheet, kColumns, current, '.');
    // The empty rows are left out; the rest keep the rows the sheet gives them.
    ASSERT_EQ(preview.rows.size(), 5u);
    EXPECT_EQ(preview.rows[0].sheetRow, 2);
    EXPECT_EQ(preview.rows[1].sheetRow, 5);

    EXPECT_EQ(preview.rows[0].status, RowStatus::Duplicate);
    EXPECT_FALSE(preview.rows[0].taken);
    EXPECT_EQ(preview.rows[2].status, RowStatus::Duplicate);
    EXPECT_TRUE(preview.rows[2].taken);
    EXPECT_EQ(preview.rows[2].newPrice, 13.75);

    EXPECT_EQ(preview.rows[1].status, RowStatus::Matched);
    EXPECT_EQ(preview.rows[1].part, (PartAtSize{0, 4}));
    EXPECT_EQ(preview.rows[1].oldPrice, 1.0);
    EXPECT_EQ(preview.rows[1].newPrice, 7.25);
    EXPECT_TRUE(preview.rows[1].changesPrice());
    // The same price as before changes nothing.
    EXPECT_EQ(preview.rows[3].status, RowStatus::Matched);
    EXPECT_FALSE(preview.rows[3].changesPrice());

    EXPECT_EQ(preview.matchedCount(), 3);
    EXPECT_EQ(preview.changedCount(), 2);
    EXPECT_EQ(preview.unmatchedCount(), 1);
    EXPECT_EQ(preview.duplicateCount(), 2);
    EXPECT_EQ(preview.getUnmatchedText(), "Row 8: Mystery, 2: unknown part\n");
}

TEST(PreviewTest, TheImportSetsMatchedPricesAddsMissingPartsAndKeepsTheRest)
{
    DULOPricing current;
    current.clear();
    current.addPriceItem(std::make_shared<DULOPriceItem>(8, DULOBlockType::Corner, 10.0));
    current.addPriceItem(std::make_shared<DULOPriceItem>(4, DULOBlockType::Straight, 5.0));
    current.addPriceItem(
        std::make_shared<DULOPriceItem>(DULOPriceItem::initWithType(DULOBlockType::HV, 40.0)));
    const SheetTable sheet = sheetOf({
        {text("Corner"), number(8), number(11.0)},
        {text("Buck"), number(10), number(3.5)},
        {text("Dulo Block HV Clips"), number(4), number(42.0)},
    });
    const PricePreview preview = makePreview(sheet, kColumns, current, '.');
    EXPECT_FALSE(preview.rows[1].oldPrice.has_value());

    const DULOPricing after = applyPreview(current, preview);
    ASSERT_EQ(after.priceItems.size(), 4u);
    EXPECT_EQ(after.getPriceForItemType(DULOBlockType::Corner, 8), 11.0);
    EXPECT_EQ(after.getPriceForItemType(DULOBlockType::Straight, 4), 5.0);
    EXPECT_EQ(after.getPriceForItemType(DULOBlockType::HV, 4), 42.0);
    EXPECT_EQ(after.priceItems[2]->partSize, 12);
    EXPECT_EQ(after.priceItems[3]->partType, DULOBlockType::Buck);
    EXPECT_EQ(after.priceItems[3]->partSize, 10);
    EXPECT_EQ(after.getPriceForItemType(DULOBlockType::Buck, 10), 3.5);
    // Whoever holds the old list (an undo step) keeps the old prices.
    EXPECT_EQ(current.getPriceForItemType(DULOBlockType::Corner, 8), 10.0);
    EXPECT_EQ(current.priceItems.size(), 3u);
}

TEST(ColumnsTest, HeadingsAreFoundInTheFirstRowThatNamesAPartAndAPrice)
{
    struct Case
    {
        std::vector<std::vector<SheetCell>> rows;
        std::optional<ColumnChoice> columns;
    };
    const Case cases[] = {
        {{{text("Part name"), text("Basic string"), text("Size"), text("Price")}},
         ColumnChoice{0, 0, 2, 3}},
        {{{text("Prairie ICF price sheet 2025")},
          {},
          {text("SKU"), text("Description"), text("Block size"), text("Unit Price ($)")}},
         ColumnChoice{2, 1, 2, 3}},
        {{{text("ITEM"), text("COST")}}, ColumnChoice{0, 0, -1, 1}},
        {{{text("Price"), text("Part")}}, ColumnChoice{0, 1, -1, 0}},
        {{{text("List price"), text("Item"), text("Dealer price")}}, ColumnChoice{0, 1, -1, 0}},
        {{{text("Artikel"), text("Preis")}}, std::nullopt},
        {{{text("Part"), text("Size")}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case &c : cases) {
        SheetTable sheet;
        sheet.rows = c.rows;
        const std::optional<ColumnChoice> found = findColumns(sheet);
        ASSERT_EQ(found.has_value(), c.columns.has_value());
        if (!found)
            continue;
        EXPECT_EQ(found->headerRow, c.columns->headerRow);
        EXPECT_EQ(found->nameColumn, c.columns->nameColumn);
        EXPECT_EQ(found->sizeColumn, c.columns->sizeColumn);
        EXPECT_EQ(found->priceColumn, c.columns->priceColumn);
    }
}

TEST(ColumnsTest, TheSheetChosenIsTheFirstShownWithHeadings)
{
    SheetFile file;
    file.sheets.resize(3);
    file.sheets[0].hidden = true;
    file.sheets[0].rows = {{text("Part"), text("Price")}};
    file.sheets[1].rows = {{text("Notes")}};
    file.sheets[2].rows = {{text("Part"), text("Price")}};
    EXPECT_EQ(chooseSheet(file), 2);
    file.sheets[2].rows.clear();
    EXPECT_EQ(chooseSheet(file), 1);
    file.sheets[1].hidden = file.sheets[2].hidden = true;
    EXPECT_EQ(chooseSheet(file), -1);
}

TEST(ColumnsTest, ColumnsChosenByHand)
{
    struct Case
    {
        const char *text;
        std::optional<ColumnChoice> columns;
    };
    const Case cases[] = {
        {"name=A,size=B,price=C", ColumnChoice{-1, 0, 1, 2}},
        {"price=d,name=b", ColumnChoice{-1, 1, -1, 3}},
        {"name=A,price=AA,header=3", ColumnChoice{2, 0, -1, 26}},
        {"Name=XFD,Price=A", ColumnChoice{-1, 16383, -1, 0}},
        {" name = A , price = C ", ColumnChoice{-1, 0, -1, 2}},
        {"name=A,price=B,header=100000", ColumnChoice{99999, 0, -1, 1}},
        {"name=A,price=B,header=100001", std::nullopt},
        {"name=A", std::nullopt},
        {"name=A,price=A", std::nullopt},
        {"name=A,price=B,name=C", std::nullopt},
        {"name=A,price=XFE", std::nullopt},
        {"name=A,price=1", std::nullopt},
        {"name=A,price=B,colour=C", std::nullopt},
        {"name=A,price=B,header=0", std::nullopt},
        {"name=A,,price=B", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const std::optional<ColumnChoice> parsed = parseColumnChoice(c.text, error);
        ASSERT_EQ(parsed.has_value(), c.columns.has_value()) << error;
        if (!parsed) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(parsed->headerRow, c.columns->headerRow);
        EXPECT_EQ(parsed->nameColumn, c.columns->nameColumn);
        EXPECT_EQ(parsed->sizeColumn, c.columns->sizeColumn);
        EXPECT_EQ(parsed->priceColumn, c.columns->priceColumn);
    }
}

} // namespace
