#include "files/DULOFootprintReader.h"

#include "files/DULOFileNumbers.h"
#include "model/DULOUTF8.h"
#include "takeoff/DULOPlanScale.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

namespace {

using E = DULOElement;

bool isField(DULOElement element)
{
    switch (element) {
    case E::FootprintWallWidth:
    case E::FootprintClosed:
    case E::FootprintOutside:
    case E::FootprintX:
    case E::FootprintY:
    case E::FootprintBulge:
    case E::FootprintWorksheet:
    case E::FootprintPathPage:
    case E::FootprintPlanPath:
    case E::FootprintPlanDigest:
    case E::FootprintPageNumber:
    case E::FootprintPageScale:
    case E::FootprintPageScaleKind:
    case E::FootprintPageScaleLabel:
    case E::FootprintPageOriginX:
    case E::FootprintPageOriginY:
    case E::FootprintOpeningPath:
    case E::FootprintOpeningSegment:
    case E::FootprintOpeningAt:
    case E::FootprintOpeningWidth:
    case E::FootprintOpeningHeight:
    case E::FootprintOpeningSill:
    case E::FootprintOpeningCount:
        return true;
    default:
        return false;
    }
}

// The element's bit among those of its path, point, plan, page, opening or footprint: each is
// given once there.
std::uint8_t bitOf(DULOElement field)
{
    switch (field) {
    case E::FootprintOutside:
    case E::FootprintY:
    case E::FootprintPlan:
    case E::FootprintPlanDigest:
    case E::FootprintPageScale:
    case E::FootprintOpeningSegment:
        return 2;
    case E::FootprintBulge:
    case E::FootprintPathPage:
    case E::FootprintPageScaleKind:
    case E::FootprintOpeningAt:
        return 4;
    case E::FootprintWorksheet:
    case E::FootprintPageScaleLabel:
    case E::FootprintOpeningWidth:
        return 8;
    case E::FootprintPageOriginX:
    case E::FootprintOpeningHeight:
        return 16;
    case E::FootprintPageOriginY:
    case E::FootprintOpeningSill:
        return 32;
    case E::FootprintOpeningCount:
        return 64;
    default:
        return 1;
    }
}

std::string nameOf(DULOElement element)
{
    return std::string(getNameWithElement(element));
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && dulo::isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && dulo::isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The text as the fault quotes it, when it is short and printable: a fault names what it found,
// not a page of it.
std::string quoted(std::string_view text)
{
    if (text.empty() || text.size() > 32 || !dulo::isValidUTF8(text))
        return {};
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return {};
    }
    return " (\"" + std::string(text) + "\")";
}

// Why a number's text does not give one, or nothing when it does.
std::string readNumber(std::string_view text, double &value)
{
    const std::string_view number = trimmed(text);
    if (number.empty())
        return "is empty";
    const char *end = number.data() + number.size();
    const auto result = std::from_chars(number.data(), end, value, std::chars_format::general);
    if ((result.ec != std::errc() && result.ec != std::errc::result_out_of_range) ||
        result.ptr != end)
        return "is not a number";
    if (result.ec == std::errc::result_out_of_range)
        return "is out of range";
    if (!std::isfinite(value))
        return "is not finite";
    return {};
}

template <typename Integer> std::string readInteger(std::string_view text, Integer &value)
{
    const std::string_view number = trimmed(text);
    if (number.empty())
        return "is empty";
    const char *end = number.data() + number.size();
    const auto result = std::from_chars(number.data(), end, value);
    if ((result.ec != std::errc() && result.ec != std::errc::result_out_of_range) ||
        result.ptr != end)
        return "is not a whole number";
    if (result.ec == std::errc::result_out_of_range)
        return "is out of range";
    return {};
}

// A whole number of the limits, as a fault words it.
std::string wholeText(double value)
{
    return std::to_string(static_cast<long long>(value));
}

std::string readFlag(std::string_view text, bool &value)
{
    const std::string_view word = trimmed(text);
    if (word != "true" && word != "false")
        return "is neither true nor false";
    value = word == "true";
    return {};
}

// Why a text of a name or a label cannot be kept, or nothing when it can: it is shown as it is
// and, for a plan's path, handed to the system, so it may hold no control character.
std::string readName(std::string_view text, std::size_t longest, std::string &value)
{
    if (text.empty())
        return "is empty";
    if (text.size() > longest)
        return "is longer than " + std::to_string(longest) + " bytes";
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "holds a control character";
    }
    if (!dulo::isValidUTF8(text))
        return "is not UTF-8";
    value.assign(text);
    return {};
}

std::string readDigest(std::string_view text, std::string &value)
{
    const std::string_view digest = trimmed(text);
    if (digest.size() != 64)
        return "is not 64 hex digits";
    std::string lower(digest);
    for (char &c : lower) {
        if (c >= 'A' && c <= 'F')
            c = static_cast<char>(c - 'A' + 'a');
        else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return "is not 64 hex digits";
    }
    value = std::move(lower);
    return {};
}

} // namespace

bool DULOFootprintReader::isReadablePlanPath(std::string_view path)
{
    std::string kept;
    return readName(path, kLongestPlanPath, kept).empty();
}

bool DULOFootprintReader::isReadableDigest(std::string_view digest)
{
    std::string kept;
    return readDigest(digest, kept).empty();
}

bool DULOFootprintReader::isReadableScale(const DULOPlanScale &scale)
{
    return scale.isSet() && scale.inchesPerDrawingInch >= DULOPlanScaleCalculator::kLargestScale &&
           scale.inchesPerDrawingInch <= DULOPlanScaleCalculator::kSmallestScale;
}

bool DULOFootprintReader::isReadableScaleLabel(std::string_view label)
{
    std::string kept;
    return readName(label, kLongestScaleLabel, kept).empty();
}

bool DULOFootprintReader::isReadableOpening(const DULOFootprintOpening &opening,
                                            const DULOFootprint &footprint)
{
    if (opening.path < 0 || static_cast<std::size_t>(opening.path) >= footprint.paths.size())
        return false;
    const DULOFootprintPath &path = footprint.paths[static_cast<std::size_t>(opening.path)];
    return opening.segment >= 0 && opening.segment < path.segmentCount() &&
           std::isfinite(opening.at) && opening.at >= 0.0 && std::isfinite(opening.width) &&
           opening.width >= kSmallestOpening && std::isfinite(opening.height) &&
           opening.height >= kSmallestOpening && opening.count >= 1;
}

void DULOFootprintReader::begin(std::string fault)
{
    m_reading = true;
    m_footprint.clear();
    m_fault = std::move(fault);
    m_open.assign(1, E::Footprint);
    m_depth = 0;
    m_skipping = 0;
    m_points = 0;
    m_footprintSeen = 0;
    m_pathSeen = 0;
    m_pointSeen = 0;
    m_planSeen = 0;
    m_pageSeen = 0;
    m_openingSeen = 0;
    m_pageNumbers.clear();
}

void DULOFootprintReader::clear()
{
    begin();
    m_reading = false;
    m_open.clear();
}

std::optional<DULOFootprint> DULOFootprintReader::take()
{
    std::optional<DULOFootprint> footprint;
    if (m_fault.empty())
        footprint = std::move(m_footprint);
    m_footprint.clear();
    return footprint;
}

void DULOFootprintReader::fail(std::string reason)
{
    if (m_fault.empty())
        m_fault = std::move(reason);
    // Nothing of it is kept: let its points go now rather than at the end of the file.
    m_footprint = DULOFootprint();
}

bool DULOFootprintReader::canHold(DULOElement parent, DULOElement child) const
{
    switch (parent) {
    case E::Footprint:
        return child == E::FootprintWallWidth || child == E::FootprintPath ||
               child == E::FootprintPlan || child == E::FootprintOpening;
    case E::FootprintPath:
        return child == E::FootprintClosed || child == E::FootprintOutside ||
               child == E::FootprintPathPage || child == E::FootprintPoint;
    case E::FootprintPoint:
        return child == E::FootprintX || child == E::FootprintY || child == E::FootprintBulge ||
               child == E::FootprintWorksheet;
    case E::FootprintPlan:
        return child == E::FootprintPlanPath || child == E::FootprintPlanDigest ||
               child == E::FootprintPlanPage;
    case E::FootprintPlanPage:
        return child == E::FootprintPageNumber || child == E::FootprintPageScale ||
               child == E::FootprintPageScaleKind || child == E::FootprintPageScaleLabel ||
               child == E::FootprintPageOriginX || child == E::FootprintPageOriginY;
    case E::FootprintOpening:
        return child == E::FootprintOpeningPath || child == E::FootprintOpeningSegment ||
               child == E::FootprintOpeningAt || child == E::FootprintOpeningWidth ||
               child == E::FootprintOpeningHeight || child == E::FootprintOpeningSill ||
               child == E::FootprintOpeningCount;
    default:
        return false;
    }
}

std::string DULOFootprintReader::where(DULOElement field) const
{
    const std::string path = "path " + std::to_string(m_footprint.paths.size());
    switch (field) {
    case E::FootprintClosed:
    case E::FootprintOutside:
    case E::FootprintPathPage:
        return nameOf(field) + " of " + path;
    case E::FootprintPageNumber:
    case E::FootprintPageScale:
    case E::FootprintPageScaleKind:
    case E::FootprintPageScaleLabel:
    case E::FootprintPageOriginX:
    case E::FootprintPageOriginY:
        return nameOf(field) + " of page " + std::to_string(m_footprint.plan.pages.size()) +
               " of the plan";
    case E::FootprintOpeningPath:
    case E::FootprintOpeningSegment:
    case E::FootprintOpeningAt:
    case E::FootprintOpeningWidth:
    case E::FootprintOpeningHeight:
    case E::FootprintOpeningSill:
    case E::FootprintOpeningCount:
        return nameOf(field) + " of opening " + std::to_string(m_footprint.openings.size());
    case E::FootprintX:
    case E::FootprintY:
    case E::FootprintBulge:
    case E::FootprintWorksheet:
        return nameOf(field) + " of point " +
               std::to_string(m_footprint.paths.empty() ? 0
                                                        : m_footprint.paths.back().points.size()) +
               " of " + path;
    default:
        return nameOf(field);
    }
}

void DULOFootprintReader::startElement(DULOElement element)
{
    ++m_depth;
    if (!m_fault.empty() || m_skipping != 0)
        return;
    const DULOElement parent = m_open.back();
    if (isField(parent)) {
        const std::string name = element == E::Unknown ? "an element" : nameOf(element);
        fail(where(parent) + " holds " + name + " rather than a value");
        return;
    }
    if (element == E::Unknown) {
        m_skipping = m_depth;
        return;
    }
    if (!canHold(parent, element)) {
        fail(nameOf(element) + " stands inside " + nameOf(parent));
        return;
    }
    switch (element) {
    case E::FootprintPath:
        if (m_footprint.paths.size() >= kMaximumPaths) {
            fail("the footprint holds more than " + std::to_string(kMaximumPaths) + " paths");
            return;
        }
        m_footprint.paths.emplace_back();
        m_pathSeen = 0;
        break;
    case E::FootprintPoint:
        if (m_points >= kMaximumPoints) {
            fail("the footprint holds more than " + std::to_string(kMaximumPoints) + " points");
            return;
        }
        m_footprint.paths.back().points.emplace_back();
        ++m_points;
        m_pointSeen = 0;
        break;
    case E::FootprintPlan:
        if ((m_footprintSeen & bitOf(element)) != 0) {
            fail("the footprint holds more than one FootprintPlan");
            return;
        }
        m_footprintSeen |= bitOf(element);
        m_planSeen = 0;
        break;
    case E::FootprintPlanPage:
        if (m_footprint.plan.pages.size() >= kMaximumPages) {
            fail("the plan holds more than " + std::to_string(kMaximumPages) + " pages");
            return;
        }
        m_footprint.plan.pages.emplace_back();
        m_pageSeen = 0;
        break;
    case E::FootprintOpening:
        if (m_footprint.openings.size() >= kMaximumOpenings) {
            fail("the footprint holds more than " + std::to_string(kMaximumOpenings) + " openings");
            return;
        }
        m_footprint.openings.emplace_back();
        m_openingSeen = 0;
        break;
    default: {
        // A field: once in its path, point, plan, page, opening or footprint.
        Seen &seen = seenIn(parent);
        if ((seen & bitOf(element)) != 0) {
            fail(where(element) + " is given twice");
            return;
        }
        seen |= bitOf(element);
        break;
    }
    }
    m_open.push_back(element);
}

DULOFootprintReader::Seen &DULOFootprintReader::seenIn(DULOElement parent)
{
    switch (parent) {
    case E::FootprintPoint:
        return m_pointSeen;
    case E::FootprintPath:
        return m_pathSeen;
    case E::FootprintPlan:
        return m_planSeen;
    case E::FootprintPlanPage:
        return m_pageSeen;
    case E::FootprintOpening:
        return m_openingSeen;
    default:
        return m_footprintSeen;
    }
}

bool DULOFootprintReader::endElement(DULOElement, std::string_view text)
{
    if (m_depth == 0) {
        // The Footprint's own end tag.
        if (m_fault.empty() && m_skipping == 0)
            finishFootprint();
        m_reading = false;
        m_open.clear();
        return true;
    }
    const std::size_t closing = m_depth--;
    if (m_skipping != 0) {
        if (closing == m_skipping)
            m_skipping = 0;
        return false;
    }
    if (!m_fault.empty())
        return false;
    // The parser matches every end tag with its start tag: this is the element opened last.
    const DULOElement element = m_open.back();
    m_open.pop_back();
    if (isField(element)) {
        readField(element, text);
    } else if (element == E::FootprintPoint) {
        if ((m_pointSeen & bitOf(E::FootprintX)) == 0)
            fail("point " + std::to_string(m_footprint.paths.back().points.size()) + " of path " +
                 std::to_string(m_footprint.paths.size()) + " has no FootprintX");
        else if ((m_pointSeen & bitOf(E::FootprintY)) == 0)
            fail("point " + std::to_string(m_footprint.paths.back().points.size()) + " of path " +
                 std::to_string(m_footprint.paths.size()) + " has no FootprintY");
    } else if (element == E::FootprintPlan) {
        if ((m_planSeen & bitOf(E::FootprintPlanPath)) == 0)
            fail("the plan has no FootprintPlanPath");
    } else if (element == E::FootprintPlanPage) {
        finishPage();
    } else if (element == E::FootprintOpening) {
        finishOpening();
    }
    return false;
}

void DULOFootprintReader::finishPage()
{
    const std::string page =
        "page " + std::to_string(m_footprint.plan.pages.size()) + " of the plan";
    DULOFootprintPlanPage &last = m_footprint.plan.pages.back();
    if ((m_pageSeen & bitOf(E::FootprintPageNumber)) == 0) {
        fail(page + " has no FootprintPageNumber");
        return;
    }
    const bool scaled = (m_pageSeen & bitOf(E::FootprintPageScale)) != 0;
    if (!scaled && (m_pageSeen & bitOf(E::FootprintPageScaleKind)) != 0) {
        fail(page + " has a FootprintPageScaleKind but no FootprintPageScale");
        return;
    }
    if (!scaled && (m_pageSeen & bitOf(E::FootprintPageScaleLabel)) != 0) {
        fail(page + " has a FootprintPageScaleLabel but no FootprintPageScale");
        return;
    }
    // A scale of a file that says not how it was given was worked out, as far as anyone knows.
    if (scaled && last.scale.kind == DULOPlanScaleKind::None)
        last.scale.kind = DULOPlanScaleKind::Calculated;
    // Looked up, not searched: a set of drawings may list a hundred thousand pages.
    const auto [first, added] = m_pageNumbers.try_emplace(last.page, m_footprint.plan.pages.size());
    if (!added)
        fail(page + " has the FootprintPageNumber of page " + std::to_string(first->second) + " (" +
             std::to_string(last.page) + ")");
}

void DULOFootprintReader::finishOpening()
{
    const std::string opening = "opening " + std::to_string(m_footprint.openings.size());
    for (const DULOElement field : {E::FootprintOpeningPath, E::FootprintOpeningSegment,
                                    E::FootprintOpeningWidth, E::FootprintOpeningHeight}) {
        if ((m_openingSeen & bitOf(field)) == 0) {
            fail(opening + " has no " + nameOf(field));
            return;
        }
    }
}

// Openings stand on walls by their places, which are known once every path is read.
void DULOFootprintReader::finishFootprint()
{
    const auto paths = static_cast<std::int64_t>(m_footprint.paths.size());
    for (std::size_t at = 0; at < m_footprint.openings.size(); ++at) {
        const DULOFootprintOpening &opening = m_footprint.openings[at];
        const std::string which = "opening " + std::to_string(at + 1);
        if (opening.path >= paths) {
            fail(which + " stands on path " + std::to_string(opening.path) +
                 " (FootprintOpeningPath), which the footprint does not hold");
            return;
        }
        const DULOFootprintPath &path = m_footprint.paths[static_cast<std::size_t>(opening.path)];
        if (opening.segment >= path.segmentCount()) {
            fail(which + " stands on segment " + std::to_string(opening.segment) +
                 " (FootprintOpeningSegment) of a path of " + std::to_string(path.segmentCount()) +
                 " segments");
            return;
        }
    }
}

void DULOFootprintReader::readField(DULOElement field, std::string_view text)
{
    std::string problem;
    switch (field) {
    case E::FootprintWallWidth:
        problem = readNumber(text, m_footprint.wallWidth);
        if (problem.empty() && m_footprint.wallWidth < 0.0)
            problem = "is below 0";
        break;
    case E::FootprintClosed: {
        const std::string_view word = trimmed(text);
        if (word == "true" || word == "false")
            m_footprint.paths.back().closed = word == "true";
        else
            problem = "is neither true nor false";
        break;
    }
    case E::FootprintOutside: {
        const std::string_view word = trimmed(text);
        if (word == "Left")
            m_footprint.paths.back().outsideSide = DULOFootprintSide::Left;
        else if (word == "Right")
            m_footprint.paths.back().outsideSide = DULOFootprintSide::Right;
        else
            problem = "is neither Left nor Right";
        break;
    }
    case E::FootprintX:
        problem = readNumber(text, m_footprint.paths.back().points.back().x);
        break;
    case E::FootprintY:
        problem = readNumber(text, m_footprint.paths.back().points.back().y);
        break;
    case E::FootprintBulge:
        problem = readNumber(text, m_footprint.paths.back().points.back().bulge);
        break;
    case E::FootprintWorksheet: {
        std::int32_t &worksheet = m_footprint.paths.back().points.back().worksheet;
        problem = readInteger(text, worksheet);
        if (problem.empty() && worksheet < DULOFootprintPoint::kUnassigned)
            problem = "is below -1";
        break;
    }
    case E::FootprintPathPage: {
        std::int32_t &page = m_footprint.paths.back().planPage;
        problem = readInteger(text, page);
        if (problem.empty() && page < DULOFootprintPath::kNoPage)
            problem = "is below -1";
        break;
    }
    default:
        if (m_open.back() == E::FootprintOpening)
            readOpeningField(field, text, problem);
        else
            readPlanField(field, text, problem);
        break;
    }
    if (!problem.empty())
        fail(where(field) + " " + problem + quoted(trimmed(text)));
}

void DULOFootprintReader::readPlanField(DULOElement field, std::string_view text,
                                        std::string &problem)
{
    DULOFootprintPlan &plan = m_footprint.plan;
    switch (field) {
    case E::FootprintPlanPath:
        // Kept to the byte: a name may begin or end with a blank.
        problem = readName(text, kLongestPlanPath, plan.path);
        break;
    case E::FootprintPlanDigest:
        problem = readDigest(text, plan.sha256);
        break;
    case E::FootprintPageNumber:
        problem = readInteger(text, plan.pages.back().page);
        if (problem.empty() && plan.pages.back().page < 0)
            problem = "is below 0";
        break;
    case E::FootprintPageScale: {
        double &scale = plan.pages.back().scale.inchesPerDrawingInch;
        problem = readNumber(text, scale);
        if (problem.empty() && (scale < DULOPlanScaleCalculator::kLargestScale ||
                                scale > DULOPlanScaleCalculator::kSmallestScale)) {
            problem = "is outside " + wholeText(DULOPlanScaleCalculator::kLargestScale) + " to " +
                      wholeText(DULOPlanScaleCalculator::kSmallestScale);
        }
        break;
    }
    case E::FootprintPageScaleKind: {
        const std::string_view word = trimmed(text);
        std::int32_t &kind = plan.pages.back().scale.kind;
        if (word == "Architectural")
            kind = DULOPlanScaleKind::Architectural;
        else if (word == "Engineering")
            kind = DULOPlanScaleKind::Engineering;
        else if (word == "Metric")
            kind = DULOPlanScaleKind::Metric;
        else if (word == "Calculated")
            kind = DULOPlanScaleKind::Calculated;
        else
            problem = "is not Architectural, Engineering, Metric or Calculated";
        break;
    }
    case E::FootprintPageScaleLabel:
        problem = readName(text, kLongestScaleLabel, plan.pages.back().scale.label);
        break;
    case E::FootprintPageOriginX:
        problem = readNumber(text, plan.pages.back().origin.x);
        break;
    case E::FootprintPageOriginY:
        problem = readNumber(text, plan.pages.back().origin.y);
        break;
    default:
        break;
    }
}

void DULOFootprintReader::readOpeningField(DULOElement field, std::string_view text,
                                           std::string &problem)
{
    DULOFootprintOpening &opening = m_footprint.openings.back();
    switch (field) {
    case E::FootprintOpeningPath:
    case E::FootprintOpeningSegment: {
        std::int64_t &place = field == E::FootprintOpeningPath ? opening.path : opening.segment;
        problem = readInteger(text, place);
        if (problem.empty() && place < 0)
            problem = "is below 0";
        break;
    }
    case E::FootprintOpeningAt:
        problem = readNumber(text, opening.at);
        if (problem.empty() && opening.at < 0.0)
            problem = "is below 0";
        break;
    case E::FootprintOpeningWidth:
    case E::FootprintOpeningHeight: {
        double &size = field == E::FootprintOpeningWidth ? opening.width : opening.height;
        problem = readNumber(text, size);
        if (problem.empty() && size < kSmallestOpening)
            problem = "is below 0.01";
        break;
    }
    case E::FootprintOpeningSill:
        problem = readFlag(text, opening.useSill);
        break;
    case E::FootprintOpeningCount:
        problem = readInteger(text, opening.count);
        if (problem.empty() && opening.count < 1)
            problem = "is below 1";
        break;
    default:
        break;
    }
}
