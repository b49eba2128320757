#include "export/ProjectExport.h"

#include "export/ExportFigures.h"
#include "export/FigureWriters.h"
#include "model/DULOFootprintOpenings.h"
#include "model/DULOMeasurement.h"

#include <algorithm>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace dulo::exports {

namespace {

// The sections of a worksheet as members of its JSON object, each record an object of its own
// and each list an array of objects.
class JsonSections
{
public:
    explicit JsonSections(JsonWriter &json) : m_json(json) {}

    template <typename Record> void beginSection(const char *name, const Record &record)
    {
        m_json.key(name);
        m_json.beginObject();
        FigureWriters::writeMembers(m_json, record);
    }
    void endSection() { m_json.endObject(); }

    void beginList(const char *name, const char * = nullptr)
    {
        m_json.key(name);
        m_json.beginArray();
    }
    template <typename Row> void item(const Row &row) { FigureWriters::writeObject(m_json, row); }
    void endList() { m_json.endArray(); }

private:
    JsonWriter &m_json;
};

void writeWorksheet(JsonWriter &json, const DULOWorksheet &worksheet)
{
    JsonSections sections(json);
    json.beginObject();
    FigureWriters::writeMembers(json, worksheet);
    writeWorksheetSections(sections, worksheet);
    json.endObject();
}

// About how much text a worksheet's object is: its fixed figures, its name (escaped at worst)
// and a row for each opening. It only decides how many worksheets make a part.
std::size_t estimatedBytes(const DULOWorksheet &worksheet)
{
    return 8 * 1024 + worksheet.name.size() * 6 + worksheet.openingData.openingList.size() * 512;
}

// A part holds worksheets of about this much text; a worksheet of more than kLargeWorksheetBytes
// (thousands of openings) is written as it is made, alone, so that the parts waiting to be
// written stay a few MiB however the project is made up.
constexpr std::size_t kPartBytes = std::size_t{1} << 20;
constexpr std::size_t kLargeWorksheetBytes = 4 * kPartBytes;

// The worksheets' objects as the members of the array the writer is in. With more than one
// thread, runs of worksheets of about a part's text are each made by a writer of their own on a
// thread of their own, up to `threads` at once, and written in order as they are done: the
// export of a hundred thousand worksheets is made while the parts before it go to the disk.
void writeWorksheets(JsonWriter &json,
                     const std::vector<std::shared_ptr<DULOWorksheet>> &worksheets,
                     std::size_t threads)
{
    std::deque<std::future<std::string>> making;
    const auto writeOldest = [&] {
        json.writePart(making.front().get());
        making.pop_front();
    };
    const auto writeHere = [&](std::size_t from, std::size_t to) {
        while (!making.empty())
            writeOldest();
        for (std::size_t at = from; at < to; ++at)
            writeWorksheet(json, *worksheets[at]);
    };
    if (threads < 2 || worksheets.size() < 2) {
        writeHere(0, worksheets.size());
        return;
    }
    for (std::size_t first = 0; first < worksheets.size();) {
        std::size_t end = first;
        std::size_t bytes = 0;
        while (end < worksheets.size() && bytes < kPartBytes) {
            const std::size_t more = estimatedBytes(*worksheets[end]);
            if (more >= kLargeWorksheetBytes && end > first)
                break;
            bytes += more;
            ++end;
        }
        if (end == first + 1 && bytes >= kLargeWorksheetBytes) {
            writeHere(first, end);
            first = end;
            continue;
        }
        JsonWriter part = json.makePart(first > 0);
        try {
            making.push_back(std::async(
                std::launch::async, [&worksheets, first, end, part = std::move(part)]() mutable {
                    for (std::size_t at = first; at < end; ++at)
                        writeWorksheet(part, *worksheets[at]);
                    return part.takePart();
                }));
        } catch (const std::system_error &) {
            // No thread to be had: the rest is written here.
            writeHere(first, worksheets.size());
            return;
        }
        if (making.size() >= threads)
            writeOldest();
        first = end;
    }
    while (!making.empty())
        writeOldest();
}

// The footprint's figures of each worksheet with walls, and what they could not use.
void writeFootprint(JsonWriter &json, const DULOWorkbook &workbook)
{
    std::vector<std::int32_t> blockSizes;
    blockSizes.reserve(workbook.worksheets.size());
    for (const auto &worksheet : workbook.worksheets)
        blockSizes.push_back(worksheet ? worksheet->wallData.blockSize : DULOBlockSize::Eight);
    const DULOFootprintFigures figures =
        DULOFootprintCalculator::getFigures(workbook.footprint, blockSizes);

    json.key("footprint");
    json.beginObject();
    json.key("worksheets");
    json.beginArray();
    for (const DULOFootprintWorksheetFigures &worksheet : figures.worksheets) {
        json.beginObject();
        FigureWriters::writeMembers(json, FootprintWorksheet{workbook, worksheet});
        if (worksheet.radius)
            json.member("radius", *worksheet.radius);
        // The rows the openings marked on its walls give the openings page, when there are any.
        const DULOOpenings openings = DULOFootprintOpenings::getOpeningsWithFootprint(
            workbook.footprint, worksheet.worksheet);
        if (!openings.openingList.empty()) {
            json.key("openings");
            json.beginArray();
            for (const auto &row : openings.openingList)
                FigureWriters::writeObject(json, *row);
            json.endArray();
        }
        json.endObject();
    }
    json.endArray();
    json.key("notes");
    json.beginArray();
    for (const DULOFootprintNote &note : figures.notes)
        FigureWriters::writeObject(json, note);
    json.endArray();
    json.endObject();
}

} // namespace

const char *ProjectExport::getTaxBasisName(bool taxMaterialsOnly)
{
    return taxMaterialsOnly ? "materials" : "price";
}

const char *ProjectExport::getMeasurementName(int measurement)
{
    return measurement == DULOMeasurement::Metric ? "Metric" : "Imperial";
}

void ProjectExport::writeJSON(const DULOWorkbook &workbook, const Sink &sink)
{
    writeJSON(workbook, sink,
              std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostThreads));
}

void ProjectExport::writeJSON(const DULOWorkbook &workbook, const Sink &sink, std::size_t threads)
{
    JsonWriter json(sink);
    json.beginObject();
    json.key("project");
    FigureWriters::writeObject(json, workbook);

    json.key("worksheets");
    json.beginArray();
    writeWorksheets(json, workbook.worksheets, threads);
    json.endArray();

    const DULOWallSummary summary = workbook.getWallSummary();
    json.key("workbookSummary");
    json.beginObject();
    json.key("rows");
    json.beginArray();
    for (const DULOWallSummaryRow &row : summary.rows)
        FigureWriters::writeObject(json, row);
    json.endArray();
    FigureWriters::writeMembers(json, WorkbookSummaryTotals{workbook, summary});
    json.endObject();

    json.key("jobSummary");
    json.beginObject();
    json.key("items");
    json.beginArray();
    for (const auto &item : workbook.customItems)
        FigureWriters::writeObject(json, *item);
    json.endArray();
    FigureWriters::writeMembers(json, JobSummaryTotals{workbook});
    json.endObject();

    // The quote, always present: a project without markup or tax quotes its cost.
    json.key("quote");
    FigureWriters::writeObject(json, DULOQuoteCalculator::getQuoteWithWorkbook(workbook));
    // Only with walls drawn, so that the export of a project without them keeps its bytes.
    if (!workbook.footprint.empty())
        writeFootprint(json, workbook);
    json.endObject();
    json.finish();
}

std::string ProjectExport::getJSON(const DULOWorkbook &workbook)
{
    std::string text;
    writeJSON(workbook, [&text](std::string_view piece) { text.append(piece); });
    return text;
}

void ProjectExport::writeCSV(const DULOWorkbook &workbook, const Sink &sink)
{
    CsvWriter csv;
    // The rows go out as they are made; a job summary can hold many lines.
    const auto endRow = [&csv, &sink] {
        csv.endRow();
        sink(csv.takeText());
    };
    FigureWriters::writeHeadings<DULOWallSummaryRow>(csv);
    endRow();
    for (const DULOWallSummaryRow &row : workbook.getWallSummary().rows) {
        FigureWriters::writeFields(csv, row);
        endRow();
    }
    endRow();
    FigureWriters::writeHeadings<DULOCustomItem>(csv);
    endRow();
    for (const auto &item : workbook.customItems) {
        FigureWriters::writeFields(csv, *item);
        endRow();
    }
}

std::string ProjectExport::getCSV(const DULOWorkbook &workbook)
{
    std::string text;
    writeCSV(workbook, [&text](std::string_view piece) { text.append(piece); });
    return text;
}

} // namespace dulo::exports
