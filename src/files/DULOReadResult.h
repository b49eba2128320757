#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class DULOWorkbook;

// The texts the document, the price list window and the job summary page show for a file that
// cannot be opened or saved.
namespace DULOFileMessage {
inline constexpr const char *OpenError = "There was an error opening the file.";
inline constexpr const char *DecodeError =
    "There was an error opening the file. The file may be corrupted or of the wrong format.";
inline constexpr const char *SaveError = "The file could not be saved.";
} // namespace DULOFileMessage

enum class DULOReadStatus {
    // The file was read to its end.
    Success,
    // Over the 64 MiB a reader accepts; not parsed.
    FileTooLarge,
    // Not UTF-8 text; not parsed.
    NotDecodable,
    // Malformed XML, or a file that goes beyond what a reader accepts (entity declarations,
    // elements nested too deep); parsing stopped at line and column.
    XMLError,
};

// What went wrong in a file, finer than the status; getReason puts it in plain words.
enum class DULOReadProblem : std::uint8_t {
    None,
    // Refused before parsing.
    FileTooLarge,
    NotUTF8,
    // The XML breaks off or is malformed.
    Empty,
    NoElements,
    EndsInsideTag,
    EndsInsideElement,
    MismatchedTag,
    InvalidToken,
    JunkAfterDocument,
    DuplicateAttribute,
    UndefinedEntity,
    BadCharacterReference,
    MisplacedDeclaration,
    NotWellFormed, // any other XML error; the parser's own words are the detail
    OutOfMemory,
    // Beyond what a reader accepts.
    TooDeep,
    EntityDeclaration,
    Refused, // a reader's own limit; the detail says what the file holds too much of
    // Well-formed, but not the kind of file asked for.
    NoWorkbook,
    NoPriceItems,
};

// What became of reading a file. The caller shows `message` in an alert when it is not empty
// (with an empty informative text and the button "OK").
struct DULOReadResult
{
    DULOReadStatus status = DULOReadStatus::Success;
    std::string message;
    // Where an XML error was found: 1-based line and column (in bytes); 0 otherwise.
    std::int64_t line = 0;
    std::int64_t column = 0;
    // The parser's own words for an XML error, for logs and the command line.
    std::string detail;
    DULOReadProblem problem = DULOReadProblem::None;

    bool succeeded() const { return status == DULOReadStatus::Success; }

    // Why the file did not open, in plain words with the line where that is known, for the
    // informative text of an alert: "the file ends in the middle of a tag, line 12". Empty when
    // nothing went wrong.
    std::string getReason() const;
    // The same after the file's name, as a sentence: "maple.dulo: the file ends in the middle of
    // a tag, line 12." Empty when nothing went wrong.
    std::string getInformativeText(std::string_view fileName) const;

    // Gives a failed read the message the price list window and the job summary page show: the
    // decode error for bytes that are not UTF-8, the open error for any other failure.
    void setFailureMessage()
    {
        if (status == DULOReadStatus::NotDecodable)
            message = DULOFileMessage::DecodeError;
        else if (status != DULOReadStatus::Success)
            message = DULOFileMessage::OpenError;
    }
};

// A read project file. On success `workbook` holds the project, except for a well-formed file
// without a Workbook element: the read succeeds with no workbook and the open error as message,
// and the document opens as a new project. A file that is not UTF-8 fails with no message: the
// document reports the platform's generic read error.
struct DULOProjectReadResult : DULOReadResult
{
    std::shared_ptr<DULOWorkbook> workbook;
};
