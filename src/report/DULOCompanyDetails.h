#pragma once

#include <cstdint>
#include <string>

// The kinds of picture a company logo may be.
struct DULOImageType
{
    enum : std::int32_t {
        None = 0,
        PNG = 1,
        SVG = 2,
    };
};

// Who sends a proposal and on what terms: the contractor's or distributor's own details, kept
// by the desktop program in its preferences and read by the command line from a company file.
struct DULOCompanyDetails
{
    std::string name;
    // May hold line feeds: one line of the address each.
    std::string address;
    std::string phone;
    std::string email;
    std::string licenceNumber;
    // The logo file's bytes, and which kind of picture they are; no logo when either is empty.
    std::string logo;
    std::int32_t logoType = DULOImageType::None;
    // Printed under "Terms"; may hold line feeds.
    std::string paymentTerms;
    // How many days after the proposal's date the offer stands.
    std::int32_t validityDays = 30;
    // What a price takes in and leaves out unless the project says otherwise, printed under the
    // scope of work; may hold line feeds.
    std::string inclusions;
    std::string exclusions;

    // The kind of picture the bytes are, from their first bytes: the PNG signature, or an SVG
    // document (an <svg element, perhaps after an XML declaration, comments or a doctype).
    static std::int32_t getImageTypeWithBytes(const std::string &bytes);
};
