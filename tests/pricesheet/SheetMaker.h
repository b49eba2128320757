#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

// Sheets made for a test by writers we did not write: Debian's python3-openpyxl (XLSX) and
// python3-odf (ODS), run as the system's python with the script given and the file to write as
// its one argument, in a folder of the test's own.
class SheetMaker
{
public:
    SheetMaker()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dulo-sheets-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_folder = pattern;
    }
    ~SheetMaker()
    {
        std::error_code ec;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ec);
    }
    SheetMaker(const SheetMaker &) = delete;
    SheetMaker &operator=(const SheetMaker &) = delete;

    std::filesystem::path path(const std::string &name) const { return m_folder / name; }

    // Runs the script with sys.argv[1] the file `name` in the folder; the file's path, or an
    // empty path when the script failed.
    std::filesystem::path make(const std::string &name, const std::string &script) const
    {
        const std::filesystem::path scriptPath = m_folder / (name + ".py");
        std::ofstream(scriptPath) << script;
        const std::filesystem::path out = m_folder / name;
        const std::string command = std::string(DULO_PYTHON3) + " '" + scriptPath.string() + "' '" +
                                    out.string() + "' 2>'" + scriptPath.string() + ".err'";
        if (std::system(command.c_str()) != 0 || !std::filesystem::exists(out))
            return {};
        return out;
    }

    // What the last script of that name wrote on its error stream.
    std::string errors(const std::string &name) const
    {
        std::ifstream in(m_folder / (name + ".py.err"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static std::string read(const std::filesystem::path &path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static void write(const std::filesystem::path &path, const std::string &bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path m_folder;
};
