#include "cli/TemporaryFolder.h"

#include "files/DULOFileSystem.h"

#include <system_error>

namespace dulo::cli {

TemporaryFolder::TemporaryFolder()
{
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    std::filesystem::path made;
    if (const std::error_code error = DULOFileSystem::createPrivateFolder(base, made)) {
        m_error = DULOFileSystem::getNativeName(base / "dulo-XXXXXX") +
                  ": cannot make a temporary folder: " + error.message();
        return;
    }
    m_path = made;
}

TemporaryFolder::~TemporaryFolder()
{
    if (m_path.empty())
        return;
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

} // namespace dulo::cli
