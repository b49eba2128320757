#pragma once

#include <filesystem>
#include <string>
#include <vector>

class DULOWorkbook;

namespace dulo::cli {

// Writes spreadsheets through dulo-xlsx.so, the module that holds the spreadsheet writer
// (src/export/SpreadsheetEntryPoints.h). It is loaded the first time a spreadsheet is written,
// so that libxlsxwriter and the zip and crypto libraries under it are mapped by
// `export --format xlsx` alone, as the web engine is started for a PDF alone.
class SpreadsheetModule
{
public:
    // The places the module is looked for, in order: beside the dulo program (where the build
    // puts it), the library folder of the installation dulo runs from, then the library folder
    // it was built for.
    static std::vector<std::filesystem::path> getCandidates();

    // SpreadsheetExport::writeFile through the module: the empty text once the file is
    // written, otherwise what went wrong, a module that is missing, does not load or was built
    // for another dulo included.
    static std::string writeFile(const DULOWorkbook &workbook, const std::string &path);
};

} // namespace dulo::cli
