#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace dulo::exports {

// A table for the terminal: a heading row underlined with dashes, then the rows, every column
// as wide as its widest cell. Text columns are aligned left, number columns right. Widths
// count characters, not bytes, so "90° Corner Block" lines up with plain names.
class TextTable
{
public:
    enum class Align { Left, Right };

    struct Column
    {
        std::string heading;
        Align align = Align::Left;
    };

    explicit TextTable(std::vector<Column> columns);

    // A row with fewer cells than columns leaves the rest empty.
    void addRow(std::vector<std::string> cells);
    // A row of dashes under every column, before a totals row.
    void addRule();

    // The table, each line indented by `indent` blanks and ended by a line feed. A table
    // whose headings are all empty has no heading row.
    std::string getText(std::size_t indent = 0) const;

    // Characters (UTF-8 sequences) in the text.
    static std::size_t getDisplayWidth(const std::string &text);

private:
    std::vector<Column> m_columns;
    // An empty row stands for a rule.
    std::vector<std::vector<std::string>> m_rows;
};

} // namespace dulo::exports
