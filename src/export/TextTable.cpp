#include "export/TextTable.h"

#include <algorithm>

namespace dulo::exports {

TextTable::TextTable(std::vector<Column> columns) : m_columns(std::move(columns)) {}

void TextTable::addRow(std::vector<std::string> cells)
{
    cells.resize(std::max<std::size_t>(m_columns.size(), 1));
    m_rows.push_back(std::move(cells));
}

void TextTable::addRule()
{
    m_rows.emplace_back();
}

std::size_t TextTable::getDisplayWidth(const std::string &text)
{
    // Continuation bytes of a UTF-8 sequence take no room of their own.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string TextTable::getText(std::size_t indent) const
{
    const std::size_t count = m_columns.size();
    std::vector<std::size_t> widths(count, 0);
    const bool hasHeading = std::any_of(m_columns.begin(), m_columns.end(),
                                        [](const Column &c) { return !c.heading.empty(); });
    for (std::size_t i = 0; i < count; ++i) {
        if (hasHeading)
            widths[i] = getDisplayWidth(m_columns[i].heading);
        for (const auto &row : m_rows) {
            if (i < row.size())
                widths[i] = std::max(widths[i], getDisplayWidth(row[i]));
        }
    }

    std::string out;
    auto appendLine = [&](const std::vector<std::string> &cells) {
        std::string line(indent, ' ');
        for (std::size_t i = 0; i < count; ++i) {
            const std::string &cell = i < cells.size() ? cells[i] : std::string();
            const std::size_t pad = widths[i] - getDisplayWidth(cell);
            if (i > 0)
                line.append(2, ' ');
            if (m_columns[i].align == Align::Right)
                line.append(pad, ' ');
            line.append(cell);
            if (m_columns[i].align == Align::Left)
                line.append(pad, ' ');
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out.append(line);
        out.push_back('\n');
    };
    auto appendRule = [&] {
        std::string line(indent, ' ');
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0)
                line.append(2, ' ');
            line.append(widths[i], '-');
        }
        out.append(line);
        out.push_back('\n');
    };

    if (hasHeading) {
        std::vector<std::string> headings;
        for (const Column &column : m_columns)
            headings.push_back(column.heading);
        appendLine(headings);
        appendRule();
    }
    for (const auto &row : m_rows) {
        if (row.empty())
            appendRule();
        else
            appendLine(row);
    }
    return out;
}

} // namespace dulo::exports
