#include "files/DULOPriceListReader.h"
#include "files/DULOProjectReader.h"
#include "model/DULOPricing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ReasonCase
{
    // Label for the trace only, so that a failing row can be told from the others.
    const char *what;
    // Whole contents of the file, handed to the reader from memory.
    std::string bytes;
    DULOReadProblem problem;
    std::string reason;
};

// Opens depth elements and closes none of them. The reader therefore has to stop at its depth
// limit, since reading on to the end would report an unfinished element instead.
std::string nested(int depth)
{
    std::string bytes;
    for (int i = 0; i < depth; ++i)
        bytes += "<Worksheets>";
    return bytes;
}

TEST(ReadReasonTest, BrokenFilesSayWhyInPlainWords)
{
    // The outer Workbook counts too: with kMaximumWorkbooks empty ones inside it, the text holds
    // exactly one more than the limit.
    std::string manyWorkbooks = "<Workbook>";
    for (int i = 0; i < DULOProjectReader::kMaximumWorkbooks; ++i)
        manyWorkbooks += "<Workbook/>";
    manyWorkbooks += "</Workbook>";
    using P = DULOReadProblem;
    const ReasonCase cases[] = {
        {"cut off inside a tag", "<?xml version=\"1.0\"?>\n<Workbook>\n\t<Worksh", P::EndsInsideTag,
         "the file ends in the middle of a tag, line 3"},
        {"cut off between elements", "<?xml version=\"1.0\"?>\n<Workbook>\n\t<Worksheets>\n",
         P::EndsInsideElement, "the file ends in the middle of an element, line 4"},
        {"cut off inside a text", "<Workbook>\n<ProjectName>Map", P::EndsInsideElement,
         "the file ends in the middle of an element, line 2"},
        {"no bytes", "", P::Empty, "the file is empty"},
        {"only blanks", "\n\t \n", P::Empty, "the file is empty"},
        {"only a declaration and a comment", "<?xml version=\"1.0\"?>\n<!-- none -->\n",
         P::NoElements, "the file holds no XML elements"},
        {"wrong nesting", "<Workbook>\n<Worksheets></Workbook>", P::MismatchedTag,
         "an end tag does not match the element it closes, line 2"},
        {"a bare angle bracket", "<Workbook>\n\n<ProjectName>a < b</ProjectName></Workbook>",
         P::InvalidToken,
         "the file holds a character or mark that XML does not allow there, line 3"},
        {"two roots", "<Workbook></Workbook>\n<Workbook/>", P::JunkAfterDocument,
         "more follows the end of the document, line 2"},
        {"an attribute twice", "<Workbook><Worksheet Name=\"a\" Name=\"b\"/></Workbook>",
         P::DuplicateAttribute, "an element has the same attribute twice, line 1"},
        {"an entity of HTML", "<Workbook><ProjectName>&nbsp;</ProjectName></Workbook>",
         P::UndefinedEntity, "the file uses an entity that is not defined, line 1"},
        {"a character reference to NUL", "<Workbook><ProjectName>&#0;</ProjectName></Workbook>",
         P::BadCharacterReference,
         "a character reference names a character XML cannot hold, line 1"},
        {"a declaration after a line feed", "\n<?xml version=\"1.0\"?><Workbook/>",
         P::MisplacedDeclaration, "the XML declaration is not at the start of the file, line 2"},
        {"not UTF-8", "<Workbook>\n<ProjectName>Caf\xE9</ProjectName></Workbook>", P::NotUTF8,
         "the file is not UTF-8 text, line 2"},
        {"nested too deep", nested(1000), P::TooDeep,
         "the file's elements are nested more than 256 deep, line 1"},
        {"an entity declaration",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE Workbook [<!ENTITY a \"aaaa\">]><Workbook/>",
         P::EntityDeclaration, "the file declares entities, which are not accepted, line 2"},
        {"too many Workbook elements", manyWorkbooks, P::Refused,
         "the file holds too many Workbook elements, line 1"},
        {"well-formed, but no Workbook",
         "<?xml version=\"1.0\"?>\n<Pricing><PriceItems/></Pricing>", P::NoWorkbook,
         "the file holds no project (it has no Workbook element)"},
        {"larger than 64 MiB", std::string(64 * 1024 * 1024 + 1, ' '), P::FileTooLarge,
         "the file is larger than 64 MiB"},
    };
    for (const ReasonCase &c : cases) {
        SCOPED_TRACE(c.what);
        const DULOProjectReadResult result = readProjectFile(c.bytes);
        // The parser's detail is printed only when the codes differ.
        EXPECT_EQ(result.problem, c.problem) << result.detail;
        EXPECT_EQ(result.getReason(), c.reason);
    }
}

TEST(ReadReasonTest, InformativeTextNamesTheFile)
{
    // With a file name the reason follows a colon in lower case; without one it starts the
    // sentence and gets a capital. Both forms end in a full stop that getReason leaves out.
    const DULOProjectReadResult broken =
        readProjectFile("<?xml version=\"1.0\"?>\n<Workbook>\n\t<Worksh");
    EXPECT_EQ(broken.getInformativeText("maple.dulo"),
              "maple.dulo: the file ends in the middle of a tag, line 3.");
    EXPECT_EQ(broken.getInformativeText(""), "The file ends in the middle of a tag, line 3.");

    // An empty root element is enough for a successful read, and success must leave both texts
    // empty, without even the file name.
    const DULOProjectReadResult good = readProjectFile("<Workbook/>");
    ASSERT_TRUE(good.succeeded());
    EXPECT_EQ(good.getReason(), "");
    EXPECT_EQ(good.getInformativeText("maple.dulo"), "");
}

TEST(ReadReasonTest, PriceListsGiveTheSameReasons)
{
    DULOPricing pricing;
    const DULOReadResult result =
        readPriceListFile("<Pricing>\n<PriceItems>\n<PriceItem></PriceItems>", pricing);
    EXPECT_EQ(result.message, "There was an error opening the file.");
    EXPECT_EQ(result.getInformativeText("yard.dp"),
              "yard.dp: an end tag does not match the element it closes, line 3.");

    const DULOReadResult noList = readPriceListFile("<Pricing><PriceItem/></Pricing>", pricing);
    EXPECT_EQ(noList.message, "There was an error opening the file.");
    EXPECT_EQ(noList.getInformativeText("yard.dp"),
              "yard.dp: the file holds no price list (it has no PriceItems element).");
}

} // namespace
