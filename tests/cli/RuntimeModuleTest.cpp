// The loader the spreadsheet, sheet reader and DXF modules share: the first candidate that is
// there is opened, and each way it can fail is said in the words dulo has always used.

#include "cli/RuntimeModule.h"
#include "cli/TemporaryFolder.h"
#include "export/SpreadsheetEntryPoints.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <dlfcn.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
namespace {

namespace fs = std::filesystem;

// The spreadsheet module the build puts beside dulo, as a module that is really there.
fs::path builtModule()
{
    return fs::path(DULO_BINARY).parent_path() / "dulo-xlsx.so";
}

TEST(RuntimeModuleTest, TheFirstCandidateThereIsOpenedOrSaysWhyNot)
{
    const dulo::cli::TemporaryFolder folder;
    ASSERT_FALSE(folder.path().empty()) << folder.error();
    const fs::path missing = folder.path() / "missing.so";
    const fs::path text = folder.path() / "text.so";
    std::ofstream(text) << "not a library\n";
    const fs::path module = builtModule();
    ASSERT_TRUE(fs::is_regular_file(module)) << module;
    // What the module says it was built for, as it says it to dulo.
    void *itself = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(itself, nullptr) << dulo::cli::lastLoadError();
    auto *buildOf = dulo::cli::entryPoint<DuloSpreadsheetBuildFunction>(itself, "dulo_xlsx_build");
    ASSERT_NE(buildOf, nullptr);
    const std::string build = buildOf();

    struct Case
    {
        const char *name;
        std::vector<fs::path> candidates;
        const char *buildEntry;
        std::string expectedBuild;
        std::vector<const char *> entries;
        std::string error; // empty: the module opens
        bool errorIsPrefix = false;
    };
    const Case cases[] = {
        {"missing ones passed over",
         {missing, module},
         "dulo_xlsx_build",
         build,
         {"dulo_xlsx_write_file"},
         ""},
        {"none there",
         {missing, folder.path() / "other.so"},
         "dulo_xlsx_build",
         build,
         {"dulo_xlsx_write_file"},
         "the spreadsheet module dulo-xlsx.so is not installed (looked for " + missing.string() +
             ", " + (folder.path() / "other.so").string() + ")"},
        {"one that does not load is named, not passed over",
         {text, module},
         "dulo_xlsx_build",
         build,
         {"dulo_xlsx_write_file"},
         "the spreadsheet module does not load: ",
         true},
        {"an entry point it lacks",
         {module},
         "dulo_xlsx_build",
         build,
         {"dulo_dxf_read_file"},
         module.string() + " is not a spreadsheet module of dulo"},
        {"no build entry",
         {module},
         "dulo_dxf_build",
         build,
         {"dulo_xlsx_write_file"},
         module.string() + " is not a spreadsheet module of dulo"},
        {"built for another dulo",
         {module},
         "dulo_xlsx_build",
         "0.0 other",
         {"dulo_xlsx_write_file"},
         module.string() + " was built for another dulo (" + build + ", this one is 0.0 other)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const dulo::cli::OpenedModule opened = dulo::cli::openModule(
            c.candidates, "spreadsheet", "dulo-xlsx.so", c.buildEntry, c.expectedBuild, c.entries);
        if (c.error.empty()) {
            EXPECT_NE(opened.handle, nullptr) << opened.error;
            EXPECT_EQ(opened.error, "");
            EXPECT_NE(dulo::cli::entryPoint<DuloSpreadsheetWriteFunction>(opened.handle,
                                                                          "dulo_xlsx_write_file"),
                      nullptr);
        } else if (c.errorIsPrefix) {
            EXPECT_EQ(opened.handle, nullptr);
            EXPECT_EQ(opened.error.rfind(c.error, 0), 0u) << opened.error;
            EXPECT_GT(opened.error.size(), c.error.size()) << "the system's reason is said";
        } else {
            EXPECT_EQ(opened.handle, nullptr);
            EXPECT_EQ(opened.error, c.error);
        }
    }
}

} // namespace
#endif
