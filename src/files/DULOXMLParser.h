#pragma once

#include "files/DULOPropertyIndex.h"
#include "files/DULOReadResult.h"

#include <cstddef>
#include <string_view>

// Receives the elements of a file from DULOXMLParser, each with its element name looked up.
class DULOXMLHandler
{
public:
    virtual ~DULOXMLHandler() = default;

    // attributes: name, value, name, value, ..., null; values already unescaped.
    virtual void startElement(DULOElement element, const char **attributes) = 0;
    // text: the text gathered since the last end tag (see DULOXMLParser).
    virtual void endElement(DULOElement element, std::string_view text) = 0;

    // Set by a handler that will read no further: the parse stops with an XML error and the
    // reason as its detail. The reason names what the file holds too much of ("too many
    // Workbook elements"): the informative text of the alert puts "the file holds" before it.
    const char *refusal() const { return m_refusal; }

protected:
    void refuse(const char *reason) { m_refusal = reason; }
    void clearRefusal() { m_refusal = nullptr; }

private:
    const char *m_refusal = nullptr;
};

// Runs expat over the bytes of a project, price list or template file with the limits all three
// readers share, and gathers the element text for the handler.
//
// Text: expat hands text over in pieces (it splits at every line feed). The pieces between two
// tags are joined first; a joined piece that begins with a line feed and holds nothing but blanks
// is the indentation between elements and is dropped, every other one is appended to the text.
// The text is handed to the handler at each end tag and then discarded.
//
// Limits: a file over 64 MiB is refused before parsing, bytes that are not UTF-8 are refused,
// the document is read as UTF-8 whatever its declaration says, nothing outside the file is ever
// loaded, entity declarations stop the parse (expat's own guard against entity expansion stays
// on as well) and so do elements nested deeper than any file of ours goes and whatever a handler
// refuses.
class DULOXMLParser
{
public:
    static constexpr std::size_t kMaximumFileSize = std::size_t{64} * 1024 * 1024;
    static constexpr int kMaximumDepth = 256;

    // The status, line, column and detail of the parse; no message (each reader has its own).
    // What the handler throws (std::bad_alloc when a file of millions of elements exhausts
    // memory) stops the parse and comes out of parse once expat is freed, never through expat.
    static DULOReadResult parse(std::string_view bytes, DULOXMLHandler &handler);
};
