#include "files/DULORecordXML.h"

#include "files/DULOFileDates.h"
#include "files/DULOFileNumbers.h"
#include "files/DULOFileText.h"
#include "files/DULOFootprintReader.h"
#include "files/DULORecordFields.h"
#include "model/DULOConcrete.h"
#include "model/DULOCustomItem.h"
#include "model/DULOManHours.h"
#include "model/DULOOpening.h"
#include "model/DULOOpenings.h"
#include "model/DULOPriceItem.h"
#include "model/DULOPricing.h"
#include "model/DULOQuoteCalculator.h"
#include "model/DULORebar.h"
#include "model/DULOTilt.h"
#include "model/DULOWall.h"
#include "model/DULOWorkbook.h"
#include "model/DULOWorksheet.h"
#include "takeoff/DULOFootprint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\"?>\n";
// Begins with a space and ends the tag, so it has to follow a root start tag that is still open,
// such as "<Workbook".
constexpr std::string_view kNamespaces = " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                                         " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n";

// Appends the lines of a file: tab indentation, one field per line.
//
// A file may also be only measured past a size: once the text passes `limit` bytes at the end of
// a line, it is counted and let go from then on, a chunk at a time, so that the size of a project
// too large to save is known without its text being held.
class Lines
{
public:
    // Keeps a reference and owns nothing: the string must outlive this object.
    explicit Lines(std::string &out) : m_out(out) {}

    // Keeps at most `limit` bytes. Past them the rest is counted when `countAll`, and otherwise
    // done() tells the writer to stop.
    void keepAtMost(std::size_t limit, bool countAll)
    {
        m_checkAt = limit == SIZE_MAX ? limit : limit + 1;
        m_countAll = countAll;
    }
    // Whether the text passed the limit, so that the string holds only the end of it.
    bool overflowed() const { return m_overflowed; }
    bool done() const { return m_overflowed && !m_countAll; }
    // The bytes written, counted or kept.
    std::size_t size() const { return m_counted + m_out.size(); }

    // "<Tag>" or "</Tag>" on a line of its own.
    void open(int tabs, std::string_view tag)
    {
        indent(tabs);
        m_out.push_back('<');
        m_out.append(tag);
        m_out.append(">\n");
        checkSize();
    }
    void close(int tabs, std::string_view tag)
    {
        indent(tabs);
        m_out.append("</");
        m_out.append(tag);
        m_out.append(">\n");
        checkSize();
    }

    void integer(int tabs, std::string_view tag, std::int32_t value)
    {
        start(tabs, tag);
        dulo::appendInteger(m_out, value);
        end(tag);
    }
    void number(int tabs, std::string_view tag, double value)
    {
        start(tabs, tag);
        dulo::appendDouble(m_out, value);
        end(tag);
    }
    void price(int tabs, std::string_view tag, double value)
    {
        start(tabs, tag);
        dulo::appendPrice(m_out, value);
        end(tag);
    }
    void boolean(int tabs, std::string_view tag, bool value)
    {
        start(tabs, tag);
        dulo::appendBoolean(m_out, value);
        end(tag);
    }
    void text(int tabs, std::string_view tag, std::string_view value)
    {
        start(tabs, tag);
        dulo::appendEscapedText(m_out, value);
        end(tag);
    }
    // A fixed word that needs no escaping.
    void word(int tabs, std::string_view tag, std::string_view value)
    {
        start(tabs, tag);
        m_out.append(value);
        end(tag);
    }

    // For text the other methods cannot write, such as a tag with an attribute. It lands in the
    // same string, so the two ways of writing can be mixed.
    std::string &out() { return m_out; }

private:
    void indent(int tabs) { m_out.append(static_cast<std::size_t>(tabs), '\t'); }
    void start(int tabs, std::string_view tag)
    {
        indent(tabs);
        m_out.push_back('<');
        m_out.append(tag);
        m_out.push_back('>');
    }
    void end(std::string_view tag)
    {
        m_out.append("</");
        m_out.append(tag);
        m_out.append(">\n");
        checkSize();
    }

    void checkSize()
    {
        if (m_out.size() >= m_checkAt)
            letGo();
    }
    void letGo()
    {
        m_counted += m_out.size();
        if (!m_overflowed) {
            m_overflowed = true;
            // What is counted from now on passes through a small buffer.
            std::string().swap(m_out);
            m_checkAt = kCountingChunk;
        } else {
            m_out.clear();
        }
    }

    static constexpr std::size_t kCountingChunk = 64 * 1024;

    std::string &m_out;
    std::size_t m_checkAt = SIZE_MAX;
    std::size_t m_counted = 0;
    bool m_countAll = true;
    bool m_overflowed = false;
};

// The fields of a record, one line each, in the order of its table (those from position `from`
// up to `to`).
template <typename Record>
void appendFields(Lines &lines, int tabs, const Record &record, std::size_t from = 0,
                  std::size_t to = std::size(DULORecordFields<Record>::fields))
{
    // The range is half open: equal bounds write nothing, and a `to` beyond the table would read
    // past its end.
    for (std::size_t at = from; at < to; ++at) {
        const DULOFieldSpec<Record> &field = DULORecordFields<Record>::fields[at];
        // The kind decides which member pointer of the table row is followed, so a row must set
        // the one its kind uses. There is no default: a kind without a case would leave its field
        // out of the file.
        switch (field.kind) {
        case DULOFieldKind::Count:
            lines.integer(tabs, field.element, record.*field.integer);
            break;
        case DULOFieldKind::Measurement:
        case DULOFieldKind::BlockSize:
        case DULOFieldKind::PartType:
        case DULOFieldKind::Complexity:
        case DULOFieldKind::Experience:
        case DULOFieldKind::Condition:
            // These kinds are stored as integers but written as words. The kind goes along with
            // the value to find the word, which is then written unescaped and so must hold no
            // markup characters.
            lines.word(tabs, field.element, getFieldWord(field.kind, record.*field.integer));
            break;
        case DULOFieldKind::Double:
            lines.number(tabs, field.element, record.*field.number);
            break;
        case DULOFieldKind::Price:
            // Reads the same member pointer as Double; only the number format differs.
            lines.price(tabs, field.element, record.*field.number);
            break;
        case DULOFieldKind::Flag:
            lines.boolean(tabs, field.element, record.*field.flag);
            break;
        case DULOFieldKind::Text:
            lines.text(tabs, field.element, record.*field.text);
            break;
        case DULOFieldKind::Date:
            lines.word(tabs, field.element, dulo::formatProjectDate(record.*field.date));
            break;
        }
    }
}

// Whether a field holds anything but the zero of its kind: a text not empty, a number not 0, a
// flag true, a date other than the clock's start.
template <typename Record> bool isSet(const Record &record, const DULOFieldSpec<Record> &field)
{
    switch (getStorageWithKind(field.kind)) {
    case DULOFieldStorage::Integer:
        return record.*field.integer != 0;
    case DULOFieldStorage::Double:
        return record.*field.number != 0.0;
    case DULOFieldStorage::Flag:
        return record.*field.flag;
    case DULOFieldStorage::Text:
        return !(record.*field.text).empty();
    case DULOFieldStorage::Date:
        return (record.*field.date).time_since_epoch().count() != 0;
    }
    return true;
}

// The fields from position `from` on, each only when it is set.
template <typename Record>
void appendFieldsWhenSet(Lines &lines, int tabs, const Record &record, std::size_t from)
{
    for (std::size_t at = from; at < std::size(DULORecordFields<Record>::fields); ++at) {
        if (isSet(record, DULORecordFields<Record>::fields[at]))
            appendFields(lines, tabs, record, at, at + 1);
    }
}

// A record's block: its start tag, its fields one level deeper, its end tag.
template <typename Record> void appendRecord(Lines &lines, int tabs, const Record &record)
{
    lines.open(tabs, DULORecordFields<Record>::block);
    appendFields(lines, tabs + 1, record);
    lines.close(tabs, DULORecordFields<Record>::block);
}

// The depths are fixed to fit inside a Worksheet block. An empty list still writes both pairs of
// tags.
void appendOpenings(Lines &lines, const DULOOpenings &openings)
{
    lines.open(3, "OpeningData");
    lines.open(4, "OpeningList");
    for (const auto &opening : openings.openingList) {
        // Null entries are skipped, so the file can hold fewer rows than the list.
        if (opening)
            appendRecord(lines, 5, *opening);
    }
    lines.close(4, "OpeningList");
    lines.close(3, "OpeningData");
}

void appendWorksheet(Lines &lines, const DULOWorksheet &worksheet)
{
    std::string &out = lines.out();
    // Written by hand because Lines::open takes no attributes; the two tabs must match the close
    // at the end. The name needs attribute escaping, since a bare quote in it would end the value
    // early.
    out.append("\t\t<Worksheet Name=\"");
    dulo::appendEscapedAttribute(out, worksheet.name);
    out.append("\">\n");
    appendRecord(lines, 3, worksheet.concreteData);
    appendOpenings(lines, worksheet.openingData);
    appendRecord(lines, 3, worksheet.rebarData);
    appendRecord(lines, 3, worksheet.tiltData);
    appendRecord(lines, 3, worksheet.wallData);
    appendRecord(lines, 3, worksheet.manHourData);
    lines.close(2, "Worksheet");
}

// The project file holds the entries one level deeper than the price list file.
void appendPriceItems(Lines &lines, const DULOPricing &pricing, int tabs)
{
    // With 2 tabs, as in the project file, items stand at 3 and their fields at 4; with 1, as in
    // the price list file, at 2 and 3.
    lines.open(tabs, "PriceItems");
    for (const auto &item : pricing.priceItems) {
        if (item)
            appendRecord(lines, tabs + 1, *item);
    }
    lines.close(tabs, "PriceItems");
}

void appendPricingData(Lines &lines, const DULOPricing &pricing)
{
    lines.open(1, "PricingData");
    appendPriceItems(lines, pricing, 2);
    lines.close(1, "PricingData");
}

// Writes no enclosing tag because the callers name it differently: CustomItems in the project
// file, Items in the template. Both stand at one tab, so two fits either.
void appendCustomItems(Lines &lines, const DULOWorkbook::CustomItemList &items)
{
    for (const auto &item : items) {
        if (item)
            appendRecord(lines, 2, *item);
    }
}

// The walls as drawn, after everything else. Readers act on the names they know wherever those
// stand, so every element in here has a name of its own that no record uses, and none carries an
// attribute: a reader that knows no footprint skips it whole, and one that knows this footprint
// skips whatever else a later one holds (a plan, its pages, the openings of a wall) when that too
// comes under names of its own. Numbers and flags are spelled as the records' are; the outside of
// an open wall is "Left" or "Right" ("Left" for any value other than Right, as the page reads it).
const char *getScaleKindWord(std::int32_t kind)
{
    switch (kind) {
    case DULOPlanScaleKind::Architectural:
        return "Architectural";
    case DULOPlanScaleKind::Engineering:
        return "Engineering";
    case DULOPlanScaleKind::Metric:
        return "Metric";
    default:
        return "Calculated";
    }
}

void appendFootprintPlan(Lines &lines, const DULOFootprintPlan &plan)
{
    lines.open(2, "FootprintPlan");
    lines.text(3, "FootprintPlanPath", plan.path);
    if (DULOFootprintReader::isReadableDigest(plan.sha256))
        lines.text(3, "FootprintPlanDigest", plan.sha256);
    std::unordered_set<std::int32_t> written;
    for (const DULOFootprintPlanPage &page : plan.pages) {
        if (lines.done())
            return;
        // A page is given once; one of no number is no page of the plan.
        if (page.page < 0 || !written.insert(page.page).second)
            continue;
        lines.open(3, "FootprintPlanPage");
        lines.integer(4, "FootprintPageNumber", page.page);
        // A page without a scale has none written: it reads back without one.
        if (DULOFootprintReader::isReadableScale(page.scale)) {
            lines.number(4, "FootprintPageScale", page.scale.inchesPerDrawingInch);
            lines.word(4, "FootprintPageScaleKind", getScaleKindWord(page.scale.kind));
            if (DULOFootprintReader::isReadableScaleLabel(page.scale.label))
                lines.text(4, "FootprintPageScaleLabel", page.scale.label);
        }
        if (std::isfinite(page.origin.x) && std::isfinite(page.origin.y)) {
            lines.number(4, "FootprintPageOriginX", page.origin.x);
            lines.number(4, "FootprintPageOriginY", page.origin.y);
        }
        lines.close(3, "FootprintPlanPage");
    }
    lines.close(2, "FootprintPlan");
}

void appendFootprint(Lines &lines, const DULOFootprint &footprint)
{
    lines.open(1, "Footprint");
    lines.number(2, "FootprintWallWidth", footprint.wallWidth);
    for (const DULOFootprintPath &path : footprint.paths) {
        lines.open(2, "FootprintPath");
        lines.boolean(3, "FootprintClosed", path.closed);
        lines.word(3, "FootprintOutside",
                   path.outsideSide == DULOFootprintSide::Right ? "Right" : "Left");
        if (path.planPage >= 0)
            lines.integer(3, "FootprintPathPage", path.planPage);
        for (const DULOFootprintPoint &point : path.points) {
            if (lines.done())
                return;
            lines.open(3, "FootprintPoint");
            lines.number(4, "FootprintX", point.x);
            lines.number(4, "FootprintY", point.y);
            lines.number(4, "FootprintBulge", point.bulge);
            lines.integer(4, "FootprintWorksheet", point.worksheet);
            lines.close(3, "FootprintPoint");
        }
        lines.close(2, "FootprintPath");
    }
    // The plan and the openings come after the walls, each only when there is one, so that a
    // footprint of walls alone keeps the bytes it always had.
    if (DULOFootprintReader::isReadablePlanPath(footprint.plan.path))
        appendFootprintPlan(lines, footprint.plan);
    for (const DULOFootprintOpening &opening : footprint.openings) {
        if (lines.done())
            return;
        if (!DULOFootprintReader::isReadableOpening(opening, footprint))
            continue;
        lines.open(2, "FootprintOpening");
        lines.text(3, "FootprintOpeningPath", std::to_string(opening.path));
        lines.text(3, "FootprintOpeningSegment", std::to_string(opening.segment));
        lines.number(3, "FootprintOpeningAt", opening.at);
        lines.number(3, "FootprintOpeningWidth", opening.width);
        lines.number(3, "FootprintOpeningHeight", opening.height);
        lines.boolean(3, "FootprintOpeningSill", opening.useSill);
        lines.integer(3, "FootprintOpeningCount", opening.count);
        lines.close(2, "FootprintOpening");
    }
    lines.close(1, "Footprint");
}

// Room for the whole file up front: one allocation for a project of any size.
std::size_t estimateSize(const DULOWorkbook &workbook)
{
    std::size_t size = 4096 + workbook.notes.size() + workbook.projectName.size() +
                       workbook.clientName.size() + workbook.projectVersion.size() +
                       workbook.distributorName.size() + workbook.jobSiteAddress.size() +
                       workbook.inclusions.size() + workbook.exclusions.size();
    for (const auto &worksheet : workbook.worksheets) {
        if (worksheet)
            size += 3200 + worksheet->name.size() + worksheet->openingData.openingList.size() * 200;
    }
    size += workbook.pricingData.priceItems.size() * 110;
    for (const DULOFootprintPath &path : workbook.footprint.paths)
        size += 120 + path.points.size() * 210;
    size += workbook.footprint.plan.path.size() + workbook.footprint.plan.pages.size() * 330 +
            workbook.footprint.openings.size() * 420;
    for (const auto &item : workbook.customItems) {
        if (item)
            size += 260 + item->name.size() + item->unit.size() + item->calculatorType.size();
    }
    return size;
}

// For records whose append function sets its own depths; buildRecord serves those that are a
// single field table.
template <typename Record, typename Append> std::string build(const Record &record, Append append)
{
    std::string out;
    Lines lines(out);
    append(lines, record);
    return out;
}

// A record's block alone, indented as the project file holds it.
template <typename Record> std::string buildRecord(const Record &record, int tabs)
{
    std::string out;
    Lines lines(out);
    appendRecord(lines, tabs, record);
    return out;
}

} // namespace

namespace {

// The whole project file, or as much of it as the lines keep.
void appendWorkbook(Lines &lines, const DULOWorkbook &workbook)
{
    std::string &out = lines.out();
    out.append(kDeclaration);
    out.append("<Workbook");
    out.append(kNamespaces);
    lines.open(1, "Worksheets");
    for (const auto &worksheet : workbook.worksheets) {
        if (lines.done())
            return;
        if (worksheet)
            appendWorksheet(lines, *worksheet);
    }
    lines.close(1, "Worksheets");
    appendPricingData(lines, workbook.pricingData);
    using Fields = DULORecordFields<DULOWorkbook>;
    appendFields(lines, 1, workbook, 0, Fields::quoteFrom);
    lines.open(1, "CustomItems");
    appendCustomItems(lines, workbook.customItems);
    lines.close(1, "CustomItems");
    if (DULOQuoteCalculator::hasQuoteTermsWithWorkbook(workbook))
        appendFields(lines, 1, workbook, Fields::quoteFrom, Fields::whenSetFrom);
    appendFieldsWhenSet(lines, 1, workbook, Fields::whenSetFrom);
    // Only with walls drawn or a plan under them, so that a file without either keeps the bytes
    // it always had.
    if (!workbook.footprint.paths.empty() ||
        DULOFootprintReader::isReadablePlanPath(workbook.footprint.plan.path))
        appendFootprint(lines, workbook.footprint);
    out.append("</Workbook>");
}

} // namespace

std::string getXMLString(const DULOWorkbook &workbook)
{
    std::string out;
    out.reserve(estimateSize(workbook));
    Lines lines(out);
    appendWorkbook(lines, workbook);
    return out;
}

std::optional<std::string> getXMLStringWithin(const DULOWorkbook &workbook, std::size_t limit,
                                              std::size_t *size)
{
    std::string out;
    out.reserve(std::min(estimateSize(workbook), limit));
    Lines lines(out);
    lines.keepAtMost(limit, size != nullptr);
    appendWorkbook(lines, workbook);
    if (size)
        *size = lines.size();
    if (lines.overflowed() || out.size() > limit)
        return std::nullopt;
    return out;
}

std::string getXMLString(const DULOWorksheet &worksheet)
{
    return build(worksheet, appendWorksheet);
}

std::string getXMLString(const DULOConcrete &concrete)
{
    // The depth repeats the one appendWorksheet uses; change both together or this block no longer
    // matches the project file.
    return buildRecord(concrete, 3);
}

std::string getXMLString(const DULOOpenings &openings)
{
    return build(openings, appendOpenings);
}

std::string getXMLString(const DULOOpening &opening)
{
    // Five tabs, as appendOpenings places a row inside OpeningList.
    return buildRecord(opening, 5);
}

std::string getXMLString(const DULORebar &rebar)
{
    return buildRecord(rebar, 3);
}

std::string getXMLString(const DULOTilt &tilt)
{
    return buildRecord(tilt, 3);
}

std::string getXMLString(const DULOWall &wall)
{
    return buildRecord(wall, 3);
}

std::string getXMLString(const DULOManHours &manHours)
{
    return buildRecord(manHours, 3);
}

std::string getXMLString(const DULOPriceItem &item)
{
    return buildRecord(item, 3);
}

std::string getXMLString(const DULOCustomItem &item)
{
    return buildRecord(item, 2);
}

std::string getPartialXMLString(const DULOPricing &pricing)
{
    return build(pricing, appendPricingData);
}

std::string getFullXMLString(const DULOPricing &pricing)
{
    std::string out;
    // A little less per item than estimateSize allows; 50 items reserve 256 + 5000 = 5256 bytes.
    out.reserve(256 + pricing.priceItems.size() * 100);
    Lines lines(out);
    out.append(kDeclaration);
    out.append("<Pricing");
    out.append(kNamespaces);
    appendPriceItems(lines, pricing, 1);
    out.append("</Pricing>");
    return out;
}

std::string getCustomItemTemplateXMLString(const DULOWorkbook &workbook)
{
    std::string out;
    Lines lines(out);
    out.append(kDeclaration);
    out.append("<CustomItems");
    out.append(kNamespaces);
    // CustomItems is the root element here, so the list inside it is called Items; in the project
    // file CustomItems is the list itself.
    lines.open(1, "Items");
    appendCustomItems(lines, workbook.customItems);
    lines.close(1, "Items");
    out.append("</CustomItems>");
    return out;
}
