#include "cli/TakeoffCommand.h"

#include "cli/DXFModule.h"
#include "cli/ProjectInput.h"
#include "export/JsonWriter.h"
#include "export/TextTable.h"
#include "files/DULOAtomicFile.h"
#include "files/DULOFileSystem.h"
#include "files/DULOProjectFileWriter.h"
#include "files/DULORecordXML.h"
#include "files/DULOXMLParser.h"
#include "model/DULONumberFormat.h"
#include "model/DULOWorkbook.h"
#include "takeoff/DULOFootprintCalculator.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>

namespace dulo::cli {

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kBadUsage = 2;

using exports::TextTable;
using Align = exports::TextTable::Align;

void printError(const std::string &line)
{
    std::cerr << "dulo: " << line << '\n';
}

void printUsageError(const std::string &line)
{
    std::cerr << "dulo takeoff: " << line << "\nRun with --help for more information.\n";
}

// A text from the drawing as the terminal shows it: control characters (which could move the
// cursor or clear the screen) become question marks.
std::string plain(const std::string &text)
{
    std::string out = text;
    for (char &c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            c = '?';
    }
    return out;
}

// Standard output, whole, or the failure in one line.
int print(const std::string &text)
{
    std::cout.flush();
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        printError(std::string("standard output: cannot write: ") + std::strerror(errno));
        return kFailure;
    }
    return kSuccess;
}

std::string feet(double inches)
{
    return formatDecimal(inches / 12.0, 2);
}

// What a path comes to, from its points and the kinds the figures gave them.
struct PathFigures
{
    double length = 0.0;    // inches
    double arcLength = 0.0; // inches
    std::int32_t outside = 0;
    std::int32_t inside = 0;
    std::int32_t angles = 0;
    std::int32_t tEnds = 0;
    std::int32_t warnings = 0;
};

PathFigures figuresOf(const DULOFootprintPath &path, const std::vector<std::int32_t> &kinds)
{
    PathFigures figures;
    const std::size_t count = path.points.size();
    for (std::int64_t i = 0; i < path.segmentCount(); ++i) {
        const DULOFootprintPoint &from = path.points[static_cast<std::size_t>(i)];
        const double length = DULOFootprintCalculator::getSegmentLength(
            from, path.points[(static_cast<std::size_t>(i) + 1) % count]);
        figures.length += length;
        if (from.bulge != 0.0)
            figures.arcLength += length;
    }
    for (const std::int32_t kind : kinds) {
        figures.outside += kind == DULOFootprintVertexKind::Outside;
        figures.inside += kind == DULOFootprintVertexKind::Inside;
        figures.angles += kind == DULOFootprintVertexKind::Angle;
        figures.tEnds += kind == DULOFootprintVertexKind::TJoint;
        figures.warnings += kind == DULOFootprintVertexKind::Warning;
    }
    return figures;
}

std::string worksheetName(std::int32_t position)
{
    return position == DULOFootprintPoint::kUnassigned ? std::string("none")
                                                       : formatCount(position + 1);
}

std::string layerList(const std::vector<std::string> &layers)
{
    std::string text;
    for (const std::string &layer : layers)
        text += (text.empty() ? "" : ", ") + plain(layer);
    return text;
}

std::string unitsLine(const DULODXFDrawing &drawing)
{
    return drawing.units == DULODXFUnits::None
               ? "the drawing does not say its units (give them with --units)"
           : DULODXFUnits::getInchesPerUnit(drawing.units)
               ? "drawn in " + DULODXFUnits::getName(drawing.units)
               : "drawn in " + DULODXFUnits::getName(drawing.units) +
                     ", which Dulo does not read (give the units with --units)";
}

std::string listLayersText(const DULODXFDrawing &drawing)
{
    std::string text = plain(drawing.fileName) + ": " + unitsLine(drawing) + "\n\n";
    TextTable table({{"Layer"}, {"Entities", Align::Right}, {"Walls", Align::Right}, {"Others"}});
    for (const DULODXFLayer &layer : drawing.layers) {
        std::string others;
        for (const auto &[kind, count] : layer.otherEntities)
            others += (others.empty() ? "" : ", ") + formatCount(count) + " " + plain(kind);
        table.addRow({plain(layer.name), formatCount(layer.entityCount),
                      formatCount(layer.shapeCount), others});
    }
    text += table.getText();
    text += "\nWalls: the lines, polylines, arcs and circles that --layer reads.\n";
    return text;
}

std::string listLayersJSON(const DULODXFDrawing &drawing)
{
    exports::JsonWriter json;
    json.beginObject();
    json.member("drawing", drawing.fileName);
    json.key("units");
    if (const std::string word = DULODXFUnits::getWord(drawing.units); !word.empty())
        json.value(word);
    else
        json.null();
    json.key("layers");
    json.beginArray();
    for (const DULODXFLayer &layer : drawing.layers) {
        json.beginObject();
        json.member("name", layer.name);
        json.member("entities", layer.entityCount);
        json.member("walls", layer.shapeCount);
        json.key("others");
        json.beginObject();
        for (const auto &[kind, count] : layer.otherEntities)
            json.member(kind, count);
        json.endObject();
        json.endObject();
    }
    json.endArray();
    json.endObject();
    return json.takeText();
}

// Every note of the import and of the figures, in that order.
std::vector<std::string> allNotes(const DULODXFFootprintResult &result,
                                  const DULOFootprintFigures &figures)
{
    std::vector<std::string> notes = result.notes;
    for (const DULOFootprintNote &note : figures.notes)
        notes.push_back(note.text);
    return notes;
}

std::string figuresText(const DULODXFDrawing &drawing, const std::vector<std::string> &layers,
                        const DULODXFFootprintResult &result, const DULOFootprintFigures &figures)
{
    std::string text = plain(drawing.fileName) + ": the walls of layer" +
                       (layers.size() == 1 ? " " : "s ") + layerList(layers) + ", read in " +
                       DULODXFUnits::getName(result.units) + "\n\n";

    TextTable paths({{"Path", Align::Right},
                     {"Kind"},
                     {"Worksheet", Align::Right},
                     {"Segments", Align::Right},
                     {"Length (ft)", Align::Right},
                     {"Outside", Align::Right},
                     {"Inside", Align::Right},
                     {"45°", Align::Right},
                     {"T ends", Align::Right},
                     {"Arcs (ft)", Align::Right}});
    for (std::size_t i = 0; i < result.footprint.paths.size(); ++i) {
        const DULOFootprintPath &path = result.footprint.paths[i];
        const PathFigures each =
            figuresOf(path, i < figures.vertexKinds.size() ? figures.vertexKinds[i]
                                                           : std::vector<std::int32_t>());
        paths.addRow({formatCount(static_cast<std::int64_t>(i + 1)),
                      path.closed ? "closed outline" : "open wall",
                      worksheetName(path.points.empty() ? DULOFootprintPoint::kUnassigned
                                                        : path.points.front().worksheet),
                      formatCount(path.segmentCount()), feet(each.length),
                      formatCount(each.outside), formatCount(each.inside), formatCount(each.angles),
                      formatCount(each.tEnds), feet(each.arcLength)});
    }
    text += paths.getText();

    text += "\n";
    TextTable worksheets({{"Worksheet", Align::Right},
                          {"Wall length (ft)", Align::Right},
                          {"Outside corners", Align::Right},
                          {"Inside corners", Align::Right},
                          {"45° angles", Align::Right},
                          {"T's", Align::Right},
                          {"Radius length (ft)", Align::Right},
                          {"Radius (ft)", Align::Right}});
    for (const DULOFootprintWorksheetFigures &sheet : figures.worksheets) {
        worksheets.addRow({worksheetName(sheet.worksheet), formatDecimal(sheet.wallLength, 2),
                           formatCount(sheet.outsideCornerLocations),
                           formatCount(sheet.insideCornerLocations),
                           formatCount(sheet.angleLocations), formatCount(sheet.tBlockLocations),
                           formatDecimal(sheet.linearFeetRadius, 2),
                           sheet.radius ? formatCount(*sheet.radius) : std::string("-")});
    }
    text += worksheets.getText();

    if (!result.insideFaces.empty()) {
        text += "\nLeft out as inside faces:\n";
        for (const DULOFootprintPath &face : result.insideFaces) {
            const PathFigures each = figuresOf(face, {});
            text += "  a closed outline of " + formatCount(face.segmentCount()) + " segments, " +
                    feet(each.length) + " ft around\n";
        }
    }
    const std::vector<std::string> notes = allNotes(result, figures);
    if (!notes.empty()) {
        text += "\nNotes:\n";
        for (const std::string &note : notes)
            text += "  " + plain(note) + "\n";
    }
    return text;
}

std::string figuresJSON(const DULODXFDrawing &drawing, const std::vector<std::string> &layers,
                        const DULODXFFootprintResult &result, const DULOFootprintFigures &figures)
{
    exports::JsonWriter json;
    json.beginObject();
    json.member("drawing", drawing.fileName);
    json.key("layers");
    json.beginArray();
    for (const std::string &layer : layers)
        json.value(layer);
    json.endArray();
    json.member("units", DULODXFUnits::getWord(result.units));
    json.member("unitsFromFile", result.units == drawing.units);

    const auto writePath = [&json](const DULOFootprintPath &path, const PathFigures &each) {
        json.beginObject();
        json.member("closed", path.closed);
        json.member("points", static_cast<std::int64_t>(path.points.size()));
        json.member("segments", path.segmentCount());
        json.member("length", each.length / 12.0);
        json.member("outsideCorners", each.outside);
        json.member("insideCorners", each.inside);
        json.member("angles", each.angles);
        json.member("tEnds", each.tEnds);
        json.member("arcLength", each.arcLength / 12.0);
    };
    json.key("paths");
    json.beginArray();
    for (std::size_t i = 0; i < result.footprint.paths.size(); ++i) {
        const DULOFootprintPath &path = result.footprint.paths[i];
        writePath(path,
                  figuresOf(path, i < figures.vertexKinds.size() ? figures.vertexKinds[i]
                                                                 : std::vector<std::int32_t>()));
        json.key("worksheet");
        if (path.points.empty() || path.points.front().worksheet == DULOFootprintPoint::kUnassigned)
            json.null();
        else
            json.value(path.points.front().worksheet + 1);
        json.endObject();
    }
    json.endArray();

    json.key("worksheets");
    json.beginArray();
    for (const DULOFootprintWorksheetFigures &sheet : figures.worksheets) {
        json.beginObject();
        json.member("worksheet", sheet.worksheet + 1);
        json.member("wallLength", sheet.wallLength);
        json.member("insideCornerLocations", sheet.insideCornerLocations);
        json.member("outsideCornerLocations", sheet.outsideCornerLocations);
        json.member("angleLocations", sheet.angleLocations);
        json.member("tBlockLocations", sheet.tBlockLocations);
        json.member("linearFeetRadius", sheet.linearFeetRadius);
        json.key("radius");
        if (sheet.radius)
            json.value(*sheet.radius);
        else
            json.null();
        json.endObject();
    }
    json.endArray();

    json.key("insideFaces");
    json.beginArray();
    for (const DULOFootprintPath &face : result.insideFaces) {
        writePath(face, figuresOf(face, {}));
        json.endObject();
    }
    json.endArray();

    json.key("notes");
    json.beginArray();
    for (const std::string &note : allNotes(result, figures))
        json.value(note);
    json.endArray();
    json.endObject();
    return json.takeText();
}

// A new project of one worksheet, "Worksheet 1", filled from the walls, with the footprint.
int writeProject(const std::string &path, const DULODXFFootprintResult &result,
                 DULOWorkbook &workbook, const DULOFootprintFigures &figures)
{
    const std::string name = ProjectInput::getDisplayName(path);
    // A takeoff starts a project: it never takes the place of one.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        printError(name + ": is there already: takeoff writes a new project (give another "
                          "name, or remove the file first)");
        return kFailure;
    }
    workbook.footprint = result.footprint;
    if (const DULOFootprintWorksheetFigures *walls = figures.forWorksheet(0))
        workbook.worksheets.front()->wallData.takeFootprint(*walls);
    std::size_t size = 0;
    const std::optional<std::string> text =
        getXMLStringWithin(workbook, DULOXMLParser::kMaximumFileSize, &size);
    if (!text) {
        printError(name + ": " + getProjectTooLargeText(size).value_or(std::string()));
        return kFailure;
    }
    const DULOWriteResult written =
        writeFileAtomically(DULOFileSystem::getPathWithNativeName(path), *text);
    if (!written.succeeded) {
        printError(name + ": " + written.message +
                   (written.detail.empty() ? std::string() : " (" + written.detail + ")"));
        return kFailure;
    }
    if (!written.warning.empty())
        printError(name + ": warning: " + written.warning);
    return kSuccess;
}

} // namespace

int TakeoffCommand::run(const TakeoffOptions &options)
{
    std::int32_t units = DULODXFUnits::None;
    if (!options.units.empty()) {
        const std::optional<std::int32_t> given = DULODXFUnits::getUnitsWithWord(options.units);
        if (!given) {
            printUsageError("--units \"" + options.units + "\" is none of in, ft, mm, cm, m");
            return kBadUsage;
        }
        units = *given;
    }
    if (!options.project.empty() && options.layers.empty()) {
        printUsageError("-o needs the layers of the walls: give --layer");
        return kBadUsage;
    }

    const DULODXFReadResult read =
        DXFModule::readFile(options.drawing, ProjectInput::getDisplayName(options.drawing));
    if (!read.succeeded()) {
        printError(plain(read.error));
        return kFailure;
    }
    const DULODXFDrawing &drawing = *read.drawing;
    if (options.layers.empty())
        return print(options.format == "json" ? listLayersJSON(drawing) : listLayersText(drawing));

    DULODXFFootprintRequest request;
    request.layers = options.layers;
    request.units = units;
    request.worksheet = 0;
    const DULODXFFootprintResult result = DXFModule::getFootprint(drawing, request);
    switch (result.status) {
    case DULODXFFootprintStatus::Built:
        break;
    case DULODXFFootprintStatus::UnitsMissing: {
        // The reader asks for the units in words; here they are an option.
        const std::string error = result.error.substr(0, result.error.rfind(": give them"));
        printUsageError(plain(error) + ": give --units in, ft, mm, cm or m");
        return kBadUsage;
    }
    case DULODXFFootprintStatus::UnknownLayer:
        printUsageError(plain(result.error));
        return kBadUsage;
    default:
        printError(plain(result.error));
        return kFailure;
    }

    // The figures as the new project's worksheet gives them: its block size makes the walls'
    // width where interior walls meet them.
    DULOWorkbook workbook;
    std::vector<std::int32_t> blockSizes;
    for (const auto &worksheet : workbook.worksheets)
        blockSizes.push_back(worksheet->wallData.blockSize);
    const DULOFootprintFigures figures =
        DULOFootprintCalculator::getFigures(result.footprint, blockSizes);

    // The names as the drawing has them, whatever case they were given in.
    std::vector<std::string> layers;
    for (const std::string &layer : options.layers) {
        const std::int32_t at = drawing.findLayer(layer);
        const std::string name =
            at >= 0 ? drawing.layers[static_cast<std::size_t>(at)].name : layer;
        if (std::find(layers.begin(), layers.end(), name) == layers.end())
            layers.push_back(name);
    }
    if (!options.project.empty()) {
        if (const int written = writeProject(options.project, result, workbook, figures);
            written != kSuccess)
            return written;
    }
    return print(options.format == "json" ? figuresJSON(drawing, layers, result, figures)
                                          : figuresText(drawing, layers, result, figures));
}

} // namespace dulo::cli
