#pragma once

#include "report/DULOCompanyDetails.h"

#include <string>

namespace dulo::cli {

// Reads the company details of a proposal from a small text file a distributor's script can
// write: one "key=value" a line, in UTF-8, blank lines and lines starting with "#" skipped.
//
//     name=Prairie ICF Builders
//     address=1200 Main Street
//     address=Springfield, IL 62701
//     phone=(217) 555-0142
//     email=quotes@prairie-icf.example
//     licence=IL-104-2231
//     logo=logo.png
//     payment-terms=30 % on signing, the rest when the walls are poured.
//     validity-days=30
//
// A key given again adds a line to address and payment-terms and replaces the others. logo
// names a PNG or SVG file, relative to the company file's folder. validity-days is a whole
// number from 0 to 36500 (30 when not given).
class CompanyFile
{
public:
    struct Result
    {
        DULOCompanyDetails details;
        // The message line that names the file, or nothing on success.
        std::string error;

        bool succeeded() const { return error.empty(); }
    };

    static Result read(const std::string &path);
    // The same from the file's bytes; `folder` is where a relative logo path starts and
    // `displayName` names the file in messages.
    static Result parse(const std::string &bytes, const std::string &folder,
                        const std::string &displayName);
};

} // namespace dulo::cli
