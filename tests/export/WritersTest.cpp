#include "export/CsvWriter.h"
#include "export/JsonWriter.h"
#include "export/ProjectExport.h"
#include "export/TextTable.h"
#include "support/BusyWorkbook.h"
#include "support/JsonValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using dulo::exports::CsvWriter;
using dulo::exports::JsonWriter;
using dulo::exports::TextTable;

namespace {

std::string jsonQuoted(std::string_view text)
{
    std::string out;
    JsonWriter::appendQuoted(out, text);
    return out;
}

} // namespace

TEST(JsonWriterTest, StringsAreEscapedAndStayValidUTF8)
{
    struct Case
    {
        std::string text;
        std::string json;
    } cases[] = {
        {"Smith & Sons", "\"Smith & Sons\""},
        {"8\" Straight Block", "\"8\\\" Straight Block\""},
        {"C:\\jobs", "\"C:\\\\jobs\""},
        {"line 1\nline 2\r\n\tend", "\"line 1\\nline 2\\r\\n\\tend\""},
        {std::string("bell\x07 nul") + '\0' + "x", "\"bell\\u0007 nul\\u0000x\""},
        {"\x1f\x7f", "\"\\u001f\x7f\""},
        {"90\xC2\xB0 Corner", "\"90\xC2\xB0 Corner\""},
        {"\xF0\x9F\x8F\x97", "\"\xF0\x9F\x8F\x97\""},
        // A stray continuation byte and a sequence cut short are not UTF-8.
        {"a\x80z", "\"a\xEF\xBF\xBDz\""},
        {"\xE2\x82", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(jsonQuoted(c.text), c.json);
        std::string error;
        const auto parsed = JsonValue::parse(c.json, &error);
        ASSERT_TRUE(parsed) << error;
    }
}

TEST(JsonWriterTest, NumbersInTheirShortestExactForm)
{
    struct Case
    {
        double value;
        const char *text;
    } cases[] = {
        {0.1, "0.1"},
        {2.5, "2.5"},
        {100.0, "100"},
        {-0.0, "-0"},
        {1568.1119999999999, "1568.1119999999999"},
        {1e21, "1e+21"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        JsonWriter json;
        json.value(c.value);
        const std::string text = json.takeText();
        EXPECT_EQ(text, std::string(c.text) + "\n");
        const auto parsed = JsonValue::parse(text);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->number, c.value);
    }
}

TEST(JsonWriterTest, FiguresThatOverflowedAreNull)
{
    JsonWriter json;
    json.beginArray();
    json.value(std::numeric_limits<double>::infinity());
    json.value(-std::numeric_limits<double>::infinity());
    json.value(std::nan(""));
    json.value(std::numeric_limits<std::int64_t>::min());
    json.endArray();
    const auto parsed = JsonValue::parse(json.takeText());
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((*parsed)[i].kind, JsonValue::Kind::Null);
    EXPECT_EQ((*parsed)[3].numberText, "-9223372036854775808");
}

TEST(JsonWriterTest, NestedAndEmptyContainersParseBack)
{
    JsonWriter json;
    json.beginObject();
    json.member("name", "Basement");
    json.key("rows");
    json.beginArray();
    json.endArray();
    json.key("wall");
    json.beginObject();
    json.endObject();
    json.key("parts");
    json.beginArray();
    json.beginObject();
    json.member("count", std::int32_t{12});
    json.member("visible", false);
    json.endObject();
    json.beginObject();
    json.endObject();
    json.endArray();
    json.endObject();
    const std::string text = json.takeText();
    std::string error;
    const auto parsed = JsonValue::parse(text, &error);
    ASSERT_TRUE(parsed) << error << "\n" << text;
    EXPECT_EQ(parsed->keys(), (std::vector<std::string>{"name", "rows", "wall", "parts"}));
    EXPECT_EQ((*parsed)["rows"].size(), 0u);
    EXPECT_EQ((*parsed)["parts"][0]["count"].numberText, "12");
    EXPECT_FALSE((*parsed)["parts"][0]["visible"].boolean);
}

// Deeper than any export goes: every level still indents by two blanks.
TEST(JsonWriterTest, DeepNestingIndentsTwoBlanksALevel)
{
    constexpr int kDepth = 80;
    JsonWriter json;
    std::string expected;
    for (int level = 0; level < kDepth; ++level) {
        json.beginArray();
        expected += (level == 0 ? "" : "\n" + std::string(2 * level, ' ')) + "[";
    }
    json.value(true);
    json.value(false);
    expected += "\n" + std::string(2 * kDepth, ' ') + "true,";
    expected += "\n" + std::string(2 * kDepth, ' ') + "false";
    for (int level = kDepth - 1; level >= 0; --level) {
        json.endArray();
        expected += "\n" + std::string(2 * level, ' ') + "]";
    }
    EXPECT_EQ(json.takeText(), expected + "\n");
}

// The exports written piece by piece, as `dulo export` writes them, are the same bytes as the
// whole text, handed over in pieces of about the writer's size rather than all at the end.
TEST(ProjectExportTest, PiecesAddUpToTheWholeExport)
{
    DULOWorkbook workbook = makeBusyWorkbook(60);
    workbook.generateCustomItems();
    ASSERT_FALSE(workbook.customItems.empty());
    workbook.customItems.front()->name = "Delivery, \"rush\"\n\xff";
    struct Case
    {
        const char *format;
        void (*write)(const DULOWorkbook &, const dulo::exports::ProjectExport::Sink &);
        std::string (*get)(const DULOWorkbook &);
    };
    const Case cases[] = {
        {"json", dulo::exports::ProjectExport::writeJSON, dulo::exports::ProjectExport::getJSON},
        {"csv", dulo::exports::ProjectExport::writeCSV, dulo::exports::ProjectExport::getCSV},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        std::string streamed;
        std::size_t pieces = 0;
        std::size_t largest = 0;
        c.write(workbook, [&](std::string_view piece) {
            streamed.append(piece);
            ++pieces;
            largest = std::max(largest, piece.size());
        });
        const std::string whole = c.get(workbook);
        EXPECT_EQ(streamed, whole);
        EXPECT_GT(pieces, 1u);
        EXPECT_LT(largest, 2 * JsonWriter::kPieceBytes);
    }
}

// The project's job site and proposal texts close its object, empty strings when not set.
TEST(ProjectExportTest, TheProjectEndsWithItsJobSiteAndProposalTexts)
{
    DULOWorkbook workbook = makeBusyWorkbook(1);
    workbook.generateCustomItems();
    const auto project = [&workbook] {
        const std::optional<JsonValue> root =
            JsonValue::parse(dulo::exports::ProjectExport::getJSON(workbook));
        EXPECT_TRUE(root);
        return root ? (*root)["project"] : JsonValue();
    };
    const std::vector<std::string> keys = project().keys();
    ASSERT_GE(keys.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(keys.end() - 4, keys.end()),
              (std::vector<std::string>{"summarizeManHours", "jobSiteAddress", "inclusions",
                                        "exclusions"}));
    for (const char *key : {"jobSiteAddress", "inclusions", "exclusions"}) {
        EXPECT_EQ(project()[key].kind, JsonValue::Kind::String) << key;
        EXPECT_EQ(project()[key].string, "") << key;
    }
    workbook.jobSiteAddress = "Lot 4\nRoute \"9\"";
    workbook.inclusions = "Forms & bracing";
    workbook.exclusions = "Backfill";
    EXPECT_EQ(project()["jobSiteAddress"].string, "Lot 4\nRoute \"9\"");
    EXPECT_EQ(project()["inclusions"].string, "Forms & bracing");
    EXPECT_EQ(project()["exclusions"].string, "Backfill");
}

TEST(CsvWriterTest, FieldsAreQuotedOnlyWhenTheyMustBe)
{
    struct Case
    {
        const char *text;
        const char *field;
    } cases[] = {
        {"Straight Block", "Straight Block"},
        {"", ""},
        {"8\" Straight Block", "\"8\"\" Straight Block\""},
        {"Delivery, flatbed", "\"Delivery, flatbed\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {" padded ", " padded "},
        // A spreadsheet would run these as formulas.
        {"=HYPERLINK(\"http://example.com\",\"Delivery\")",
         "\"'=HYPERLINK(\"\"http://example.com\"\",\"\"Delivery\"\")\""},
        {"=1+2", "'=1+2"},
        {"+1 crane day", "'+1 crane day"},
        {"-10% credit", "'-10% credit"},
        {"@SUM(A1:A2)", "'@SUM(A1:A2)"},
        {"\tindented", "'\tindented"},
        {"\rcarriage return", "\"'\rcarriage return\""},
        {"Pump truck =", "Pump truck ="},
        {"'quoted", "'quoted"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        CsvWriter csv;
        csv.field(c.text);
        csv.field("next");
        csv.endRow();
        EXPECT_EQ(csv.takeText(), std::string(c.field) + ",next\r\n");
    }
}

TEST(CsvWriterTest, NumbersUsePointsAndBlankRowsAreEmptyLines)
{
    CsvWriter csv;
    csv.field(1234.5);
    csv.field(std::int32_t{-7});
    csv.field(-0.25);
    csv.field(true);
    csv.field(std::numeric_limits<double>::infinity());
    csv.endRow();
    csv.endRow();
    csv.field("end");
    csv.endRow();
    EXPECT_EQ(csv.takeText(), "1234.5,-7,-0.25,true,\r\n\r\nend\r\n");
}

TEST(TextTableTest, ColumnsLineUpByCharactersNotBytes)
{
    TextTable table({{"Part", TextTable::Align::Left}, {"Count", TextTable::Align::Right}});
    table.addRow({"90\xC2\xB0 Corner Block", "56"});
    table.addRow({"T-Block", "7"});
    EXPECT_EQ(table.getText(2), "  Part              Count\n"
                                "  ----------------  -----\n"
                                "  90\xC2\xB0 Corner Block     56\n"
                                "  T-Block               7\n");
}
