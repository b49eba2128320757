#include "report/DULOCompanyDetails.h"

#include <string_view>

std::int32_t DULOCompanyDetails::getImageTypeWithBytes(const std::string &bytes)
{
    static constexpr std::string_view kPNG = "\x89PNG\r\n\x1a\n";
    if (bytes.compare(0, kPNG.size(), kPNG) == 0)
        return DULOImageType::PNG;
    // An SVG file starts with markup: skip a byte order mark and blanks, then look for the svg
    // element among the first few kilobytes (after the declaration, comments and doctype).
    std::string_view text = bytes;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || text[first] != '<')
        return DULOImageType::None;
    const std::string_view head = text.substr(first, 4096);
    const std::size_t svg = head.find("<svg");
    if (svg == std::string_view::npos)
        return DULOImageType::None;
    const std::size_t after = svg + 4;
    if (after < head.size() && head[after] != ' ' && head[after] != '>' && head[after] != '\n' &&
        head[after] != '\t' && head[after] != '\r')
        return DULOImageType::None;
    return DULOImageType::SVG;
}
