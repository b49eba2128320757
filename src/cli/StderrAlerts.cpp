/*
 * Prints an alert behind the file name, if one is set, with every style but Critical as a warning,
 * and returns at once.
 */
#include "cli/StderrAlerts.h"

namespace dulo::cli {

int StderrAlerts::runAlert(const AlertRequest &request)
{
    m_out << "dulo: ";
    if (!m_fileName.empty())
        m_out << m_fileName << ": ";
    m_out << (request.style == AlertStyle::Critical ? "error: " : "warning: ") << request.message;
    if (!request.informativeText.empty())
        m_out << ' ' << request.informativeText;
    m_out << '\n';
    return 0;
}

} // namespace dulo::cli
