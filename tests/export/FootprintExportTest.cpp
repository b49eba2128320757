#include "export/ProjectExport.h"
#include "model/DULOWorkbook.h"
#include "support/JsonValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Two worksheets; the second has a 40' x 44' outline traced on its outside face.
DULOWorkbook makeWorkbookWithOutline()
{
    DULOWorkbook workbook;
    workbook.worksheets.front()->name = "Porch";
    workbook.worksheets.push_back(std::make_shared<DULOWorksheet>("Basement \"B\""));
    DULOFootprintPath outline;
    outline.closed = true;
    for (const auto &[x, y] : std::vector<std::pair<double, double>>{
             {0.0, 0.0}, {480.0, 0.0}, {480.0, 528.0}, {0.0, 528.0}}) {
        DULOFootprintPoint point;
        point.x = x;
        point.y = y;
        point.worksheet = 1;
        outline.points.push_back(point);
    }
    workbook.footprint.paths.push_back(outline);
    return workbook;
}

JsonValue exportOf(const DULOWorkbook &workbook)
{
    std::string error;
    const std::optional<JsonValue> root =
        JsonValue::parse(dulo::exports::ProjectExport::getJSON(workbook), &error);
    EXPECT_TRUE(root) << error;
    return root ? *root : JsonValue();
}

TEST(FootprintExportTest, FootprintFollowsTheQuoteOnlyWithWallsDrawn)
{
    DULOWorkbook workbook = makeWorkbookWithOutline();
    const std::vector<std::string> sections = {"project", "worksheets", "workbookSummary",
                                               "jobSummary", "quote"};
    std::vector<std::string> withFootprint = sections;
    withFootprint.push_back("footprint");
    EXPECT_EQ(exportOf(workbook).keys(), withFootprint);

    workbook.footprint.clear();
    EXPECT_EQ(exportOf(workbook).keys(), sections);
}

// The figures of the worksheet the outline belongs to, under its name and position: a worksheet
// without walls has none, and a worksheet without an arc gives no radius.
TEST(FootprintExportTest, RectangleGivesItsWorksheetsLengthAndCorners)
{
    const JsonValue footprint = exportOf(makeWorkbookWithOutline())["footprint"];
    EXPECT_EQ(footprint.keys(), (std::vector<std::string>{"worksheets", "notes"}));
    const JsonValue &worksheets = footprint["worksheets"];
    ASSERT_EQ(worksheets.kind, JsonValue::Kind::Array);
    ASSERT_EQ(worksheets.size(), 1u);
    const JsonValue &basement = worksheets[0];
    EXPECT_EQ(basement.keys(),
              (std::vector<std::string>{"name", "position", "wallLength", "insideCornerLocations",
                                        "outsideCornerLocations", "angleLocations",
                                        "tBlockLocations", "linearFeetRadius"}));
    EXPECT_EQ(basement["name"].string, "Basement \"B\"");
    EXPECT_EQ(basement["position"].numberText, "1");
    EXPECT_DOUBLE_EQ(basement["wallLength"].number, 168.0);
    EXPECT_EQ(basement["outsideCornerLocations"].numberText, "4");
    EXPECT_EQ(basement["insideCornerLocations"].numberText, "0");
    EXPECT_EQ(basement["angleLocations"].numberText, "0");
    EXPECT_EQ(basement["tBlockLocations"].numberText, "0");
    EXPECT_EQ(basement["linearFeetRadius"].number, 0.0);
    EXPECT_EQ(footprint["notes"].kind, JsonValue::Kind::Array);
    EXPECT_EQ(footprint["notes"].size(), 0u);
}

// What the figures could not use is named, with where it is: a triangle's corners are not square.
TEST(FootprintExportTest, NotesSayWhatTheFiguresCouldNotUse)
{
    DULOWorkbook workbook = makeWorkbookWithOutline();
    std::vector<DULOFootprintPoint> &points = workbook.footprint.paths.front().points;
    points.pop_back();
    points.back().x = 0.0;
    const JsonValue notes = exportOf(workbook)["footprint"]["notes"];
    ASSERT_EQ(notes.kind, JsonValue::Kind::Array);
    ASSERT_GE(notes.size(), 1u);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(notes[i].keys(),
                  (std::vector<std::string>{"path", "point", "worksheet", "text"}));
        EXPECT_EQ(notes[i]["path"].numberText, "0");
        EXPECT_EQ(notes[i]["worksheet"].numberText, "1");
        EXPECT_EQ(notes[i]["text"].kind, JsonValue::Kind::String);
        EXPECT_FALSE(notes[i]["text"].string.empty());
    }
}

} // namespace
