#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dulo::exports {

// Writes comma-separated rows as RFC 4180 has them: CRLF after every row, a field quoted when
// it holds a comma, a double quote, a carriage return or a line feed, and a double quote
// inside a quoted field doubled. Text that begins with "=", "+", "-", "@", a tab or a carriage
// return gets a leading "'", so that a spreadsheet shows it instead of running it as a formula.
// Numbers use "." whatever the locale, doubles in the shortest form that reads back as the same
// double; a double that is not finite is an empty field.
class CsvWriter
{
public:
    // What a CSV may begin with to say that it is UTF-8 (U+FEFF). Spreadsheet programs that
    // read a CSV without it in the system's own encoding show a degree sign as two characters.
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

    void field(std::string_view text);
    void field(const char *text) { field(std::string_view(text)); }
    void field(double number);
    void field(std::int32_t number) { field(static_cast<std::int64_t>(number)); }
    void field(std::int64_t number);
    void field(bool flag);

    // Ends the current row; a row without fields is a blank line.
    void endRow();

    std::string takeText();

private:
    void separate();

    std::string m_text;
    bool m_rowHasFields = false;
};

} // namespace dulo::exports
