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
//     inclusions=Forms, bracing and the pour of the walls.
//     exclusions=Excavation, footings and backfill.
//
// A key given again adds a line to address, payment-terms, inclusions and exclusions and
// replaces the others. logo names a PNG or SVG file, relative to the company file's folder (a
// file, always: "-" is a file of that name there). validity-days is a whole number from 0 to
// 36500 (30 when not given). inclusions and exclusions are printed under the scope of work of a
// project that has none of its own. The company file itself is a file too, never standard
// input, since its logo is found beside it.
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
    // Why "-" (standard input) is no company file, as the command line says it.
    static std::string getStandardInputText();
    // The same from the file's bytes; `folder` is where a relative logo path starts and
    // `displayName` names the file in messages.
    static Result parse(const std::string &bytes, const std::string &folder,
                        const std::string &displayName);
};

} // namespace dulo::cli
