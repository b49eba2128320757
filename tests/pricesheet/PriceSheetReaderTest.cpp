// Sheets read from files: CSV in each encoding and separator, XLSX made by openpyxl and ODS made
// by odfpy with each kind of cell, merged cells, hidden sheets, the row limit, broken and hostile
// files, and the price list written as XLSX and imported back.

#include "SheetMaker.h"

#include "export/SpreadsheetExport.h"
#include "model/DULOPricing.h"
#include "model/DULOWallData.h"
#include "pricesheet/PriceSheetMatch.h"
#include "pricesheet/PriceSheetReader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace dulo::pricesheet;

// The UTF-16 of an ASCII and Latin-1 text, with its byte-order mark.
std::string utf16(const std::u16string &text, bool bigEndian)
{
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t c : text) {
        const char high = static_cast<char>(c >> 8);
        const char low = static_cast<char>(c & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

TEST(CsvTest, EachEncodingAndSeparatorReadsTheSameCells)
{
    struct Case
    {
        const char *what;
        std::string bytes;
        const char *encoding;
        char separator;
    };
    const Case cases[] = {
        {"UTF-8", "Part,Price\n\"8\"\" 90° Corner Block\",\"1,234.50 €\"\r\nHV,40\n", "UTF-8", ','},
        {"UTF-8 with byte-order mark",
         "\xEF\xBB\xBFPart;Price\n\"8\"\" 90° Corner Block\";1,234.50 €\nHV;40",
         "UTF-8 with "
         "byte-order mark",
         ';'},
        {"UTF-16LE", utf16(u"Part\tPrice\r\n8\" 90° Corner Block\t1,234.50 €\r\nHV\t40\r\n", false),
         "UTF-16LE", '\t'},
        {"UTF-16BE", utf16(u"Part,Price\n\"8\"\" 90° Corner Block\",\"1,234.50 €\"\nHV,40\n", true),
         "UTF-16BE", ','},
        {"Windows-1252", "Part;Price\r\n8\" 90\xB0 Corner Block;1,234.50 \x80\r\nHV;40\r\n",
         "Windows-1252", ';'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SheetReadResult read = readCsv(c.bytes);
        ASSERT_TRUE(read.succeeded()) << read.error;
        EXPECT_EQ(read.file.encoding, c.encoding);
        EXPECT_EQ(read.file.separator, c.separator);
        ASSERT_EQ(read.file.sheets.size(), 1u);
        const SheetTable &sheet = read.file.sheets[0];
        ASSERT_EQ(sheet.rows.size(), 3u);
        EXPECT_EQ(sheet.cell(0, 0).text, "Part");
        EXPECT_EQ(sheet.cell(1, 0).text, "8\" 90° Corner Block");
        EXPECT_EQ(sheet.cell(1, 1).text, "1,234.50 €");
        EXPECT_EQ(sheet.cell(2, 1).kind, CellKind::Text);
        EXPECT_EQ(sheet.cell(2, 1).text, "40");
        const PricePreview preview = makePreview(sheet, *findColumns(sheet), DULOPricing(), '.');
        ASSERT_EQ(preview.rows.size(), 2u);
        EXPECT_EQ(preview.unmatchedCount(), 0);
        EXPECT_EQ(preview.rows[0].newPrice, 1234.5);
    }
}

TEST(CsvTest, QuotedFieldsKeepSeparatorsAndLineBreaks)
{
    const SheetReadResult read =
        readCsv("Part,Size,Price\n\"Corner, 90°\",8,\"line\nbreak\"\n\"\",,\"\"\"quoted\"\"\"");
    ASSERT_TRUE(read.succeeded());
    const SheetTable &sheet = read.file.sheets[0];
    ASSERT_EQ(sheet.rows.size(), 3u);
    EXPECT_EQ(sheet.cell(1, 0).text, "Corner, 90°");
    EXPECT_EQ(sheet.cell(1, 2).text, "line\nbreak");
    EXPECT_EQ(sheet.cell(2, 0).kind, CellKind::Empty);
    EXPECT_EQ(sheet.cell(2, 2).text, "\"quoted\"");
}

TEST(CsvTest, RefusesWhatIsNoText)
{
    struct Case
    {
        std::string bytes;
        const char *says;
    };
    const Case cases[] = {
        {std::string("\xFF\xFEP\0a\0r", 7), "odd number of bytes"},
        {std::string("Part\0Price", 10), "NUL"},
        {"\xEF\xBB\xBFPart,\xB0", "not UTF-8"},
    };
    for (const Case &c : cases) {
        const SheetReadResult read = readCsv(c.bytes);
        EXPECT_FALSE(read.succeeded());
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    }
}

TEST(CsvTest, RowLimit)
{
    for (const std::int64_t rows : {kMaximumRows, kMaximumRows + 1}) {
        SCOPED_TRACE(rows);
        std::string bytes = "Part,Price\n";
        for (std::int64_t n = 2; n < rows; ++n)
            bytes += "\n";
        bytes += "Corner 8,1\n";
        const SheetReadResult read = readCsv(bytes);
        ASSERT_TRUE(read.succeeded());
        EXPECT_EQ(read.file.sheets[0].tooManyRows, rows > kMaximumRows);
        if (rows <= kMaximumRows) {
            EXPECT_EQ(read.file.sheets[0].cell(rows - 1, 0).text, "Corner 8");
        }
    }
}

// An openpyxl workbook: a sheet of every kind of price cell, merged sizes, and a hidden sheet.
constexpr const char *kEveryCellXlsx = R"(
import sys, datetime, zipfile, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Prices"
ws.append(["Part name", "Size", "Price"])
ws.append(['8" 90° Corner Block', None, 12.5])
ws.append(["corner", "Ten", "$1,234.50"])
ws.append(["Straight Block", 6, "=2*3"])
ws.append(["Straight Block", 4, datetime.date(2024, 5, 1)])
ws.append(["Buck", 10, "=1+1"])
ws.append(["TBlock", 8, 5])
ws.append(["Corbel", None, 6])
ws.merge_cells("B7:B8")
ws.append(["HV", None, None])
hidden = wb.create_sheet("Working")
hidden.sheet_state = "hidden"
hidden["A1"] = "Part"
wb.save(sys.argv[1] + ".tmp")
# openpyxl saves no values of formulas: give the buck's formula the one a spreadsheet program
# would have saved.
with zipfile.ZipFile(sys.argv[1] + ".tmp") as src, zipfile.ZipFile(sys.argv[1], "w") as out:
    for item in src.infolist():
        data = src.read(item.filename)
        if item.filename == "xl/worksheets/sheet1.xml":
            data = data.replace(b"<f>1+1</f><v></v>", b"<f>1+1</f><v>3.75</v>")
            assert b"<v>3.75</v>" in data
        out.writestr(item, data)
)";

// The same in ODS, written by odfpy: a formula with its value and one without, a date, a
// merged size and a hidden table.
constexpr const char *kEveryCellOds = R"(
import sys
from odf.opendocument import OpenDocumentSpreadsheet
from odf.style import Style, TableProperties
from odf.table import Table, TableRow, TableCell, CoveredTableCell
from odf.text import P
doc = OpenDocumentSpreadsheet()
hide = Style(name="hiddenTable", family="table")
hide.addElement(TableProperties(display="false"))
doc.automaticstyles.addElement(hide)
def text(value):
    cell = TableCell(valuetype="string")
    cell.addElement(P(text=value))
    return cell
def number(value):
    cell = TableCell(valuetype="float", value=value)
    cell.addElement(P(text=str(value)))
    return cell
def row(*cells):
    r = TableRow()
    for c in cells:
        r.addElement(c)
    return r
t = Table(name="Prices")
t.addElement(row(text("Part name"), text("Size"), text("Price")))
t.addElement(row(text('8" 90° Corner Block'), TableCell(), number(12.5)))
t.addElement(row(text("corner"), text("Ten"), text("$1,234.50")))
t.addElement(row(text("Straight Block"), number(6), TableCell(formula="of:=2*3")))
d = TableCell(valuetype="date", datevalue="2024-05-01")
d.addElement(P(text="2024-05-01"))
t.addElement(row(text("Straight Block"), number(4), d))
f = TableCell(formula="of:=1+1", valuetype="float", value="3.75")
f.addElement(P(text="3.75"))
t.addElement(row(text("Buck"), number(10), f))
m = TableCell(valuetype="float", value="8", numberrowsspanned="2", numbercolumnsspanned="1")
m.addElement(P(text="8"))
t.addElement(row(text("TBlock"), m, number(5)))
t.addElement(row(text("Corbel"), CoveredTableCell(), number(6)))
t.addElement(row(text("HV")))
doc.spreadsheet.addElement(t)
h = Table(name="Working", stylename=hide)
h.addElement(row(text("Part")))
doc.spreadsheet.addElement(h)
doc.save(sys.argv[1])
)";

class EveryCellTest : public ::testing::TestWithParam<const char *>
{
};

TEST_P(EveryCellTest, CellsComeAsTheFileHoldsThem)
{
    SheetMaker maker;
    const bool ods = std::string(GetParam()) == "ods";
    const auto path =
        maker.make(ods ? "every.ods" : "every.xlsx", ods ? kEveryCellOds : kEveryCellXlsx);
    ASSERT_FALSE(path.empty()) << maker.errors(ods ? "every.ods" : "every.xlsx");
    const SheetReadResult read = readSheetFile(path.string());
    ASSERT_TRUE(read.succeeded()) << read.error;
    EXPECT_EQ(read.file.format, ods ? SheetFormat::Ods : SheetFormat::Xlsx);
    ASSERT_EQ(read.file.sheets.size(), 2u);
    EXPECT_FALSE(read.file.sheets[0].hidden);
    EXPECT_TRUE(read.file.sheets[1].hidden);
    EXPECT_EQ(read.file.sheets[1].name, "Working");
    EXPECT_EQ(chooseSheet(read.file), 0);

    const SheetTable &sheet = read.file.sheets[0];
    EXPECT_EQ(sheet.name, "Prices");
    // liborcus does not tell the merged ranges of an ODS table: its covered cells read empty.
    EXPECT_EQ(sheet.mergedRanges, ods ? 0 : 1);
    EXPECT_EQ(sheet.cell(1, 0).text, "8\" 90° Corner Block");
    EXPECT_EQ(sheet.cell(1, 2).kind, CellKind::Number);
    EXPECT_EQ(sheet.cell(3, 2).kind, CellKind::Formula);
    EXPECT_EQ(sheet.cell(3, 2).cached, CellKind::Empty);
    EXPECT_EQ(sheet.cell(4, 2).kind, CellKind::Date);
    EXPECT_EQ(getCellText(sheet.cell(4, 2)), "2024-05-01");
    EXPECT_EQ(sheet.cell(5, 2).kind, CellKind::Formula);
    EXPECT_EQ(sheet.cell(5, 2).cached, CellKind::Number);
    // The merged size shows in both of its rows of an XLSX sheet; the cells after it keep
    // their columns in both formats.
    EXPECT_FALSE(sheet.cell(6, 1).mergedCopy);
    EXPECT_EQ(sheet.cell(7, 1).mergedCopy, !ods);
    EXPECT_EQ(getCellText(sheet.cell(7, 1)), ods ? "" : "8");
    EXPECT_EQ(getCellText(sheet.cell(7, 2)), "6");

    const PricePreview preview = makePreview(sheet, *findColumns(sheet), DULOPricing(), '.');
    struct Expected
    {
        RowStatus status;
        RowProblem problem;
        double price;
    };
    const Expected expected[] = {
        {RowStatus::Matched, RowProblem::None, 12.5},
        {RowStatus::Matched, RowProblem::None, 1234.5},
        {RowStatus::Unmatched, RowProblem::FormulaWithoutValue, 0},
        {RowStatus::Unmatched, RowProblem::PriceIsDate, 0},
        {RowStatus::Matched, RowProblem::None, 3.75},
        {RowStatus::Matched, RowProblem::None, 5},
        ods ? Expected{RowStatus::Unmatched, RowProblem::NoSize, 0}
            : Expected{RowStatus::Matched, RowProblem::None, 6},
        {RowStatus::Unmatched, RowProblem::EmptyPrice, 0},
    };
    ASSERT_EQ(preview.rows.size(), std::size(expected));
    for (std::size_t at = 0; at < preview.rows.size(); ++at) {
        SCOPED_TRACE(preview.rows[at].sheetRow);
        EXPECT_EQ(preview.rows[at].status, expected[at].status);
        EXPECT_EQ(preview.rows[at].problem, expected[at].problem);
        if (expected[at].status == RowStatus::Matched) {
            EXPECT_EQ(preview.rows[at].newPrice, expected[at].price);
        }
    }
    if (!ods) {
        EXPECT_EQ(preview.rows[6].part, (PartAtSize{DULOBlockType::Corbel, 8}));
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryCellTest, ::testing::Values("xlsx", "ods"));

TEST(SheetFileTest, RowLimitInXlsx)
{
    SheetMaker maker;
    for (const std::int64_t last : {kMaximumRows, kMaximumRows + 1}) {
        SCOPED_TRACE(last);
        const std::string name = "rows-" + std::to_string(last) + ".xlsx";
        const auto path = maker.make(name, "import sys, openpyxl\n"
                                           "wb = openpyxl.Workbook()\n"
                                           "ws = wb.active\n"
                                           "ws['A1'] = 'Part'\nws['B1'] = 'Price'\n"
                                           "ws['A" +
                                               std::to_string(last) +
                                               "'] = 'Corner 8'\n"
                                               "ws['B" +
                                               std::to_string(last) +
                                               "'] = 3\n"
                                               "wb.save(sys.argv[1])\n");
        ASSERT_FALSE(path.empty()) << maker.errors(name);
        const SheetReadResult read = readSheetFile(path.string());
        ASSERT_TRUE(read.succeeded()) << read.error;
        const SheetTable &sheet = read.file.sheets[0];
        EXPECT_EQ(sheet.tooManyRows, last > kMaximumRows);
        if (last <= kMaximumRows) {
            EXPECT_EQ(makePreview(sheet, *findColumns(sheet), DULOPricing(), '.').matchedCount(),
                      1);
        } else {
            EXPECT_TRUE(sheet.rows.empty());
        }
    }
}

TEST(SheetFileTest, BrokenFilesAreRefusedWithWhy)
{
    SheetMaker maker;
    const auto good = maker.make("good.xlsx", "import sys, openpyxl\n"
                                              "wb = openpyxl.Workbook()\n"
                                              "wb.active.append(['Part', 'Price'])\n"
                                              "wb.save(sys.argv[1])\n");
    ASSERT_FALSE(good.empty());
    const std::string bytes = SheetMaker::read(good);
    struct Case
    {
        const char *what;
        std::string bytes;
        const char *says;
    };
    const Case cases[] = {
        {"cut in half", bytes.substr(0, bytes.size() / 2), "cut short"},
        {"no parts", std::string("PK\x03\x04", 4) + std::string(200, 'x'), "cut short"},
        {"an old workbook", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "xxxx", ".xls"},
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "NUL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SheetReadResult read = readSheetBytes(c.bytes);
        EXPECT_FALSE(read.succeeded());
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
        EXPECT_TRUE(read.file.sheets.empty());
    }
    EXPECT_EQ(readSheetFile(maker.path("missing.xlsx").string()).error, "cannot open the file");
}

TEST(SheetFileTest, DamagedFilesNeverCrash)
{
    SheetMaker maker;
    struct Case
    {
        const char *name;
        const char *script;
    };
    const Case cases[] = {{"every.xlsx", kEveryCellXlsx}, {"every.ods", kEveryCellOds}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = maker.make(c.name, c.script);
        ASSERT_FALSE(path.empty()) << maker.errors(c.name);
        const std::string bytes = SheetMaker::read(path);
        std::mt19937 random(22);
        for (int round = 0; round < 300; ++round) {
            std::string damaged = bytes;
            const int flips = 1 + round % 8;
            for (int n = 0; n < flips; ++n)
                damaged[random() % damaged.size()] = static_cast<char>(random() & 0xFF);
            if (round % 5 == 0)
                damaged.resize(random() % damaged.size());
            const SheetReadResult read = readSheetBytes(damaged);
            if (read.succeeded()) {
                for (const SheetTable &sheet : read.file.sheets) {
                    if (const auto columns = findColumns(sheet))
                        makePreview(sheet, *columns, DULOPricing(), '.');
                }
            } else {
                EXPECT_FALSE(read.error.empty());
            }
        }
    }
}

// A small sheet whose parts are stored unpacked, one of them edited by `edit(name, data)`, so
// that the damage is in the XML itself rather than in the packing.
std::string editedSheetScript(bool ods, const std::string &edit)
{
    const std::string made =
        ods ? "from odf.opendocument import OpenDocumentSpreadsheet\n"
              "from odf.style import Style, TableRowProperties\n"
              "from odf.number import NumberStyle, Number\n"
              "from odf.table import Table, TableRow, TableCell\n"
              "from odf.text import P\n"
              "doc = OpenDocumentSpreadsheet()\n"
              "rows = Style(name='ro1', family='table-row')\n"
              "rows.addElement(TableRowProperties(rowheight='1cm'))\n"
              "doc.automaticstyles.addElement(rows)\n"
              "price = NumberStyle(name='N1')\n"
              "price.addElement(Number(decimalplaces='2', minintegerdigits='1'))\n"
              "doc.styles.addElement(price)\n"
              "t = Table(name='Prices')\n"
              "for part, value in (('Part', 'Price'), ('Corner 8', '3')):\n"
              "    r = TableRow(stylename=rows)\n"
              "    for text in (part, value):\n"
              "        c = TableCell(valuetype='string')\n"
              "        c.addElement(P(text=text))\n"
              "        r.addElement(c)\n"
              "    t.addElement(r)\n"
              "doc.spreadsheet.addElement(t)\n"
              "doc.save(sys.argv[1] + '.tmp')\n"
            : "import openpyxl\n"
              "from openpyxl.worksheet.table import Table\n"
              "wb = openpyxl.Workbook()\n"
              "wb.active.append(['Part', 'Price'])\n"
              "wb.active.append(['Corner 8', 3])\n"
              "wb.active.add_table(Table(displayName='Prices', ref='A1:B2'))\n"
              "wb.save(sys.argv[1] + '.tmp')\n";
    return "import re, sys, zipfile\n" + made + edit +
           "with zipfile.ZipFile(sys.argv[1] + '.tmp') as src, zipfile.ZipFile(sys.argv[1], 'w') "
           "as out:\n"
           "    for item in src.infolist():\n"
           "        data = edit(item.filename, src.read(item.filename))\n"
           "        if data is not None:\n"
           "            out.writestr(item.filename, data, zipfile.ZIP_STORED)\n";
}

TEST(SheetFileTest, DamagedPartsAreRefusedWithThePartNamed)
{
    SheetMaker maker;
    struct Case
    {
        const char *what;
        bool ods;
        const char *edit; // the body of edit(name, data), which returns the part or None
        const char *says; // empty: the sheet reads
    };
    const Case cases[] = {
        {"a sheet cut short", false,
         "    return data[:len(data) // 2] if name == 'xl/worksheets/sheet1.xml' else data\n",
         "the file is damaged (its part xl/worksheets/sheet1.xml: not well-formed XML"},
        {"a table with a byte gone wrong", true,
         "    return data.replace(b'</table:table>', b'</table:tablf>') if name == 'content.xml' "
         "else data\n",
         "the file is damaged (its part content.xml: not well-formed XML"},
        {"a workbook with a document type", false,
         "    return data.replace(b'<workbook', b'<!DOCTYPE workbook><workbook', 1) if name == "
         "'xl/workbook.xml' else data\n",
         "(its part xl/workbook.xml: it declares a document type)"},
        {"row properties in a style of columns", true,
         "    return data.replace(b'style:family=\"table-row\"', b'style:family=\"table-column\"') "
         "if name == 'content.xml' else data\n",
         "(its part content.xml: the row properties at line"},
        {"row properties in a style of no known kind", true,
         "    return data.replace(b'style:family=\"table-row\"', b'style:family=\"-1\"') if name "
         "== 'content.xml' else data\n",
         "stand outside a style of rows"},
        {"a number format of minus one decimals", true,
         "    return data.replace(b'number:decimal-places=\"2\"', b'number:decimal-places=\"-1\"') "
         "if name == 'styles.xml' else data\n",
         "(its part styles.xml: a number format at line 2 asks for \"-1\" digits)"},
        {"no tables", true, "    return None if name == 'content.xml' else data\n",
         "it has no part content.xml"},
        {"a sheet's table that names a sheet", false,
         "    return data.replace(b'relationships/table\"', b'relationships/worksheet\"') if name "
         "== 'xl/worksheets/_rels/sheet1.xml.rels' else data\n",
         "(its part xl/worksheets/_rels/sheet1.xml.rels names a sheet, which only the workbook "
         "may)"},
        {"a workbook of no sheets that names itself", false,
         "    if name == 'xl/_rels/workbook.xml.rels':\n"
         "        return data.replace(b'</Relationships>', b'<Relationship Id=\"again\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "officeDocument\" Target=\"workbook.xml\"/></Relationships>')\n"
         "    if name == 'xl/workbook.xml':\n"
         "        return re.sub(rb'<sheets>.*</sheets>', b'<sheets/>', data)\n"
         "    return data\n",
         "(its part xl/_rels/workbook.xml.rels names a workbook, which only the package may)"},
        {"a damaged picture, which no sheet needs", false,
         "    if name == '[Content_Types].xml':\n"
         "        out.writestr('xl/media/image1.png', b'\\x89PNG <broken')\n"
         "    return data\n",
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = std::string("edited.") + (c.ods ? "ods" : "xlsx");
        const auto path = maker.make(name, editedSheetScript(c.ods, std::string("def edit(name, "
                                                                                "data):\n") +
                                                                        c.edit));
        ASSERT_FALSE(path.empty()) << maker.errors(name);
        // Nothing of liborcus's own on the standard output, where dulo writes its tables.
        testing::internal::CaptureStdout();
        const SheetReadResult read = readSheetFile(path.string());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        if (std::string(c.says).empty()) {
            ASSERT_TRUE(read.succeeded()) << read.error;
            EXPECT_EQ(read.file.sheets[0].cell(1, 0).text, "Corner 8");
        } else {
            EXPECT_FALSE(read.succeeded());
            EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
            EXPECT_TRUE(read.file.sheets.empty());
        }
    }
}

TEST(SheetFileTest, ThePriceListWrittenAsXlsxImportsAsTheSameList)
{
    SheetMaker maker;
    DULOPricing saved;
    double price = 0.1;
    for (const auto &item : saved.priceItems) {
        // Prices a sixteen-digit writer would round (0.1 + 0.2...).
        item->price = price;
        price += 0.2;
    }
    const auto path = maker.path("prices.xlsx");
    ASSERT_EQ(dulo::exports::SpreadsheetExport::writePriceList(saved, path.string()), "");

    const SheetReadResult read = readSheetFile(path.string());
    ASSERT_TRUE(read.succeeded()) << read.error;
    const SheetTable &sheet = read.file.sheets[0];
    const std::optional<ColumnChoice> columns = findColumns(sheet);
    ASSERT_TRUE(columns.has_value());
    DULOPricing fresh;
    const PricePreview preview = makePreview(sheet, *columns, fresh, '.');
    EXPECT_EQ(preview.matchedCount(), 44);
    EXPECT_EQ(preview.unmatchedCount(), 0);
    const DULOPricing imported = applyPreview(fresh, preview);
    ASSERT_EQ(imported.priceItems.size(), saved.priceItems.size());
    for (std::size_t at = 0; at < saved.priceItems.size(); ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(imported.priceItems[at]->partType, saved.priceItems[at]->partType);
        EXPECT_EQ(imported.priceItems[at]->partSize, saved.priceItems[at]->partSize);
        EXPECT_EQ(imported.priceItems[at]->price, saved.priceItems[at]->price);
    }
}

} // namespace
