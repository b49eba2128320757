/*
 * Ties a uniquely named directory to one object's lifetime: the constructor makes it or records
 * the reason it could not, and the destructor deletes it only if it was made.
 */
#include "cli/TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace dulo::cli {

TemporaryFolder::TemporaryFolder()
{
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    std::string pattern = (base / "dulo-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's, so it needs a writable, NUL-terminated
    // copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp makes the folder with mode 0700.
    if (::mkdtemp(buffer.data()) == nullptr) {
        m_error = pattern + ": cannot make a temporary folder: " + std::strerror(errno);
        return;
    }
    m_path = buffer.data();
}

TemporaryFolder::~TemporaryFolder()
{
    if (m_path.empty())
        return;
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

} // namespace dulo::cli
