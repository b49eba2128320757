// The JSON of a project of many worksheets is made in parts on several threads and written in
// order: the bytes are those made on one thread.

#include "export/JsonWriter.h"
#include "export/ProjectExport.h"
#include "support/BusyWorkbook.h"
#include "support/JsonValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using dulo::exports::JsonWriter;
using dulo::exports::ProjectExport;

TEST(LargeExportTest, ThreadsWriteTheBytesOfOneThread)
{
    // Some seven parts of busy worksheets, with one worksheet of 9,000 openings in the middle,
    // more than a part holds, which is written alone between them.
    DULOWorkbook workbook = makeBusyWorkbook(700);
    DULOWorkbook large = makeBusyWorkbook(1, 9000);
    large.worksheets.front()->name = "Many \"openings\"";
    workbook.worksheets.insert(workbook.worksheets.begin() + 350, large.worksheets.front());
    workbook.generateCustomItems();

    const auto written = [&](std::size_t threads) {
        std::string text;
        std::size_t largest = 0;
        ProjectExport::writeJSON(
            workbook,
            [&](std::string_view piece) {
                text.append(piece);
                largest = std::max(largest, piece.size());
            },
            threads);
        // However it was made, it goes out in pieces of about the writer's size.
        EXPECT_LE(largest, 2 * JsonWriter::kPieceBytes) << threads;
        return text;
    };
    const std::string one = written(1);
    for (const std::size_t threads : {2, 3, 8})
        EXPECT_EQ(written(threads), one) << threads << " threads";
    EXPECT_EQ(ProjectExport::getJSON(workbook), one);

    const auto parsed = JsonValue::parse(one);
    ASSERT_TRUE(parsed);
    const JsonValue &worksheets = (*parsed)["worksheets"];
    ASSERT_EQ(worksheets.size(), 701u);
    EXPECT_EQ(worksheets[0]["name"].string, "Wall run 1");
    EXPECT_EQ(worksheets[350]["name"].string, "Many \"openings\"");
    EXPECT_EQ(worksheets[350]["openings"]["rows"].size(), 9000u);
    EXPECT_EQ(worksheets[700]["name"].string, "Wall run 700");
}
