#include "files/DULOProjectReader.h"

#include "files/DULOPropertyIndex.h"
#include "files/DULORecordFields.h"
#include "model/DULOAlerts.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

namespace {

// The array holds name and value in turn and ends with a null name, hence the step of two. A null
// array counts as empty, and a missing attribute gives null.
const char *findAttribute(const char **attributes, const char *name)
{
    for (const char **attribute = attributes; attribute && attribute[0]; attribute += 2) {
        if (std::strcmp(attribute[0], name) == 0)
            return attribute[1];
    }
    return nullptr;
}

// A slot of the table of names: the lower 32 bits of the name's hash in its upper half, which
// also say where the name's probe begins (so that the table grows without a name being read
// again), and the worksheet's place in the list plus one in its lower half.
constexpr std::uint64_t kPlaceBits = 0xFFFFFFFFu;

std::uint64_t hashTag(std::size_t hash)
{
    return (static_cast<std::uint64_t>(hash) & kPlaceBits) << 32;
}

std::size_t probeStart(std::uint64_t slot, std::size_t mask)
{
    return static_cast<std::size_t>(slot >> 32) & mask;
}

} // namespace

DULOProjectReader::DULOProjectReader(dulo::Alerts *alerts) : m_alerts(alerts) {}

void DULOProjectReader::reset()
{
    m_nameSlots = {};
    m_namesHeld = 0;
    m_workbook.reset();
    m_worksheet.reset();
    m_openings.reset();
    m_concrete.reset();
    m_rebar.reset();
    m_tilt.reset();
    m_wall.reset();
    m_manHours.reset();
    m_opening.reset();
    m_priceItem.reset();
    m_customItems.reset();
    m_customItem.reset();
    m_field = {};
    m_workbookCount = 0;
    m_duplicateShown = false;
    m_depth = 0;
    m_workbookDepth = 0;
    m_footprint.clear();
    m_sawFootprint = false;
    m_footprintFault.clear();
    m_worksheetPlaces = {};
    clearRefusal();
}

DULOProjectReadResult DULOProjectReader::read(std::string_view bytes, std::string_view fileName)
{
    reset();
    DULOProjectReadResult result;
    static_cast<DULOReadResult &>(result) = DULOXMLParser::parse(bytes, *this);
    switch (result.status) {
    case DULOReadStatus::Success:
        if (m_workbook) {
            // A project always has a worksheet to show.
            if (m_workbook->worksheets.empty())
                m_workbook->addWorksheetsObject(std::make_shared<DULOWorksheet>());
            if (!m_footprintFault.empty())
                showFootprintAlert(fileName,
                                   "The footprint of the walls could not be read; the project "
                                   "opened without it.",
                                   m_footprintFault);
            placeFootprintWalls(fileName);
            result.workbook = m_workbook;
        } else {
            result.message = DULOFileMessage::OpenError;
            result.problem = DULOReadProblem::NoWorkbook;
        }
        break;
    case DULOReadStatus::NotDecodable:
        break; // the document reports the platform's generic read error
    case DULOReadStatus::FileTooLarge:
    case DULOReadStatus::XMLError:
        result.message = DULOFileMessage::OpenError;
        break;
    }
    reset();
    return result;
}

void DULOProjectReader::startElement(DULOElement element, const char **attributes)
{
    using E = DULOElement;
    m_field = {};
    ++m_depth;
    if (m_footprint.reading()) {
        m_footprint.startElement(element);
        return;
    }
    switch (element) {
    case E::Workbook:
        if (++m_workbookCount > kMaximumWorkbooks) {
            refuse("too many Workbook elements");
            break;
        }
        m_nameSlots = {};
        m_namesHeld = 0;
        m_workbook = std::make_shared<DULOWorkbook>(m_alerts);
        m_workbook->clear();
        m_workbookDepth = m_depth;
        m_sawFootprint = false;
        m_footprintFault.clear();
        m_worksheetPlaces = {};
        break;
    case E::Footprint:
        beginFootprint();
        break;
    case E::Worksheet:
        m_worksheet = std::make_shared<DULOWorksheet>();
        if (const char *name = findAttribute(attributes, "Name"))
            m_worksheet->name = name;
        break;
    case E::ConcreteData:
        m_concrete.emplace();
        break;
    case E::RebarData:
        m_rebar.emplace();
        break;
    case E::TiltData:
        m_tilt.emplace();
        break;
    case E::WallData:
        m_wall.emplace();
        break;
    case E::ManHourData:
        m_manHours.emplace();
        break;
    case E::OpeningData:
        m_openings.emplace();
        break;
    case E::Opening:
        m_opening = std::make_shared<DULOOpening>();
        break;
    case E::PricingData:
        if (m_workbook)
            m_workbook->pricingData.clear();
        break;
    case E::PriceItem:
        m_priceItem = std::make_shared<DULOPriceItem>();
        break;
    case E::CustomItems:
        m_customItems.emplace();
        break;
    case E::CustomItem:
        m_customItem = std::make_shared<DULOCustomItem>();
        break;
    default:
        m_field = findField(element);
        break;
    }
}

void DULOProjectReader::endElement(DULOElement element, std::string_view text)
{
    using E = DULOElement;
    --m_depth;
    if (m_footprint.reading()) {
        if (m_footprint.endElement(element, text))
            endFootprint();
        return;
    }
    switch (element) {
    case E::ConcreteData:
        if (m_concrete && m_worksheet)
            m_worksheet->concreteData = *m_concrete;
        m_concrete.reset();
        break;
    case E::RebarData:
        if (m_rebar && m_worksheet)
            m_worksheet->rebarData = *m_rebar;
        m_rebar.reset();
        break;
    case E::TiltData:
        if (m_tilt && m_worksheet)
            m_worksheet->tiltData = *m_tilt;
        m_tilt.reset();
        break;
    case E::WallData:
        if (m_wall && m_worksheet)
            m_worksheet->wallData = *m_wall;
        m_wall.reset();
        break;
    case E::ManHourData:
        if (m_manHours && m_worksheet)
            m_worksheet->manHourData = *m_manHours;
        m_manHours.reset();
        break;
    case E::OpeningData:
        if (m_openings && m_worksheet)
            m_worksheet->openingData = std::move(*m_openings);
        m_openings.reset();
        break;
    case E::Opening:
        if (m_opening && m_openings)
            m_openings->addOpeningObject(std::move(m_opening));
        m_opening.reset();
        break;
    case E::Worksheet:
        if (m_worksheet && m_workbook)
            addWorksheet(std::move(m_worksheet));
        m_worksheet.reset();
        break;
    case E::PriceItem:
        if (m_priceItem && m_workbook)
            m_workbook->pricingData.addPriceItem(std::move(m_priceItem));
        m_priceItem.reset();
        break;
    case E::CustomItem:
        if (m_customItem && m_customItems)
            m_customItems->push_back(std::move(m_customItem));
        m_customItem.reset();
        break;
    case E::CustomItems:
        if (m_customItems && m_workbook)
            m_workbook->customItems = std::move(*m_customItems);
        m_customItems.reset();
        break;
    default:
        if (m_field.position >= 0) {
            store(text);
            m_field = {};
        }
        break;
    }
}

// The record whose fields are being read: the first block open, in this order.
std::optional<DULORecordKind> DULOProjectReader::openRecord() const
{
    // The order matters when blocks are nested: with RebarData inside an open ConcreteData, fields
    // are looked up in the concrete table until ConcreteData ends. The worksheet and the two lists
    // are not asked, as they have no field table.
    if (m_concrete)
        return DULORecordKind::Concrete;
    if (m_rebar)
        return DULORecordKind::Rebar;
    if (m_tilt)
        return DULORecordKind::Tilt;
    if (m_wall)
        return DULORecordKind::Wall;
    if (m_manHours)
        return DULORecordKind::ManHours;
    if (m_opening)
        return DULORecordKind::Opening;
    if (m_priceItem)
        return DULORecordKind::PriceItem;
    if (m_customItem)
        return DULORecordKind::CustomItem;
    return std::nullopt;
}

// A project field reaches the workbook wherever it stands; any other field reaches the record
// being read when its table has that name. A file holds one record block at a time, so a name
// several records share (Measurement, WallLength, WallHeight) goes to the one whose block holds
// it, and a field in the wrong block is skipped.
DULOProjectReader::Field DULOProjectReader::findField(DULOElement element) const
{
    const DULOFieldPositions &positions = getFieldPositionsWithElement(element);
    const int position = positions.in(DULORecordKind::Workbook);
    if (position >= 0)
        return {DULORecordKind::Workbook, position};
    const std::optional<DULORecordKind> record = openRecord();
    if (!record)
        return {};
    // The position is -1 when the open record has no such field, and endElement then skips the
    // text.
    return {*record, positions.in(*record)};
}

// The record cannot have gone since the field began: no element opened or closed in between.
void DULOProjectReader::store(std::string_view text)
{
    // The position counts within the table of m_field.record, so it may only be used with the
    // object of that same kind.
    const int at = m_field.position;
    switch (m_field.record) {
    case DULORecordKind::Workbook:
        // Null when a project field stands before the first Workbook element; its text is then
        // dropped.
        if (m_workbook)
            readField(*m_workbook, at, text);
        break;
    case DULORecordKind::Concrete:
        if (m_concrete)
            readField(*m_concrete, at, text);
        break;
    case DULORecordKind::Opening:
        if (m_opening)
            readField(*m_opening, at, text);
        break;
    case DULORecordKind::Rebar:
        if (m_rebar)
            readField(*m_rebar, at, text);
        break;
    case DULORecordKind::Tilt:
        if (m_tilt)
            readField(*m_tilt, at, text);
        break;
    case DULORecordKind::Wall:
        if (m_wall)
            readField(*m_wall, at, text);
        break;
    case DULORecordKind::ManHours:
        if (m_manHours)
            readField(*m_manHours, at, text);
        break;
    case DULORecordKind::PriceItem:
        if (m_priceItem)
            readField(*m_priceItem, at, text);
        break;
    case DULORecordKind::CustomItem:
        if (m_customItem)
            readField(*m_customItem, at, text);
        break;
    }
}

void DULOProjectReader::addWorksheet(std::shared_ptr<DULOWorksheet> worksheet)
{
    const std::size_t hash = std::hash<std::string_view>{}(worksheet->name);
    if (hasWorksheetNamed(worksheet->name, hash)) {
        // The workbook shows the duplicate-name alert and refuses the worksheet; after the first
        // time in a file the worksheet is just dropped.
        if (!m_duplicateShown)
            m_workbook->addWorksheetsObject(std::move(worksheet));
        m_duplicateShown = true;
        m_worksheetPlaces.push_back(DULOFootprintPoint::kUnassigned);
        return;
    }
    if (m_workbook->worksheets.size() >= kMaximumWorksheets) {
        static const std::string reason =
            "more than " + std::to_string(kMaximumWorksheets) + " worksheets";
        refuse(reason.c_str());
        return;
    }
    // The list under construction belongs to this parse alone, so the worksheet is appended
    // directly; the workbook's own check would compare it with every worksheet before it.
    m_workbook->worksheets.push_back(std::move(worksheet));
    rememberLastWorksheet(hash);
    m_worksheetPlaces.push_back(static_cast<std::int32_t>(m_workbook->worksheets.size() - 1));
}

// The footprint is read only directly inside the Workbook, and only once: a second one, or one
// elsewhere, leaves the project without a footprint, as no one can say which is meant.
void DULOProjectReader::beginFootprint()
{
    std::string fault;
    if (!m_workbook || m_depth != m_workbookDepth + 1)
        fault = "the Footprint element does not stand directly inside the Workbook";
    else if (m_sawFootprint)
        fault = "the file holds more than one Footprint element";
    m_sawFootprint = true;
    m_footprint.begin(std::move(fault));
}

void DULOProjectReader::endFootprint()
{
    std::optional<DULOFootprint> footprint = m_footprint.take();
    if (!footprint && m_footprintFault.empty())
        m_footprintFault = m_footprint.fault();
    if (!m_workbook)
        return;
    if (footprint && m_footprintFault.empty())
        m_workbook->footprint = std::move(*footprint);
    else
        m_workbook->footprint.clear();
}

// From the file's places of the worksheets to the workbook's, once all of them are read.
void DULOProjectReader::placeFootprintWalls(std::string_view fileName)
{
    std::int64_t pastTheLast = 0;
    for (DULOFootprintPath &path : m_workbook->footprint.paths) {
        const std::int64_t segments = path.segmentCount();
        for (std::size_t at = 0; at < path.points.size(); ++at) {
            std::int32_t &worksheet = path.points[at].worksheet;
            if (worksheet < 0)
                continue;
            const auto place = static_cast<std::size_t>(worksheet);
            if (place < m_worksheetPlaces.size()) {
                worksheet = m_worksheetPlaces[place];
            } else {
                worksheet = DULOFootprintPoint::kUnassigned;
                // The last point of an open wall starts no wall of its own.
                if (static_cast<std::int64_t>(at) < segments)
                    ++pastTheLast;
            }
        }
    }
    if (pastTheLast > 0)
        showFootprintAlert(fileName, "Some walls of the footprint were left unassigned.",
                           std::to_string(pastTheLast) +
                               (pastTheLast == 1 ? " wall belongs" : " walls belong") +
                               " to a worksheet the file does not hold");
}

void DULOProjectReader::showFootprintAlert(std::string_view fileName, const char *message,
                                           const std::string &reason) const
{
    if (!m_alerts)
        return;
    dulo::AlertRequest request;
    request.message = message;
    request.style = dulo::AlertStyle::Warning;
    request.buttons = {"OK"};
    if (fileName.empty()) {
        request.informativeText = reason + ".";
        if (request.informativeText[0] >= 'a' && request.informativeText[0] <= 'z')
            request.informativeText[0] = static_cast<char>(request.informativeText[0] - 'a' + 'A');
    } else {
        request.informativeText = std::string(fileName) + ": " + reason + ".";
    }
    m_alerts->runAlert(request);
}

bool DULOProjectReader::hasWorksheetNamed(std::string_view name, std::size_t hash) const
{
    if (m_nameSlots.empty())
        return false;
    const std::size_t mask = m_nameSlots.size() - 1;
    const std::uint64_t tag = hashTag(hash);
    for (std::size_t at = probeStart(tag, mask);; at = (at + 1) & mask) {
        const std::uint64_t slot = m_nameSlots[at];
        if (slot == 0)
            return false;
        if ((slot & ~kPlaceBits) == tag &&
            m_workbook->worksheets[static_cast<std::size_t>((slot & kPlaceBits) - 1)]->name == name)
            return true;
    }
}

// The table is at most half full, and doubles when it would be more.
void DULOProjectReader::rememberLastWorksheet(std::size_t hash)
{
    const auto place = [this](std::uint64_t slot) {
        const std::size_t mask = m_nameSlots.size() - 1;
        std::size_t at = probeStart(slot, mask);
        while (m_nameSlots[at] != 0)
            at = (at + 1) & mask;
        m_nameSlots[at] = slot;
    };
    if ((m_namesHeld + 1) * 2 > m_nameSlots.size()) {
        std::vector<std::uint64_t> old = std::move(m_nameSlots);
        m_nameSlots.assign(std::max<std::size_t>(64, old.size() * 2), 0);
        for (const std::uint64_t slot : old) {
            if (slot != 0)
                place(slot);
        }
    }
    // The worksheet is the last of the list: its place plus one is the list's size.
    place(hashTag(hash) | m_workbook->worksheets.size());
    ++m_namesHeld;
}

DULOProjectReadResult readProjectFile(std::string_view bytes, dulo::Alerts *alerts,
                                      std::string_view fileName)
{
    return DULOProjectReader(alerts).read(bytes, fileName);
}
