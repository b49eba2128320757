#include "files/DULOXMLParser.h"

#include "files/DULOFileNumbers.h"
#include "model/DULOUTF8.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace {

struct ParserDeleter
{
    void operator()(XML_ParserStruct *parser) const { XML_ParserFree(parser); }
};

bool isIndentation(char c)
{
    return c == '\n' || c == '\t' || c == ' ' || c == '\r';
}

// The element text of a parse. Most of what arrives is a few bytes (a number, a line feed, some
// tabs), copied here without a library call; the storage is kept from element to element.
class TextBuffer
{
public:
    TextBuffer() : m_data(std::make_unique<char[]>(256)), m_capacity(256) {}

    void append(const char *text, std::size_t length)
    {
        if (length > m_capacity - m_size)
            grow(length);
        char *to = m_data.get() + m_size;
        if (length <= 16) {
            for (std::size_t i = 0; i < length; ++i)
                to[i] = text[i];
        } else {
            std::memcpy(to, text, length);
        }
        m_size += length;
    }
    void truncate(std::size_t size) { m_size = size; }
    void clear() { m_size = 0; }
    std::size_t size() const { return m_size; }
    std::string_view view() const { return {m_data.get(), m_size}; }

private:
    void grow(std::size_t length)
    {
        const std::size_t capacity = std::max(m_capacity * 2, m_size + length);
        auto data = std::make_unique<char[]>(capacity);
        std::memcpy(data.get(), m_data.get(), m_size);
        m_data = std::move(data);
        m_capacity = capacity;
    }

    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// The state of one run of expat: the handler, the gathered text and the open elements.
class Session
{
public:
    Session(XML_Parser parser, DULOXMLHandler &handler) : m_parser(parser), m_handler(handler) {}

    static void XMLCALL onStart(void *data, const XML_Char *name, const XML_Char **attributes)
    {
        auto &session = *static_cast<Session *>(data);
        if (session.m_stopped)
            return;
        if (session.m_depth == DULOXMLParser::kMaximumDepth) {
            session.stop(DULOReadProblem::TooDeep, "elements are nested too deeply");
            return;
        }
        session.m_sawElement = true;
        const DULOElement element = getElementWithCName(name);
        session.m_open[static_cast<std::size_t>(session.m_depth++)] = element;
        session.closePiece();
        session.guarded([&] { session.m_handler.startElement(element, attributes); });
        session.checkRefusal();
    }

    // expat checks that every end tag matches its start tag, so the element is the one opened last.
    static void XMLCALL onEnd(void *data, const XML_Char *)
    {
        auto &session = *static_cast<Session *>(data);
        if (session.m_stopped)
            return;
        const DULOElement element = session.m_open[static_cast<std::size_t>(--session.m_depth)];
        session.closePiece();
        session.guarded([&] { session.m_handler.endElement(element, session.m_text.view()); });
        session.m_text.clear();
        session.m_pieceStart = 0;
        session.checkRefusal();
    }

    static void XMLCALL onCharacters(void *data, const XML_Char *text, int length)
    {
        auto &session = *static_cast<Session *>(data);
        if (session.m_stopped || length <= 0)
            return;
        const auto size = static_cast<std::size_t>(length);
        // Whether the piece so far is indentation: it began with a line feed and holds only blanks.
        if (session.m_pieceStart == session.m_text.size())
            session.m_pieceIsIndentation = text[0] == '\n';
        if (session.m_pieceIsIndentation) {
            for (std::size_t i = 0; i < size; ++i) {
                if (!isIndentation(text[i])) {
                    session.m_pieceIsIndentation = false;
                    break;
                }
            }
        }
        session.guarded([&] { session.m_text.append(text, size); });
    }

    static void XMLCALL onEntityDeclaration(void *data, const XML_Char *, int, const XML_Char *,
                                            int, const XML_Char *, const XML_Char *,
                                            const XML_Char *, const XML_Char *)
    {
        static_cast<Session *>(data)->stop(DULOReadProblem::EntityDeclaration,
                                           "entity declarations are not accepted");
    }

    bool stopped() const { return m_stopped; }
    // What a handler threw, if it did.
    const std::exception_ptr &exception() const { return m_exception; }
    DULOReadProblem stopProblem() const { return m_stopProblem; }
    const char *stopReason() const { return m_stopReason; }
    // Whether any element began, and how many are open.
    bool sawElement() const { return m_sawElement; }
    int depth() const { return m_depth; }

private:
    // Ends the piece of text that arrived since the last tag: indentation is dropped.
    void closePiece()
    {
        if (m_pieceIsIndentation)
            m_text.truncate(m_pieceStart);
        m_pieceIsIndentation = false;
        m_pieceStart = m_text.size();
    }

    // Runs one step of the handler, or of gathering text. An exception (memory running out
    // part way through a file of millions of elements) must not pass through expat's own
    // frames, which are C and would be left half way: it stops the parse, and parse() throws
    // it again once expat is out of the way.
    template <typename Step> void guarded(const Step &step) noexcept
    {
        try {
            step();
        } catch (...) {
            m_exception = std::current_exception();
            stop(DULOReadProblem::NotWellFormed, "");
        }
    }

    void checkRefusal()
    {
        if (const char *reason = m_handler.refusal())
            stop(DULOReadProblem::Refused, reason);
    }

    void stop(DULOReadProblem problem, const char *reason)
    {
        if (m_stopped)
            return;
        m_stopped = true;
        m_stopProblem = problem;
        m_stopReason = reason;
        XML_StopParser(m_parser, XML_FALSE);
    }

    XML_Parser m_parser;
    DULOXMLHandler &m_handler;
    TextBuffer m_text;
    std::size_t m_pieceStart = 0;
    bool m_pieceIsIndentation = false;
    std::array<DULOElement, DULOXMLParser::kMaximumDepth> m_open{};
    int m_depth = 0;
    bool m_sawElement = false;
    bool m_stopped = false;
    DULOReadProblem m_stopProblem = DULOReadProblem::None;
    // A literal or a handler's refusal, so that stopping allocates nothing.
    const char *m_stopReason = "";
    std::exception_ptr m_exception;
};

bool isAllBlank(std::string_view bytes)
{
    for (const char c : bytes) {
        if (!dulo::isBlank(c))
            return false;
    }
    return true;
}

// The problem an expat error stands for. A file that ends with elements still open is reported
// by expat as having no elements; the session tells the two apart.
DULOReadProblem problemOf(XML_Error error, const Session &session, std::string_view bytes)
{
    switch (error) {
    case XML_ERROR_NO_MEMORY:
        return DULOReadProblem::OutOfMemory;
    case XML_ERROR_NO_ELEMENTS:
        if (session.depth() > 0)
            return DULOReadProblem::EndsInsideElement;
        if (!session.sawElement() && isAllBlank(bytes))
            return DULOReadProblem::Empty;
        return DULOReadProblem::NoElements;
    case XML_ERROR_UNCLOSED_TOKEN:
    case XML_ERROR_PARTIAL_CHAR:
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
        return DULOReadProblem::EndsInsideTag;
    case XML_ERROR_TAG_MISMATCH:
        return DULOReadProblem::MismatchedTag;
    case XML_ERROR_INVALID_TOKEN:
        return DULOReadProblem::InvalidToken;
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
        return DULOReadProblem::JunkAfterDocument;
    case XML_ERROR_DUPLICATE_ATTRIBUTE:
        return DULOReadProblem::DuplicateAttribute;
    case XML_ERROR_UNDEFINED_ENTITY:
        return DULOReadProblem::UndefinedEntity;
    case XML_ERROR_BAD_CHAR_REF:
        return DULOReadProblem::BadCharacterReference;
    case XML_ERROR_MISPLACED_XML_PI:
        return DULOReadProblem::MisplacedDeclaration;
    case XML_ERROR_ABORTED:
        if (session.stopped())
            return session.stopProblem();
        return DULOReadProblem::NotWellFormed;
    default:
        return DULOReadProblem::NotWellFormed;
    }
}

// Line and column (1-based, the column in bytes) of the first byte that is not UTF-8.
std::pair<std::int64_t, std::int64_t> placeOfFirstNonUTF8(std::string_view bytes)
{
    std::int64_t line = 1;
    std::size_t lineStart = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t length = dulo::getUTF8SequenceLength(bytes, i);
        if (length == 0)
            break;
        if (bytes[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
        i += length;
    }
    return {line, static_cast<std::int64_t>(i - lineStart) + 1};
}

} // namespace

DULOReadResult DULOXMLParser::parse(std::string_view bytes, DULOXMLHandler &handler)
{
    DULOReadResult result;
    if (bytes.size() > kMaximumFileSize) {
        result.status = DULOReadStatus::FileTooLarge;
        result.problem = DULOReadProblem::FileTooLarge;
        result.detail = "the file is larger than 64 MiB";
        return result;
    }
    if (!dulo::isValidUTF8(bytes)) {
        result.status = DULOReadStatus::NotDecodable;
        result.problem = DULOReadProblem::NotUTF8;
        result.detail = "the file is not UTF-8 text";
        std::tie(result.line, result.column) = placeOfFirstNonUTF8(bytes);
        return result;
    }

    // The encoding given here overrides any declaration in the file.
    const std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate("UTF-8"));
    if (!parser) {
        result.status = DULOReadStatus::XMLError;
        result.problem = DULOReadProblem::OutOfMemory;
        result.detail = "out of memory";
        return result;
    }
    Session session(parser.get(), handler);
    XML_SetUserData(parser.get(), &session);
    XML_SetElementHandler(parser.get(), &Session::onStart, &Session::onEnd);
    XML_SetCharacterDataHandler(parser.get(), &Session::onCharacters);
    XML_SetEntityDeclHandler(parser.get(), &Session::onEntityDeclaration);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

    // One final call over the whole file: expat then skips the pass that keeps line and column
    // up to date between calls, and finds them only when an error asks. (It copies the bytes
    // once; the size limit above bounds that.)
    const bool ok = XML_Parse(parser.get(), bytes.data(), static_cast<int>(bytes.size()),
                              XML_TRUE) == XML_STATUS_OK;
    if (session.exception())
        std::rethrow_exception(session.exception());

    if (!ok) {
        result.status = DULOReadStatus::XMLError;
        result.line = static_cast<std::int64_t>(XML_GetCurrentLineNumber(parser.get()));
        result.column = static_cast<std::int64_t>(XML_GetCurrentColumnNumber(parser.get())) + 1;
        const XML_Error error = XML_GetErrorCode(parser.get());
        result.problem = problemOf(error, session, bytes);
        result.detail =
            session.stopped() ? session.stopReason() : std::string(XML_ErrorString(error));
    }
    return result;
}
