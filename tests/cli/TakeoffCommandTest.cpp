// `dulo takeoff`: the walls of the basement taken off DXF drawings that another program (ezdxf)
// wrote, the layers listed, a new project written, the exit status of every refusal, and the
// DXF reader loaded by takeoff alone.

#include "DuloProcess.h"
#include "support/JsonValue.h"
#include "support/RecordingAlerts.h"
#include "support/WindowsSkips.h"

#include "cli/ProjectInput.h"
#include "model/DULOWorkbook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The drawings of tests/dxf/make_drawings.py, written once for the run, or those of the folder
// that DULO_DXF_DRAWINGS names: the Windows build's, which python writes on the Linux side.
class Drawings
{
public:
    static const Drawings &get()
    {
        static const Drawings drawings;
        return drawings;
    }
    std::string operator/(const std::string &name) const
    {
        return ((m_given.empty() ? m_folder.path() : m_given) / name).string();
    }
    bool made() const { return m_made; }
    // Why there are none here, or null: on Windows, when no folder is given.
    static const char *whyNone()
    {
#ifdef _WIN32
        if (given() == nullptr)
            return "the drawings are written by python3-ezdxf, which Windows has not here: give "
                   "DULO_DXF_DRAWINGS, a folder make_drawings.py wrote (scripts/windows-test.sh "
                   "does)";
#endif
        return nullptr;
    }

private:
    static const char *given()
    {
        const char *folder = std::getenv("DULO_DXF_DRAWINGS");
        return folder != nullptr && *folder != '\0' ? folder : nullptr;
    }
    Drawings()
    {
        if (const char *folder = given()) {
            m_given = folder;
            std::error_code ec;
            m_made = fs::is_regular_file(m_given / "plain.dxf", ec);
            return;
        }
#ifndef _WIN32
        const DuloRun run = runProgram(DULO_PYTHON3, {DULO_DXF_DRAWINGS_SCRIPT, m_folder.path()});
        m_made = run.exitCode == 0;
#endif
    }
    ScratchFolder m_folder;
    fs::path m_given;
    bool m_made = false;
};

// First in a test that reads the drawings.
#define NEEDS_DRAWINGS()                                                                           \
    if (const char *noDrawings = Drawings::whyNone())                                              \
    GTEST_SKIP() << noDrawings

const Drawings &drawings()
{
    const Drawings &made = Drawings::get();
    EXPECT_TRUE(made.made()) << "make_drawings.py (python3-ezdxf) could not write the drawings";
    return made;
}

JsonValue parsed(const DuloRun &run)
{
    std::string error;
    std::optional<JsonValue> value = JsonValue::parse(run.out, &error);
    EXPECT_TRUE(value.has_value()) << error << "\n" << run.out;
    return value.value_or(JsonValue());
}

TEST(TakeoffCommandTest, TheBasementFillsAWorksheetFromEveryDrawingOfIt)
{
    NEEDS_DRAWINGS();
    struct Case
    {
        const char *file;
        std::vector<std::string> units;
        const char *readIn;
    } cases[] = {
        {"basement-R2000-in-lwpolyline.dxf", {}, "in"},
        {"basement-R2000-ft-lines.dxf", {}, "ft"},
        {"basement-R2000-mm-lwpolyline.dxf", {}, "mm"},
        {"basement-R2018-in-lines.dxf", {}, "in"},
        {"basement-R2018-ft-lwpolyline.dxf", {}, "ft"},
        {"basement-R2018-mm-lines.dxf", {}, "mm"},
        {"basement-R12-polyline.dxf", {"--units", "ft"}, "ft"},
        {"basement-R12-lines.dxf", {"--units", "ft"}, "ft"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> arguments = {"takeoff", drawings() / c.file, "--layer",
                                              "WALLS",   "--format",          "json"};
        arguments.insert(arguments.end(), c.units.begin(), c.units.end());
        const DuloRun run = runDulo(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const JsonValue root = parsed(run);
        EXPECT_EQ(root["units"].string, c.readIn);
        EXPECT_EQ(root["unitsFromFile"].boolean, c.units.empty());
        EXPECT_EQ(root["paths"].size(), 2u);
        EXPECT_EQ(root["insideFaces"].size(), 1u);
        ASSERT_EQ(root["worksheets"].size(), 1u);
        const JsonValue &sheet = root["worksheets"][0];
        EXPECT_EQ(sheet["worksheet"].number, 1);
        EXPECT_NEAR(sheet["wallLength"].number, 168.0, 1e-4);
        EXPECT_EQ(sheet["outsideCornerLocations"].number, 6);
        EXPECT_EQ(sheet["insideCornerLocations"].number, 2);
        EXPECT_EQ(sheet["tBlockLocations"].number, 1);
        EXPECT_EQ(sheet["angleLocations"].number, 0);
        EXPECT_EQ(sheet["radius"].kind, JsonValue::Kind::Null);
    }

    // The table says the same for the terminal.
    const DuloRun table =
        runDulo({"takeoff", drawings() / "basement-R2000-mm-lines.dxf", "--layer", "walls"});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    for (const char *text :
         {"the walls of layer WALLS, read in millimetres", "closed outline", "open wall", "168.00",
          "Left out as inside faces:", "a closed outline of 8 segments", "Notes:", "inside face"})
        EXPECT_NE(table.out.find(text), std::string::npos) << text << "\n" << table.out;
}

TEST(TakeoffCommandTest, WithoutALayerTheLayersAreListed)
{
    NEEDS_DRAWINGS();
    const std::string plan = drawings() / "basement-R2018-in-lines.dxf";
    const DuloRun table = runDulo({"takeoff", plan});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    EXPECT_EQ(table.out.rfind(plan + ": drawn in inches\n", 0), 0u) << table.out;
    for (const char *row :
         {"WALLS             17     17\n", "TEXT               2      0  1 MTEXT, 1 TEXT\n",
          "CURVES             3      3\n"})
        EXPECT_NE(table.out.find(row), std::string::npos) << row << "\n" << table.out;

    const JsonValue root = parsed(runDulo({"takeoff", plan, "--format", "json"}));
    EXPECT_EQ(root["units"].string, "in");
    bool found = false;
    for (const JsonValue &layer : root["layers"].items) {
        if (layer["name"].string != "HATCH")
            continue;
        found = true;
        EXPECT_EQ(layer["entities"].number, 1);
        EXPECT_EQ(layer["walls"].number, 0);
        EXPECT_EQ(layer["others"]["HATCH"].number, 1);
    }
    EXPECT_TRUE(found) << table.out;

    // A drawing without units says so in the list.
    const DuloRun r12 = runDulo({"takeoff", drawings() / "basement-R12-lines.dxf"});
    EXPECT_EQ(r12.exitCode, 0);
    EXPECT_NE(r12.out.find("the drawing does not say its units (give them with --units)"),
              std::string::npos);
    EXPECT_EQ(parsed(runDulo(
                  {"takeoff", drawings() / "basement-R12-lines.dxf", "--format", "json"}))["units"]
                  .kind,
              JsonValue::Kind::Null);
}

TEST(TakeoffCommandTest, OutputWritesANewProjectFilledFromTheWalls)
{
    NEEDS_DRAWINGS();
    ScratchFolder folder;
    const std::string project = (folder / "basement.dulo").string();
    const DuloRun run = runDulo(
        {"takeoff", drawings() / "basement-R2018-ft-lines.dxf", "--layer", "WALLS", "-o", project});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("168.00"), std::string::npos);

    RecordingAlerts alerts;
    auto read = dulo::cli::ProjectInput::readProject(project, &alerts);
    ASSERT_TRUE(read.succeeded()) << read.error;
    const DULOWorkbook &workbook = *read.value;
    ASSERT_EQ(workbook.worksheets.size(), 1u);
    EXPECT_EQ(workbook.worksheets[0]->name, "Worksheet 1");
    const DULOWall &wall = workbook.worksheets[0]->wallData;
    EXPECT_NEAR(wall.wallLength, 168.0, 1e-4);
    EXPECT_EQ(wall.outsideCornerLocations, 6);
    EXPECT_EQ(wall.insideCornerLocations, 2);
    EXPECT_EQ(wall.tBlockLocations, 1);
    EXPECT_EQ(wall.angleLocations, 0);
    // The footprint is stored: the outline and the interior wall, in the worksheet.
    ASSERT_EQ(workbook.footprint.paths.size(), 2u);
    for (const DULOFootprintPath &path : workbook.footprint.paths) {
        EXPECT_EQ(path.points.size(), path.closed ? 8u : 2u);
        for (const DULOFootprintPoint &point : path.points)
            EXPECT_EQ(point.worksheet, 0);
    }

    // A takeoff never takes the place of a project.
    const std::string before = readFile(project);
    const DuloRun again = runDulo(
        {"takeoff", drawings() / "basement-R2018-in-lines.dxf", "--layer", "WALLS", "-o", project});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.err, "dulo: " + project +
                             ": is there already: takeoff writes a new project (give another "
                             "name, or remove the file first)\n");
    EXPECT_TRUE(again.out.empty());
    EXPECT_EQ(readFile(project), before);
}

TEST(TakeoffCommandTest, ADrawingOrChoiceItCannotUseEndsWithTheReason)
{
    NEEDS_DRAWINGS();
    ScratchFolder folder;
    const std::string out = (folder / "new.dulo").string();
    const std::string plain = drawings() / "basement-R2000-in-lines.dxf";
    const std::string r12 = drawings() / "basement-R12-lines.dxf";
    struct Case
    {
        std::vector<std::string> arguments;
        int exitCode;
        std::string error;
    } cases[] = {
        {{r12, "--layer", "WALLS"},
         2,
         "dulo takeoff: " + r12 +
             ": the drawing does not say its units: give --units in, ft, "
             "mm, cm or m\n"},
        {{plain, "--layer", "ROOF"}, 2, "has no layer named \"ROOF\" (its layers: 0, Defpoints, "},
        {{plain, "--layer", "WALLS", "--units", "yd"}, 2, "--units"},
        {{plain, "-o", out}, 2, "-o needs the layers of the walls: give --layer"},
        {{"-", "--layer", "WALLS"}, 2, "not standard input"},
        {{plain, "--layer", "TEXT", "-o", out},
         1,
         "dulo: " + plain + ": has no line, polyline, arc or circle on layer TEXT\n"},
        {{drawings() / "binary.dxf", "--layer", "WALLS", "-o", out}, 1, "is a binary DXF"},
        {{drawings() / "truncated.dxf", "--layer", "WALLS"}, 1, "it may have been cut short"},
        {{drawings() / "huge.dxf", "--layer", "WALLS"}, 1, "coordinates that are not finite"},
        {{drawings() / "nan.dxf", "--layer", "WALLS"}, 1, "holds a number that is not finite"},
        {{drawings() / "entities-200001.dxf", "--layer", "WALLS"},
         1,
         "has more than 200000 entities"},
        {{drawings() / "missing.dxf"}, 1, "cannot open the file: No such file or directory"},
        // libdime's own account of where it stopped is not shown: one line says why.
        {{drawings() / "unparsable.dxf", "--layer", "WALLS"},
         1,
         "dulo: " + drawings() / "unparsable.dxf" +
             ": the DXF reader cannot read the drawing: the file is damaged or not a DXF "
             "drawing\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        std::vector<std::string> arguments = {"takeoff"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const DuloRun run = runDulo(arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        if (c.exitCode == 1) {
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        }
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST(TakeoffCommandTest, TheHelpSaysWhatTakeoffDoesWithoutALayer)
{
    const DuloRun help = runDulo({"--help"});
    EXPECT_NE(help.out.find("takeoff"), std::string::npos) << help.out;
    const DuloRun own = runDulo({"takeoff", "--help"});
    EXPECT_EQ(own.exitCode, 0);
    for (const char *text : {"without --layer, list the drawing's layers", "--units",
                             "TEXT:{in,ft,mm,cm,m}", "TEXT:{table,json}", "-o,--output"})
        EXPECT_NE(own.out.find(text), std::string::npos) << text << "\n" << own.out;
}

// A layer's name is text from the file: it reaches the terminal as plain text.
TEST(TakeoffCommandTest, NamesFromTheDrawingReachTheTerminalAsPlainText)
{
    NEEDS_DRAWINGS();
    const std::string plan = drawings() / "escape.dxf";
    const DuloRun list = runDulo({"takeoff", plan});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.out.find('\x1b'), std::string::npos);
    EXPECT_NE(list.out.find("WA?[2JLLS"), std::string::npos) << list.out;
    const DuloRun json = runDulo({"takeoff", plan, "--format", "json"});
    EXPECT_NE(json.out.find("WA\\u001b[2JLLS"), std::string::npos) << json.out;
}

// The LD_DEBUG=files report of the dynamic loader names every library it opens.
bool opened(const DuloRun &run, const std::string &library)
{
    return run.err.find("file=" + library) != std::string::npos ||
           run.err.find("/" + library) != std::string::npos;
}

TEST(TakeoffCommandTest, OnlyTakeoffMapsTheDXFReader)
{
    DULO_SKIP_ON_WINDOWS("dulo.exe has the DXF reader linked in: there is no module to map");
    NEEDS_DRAWINGS();
    const std::string basement = examplePath("maple-street-basement.dulo").string();
    const std::string plan = drawings() / "basement-R2000-in-lines.dxf";
    const std::vector<std::vector<std::string>> others = {
        {"--version"}, {"summary", basement}, {"export", basement}};
    for (const auto &arguments : others) {
        SCOPED_TRACE(arguments.front());
        const DuloRun run = runDulo(arguments, {}, {"LD_DEBUG=files"});
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_FALSE(opened(run, "dulo-dxf.so"));
        EXPECT_FALSE(opened(run, "libdime.so"));
    }
    const DuloRun takeoff = runDulo({"takeoff", plan, "--layer", "WALLS"}, {}, {"LD_DEBUG=files"});
    ASSERT_EQ(takeoff.exitCode, 0);
    EXPECT_TRUE(opened(takeoff, "dulo-dxf.so"));
    EXPECT_TRUE(opened(takeoff, "libdime.so"));
}

TEST(TakeoffCommandTest, ADuloWithoutTheDXFModuleSaysSo)
{
    DULO_SKIP_ON_WINDOWS("dulo.exe has the DXF reader linked in: there is no module to miss");
    NEEDS_DRAWINGS();
    ScratchFolder folder;
    const fs::path lonely = folder / "bin" / "dulo";
    fs::create_directories(lonely.parent_path());
    fs::copy_file(DULO_BINARY, lonely);
    const std::string plan = drawings() / "basement-R2000-in-lines.dxf";
    const DuloRun run = runProgram(lonely.string(), {"takeoff", plan, "--layer", "WALLS"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.rfind("dulo: " + plan +
                                ": the drawing cannot be read: the DXF module dulo-dxf.so is not "
                                "installed (looked for " +
                                (lonely.parent_path() / "dulo-dxf.so").string(),
                            0),
              0u)
        << run.err;
    EXPECT_TRUE(run.out.empty());
}

} // namespace
