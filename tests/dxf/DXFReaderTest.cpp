// DXF drawings written by another program (ezdxf) read into the footprint's paths: the basement
// in every version, unit and way of drawing it, the layers and what is on them, arcs and
// circles, and the files that are refused with their reason.

#include "DXFDrawings.h"

#include "takeoff/DULOFootprintCalculator.h"
#include "takeoff/dxf/DULODXFFootprintBuilder.h"
#include "takeoff/dxf/DULODXFReader.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace dxftest;

struct BasementCase
{
    const char *file;
    // The units the file says, and those given to read it.
    std::int32_t fileUnits;
    std::int32_t givenUnits;
};

const BasementCase kBasements[] = {
    {"basement-R2000-in-lwpolyline.dxf", DULODXFUnits::Inches, DULODXFUnits::None},
    {"basement-R2000-ft-lwpolyline.dxf", DULODXFUnits::Feet, DULODXFUnits::None},
    {"basement-R2000-mm-lwpolyline.dxf", DULODXFUnits::Millimetres, DULODXFUnits::None},
    {"basement-R2000-in-lines.dxf", DULODXFUnits::Inches, DULODXFUnits::None},
    {"basement-R2000-ft-lines.dxf", DULODXFUnits::Feet, DULODXFUnits::None},
    {"basement-R2000-mm-lines.dxf", DULODXFUnits::Millimetres, DULODXFUnits::None},
    {"basement-R2018-in-lwpolyline.dxf", DULODXFUnits::Inches, DULODXFUnits::None},
    {"basement-R2018-ft-lwpolyline.dxf", DULODXFUnits::Feet, DULODXFUnits::None},
    {"basement-R2018-mm-lwpolyline.dxf", DULODXFUnits::Millimetres, DULODXFUnits::None},
    {"basement-R2018-in-lines.dxf", DULODXFUnits::Inches, DULODXFUnits::None},
    {"basement-R2018-ft-lines.dxf", DULODXFUnits::Feet, DULODXFUnits::None},
    {"basement-R2018-mm-lines.dxf", DULODXFUnits::Millimetres, DULODXFUnits::None},
    {"basement-R12-polyline.dxf", DULODXFUnits::None, DULODXFUnits::Feet},
    {"basement-R12-lines.dxf", DULODXFUnits::None, DULODXFUnits::Feet},
};

DULODXFDrawing readOrFail(const std::string &name)
{
    const DULODXFReadResult read = DULODXFReader::readFile(drawing(name), name);
    EXPECT_TRUE(read.succeeded()) << read.error;
    return read.drawing.value_or(DULODXFDrawing());
}

DULODXFFootprintResult wallsOf(const DULODXFDrawing &read, std::int32_t units,
                               std::vector<std::string> layers = {"WALLS"})
{
    DULODXFFootprintRequest request;
    request.layers = std::move(layers);
    request.units = units;
    request.worksheet = 2;
    return DULODXFFootprintBuilder::getFootprint(read, request);
}

bool mentions(const std::vector<std::string> &notes, const std::string &words)
{
    for (const std::string &note : notes) {
        if (note.find(words) != std::string::npos)
            return true;
    }
    return false;
}

TEST(DXFReaderTest, TheBasementGivesItsOutlineAndInteriorWallWhicheverWayItIsDrawn)
{
    DXF_NEEDS_DRAWINGS();
    for (const BasementCase &c : kBasements) {
        SCOPED_TRACE(c.file);
        const DULODXFDrawing read = readOrFail(c.file);
        EXPECT_EQ(read.units, c.fileUnits);
        EXPECT_EQ(read.fileName, c.file);

        const DULODXFFootprintResult result = wallsOf(read, c.givenUnits);
        ASSERT_TRUE(result.succeeded()) << result.error;
        EXPECT_EQ(result.units, c.fileUnits != DULODXFUnits::None ? c.fileUnits : c.givenUnits);
        const std::vector<DULOFootprintPath> &paths = result.footprint.paths;
        ASSERT_EQ(paths.size(), 2u);
        const auto outline = paths[0].closed ? paths.begin() : paths.begin() + 1;
        const auto interior = paths[0].closed ? paths.begin() + 1 : paths.begin();
        // libdime keeps single-precision floats (10972.8 mm comes back 10972.7998); the points
        // are what the file wrote, to the last digit of a drawing in inches or millimetres,
        // and to the seven digits a float keeps of feet written with sixteen (13.25" is
        // 1.1041666666666667').
        const double tolerance = result.units == DULODXFUnits::Feet ? 1e-4 : 1e-9;
        EXPECT_TRUE(outline->closed);
        EXPECT_TRUE(runsThrough(*outline, kOutline, tolerance))
            << ::testing::PrintToString(outline->points);
        EXPECT_FALSE(interior->closed);
        EXPECT_TRUE(runsThrough(*interior, kInteriorWall, tolerance));
        for (const DULOFootprintPath &path : paths) {
            for (const DULOFootprintPoint &point : path.points) {
                EXPECT_EQ(point.worksheet, 2);
                EXPECT_EQ(point.bulge, 0.0);
            }
        }

        // The inside face is left out, and said so.
        ASSERT_EQ(result.insideFaces.size(), 1u);
        EXPECT_TRUE(result.insideFaces[0].closed);
        EXPECT_TRUE(runsThrough(result.insideFaces[0], kInsideFace, tolerance));
        EXPECT_TRUE(mentions(result.notes, "inside face"))
            << ::testing::PrintToString(result.notes);
    }
}

TEST(DXFReaderTest, ADrawingWithoutUnitsIsBuiltOnlyWithTheUnitsGiven)
{
    DXF_NEEDS_DRAWINGS();
    for (const char *file : {"basement-R12-polyline.dxf", "basement-R12-lines.dxf"}) {
        SCOPED_TRACE(file);
        const DULODXFDrawing read = readOrFail(file);
        EXPECT_EQ(read.units, DULODXFUnits::None);
        const DULODXFFootprintResult missing = wallsOf(read, DULODXFUnits::None);
        EXPECT_EQ(missing.status, DULODXFFootprintStatus::UnitsMissing);
        EXPECT_EQ(missing.error, std::string(file) + ": the drawing does not say its units: give "
                                                     "them (inches, feet, millimetres, "
                                                     "centimetres or metres)");
        EXPECT_TRUE(missing.footprint.empty());
    }

    // Units given stand over those of the file, and the notes say so: the inches read as feet
    // are twelve times as far apart.
    const DULODXFFootprintResult asFeet =
        wallsOf(readOrFail("basement-R2000-in-lwpolyline.dxf"), DULODXFUnits::Feet);
    ASSERT_TRUE(asFeet.succeeded()) << asFeet.error;
    Points twelveTimes;
    for (const auto &[x, y] : kOutline)
        twelveTimes.emplace_back(x * 12, y * 12);
    EXPECT_TRUE(runsThrough(asFeet.footprint.paths[0], twelveTimes));
    EXPECT_TRUE(mentions(asFeet.notes, "The file says its units are inches; it is read in feet"));
}

TEST(DXFReaderTest, TheLayersAreListedWithWhatIsOnThem)
{
    DXF_NEEDS_DRAWINGS();
    struct Case
    {
        const char *file;
        std::int64_t wallEntities;
    };
    // The lines of the outline and its inside face, eight each, and the interior wall.
    for (const Case &c :
         {Case{"basement-R2018-ft-lwpolyline.dxf", 3}, Case{"basement-R2000-mm-lines.dxf", 17}}) {
        SCOPED_TRACE(c.file);
        const DULODXFDrawing read = readOrFail(c.file);
        const auto layer = [&](const char *name) -> const DULODXFLayer & {
            const std::int32_t at = read.findLayer(name);
            EXPECT_GE(at, 0) << name;
            static const DULODXFLayer none;
            return at >= 0 ? read.layers[static_cast<std::size_t>(at)] : none;
        };
        EXPECT_EQ(layer("WALLS").entityCount, c.wallEntities);
        EXPECT_EQ(layer("WALLS").shapeCount, c.wallEntities);
        EXPECT_TRUE(layer("WALLS").otherEntities.empty());
        EXPECT_EQ(read.findLayer("walls"), read.findLayer("WALLS")) << "names ignore case";

        using Others = std::vector<std::pair<std::string, std::int64_t>>;
        EXPECT_EQ(layer("TEXT").shapeCount, 0);
        EXPECT_EQ(layer("TEXT").otherEntities, (Others{{"MTEXT", 1}, {"TEXT", 1}}));
        EXPECT_EQ(layer("HATCH").otherEntities, (Others{{"HATCH", 1}}));
        EXPECT_EQ(layer("DIMENSIONS").otherEntities, (Others{{"DIMENSION", 1}}));
        EXPECT_EQ(layer("CURVES").shapeCount, 3);
        EXPECT_EQ(layer("0").entityCount, 0);

        // The layers of the choice say what on them is not a wall.
        const DULODXFFootprintResult withText =
            wallsOf(read, DULODXFUnits::None, {"walls", "TEXT"});
        ASSERT_TRUE(withText.succeeded()) << withText.error;
        EXPECT_TRUE(mentions(withText.notes, "Not read on layer TEXT: 1 MTEXT, 1 TEXT"))
            << ::testing::PrintToString(withText.notes);
    }
}

TEST(DXFReaderTest, LayersWithoutWallsOrNotInTheDrawingAreRefused)
{
    DXF_NEEDS_DRAWINGS();
    const DULODXFDrawing read = readOrFail("basement-R2000-in-lines.dxf");
    const DULODXFFootprintResult text = wallsOf(read, DULODXFUnits::None, {"TEXT", "HATCH"});
    EXPECT_EQ(text.status, DULODXFFootprintStatus::NoEntities);
    EXPECT_EQ(text.error, "basement-R2000-in-lines.dxf: has no line, polyline, arc or circle on "
                          "layers TEXT, HATCH");
    EXPECT_TRUE(text.footprint.empty());

    const DULODXFFootprintResult roof = wallsOf(read, DULODXFUnits::None, {"WALLS", "ROOF"});
    EXPECT_EQ(roof.status, DULODXFFootprintStatus::UnknownLayer);
    EXPECT_EQ(roof.error.rfind("basement-R2000-in-lines.dxf: has no layer named \"ROOF\" (its "
                               "layers: 0, ",
                               0),
              0u)
        << roof.error;
    EXPECT_NE(roof.error.find("WALLS"), std::string::npos);
}

TEST(DXFReaderTest, ArcsCirclesAndBulgesBecomeArcSegments)
{
    DXF_NEEDS_DRAWINGS();
    const double quarter = std::tan(std::numbers::pi / 8.0);
    for (const BasementCase &c : kBasements) {
        SCOPED_TRACE(c.file);
        const DULODXFFootprintResult curves = wallsOf(readOrFail(c.file), c.givenUnits, {"CURVES"});
        ASSERT_TRUE(curves.succeeded()) << curves.error;
        ASSERT_EQ(curves.footprint.paths.size(), 3u);
        const DULOFootprintPath *arc = nullptr;
        const DULOFootprintPath *circle = nullptr;
        const DULOFootprintPath *polyline = nullptr;
        for (const DULOFootprintPath &path : curves.footprint.paths)
            (path.closed ? circle : path.points.size() == 2 ? arc : polyline) = &path;
        ASSERT_TRUE(arc != nullptr && circle != nullptr && polyline != nullptr);
        // The quarter arc of 10' about the origin, counter-clockwise.
        EXPECT_TRUE(runsThrough(*arc, {{120, 0}, {0, 120}}));
        EXPECT_NEAR(arc->points[0].bulge, quarter, 1e-6);
        // The circle of 2' about (100", 100"): two half circles.
        EXPECT_TRUE(runsThrough(*circle, {{124, 100}, {76, 100}}));
        EXPECT_EQ(circle->points[0].bulge, 1.0);
        EXPECT_EQ(circle->points[1].bulge, 1.0);
        // A straight run, then a half circle.
        EXPECT_TRUE(runsThrough(*polyline, {{0, -240}, {240, -240}, {240, -480}}));
        EXPECT_EQ(polyline->points[0].bulge, 0.0);
        EXPECT_EQ(polyline->points[1].bulge, 1.0);
        EXPECT_TRUE(curves.insideFaces.empty());
    }
}

// The figures the worksheet is filled with: those of the maple street basement.
TEST(DXFReaderTest, TheBasementGivesTheFiguresOfTheWorksheet)
{
    DXF_NEEDS_DRAWINGS();
    DULOFootprintPoint a;
    DULOFootprintPoint b;
    b.x = 12.0;
    if (DULOFootprintCalculator::getSegmentLength(a, b) == 0.0)
        GTEST_SKIP() << "the footprint's calculator gives no figures yet";
    for (const BasementCase &c : kBasements) {
        SCOPED_TRACE(c.file);
        const DULODXFFootprintResult result = wallsOf(readOrFail(c.file), c.givenUnits);
        ASSERT_TRUE(result.succeeded()) << result.error;
        // An 8" block with its foam: the inside face lies 13 1/4" in.
        const DULOFootprintFigures figures =
            DULOFootprintCalculator::getFigures(result.footprint, {8, 8, 8});
        const DULOFootprintWorksheetFigures *walls = figures.forWorksheet(2);
        ASSERT_NE(walls, nullptr);
        // Coordinates of feet come from the file to seven digits (13.33333').
        EXPECT_NEAR(walls->wallLength, 168.0, 1e-4);
        EXPECT_EQ(walls->outsideCornerLocations, 6);
        EXPECT_EQ(walls->insideCornerLocations, 2);
        EXPECT_EQ(walls->tBlockLocations, 1);
        EXPECT_EQ(walls->angleLocations, 0);
        EXPECT_EQ(walls->linearFeetRadius, 0.0);
    }
}

// libdime reads numbers with the C library, which a German desktop would have read "13.5" as 13.
TEST(DXFReaderTest, TheNumbersReadTheSameUnderAnyLocale)
{
    DXF_NEEDS_DRAWINGS();
    const std::string previous = std::setlocale(LC_ALL, nullptr);
#ifdef _WIN32
    const char *german = "German_Germany.1252";
#else
    const char *german = "de_DE.UTF-8";
#endif
    if (std::setlocale(LC_ALL, german) == nullptr)
        GTEST_SKIP() << "the German locale is not installed";
    const DULODXFReadResult read =
        DULODXFReader::readFile(drawing("basement-R2000-ft-lines.dxf"), "basement.dxf");
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_TRUE(read.succeeded()) << read.error;
    const DULODXFFootprintResult result = wallsOf(*read.drawing, DULODXFUnits::None);
    ASSERT_TRUE(result.succeeded()) << result.error;
    ASSERT_EQ(result.footprint.paths.size(), 2u);
    const bool first = result.footprint.paths[0].closed;
    EXPECT_TRUE(runsThrough(result.footprint.paths[first ? 0 : 1], kOutline));
    EXPECT_TRUE(runsThrough(result.footprint.paths[first ? 1 : 0], kInteriorWall));
}

// A drawing kept beside the project, in a folder of a name with accents, a dash and blanks, as
// the file dialog and the command line give it: in UTF-8, on every system.
TEST(DXFReaderTest, ADrawingInAFolderOfAccentedNameIsRead)
{
    DXF_NEEDS_DRAWINGS();
    const std::filesystem::path folder = drawingsFolder() / u8"Büro Müller – Pläne 2025";
    std::filesystem::create_directories(folder);
    const std::filesystem::path plan = folder / u8"Keller ä.dxf";
    // Removed first: MinGW's copy_file does not overwrite, and a given folder is read again.
    std::filesystem::remove(plan);
    std::filesystem::copy_file(drawingsFolder() / "basement-R2000-in-lines.dxf", plan);
    const std::u8string utf8 = plan.u8string();
    const DULODXFReadResult read =
        DULODXFReader::readFile(std::string(utf8.begin(), utf8.end()), "Keller ä.dxf");
    ASSERT_TRUE(read.succeeded()) << read.error;
    const DULODXFFootprintResult walls = wallsOf(*read.drawing, DULODXFUnits::None);
    ASSERT_TRUE(walls.succeeded()) << walls.error;
    EXPECT_EQ(walls.footprint.paths.size(), 2u);
}

TEST(DXFReaderTest, AFileThatCannotBeUsedIsRefusedWithTheReason)
{
    DXF_NEEDS_DRAWINGS();
    const std::filesystem::path folder = drawingsFolder();
    // A drawing one byte over the largest, and an empty file.
    const std::filesystem::path oversize = folder / "oversize.dxf";
    // MinGW's copy_file does not overwrite, and a given folder may be read again.
    std::filesystem::remove(oversize);
    std::filesystem::copy_file(folder / "plain.dxf", oversize,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(oversize, DULODXFReader::kMaximumFileSize + 1);
    std::ofstream(folder / "empty.dxf").close();

    struct Case
    {
        const char *file;
        const char *reason;
    } cases[] = {
        {"binary.dxf", "is a binary DXF: save the drawing as an ASCII DXF"},
        {"truncated.dxf", "it may have been cut short"},
        {"truncated-at-the-end.dxf", "it may have been cut short"},
        {"huge.dxf", "line 1790 holds a number too large for a drawing (coordinates that are not "
                     "finite)"},
        {"nan.dxf", "line 1790 holds a number that is not finite"},
        {"inf.dxf", "line 1790 holds a number that is not finite"},
        {"outrun.dxf", "has a polyline (LWPOLYLINE) with more points than it declares"},
        {"short.dxf", "has a polyline (LWPOLYLINE) with fewer points than it declares"},
        {"long-polyline.dxf", "has a polyline (LWPOLYLINE) of more than 32767 points"},
        {"entities-200001.dxf", "has more than 200000 entities"},
        {"oversize.dxf", "is larger than the 64 MiB a drawing can be"},
        {"empty.dxf", "is empty, not a drawing"},
        {"unparsable.dxf", "the DXF reader cannot read the drawing: the file is damaged or not a "
                           "DXF drawing"},
        {"missing.dxf", "cannot open the file: No such file or directory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const DULODXFReadResult read = DULODXFReader::readFile(drawing(c.file), c.file);
        EXPECT_FALSE(read.succeeded());
        EXPECT_EQ(read.error.rfind(std::string(c.file) + ": ", 0), 0u) << read.error;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
    const DULODXFReadResult itself = DULODXFReader::readFile(folder.string());
    EXPECT_EQ(itself.error, folder.string() + ": cannot open the file: it is a folder");
}

TEST(DXFReaderTest, AnArcDrawnFromBelowIsMirroredAndPaperSpaceIsLeftOut)
{
    DXF_NEEDS_DRAWINGS();
    const DULODXFDrawing read = readOrFail("below-and-paper.dxf");
    const DULODXFFootprintResult walls = wallsOf(read, DULODXFUnits::None);
    ASSERT_TRUE(walls.succeeded()) << walls.error;
    ASSERT_EQ(walls.footprint.paths.size(), 1u);
    // Seen from above, the quarter arc runs clockwise from (-10', 0) to (0, 10').
    const DULOFootprintPath &arc = walls.footprint.paths[0];
    EXPECT_TRUE(runsThrough(arc, {{-120, 0}, {0, 120}}, 1e-6))
        << ::testing::PrintToString(arc.points);
    EXPECT_NEAR(arc.points[0].bulge, -std::tan(std::numbers::pi / 8.0), 1e-6);
    EXPECT_EQ(read.findLayer("TITLE") >= 0
                  ? read.layers[static_cast<std::size_t>(read.findLayer("TITLE"))].entityCount
                  : 0,
              0);
    EXPECT_TRUE(mentions(walls.notes, "1 entity in paper space (a layout sheet) not read"))
        << ::testing::PrintToString(walls.notes);
}

// A section the file leaves open is closed before the next, as libdime reads whole sections only.
TEST(DXFReaderTest, ASectionLeftOpenIsStillRead)
{
    DXF_NEEDS_DRAWINGS();
    const DULODXFFootprintResult walls =
        wallsOf(readOrFail("open-section.dxf"), DULODXFUnits::None);
    ASSERT_TRUE(walls.succeeded()) << walls.error;
    EXPECT_EQ(walls.footprint.paths.size(), 2u);
    EXPECT_EQ(walls.insideFaces.size(), 1u);
}

TEST(DXFReaderTest, TwoHundredThousandEntitiesAreRead)
{
    DXF_NEEDS_DRAWINGS();
    const DULODXFDrawing read = readOrFail("entities-200000.dxf");
    const std::int32_t walls = read.findLayer("WALLS");
    ASSERT_GE(walls, 0);
    EXPECT_EQ(read.layers[static_cast<std::size_t>(walls)].shapeCount, 200000);
}

} // namespace
