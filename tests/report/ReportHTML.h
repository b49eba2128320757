#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reads back what the report builder wrote: its page blocks, their titles and table cells, as
// a reader of the printed page sees them (entities and character references decoded). It
// knows only the plain shapes the builder writes, which is all the tests need.
namespace reporthtml {

// The text between open and close after from, or npos in found when there is none.
inline std::string between(std::string_view text, std::string_view open, std::string_view close,
                           std::size_t from = 0, std::size_t *end = nullptr)
{
    const std::size_t start = text.find(open, from);
    if (start == std::string_view::npos) {
        if (end)
            *end = std::string_view::npos;
        return {};
    }
    const std::size_t stop = text.find(close, start + open.size());
    if (end)
        *end = stop == std::string_view::npos ? stop : stop + close.size();
    return std::string(text.substr(start + open.size(), stop - start - open.size()));
}

inline void appendUTF8(std::string &out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Entities and character references back to UTF-8; "&nbsp;" reads as nothing (a spacer).
inline std::string decode(std::string_view html)
{
    std::string out;
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (html[i] != '&') {
            out += html[i];
            continue;
        }
        const std::size_t semicolon = html.find(';', i);
        const std::string_view entity = html.substr(i + 1, semicolon - i - 1);
        if (entity == "amp")
            out += '&';
        else if (entity == "lt")
            out += '<';
        else if (entity == "gt")
            out += '>';
        else if (entity == "quot")
            out += '"';
        else if (entity == "nbsp")
            ;
        else if (entity.size() > 2 && entity[0] == '#' && (entity[1] == 'x' || entity[1] == 'X'))
            appendUTF8(out, std::stoul(std::string(entity.substr(2)), nullptr, 16));
        else if (entity.size() > 1 && entity[0] == '#')
            appendUTF8(out, std::stoul(std::string(entity.substr(1))));
        else
            out += std::string("&") + std::string(entity) + ";";
        i = semicolon;
    }
    return out;
}

// The page blocks of a document, each from its <div class="page"> to the next one.
inline std::vector<std::string> pages(std::string_view html)
{
    static constexpr std::string_view kPage = "<div class=\"page\">";
    std::vector<std::string> list;
    // The document's end is not part of its last page.
    const std::size_t footer = html.rfind("</body></html>");
    if (footer != std::string_view::npos)
        html = html.substr(0, footer);
    std::size_t at = html.find(kPage);
    while (at != std::string_view::npos) {
        const std::size_t next = html.find(kPage, at + kPage.size());
        list.emplace_back(
            html.substr(at, next == std::string_view::npos ? html.size() - at : next - at));
        at = next;
    }
    return list;
}

inline std::string kind(std::string_view page)
{
    return between(page, "<div class=\"content ", "\">");
}

inline std::string title(std::string_view page)
{
    return decode(between(page, "<h1>", "</h1>"));
}

// The project information paragraph, decoded, with <br /> as line feeds.
inline std::string info(std::string_view page)
{
    std::string raw = between(page, "<div>\n<p>", "</p>\n</div>");
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw.compare(i, 7, "<br />\n") == 0) {
            out += '\n';
            i += 6;
        } else {
            out += raw[i];
        }
    }
    return decode(out);
}

struct Cell
{
    std::string text;     // decoded; <br /> as line feeds
    bool heading = false; // th
    std::string cellClass;
};

using Row = std::vector<Cell>;

// Each table of a page as its rows of cells.
inline std::vector<std::vector<Row>> tables(std::string_view page)
{
    std::vector<std::vector<Row>> result;
    std::size_t at = 0;
    while ((at = page.find("<table>", at)) != std::string_view::npos) {
        const std::size_t end = page.find("</table>", at);
        const std::string_view table = page.substr(at, end - at);
        std::vector<Row> rows;
        std::size_t r = 0;
        while ((r = table.find("<tr>", r)) != std::string_view::npos) {
            const std::size_t rowEnd = table.find("</tr>", r);
            const std::string_view row = table.substr(r + 4, rowEnd - r - 4);
            Row cells;
            std::size_t c = 0;
            while ((c = row.find("<t", c)) != std::string_view::npos) {
                Cell cell;
                cell.heading = row[c + 2] == 'h';
                const std::size_t tagEnd = row.find('>', c);
                const std::string_view tag = row.substr(c, tagEnd - c);
                cell.cellClass = between(tag, "class=\"", "\"");
                const std::size_t close = row.find(cell.heading ? "</th>" : "</td>", tagEnd);
                std::string content(row.substr(tagEnd + 1, close - tagEnd - 1));
                for (std::size_t b; (b = content.find("<br />")) != std::string::npos;)
                    content.replace(b, 6, "\n");
                cell.text = decode(content);
                cells.push_back(std::move(cell));
                c = close + 5;
            }
            rows.push_back(std::move(cells));
            r = rowEnd + 5;
        }
        result.push_back(std::move(rows));
        at = end;
    }
    return result;
}

// The cell texts of a row, for comparing a whole row at once.
inline std::vector<std::string> texts(const Row &row)
{
    std::vector<std::string> list;
    for (const Cell &cell : row)
        list.push_back(cell.text);
    return list;
}

// The texts of the <p> elements of a page after its information block, decoded.
inline std::vector<std::string> paragraphs(std::string_view page)
{
    std::vector<std::string> list;
    std::size_t at = page.find("</p>\n</div>"); // end of the information block
    while (at != std::string_view::npos) {
        std::size_t end = 0;
        std::string text = between(page, "<p", "</p>", at + 1, &end);
        if (end == std::string_view::npos)
            break;
        text = text.substr(text.find('>') + 1);
        list.push_back(decode(text));
        at = end;
    }
    return list;
}

} // namespace reporthtml
