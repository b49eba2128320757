#include "cli/CommandLine.h"

#include "cli/CompanyFile.h"
#include "cli/PdfHelper.h"
#include "cli/PriceListCommand.h"
#include "cli/ProjectInput.h"
#include "cli/ReportOptions.h"
#include "cli/SpreadsheetModule.h"
#include "cli/StderrAlerts.h"
#include "cli/TakeoffCommand.h"
#include "cli/TemporaryFolder.h"
#include "export/CsvWriter.h"
#include "export/JsonWriter.h"
#include "export/ProjectExport.h"
#include "export/ProjectSummary.h"
#include "export/ProjectTotals.h"
#include "files/DULOAtomicFile.h"
#include "files/DULOFileSystem.h"
#include "files/DULOPlanLocation.h"
#include "files/DULOProjectFileWriter.h"
#include "files/DULORecordXML.h"
#include "files/DULOXMLParser.h"
#include "model/DULOWorkbook.h"
#include "report/DULOPrintData.h"
#include "report/DULOProposal.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#ifndef DULO_VERSION
#define DULO_VERSION "0.0.0"
#endif
// Whether the DXF reader (libdime) and the price sheets (liborcus) are in this build: the Windows
// build leaves both out, as neither library is built for it.
#ifndef DULO_HAVE_DXF
#define DULO_HAVE_DXF 1
#endif
#ifndef DULO_HAVE_PRICE_SHEETS
#define DULO_HAVE_PRICE_SHEETS 1
#endif

namespace dulo::cli {

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kBadUsage = 2;

void printError(const std::string &line)
{
    std::cerr << "dulo: " << line << '\n';
}

void printUsageError(const std::string &command, const std::string &line)
{
    std::cerr << "dulo " << command << ": " << line << "\nRun with --help for more information.\n";
}

// Standard output as a byte sink: pieces go out as they come (stdio gathers them) and the first
// failure is kept.
class StandardOutputSink final : public DULOByteSink
{
public:
    bool write(std::string_view bytes) override
    {
        if (!m_failure.empty())
            return false;
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
            m_failure = std::string("cannot write: ") + std::strerror(errno);
        return m_failure.empty();
    }

    void refuse(const DULOWriteResult &failure) override
    {
        if (m_failure.empty())
            m_failure = failure.message;
    }

    // What went wrong, or nothing once everything is flushed.
    std::string finish()
    {
        if (m_failure.empty() && std::fflush(stdout) != 0)
            m_failure = std::string("cannot write: ") + std::strerror(errno);
        return m_failure;
    }

private:
    std::string m_failure;
};

// Writes what `produce` makes to standard output ("-" or no path) or to the file, as it is
// made. A file is replaced atomically; a device, a pipe or a socket (/dev/null, /dev/stdout, a
// shell's process substitution) is written in place by the same writer, since replacing it
// would put a plain file where the device was.
int writeOutput(const std::string &path, const std::function<void(DULOByteSink &)> &produce)
{
    if (path.empty() || path == "-") {
        std::cout.flush();
        StandardOutputSink sink;
        produce(sink);
        if (const std::string failure = sink.finish(); !failure.empty()) {
            printError("standard output: " + failure);
            return kFailure;
        }
        return kSuccess;
    }
    const DULOWriteResult written =
        writeFileAtomically(DULOFileSystem::getPathWithNativeName(path), produce);
    if (!written.succeeded) {
        std::string line = ProjectInput::getDisplayName(path) + ": " + written.message;
        if (!written.detail.empty())
            line += " (" + written.detail + ")";
        printError(line);
        return kFailure;
    }
    if (!written.warning.empty())
        printError(ProjectInput::getDisplayName(path) + ": warning: " + written.warning);
    return kSuccess;
}

int writeOutput(const std::string &path, std::string_view bytes)
{
    return writeOutput(path, [bytes](DULOByteSink &sink) { sink.write(bytes); });
}

// A sink of the exporters and the report writing into a byte sink.
auto piecesInto(DULOByteSink &sink)
{
    return [&sink](std::string_view piece) { sink.write(piece); };
}

// The files a command reads.
struct Inputs
{
    std::string project;
    std::string priceList;
    // How a price list that is a sheet is read.
    PriceSheetOptions priceSheet;
};

// A price list read into `pricing`: a price list file replaces the entries, a sheet sets the
// prices it names. False after the message; a warning says which rows of a sheet were left out.
bool readPriceListInto(const std::string &path, const PriceSheetOptions &options,
                       DULOPricing &pricing)
{
    std::string warning;
    const std::string error = PriceSheetInput::readPriceList(path, pricing, options, warning);
    if (!error.empty()) {
        printError(error);
        return false;
    }
    if (!warning.empty())
        printError(warning);
    return true;
}

// What every command starts with: the project read, its prices replaced by those of the price
// list when one is given, and (except for resave) the job summary lines brought up to date.
// Null after the message when a file cannot be read.
std::shared_ptr<DULOWorkbook> loadWorkbook(const Inputs &inputs, StderrAlerts &alerts,
                                           bool generateLines)
{
    alerts.setFileName(ProjectInput::getDisplayName(inputs.project));
    auto project = ProjectInput::readProject(inputs.project, &alerts);
    if (!project.succeeded()) {
        printError(project.error);
        return nullptr;
    }
    std::shared_ptr<DULOWorkbook> workbook = std::move(project.value);
    if (!inputs.priceList.empty() &&
        !readPriceListInto(inputs.priceList, inputs.priceSheet, workbook->pricingData))
        return nullptr;
    if (generateLines)
        workbook->generateCustomItems();
    return workbook;
}

// The name of a file a command was given as an absolute path, from the folder we run in.
std::optional<std::string> getAbsoluteName(const std::string &name)
{
    std::error_code error;
    const std::filesystem::path path =
        std::filesystem::absolute(DULOFileSystem::getPathWithNativeName(name), error);
    if (error)
        return std::nullopt;
    return DULOFileSystem::getNativeName(path);
}

// A project written into another folder than the one it was read from keeps pointing at its
// plan: the plan's path, stored relative to the project file, is made again from the new
// file's folder. Standard input and output have no folder, and the path stays as it was.
void rebasePlan(DULOWorkbook &workbook, const std::string &input, const std::string &output)
{
    if (workbook.footprint.plan.empty() || input == "-" || output == "-")
        return;
    const std::optional<std::string> from = getAbsoluteName(input);
    const std::optional<std::string> to = getAbsoluteName(output);
    if (from && to)
        DULOPlanLocation::rebasePlan(workbook.footprint, *from, *to);
}

// The page background as a data address, so that an HTML report is one file that shows its
// background wherever it is copied.
std::string backgroundDataAddress()
{
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::string_view svg = DULOPrintData::getBackgroundImageSVG();
    std::string out = "data:image/svg+xml;base64,";
    std::size_t at = 0;
    for (; at + 2 < svg.size(); at += 3) {
        const unsigned value = (static_cast<unsigned char>(svg[at]) << 16) |
                               (static_cast<unsigned char>(svg[at + 1]) << 8) |
                               static_cast<unsigned char>(svg[at + 2]);
        out += kAlphabet[(value >> 18) & 63];
        out += kAlphabet[(value >> 12) & 63];
        out += kAlphabet[(value >> 6) & 63];
        out += kAlphabet[value & 63];
    }
    if (at < svg.size()) {
        unsigned value = static_cast<unsigned char>(svg[at]) << 16;
        if (at + 1 < svg.size())
            value |= static_cast<unsigned char>(svg[at + 1]) << 8;
        out += kAlphabet[(value >> 18) & 63];
        out += kAlphabet[(value >> 12) & 63];
        out += at + 1 < svg.size() ? kAlphabet[(value >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Writes the documents that `produce` hands to its sink, a chunk at a time, as the files
// NAME-000000.html, NAME-000001.html... in the folder. The files in order, or none after the
// message.
std::vector<std::filesystem::path>
writeChunkFiles(const std::filesystem::path &folder, const char *name,
                const std::function<void(const DULOPrintData::ChunkSink &)> &produce)
{
    std::vector<std::filesystem::path> chunks;
    std::FILE *file = nullptr;
    bool failed = false;
    int error = 0;
    const auto fail = [&] {
        if (!failed)
            error = errno;
        failed = true;
    };
    const auto close = [&] {
        if (file != nullptr && std::fclose(file) != 0)
            fail();
        file = nullptr;
    };
    produce([&](std::size_t chunk, std::string_view html) {
        if (failed)
            return;
        if (chunk == chunks.size()) {
            close();
            char fileName[64];
            std::snprintf(fileName, sizeof fileName, "%s-%06zu.html", name, chunk);
            chunks.push_back(folder / fileName);
            file = DULOFileSystem::openStream(chunks.back(), "wb");
            if (file == nullptr) {
                fail();
                return;
            }
        }
        if (std::fwrite(html.data(), 1, html.size(), file) != html.size())
            fail();
    });
    close();
    if (failed) {
        printError(DULOFileSystem::getNativeName(chunks.empty() ? folder : chunks.back()) +
                   ": cannot write the " + name + ": " + std::strerror(error));
        return {};
    }
    return chunks;
}

// Writes the report as HTML files of at most PdfHelper::kPagesPerChunk pages each, every one a
// whole document beside the page background. The files in order, or none after the message.
std::vector<std::filesystem::path> writeReportChunks(const DULOWorkbook &workbook,
                                                     const std::optional<std::int64_t> &worksheet,
                                                     const DULOPrintSettings &settings,
                                                     const std::filesystem::path &folder)
{
    return writeChunkFiles(folder, "report", [&](const DULOPrintData::ChunkSink &sink) {
        DULOPrintData::writeHTMLChunksWithWorkbook(workbook, worksheet, settings,
                                                   PdfHelper::kPagesPerChunk, sink);
    });
}

// A file this run made itself (a spreadsheet), whole.
std::string readMadeFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return in.good() || in.eof() ? std::move(bytes).str() : std::string();
}

// Copies the file to the output a block at a time: the PDF of a long report can be larger
// than any file dulo reads whole.
int copyToOutput(const std::filesystem::path &path, const std::string &output)
{
    std::FILE *file = DULOFileSystem::openStream(path, "rb");
    if (file == nullptr) {
        printError(ProjectInput::getDisplayName(output) +
                   ": the PDF could not be made: dulo-pdf wrote no PDF");
        return kFailure;
    }
    char start[5] = {};
    const bool isPdf = std::fread(start, 1, sizeof start, file) == sizeof start &&
                       std::string_view(start, sizeof start) == "%PDF-";
    if (!isPdf) {
        std::fclose(file);
        printError(ProjectInput::getDisplayName(output) +
                   ": the PDF could not be made: dulo-pdf wrote no PDF");
        return kFailure;
    }
    std::rewind(file);
    bool readFailed = false;
    const int status = writeOutput(output, [&](DULOByteSink &sink) {
        std::vector<char> block(1 << 20);
        std::size_t got = 0;
        while ((got = std::fread(block.data(), 1, block.size(), file)) > 0) {
            if (!sink.write(std::string_view(block.data(), got)))
                return;
        }
        if (std::ferror(file) != 0) {
            readFailed = true;
            DULOWriteResult failure;
            failure.message = "cannot read the PDF dulo-pdf wrote";
            sink.refuse(failure);
        }
    });
    std::fclose(file);
    return readFailed ? kFailure : status;
}

// Lays out the HTML files that writeDocuments writes into the folder (once the helper is found:
// the documents' pages in order, or none after the message) as one PDF on US Letter with
// dulo-pdf, and writes it to the output.
int makePdfWithDocuments(
    const std::function<std::vector<std::filesystem::path>(const std::filesystem::path &)>
        &writeDocuments,
    const std::string &output)
{
#if DULO_WITHOUT_PDF_HELPER
    // No dulo-pdf is built for this system: nothing to look for.
    printError(ProjectInput::getDisplayName(output) +
               ": PDF output needs dulo-pdf, which this build does not include. --html writes "
               "the report as HTML");
    return kFailure;
#endif
    const std::optional<std::filesystem::path> helper = PdfHelper::find();
    if (!helper) {
        std::string places;
        for (const auto &candidate : PdfHelper::getCandidates())
            places += (places.empty() ? "" : ", ") + DULOFileSystem::getNativeName(candidate);
        printError(ProjectInput::getDisplayName(output) +
                   ": cannot make a PDF: the helper program dulo-pdf is not installed (looked "
                   "for " +
                   places + "); --html writes the report as HTML");
        return kFailure;
    }

    TemporaryFolder folder;
    if (folder.path().empty()) {
        printError(folder.error());
        return kFailure;
    }
    // The report refers to its background by a file name beside it.
    const std::filesystem::path background =
        folder.path() / std::string(DULOPrintData::getBackgroundImageFileName());
    const DULOWriteResult written =
        writeFileAtomically(background, DULOPrintData::getBackgroundImageSVG());
    if (!written.succeeded) {
        printError(DULOFileSystem::getNativeName(background) + ": " + written.message + " (" +
                   written.detail + ")");
        return kFailure;
    }
    const std::vector<std::filesystem::path> chunks = writeDocuments(folder.path());
    if (chunks.empty())
        return kFailure;

    const std::filesystem::path pdf = folder.path() / "report.pdf";
    const std::string failure = PdfHelper::run(*helper, chunks, pdf);
    if (!failure.empty()) {
        printError(ProjectInput::getDisplayName(output) +
                   ": the PDF could not be made: " + failure);
        return kFailure;
    }
    return copyToOutput(pdf, output);
}

int makePdf(const DULOWorkbook &workbook, const std::optional<std::int64_t> &worksheet,
            const DULOPrintSettings &settings, const std::string &output)
{
    return makePdfWithDocuments(
        [&](const std::filesystem::path &folder) {
            return writeReportChunks(workbook, worksheet, settings, folder);
        },
        output);
}

// The proposal goes to dulo-pdf in chunks of scope rows, as the report goes in chunks of pages,
// so that the proposal of tens of thousands of worksheets is laid out a chunk at a time.
int makeProposalPdf(const DULOWorkbook &workbook, const DULOCompanyDetails &company,
                    DULOProposal::Date date, const std::string &output)
{
    return makePdfWithDocuments(
        [&](const std::filesystem::path &folder) {
            return writeChunkFiles(folder, "proposal", [&](const DULOPrintData::ChunkSink &sink) {
                DULOProposal::writeHTMLChunksWithWorkbook(workbook, company, date,
                                                          DULOProposal::kScopeRowsPerChunk, sink);
            });
        },
        output);
}

// The spreadsheet is made in a folder of our own (the library writes a file by name), by the
// module loaded for it alone, then written to the output like any other export.
int writeSpreadsheet(const DULOWorkbook &workbook, const std::string &output)
{
    TemporaryFolder folder;
    if (folder.path().empty()) {
        printError(folder.error());
        return kFailure;
    }
    const std::filesystem::path made = folder.path() / "export.xlsx";
    const std::string failure =
        SpreadsheetModule::writeFile(workbook, DULOFileSystem::getNativeName(made));
    if (!failure.empty()) {
        printError((output.empty() || output == "-" ? std::string("standard output")
                                                    : ProjectInput::getDisplayName(output)) +
                   ": the spreadsheet could not be made: " + failure);
        return kFailure;
    }
    return writeOutput(output, readMadeFile(made));
}

// The proposal's company details: those of the company file, or none.
std::optional<DULOCompanyDetails> readCompany(const std::string &path)
{
    if (path.empty())
        return DULOCompanyDetails();
    CompanyFile::Result company = CompanyFile::read(path);
    if (!company.succeeded()) {
        printError(company.error);
        return std::nullopt;
    }
    return std::move(company.details);
}

// The totals of several projects, one row each in the order given, as a table on the terminal
// ("text"), CSV rows (after a byte-order mark when asked) or a JSON array. A project that
// cannot be read is named on the error stream and left out; the others are still printed, and
// the run then ends with status 1.
int writeTotals(const std::vector<std::string> &projects, const std::string &priceList,
                const PriceSheetOptions &priceSheet, const std::string &format, bool byteOrderMark,
                const std::string &output, StderrAlerts &alerts)
{
    // One price list for every project: read once, and a price list that cannot be read stops
    // the run before anything is printed.
    std::optional<DULOPricing> pricing;
    if (!priceList.empty()) {
        DULOPricing list;
        if (!readPriceListInto(priceList, priceSheet, list))
            return kFailure;
        pricing = std::move(list);
    }

    bool anyFailed = false;
    const auto rowOf = [&](const std::string &path) -> std::optional<exports::ProjectTotalsRow> {
        alerts.setFileName(ProjectInput::getDisplayName(path));
        auto project = ProjectInput::readProject(path, &alerts);
        if (!project.succeeded()) {
            std::cout.flush();
            printError(project.error);
            anyFailed = true;
            return std::nullopt;
        }
        DULOWorkbook &workbook = *project.value;
        if (pricing)
            workbook.pricingData = *pricing;
        workbook.generateCustomItems();
        return exports::ProjectTotals::getRowWithWorkbook(path, workbook);
    };

    int status = kSuccess;
    if (format == "text") {
        // The columns line up only once every row is known.
        std::vector<exports::ProjectTotalsRow> rows;
        for (const std::string &path : projects) {
            if (std::optional<exports::ProjectTotalsRow> row = rowOf(path))
                rows.push_back(std::move(*row));
        }
        status = writeOutput("-", exports::ProjectTotals::getText(rows));
    } else {
        status = writeOutput(output, [&](DULOByteSink &sink) {
            if (format == "csv") {
                if (byteOrderMark)
                    sink.write(exports::CsvWriter::kByteOrderMark);
                sink.write(exports::ProjectTotals::getCSVHeader());
                for (const std::string &path : projects) {
                    if (std::optional<exports::ProjectTotalsRow> row = rowOf(path))
                        sink.write(exports::ProjectTotals::getCSVRow(*row));
                }
                return;
            }
            exports::JsonWriter json(piecesInto(sink));
            json.beginArray();
            for (const std::string &path : projects) {
                if (std::optional<exports::ProjectTotalsRow> row = rowOf(path))
                    exports::ProjectTotals::writeJSON(json, *row);
            }
            json.endArray();
            json.finish();
        });
    }
    return anyFailed ? kFailure : status;
}

} // namespace

int CommandLine::run(int argc, char **argv)
{
    CLI::App app{"Works out the blocks, concrete, rebar, tilt and labour of Dulo Estimator "
                 "projects, prices them and writes summaries, exports and reports.",
                 "dulo"};
    app.set_version_flag("--version", "dulo " DULO_VERSION);
    // The same options everywhere: on Windows, CLI11 would take "/path/to/job.dulo" for an
    // option /path; set before the commands, which take it from here.
    app.allow_windows_style_options(false);
    app.require_subcommand(1);

    Inputs inputs;
    std::string format = "json";
    std::string output;
    std::string pages = "all";
    std::string worksheetChoice;
    std::string pdfOutput;
    std::string htmlOutput;

    // An empty file name would quietly become standard output (or no price list at all) and
    // the command would report success for output nobody asked for.
    const CLI::Validator namesAFile(
        [](std::string &value) {
            return value.empty() ? std::string("an empty value names no file") : std::string();
        },
        "", "FILE");

    PriceSheetArguments sheetArguments;
    auto addPriceList = [&inputs, &namesAFile, &sheetArguments](CLI::App *command) {
        command
            ->add_option("--price-list", inputs.priceList,
                         "Price list file (.dp) whose entries replace the project's prices, or "
                         "a distributor's price sheet (.xlsx, .ods, .csv) whose rows set the "
                         "prices of the parts they name")
            ->check(namesAFile);
        PriceListCommand::addSheetOptions(command, sheetArguments);
    };
    auto addInputs = [&inputs, &addPriceList](CLI::App *command) {
        command->add_option("PROJECT", inputs.project, "Project file, or - for standard input")
            ->required();
        addPriceList(command);
    };
    // summary and export take several projects with --totals.
    std::vector<std::string> projects;
    bool totals = false;
    auto addProjects = [&projects, &totals, &addPriceList](CLI::App *command) {
        command
            ->add_option("PROJECT", projects,
                         "Project file, or - for standard input; several with --totals")
            ->required();
        command->add_flag("--totals", totals,
                          "One row of totals per project, for several projects in the order "
                          "given");
        addPriceList(command);
    };

    CLI::App *summary =
        app.add_subcommand("summary", "Print the estimates and summaries as tables");
    addProjects(summary);

    CLI::App *exporter = app.add_subcommand("export", "Write the figures as JSON or CSV");
    addProjects(exporter);
    exporter
        ->add_option("--format", format,
                     "json (every figure), csv (the two summaries) or xlsx (a spreadsheet of "
                     "both summaries, the quote and every worksheet)")
        ->check(CLI::IsMember({"json", "csv", "xlsx"}))
        ->capture_default_str();
    exporter->add_option("-o,--output", output, "Output file (standard output without it)")
        ->check(namesAFile);
    bool byteOrderMark = false;
    exporter->add_flag("--bom", byteOrderMark,
                       "Begin the CSV with a UTF-8 byte-order mark, for spreadsheet programs "
                       "that otherwise read it in another encoding");

    CLI::App *report = app.add_subcommand(
        "report", "Write the printed report as PDF or HTML; the footprint is printed as its "
                  "walls alone, without the plan under them");
    addInputs(report);
    report
        ->add_option("--pages", pages,
                     std::string("Comma list of pages: ") + ReportOptions::getPageNames() +
                         "; or all")
        ->capture_default_str();
    report->add_option("--worksheet", worksheetChoice,
                       "Only this worksheet: its name, or its position counted from 1");
    CLI::Option_group *destination =
        report->add_option_group("destination", "Where the report goes (one of them)");
    destination->add_option("-o,--output", pdfOutput, "PDF file")->check(namesAFile);
    destination->add_option("--html", htmlOutput, "HTML file")->check(namesAFile);
    destination->require_option(1);

    std::string companyFile;
    CLI::App *proposal = app.add_subcommand(
        "proposal", "Write the proposal a customer signs, with the price, as PDF or HTML; its "
                    "drawing shows the walls alone, without the plan under them");
    addInputs(proposal);
    proposal
        ->add_option("--company-file", companyFile,
                     "Company details, one key=value a line: name, address, phone, email, "
                     "licence, logo (a PNG or SVG file beside it), payment-terms, "
                     "validity-days, inclusions, exclusions")
        ->check(namesAFile);
    std::string proposalDate;
    proposal->add_option("--date", proposalDate,
                         "The proposal's date, YYYY-MM-DD (today without it); the offer is "
                         "valid from it");
    CLI::Option_group *proposalDestination =
        proposal->add_option_group("destination", "Where the proposal goes (one of them)");
    proposalDestination->add_option("-o,--output", pdfOutput, "PDF file")->check(namesAFile);
    proposalDestination->add_option("--html", htmlOutput, "HTML file")->check(namesAFile);
    proposalDestination->require_option(1);

    CLI::App *resave =
        app.add_subcommand("resave", "Read a project, then write it back in the file format");
    resave->add_option("PROJECT", inputs.project, "Project file, or - for standard input")
        ->required();
    resave->add_option("-o,--output", output, "Output file")->required()->check(namesAFile);

#if DULO_HAVE_DXF
    TakeoffOptions takeoff;
    CLI::App *takeoffCommand = app.add_subcommand(
        "takeoff", "Take the walls off a DXF drawing: print each wall path's length, corners, "
                   "angles, T's and arcs, and the worksheet's figures; without --layer, list "
                   "the drawing's layers and what is on them");
    takeoffCommand->add_option("DRAWING", takeoff.drawing, "DXF drawing (ASCII DXF)")
        ->required()
        ->check(namesAFile);
    takeoffCommand
        ->add_option("--layer", takeoff.layers,
                     "The layers of the walls, NAME[,NAME...]; the lines, polylines, arcs and "
                     "circles on them are read, joined where their ends meet, and a closed "
                     "outline inside another is left out as its inside face")
        ->delimiter(',');
    takeoffCommand
        ->add_option("--units", takeoff.units,
                     "The drawing's units, for a drawing that does not say them (R12) or says "
                     "them wrongly: in, ft, mm, cm or m")
        ->check(CLI::IsMember({"in", "ft", "mm", "cm", "m"}));
    takeoffCommand->add_option("--format", takeoff.format, "table (for the terminal) or json")
        ->check(CLI::IsMember({"table", "json"}))
        ->capture_default_str();
    takeoffCommand
        ->add_option("-o,--output", takeoff.project,
                     "Also write a new project (it must not exist yet) with one worksheet "
                     "filled from the walls and the footprint stored")
        ->check(namesAFile);
#endif

    std::string priceSheetFile;
    std::string priceListFormat = "table";
    std::string priceListProject;
    CLI::App *priceListCommand = app.add_subcommand(
        "price-list", "Match a distributor's price sheet (.xlsx, .ods, .csv) against the "
                      "catalogue and print its rows, matched and unmatched; exits 3 when some "
                      "rows did not match");
    priceListCommand->add_option("FILE", priceSheetFile, "Price sheet, or - for standard input")
        ->required()
        ->check(namesAFile);
    priceListCommand->add_option("--format", priceListFormat, "table (for the terminal) or json")
        ->check(CLI::IsMember({"table", "json"}))
        ->capture_default_str();
    priceListCommand
        ->add_option("--against", priceListProject,
                     "Project, or price list file (.dp), whose prices the sheet's are shown "
                     "against (the default list, every price 0, without it)")
        ->check(namesAFile);
    PriceListCommand::addSheetOptions(priceListCommand, sheetArguments);

    // A command whose library this build leaves out is still known, so that it says what is
    // missing rather than being taken for a typing mistake.
    std::vector<std::pair<CLI::App *, std::string>> unavailable;
    const auto addUnavailable = [&](const char *name, const char *description, const char *reason) {
        const auto same = [name](CLI::App *command) { return command->get_name() == name; };
        if (!app.get_subcommands(same).empty())
            return;
        CLI::App *command = app.add_subcommand(name, description);
        command->allow_extras()->prefix_command();
        unavailable.emplace_back(command, reason);
    };
    if (!DULO_HAVE_DXF)
        addUnavailable("takeoff", "Take the walls off a DXF footprint (not in this build)",
                       "reading DXF drawings needs libdime, which this build does not include");
    if (!DULO_HAVE_PRICE_SHEETS)
        addUnavailable("price-list",
                       "Make a price list of a distributor's price sheet (not in this build)",
                       "reading price sheets (.xlsx, .ods, .csv) needs liborcus, which this build "
                       "does not include");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        const int code = app.exit(e);
        return code == 0 ? kSuccess : kBadUsage;
    }
    for (const auto &[command, reason] : unavailable) {
        if (command->parsed()) {
            std::cerr << "dulo " << command->get_name() << ": " << reason << '\n';
            return kFailure;
        }
    }

    if (summary->parsed() || exporter->parsed()) {
        const std::string command = summary->parsed() ? "summary" : "export";
        if (!totals && projects.size() != 1) {
            printUsageError(command, "takes one PROJECT; several need --totals");
            return kBadUsage;
        }
        if (std::count(projects.begin(), projects.end(), "-") > 1) {
            printUsageError(command, "standard input can be read only once");
            return kBadUsage;
        }
        if (!totals)
            inputs.project = projects.front();
        else if (inputs.priceList == "-" &&
                 std::find(projects.begin(), projects.end(), "-") != projects.end())
            inputs.project = "-";
    }

    if (inputs.project == "-" && inputs.priceList == "-") {
        printUsageError(app.get_subcommands().front()->get_name(),
                        "only one of PROJECT and --price-list can be standard input");
        return kBadUsage;
    }
    // A company file is found in a folder, and its logo beside it.
    if (companyFile == "-") {
        printUsageError("proposal", CompanyFile::getStandardInputText());
        return kBadUsage;
    }

    {
        std::string error;
        std::optional<PriceSheetOptions> sheetOptions =
            PriceListCommand::getOptions(sheetArguments, error);
        if (!sheetOptions) {
            printUsageError(app.get_subcommands().front()->get_name(), error);
            return kBadUsage;
        }
        inputs.priceSheet = std::move(*sheetOptions);
    }
    // Columns or a sheet named with no sheet to read: the prices would be the project's own,
    // while the command line reads as if a sheet set them.
    if (!priceListCommand->parsed() && inputs.priceList.empty() &&
        (!sheetArguments.columns.empty() || !sheetArguments.sheet.empty())) {
        printUsageError(app.get_subcommands().front()->get_name(),
                        "--price-columns and --price-sheet are for the price sheet of "
                        "--price-list, which is not given");
        return kBadUsage;
    }
    if (priceListCommand->parsed()) {
        if (priceSheetFile == "-" && priceListProject == "-") {
            printUsageError("price-list", "only one of FILE and --against can be standard input");
            return kBadUsage;
        }
        return PriceListCommand::run(priceSheetFile, priceListFormat, priceListProject,
                                     inputs.priceSheet);
    }
#if DULO_HAVE_DXF
    if (takeoffCommand->parsed()) {
        if (takeoff.drawing == "-" || takeoff.project == "-") {
            printUsageError("takeoff", "reads a drawing from a file and writes a project to a "
                                       "file, not standard input or output");
            return kBadUsage;
        }
        return TakeoffCommand::run(takeoff);
    }
#endif

    StderrAlerts alerts(std::cerr);

    if (exporter->parsed() && byteOrderMark && format != "csv") {
        printUsageError("export", "--bom is for --format csv");
        return kBadUsage;
    }
    if (exporter->parsed() && format == "xlsx") {
        if (totals) {
            printUsageError("export", "--totals writes csv or json, not xlsx");
            return kBadUsage;
        }
        if ((output.empty() || output == "-") && DULOFileSystem::isStandardOutputTerminal()) {
            printUsageError("export", "a spreadsheet is not for the terminal: give -o FILE.xlsx "
                                      "or send standard output to a file");
            return kBadUsage;
        }
    }

    if (totals)
        return writeTotals(projects, inputs.priceList, inputs.priceSheet,
                           summary->parsed() ? "text" : format, byteOrderMark, output, alerts);

    if (summary->parsed()) {
        const auto workbook = loadWorkbook(inputs, alerts, true);
        if (!workbook)
            return kFailure;
        return writeOutput("-", [&](DULOByteSink &sink) {
            exports::ProjectSummary::writeText(*workbook, piecesInto(sink));
        });
    }

    if (exporter->parsed()) {
        const auto workbook = loadWorkbook(inputs, alerts, true);
        if (!workbook)
            return kFailure;
        if (format == "xlsx")
            return writeSpreadsheet(*workbook, output);
        return writeOutput(output, [&](DULOByteSink &sink) {
            if (format == "csv") {
                if (byteOrderMark)
                    sink.write(exports::CsvWriter::kByteOrderMark);
                exports::ProjectExport::writeCSV(*workbook, piecesInto(sink));
            } else
                exports::ProjectExport::writeJSON(*workbook, piecesInto(sink));
        });
    }

    if (report->parsed()) {
        std::string error;
        std::optional<DULOPrintSettings> settings =
            ReportOptions::getSettingsWithPageList(pages, error);
        if (!settings) {
            printUsageError("report", error);
            return kBadUsage;
        }
        const auto workbook = loadWorkbook(inputs, alerts, true);
        if (!workbook)
            return kFailure;
        std::optional<std::int64_t> worksheet;
        if (!worksheetChoice.empty() || report->count("--worksheet") > 0) {
            worksheet = ReportOptions::getWorksheetIndex(*workbook, worksheetChoice);
            if (!worksheet) {
                const std::size_t count = workbook->worksheets.size();
                std::string line = "no worksheet is named \"" + worksheetChoice + "\"";
                if (!worksheetChoice.empty() &&
                    worksheetChoice.find_first_not_of("0123456789") == std::string::npos)
                    line += ", and the project has " + std::to_string(count) +
                            (count == 1 ? " worksheet" : " worksheets");
                printUsageError("report", line);
                return kBadUsage;
            }
        }
        settings->printAllWorksheets = !worksheet.has_value();
        if (!htmlOutput.empty()) {
            // Written a page at a time: the report of a large project is gigabytes of HTML.
            const std::string background = backgroundDataAddress();
            return writeOutput(htmlOutput, [&](DULOByteSink &sink) {
                DULOPrintData::writeHTMLWithWorkbook(*workbook, worksheet, *settings,
                                                     piecesInto(sink), background);
            });
        }
        return makePdf(*workbook, worksheet, *settings, pdfOutput);
    }

    if (proposal->parsed()) {
        DULOProposal::Date date = DULOProposal::getTodayDate();
        if (proposal->count("--date") > 0) {
            const auto given = ReportOptions::getDateWithText(proposalDate);
            if (!given) {
                printUsageError("proposal", "--date \"" + proposalDate +
                                                "\" is not a day: write it YYYY-MM-DD, such as "
                                                "2024-05-01");
                return kBadUsage;
            }
            date = *given;
        }
        const std::optional<DULOCompanyDetails> company = readCompany(companyFile);
        if (!company)
            return kFailure;
        const auto workbook = loadWorkbook(inputs, alerts, true);
        if (!workbook)
            return kFailure;
        // A proposal is a price the customer signs: none goes out without one.
        if (const std::optional<std::string> refusal =
                DULOProposal::getRefusalWithWorkbook(*workbook)) {
            printError(ProjectInput::getDisplayName(inputs.project) + ": " + *refusal);
            return kFailure;
        }
        if (!htmlOutput.empty()) {
            return writeOutput(htmlOutput, [&](DULOByteSink &sink) {
                DULOProposal::writeHTMLWithWorkbook(*workbook, *company, date, piecesInto(sink));
            });
        }
        return makeProposalPdf(*workbook, *company, date, pdfOutput);
    }

    if (resave->parsed()) {
        // Written back exactly as read: the job summary lines are not regenerated.
        const auto workbook = loadWorkbook(inputs, alerts, false);
        if (!workbook)
            return kFailure;
        rebasePlan(*workbook, inputs.project, output);
        // A project that could not be opened again is written nowhere, not even to a pipe; its
        // size is counted without its text being held.
        std::size_t size = 0;
        const std::optional<std::string> text =
            getXMLStringWithin(*workbook, DULOXMLParser::kMaximumFileSize, &size);
        if (!text) {
            printError((output == "-" ? std::string("standard output")
                                      : ProjectInput::getDisplayName(output)) +
                       ": " + getProjectTooLargeText(size).value_or(std::string()));
            return kFailure;
        }
        return writeOutput(output, *text);
    }
    return kBadUsage;
}

} // namespace dulo::cli
