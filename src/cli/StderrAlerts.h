#pragma once

#include "model/DULOAlerts.h"

#include <ostream>
#include <string>

namespace dulo::cli {

// Shows the model's alerts as warnings on the error stream, prefixed by the file being read,
// and answers each with its first button: a batch run has nobody to ask, and the first button
// ("OK") is the one that keeps the data as it is.
class StderrAlerts : public dulo::Alerts
{
public:
    explicit StderrAlerts(std::ostream &out) : m_out(out) {}

    // The file that later warnings are about ("standard input" for "-").
    void setFileName(std::string name) { m_fileName = std::move(name); }

    int runAlert(const AlertRequest &request) override;

private:
    std::ostream &m_out;
    std::string m_fileName;
};

} // namespace dulo::cli
