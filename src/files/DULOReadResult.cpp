#include "files/DULOReadResult.h"

#include "files/DULOXMLParser.h"

namespace {

// The problem in words, as a clause that follows the file's name.
std::string describe(const DULOReadResult &result)
{
    using P = DULOReadProblem;
    switch (result.problem) {
    case P::None:
        return {};
    case P::FileTooLarge:
        return "the file is larger than " +
               std::to_string(DULOXMLParser::kMaximumFileSize / (1024 * 1024)) + " MiB";
    case P::NotUTF8:
        return "the file is not UTF-8 text";
    case P::Empty:
        return "the file is empty";
    case P::NoElements:
        return "the file holds no XML elements";
    case P::EndsInsideTag:
        return "the file ends in the middle of a tag";
    case P::EndsInsideElement:
        return "the file ends in the middle of an element";
    case P::MismatchedTag:
        return "an end tag does not match the element it closes";
    case P::InvalidToken:
        return "the file holds a character or mark that XML does not allow there";
    case P::JunkAfterDocument:
        return "more follows the end of the document";
    case P::DuplicateAttribute:
        return "an element has the same attribute twice";
    case P::UndefinedEntity:
        return "the file uses an entity that is not defined";
    case P::BadCharacterReference:
        return "a character reference names a character XML cannot hold";
    case P::MisplacedDeclaration:
        return "the XML declaration is not at the start of the file";
    case P::NotWellFormed:
        return result.detail.empty() ? "the file is not well-formed XML"
                                     : "the file is not well-formed XML (" + result.detail + ")";
    case P::OutOfMemory:
        return "there was not enough memory to read it";
    case P::TooDeep:
        return "the file's elements are nested more than " +
               std::to_string(DULOXMLParser::kMaximumDepth) + " deep";
    case P::EntityDeclaration:
        return "the file declares entities, which are not accepted";
    case P::Refused:
        return "the file holds " + result.detail;
    case P::NoWorkbook:
        return "the file holds no project (it has no Workbook element)";
    case P::NoPriceItems:
        return "the file holds no price list (it has no PriceItems element)";
    }
    return {};
}

} // namespace

std::string DULOReadResult::getReason() const
{
    std::string reason = describe(*this);
    // Where an empty file or one without elements ends says nothing more.
    const bool placed = problem != DULOReadProblem::Empty && problem != DULOReadProblem::NoElements;
    // A line of 0 means that no position is known. The test for an empty reason keeps a line
    // number from standing alone when there is no problem.
    if (!reason.empty() && placed && line > 0)
        reason += ", line " + std::to_string(line);
    return reason;
}

std::string DULOReadResult::getInformativeText(std::string_view fileName) const
{
    std::string reason = getReason();
    // Leaving here keeps a lone full stop from being returned and guarantees that reason[0] below
    // is a real character.
    if (reason.empty())
        return reason;
    if (fileName.empty()) {
        // A sentence of its own: "The file ends ...".
        if (reason[0] >= 'a' && reason[0] <= 'z')
            reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
        return reason + ".";
    }
    return std::string(fileName) + ": " + reason + ".";
}
