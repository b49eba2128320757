#include "FilesTestSupport.h"

#include "files/DULOProjectReader.h"
#include "files/DULORecordXML.h"
#include "support/RecordingAlerts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using filestest::ScopedTimeZone;

// A project file around the given worksheet blocks and project fields.
std::string project(const std::string &worksheets, const std::string &rest = "")
{
    return "<?xml version=\"1.0\"?>\n<Workbook>\n\t<Worksheets>\n" + worksheets +
           "\t</Worksheets>\n" + rest + "</Workbook>";
}

// The body is inserted as it is and may hold several blocks. A body that leaves a tag open makes
// the whole file ill-formed, which the test of the reused reader relies on.
std::string sheet(const std::string &body, const std::string &name = "Sheet")
{
    return "\t\t<Worksheet Name=\"" + name + "\">\n" + body + "\t\t</Worksheet>\n";
}

// Uses EXPECT throughout because a fatal assertion cannot stand in a function that returns a
// value. A failed read is therefore still returned, and the caller must check workbook before it
// dereferences it.
DULOProjectReadResult readOk(const std::string &bytes, dulo::Alerts *alerts = nullptr)
{
    DULOProjectReadResult result = readProjectFile(bytes, alerts);
    EXPECT_TRUE(result.succeeded())
        << result.detail << " at " << result.line << ":" << result.column;
    EXPECT_TRUE(result.message.empty()) << result.message;
    EXPECT_TRUE(result.workbook);
    return result;
}

TEST(ProjectFileTest, WritesEveryByteOfTheFile)
{
    // EST5 is a fixed five hours behind UTC without summer time, so text that depends on the local
    // zone comes out the same on every machine.
    ScopedTimeZone zone("EST5");
    EXPECT_EQ(getXMLString(*filestest::makeGoldenWorkbook()),
              filestest::readFixture("project.xml"));
}

TEST(ProjectFileTest, ReadsTheFileBackRoundedToWhatItHolds)
{
    ScopedTimeZone zone("EST5");
    const DULOProjectReadResult result = readOk(filestest::readFixture("project.xml"));
    ASSERT_TRUE(result.workbook);

    // The file holds fewer digits than the objects do. The lost digits cannot come back, so the
    // expected workbook is first brought to the rounded values.
    auto expected = filestest::makeGoldenWorkbook();
    DULOWall &wall = expected->worksheets.front()->wallData;
    wall.wallLength = 40.123457; // six decimals
    wall.linearFeetBuck = 39.333333;
    expected->pricingData.priceItems[2]->price = 0.12; // cents
    filestest::expectSameWorkbook(*result.workbook, *expected);
}

TEST(ProjectFileTest, RichWorkbookReadsBackEqualAndWritesTheSameBytes)
{
    // This zone changes its offset: one hour ahead of UTC in winter, two from the last Sunday of
    // March to the last Sunday of October. Dates have to survive the round trip under such a rule
    // as well as under a fixed offset.
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const auto rich = filestest::makeRichWorkbook();
    const std::string first = getXMLString(*rich);

    RecordingAlerts alerts;
    const DULOProjectReadResult result = readOk(first, &alerts);
    ASSERT_TRUE(result.workbook);
    // A repeated worksheet name raises an alert, so one here would mean that the reader took a
    // saved worksheet for a duplicate.
    EXPECT_TRUE(alerts.requests.empty());
    filestest::expectSameWorkbook(*result.workbook, *rich);
    EXPECT_EQ(getXMLString(*result.workbook), first);
}

// A workbook made from the field tables, every field of every table off its default, is written
// and read back equal and still off its defaults: a field the writer or the reader left out would
// read as its default. A line added to a table later is checked here without a line of its own.
TEST(ProjectFileTest, EveryFieldOfEveryTableReadsBackOffItsDefault)
{
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const auto written = filestest::makeWorkbookOffEveryDefault();
    const std::string text = getXMLString(*written);

    RecordingAlerts alerts;
    const DULOProjectReadResult result = readOk(text, &alerts);
    ASSERT_TRUE(result.workbook);
    EXPECT_TRUE(alerts.requests.empty());
    filestest::expectSameWorkbook(*result.workbook, *written);
    filestest::forEachRecord(*result.workbook, [](const auto &record, int nth) {
        SCOPED_TRACE("record " + std::to_string(nth));
        filestest::expectEveryFieldOffItsDefault(record);
    });
    EXPECT_EQ(getXMLString(*result.workbook), text);
}

TEST(ProjectFileTest, NewWorkbookReadsBackEqual)
{
    // A new workbook already has one worksheet and 44 prices. If the reader added the file's
    // entries to those of a new workbook, the counts would be 2 and 88.
    const DULOWorkbook fresh;
    const DULOProjectReadResult result = readOk(getXMLString(fresh));
    ASSERT_TRUE(result.workbook);
    ASSERT_EQ(result.workbook->worksheets.size(), 1u);
    EXPECT_EQ(result.workbook->worksheets.front()->name, "Worksheet 1");
    EXPECT_EQ(result.workbook->pricingData.priceItems.size(), 44u);
    filestest::expectSameWorkbook(*result.workbook, fresh);
}

TEST(ProjectFileTest, FileWithoutAdditionsReadsTheirDefaults)
{
    // A missing element is not an error. Its field ends with a default, such as 0.02 for
    // wastePercentage or an empty string for the notes.
    const DULOProjectReadResult result =
        readOk(filestest::readFixture("project-without-additions.xml"));
    ASSERT_TRUE(result.workbook);
    const DULOWorksheet &sheet = *result.workbook->worksheets.front();
    EXPECT_EQ(sheet.wallData.wastePercentage, 0.02);
    EXPECT_EQ(result.workbook->notes, "");
    EXPECT_TRUE(result.workbook->customItems.empty());
    EXPECT_EQ(result.workbook->markupPercent, 0.0);
    EXPECT_EQ(result.workbook->salesTaxPercent, 0.0);
    EXPECT_FALSE(result.workbook->taxMaterialsOnly);
    // The concrete's openings were always written; they are read back now, and stay apart from
    // the wall height.
    EXPECT_TRUE(sheet.concreteData.removeSqFtOpenings);
    EXPECT_EQ(sheet.concreteData.sqFtOpenings, 40.0);
    EXPECT_EQ(sheet.concreteData.wallHeight, 9.334);
}

TEST(ProjectFileTest, QuoteTermsFollowTheCustomItemsOnlyWhenOneIsSet)
{
    ScopedTimeZone zone("EST5");
    const std::string plain = filestest::readFixture("project.xml");
    const std::string end = "</Workbook>";
    // The expected text is made by cutting the 11 bytes of the closing tag off the fixture and
    // putting them back after the terms. That works only if the file ends in exactly this tag,
    // with no line feed behind it.
    ASSERT_EQ(plain.rfind(end), plain.size() - end.size());

    struct Terms
    {
        double markup;
        double tax;
        bool materialsOnly;
        const char *lines;
    };
    // With all three terms at their defaults of 0, 0 and false nothing is written, and the text
    // stays equal to the fixture. The -5 shows that a difference from the default counts, not a
    // value above 0.
    const Terms cases[] = {
        {0, 0, false, ""},
        {15, 8.25, true,
         "\t<MarkupPercent>15.000000</MarkupPercent>\n"
         "\t<SalesTaxPercent>8.250000</SalesTaxPercent>\n"
         "\t<TaxMaterialsOnly>true</TaxMaterialsOnly>\n"},
        // One term off its default brings all three.
        {0, 0, true,
         "\t<MarkupPercent>0.000000</MarkupPercent>\n"
         "\t<SalesTaxPercent>0.000000</SalesTaxPercent>\n"
         "\t<TaxMaterialsOnly>true</TaxMaterialsOnly>\n"},
        {-5, 0, false,
         "\t<MarkupPercent>-5.000000</MarkupPercent>\n"
         "\t<SalesTaxPercent>0.000000</SalesTaxPercent>\n"
         "\t<TaxMaterialsOnly>false</TaxMaterialsOnly>\n"},
    };
    for (const Terms &terms : cases) {
        SCOPED_TRACE(terms.lines);
        auto workbook = filestest::makeGoldenWorkbook();
        workbook->markupPercent = terms.markup;
        workbook->salesTaxPercent = terms.tax;
        workbook->taxMaterialsOnly = terms.materialsOnly;
        const std::string text = getXMLString(*workbook);
        EXPECT_EQ(text, plain.substr(0, plain.size() - end.size()) + terms.lines + end);

        const DULOProjectReadResult result = readOk(text);
        ASSERT_TRUE(result.workbook);
        EXPECT_EQ(result.workbook->markupPercent, terms.markup);
        EXPECT_EQ(result.workbook->salesTaxPercent, terms.tax);
        EXPECT_EQ(result.workbook->taxMaterialsOnly, terms.materialsOnly);
        EXPECT_EQ(getXMLString(*result.workbook), text);
    }
}

// The job site and the proposal's texts follow the custom items and the quote terms, each only
// when it is set, so that a project without them keeps the bytes it always had.
TEST(ProjectFileTest, ProposalTextsFollowTheQuoteTermsEachOnlyWhenSet)
{
    ScopedTimeZone zone("EST5");
    const std::string plain = filestest::readFixture("project.xml");
    const std::string end = "</Workbook>";
    ASSERT_EQ(plain.rfind(end), plain.size() - end.size());

    struct Texts
    {
        const char *jobSite;
        const char *inclusions;
        const char *exclusions;
        double markup;
        const char *lines;
    };
    const Texts cases[] = {
        {"", "", "", 0, ""},
        {"12 Elm Road", "", "", 0, "\t<JobSiteAddress>12 Elm Road</JobSiteAddress>\n"},
        {"", "", "Backfill & <grading>", 0,
         "\t<Exclusions>Backfill &amp; &lt;grading&gt;</Exclusions>\n"},
        {"Lot 4\nRoute \"9\"", "Forms,\nrebar.", "Footings.", 15,
         "\t<MarkupPercent>15.000000</MarkupPercent>\n"
         "\t<SalesTaxPercent>0.000000</SalesTaxPercent>\n"
         "\t<TaxMaterialsOnly>false</TaxMaterialsOnly>\n"
         "\t<JobSiteAddress>Lot 4\nRoute \"9\"</JobSiteAddress>\n"
         "\t<Inclusions>Forms,\nrebar.</Inclusions>\n"
         "\t<Exclusions>Footings.</Exclusions>\n"},
    };
    for (const Texts &texts : cases) {
        SCOPED_TRACE(texts.lines);
        auto workbook = filestest::makeGoldenWorkbook();
        workbook->jobSiteAddress = texts.jobSite;
        workbook->inclusions = texts.inclusions;
        workbook->exclusions = texts.exclusions;
        workbook->markupPercent = texts.markup;
        const std::string text = getXMLString(*workbook);
        EXPECT_EQ(text, plain.substr(0, plain.size() - end.size()) + texts.lines + end);

        const DULOProjectReadResult result = readOk(text);
        ASSERT_TRUE(result.workbook);
        EXPECT_EQ(result.workbook->jobSiteAddress, texts.jobSite);
        EXPECT_EQ(result.workbook->inclusions, texts.inclusions);
        EXPECT_EQ(result.workbook->exclusions, texts.exclusions);
        EXPECT_EQ(getXMLString(*result.workbook), text);
    }
}

// One reading rule. The bytes go through readOk, so they must be read without an error or a
// message before check looks at the workbook, and what names the case in the trace of a failure.
struct ReadCase
{
    const char *what;
    std::string bytes;
    std::function<void(const DULOWorkbook &)> check;
};

// at() throws when the list is empty, so a workbook without worksheets fails the test instead of
// causing a read past the end.
const DULOWorksheet &first(const DULOWorkbook &workbook)
{
    return *workbook.worksheets.at(0);
}

// The checks return void because the ASSERT macros need that. A failed ASSERT leaves only its own
// lambda, so the cases after it still run.
std::vector<ReadCase> readCases()
{
    return {
        {"an empty Worksheets element gives one worksheet", project(""),
         [](const DULOWorkbook &w) {
             // The file names no worksheet at all, so this one is supplied on loading: a workbook
             // that was read does not end up without any.
             ASSERT_EQ(w.worksheets.size(), 1u);
             EXPECT_EQ(first(w).name, "Worksheet 1");
         }},
        {"a Worksheet without Name is Worksheet 1", project("\t\t<Worksheet>\n\t\t</Worksheet>\n"),
         [](const DULOWorkbook &w) {
             ASSERT_EQ(w.worksheets.size(), 1u);
             EXPECT_EQ(first(w).name, "Worksheet 1");
         }},
        {"measurement words are exact",
         project(sheet("<ConcreteData><Measurement>metric</Measurement></ConcreteData>"
                       "<RebarData><Measurement>Metric</Measurement></RebarData>")),
         [](const DULOWorkbook &w) {
             // The word in small letters is not matched and ends as 0, without an error. Only the
             // spelling with a capital gives 1 here.
             EXPECT_EQ(first(w).concreteData.measurement, 0);
             EXPECT_EQ(first(w).rebarData.measurement, 1);
         }},
        {"block size words ignore case; digits read as 8",
         project(sheet("<WallData><BlockSize>twelve</BlockSize></WallData>", "a") +
                 sheet("<WallData><BlockSize>12</BlockSize></WallData>", "b") +
                 sheet("<WallData><BlockSize>FOUR</BlockSize></WallData>", "c")),
         [](const DULOWorkbook &w) {
             // Only words are matched. The digits 12 are an unknown word and fall back to 8, so a
             // file must say Twelve in some mix of case to keep that size.
             EXPECT_EQ(w.worksheets.at(0)->wallData.blockSize, 12);
             EXPECT_EQ(w.worksheets.at(1)->wallData.blockSize, 8);
             EXPECT_EQ(w.worksheets.at(2)->wallData.blockSize, 4);
         }},
        {"rating words are exact",
         project(
             sheet("<ManHourData><RebarComplexity>Above Avg</RebarComplexity>"
                   "<CrewExperience>high</CrewExperience>"
                   "<SiteConditions>Ideal</SiteConditions></ManHourData>",
                   "a") +
             sheet("<ManHourData><RebarComplexity>AboveAvg</RebarComplexity></ManHourData>", "b")),
         [](const DULOWorkbook &w) {
             // The blank is part of the word: Above Avg gives 3, while AboveAvg is not recognised
             // and ends as 6. The numbers belong to their field, as Ideal is also 3 under
             // siteConditions.
             EXPECT_EQ(w.worksheets.at(0)->manHourData.rebarComplexity, 3);
             EXPECT_EQ(w.worksheets.at(0)->manHourData.crewExperience, 5);
             EXPECT_EQ(w.worksheets.at(0)->manHourData.siteConditions, 3);
             EXPECT_EQ(w.worksheets.at(1)->manHourData.rebarComplexity, 6);
         }},
        {"UseSill booleans",
         project(sheet("<OpeningData><OpeningList>"
                       "<Opening><UseSill>false</UseSill></Opening>"
                       "<Opening><UseSill>0</UseSill></Opening>"
                       "<Opening><UseSill></UseSill></Opening>"
                       "<Opening><UseSill>true</UseSill></Opening>"
                       "<Opening><UseSill>Yes</UseSill></Opening>"
                       "<Opening><UseSill>1</UseSill></Opening>"
                       "<Opening></Opening>"
                       "</OpeningList></OpeningData>")),
         [](const DULOWorkbook &w) {
             const auto &rows = first(w).openingData.openingList;
             // Asserted before the loop, which uses the row number as an index into the seven
             // expected values.
             ASSERT_EQ(rows.size(), 7u);
             // The texts false, 0 and nothing at all give false, while true, Yes and 1 give true.
             // The last row has no UseSill element and keeps true, so an empty element and a
             // missing one do not mean the same.
             const bool expected[] = {false, false, false, true, true, true, true};
             for (std::size_t i = 0; i < rows.size(); ++i)
                 EXPECT_EQ(rows[i]->useSill, expected[i]) << "row " << i;
         }},
        {"numbers that do not parse read as 0, partial numbers as their start",
         project(sheet("<ConcreteData><FootingWidth>12abc</FootingWidth>"
                       "<FootingLength>4,5</FootingLength><PileCount>lots</PileCount>"
                       "<SlabWidth>1e999</SlabWidth>"
                       "<SlabDepth>99999999999</SlabDepth></ConcreteData>")),
         [](const DULOWorkbook &w) {
             const DULOConcrete &c = first(w).concreteData;
             // A number is read as far as it goes: 12abc gives 12, and 4,5 stops at the comma and
             // gives 4. Text with no number at its start, such as lots, gives 0.
             EXPECT_EQ(c.footingWidth, 12);
             EXPECT_EQ(c.footingLength, 4.0);
             EXPECT_EQ(c.pileCount, 0);
             // Values beyond the range are held at its end. 1e999 becomes the largest double
             // instead of infinity, and 99999999999 becomes the largest signed 32-bit integer
             // instead of wrapping round.
             EXPECT_EQ(c.slabWidth, std::numeric_limits<double>::max());
             EXPECT_EQ(c.slabDepth, 2147483647);
         }},
        {"the same element name reaches the block being read",
         project(sheet("<ConcreteData><WallLength>1</WallLength><WallHeight>2</WallHeight>"
                       "</ConcreteData><RebarData><WallLength>3</WallLength>"
                       "<WallHeight>4</WallHeight></RebarData><TiltData><WallHeight>5</WallHeight>"
                       "<WallLength>6</WallLength></TiltData><WallData><WallHeight>7</WallHeight>"
                       "<WallLength>8</WallLength></WallData><ManHourData>"
                       "<WallHeight>9</WallHeight><WallLength>10</WallLength></ManHourData>")),
         [](const DULOWorkbook &w) {
             const DULOWorksheet &s = first(w);
             // The numbers all differ and the blocks do not share one order of height and length,
             // so a value that lands in the wrong record or field shows. tiltData, for instance,
             // must get 5 as its height and 6 as its length.
             EXPECT_EQ(s.concreteData.wallLength, 1);
             EXPECT_EQ(s.concreteData.wallHeight, 2);
             EXPECT_EQ(s.rebarData.wallLength, 3);
             EXPECT_EQ(s.rebarData.wallHeight, 4);
             EXPECT_EQ(s.tiltData.wallHeight, 5);
             EXPECT_EQ(s.tiltData.wallLength, 6);
             EXPECT_EQ(s.wallData.wallHeight, 7);
             EXPECT_EQ(s.wallData.wallLength, 8);
             EXPECT_EQ(s.manHourData.wallHeight, 9);
         }},
        {"unknown elements are skipped with their text",
         project(sheet("<ConcreteData><FootingWidth>20</FootingWidth>"
                       "<Colour>red<FootingDepth>5</FootingDepth></Colour>"
                       "<FootingDepth>10</FootingDepth></ConcreteData>")),
         [](const DULOWorkbook &w) {
             // Reading picks up again once Colour is closed: the depth of 10 behind it is stored,
             // and neither the word red nor the nested 5 remains in the record.
             EXPECT_EQ(first(w).concreteData.footingWidth, 20);
             EXPECT_EQ(first(w).concreteData.footingDepth, 10);
         }},
        {"values outside any block reach no record",
         project(sheet("<FootingWidth>20</FootingWidth><Opening><RowNumber>4</RowNumber>"
                       "</Opening>"),
                 "<CustomItem><Name>lost</Name></CustomItem>"),
         [](const DULOWorkbook &w) {
             // A known name is not enough, the enclosing element counts too. FootingWidth needs
             // its ConcreteData, Opening its OpeningList and CustomItem its CustomItems; without
             // them the values are dropped and the read still succeeds.
             EXPECT_EQ(first(w).concreteData.footingWidth, 0);
             EXPECT_TRUE(first(w).openingData.openingList.empty());
             EXPECT_TRUE(w.customItems.empty());
         }},
        {"a PricingData of three items is the whole price list",
         project("", "<PricingData><PriceItems>"
                     "<PriceItem><PartSize>Four</PartSize><PartType>Straight</PartType>"
                     "<Price>3.5</Price></PriceItem>"
                     "<PriceItem><PartSize>six</PartSize><PartType>TBLOCK</PartType>"
                     "<Price>9.25</Price></PriceItem>"
                     "<PriceItem><PartSize>Twelve</PartSize><PartType>T-Block</PartType>"
                     "</PriceItem></PriceItems></PricingData>"),
         [](const DULOWorkbook &w) {
             const auto &items = w.pricingData.priceItems;
             // Three and not 47, because the entries of the file take the place of the 44
             // defaults.
             ASSERT_EQ(items.size(), 3u);
             EXPECT_EQ(items[0]->partSize, 4);
             EXPECT_EQ(items[0]->partType, 0);
             EXPECT_EQ(items[0]->price, 3.5);
             EXPECT_EQ(items[1]->partSize, 6);
             // TBLOCK is a known word and gives 7. T-Block with its hyphen is not, and gives 17,
             // the value for no part.
             EXPECT_EQ(items[1]->partType, 7);
             EXPECT_EQ(items[2]->partType, 17);
         }},
        {"no PricingData keeps the default price list", project(""),
         [](const DULOWorkbook &w) { EXPECT_EQ(w.pricingData.priceItems.size(), 44u); }},
        {"text split at line feeds is joined, indentation alone is dropped",
         project("", "\t<ProjectName>Smith\n\tSons</ProjectName>\n"
                     "\t<ClientName>\n\t\tJones</ClientName>\n"
                     "\t<ProjectVersion>\n\t</ProjectVersion>\n"
                     "\t<DistributorName><![CDATA[a<b&c]]> &#13;&amp;&#x41;</DistributorName>\n"
                     "\t<Notes>one\n\ntwo\n</Notes>\n"),
         [](const DULOWorkbook &w) {
             // Line feeds and tabs stay when the element also holds real text, even in front of it
             // as with Jones. ProjectVersion holds nothing else and reads as empty. A parser may
             // deliver a line feed as a piece of its own, so this can be decided only on the
             // joined text; otherwise the blank line in Notes would be lost.
             EXPECT_EQ(w.projectName, "Smith\n\tSons");
             EXPECT_EQ(w.clientName, "\n\t\tJones");
             EXPECT_EQ(w.projectVersion, "");
             // CDATA, plain text, character references and an entity are joined in their order.
             // The reference 13 gives a real carriage return, where a raw one in the file would be
             // turned into a line feed by the XML rules.
             EXPECT_EQ(w.distributorName, "a<b&c \r&A");
             EXPECT_EQ(w.notes, "one\n\ntwo\n");
         }},
        {"the declaration's encoding does not change how bytes are read",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Workbook><ProjectName>45\xC2\xB0"
         "</ProjectName></Workbook>",
         [](const DULOWorkbook &w) { EXPECT_EQ(w.projectName, "45\xC2\xB0"); }},
        {"an external DTD is not loaded",
         "<?xml version=\"1.0\"?><!DOCTYPE Workbook SYSTEM \"file:///etc/passwd\">"
         "<Workbook><ProjectName>kept</ProjectName></Workbook>",
         [](const DULOWorkbook &w) { EXPECT_EQ(w.projectName, "kept"); }},
        {"custom items of the project",
         project("", "<CustomItems><CustomItem><Name>Permit</Name><Quantity>1</Quantity>"
                     "<Unit>ea</Unit><Cost>250</Cost><TiedToWorkbook>false</TiedToWorkbook>"
                     "<CalculatorType></CalculatorType><Visible>false</Visible></CustomItem>"
                     "<CustomItem></CustomItem></CustomItems>"),
         [](const DULOWorkbook &w) {
             // The second CustomItem has no content and still counts as an item. Its visible flag
             // keeps the default of true, while the first one has an explicit false.
             ASSERT_EQ(w.customItems.size(), 2u);
             EXPECT_EQ(w.customItems[0]->name, "Permit");
             EXPECT_EQ(w.customItems[0]->unit, "ea");
             EXPECT_EQ(w.customItems[0]->cost, 250);
             EXPECT_FALSE(w.customItems[0]->visible);
             EXPECT_TRUE(w.customItems[1]->visible);
         }},
    };
}

TEST(ProjectFileTest, ReadingRules)
{
    for (const ReadCase &c : readCases()) {
        SCOPED_TRACE(c.what);
        const DULOProjectReadResult result = readOk(c.bytes);
        // readOk has already reported a failed read. The guard keeps that case from dereferencing
        // an empty result and lets the remaining cases run.
        if (result.workbook)
            c.check(*result.workbook);
    }
}

TEST(ProjectFileTest, MissingOrUnreadableDateIsTheTimeOfReading)
{
    // The three forms are an empty element, text that is no date, and a well-formed date that does
    // not exist, as February has no 30th day. None of them is a read error.
    for (const char *date : {"<ProjectDate></ProjectDate>", "<ProjectDate>Friday</ProjectDate>",
                             "<ProjectDate>2014-02-30T09:05:00-0500</ProjectDate>"}) {
        SCOPED_TRACE(date);
        // The exact moment of reading is not known, so the clock is taken on both sides of the
        // call and projectDate must lie between the two.
        const auto before = std::chrono::system_clock::now();
        const DULOProjectReadResult result = readOk(project("", date));
        const auto after = std::chrono::system_clock::now();
        ASSERT_TRUE(result.workbook);
        EXPECT_GE(result.workbook->projectDate, before);
        EXPECT_LE(result.workbook->projectDate, after);
    }
}

TEST(ProjectFileTest, LaterWorksheetsOfTheSameNameAreDroppedWithOneAlert)
{
    // Declared before the result because the workbook keeps a pointer to it and so must not
    // outlive it.
    RecordingAlerts alerts;
    const DULOProjectReadResult result =
        readOk(project(sheet("<TiltData><WallLength>1</WallLength></TiltData>", "Garage") +
                       sheet("<TiltData><WallLength>2</WallLength></TiltData>", "Garage") +
                       sheet("", "garage") + sheet("", "Garage") + sheet("", "garage")),
               &alerts);
    ASSERT_TRUE(result.workbook);
    // Names are compared with their case, so of the five worksheets the first Garage and the first
    // garage stay and three are dropped. The wallLength of 1 shows that the earlier worksheet wins
    // and that the later one is not merged into it.
    ASSERT_EQ(result.workbook->worksheets.size(), 2u);
    EXPECT_EQ(result.workbook->worksheets[0]->name, "Garage");
    EXPECT_EQ(result.workbook->worksheets[0]->tiltData.wallLength, 1);
    EXPECT_EQ(result.workbook->worksheets[1]->name, "garage");
    // One alert stands for all three dropped worksheets, so the user is not asked to dismiss the
    // same message again and again.
    ASSERT_EQ(alerts.requests.size(), 1u);
    EXPECT_EQ(alerts.requests[0].message, "A worksheet with that name already exists.");
    EXPECT_EQ(alerts.requests[0].buttons, std::vector<std::string>{"OK"});
    // The workbook keeps the alerts for the renames to come.
    EXPECT_EQ(result.workbook->alerts(), &alerts);
}

TEST(ProjectFileTest, SavingAndReadingAgainKeepsThePriceListSize)
{
    // A reader that appended the file's entries to the defaults would let the list grow with each
    // round, from 44 to 88 and then to 132. The second round shows that the size is stable.
    const DULOProjectReadResult once = readOk(getXMLString(DULOWorkbook()));
    ASSERT_TRUE(once.workbook);
    const DULOProjectReadResult twice = readOk(getXMLString(*once.workbook));
    ASSERT_TRUE(twice.workbook);
    EXPECT_EQ(twice.workbook->pricingData.priceItems.size(), 44u);
}

// The message is compared exactly, so an empty one means that the reader must give none. Detail,
// line and column are checked only for XML errors.
struct FailureCase
{
    const char *what;
    std::string bytes;
    DULOReadStatus status;
    std::string message;
};

TEST(ProjectFileTest, FilesThatDoNotOpen)
{
    const std::string open = "There was an error opening the file.";
    std::string deep;
    for (int i = 0; i < 1000; ++i)
        deep += "<Worksheets>";
    // The outer element and 16 inner ones make 17, one more than the limit. All of them are
    // closed, so the XML is well formed and only their number can cause the error.
    std::string manyWorkbooks = "<Workbook>";
    for (int i = 0; i < 16; ++i)
        manyWorkbooks += "<Workbook/>";
    manyWorkbooks += "</Workbook>";
    // A DOCTYPE by itself can be read, as one of the reading rules shows, but an entity declared
    // inside it stops the parse. The byte E9 opens a longer UTF-8 sequence which the tag behind it
    // cannot continue. The last text is one byte over 64 MiB, the smallest size above the limit.
    const FailureCase cases[] = {
        {"stops in the middle of a tag", "<?xml version=\"1.0\"?>\n<Workbook>\n\t<Worksh",
         DULOReadStatus::XMLError, open},
        {"wrong nesting", "<Workbook><Worksheets></Workbook></Worksheets>",
         DULOReadStatus::XMLError, open},
        {"no bytes at all", "", DULOReadStatus::XMLError, open},
        {"an entity declaration",
         "<?xml version=\"1.0\"?><!DOCTYPE Workbook [<!ENTITY a \"aaaaaaaaaa\">]>"
         "<Workbook><ProjectName>&a;</ProjectName></Workbook>",
         DULOReadStatus::XMLError, open},
        {"an external entity",
         "<!DOCTYPE Workbook [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
         "<Workbook><ProjectName>&x;</ProjectName></Workbook>",
         DULOReadStatus::XMLError, open},
        {"nested too deep", deep, DULOReadStatus::XMLError, open},
        {"more than 16 Workbook elements", manyWorkbooks, DULOReadStatus::XMLError, open},
        {"not UTF-8", "<Workbook><ProjectName>Caf\xE9</ProjectName></Workbook>",
         DULOReadStatus::NotDecodable, ""},
        {"larger than 64 MiB", std::string(64 * 1024 * 1024 + 1, ' '), DULOReadStatus::FileTooLarge,
         open},
    };
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.what);
        const DULOProjectReadResult result = readProjectFile(c.bytes);
        EXPECT_EQ(result.status, c.status) << result.detail;
        EXPECT_EQ(result.message, c.message);
        EXPECT_FALSE(result.workbook);
        if (c.status == DULOReadStatus::XMLError) {
            // Line and column count from 1, and this holds even for the file without any bytes.
            EXPECT_GE(result.line, 1);
            EXPECT_GE(result.column, 1);
            EXPECT_FALSE(result.detail.empty());
        }
    }
}

TEST(ProjectFileTest, ErrorsCarryTheirPlace)
{
    const DULOProjectReadResult result =
        readProjectFile("<?xml version=\"1.0\"?>\n<Workbook>\n\t<ProjectName>a</Project>\n");
    EXPECT_EQ(result.status, DULOReadStatus::XMLError);
    EXPECT_EQ(result.line, 3);
    // The column points at the name in the end tag. The tab counts as one column, the start tag
    // fills 2 to 14, the letter a is 15 and the two characters before the name are 16 and 17.
    EXPECT_EQ(result.column, 18);
    EXPECT_EQ(result.detail, "mismatched tag");
}

TEST(ProjectFileTest, WellFormedFileWithoutWorkbookOpensNothing)
{
    const DULOProjectReadResult result =
        readProjectFile("<?xml version=\"1.0\"?>\n<Pricing><PriceItems/></Pricing>");
    // succeeded() speaks only of the parse. A caller has to test workbook as well, and finds the
    // text to show in message although the status is good.
    EXPECT_TRUE(result.succeeded());
    EXPECT_FALSE(result.workbook);
    EXPECT_EQ(result.message, "There was an error opening the file.");
}

TEST(ProjectFileTest, FailedParseLeavesNothingForTheNextFile)
{
    RecordingAlerts alerts;
    // The same reader takes both files, so anything that read() kept from the first would show in
    // the second.
    DULOProjectReader reader(&alerts);
    const DULOProjectReadResult broken =
        reader.read(project(sheet("<WallData><WallLength>5</WallLength>", "Garage")));
    EXPECT_EQ(broken.status, DULOReadStatus::XMLError);

    const DULOProjectReadResult good = reader.read(project(sheet("", "Garage")));
    ASSERT_TRUE(good.succeeded());
    ASSERT_TRUE(good.workbook);
    ASSERT_EQ(good.workbook->worksheets.size(), 1u);
    // A record left over from the broken file would show its length of 5 here, and a remembered
    // name would make this Garage a duplicate and raise an alert.
    EXPECT_EQ(good.workbook->worksheets[0]->wallData.wallLength, 0.0);
    EXPECT_TRUE(alerts.requests.empty());
}

} // namespace
