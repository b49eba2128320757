#pragma once

#include "pricesheet/PriceSheet.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace dulo::cli {

// Reads XLSX and ODS price sheets through dulo-sheets.so, the module that holds liborcus
// (src/pricesheet/SheetModuleEntryPoints.h). It is loaded the first time such a sheet is read,
// so that liborcus and the Boost libraries under it are mapped by the commands that import one
// alone. A CSV sheet is read without it.
class SheetModule
{
public:
    // The places the module is looked for, in order: beside the dulo program (where the build
    // puts it), the library folder of the installation dulo runs from, then the library folder
    // it was built for.
    static std::vector<std::filesystem::path> getCandidates();

    // readSheetBytes through the module (readCsv for CSV bytes, without it): the sheets, or why
    // the file cannot be read, a module that is missing, does not load or was built for another
    // dulo included.
    static pricesheet::SheetReadResult readBytes(std::string_view bytes);
};

} // namespace dulo::cli
