#include "DuloProcess.h"
#include "support/JsonValue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The basement example with its walls drawn: a 40' x 44' outline of its worksheet, its X of the
// second point as given.
std::string basementWithOutline(const std::string &secondX = "480.000000")
{
    std::string bytes = readFile(examplePath("maple-street-basement.dulo"));
    std::string footprint = "\t<Footprint>\n"
                            "\t\t<FootprintWallWidth>0.000000</FootprintWallWidth>\n"
                            "\t\t<FootprintPath>\n"
                            "\t\t\t<FootprintClosed>true</FootprintClosed>\n"
                            "\t\t\t<FootprintOutside>Left</FootprintOutside>\n";
    const std::string points[][2] = {{"0.000000", "0.000000"},
                                     {secondX, "0.000000"},
                                     {"480.000000", "528.000000"},
                                     {"0.000000", "528.000000"}};
    for (const auto &[x, y] : points)
        footprint += "\t\t\t<FootprintPoint>\n"
                     "\t\t\t\t<FootprintX>" +
                     x +
                     "</FootprintX>\n"
                     "\t\t\t\t<FootprintY>" +
                     y +
                     "</FootprintY>\n"
                     "\t\t\t\t<FootprintBulge>0.000000</FootprintBulge>\n"
                     "\t\t\t\t<FootprintWorksheet>0</FootprintWorksheet>\n"
                     "\t\t\t</FootprintPoint>\n";
    footprint += "\t\t</FootprintPath>\n\t</Footprint>\n";
    bytes.insert(bytes.rfind("</Workbook>"), footprint);
    return bytes;
}

TEST(FootprintCommandTest, ResaveKeepsTheFootprintAndExportGivesItsFigures)
{
    const std::string bytes = basementWithOutline();
    const DuloRun resaved = runDulo({"resave", "-", "-o", "-"}, bytes);
    ASSERT_EQ(resaved.exitCode, 0) << resaved.err;
    EXPECT_EQ(resaved.out, bytes);
    EXPECT_EQ(resaved.err, "");

    const DuloRun exported = runDulo({"export", "--format", "json", "-"}, bytes);
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const auto root = JsonValue::parse(exported.out);
    ASSERT_TRUE(root);
    ASSERT_FALSE(root->keys().empty());
    EXPECT_EQ(root->keys().back(), "footprint");
    const JsonValue &walls = (*root)["footprint"]["worksheets"];
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0]["name"].string, "Basement Walls");
    EXPECT_DOUBLE_EQ(walls[0]["wallLength"].number, 168.0);
    EXPECT_EQ(walls[0]["outsideCornerLocations"].numberText, "4");
}

// The basement outline traced over a plan stored as `plan`, with a window twice and a door on
// its first wall and one more window of the same size on its second.
std::string basementOverPlan(const std::string &plan)
{
    std::string bytes = basementWithOutline();
    std::string more = "\t\t<FootprintPlan>\n\t\t\t<FootprintPlanPath>" + plan +
                       "</FootprintPlanPath>\n\t\t</FootprintPlan>\n";
    const char *openings[][5] = {{"0", "24.000000", "32.000000", "true", "2"},
                                 {"0", "120.000000", "36.000000", "false", "1"},
                                 {"1", "60.000000", "32.000000", "true", "1"}};
    for (const auto &[segment, at, width, sill, count] : openings)
        more += std::string("\t\t<FootprintOpening>\n"
                            "\t\t\t<FootprintOpeningPath>0</FootprintOpeningPath>\n"
                            "\t\t\t<FootprintOpeningSegment>") +
                segment +
                "</FootprintOpeningSegment>\n"
                "\t\t\t<FootprintOpeningAt>" +
                at +
                "</FootprintOpeningAt>\n"
                "\t\t\t<FootprintOpeningWidth>" +
                width +
                "</FootprintOpeningWidth>\n"
                "\t\t\t<FootprintOpeningHeight>" +
                (std::string(sill) == "true" ? "24.000000" : "82.000000") +
                "</FootprintOpeningHeight>\n"
                "\t\t\t<FootprintOpeningSill>" +
                sill +
                "</FootprintOpeningSill>\n"
                "\t\t\t<FootprintOpeningCount>" +
                count +
                "</FootprintOpeningCount>\n"
                "\t\t</FootprintOpening>\n";
    bytes.insert(bytes.rfind("\t</Footprint>"), more);
    return bytes;
}

// Written into another folder, a project's plan is named from there: it is the same plan. Into
// its own folder, or through standard output, which has none, the file is written as read.
TEST(FootprintCommandTest, ResaveIntoAnotherFolderKeepsPointingAtThePlan)
{
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "jobs/maple/plans");
    std::filesystem::create_directories(folder / "jobs/copies");
    const auto project = folder / "jobs/maple/maple.dulo";
    const std::string bytes = basementOverPlan("plans/basement.pdf");
    writeFile(project, bytes);

    struct Case
    {
        const char *what;
        std::string output;
        std::string stored;
    };
    const Case cases[] = {
        {"a folder beside it", (folder / "jobs/copies/new.dulo").string(),
         "../maple/plans/basement.pdf"},
        {"a folder inside it", (folder / "jobs/maple/plans/new.dulo").string(), "basement.pdf"},
        {"its own folder", (folder / "jobs/maple/again.dulo").string(), "plans/basement.pdf"},
        {"standard output", "-", "plans/basement.pdf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const DuloRun resaved = runDulo({"resave", project.string(), "-o", c.output});
        ASSERT_EQ(resaved.exitCode, 0) << resaved.err;
        EXPECT_EQ(resaved.err, "");
        const std::string written = c.output == "-" ? resaved.out : readFile(c.output);
        EXPECT_EQ(written, basementOverPlan(c.stored));
    }
}

// The openings marked on the walls are the rows they give the openings page: equal ones in one
// row, counted together.
TEST(FootprintCommandTest, ExportGivesTheRowsOfTheTracedOpenings)
{
    const DuloRun plain = runDulo({"export", "--format", "json", "-"}, basementWithOutline());
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    const auto without = JsonValue::parse(plain.out);
    ASSERT_TRUE(without);
    EXPECT_FALSE((*without)["footprint"]["worksheets"][0].has("openings"));

    const DuloRun exported =
        runDulo({"export", "--format", "json", "-"}, basementOverPlan("plans/basement.pdf"));
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const auto root = JsonValue::parse(exported.out);
    ASSERT_TRUE(root);
    const JsonValue &rows = (*root)["footprint"]["worksheets"][0]["openings"];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["numberOfOpenings"].numberText, "3");
    EXPECT_DOUBLE_EQ(rows[0]["openingWidth"].number, 32.0);
    EXPECT_DOUBLE_EQ(rows[0]["openingHeight"].number, 24.0);
    EXPECT_TRUE(rows[0]["useSill"].boolean);
    EXPECT_DOUBLE_EQ(rows[0]["totalSquareFeet"].number, 16.0);
    EXPECT_EQ(rows[1]["numberOfOpenings"].numberText, "1");
    EXPECT_DOUBLE_EQ(rows[1]["openingWidth"].number, 36.0);
    EXPECT_EQ(rows[1]["useSill"].kind, JsonValue::Kind::Boolean);
    EXPECT_FALSE(rows[1]["useSill"].boolean);
}

// A malformed footprint is said on the error stream, after the file's name; the project is
// estimated and saved without it.
TEST(FootprintCommandTest, MalformedFootprintIsAWarningAndTheProjectGoesOn)
{
    ScratchFolder folder;
    const auto project = folder / "drawn.dulo";
    writeFile(project, basementWithOutline("4x80"));
    const std::string warning =
        "dulo: " + project.string() +
        ": warning: The footprint of the walls could not be read; the project opened without it. "
        "FootprintX of point 2 of path 1 is not a number (\"4x80\").\n";

    const DuloRun exported = runDulo({"export", "--format", "json", project.string()});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.err, warning);
    const auto root = JsonValue::parse(exported.out);
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->has("footprint"));

    const DuloRun resaved = runDulo({"resave", project.string(), "-o", "-"});
    ASSERT_EQ(resaved.exitCode, 0) << resaved.err;
    EXPECT_EQ(resaved.err, warning);
    EXPECT_EQ(resaved.out.find("Footprint"), std::string::npos);
}

} // namespace
