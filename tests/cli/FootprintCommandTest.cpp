#include "DuloProcess.h"
#include "support/JsonValue.h"

#include <gtest/gtest.h>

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
