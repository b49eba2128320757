#pragma once

#include "files/DULOReadResult.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class DULOPricing;
class DULOWorkbook;

namespace dulo {
class Alerts;
}

namespace dulo::cli {

// Reads the project and price list files a command works on, from a path or, for "-", from
// standard input, and words what went wrong as one line that names the file: the system's
// reason for a file that cannot be read, line and column for an XML error.
class ProjectInput
{
public:
    // The outcome of reading one file: the value on success, otherwise the message line
    // (without the program name in front).
    template <typename T> struct Result
    {
        T value{};
        std::string error;

        bool succeeded() const { return error.empty(); }
    };

    // The name a message uses for a path: "standard input" for "-", and the path with control
    // characters shown as "?", so that one message stays one line.
    static std::string getDisplayName(const std::string &path);

    // The bytes of the file. Reading stops just past the most any reader accepts, so a huge
    // file (or an endless device) is refused by the reader instead of filling the memory.
    static Result<std::string> readBytes(const std::string &path);

    // A project file. Alerts raised while reading (a repeated worksheet name) go to `alerts`,
    // which the workbook keeps: it must outlive the workbook.
    static Result<std::shared_ptr<DULOWorkbook>> readProject(const std::string &path,
                                                             dulo::Alerts *alerts);
    // The same, of the file's bytes read already.
    static Result<std::shared_ptr<DULOWorkbook>>
    readProjectBytes(const std::string &path, std::string_view bytes, dulo::Alerts *alerts);

    // Replaces the entries of `pricing` by those of a price list file. A file that breaks off
    // or is not a price list (has no PriceItems element) fails and leaves `pricing` as it was.
    static Result<bool> readPriceList(const std::string &path, DULOPricing &pricing);
    // The same, of the file's bytes read already (standard input can be read only once).
    static Result<bool> readPriceListBytes(const std::string &path, std::string_view bytes,
                                           DULOPricing &pricing);

    // "NAME:LINE:COLUMN: MESSAGE (DETAIL)" for an XML error, "NAME: MESSAGE (DETAIL)" for the
    // other failures of a reader.
    static std::string describeFailure(const std::string &displayName,
                                       const DULOReadResult &result);
};

} // namespace dulo::cli
