#include "takeoff/dxf/DULODXFFileCheck.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {

std::string lineText(std::int64_t line)
{
    return "line " + std::to_string(line);
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool isRealCode(std::int32_t code)
{
    return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) ||
           (code >= 210 && code <= 239) || (code >= 460 && code <= 469) ||
           (code >= 1010 && code <= 1059);
}

// The range of a whole-number group, or none for a group that is not one libdime reads as such.
std::optional<std::pair<std::int64_t, std::int64_t>> integerRange(std::int32_t code)
{
    constexpr std::pair<std::int64_t, std::int64_t> int16{-32768, 32767};
    constexpr std::pair<std::int64_t, std::int64_t> int32{-2147483648LL, 2147483647LL};
    if ((code >= 60 && code <= 79) || (code >= 170 && code <= 179) ||
        (code >= 270 && code <= 279) || (code >= 400 && code <= 409) ||
        (code >= 1060 && code <= 1070))
        return int16;
    if ((code >= 90 && code <= 99) || code == 1071)
        return int32;
    return std::nullopt;
}

std::optional<std::int64_t> wholeNumber(std::string_view text)
{
    // Most are a few digits after blanks ("  0", " 10"), read here without more ado.
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    if (at < text.size() && text.size() - at <= 9) {
        std::int64_t quick = 0;
        std::size_t digit = at;
        for (; digit < text.size() && text[digit] >= '0' && text[digit] <= '9'; ++digit)
            quick = quick * 10 + (text[digit] - '0');
        if (digit == text.size())
            return quick;
    }
    text = trimmed(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Whether the text is a decimal number of fewer than 30 digits before its point and no
// exponent, as nearly every coordinate of a drawing is written: certainly finite and within the
// range of a float, without the cost of reading it. Anything else is read in full.
bool isPlainNumber(std::string_view text)
{
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-')
        ++at;
    std::size_t whole = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        ++at;
        ++whole;
    }
    std::size_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            ++at;
            ++fraction;
        }
    }
    return at == text.size() && whole + fraction > 0 && whole < 30;
}

// A lightweight polyline as its groups come: the points it declares (group 90) and those given
// so far (group 10), and how often each per-point group came, none of which may pass the points.
struct PolylineCount
{
    std::int64_t declared = -1;
    std::int64_t points = 0;
    std::int64_t perPoint[4] = {}; // groups 20, 40, 41, 42
};

} // namespace

DULODXFFileCheck::Result DULODXFFileCheck::check(std::string_view bytes,
                                                 std::int64_t maximumEntities)
{
    Result result;
    const auto refuse = [&result](std::string why) {
        result.refusal = std::move(why);
        return result;
    };
    if (bytes.empty())
        return refuse("is empty, not a drawing");
    static constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF";
    if (bytes.substr(0, kBinarySentinel.size()) == kBinarySentinel)
        return refuse("is a binary DXF: save the drawing as an ASCII DXF");
    if (std::memchr(bytes.data(), '\0', bytes.size()) != nullptr)
        return refuse("is not a DXF text file (it holds zero bytes)");

    std::int64_t lineNumber = 0;
    std::size_t at = 0;
    const auto nextLine = [&](std::string_view &line) {
        if (at >= bytes.size())
            return false;
        const void *found = std::memchr(bytes.data() + at, '\n', bytes.size() - at);
        const std::size_t end =
            found != nullptr
                ? static_cast<std::size_t>(static_cast<const char *>(found) - bytes.data())
                : bytes.size();
        line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        at = end + 1;
        ++lineNumber;
        return true;
    };

    // What libdime gets: the header, the layer table and the entities the footprint reads, each
    // pair of lines as it stands. The rest (other tables, blocks, objects, texts, hatches...) is
    // counted here and left out: libdime frees what it keeps of entities and tables it does not
    // know with the wrong form of delete, and parses them for nothing.
    std::string &kept = result.text;
    kept.reserve(bytes.size() / 2);
    std::unordered_map<std::string, std::size_t> otherIndex;
    std::string_view section;
    bool expectSectionName = false;
    bool expectTableName = false;
    bool keepSection = false;
    bool keepTable = false;
    bool keepRecord = false;
    bool inPolyline = false;
    bool ended = false;
    // The entity being passed over: its kind, layer and space.
    std::string_view otherType;
    std::string_view otherLayer;
    bool otherInPaperSpace = false;
    bool inOther = false;
    const auto endOther = [&] {
        if (!inOther)
            return;
        inOther = false;
        if (otherInPaperSpace) {
            ++result.paperSpaceCount;
            return;
        }
        std::string key(otherLayer);
        key += '\0';
        key += otherType;
        const auto [found, added] = otherIndex.emplace(std::move(key), result.others.size());
        if (added)
            result.others.push_back({std::string(otherLayer), std::string(otherType), 0});
        ++result.others[found->second].count;
    };
    const auto keep = [&kept](std::string_view code, std::string_view value) {
        kept.append(code);
        kept += '\n';
        kept.append(value);
        kept += '\n';
    };
    PolylineCount polyline;
    std::string_view codeLine;
    std::string_view value;
    while (nextLine(codeLine)) {
        if (ended) {
            // What follows the end of the drawing is not read.
            break;
        }
        const std::optional<std::int64_t> code = wholeNumber(codeLine);
        if (!code || *code < 0 || *code > 1071)
            return refuse(lineText(lineNumber) + " is not a group code: the file is not a DXF "
                                                 "drawing or is damaged");
        if (!nextLine(value))
            return refuse("ends part way through (after " + lineText(lineNumber) +
                          "): it may have been cut short");
        if (value.size() > kLongestLine)
            return refuse(lineText(lineNumber) + " is longer than a DXF line can be");
        const auto group = static_cast<std::int32_t>(*code);

        if (group == 0) {
            const std::string_view type = trimmed(value);
            endOther();
            // A polyline ends with all the points it declared, each with both coordinates:
            // libdime would leave the others unset.
            if (inPolyline && (polyline.points != std::max<std::int64_t>(polyline.declared, 0) ||
                               polyline.perPoint[0] != polyline.points))
                return refuse("has a polyline (LWPOLYLINE) with fewer points than it declares, "
                              "ending at " +
                              lineText(lineNumber - 1) + ": the file is damaged");
            inPolyline = type == "LWPOLYLINE";
            polyline = PolylineCount();
            // A section or table the file leaves open is closed before the next one starts, so
            // that libdime is given whole sections only.
            const auto closeTable = [&] {
                if (keepTable)
                    keep("0", "ENDTAB");
                keepTable = false;
            };
            const auto closeSection = [&] {
                closeTable();
                if (keepSection)
                    keep("0", "ENDSEC");
                keepSection = false;
                section = {};
            };
            if (type == "SECTION") {
                closeSection();
                expectSectionName = true;
                keepRecord = false;
            } else if (type == "ENDSEC") {
                closeSection();
                keepRecord = false;
            } else if (type == "EOF") {
                closeSection();
                ended = true;
                keep(codeLine, value);
            } else if (section == "TABLES") {
                if (type == "TABLE") {
                    closeTable();
                    expectTableName = true;
                    keepRecord = false;
                } else if (type == "ENDTAB") {
                    closeTable();
                    keepRecord = false;
                } else {
                    keepRecord = keepTable;
                    if (keepRecord)
                        keep(codeLine, value);
                }
            } else if (section == "ENTITIES" || section == "BLOCKS") {
                const bool entity = type != "BLOCK" && type != "ENDBLK" && type != "SEQEND";
                if (entity && ++result.entityCount > maximumEntities)
                    return refuse("has more than " + std::to_string(maximumEntities) +
                                  " entities, more than a footprint is read from");
                keepRecord =
                    section == "ENTITIES" &&
                    (type == "LINE" || type == "LWPOLYLINE" || type == "POLYLINE" ||
                     type == "VERTEX" || type == "SEQEND" || type == "ARC" || type == "CIRCLE");
                if (keepRecord) {
                    keep(codeLine, value);
                } else if (section == "ENTITIES" && entity) {
                    inOther = true;
                    otherType = type;
                    otherLayer = "0";
                    otherInPaperSpace = false;
                }
            } else {
                keepRecord = keepSection;
                if (keepRecord)
                    keep(codeLine, value);
            }
            continue;
        }
        if (group == 2 && expectSectionName) {
            section = trimmed(value);
            expectSectionName = false;
            keepSection = section == "HEADER" || section == "TABLES" || section == "ENTITIES";
            keepRecord = keepSection && section == "HEADER";
            if (keepSection) {
                keep("0", "SECTION");
                keep(codeLine, value);
            }
            continue;
        }
        if (group == 2 && expectTableName) {
            expectTableName = false;
            keepTable = trimmed(value) == "LAYER";
            keepRecord = keepTable;
            if (keepTable) {
                keep("0", "TABLE");
                keep(codeLine, value);
            }
            continue;
        }
        if (inOther) {
            if (group == 8)
                otherLayer = trimmed(value);
            else if (group == 67)
                otherInPaperSpace = wholeNumber(value).value_or(0) == 1;
        }

        if (isRealCode(group) && !isPlainNumber(trimmed(value))) {
            const std::string_view text = trimmed(value);
            double number = 0.0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), number);
            if (error == std::errc::result_out_of_range ||
                (error == std::errc() && end == text.data() + text.size() &&
                 std::isfinite(number) && std::fabs(number) > FLT_MAX))
                return refuse(lineText(lineNumber) +
                              " holds a number too large for a drawing (coordinates that are "
                              "not finite)");
            if (error != std::errc() || end != text.data() + text.size() || text.empty())
                return refuse(lineText(lineNumber) + " holds no number where one belongs");
            if (!std::isfinite(number))
                return refuse(lineText(lineNumber) +
                              " holds a number that is not finite (coordinates that are not "
                              "finite)");
        } else if (const auto range = integerRange(group)) {
            const std::optional<std::int64_t> number = wholeNumber(value);
            if (!number || *number < range->first || *number > range->second)
                return refuse(lineText(lineNumber) + " holds no whole number of the range "
                                                     "its group takes");
        }
        // Handles name records for other records to point at, which the footprint does not
        // follow; libdime's reading of a handle that is not hexadecimal looks at a number it
        // never set.
        if (keepRecord && group != 5 && group != 105)
            keep(codeLine, value);

        if (inPolyline) {
            const auto outrun = [&] {
                return refuse("has a polyline (LWPOLYLINE) with more points than it declares "
                              "at " +
                              lineText(lineNumber) + ": the file is damaged");
            };
            switch (group) {
            case 90:
                if (polyline.declared >= 0 || polyline.points > 0)
                    return outrun();
                polyline.declared = *wholeNumber(value);
                if (polyline.declared < 0 || polyline.declared > kMostPolylinePoints)
                    return refuse("has a polyline (LWPOLYLINE) of more than " +
                                  std::to_string(kMostPolylinePoints) + " points at " +
                                  lineText(lineNumber) + ", more than the DXF reader takes");
                break;
            case 10:
                if (++polyline.points > polyline.declared)
                    return outrun();
                break;
            case 20:
            case 40:
            case 41:
            case 42: {
                const int slot = group == 20 ? 0 : group - 39;
                if (++polyline.perPoint[slot] > polyline.points)
                    return outrun();
                break;
            }
            default:
                break;
            }
        }
    }
    if (!ended)
        return refuse("ends before its end-of-file mark: it may have been cut short");
    return result;
}
