// Files of a great many records: the most worksheets a project may hold, the size of a save
// counted without its text, and a reader that runs out of memory part way.

#include "FilesTestSupport.h"

#include "files/DULOProjectReader.h"
#include "files/DULORecordXML.h"
#include "files/DULOXMLParser.h"
#include "support/RecordingAlerts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

namespace {

std::string emptyWorksheets(std::size_t from, std::size_t to)
{
    std::string text;
    for (std::size_t i = from; i < to; ++i)
        text += "<Worksheet Name=\"" + std::to_string(i) + "\"/>";
    return text;
}

std::string projectOf(const std::string &worksheets)
{
    return "<?xml version=\"1.0\"?>\n<Workbook><Worksheets>" + worksheets +
           "</Worksheets></Workbook>\n";
}

// Duplicates are dropped as they come and take nothing, so only the worksheets kept count; the
// reader is as good as new for the next file.
TEST(LargeProjectFileTest, AProjectOfMoreWorksheetsThanAllowedIsRefused)
{
    constexpr std::size_t limit = DULOProjectReader::kMaximumWorksheets;
    const std::string allowed = emptyWorksheets(0, limit);
    RecordingAlerts alerts;
    DULOProjectReader reader(&alerts);

    const DULOProjectReadResult full =
        reader.read(projectOf(allowed + "<Worksheet Name=\"0\"/><Worksheet Name=\"7\"/>"));
    ASSERT_TRUE(full.succeeded()) << full.detail;
    ASSERT_TRUE(full.workbook);
    ASSERT_EQ(full.workbook->worksheets.size(), limit);
    EXPECT_EQ(full.workbook->worksheets.back()->name, std::to_string(limit - 1));
    EXPECT_EQ(alerts.requests.size(), 1u);

    const DULOProjectReadResult over =
        reader.read(projectOf(allowed + emptyWorksheets(limit, limit + 1)));
    EXPECT_EQ(over.status, DULOReadStatus::XMLError);
    EXPECT_EQ(over.problem, DULOReadProblem::Refused);
    EXPECT_EQ(over.getReason(),
              "the file holds more than " + std::to_string(limit) + " worksheets, line 2");
    EXPECT_FALSE(over.workbook);

    const DULOProjectReadResult small = reader.read(projectOf(emptyWorksheets(3, 5)));
    ASSERT_TRUE(small.workbook);
    ASSERT_EQ(small.workbook->worksheets.size(), 2u);
    EXPECT_EQ(small.workbook->worksheets[1]->name, "4");
}

// Whatever the limit falls on (a worksheet, the price list, the job summary lines, the
// footprint, the last tag), the text is the whole file or nothing, and the size counted is the
// file's.
TEST(LargeProjectFileTest, ASaveIsCountedExactlyWithoutItsTextPastTheLimit)
{
    const auto workbook = filestest::makeRichWorkbook();
    for (int i = 0; i < 40; ++i)
        workbook->worksheets.push_back(filestest::makeRichWorksheet("Run " + std::to_string(i), i));
    workbook->footprint = filestest::makeFootprint();
    const std::string text = getXMLString(*workbook);
    ASSERT_GT(text.size(), 200000u);
    const std::size_t limits[] = {0,
                                  1,
                                  text.find("<Worksheet ") + 3,
                                  text.size() / 2,
                                  text.find("<PriceItems>") + 100,
                                  text.find("<CustomItems>") + 100,
                                  text.find("<FootprintPoint>") + 100,
                                  text.size() - 1,
                                  text.size(),
                                  text.size() + 1,
                                  SIZE_MAX};
    for (const std::size_t limit : limits) {
        SCOPED_TRACE(limit);
        std::size_t size = 0;
        const std::optional<std::string> within = getXMLStringWithin(*workbook, limit, &size);
        EXPECT_EQ(size, text.size());
        if (limit >= text.size()) {
            ASSERT_TRUE(within);
            EXPECT_EQ(*within, text);
        } else {
            EXPECT_FALSE(within);
            EXPECT_FALSE(getXMLStringWithin(*workbook, limit));
        }
    }
}

// A handler that throws, as one that runs out of memory does, stops the parse there; the
// exception comes out of the parser, with expat freed on the way.
class ThrowingHandler : public DULOXMLHandler
{
public:
    explicit ThrowingHandler(int throwAt, bool lengthError)
        : m_throwAt(throwAt), m_lengthError(lengthError)
    {
    }

    void startElement(DULOElement, const char **) override { step(); }
    void endElement(DULOElement, std::string_view) override { step(); }

    int steps = 0;

private:
    void step()
    {
        if (++steps < m_throwAt)
            return;
        if (m_lengthError)
            throw std::length_error("basic_string::_M_create");
        throw std::bad_alloc();
    }

    int m_throwAt;
    bool m_lengthError;
};

TEST(LargeProjectFileTest, AnExceptionOfTheReaderStopsTheParseAndComesOutOfIt)
{
    const std::string bytes = projectOf(emptyWorksheets(0, 100));
    for (const int throwAt : {1, 2, 57}) {
        SCOPED_TRACE(throwAt);
        ThrowingHandler outOfMemory(throwAt, false);
        EXPECT_THROW(DULOXMLParser::parse(bytes, outOfMemory), std::bad_alloc);
        EXPECT_EQ(outOfMemory.steps, throwAt);
        ThrowingHandler tooLong(throwAt, true);
        EXPECT_THROW(DULOXMLParser::parse(bytes, tooLong), std::length_error);
        EXPECT_EQ(tooLong.steps, throwAt);
    }
}

} // namespace
