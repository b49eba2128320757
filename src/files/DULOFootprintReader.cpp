#include "files/DULOFootprintReader.h"

#include "files/DULOFileNumbers.h"
#include "model/DULOUTF8.h"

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
        return true;
    default:
        return false;
    }
}

// The field's bit among those of its path, point or footprint.
std::uint8_t bitOf(DULOElement field)
{
    switch (field) {
    case E::FootprintOutside:
    case E::FootprintY:
        return 2;
    case E::FootprintBulge:
        return 4;
    case E::FootprintWorksheet:
        return 8;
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

std::string readInteger(std::string_view text, std::int32_t &value)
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

} // namespace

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
        return child == E::FootprintWallWidth || child == E::FootprintPath;
    case E::FootprintPath:
        return child == E::FootprintClosed || child == E::FootprintOutside ||
               child == E::FootprintPoint;
    case E::FootprintPoint:
        return child == E::FootprintX || child == E::FootprintY || child == E::FootprintBulge ||
               child == E::FootprintWorksheet;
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
        return nameOf(field) + " of " + path;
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
    default: {
        // A field: once in its path, point or footprint.
        Seen &seen = parent == E::FootprintPoint  ? m_pointSeen
                     : parent == E::FootprintPath ? m_pathSeen
                                                  : m_footprintSeen;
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

bool DULOFootprintReader::endElement(DULOElement, std::string_view text)
{
    if (m_depth == 0) {
        // The Footprint's own end tag.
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
    }
    return false;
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
    default:
        break;
    }
    if (!problem.empty())
        fail(where(field) + " " + problem + quoted(trimmed(text)));
}
