#include "export/ProjectExport.h"

#include "export/ExportFigures.h"
#include "export/FigureWriters.h"
#include "model/DULOMeasurement.h"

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
    JsonWriter json(sink);
    json.beginObject();
    json.key("project");
    FigureWriters::writeObject(json, workbook);

    json.key("worksheets");
    json.beginArray();
    JsonSections sections(json);
    for (const auto &worksheet : workbook.worksheets) {
        json.beginObject();
        FigureWriters::writeMembers(json, *worksheet);
        writeWorksheetSections(sections, *worksheet);
        json.endObject();
    }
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
