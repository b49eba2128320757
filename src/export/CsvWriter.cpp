#include "export/CsvWriter.h"

#include "export/NumberText.h"
#include "model/DULONumberFormat.h"

#include <cmath>

namespace dulo::exports {

void CsvWriter::separate()
{
    if (m_rowHasFields)
        m_text.push_back(',');
    m_rowHasFields = true;
}

void CsvWriter::field(std::string_view text)
{
    separate();
    // A spreadsheet runs a cell that begins like a formula: a custom line named
    // "=HYPERLINK(...)" would be a link, "-10% credit" an error. The apostrophe keeps it text.
    const bool formulaLike =
        !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    const std::string_view guard = formulaLike ? "'" : "";
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        m_text.append(guard);
        m_text.append(text);
        return;
    }
    m_text.push_back('"');
    m_text.append(guard);
    for (char c : text) {
        if (c == '"')
            m_text.push_back('"');
        m_text.push_back(c);
    }
    m_text.push_back('"');
}

void CsvWriter::field(double number)
{
    separate();
    if (std::isfinite(number))
        m_text.append(NumberText::getShortest(number));
}

void CsvWriter::field(std::int64_t number)
{
    separate();
    m_text.append(dulo::formatCount(number));
}

void CsvWriter::field(bool flag)
{
    separate();
    m_text.append(flag ? "true" : "false");
}

void CsvWriter::endRow()
{
    m_text.append("\r\n");
    m_rowHasFields = false;
}

std::string CsvWriter::takeText()
{
    std::string text = std::move(m_text);
    m_text.clear();
    m_rowHasFields = false;
    return text;
}

} // namespace dulo::exports
