#include "pricesheet/PriceSheetReader.h"

#include "model/DULONumberFormat.h"

#include <expat.h>
#include <orcus/exception.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <tuple>

namespace dulo::pricesheet {

namespace {

namespace iface = orcus::spreadsheet::iface;
using orcus::spreadsheet::col_t;
using orcus::spreadsheet::row_t;

// Thrown from inside the reader's callbacks to stop a file that goes past a limit; liborcus
// lets it through.
struct Refusal
{
    std::string why;
};

// The most a zip may unpack to: a price sheet is a few megabytes, so anything near this is
// a file made to fill the memory.
constexpr std::uint64_t kMaximumUnpacked = 512ULL * 1024 * 1024;

std::uint32_t word(std::string_view bytes, std::size_t at)
{
    if (at + 4 > bytes.size())
        return 0;
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

// Why the zip's central directory says it unpacks to too much, or nothing.
std::string checkUnpackedSize(std::string_view zip)
{
    const std::size_t end = zip.rfind(std::string_view("PK\x05\x06", 4));
    if (end == std::string_view::npos || end + 22 > zip.size())
        return "the file is cut short or is no zip archive (it has no directory of its parts)";
    std::size_t at = word(zip, end + 16);
    const std::uint32_t count = word(zip, end + 10) & 0xFFFFu;
    std::uint64_t total = 0;
    for (std::uint32_t n = 0; n < count; ++n) {
        if (word(zip, at) != 0x02014b50u)
            return "the directory of the file's parts is broken";
        total += word(zip, at + 24);
        if (total > kMaximumUnpacked)
            return "the file unpacks to more than " +
                   dulo::formatCount(static_cast<std::int64_t>(kMaximumUnpacked >> 20)) +
                   " MiB, more than any price sheet";
        at += 46 + (word(zip, at + 28) & 0xFFFFu) + (word(zip, at + 30) & 0xFFFFu) +
              (word(zip, at + 32) & 0xFFFFu);
    }
    return {};
}

// One part of the zip, unpacked; none where it has no such part.
std::optional<std::string> zipPart(std::string_view zip, std::string_view name)
{
    try {
        orcus::zip_archive_stream_blob stream(reinterpret_cast<const std::uint8_t *>(zip.data()),
                                              zip.size());
        orcus::zip_archive archive(&stream);
        archive.load();
        std::vector<unsigned char> buffer;
        if (!archive.read_file_entry(name, buffer))
            return std::nullopt;
        return std::string(buffer.begin(), buffer.end());
    } catch (const std::bad_alloc &) {
        throw;
    } catch (...) {
        return std::nullopt;
    }
}

// The value of the attribute in the tag's text (`name="value"`), none where it has none.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name)
{
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        const bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t' ||
                                       tag[at - 1] == '\n' || tag[at - 1] == '\r');
        std::size_t after = at + name.size();
        while (after < tag.size() && tag[after] == ' ')
            ++after;
        if (starts && after < tag.size() && tag[after] == '=') {
            ++after;
            while (after < tag.size() && tag[after] == ' ')
                ++after;
            if (after < tag.size() && (tag[after] == '"' || tag[after] == '\'')) {
                const std::size_t close = tag.find(tag[after], after + 1);
                if (close != std::string_view::npos)
                    return tag.substr(after + 1, close - after - 1);
            }
        }
        at += name.size();
    }
    return std::nullopt;
}

// The tags named `element` (with or without a namespace prefix) in the XML, in order.
std::vector<std::string_view> tagsNamed(std::string_view xml, std::string_view element)
{
    std::vector<std::string_view> tags;
    std::size_t at = 0;
    while ((at = xml.find('<', at)) != std::string_view::npos) {
        const std::size_t close = xml.find('>', at);
        if (close == std::string_view::npos)
            break;
        const std::string_view tag = xml.substr(at + 1, close - at - 1);
        std::size_t nameEnd = tag.find_first_of(" \t\r\n/");
        std::string_view name = tag.substr(0, nameEnd);
        if (const std::size_t colon = name.find(':'); colon != std::string_view::npos)
            name.remove_prefix(colon + 1);
        if (name == element)
            tags.push_back(tag);
        at = close + 1;
    }
    return tags;
}

// Which sheets the file hides, in the order of its sheets.
std::vector<bool> hiddenSheets(std::string_view zip, SheetFormat format)
{
    std::vector<bool> hidden;
    if (format == SheetFormat::Xlsx) {
        const std::optional<std::string> workbook = zipPart(zip, "xl/workbook.xml");
        if (!workbook)
            return hidden;
        for (const std::string_view tag : tagsNamed(*workbook, "sheet")) {
            const auto state = attribute(tag, "state");
            hidden.push_back(state && (*state == "hidden" || *state == "veryHidden"));
        }
        return hidden;
    }
    const std::optional<std::string> content = zipPart(zip, "content.xml");
    if (!content)
        return hidden;
    // A table is hidden by its style: <style:style style:name="ta2" style:family="table">
    // <style:table-properties table:display="false"/>.
    std::map<std::string, bool, std::less<>> hiddenStyles;
    std::size_t at = 0;
    while ((at = content->find("<style:style ", at)) != std::string::npos) {
        const std::size_t close = content->find('>', at);
        const std::size_t end = content->find("</style:style>", at);
        if (close == std::string::npos)
            break;
        const std::string_view tag = std::string_view(*content).substr(at + 1, close - at - 1);
        const std::string_view body =
            std::string_view(*content).substr(close, end == std::string::npos ? 0 : end - close);
        if (const auto name = attribute(tag, "style:name"))
            hiddenStyles[std::string(*name)] =
                body.find("table:display=\"false\"") != std::string_view::npos;
        at = close;
    }
    for (const std::string_view tag : tagsNamed(*content, "table")) {
        const auto style = attribute(tag, "table:style-name");
        bool isHidden = false;
        if (style) {
            const auto found = hiddenStyles.find(*style);
            isHidden = found != hiddenStyles.end() && found->second;
        }
        hidden.push_back(isHidden);
    }
    return hidden;
}

// The built-in number formats of XLSX that show days: 14 to 22, 27 to 36 (East Asian), 45 to 47
// and 50 to 58.
bool isBuiltInDateFormat(std::size_t id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// A format code that shows a day or a time: d, m, y, h or s outside quotes, brackets
// ([Red], [$-409]) and escaped characters. "0.00" and "$#,##0.00" are none.
bool isDateFormatCode(std::string_view code)
{
    bool quoted = false;
    for (std::size_t at = 0; at < code.size(); ++at) {
        const char c = code[at];
        if (quoted) {
            quoted = c != '"';
            continue;
        }
        if (c == '"') {
            quoted = true;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++at;
        } else if (c == '[') {
            const std::size_t close = code.find(']', at);
            if (close == std::string_view::npos)
                return false;
            // [h]:mm is elapsed time, still a time.
            const std::string_view inside = code.substr(at + 1, close - at - 1);
            if (inside == "h" || inside == "hh" || inside == "m" || inside == "mm" ||
                inside == "s" || inside == "ss")
                return true;
            at = close;
        } else if (c == ';') {
            // The format of positive numbers decides.
            return false;
        } else {
            const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            if (lower == 'd' || lower == 'm' || lower == 'y' || lower == 'h' || lower == 's')
                return true;
        }
    }
    return false;
}

// Days from 30 December 1899 of a civil date.
double serialOfDate(int year, int month, int day, int hour, int minute, double second)
{
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = month > 2 ? month - 3 : month + 9;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t days1970 = era * 146097 + doe - 719468;
    return static_cast<double>(days1970 + 25569) +
           (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

// ---- Absolute part names. Many writers (openpyxl among them) name the parts a relationship
// points to from the root of the package ("/xl/worksheets/sheet1.xml"), which the package format
// allows; liborcus looks for such a part beside the relationships and finds none, so the sheets
// would read as empty. Such a file is handed over as a copy whose relationships name their parts
// relative to their own folder, its parts stored unpacked.

std::uint32_t crc32Of(std::string_view bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> made{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            made[n] = c;
        }
        return made;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void putLittle(std::string &out, std::uint32_t value, int bytes)
{
    for (int n = 0; n < bytes; ++n)
        out += static_cast<char>((value >> (8 * n)) & 0xFFu);
}

// A zip of the parts, each stored as it is.
std::string storedZip(const std::vector<std::pair<std::string, std::string>> &parts)
{
    std::string zip;
    std::string directory;
    for (const auto &[name, bytes] : parts) {
        const auto offset = static_cast<std::uint32_t>(zip.size());
        const std::uint32_t crc = crc32Of(bytes);
        const auto size = static_cast<std::uint32_t>(bytes.size());
        const auto nameLength = static_cast<std::uint32_t>(name.size());
        putLittle(zip, 0x04034b50u, 4);
        putLittle(zip, 20, 2); // version needed
        putLittle(zip, 0, 2);  // flags
        putLittle(zip, 0, 2);  // stored
        putLittle(zip, 0, 4);  // time and date
        putLittle(zip, crc, 4);
        putLittle(zip, size, 4);
        putLittle(zip, size, 4);
        putLittle(zip, nameLength, 2);
        putLittle(zip, 0, 2);
        zip += name;
        zip += bytes;
        putLittle(directory, 0x02014b50u, 4);
        putLittle(directory, 20, 2);
        putLittle(directory, 20, 2);
        putLittle(directory, 0, 2);
        putLittle(directory, 0, 2);
        putLittle(directory, 0, 4);
        putLittle(directory, crc, 4);
        putLittle(directory, size, 4);
        putLittle(directory, size, 4);
        putLittle(directory, nameLength, 2);
        putLittle(directory, 0, 2); // extra
        putLittle(directory, 0, 2); // comment
        putLittle(directory, 0, 2); // disk
        putLittle(directory, 0, 2); // internal attributes
        putLittle(directory, 0, 4); // external attributes
        putLittle(directory, offset, 4);
        directory += name;
    }
    const auto directoryAt = static_cast<std::uint32_t>(zip.size());
    zip += directory;
    putLittle(zip, 0x06054b50u, 4);
    putLittle(zip, 0, 4);
    putLittle(zip, static_cast<std::uint32_t>(parts.size()), 2);
    putLittle(zip, static_cast<std::uint32_t>(parts.size()), 2);
    putLittle(zip, static_cast<std::uint32_t>(directory.size()), 4);
    putLittle(zip, directoryAt, 4);
    putLittle(zip, 0, 2);
    return zip;
}

// ---- Damaged parts. liborcus's XML parser takes well-formed XML for granted: on a part cut
// short or with a byte gone wrong it can stop the whole program on one of its assertions
// instead of saying the file is broken. So liborcus is never handed the file itself: every part
// is read here first, each XML part is checked with expat, and liborcus reads a copy that
// holds the checked parts alone.

// The parts of a zip, by name, in the order of its directory.
using Parts = std::vector<std::pair<std::string, std::string>>;

// The name of a part as it may be shown: a damaged name holds any byte, so what is not printable
// ASCII shows as '?'.
std::string shownName(std::string_view name)
{
    std::string shown(name.substr(0, 200));
    for (char &c : shown) {
        if (c < 0x20 || c > 0x7E)
            c = '?';
    }
    return shown.empty() ? std::string("(no name)") : shown;
}

// Whether the part is meant to be XML: liborcus reads such parts alone.
bool isXmlPartName(std::string_view name)
{
    return name.ends_with(".xml") || name.ends_with(".rels");
}

// The namespace of ODS styles, as expat names an element of it: the namespace, a line break,
// the local name.
constexpr std::string_view kStyleNamespace = "urn:oasis:names:tc:opendocument:xmlns:style:1.0\n";
// The namespace of ODS number formats.
constexpr std::string_view kNumberNamespace =
    "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\n";

// The most digits a number format of a price sheet may ask for: liborcus writes out each digit
// a format asks for, so that "-1" or "2000000000" would take all the memory there is.
constexpr int kMaximumFormatDigits = 255;

// Whether the attribute of an ODS number format is a count of digits that is out of reason.
bool isUnreasonableDigitCount(std::string_view attribute, std::string_view value)
{
    if (!attribute.starts_with(kNumberNamespace))
        return false;
    const std::string_view local = attribute.substr(kNumberNamespace.size());
    if (!local.ends_with("-places") && !local.ends_with("-digits"))
        return false;
    int digits = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), digits);
    return error != std::errc() || end != value.data() + value.size() || digits < 0 ||
           digits > kMaximumFormatDigits;
}

// What is wrong with the part as XML, none when it is well-formed. It is read as UTF-8
// whatever it declares, as liborcus reads it, and a document type is refused: no spreadsheet
// writer puts one in, and its entities are how a small file asks for a great deal of memory.
//
// liborcus also takes for granted that the column and row properties of an ODS style stand in
// a style of columns or of rows, and stops the program (or reads memory it has not got) on any
// other, and that a number format asks for a sensible count of digits: such styles are refused
// too.
std::optional<std::string> xmlFault(std::string_view part)
{
    // Of each open element: whether it is a style of columns, of rows, or anything else.
    enum class Open : unsigned char { Other, ColumnStyle, RowStyle };
    struct Check
    {
        XML_Parser parser = nullptr;
        std::optional<std::string> fault;
        std::vector<Open> open;
    };
    const auto free = [](XML_Parser parser) { XML_ParserFree(parser); };
    const std::unique_ptr<XML_ParserStruct, decltype(free)> parser(
        XML_ParserCreateNS("UTF-8", '\n'), free);
    if (parser == nullptr)
        throw std::bad_alloc();
    Check check{parser.get(), std::nullopt, {}};
    XML_SetUserData(parser.get(), &check);
    XML_SetStartDoctypeDeclHandler(
        parser.get(), [](void *data, const XML_Char *, const XML_Char *, const XML_Char *, int) {
            auto &found = *static_cast<Check *>(data);
            found.fault = "it declares a document type";
            XML_StopParser(found.parser, XML_FALSE);
        });
    XML_SetElementHandler(
        parser.get(),
        [](void *data, const XML_Char *name, const XML_Char **attributes) {
            auto &found = *static_cast<Check *>(data);
            const std::string_view element(name);
            for (const XML_Char **at = attributes; *at != nullptr; at += 2) {
                if (isUnreasonableDigitCount(at[0], at[1])) {
                    const std::string_view value(at[1]);
                    found.fault = "a number format at line " +
                                  dulo::formatCount(static_cast<std::int64_t>(
                                      XML_GetCurrentLineNumber(found.parser))) +
                                  " asks for \"" +
                                  (value.empty() ? std::string() : shownName(value.substr(0, 20))) +
                                  "\" digits";
                    XML_StopParser(found.parser, XML_FALSE);
                    return;
                }
            }
            Open kind = Open::Other;
            if (element.starts_with(kStyleNamespace)) {
                const std::string_view local = element.substr(kStyleNamespace.size());
                if (local == "style") {
                    for (const XML_Char **at = attributes; *at != nullptr; at += 2) {
                        const std::string_view attribute(at[0]);
                        if (attribute.starts_with(kStyleNamespace) &&
                            attribute.substr(kStyleNamespace.size()) == "family") {
                            const std::string_view family(at[1]);
                            kind = family == "table-column" ? Open::ColumnStyle
                                   : family == "table-row"  ? Open::RowStyle
                                                            : Open::Other;
                        }
                    }
                } else if (local == "table-column-properties" || local == "table-row-properties") {
                    const Open wanted =
                        local == "table-row-properties" ? Open::RowStyle : Open::ColumnStyle;
                    if (found.open.empty() || found.open.back() != wanted) {
                        found.fault =
                            std::string("the ") + (wanted == Open::RowStyle ? "row" : "column") +
                            " properties at line " +
                            dulo::formatCount(
                                static_cast<std::int64_t>(XML_GetCurrentLineNumber(found.parser))) +
                            " stand outside a style of " +
                            (wanted == Open::RowStyle ? "rows" : "columns");
                        XML_StopParser(found.parser, XML_FALSE);
                        return;
                    }
                }
            }
            found.open.push_back(kind);
        },
        [](void *data, const XML_Char *) {
            auto &found = *static_cast<Check *>(data);
            if (!found.open.empty())
                found.open.pop_back();
        });
    // expat takes its bytes in pieces whose length is an int.
    constexpr std::size_t kPiece = 1 << 20;
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(kPiece, part.size() - at);
        const bool last = at + length == part.size();
        if (XML_Parse(parser.get(), part.data() + at, static_cast<int>(length),
                      last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            if (check.fault)
                return check.fault;
            return "not well-formed XML (" +
                   std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + " at line " +
                   dulo::formatCount(
                       static_cast<std::int64_t>(XML_GetCurrentLineNumber(parser.get()))) +
                   ")";
        }
        at += length;
    } while (at < part.size());
    return std::nullopt;
}

// Every part of the zip, unpacked. An XML part that is not well-formed stops the file as damaged;
// another part that is not XML (a picture, printer settings, a drawing of an older kind) is left
// out, as liborcus reads none of them.
Parts unpackParts(std::string_view zip)
{
    orcus::zip_archive_stream_blob stream(reinterpret_cast<const std::uint8_t *>(zip.data()),
                                          zip.size());
    orcus::zip_archive archive(&stream);
    archive.load();
    Parts parts;
    for (std::size_t n = 0; n < archive.get_file_entry_count(); ++n) {
        const std::string name(archive.get_file_entry_name(n));
        std::vector<unsigned char> buffer;
        if (!archive.read_file_entry(name, buffer))
            throw Refusal{"the file is damaged (its part " + shownName(name) +
                          " cannot be unpacked)"};
        // liborcus ends what it unpacks with a NUL of its own.
        if (!buffer.empty() && buffer.back() == 0)
            buffer.pop_back();
        std::string part(buffer.begin(), buffer.end());
        buffer = {};
        if (const std::optional<std::string> fault = xmlFault(part)) {
            if (isXmlPartName(name))
                throw Refusal{"the file is damaged (its part " + shownName(name) + ": " + *fault +
                              ")"};
            continue;
        }
        parts.emplace_back(name, std::move(part));
    }
    return parts;
}

// The type and target of each relationship of a relationships part, which is well-formed.
std::vector<std::pair<std::string, std::string>> relationshipsOf(std::string_view rels)
{
    using Found = std::vector<std::pair<std::string, std::string>>;
    Found found;
    const auto free = [](XML_Parser parser) { XML_ParserFree(parser); };
    const std::unique_ptr<XML_ParserStruct, decltype(free)> parser(
        XML_ParserCreateNS("UTF-8", '\n'), free);
    if (parser == nullptr)
        throw std::bad_alloc();
    XML_SetUserData(parser.get(), &found);
    XML_SetStartElementHandler(
        parser.get(), [](void *data, const XML_Char *name, const XML_Char **attributes) {
            if (!std::string_view(name).ends_with("\nRelationship"))
                return;
            std::string type, target;
            for (const XML_Char **at = attributes; *at != nullptr; at += 2) {
                if (std::string_view(at[0]) == "Type")
                    type = at[1];
                else if (std::string_view(at[0]) == "Target")
                    target = at[1];
            }
            static_cast<Found *>(data)->emplace_back(std::move(type), std::move(target));
        });
    XML_Parse(parser.get(), rels.data(),
              static_cast<int>(std::min<std::size_t>(rels.size(), 1 << 30)), XML_TRUE);
    return found;
}

// liborcus follows a relationship to a workbook and one to a sheet wherever it stands, and a
// sheet reached from another sheet's relationships stops the program (or reads memory it has
// not got): the workbook may be named by the package alone, and the sheets by the workbook.
void checkRelationships(const Parts &parts)
{
    const auto isType = [](std::string_view type, std::string_view kind) {
        return type.ends_with(kind) && type.size() > kind.size() &&
               type[type.size() - kind.size() - 1] == '/';
    };
    // The relationships parts of the workbooks the package names.
    std::vector<std::string> workbookRels;
    for (const auto &[name, part] : parts) {
        if (name != "_rels/.rels")
            continue;
        for (const auto &[type, target] : relationshipsOf(part)) {
            if (!isType(type, "officeDocument"))
                continue;
            std::string_view workbook = target;
            while (workbook.starts_with('/'))
                workbook.remove_prefix(1);
            const std::size_t slash = workbook.rfind('/');
            const std::size_t file = slash == std::string_view::npos ? 0 : slash + 1;
            workbookRels.push_back(std::string(workbook.substr(0, file)) + "_rels/" +
                                   std::string(workbook.substr(file)) + ".rels");
        }
    }
    for (const auto &[name, part] : parts) {
        if (!name.ends_with(".rels"))
            continue;
        const bool ofPackage = name == "_rels/.rels";
        const bool ofWorkbook =
            std::find(workbookRels.begin(), workbookRels.end(), name) != workbookRels.end();
        for (const auto &[type, target] : relationshipsOf(part)) {
            if (isType(type, "officeDocument") && !ofPackage)
                throw Refusal{"the file is damaged (its part " + shownName(name) +
                              " names a workbook, which only the package may)"};
            if (isType(type, "worksheet") && !ofWorkbook)
                throw Refusal{"the file is damaged (its part " + shownName(name) +
                              " names a sheet, which only the workbook may)"};
        }
    }
}

// The parts as mended for liborcus, checked once more: the mending works on the text of the
// parts, and liborcus must not be handed what it made of a part it could not follow.
void checkMendedParts(const Parts &parts)
{
    for (const auto &[name, part] : parts) {
        if (xmlFault(part))
            throw Refusal{"the file cannot be read (its part " + shownName(name) +
                          " is written in a way this reader cannot follow)"};
    }
}

// The relationships of a part in `folder` ("xl/") with every Target="/..." made relative to it.
std::string withRelativeTargets(std::string_view rels, std::string_view folder)
{
    std::string out;
    std::size_t at = 0;
    static constexpr std::string_view kTarget = "Target=\"/";
    std::size_t found = 0;
    while ((found = rels.find(kTarget, at)) != std::string_view::npos) {
        out.append(rels.substr(at, found - at));
        out += "Target=\"";
        std::string_view target = rels.substr(found + kTarget.size());
        target = target.substr(0, target.find('"'));
        if (target.starts_with(folder)) {
            target.remove_prefix(folder.size());
        } else {
            for (const char c : folder) {
                if (c == '/')
                    out += "../";
            }
        }
        out.append(target);
        at = found + kTarget.size() + target.size() +
             (rels.substr(found + kTarget.size()).starts_with(folder) ? folder.size() : 0);
    }
    out.append(rels.substr(at));
    return out;
}

// ---- Inline strings. liborcus reads the texts of a sheet from the shared strings alone, and
// many writers (openpyxl among them) put each text into its cell instead (t="inlineStr"), so
// those cells would read as empty. The copy handed over holds each such text in the shared
// strings, its cell pointing to it, as a spreadsheet program would save it.

// liborcus reads a number's digits to a double that can be a bit off in the last place
// (1.0999999999999999 reads as 1.1), so that a price list would not come back as it was saved.
// The copy hands each number cell over as a shared string of its digits behind this mark, which
// no sheet's text begins with (a character of the private use area, then a word of ours), and
// the sheet reads the digits itself.
constexpr std::string_view kNumberMark = "\xEF\xA3\xBF#dulo-number#";

// The texts of the shared strings part and how many it holds.
struct SharedStringsPart
{
    std::string added; // <si> elements to go before </sst>
    std::size_t count = 0;
};

// The sheet's inline strings moved into `shared`; the sheet as it was when it has none.
std::string withSharedStrings(std::string_view sheet, SharedStringsPart &shared)
{
    std::string out;
    out.reserve(sheet.size());
    std::size_t at = 0;
    while (true) {
        const std::size_t cell = sheet.find("<c ", at);
        if (cell == std::string_view::npos)
            break;
        const std::size_t tagEnd = sheet.find('>', cell);
        if (tagEnd == std::string_view::npos)
            break;
        const std::string_view tag = sheet.substr(cell, tagEnd - cell);
        const std::size_t type = tag.find("t=\"inlineStr\"");
        if (type == std::string_view::npos && !tag.ends_with("/")) {
            // A number cell: no type, or "n", and its value alone.
            const auto kind = attribute(tag, "t");
            const std::size_t close = sheet.find("</c>", tagEnd);
            if ((!kind || *kind == "n") && close != std::string_view::npos) {
                const std::string_view body = sheet.substr(tagEnd + 1, close - tagEnd - 1);
                if (body.starts_with("<v>") && body.ends_with("</v>") &&
                    body.find('<', 3) == body.size() - 4) {
                    out.append(sheet.substr(at, cell - at));
                    if (kind) {
                        const std::size_t t = tag.find(" t=");
                        out.append(tag.substr(0, t));
                        out.append(tag.substr(t + 6));
                    } else {
                        out.append(tag);
                    }
                    out += " t=\"s\"><v>" + std::to_string(shared.count) + "</v></c>";
                    shared.added += "<si><t>";
                    shared.added += kNumberMark;
                    shared.added.append(body.substr(3, body.size() - 7));
                    shared.added += "</t></si>";
                    ++shared.count;
                    at = close + 4;
                    continue;
                }
            }
        }
        if (type == std::string_view::npos || tag.ends_with("/")) {
            out.append(sheet.substr(at, tagEnd + 1 - at));
            at = tagEnd + 1;
            continue;
        }
        const std::size_t close = sheet.find("</c>", tagEnd);
        if (close == std::string_view::npos)
            break;
        const std::string_view body = sheet.substr(tagEnd + 1, close - tagEnd - 1);
        // The text is that of every <t> of the cell but the phonetic ones, as written (XML
        // escapes and all).
        std::string text;
        std::size_t t = 0;
        while ((t = body.find("<t", t)) != std::string_view::npos) {
            const std::size_t open = body.find('>', t);
            if (open == std::string_view::npos)
                break;
            const char after = t + 2 < body.size() ? body[t + 2] : '>';
            const bool isText = after == '>' || after == ' ';
            const bool phonetic = body.rfind("<rPh", t) != std::string_view::npos &&
                                  body.rfind("<rPh", t) > body.rfind("</rPh>", t);
            if (!isText || body[open - 1] == '/') {
                t = open;
                continue;
            }
            const std::size_t end = body.find("</t>", open);
            if (end == std::string_view::npos)
                break;
            if (!phonetic)
                text.append(body.substr(open + 1, end - open - 1));
            t = end + 4;
        }
        out.append(sheet.substr(at, cell - at));
        out.append(tag.substr(0, type));
        out += "t=\"s\"";
        out.append(tag.substr(type + 13));
        out += "><v>" + std::to_string(shared.count) + "</v></c>";
        shared.added += "<si><t xml:space=\"preserve\">" + text + "</t></si>";
        ++shared.count;
        at = close + 4;
    }
    out.append(sheet.substr(at));
    return out;
}

// How many <si> elements a shared strings part holds.
std::size_t countSharedStrings(std::string_view part)
{
    std::size_t count = 0;
    std::size_t at = 0;
    while ((at = part.find("<si", at)) != std::string_view::npos) {
        const char after = at + 3 < part.size() ? part[at + 3] : ' ';
        if (after == '>' || after == ' ' || after == '/')
            ++count;
        at += 3;
    }
    return count;
}

// The parts of an XLSX file as liborcus can read them: relative part names, and the inline
// strings and numbers in the shared strings, where they need it.
void withPartsFound(Parts &parts)
{
    for (auto &[name, part] : parts) {
        if (name.ends_with(".rels") && part.find("Target=\"/") != std::string::npos) {
            // "xl/_rels/workbook.xml.rels" speaks for the parts of "xl/".
            const std::string folder = name.substr(0, name.rfind("_rels/"));
            part = withRelativeTargets(part, folder);
        }
    }
    const auto find = [&parts](std::string_view name) -> std::string * {
        for (auto &[partName, part] : parts) {
            if (partName == name)
                return &part;
        }
        return nullptr;
    };
    std::string *sharedPart = find("xl/sharedStrings.xml");
    std::string *rels = find("xl/_rels/workbook.xml.rels");
    std::string *types = find("[Content_Types].xml");
    // Where the strings cannot be added to, the sheets stay as they are.
    const std::size_t sstEnd =
        sharedPart != nullptr ? sharedPart->rfind("</sst>") : std::string::npos;
    const std::size_t relsEnd =
        rels != nullptr ? rels->rfind("</Relationships>") : std::string::npos;
    const std::size_t typesEnd = types != nullptr ? types->rfind("</Types>") : std::string::npos;
    if (sharedPart != nullptr ? sstEnd == std::string::npos
                              : relsEnd == std::string::npos || typesEnd == std::string::npos)
        return;
    SharedStringsPart shared;
    shared.count = sharedPart != nullptr ? countSharedStrings(*sharedPart) : 0;
    const std::size_t before = shared.count;
    for (auto &[name, part] : parts) {
        if (name.starts_with("xl/worksheets/") && name.ends_with(".xml"))
            part = withSharedStrings(part, shared);
    }
    if (shared.count != before) {
        if (sharedPart != nullptr) {
            sharedPart->insert(sstEnd, shared.added);
        } else {
            rels->insert(relsEnd, "<Relationship Id=\"duloSharedStrings\" "
                                  "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                  "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>");
            types->insert(typesEnd, "<Override PartName=\"/xl/sharedStrings.xml\" "
                                    "ContentType=\"application/vnd.openxmlformats-officedocument."
                                    "spreadsheetml.sharedStrings+xml\"/>");
            parts.emplace_back("xl/sharedStrings.xml",
                               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                               "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
                               "2006/main\">" +
                                   shared.added + "</sst>");
        }
    }
}

// liborcus passes over the covered cells of an ODS table (the cells under a merged one), so
// that the cells after them would move one column to the left. The copy handed over has each
// covered cell as an empty cell.
void withCoveredCellsShown(Parts &parts)
{
    for (auto &[name, part] : parts) {
        if (name == "content.xml" && part.find("table:covered-table-cell") != std::string::npos) {
            std::string shown;
            shown.reserve(part.size());
            static constexpr std::string_view kCovered = "table:covered-table-cell";
            std::size_t at = 0;
            std::size_t found = 0;
            while ((found = part.find(kCovered, at)) != std::string::npos) {
                shown.append(part, at, found - at);
                shown += "table:table-cell";
                at = found + kCovered.size();
            }
            shown.append(part, at, std::string::npos);
            part = std::move(shown);
        }
    }
}

// Cell addresses of formulas and merged ranges ("A1", "$B$2", "Prices!C3", ODS's "[.A1]"), as
// liborcus asks for them; the sheet is left out, as no formula is worked out.
class References final : public iface::import_reference_resolver
{
public:
    orcus::spreadsheet::src_address_t resolve_address(std::string_view address) override
    {
        std::string_view text = address;
        while (!text.empty() && (text.front() == '[' || text.front() == '.'))
            text.remove_prefix(1);
        while (!text.empty() && text.back() == ']')
            text.remove_suffix(1);
        if (const std::size_t mark = text.find_last_of("!."); mark != std::string_view::npos)
            text.remove_prefix(mark + 1);
        std::size_t at = 0;
        if (at < text.size() && text[at] == '$')
            ++at;
        const std::size_t letters = at;
        while (at < text.size() &&
               ((text[at] >= 'A' && text[at] <= 'Z') || (text[at] >= 'a' && text[at] <= 'z')))
            ++at;
        const std::int32_t column = getColumnWithName(text.substr(letters, at - letters));
        if (at < text.size() && text[at] == '$')
            ++at;
        std::int64_t row = 0;
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), row);
        if (column < 0 || error != std::errc() || end != text.data() + text.size() || row < 1 ||
            row > 1048576)
            throw orcus::invalid_arg_error("not a cell address: " + std::string(address));
        return {0, static_cast<row_t>(row - 1), column};
    }
    orcus::spreadsheet::src_range_t resolve_range(std::string_view range) override
    {
        const std::size_t colon = range.find(':');
        if (colon == std::string_view::npos) {
            const auto cell = resolve_address(range);
            return {cell, cell};
        }
        return {resolve_address(range.substr(0, colon)), resolve_address(range.substr(colon + 1))};
    }
};

class Styles;

// One sheet as liborcus hands it over, cell by cell.
class SheetImport final : public iface::import_sheet,
                          private iface::import_sheet_properties,
                          private iface::import_formula,
                          private iface::import_array_formula
{
public:
    SheetImport(SheetTable &sheet, std::int64_t &cells) : m_sheet(sheet), m_cells(cells) {}

    // The cells with a format that may show a day, and the merged ranges, once the file is read.
    void finish(const std::vector<bool> &dateFormats);

    iface::import_sheet_properties *get_sheet_properties() override { return this; }
    iface::import_formula *get_formula() override { return this; }
    iface::import_array_formula *get_array_formula() override { return this; }

    void set_auto(row_t row, col_t col, std::string_view s) override
    {
        if (SheetCell *cell = slot(row, col)) {
            cell->kind = s.empty() ? CellKind::Empty : CellKind::Text;
            cell->text = s;
        }
    }
    void set_string(row_t row, col_t col, orcus::spreadsheet::string_id_t id) override;
    void set_value(row_t row, col_t col, double value) override
    {
        if (SheetCell *cell = slot(row, col)) {
            cell->kind = CellKind::Number;
            cell->number = value;
        }
    }
    void set_bool(row_t row, col_t col, bool value) override
    {
        if (SheetCell *cell = slot(row, col)) {
            cell->kind = CellKind::Boolean;
            cell->number = value ? 1.0 : 0.0;
        }
    }
    void set_date_time(row_t row, col_t col, int year, int month, int day, int hour, int minute,
                       double second) override
    {
        if (SheetCell *cell = slot(row, col)) {
            cell->kind = CellKind::Date;
            cell->number = serialOfDate(year, month, day, hour, minute, second);
        }
    }
    void set_format(row_t row, col_t col, std::size_t xf) override
    {
        if (xf != 0 && row >= 0 && col >= 0 && row < kMaximumRows)
            m_formats.emplace_back(row, col, xf);
    }
    void set_format(row_t rowStart, col_t colStart, row_t rowEnd, col_t colEnd,
                    std::size_t xf) override
    {
        // Whole columns and rows of a format come this way; only the cells that hold values
        // matter, so the range is kept as it is.
        if (xf != 0)
            m_formatRanges.push_back({rowStart, colStart, rowEnd, colEnd, xf});
    }
    void fill_down_cells(row_t row, col_t col, row_t size) override
    {
        SheetCell *source = slot(row, col);
        if (source == nullptr)
            return;
        const SheetCell copy = *source;
        for (row_t n = 1; n <= size && row + n < kMaximumRows; ++n) {
            if (SheetCell *cell = slot(row + n, col))
                *cell = copy;
        }
    }
    orcus::spreadsheet::range_size_t get_sheet_size() const override { return {1048576, 16384}; }

    void setStrings(const std::vector<std::string> *strings) { m_strings = strings; }

private:
    // import_sheet_properties
    void set_column_width(col_t, double, orcus::length_unit_t) override {}
    void set_column_hidden(col_t, bool) override {}
    void set_row_height(row_t, double, orcus::length_unit_t) override {}
    void set_row_hidden(row_t, bool) override {}
    void set_merge_cell_range(const orcus::spreadsheet::range_t &range) override
    {
        ++m_sheet.mergedRanges;
        m_merged.push_back(range);
    }

    // import_formula: the formula's text is not kept, its cached value is.
    void set_position(row_t row, col_t col) override
    {
        m_formulaRow = row;
        m_formulaColumn = col;
        m_cached = SheetCell();
    }
    void set_formula(orcus::spreadsheet::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(std::size_t) override {}
    void set_result_string(std::string_view value) override
    {
        m_cached.cached = CellKind::Text;
        m_cached.text = value;
    }
    void set_result_value(double value) override
    {
        // An empty <v/> of a formula reads as NaN: no value was saved.
        m_cached.cached = std::isnan(value) ? CellKind::Empty : CellKind::Number;
        m_cached.number = std::isnan(value) ? 0.0 : value;
    }
    void set_result_bool(bool value) override
    {
        m_cached.cached = CellKind::Boolean;
        m_cached.number = value ? 1.0 : 0.0;
    }
    void set_result_empty() override { m_cached.cached = CellKind::Empty; }
    void commit() override
    {
        if (SheetCell *cell = slot(m_formulaRow, m_formulaColumn)) {
            m_cached.kind = CellKind::Formula;
            *cell = std::move(m_cached);
        }
        m_cached = SheetCell();
    }

    // import_array_formula: each cell of the range gets its own cached value.
    void set_range(const orcus::spreadsheet::range_t &) override {}
    void set_result_string(row_t row, col_t col, std::string_view value) override
    {
        if (SheetCell *cell = slot(row, col)) {
            *cell = SheetCell();
            cell->kind = CellKind::Formula;
            cell->cached = CellKind::Text;
            cell->text = value;
        }
    }
    void set_result_value(row_t row, col_t col, double value) override
    {
        if (SheetCell *cell = slot(row, col)) {
            *cell = SheetCell();
            cell->kind = CellKind::Formula;
            cell->cached = std::isnan(value) ? CellKind::Empty : CellKind::Number;
            cell->number = std::isnan(value) ? 0.0 : value;
        }
    }
    void set_result_bool(row_t row, col_t col, bool value) override
    {
        if (SheetCell *cell = slot(row, col)) {
            *cell = SheetCell();
            cell->kind = CellKind::Formula;
            cell->cached = CellKind::Boolean;
            cell->number = value ? 1.0 : 0.0;
        }
    }
    void set_result_empty(row_t row, col_t col) override
    {
        if (SheetCell *cell = slot(row, col)) {
            *cell = SheetCell();
            cell->kind = CellKind::Formula;
        }
    }

    // The cell at (row, column), made room for; null past the row limit, where the sheet is
    // only marked.
    SheetCell *slot(row_t row, col_t col)
    {
        if (row < 0 || col < 0 || col >= 16384)
            return nullptr;
        if (row >= kMaximumRows) {
            m_sheet.tooManyRows = true;
            return nullptr;
        }
        if (static_cast<std::size_t>(row) >= m_sheet.rows.size())
            m_sheet.rows.resize(static_cast<std::size_t>(row) + 1);
        std::vector<SheetCell> &cells = m_sheet.rows[static_cast<std::size_t>(row)];
        if (static_cast<std::size_t>(col) >= cells.size()) {
            m_cells += static_cast<std::int64_t>(col) + 1 - static_cast<std::int64_t>(cells.size());
            if (m_cells > kMaximumCells)
                throw Refusal{"the file holds more than " + dulo::formatCount(kMaximumCells) +
                              " cells"};
            cells.resize(static_cast<std::size_t>(col) + 1);
        }
        return &cells[static_cast<std::size_t>(col)];
    }

    struct FormatRange
    {
        row_t rowStart;
        col_t colStart;
        row_t rowEnd;
        col_t colEnd;
        std::size_t xf;
    };

    SheetTable &m_sheet;
    std::int64_t &m_cells;
    const std::vector<std::string> *m_strings = nullptr;
    std::vector<std::tuple<row_t, col_t, std::size_t>> m_formats;
    std::vector<FormatRange> m_formatRanges;
    std::vector<orcus::spreadsheet::range_t> m_merged;
    row_t m_formulaRow = -1;
    col_t m_formulaColumn = -1;
    SheetCell m_cached;
};

// A number cell becomes a day where its format shows days.
void markDate(SheetCell &cell)
{
    if (cell.kind == CellKind::Number)
        cell.kind = CellKind::Date;
    else if (cell.kind == CellKind::Formula && cell.cached == CellKind::Number)
        cell.cached = CellKind::Date;
}

void SheetImport::finish(const std::vector<bool> &dateFormats)
{
    const auto isDate = [&](std::size_t xf) { return xf < dateFormats.size() && dateFormats[xf]; };
    for (const auto &[row, col, xf] : m_formats) {
        if (!isDate(xf) || static_cast<std::size_t>(row) >= m_sheet.rows.size())
            continue;
        std::vector<SheetCell> &cells = m_sheet.rows[static_cast<std::size_t>(row)];
        if (static_cast<std::size_t>(col) < cells.size())
            markDate(cells[static_cast<std::size_t>(col)]);
    }
    for (const FormatRange &range : m_formatRanges) {
        if (!isDate(range.xf))
            continue;
        const std::size_t lastRow =
            std::min<std::size_t>(m_sheet.rows.size(), static_cast<std::size_t>(range.rowEnd) + 1);
        for (std::size_t row = static_cast<std::size_t>(std::max(range.rowStart, 0)); row < lastRow;
             ++row) {
            std::vector<SheetCell> &cells = m_sheet.rows[row];
            const std::size_t lastColumn =
                std::min<std::size_t>(cells.size(), static_cast<std::size_t>(range.colEnd) + 1);
            for (std::size_t col = static_cast<std::size_t>(std::max(range.colStart, 0));
                 col < lastColumn; ++col)
                markDate(cells[col]);
        }
    }
    m_formats.clear();
    m_formatRanges.clear();

    // Each cell of a merged range shows the value of its top left corner, within the rows and
    // columns the sheet has.
    std::size_t widest = 0;
    for (const auto &cells : m_sheet.rows)
        widest = std::max(widest, cells.size());
    for (const orcus::spreadsheet::range_t &range : m_merged) {
        const SheetCell corner = m_sheet.cell(range.first.row, range.first.column);
        if (corner.kind == CellKind::Empty)
            continue;
        const row_t lastRow = std::min<row_t>(
            range.last.row,
            static_cast<row_t>(std::min<std::size_t>(m_sheet.rows.size(), kMaximumRows)) - 1);
        const col_t lastColumn = std::min<col_t>(range.last.column, static_cast<col_t>(widest) - 1);
        for (row_t row = std::max(range.first.row, 0); row <= lastRow; ++row) {
            for (col_t col = std::max(range.first.column, 0); col <= lastColumn; ++col) {
                if (row == range.first.row && col == range.first.column)
                    continue;
                if (SheetCell *cell = slot(row, col)) {
                    *cell = corner;
                    cell->mergedCopy = true;
                }
            }
        }
    }
    m_merged.clear();
}

// The shared strings of an XLSX file, by their index.
class SharedStrings final : public iface::import_shared_strings
{
public:
    std::size_t append(std::string_view s) override
    {
        m_strings.emplace_back(s);
        return m_strings.size() - 1;
    }
    std::size_t add(std::string_view s) override { return append(s); }
    void set_segment_font(std::size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                                orcus::spreadsheet::color_elem_t,
                                orcus::spreadsheet::color_elem_t) override
    {
    }
    void append_segment(std::string_view s) override { m_segments += s; }
    std::size_t commit_segments() override
    {
        m_strings.push_back(std::move(m_segments));
        m_segments.clear();
        return m_strings.size() - 1;
    }

    const std::vector<std::string> &strings() const { return m_strings; }

private:
    std::vector<std::string> m_strings;
    std::string m_segments;
};

void SheetImport::set_string(row_t row, col_t col, orcus::spreadsheet::string_id_t id)
{
    if (m_strings == nullptr || id >= m_strings->size())
        return;
    const std::string_view text = (*m_strings)[id];
    if (text.starts_with(kNumberMark)) {
        const std::string_view digits = text.substr(kNumberMark.size());
        double value = 0.0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error == std::errc() && end == digits.data() + digits.size())
            set_value(row, col, value);
        else
            set_auto(row, col, digits);
        return;
    }
    set_auto(row, col, text);
}

// The number formats of the cell formats, to tell days from numbers; the rest of the styles
// is of no matter to a price.
class Styles final : public iface::import_styles
{
public:
    // Whether each cell format (by its index) shows days.
    std::vector<bool> dateFormats() const
    {
        std::vector<bool> dates;
        for (const std::size_t format : m_xfFormats) {
            const auto code = m_codes.find(format);
            dates.push_back(code != m_codes.end() ? isDateFormatCode(code->second)
                                                  : isBuiltInDateFormat(format));
        }
        return dates;
    }

private:
    using color = orcus::spreadsheet::color_elem_t;
    void set_font_count(std::size_t) override {}
    void set_font_bold(bool) override {}
    void set_font_italic(bool) override {}
    void set_font_name(std::string_view) override {}
    void set_font_size(double) override {}
    void set_font_underline(orcus::spreadsheet::underline_t) override {}
    void set_font_underline_width(orcus::spreadsheet::underline_width_t) override {}
    void set_font_underline_mode(orcus::spreadsheet::underline_mode_t) override {}
    void set_font_underline_type(orcus::spreadsheet::underline_type_t) override {}
    void set_font_underline_color(color, color, color, color) override {}
    void set_font_color(color, color, color, color) override {}
    void set_strikethrough_style(orcus::spreadsheet::strikethrough_style_t) override {}
    void set_strikethrough_type(orcus::spreadsheet::strikethrough_type_t) override {}
    void set_strikethrough_width(orcus::spreadsheet::strikethrough_width_t) override {}
    void set_strikethrough_text(orcus::spreadsheet::strikethrough_text_t) override {}
    std::size_t commit_font() override { return m_fonts++; }
    void set_fill_count(std::size_t) override {}
    void set_fill_pattern_type(orcus::spreadsheet::fill_pattern_t) override {}
    void set_fill_fg_color(color, color, color, color) override {}
    void set_fill_bg_color(color, color, color, color) override {}
    std::size_t commit_fill() override { return m_fills++; }
    void set_border_count(std::size_t) override {}
    void set_border_style(orcus::spreadsheet::border_direction_t,
                          orcus::spreadsheet::border_style_t) override
    {
    }
    void set_border_color(orcus::spreadsheet::border_direction_t, color, color, color,
                          color) override
    {
    }
    void set_border_width(orcus::spreadsheet::border_direction_t, double,
                          orcus::length_unit_t) override
    {
    }
    std::size_t commit_border() override { return m_borders++; }
    void set_cell_hidden(bool) override {}
    void set_cell_locked(bool) override {}
    void set_cell_print_content(bool) override {}
    void set_cell_formula_hidden(bool) override {}
    std::size_t commit_cell_protection() override { return m_protections++; }
    void set_number_format_count(std::size_t) override {}
    void set_number_format_identifier(std::size_t id) override { m_formatId = id; }
    void set_number_format_code(std::string_view s) override { m_formatCode = s; }
    std::size_t commit_number_format() override
    {
        // XLSX numbers its formats itself; ODS leaves them to be counted.
        const std::size_t id = m_formatId.value_or(m_formatCount);
        m_codes[id] = m_formatCode;
        m_formatId.reset();
        m_formatCode.clear();
        ++m_formatCount;
        return id;
    }
    void set_cell_xf_count(std::size_t) override {}
    void set_cell_style_xf_count(std::size_t) override {}
    void set_dxf_count(std::size_t) override {}
    void set_xf_font(std::size_t) override {}
    void set_xf_fill(std::size_t) override {}
    void set_xf_border(std::size_t) override {}
    void set_xf_protection(std::size_t) override {}
    void set_xf_number_format(std::size_t index) override { m_xfFormat = index; }
    void set_xf_style_xf(std::size_t) override {}
    void set_xf_apply_alignment(bool) override {}
    void set_xf_horizontal_alignment(orcus::spreadsheet::hor_alignment_t) override {}
    void set_xf_vertical_alignment(orcus::spreadsheet::ver_alignment_t) override {}
    std::size_t commit_cell_xf() override
    {
        m_xfFormats.push_back(m_xfFormat);
        m_xfFormat = 0;
        return m_xfFormats.size() - 1;
    }
    std::size_t commit_cell_style_xf() override
    {
        m_xfFormat = 0;
        return m_styleXfs++;
    }
    std::size_t commit_dxf() override
    {
        m_xfFormat = 0;
        return m_dxfs++;
    }
    void set_cell_style_count(std::size_t) override {}
    void set_cell_style_name(std::string_view) override {}
    void set_cell_style_xf(std::size_t) override {}
    void set_cell_style_builtin(std::size_t) override {}
    void set_cell_style_parent_name(std::string_view) override {}
    std::size_t commit_cell_style() override { return m_styles++; }

    std::map<std::size_t, std::string> m_codes;
    std::vector<std::size_t> m_xfFormats;
    std::optional<std::size_t> m_formatId;
    std::string m_formatCode;
    std::size_t m_formatCount = 0;
    std::size_t m_xfFormat = 0;
    std::size_t m_fonts = 0, m_fills = 0, m_borders = 0, m_protections = 0, m_styleXfs = 0,
                m_dxfs = 0, m_styles = 0;
};

// The whole file: its sheets in order, with the strings and styles they share.
class FileImport final : public iface::import_factory
{
public:
    explicit FileImport(SheetFile &file) : m_file(file) {}

    iface::import_shared_strings *get_shared_strings() override { return &m_strings; }
    iface::import_styles *get_styles() override { return &m_styles; }
    iface::import_reference_resolver *
    get_reference_resolver(orcus::spreadsheet::formula_ref_context_t) override
    {
        return &m_references;
    }

    iface::import_sheet *append_sheet(orcus::spreadsheet::sheet_t, std::string_view name) override
    {
        // A price sheet has a handful of sheets: more than a thousand is a file made to fill
        // the memory.
        if (m_sheets.size() >= 1000)
            throw Refusal{"the file has more than 1000 sheets"};
        SheetTable sheet;
        sheet.name = name;
        m_file.sheets.push_back(std::move(sheet));
        // The sheets' addresses change as the list grows: each import finds its own by index
        // once reading is done (see finish); until then it writes into its own table.
        m_tables.push_back(std::make_unique<SheetTable>());
        m_tables.back()->name = name;
        m_sheets.push_back(std::make_unique<SheetImport>(*m_tables.back(), m_cells));
        m_sheets.back()->setStrings(&m_strings.strings());
        return m_sheets.back().get();
    }
    iface::import_sheet *get_sheet(std::string_view name) override
    {
        for (std::size_t at = 0; at < m_tables.size(); ++at) {
            if (m_tables[at]->name == name)
                return m_sheets[at].get();
        }
        return nullptr;
    }
    iface::import_sheet *get_sheet(orcus::spreadsheet::sheet_t index) override
    {
        if (index < 0 || static_cast<std::size_t>(index) >= m_sheets.size())
            return nullptr;
        return m_sheets[static_cast<std::size_t>(index)].get();
    }
    void finalize() override {}

    // Dates marked and merged ranges filled, the sheets handed to the file.
    void finish()
    {
        const std::vector<bool> dates = m_styles.dateFormats();
        for (std::size_t at = 0; at < m_sheets.size(); ++at) {
            m_sheets[at]->finish(dates);
            SheetTable &table = *m_tables[at];
            if (table.tooManyRows)
                table.rows.clear();
            while (!table.rows.empty() && table.rows.back().empty())
                table.rows.pop_back();
            m_file.sheets[at] = std::move(table);
        }
    }

private:
    SheetFile &m_file;
    SharedStrings m_strings;
    Styles m_styles;
    References m_references;
    std::vector<std::unique_ptr<SheetTable>> m_tables;
    std::vector<std::unique_ptr<SheetImport>> m_sheets;
    std::int64_t m_cells = 0;
};

std::string describeError(const std::exception &error)
{
    std::string what = error.what();
    if (what.empty())
        what = "the file is broken";
    // liborcus's own words may hold bytes of the file: one line of plain text.
    for (char &c : what) {
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    }
    return what;
}

} // namespace

SheetReadResult readSheetBytes(std::string_view bytes)
{
    SheetReadResult result;
    if (static_cast<std::int64_t>(bytes.size()) > kMaximumFileSize) {
        result.error = "the file is larger than the " +
                       dulo::formatCount(kMaximumFileSize / (1024 * 1024)) +
                       " MiB a price sheet may be";
        return result;
    }
    if (bytes.starts_with(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))) {
        result.error = "the file is an old Excel workbook (.xls) or another Office file: save it "
                       "as .xlsx, .ods or .csv";
        return result;
    }
    const SheetFormat format = detectFormat(bytes, {});
    if (format == SheetFormat::Csv)
        return readCsv(bytes);

    result.file.format = format;
    if (std::string tooLarge = checkUnpackedSize(bytes); !tooLarge.empty()) {
        result.error = std::move(tooLarge);
        return result;
    }
    const char *kind = format == SheetFormat::Xlsx ? "XLSX" : "ODS";
    try {
        FileImport import(result.file);
        std::string copy;
        {
            Parts parts = unpackParts(bytes);
            // liborcus says so on the standard output, where dulo writes its tables.
            if (format == SheetFormat::Ods &&
                std::none_of(parts.begin(), parts.end(),
                             [](const auto &part) { return part.first == "content.xml"; }))
                throw Refusal{"the file is not a readable ODS spreadsheet: it has no part "
                              "content.xml, where the tables are"};
            if (format == SheetFormat::Xlsx) {
                checkRelationships(parts);
                withPartsFound(parts);
            } else {
                withCoveredCellsShown(parts);
            }
            checkMendedParts(parts);
            copy = storedZip(parts);
        }
        if (format == SheetFormat::Xlsx) {
            orcus::orcus_xlsx reader(&import);
            reader.read_stream(copy);
        } else {
            orcus::orcus_ods reader(&import);
            reader.read_stream(copy);
        }
        import.finish();
    } catch (const Refusal &refusal) {
        result.file.sheets.clear();
        result.error = refusal.why;
        return result;
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &error) {
        result.file.sheets.clear();
        result.error = std::string("the file is not a readable ") + kind +
                       " spreadsheet: " + describeError(error);
        return result;
    } catch (...) {
        result.file.sheets.clear();
        result.error = std::string("the file is not a readable ") + kind + " spreadsheet";
        return result;
    }
    if (result.file.sheets.empty()) {
        result.error =
            std::string("the file is not a readable ") + kind + " spreadsheet: it has no sheets";
        return result;
    }
    const std::vector<bool> hidden = hiddenSheets(bytes, format);
    for (std::size_t at = 0; at < result.file.sheets.size() && at < hidden.size(); ++at)
        result.file.sheets[at].hidden = hidden[at];
    return result;
}

SheetReadResult readSheetFile(const std::string &path)
{
    SheetReadResult result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "cannot open the file";
        return result;
    }
    std::string bytes;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (static_cast<std::int64_t>(bytes.size()) > kMaximumFileSize)
            break;
    }
    if (in.bad()) {
        result.error = "cannot read the file";
        return result;
    }
    return readSheetBytes(bytes);
}

} // namespace dulo::pricesheet
