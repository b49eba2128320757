// Any bytes through everything the command line does with a project: read it, bring the job
// summary's generated lines up to date, write the JSON and CSV exports, the terminal summary and
// the HTML report (whole, page by page and in chunks), and write the project file again. Each
// output must be well formed: the project written back as read reads back and is written the
// same, the JSON's brackets pair up outside its strings and its strings hold no raw control
// character, the report's pieces add up to the whole, and the project saved with its generated
// lines opens again.
#include "FuzzSupport.h"

#include "export/ProjectExport.h"
#include "export/ProjectSummary.h"
#include "files/DULOProjectReader.h"
#include "files/DULORecordXML.h"
#include "report/DULOPrintData.h"

#include <optional>
#include <string>

namespace {

// One object, brackets paired outside strings, no raw control character in a string.
bool isWellFormedJSON(const std::string &json)
{
    std::string open;
    bool inString = false;
    for (std::size_t at = 0; at < json.size(); ++at) {
        const auto c = static_cast<unsigned char>(json[at]);
        if (inString) {
            if (c < 0x20)
                return false;
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            open.push_back(static_cast<char>(c));
        } else if (c == '}' || c == ']') {
            if (open.empty() || open.back() != (c == '}' ? '{' : '['))
                return false;
            open.pop_back();
            if (open.empty() && at + 2 != json.size())
                return false;
        }
    }
    return !inString && open.empty() && json.size() >= 3 && json.front() == '{' &&
           json.back() == '\n';
}

// The report three ways: whole, a page at a time and in chunks of two pages, which must all be
// the same pages.
void writeReport(const DULOWorkbook &workbook, std::optional<std::int64_t> worksheet)
{
    const DULOPrintSettings settings = DULOPrintSettings::getAllPages();
    const std::string whole =
        worksheet ? DULOPrintData::getHTMLWithWorkbook(workbook, *worksheet, settings)
                  : DULOPrintData::getHTMLWithWorkbook(workbook, settings);
    std::string pieces;
    DULOPrintData::writeHTMLWithWorkbook(workbook, worksheet, settings,
                                         [&pieces](std::string_view piece) { pieces += piece; });
    fuzz::requireSameBytes(whole, pieces, "report written a page at a time");

    const std::string header = DULOPrintData::getHeaderHTML();
    const std::string footer = DULOPrintData::getFooterHTML();
    std::string joined = header;
    std::size_t chunks = 0;
    std::string chunk;
    const auto endChunk = [&] {
        fuzz::require(chunk.compare(0, header.size(), header) == 0 &&
                          chunk.size() >= header.size() + footer.size() &&
                          chunk.compare(chunk.size() - footer.size(), footer.size(), footer) == 0,
                      "a report chunk is not a whole document");
        joined.append(chunk, header.size(), chunk.size() - header.size() - footer.size());
        chunk.clear();
    };
    DULOPrintData::writeHTMLChunksWithWorkbook(workbook, worksheet, settings, 2,
                                               [&](std::size_t number, std::string_view piece) {
                                                   if (number == chunks) {
                                                       if (chunks > 0)
                                                           endChunk();
                                                       ++chunks;
                                                   }
                                                   chunk += piece;
                                               });
    endChunk();
    joined += footer;
    fuzz::requireSameBytes(whole, joined, "report written in chunks");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::SilentAlerts alerts;
    const DULOProjectReadResult result = readProjectFile(fuzz::bytesOf(data, size), &alerts);
    if (!result.workbook)
        return 0;
    DULOWorkbook &workbook = *result.workbook;

    // What `resave` writes, exactly as read, reads back and is written the same.
    const std::string first = getXMLString(workbook);
    const DULOProjectReadResult again = readProjectFile(first, &alerts);
    fuzz::require(again.succeeded() && again.workbook != nullptr,
                  "a written project does not read back");
    fuzz::requireSameBytes(first, getXMLString(*again.workbook), "project");

    workbook.generateCustomItems();

    const std::string json = dulo::exports::ProjectExport::getJSON(workbook);
    fuzz::require(isWellFormedJSON(json), "the JSON export is not well formed");
    const std::string csv = dulo::exports::ProjectExport::getCSV(workbook);
    fuzz::require(csv.size() >= 2 && csv.compare(csv.size() - 2, 2, "\r\n") == 0,
                  "the CSV export does not end its last row");
    const std::string summary = dulo::exports::ProjectSummary::getText(workbook);
    fuzz::require(!summary.empty(), "the summary is empty");

    writeReport(workbook, std::nullopt);
    writeReport(workbook, 0);

    // Saved with its lines brought up to date, as the desktop program saves after showing the
    // job summary, the project still opens. Not always to the same bytes: a generated line
    // whose figure overflowed is written as printf writes it ("inf") and reads back as 0.
    const DULOProjectReadResult generated = readProjectFile(getXMLString(workbook), &alerts);
    fuzz::require(generated.succeeded() && generated.workbook != nullptr,
                  "a project saved with its generated lines does not read back");
    return 0;
}
