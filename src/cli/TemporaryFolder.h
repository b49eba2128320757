#pragma once

#include <filesystem>
#include <string>

namespace dulo::cli {

// A folder of our own under the system's temporary folder ($TMPDIR or /tmp), readable by
// us alone, removed with everything in it when the object goes.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    // Empty when the folder could not be made; error() then says why.
    const std::filesystem::path &path() const { return m_path; }
    const std::string &error() const { return m_error; }

private:
    std::filesystem::path m_path;
    std::string m_error;
};

} // namespace dulo::cli
