#include "FilesTestSupport.h"

#include "files/DULOFootprintReader.h"
#include "files/DULOProjectReader.h"
#include "files/DULORecordXML.h"
#include "support/RecordingAlerts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using filestest::ScopedTimeZone;

using filestest::makeFootprint;
using filestest::point;

std::string pointLines(const char *x, const char *y, const char *bulge, const char *worksheet)
{
    return std::string("\t\t\t<FootprintPoint>\n") + "\t\t\t\t<FootprintX>" + x +
           "</FootprintX>\n" + "\t\t\t\t<FootprintY>" + y + "</FootprintY>\n" +
           "\t\t\t\t<FootprintBulge>" + bulge + "</FootprintBulge>\n" +
           "\t\t\t\t<FootprintWorksheet>" + worksheet + "</FootprintWorksheet>\n" +
           "\t\t\t</FootprintPoint>\n";
}

// The lines of makeFootprint, as the file holds them.
std::string footprintLines()
{
    return "\t<Footprint>\n"
           "\t\t<FootprintWallWidth>11.250000</FootprintWallWidth>\n"
           "\t\t<FootprintPath>\n"
           "\t\t\t<FootprintClosed>true</FootprintClosed>\n"
           "\t\t\t<FootprintOutside>Left</FootprintOutside>\n" +
           pointLines("0.000000", "0.000000", "0.000000", "0") +
           pointLines("480.000000", "0.000000", "0.000000", "0") +
           pointLines("480.000000", "528.000000", "0.000000", "0") +
           pointLines("0.000000", "528.000000", "0.000000", "0") +
           "\t\t</FootprintPath>\n"
           "\t\t<FootprintPath>\n"
           "\t\t\t<FootprintClosed>false</FootprintClosed>\n"
           "\t\t\t<FootprintOutside>Right</FootprintOutside>\n" +
           pointLines("-120.500000", "12.125000", "1.000000", "1") +
           pointLines("-240.750000", "12.125000", "-0.414214", "1") +
           pointLines("-300.000000", "-60.000000", "0.000000", "-1") +
           "\t\t</FootprintPath>\n"
           "\t</Footprint>\n";
}

DULOProjectReadResult readOk(const std::string &bytes, dulo::Alerts *alerts = nullptr,
                             std::string_view fileName = {})
{
    DULOProjectReadResult result = readProjectFile(bytes, alerts, fileName);
    EXPECT_TRUE(result.succeeded())
        << result.detail << " at " << result.line << ":" << result.column;
    EXPECT_TRUE(result.message.empty()) << result.message;
    EXPECT_TRUE(result.workbook);
    return result;
}

// The footprint comes last, after the quote terms and the proposal texts that are set, and only
// with walls drawn: the golden file keeps every byte without one.
TEST(FootprintFileTest, WrittenLastAndOnlyWithWallsDrawn)
{
    ScopedTimeZone zone("EST5");
    const std::string plain = filestest::readFixture("project.xml");
    const std::string end = "</Workbook>";
    ASSERT_EQ(plain.rfind(end), plain.size() - end.size());
    const std::string head = plain.substr(0, plain.size() - end.size());

    struct Case
    {
        const char *what;
        bool footprint;
        double markup;
        const char *jobSite;
        std::string lines;
    };
    const Case cases[] = {
        {"no footprint", false, 0, "", ""},
        {"a footprint", true, 0, "", footprintLines()},
        {"after the terms and texts", true, 15, "12 Elm Road",
         "\t<MarkupPercent>15.000000</MarkupPercent>\n"
         "\t<SalesTaxPercent>0.000000</SalesTaxPercent>\n"
         "\t<TaxMaterialsOnly>false</TaxMaterialsOnly>\n"
         "\t<JobSiteAddress>12 Elm Road</JobSiteAddress>\n" +
             footprintLines()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto workbook = filestest::makeGoldenWorkbook();
        if (c.footprint) {
            workbook->worksheets.push_back(std::make_shared<DULOWorksheet>("Retaining"));
            workbook->footprint = makeFootprint();
        }
        workbook->markupPercent = c.markup;
        workbook->jobSiteAddress = c.jobSite;
        const std::string text = getXMLString(*workbook);
        if (c.footprint) {
            // The added worksheet stands in the Worksheets, the rest follows as in the golden file.
            const std::size_t tail = text.find("\t</Worksheets>\n");
            ASSERT_NE(tail, std::string::npos);
            EXPECT_EQ(text.substr(tail),
                      head.substr(head.find("\t</Worksheets>\n")) + c.lines + end);
        } else {
            EXPECT_EQ(text, head + c.lines + end);
        }

        RecordingAlerts alerts;
        const DULOProjectReadResult result = readOk(text, &alerts);
        ASSERT_TRUE(result.workbook);
        EXPECT_TRUE(alerts.requests.empty());
        EXPECT_EQ(result.workbook->footprint, workbook->footprint);
        EXPECT_EQ(getXMLString(*result.workbook), text);
    }
}

// The plan and the openings follow the walls, each only when there is one, and a path traced
// on a page says which; a plan opened before any wall is drawn is kept all the same. The texts
// are escaped as any other, the digest written as read.
TEST(FootprintFileTest, PlanAndOpeningsFollowTheWallsWhenThereAreAny)
{
    DULOFootprint wall;
    DULOFootprintPath path;
    path.planPage = 2;
    path.points = {point(0, 0, 0), point(240, 0, -1)};
    wall.paths = {path};
    DULOFootprint planned = wall;
    planned.plan.path = "plans/A&B <1>.pdf";
    planned.plan.sha256 = std::string(64, 'e');
    DULOFootprintPlanPage page;
    page.page = 2;
    page.scale = *DULOPlanScale::getOfferedScaleWithLabel("1/4\" = 1'-0\"");
    page.origin = {10.5, -3};
    DULOFootprintPlanPage unscaled;
    unscaled.page = 0;
    planned.plan.pages = {page, unscaled};
    DULOFootprintOpening opening;
    opening.segment = 0;
    opening.at = 24;
    opening.width = 36;
    opening.height = 82.5;
    opening.useSill = false;
    opening.count = 3;
    planned.openings = {opening};
    DULOFootprint planOnly;
    planOnly.plan.path = "/srv/plans/basement.pdf";

    const std::string wallLines = "\t\t<FootprintPath>\n"
                                  "\t\t\t<FootprintClosed>false</FootprintClosed>\n"
                                  "\t\t\t<FootprintOutside>Left</FootprintOutside>\n"
                                  "\t\t\t<FootprintPathPage>2</FootprintPathPage>\n" +
                                  pointLines("0.000000", "0.000000", "0.000000", "0") +
                                  pointLines("240.000000", "0.000000", "0.000000", "-1") +
                                  "\t\t</FootprintPath>\n";
    struct Case
    {
        const char *what;
        DULOFootprint footprint;
        std::string lines;
    };
    const Case cases[] = {
        {"walls on a page", wall,
         "\t<Footprint>\n\t\t<FootprintWallWidth>0.000000</FootprintWallWidth>\n" + wallLines +
             "\t</Footprint>\n"},
        {"a plan and an opening", planned,
         "\t<Footprint>\n\t\t<FootprintWallWidth>0.000000</FootprintWallWidth>\n" + wallLines +
             "\t\t<FootprintPlan>\n"
             "\t\t\t<FootprintPlanPath>plans/A&amp;B &lt;1&gt;.pdf</FootprintPlanPath>\n"
             "\t\t\t<FootprintPlanDigest>" +
             std::string(64, 'e') +
             "</FootprintPlanDigest>\n"
             "\t\t\t<FootprintPlanPage>\n"
             "\t\t\t\t<FootprintPageNumber>2</FootprintPageNumber>\n"
             "\t\t\t\t<FootprintPageScale>48.000000</FootprintPageScale>\n"
             "\t\t\t\t<FootprintPageScaleKind>Architectural</FootprintPageScaleKind>\n"
             "\t\t\t\t<FootprintPageScaleLabel>1/4\" = 1'-0\"</FootprintPageScaleLabel>\n"
             "\t\t\t\t<FootprintPageOriginX>10.500000</FootprintPageOriginX>\n"
             "\t\t\t\t<FootprintPageOriginY>-3.000000</FootprintPageOriginY>\n"
             "\t\t\t</FootprintPlanPage>\n"
             "\t\t\t<FootprintPlanPage>\n"
             "\t\t\t\t<FootprintPageNumber>0</FootprintPageNumber>\n"
             "\t\t\t\t<FootprintPageOriginX>0.000000</FootprintPageOriginX>\n"
             "\t\t\t\t<FootprintPageOriginY>0.000000</FootprintPageOriginY>\n"
             "\t\t\t</FootprintPlanPage>\n"
             "\t\t</FootprintPlan>\n"
             "\t\t<FootprintOpening>\n"
             "\t\t\t<FootprintOpeningPath>0</FootprintOpeningPath>\n"
             "\t\t\t<FootprintOpeningSegment>0</FootprintOpeningSegment>\n"
             "\t\t\t<FootprintOpeningAt>24.000000</FootprintOpeningAt>\n"
             "\t\t\t<FootprintOpeningWidth>36.000000</FootprintOpeningWidth>\n"
             "\t\t\t<FootprintOpeningHeight>82.500000</FootprintOpeningHeight>\n"
             "\t\t\t<FootprintOpeningSill>false</FootprintOpeningSill>\n"
             "\t\t\t<FootprintOpeningCount>3</FootprintOpeningCount>\n"
             "\t\t</FootprintOpening>\n"
             "\t</Footprint>\n"},
        {"a plan before any wall", planOnly,
         "\t<Footprint>\n\t\t<FootprintWallWidth>0.000000</FootprintWallWidth>\n"
         "\t\t<FootprintPlan>\n"
         "\t\t\t<FootprintPlanPath>/srv/plans/basement.pdf</FootprintPlanPath>\n"
         "\t\t</FootprintPlan>\n"
         "\t</Footprint>\n"},
    };
    const std::string end = "</Workbook>";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto workbook = filestest::makeGoldenWorkbook();
        workbook->footprint = c.footprint;
        const std::string text = getXMLString(*workbook);
        ASSERT_GT(text.size(), c.lines.size() + end.size());
        EXPECT_EQ(text.substr(text.size() - c.lines.size() - end.size()), c.lines + end);

        RecordingAlerts alerts;
        const DULOProjectReadResult result = readOk(text, &alerts);
        ASSERT_TRUE(result.workbook);
        EXPECT_TRUE(alerts.requests.empty());
        EXPECT_EQ(result.workbook->footprint, c.footprint);
        EXPECT_EQ(getXMLString(*result.workbook), text);
    }
}

TEST(FootprintFileTest, RichWorkbookWithAFootprintReadsBackEqual)
{
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    auto rich = filestest::makeRichWorkbook();
    rich->footprint = makeFootprint();
    // An empty path and a path of one point are kept as they were drawn.
    rich->footprint.paths.emplace_back();
    DULOFootprintPath single;
    single.points = {point(1e6, -1e6, 3)};
    rich->footprint.paths.push_back(single);
    const std::string first = getXMLString(*rich);

    RecordingAlerts alerts;
    const DULOProjectReadResult result = readOk(first, &alerts);
    ASSERT_TRUE(result.workbook);
    EXPECT_TRUE(alerts.requests.empty());
    filestest::expectSameWorkbook(*result.workbook, *rich);
    EXPECT_EQ(getXMLString(*result.workbook), first);
}

// A project file of two worksheets, "A" and "B", around a footprint, with a project field after
// it that must still be read.
std::string projectWith(const std::string &footprint, const std::string &worksheets = "")
{
    return "<?xml version=\"1.0\"?>\n<Workbook>\n\t<Worksheets>\n" +
           (worksheets.empty() ? std::string("\t\t<Worksheet Name=\"A\"/>\n"
                                             "\t\t<Worksheet Name=\"B\"/>\n")
                               : worksheets) +
           "\t</Worksheets>\n" + footprint + "\t<ProjectName>After</ProjectName>\n</Workbook>";
}

std::string compactPoint(const std::string &x, const std::string &y, const std::string &more = "")
{
    return "<FootprintPoint><FootprintX>" + x + "</FootprintX><FootprintY>" + y + "</FootprintY>" +
           more + "</FootprintPoint>";
}

std::string compactFootprint(const std::string &paths, const std::string &more = "")
{
    return "\t<Footprint>" + more + paths + "</Footprint>\n";
}

std::string compactPath(const std::string &points, const std::string &more = "")
{
    return "<FootprintPath>" + more + points + "</FootprintPath>";
}

// What the reader would refuse is left out of the file rather than the walls lost when it is
// opened again: an opening whose wall was removed, a scale out of range, a page given twice...
TEST(FootprintFileTest, WhatTheReaderWouldRefuseIsLeftOutOfTheFile)
{
    const DULOFootprint planned = filestest::makePlannedFootprint();
    struct Case
    {
        const char *what;
        std::function<void(DULOFootprint &)> spoil;
        // What the footprint reads back as, from the one spoilt.
        std::function<void(DULOFootprint &)> expected;
    };
    const auto noPlan = [](DULOFootprint &f) { f.plan = DULOFootprintPlan(); };
    const Case cases[] = {
        {"an opening on a path removed", [](DULOFootprint &f) { f.openings[1].path = 2; },
         [](DULOFootprint &f) { f.openings.erase(f.openings.begin() + 1); }},
        {"an opening past its path's segments", [](DULOFootprint &f) { f.openings[2].segment = 2; },
         [](DULOFootprint &f) { f.openings.pop_back(); }},
        {"an opening counted 0 times", [](DULOFootprint &f) { f.openings[0].count = 0; },
         [](DULOFootprint &f) { f.openings.erase(f.openings.begin()); }},
        {"an opening of no width", [](DULOFootprint &f) { f.openings[0].width = 0; },
         [](DULOFootprint &f) { f.openings.erase(f.openings.begin()); }},
        {"a scale larger than full size",
         [](DULOFootprint &f) { f.plan.pages[0].scale.inchesPerDrawingInch = 0.5; },
         [](DULOFootprint &f) { f.plan.pages[0].scale = DULOPlanScale(); }},
        {"a label with a line feed",
         [](DULOFootprint &f) { f.plan.pages[0].scale.label = "1/4\"\n= 1'"; },
         [](DULOFootprint &f) { f.plan.pages[0].scale.label.clear(); }},
        {"a page given twice", [](DULOFootprint &f) { f.plan.pages.push_back(f.plan.pages[0]); },
         [](DULOFootprint &) {}},
        {"an origin that is not finite",
         [](DULOFootprint &f) { f.plan.pages[1].origin.x = std::nan(""); },
         [](DULOFootprint &f) { f.plan.pages[1].origin = {}; }},
        {"a digest cut short", [](DULOFootprint &f) { f.plan.sha256.resize(10); },
         [](DULOFootprint &f) { f.plan.sha256.clear(); }},
        {"a plan path with a line feed", [](DULOFootprint &f) { f.plan.path = "a\nb.pdf"; },
         noPlan},
        {"a path on a page below -1", [](DULOFootprint &f) { f.paths[1].planPage = -7; },
         [](DULOFootprint &f) { f.paths[1].planPage = DULOFootprintPath::kNoPage; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto workbook = filestest::makeGoldenWorkbook();
        workbook->worksheets.push_back(std::make_shared<DULOWorksheet>("Retaining"));
        workbook->footprint = planned;
        c.spoil(workbook->footprint);
        RecordingAlerts alerts;
        const DULOProjectReadResult result = readOk(getXMLString(*workbook), &alerts);
        ASSERT_TRUE(result.workbook);
        EXPECT_TRUE(alerts.requests.empty());
        DULOFootprint expected = planned;
        c.expected(expected);
        EXPECT_EQ(result.workbook->footprint, expected);
    }
}

// What a file may leave out of a plan, a page and an opening reads as its default; a scale
// that says not how it was given was worked out, and a digest in capitals is the same digest.
TEST(FootprintFileTest, PlanAndOpeningFieldsLeftOutTakeTheirDefaults)
{
    const std::string bytes = projectWith(compactFootprint(
        compactPath(compactPoint("0", "0") + compactPoint("120", "0")) +
        "<FootprintPlan><FootprintPlanPath> odd name </FootprintPlanPath>"
        "<FootprintPlanDigest>" +
        std::string(32, 'A') + std::string(32, '0') +
        "</FootprintPlanDigest><FootprintPlanPage><FootprintPageNumber>1</FootprintPageNumber>"
        "<FootprintPageScale>96</FootprintPageScale></FootprintPlanPage></FootprintPlan>"
        "<FootprintOpening><FootprintOpeningPath>0</FootprintOpeningPath>"
        "<FootprintOpeningSegment>0</FootprintOpeningSegment>"
        "<FootprintOpeningWidth>30</FootprintOpeningWidth>"
        "<FootprintOpeningHeight>40</FootprintOpeningHeight></FootprintOpening>"));
    RecordingAlerts alerts;
    const DULOProjectReadResult result = readOk(bytes, &alerts);
    ASSERT_TRUE(result.workbook);
    EXPECT_TRUE(alerts.requests.empty());
    const DULOFootprint &footprint = result.workbook->footprint;
    EXPECT_EQ(footprint.paths.at(0).planPage, DULOFootprintPath::kNoPage);
    EXPECT_EQ(footprint.plan.path, " odd name ");
    EXPECT_EQ(footprint.plan.sha256, std::string(32, 'a') + std::string(32, '0'));
    ASSERT_EQ(footprint.plan.pages.size(), 1u);
    EXPECT_EQ(footprint.plan.pages[0].page, 1);
    EXPECT_EQ(footprint.plan.pages[0].scale.kind, DULOPlanScaleKind::Calculated);
    EXPECT_EQ(footprint.plan.pages[0].scale.inchesPerDrawingInch, 96.0);
    EXPECT_EQ(footprint.plan.pages[0].scale.label, "");
    EXPECT_EQ(footprint.plan.pages[0].origin, DULOPlanPoint{});
    DULOFootprintOpening expected;
    expected.width = 30;
    expected.height = 40;
    ASSERT_EQ(footprint.openings.size(), 1u);
    EXPECT_EQ(footprint.openings[0], expected);
}

struct MalformedCase
{
    const char *what;
    std::string footprint;
    // The reason, after the file's name.
    std::string reason;
};

std::vector<MalformedCase> malformedCases()
{
    const std::string good = compactPoint("1", "2");
    const std::string worksheet = "<FootprintWorksheet>0</FootprintWorksheet>";
    return {
        {"a coordinate that is not a number",
         compactFootprint(compactPath(good + compactPoint("abc", "2"))),
         "FootprintX of point 2 of path 1 is not a number (\"abc\")"},
        {"a number followed by more", compactFootprint(compactPath(compactPoint("1", "2.5.1"))),
         "FootprintY of point 1 of path 1 is not a number (\"2.5.1\")"},
        {"an empty coordinate", compactFootprint(compactPath(compactPoint("", "2"))),
         "FootprintX of point 1 of path 1 is empty"},
        {"a coordinate that is not finite",
         compactFootprint(compactPath(good) + compactPath(compactPoint("1", "nan"))),
         "FootprintY of point 1 of path 2 is not finite (\"nan\")"},
        {"a bulge that is not finite",
         compactFootprint(
             compactPath(compactPoint("1", "2", "<FootprintBulge>inf</FootprintBulge>"))),
         "FootprintBulge of point 1 of path 1 is not finite (\"inf\")"},
        {"a coordinate beyond any double",
         compactFootprint(compactPath(compactPoint("1e400", "2"))),
         "FootprintX of point 1 of path 1 is out of range (\"1e400\")"},
        {"a worksheet below -1",
         compactFootprint(
             compactPath(compactPoint("1", "2", "<FootprintWorksheet>-2</FootprintWorksheet>"))),
         "FootprintWorksheet of point 1 of path 1 is below -1 (\"-2\")"},
        {"a worksheet that is not whole",
         compactFootprint(
             compactPath(compactPoint("1", "2", "<FootprintWorksheet>1.5</FootprintWorksheet>"))),
         "FootprintWorksheet of point 1 of path 1 is not a whole number (\"1.5\")"},
        {"a worksheet beyond 32 bits",
         compactFootprint(compactPath(
             compactPoint("1", "2", "<FootprintWorksheet>4294967296</FootprintWorksheet>"))),
         "FootprintWorksheet of point 1 of path 1 is out of range (\"4294967296\")"},
        {"a wall width below 0",
         compactFootprint(compactPath(good), "<FootprintWallWidth>-1</FootprintWallWidth>"),
         "FootprintWallWidth is below 0 (\"-1\")"},
        {"a flag other than true or false",
         compactFootprint(compactPath(good, "<FootprintClosed>yes</FootprintClosed>")),
         "FootprintClosed of path 1 is neither true nor false (\"yes\")"},
        {"an outside other than Left or Right",
         compactFootprint(compactPath(good, "<FootprintOutside>left</FootprintOutside>")),
         "FootprintOutside of path 1 is neither Left nor Right (\"left\")"},
        {"a point outside a path", compactFootprint(good),
         "FootprintPoint stands inside Footprint"},
        {"a point inside a point", compactFootprint(compactPath(compactPoint("1", "2", good))),
         "FootprintPoint stands inside FootprintPoint"},
        {"a path inside a path", compactFootprint(compactPath(compactPath(good))),
         "FootprintPath stands inside FootprintPath"},
        {"a coordinate given twice",
         compactFootprint(compactPath(compactPoint("1", "2", "<FootprintX>3</FootprintX>"))),
         "FootprintX of point 1 of path 1 is given twice"},
        {"a point without its Y",
         compactFootprint(compactPath(good + "<FootprintPoint><FootprintX>1</FootprintX>" +
                                      worksheet + "</FootprintPoint>")),
         "point 2 of path 1 has no FootprintY"},
        {"an element inside a value",
         compactFootprint(compactPath("<FootprintPoint><FootprintX>1<FootprintY>2</FootprintY></"
                                      "FootprintX></FootprintPoint>")),
         "FootprintX of point 1 of path 1 holds FootprintY rather than a value"},
        {"an element of the records inside the footprint",
         compactFootprint(
             compactPath(good) +
             "<Worksheet Name=\"C\"><WallData><WallLength>9</WallLength></WallData></Worksheet>"),
         "Worksheet stands inside Footprint"},
        {"a plan without its path",
         compactFootprint(compactPath(good) + "<FootprintPlan><FootprintPlanPage>"
                                              "<FootprintPageNumber>0</FootprintPageNumber>"
                                              "</FootprintPlanPage></FootprintPlan>"),
         "the plan has no FootprintPlanPath"},
        {"an empty plan path",
         compactFootprint(compactPath(good) +
                          "<FootprintPlan><FootprintPlanPath></FootprintPlanPath></FootprintPlan>"),
         "FootprintPlanPath is empty"},
        {"a plan path with a line feed",
         compactFootprint(compactPath(good) + "<FootprintPlan><FootprintPlanPath>plans/a&#10;b.pdf"
                                              "</FootprintPlanPath></FootprintPlan>"),
         "FootprintPlanPath holds a control character"},
        {"a plan path with a tab",
         compactFootprint(compactPath(good) + "<FootprintPlan><FootprintPlanPath>a&#9;.pdf"
                                              "</FootprintPlanPath></FootprintPlan>"),
         "FootprintPlanPath holds a control character"},
        {"a plan path longer than any system takes",
         compactFootprint(compactPath(good) + "<FootprintPlan><FootprintPlanPath>" +
                          std::string(DULOFootprintReader::kLongestPlanPath + 1, 'a') +
                          "</FootprintPlanPath></FootprintPlan>"),
         "FootprintPlanPath is longer than 32767 bytes"},
        {"two plans",
         compactFootprint(compactPath(good) +
                          "<FootprintPlan><FootprintPlanPath>a.pdf</FootprintPlanPath>"
                          "</FootprintPlan><FootprintPlan><FootprintPlanPath>b.pdf"
                          "</FootprintPlanPath></FootprintPlan>"),
         "the footprint holds more than one FootprintPlan"},
        {"a digest one digit short",
         compactFootprint(compactPath(good) +
                          "<FootprintPlan><FootprintPlanPath>a.pdf</FootprintPlanPath>"
                          "<FootprintPlanDigest>" +
                          std::string(63, 'a') + "</FootprintPlanDigest></FootprintPlan>"),
         "FootprintPlanDigest is not 64 hex digits"},
        {"a digest that is not hex",
         compactFootprint(compactPath(good) +
                          "<FootprintPlan><FootprintPlanPath>a.pdf</FootprintPlanPath>"
                          "<FootprintPlanDigest>" +
                          std::string(63, 'a') + "g</FootprintPlanDigest></FootprintPlan>"),
         "FootprintPlanDigest is not 64 hex digits"},
        {"a page without its number",
         compactFootprint(compactPath(good) +
                          "<FootprintPlan><FootprintPlanPath>a.pdf</FootprintPlanPath>"
                          "<FootprintPlanPage><FootprintPageScale>48</FootprintPageScale>"
                          "</FootprintPlanPage></FootprintPlan>"),
         "page 1 of the plan has no FootprintPageNumber"},
        {"two pages of one number",
         compactFootprint(compactPath(good) +
                          "<FootprintPlan><FootprintPlanPath>a.pdf</FootprintPlanPath>"
                          "<FootprintPlanPage><FootprintPageNumber>4</FootprintPageNumber>"
                          "</FootprintPlanPage><FootprintPlanPage><FootprintPageNumber>0"
                          "</FootprintPageNumber></FootprintPlanPage><FootprintPlanPage>"
                          "<FootprintPageNumber> 4</FootprintPageNumber></FootprintPlanPage>"
                          "</FootprintPlan>"),
         "page 3 of the plan has the FootprintPageNumber of page 1 (4)"},
        {"a page number below 0",
         compactFootprint(compactPath(good) +
                          "<FootprintPlan><FootprintPlanPath>a.pdf</FootprintPlanPath>"
                          "<FootprintPlanPage><FootprintPageNumber>-1</FootprintPageNumber>"
                          "</FootprintPlanPage></FootprintPlan>"),
         "FootprintPageNumber of page 1 of the plan is below 0 (\"-1\")"},
        {"a scale larger than full size",
         compactFootprint(compactPath(good) +
                          "<FootprintPlan><FootprintPlanPath>a.pdf</FootprintPlanPath>"
                          "<FootprintPlanPage><FootprintPageNumber>0</FootprintPageNumber>"
                          "<FootprintPageScale>0.5</FootprintPageScale></FootprintPlanPage>"
                          "</FootprintPlan>"),
         "FootprintPageScale of page 1 of the plan is outside 1 to 20000 (\"0.5\")"},
        {"a scale of 0",
         compactFootprint(compactPath(good) +
                          "<FootprintPlan><FootprintPlanPath>a.pdf</FootprintPlanPath>"
                          "<FootprintPlanPage><FootprintPageNumber>0</FootprintPageNumber>"
                          "<FootprintPageScale>0</FootprintPageScale></FootprintPlanPage>"
                          "</FootprintPlan>"),
         "FootprintPageScale of page 1 of the plan is outside 1 to 20000 (\"0\")"},
        {"a scale kind of no list",
         compactFootprint(compactPath(good) +
                          "<FootprintPlan><FootprintPlanPath>a.pdf</FootprintPlanPath>"
                          "<FootprintPlanPage><FootprintPageNumber>0</FootprintPageNumber>"
                          "<FootprintPageScale>48</FootprintPageScale><FootprintPageScaleKind>"
                          "None</FootprintPageScaleKind></FootprintPlanPage></FootprintPlan>"),
         "FootprintPageScaleKind of page 1 of the plan is not Architectural, Engineering, "
         "Metric or Calculated (\"None\")"},
        {"a scale label without a scale",
         compactFootprint(compactPath(good) +
                          "<FootprintPlan><FootprintPlanPath>a.pdf</FootprintPlanPath>"
                          "<FootprintPlanPage><FootprintPageNumber>0</FootprintPageNumber>"
                          "<FootprintPageScaleLabel>1:50</FootprintPageScaleLabel>"
                          "</FootprintPlanPage></FootprintPlan>"),
         "page 1 of the plan has a FootprintPageScaleLabel but no FootprintPageScale"},
        {"an origin that is not finite",
         compactFootprint(compactPath(good) +
                          "<FootprintPlan><FootprintPlanPath>a.pdf</FootprintPlanPath>"
                          "<FootprintPlanPage><FootprintPageNumber>0</FootprintPageNumber>"
                          "<FootprintPageOriginY>-inf</FootprintPageOriginY>"
                          "</FootprintPlanPage></FootprintPlan>"),
         "FootprintPageOriginY of page 1 of the plan is not finite (\"-inf\")"},
        {"a path page below -1",
         compactFootprint(compactPath(good, "<FootprintPathPage>-2</FootprintPathPage>")),
         "FootprintPathPage of path 1 is below -1 (\"-2\")"},
        {"an opening without its width",
         compactFootprint(compactPath(good + good) +
                          "<FootprintOpening><FootprintOpeningPath>0</FootprintOpeningPath>"
                          "<FootprintOpeningSegment>0</FootprintOpeningSegment>"
                          "<FootprintOpeningHeight>40</FootprintOpeningHeight>"
                          "</FootprintOpening>"),
         "opening 1 has no FootprintOpeningWidth"},
        {"an opening of no height",
         compactFootprint(compactPath(good + good) +
                          "<FootprintOpening><FootprintOpeningHeight>0</FootprintOpeningHeight>"
                          "</FootprintOpening>"),
         "FootprintOpeningHeight of opening 1 is below 0.01 (\"0\")"},
        {"an opening too narrow to write as a size",
         compactFootprint(compactPath(good + good) +
                          "<FootprintOpening><FootprintOpeningWidth>1e-7</FootprintOpeningWidth>"
                          "</FootprintOpening>"),
         "FootprintOpeningWidth of opening 1 is below 0.01 (\"1e-7\")"},
        {"an opening before its segment's start",
         compactFootprint(compactPath(good + good) +
                          "<FootprintOpening><FootprintOpeningAt>-0.5</FootprintOpeningAt>"
                          "</FootprintOpening>"),
         "FootprintOpeningAt of opening 1 is below 0 (\"-0.5\")"},
        {"an opening counted 0 times",
         compactFootprint(compactPath(good + good) +
                          "<FootprintOpening><FootprintOpeningCount>0</FootprintOpeningCount>"
                          "</FootprintOpening>"),
         "FootprintOpeningCount of opening 1 is below 1 (\"0\")"},
        {"an opening on a path the footprint does not hold",
         compactFootprint(compactPath(good + good) +
                          "<FootprintOpening><FootprintOpeningPath>1</FootprintOpeningPath>"
                          "<FootprintOpeningSegment>0</FootprintOpeningSegment>"
                          "<FootprintOpeningWidth>30</FootprintOpeningWidth>"
                          "<FootprintOpeningHeight>40</FootprintOpeningHeight>"
                          "</FootprintOpening>"),
         "opening 1 stands on path 1 (FootprintOpeningPath), which the footprint does not "
         "hold"},
        {"an opening past its path's last segment",
         compactFootprint(compactPath(good + good) +
                          "<FootprintOpening><FootprintOpeningPath>0</FootprintOpeningPath>"
                          "<FootprintOpeningSegment>1</FootprintOpeningSegment>"
                          "<FootprintOpeningWidth>30</FootprintOpeningWidth>"
                          "<FootprintOpeningHeight>40</FootprintOpeningHeight>"
                          "</FootprintOpening>"),
         "opening 1 stands on segment 1 (FootprintOpeningSegment) of a path of 1 segments"},
        {"an opening inside a path",
         compactFootprint(compactPath(good + good + "<FootprintOpening/>")),
         "FootprintOpening stands inside FootprintPath"},
        {"a footprint inside a worksheet", "",
         "the Footprint element does not stand directly inside the Workbook"},
        {"two footprints",
         compactFootprint(compactPath(good)) + compactFootprint(compactPath(good)),
         "the file holds more than one Footprint element"},
    };
}

// A malformed footprint is left out with one alert that names the file and why; nothing inside
// it reaches the records, and the rest of the project, before it and after it, opens.
TEST(FootprintFileTest, MalformedFootprintIsLeftOutAndTheRestOpens)
{
    for (const MalformedCase &c : malformedCases()) {
        SCOPED_TRACE(c.what);
        const std::string bytes =
            c.footprint.empty()
                ? projectWith("", "\t\t<Worksheet Name=\"A\">" +
                                      compactFootprint(compactPath(compactPoint("1", "2"))) +
                                      "</Worksheet>\n\t\t<Worksheet Name=\"B\"/>\n")
                : projectWith(c.footprint);
        RecordingAlerts alerts;
        const DULOProjectReadResult result = readOk(bytes, &alerts, "maple.dulo");
        ASSERT_TRUE(result.workbook);
        EXPECT_TRUE(result.workbook->footprint.empty());
        EXPECT_EQ(result.workbook->projectName, "After");
        ASSERT_EQ(result.workbook->worksheets.size(), 2u);
        EXPECT_EQ(result.workbook->worksheets[0]->name, "A");
        EXPECT_EQ(result.workbook->worksheets[1]->name, "B");
        EXPECT_EQ(result.workbook->worksheets[0]->wallData.wallLength, 0.0);
        ASSERT_EQ(alerts.requests.size(), 1u);
        EXPECT_EQ(alerts.requests[0].message,
                  "The footprint of the walls could not be read; the project opened without it.");
        EXPECT_EQ(alerts.requests[0].informativeText, "maple.dulo: " + c.reason + ".");
        EXPECT_EQ(alerts.requests[0].buttons, std::vector<std::string>{"OK"});
    }
}

// Where the alert names no file (the command line puts the file before every warning), the
// reason is a sentence of its own.
TEST(FootprintFileTest, WithoutAFileNameTheReasonIsASentence)
{
    RecordingAlerts alerts;
    readOk(projectWith(compactFootprint(compactPath(compactPoint("1", "x")))), &alerts);
    ASSERT_EQ(alerts.requests.size(), 1u);
    EXPECT_EQ(alerts.requests[0].informativeText,
              "FootprintY of point 1 of path 1 is not a number (\"x\").");
}

TEST(FootprintFileTest, MoreThanAMillionPathsAreRefused)
{
    std::string paths;
    paths.reserve((DULOFootprintReader::kMaximumPaths + 1) * 16);
    for (std::size_t i = 0; i <= DULOFootprintReader::kMaximumPaths; ++i)
        paths += "<FootprintPath/>";
    RecordingAlerts alerts;
    const DULOProjectReadResult result =
        readOk(projectWith(compactFootprint(paths)), &alerts, "big.dulo");
    ASSERT_TRUE(result.workbook);
    EXPECT_TRUE(result.workbook->footprint.empty());
    ASSERT_EQ(alerts.requests.size(), 1u);
    EXPECT_EQ(alerts.requests[0].informativeText,
              "big.dulo: the footprint holds more than 1000000 paths.");
}

// A set of a hundred thousand pages reads at once, each page's number checked against the
// others; one page more is refused.
TEST(FootprintFileTest, MoreThanAHundredThousandPagesAreRefused)
{
    for (const std::size_t count :
         {DULOFootprintReader::kMaximumPages, DULOFootprintReader::kMaximumPages + 1}) {
        SCOPED_TRACE(count);
        std::string pages;
        for (std::size_t page = 0; page < count; ++page)
            pages += "<FootprintPlanPage><FootprintPageNumber>" + std::to_string(page) +
                     "</FootprintPageNumber></FootprintPlanPage>";
        RecordingAlerts alerts;
        const DULOProjectReadResult result =
            readOk(projectWith(compactFootprint(
                       compactPath(compactPoint("1", "2")) +
                       "<FootprintPlan><FootprintPlanPath>set.pdf</FootprintPlanPath>" + pages +
                       "</FootprintPlan>")),
                   &alerts, "big.dulo");
        ASSERT_TRUE(result.workbook);
        if (count == DULOFootprintReader::kMaximumPages) {
            EXPECT_TRUE(alerts.requests.empty());
            EXPECT_EQ(result.workbook->footprint.plan.pages.size(), count);
        } else {
            EXPECT_TRUE(result.workbook->footprint.empty());
            ASSERT_EQ(alerts.requests.size(), 1u);
            EXPECT_EQ(alerts.requests[0].informativeText,
                      "big.dulo: the plan holds more than 100000 pages.");
        }
    }
}

// What a later version keeps in the footprint under names of its own (the layers of a drawing,
// say) is skipped whole, whatever it holds, and the footprint reads as it is.
TEST(FootprintFileTest, ElementsOfALaterVersionAreSkippedWhole)
{
    const std::string later = "<FootprintLayer><FootprintPoint><FootprintX>abc</FootprintX>"
                              "</FootprintPoint><Worksheet Name=\"C\"/><ProjectName>No"
                              "</ProjectName></FootprintLayer>";
    const std::string bytes = projectWith(compactFootprint(
        compactPath(compactPoint("1", "2", later + "<FootprintWorksheet>1</FootprintWorksheet>"),
                    later + "<FootprintClosed>true</FootprintClosed>"),
        later));
    RecordingAlerts alerts;
    const DULOProjectReadResult result = readOk(bytes, &alerts);
    ASSERT_TRUE(result.workbook);
    EXPECT_TRUE(alerts.requests.empty());
    EXPECT_EQ(result.workbook->worksheets.size(), 2u);
    EXPECT_EQ(result.workbook->projectName, "After");
    DULOFootprint expected;
    DULOFootprintPath path;
    path.closed = true;
    path.points = {point(1, 2, 1)};
    expected.paths = {path};
    EXPECT_EQ(result.workbook->footprint, expected);
}

// Walls belong to worksheets by their place in the file. The walls of a worksheet the workbook
// refused lose it and those after it follow the worksheets down, as when one is removed; walls
// past the file's last worksheet are unassigned, and the user is told.
TEST(FootprintFileTest, WallsFollowTheWorksheetsTheWorkbookKeeps)
{
    struct Case
    {
        const char *what;
        std::string worksheets;
        std::vector<std::int32_t> read;
        std::vector<std::int32_t> expected;
        std::size_t alerts;
        std::string lastAlert;
    };
    const Case cases[] = {
        {"every worksheet kept",
         "\t\t<Worksheet Name=\"A\"/>\n\t\t<Worksheet Name=\"B\"/>\n\t\t<Worksheet Name=\"C\"/>\n",
         {-1, 0, 1, 2},
         {-1, 0, 1, 2},
         0,
         ""},
        {"the second is a duplicate",
         "\t\t<Worksheet Name=\"A\"/>\n\t\t<Worksheet Name=\"A\"/>\n\t\t<Worksheet Name=\"C\"/>\n",
         {-1, 0, 1, 2},
         {-1, 0, -1, 1},
         1,
         ""},
        {"past the last worksheet",
         "\t\t<Worksheet Name=\"A\"/>\n\t\t<Worksheet Name=\"B\"/>\n\t\t<Worksheet Name=\"C\"/>\n",
         {0, 3, 7, 3},
         {0, -1, -1, -1},
         1,
         "maple.dulo: 3 walls belong to a worksheet the file does not hold."},
        {"a file without worksheets",
         "",
         {0, 0, 0, 0},
         {-1, -1, -1, -1},
         1,
         "maple.dulo: 4 walls belong to a worksheet the file does not hold."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string points;
        for (const std::int32_t worksheet : c.read)
            points += compactPoint("1", "2",
                                   "<FootprintWorksheet>" + std::to_string(worksheet) +
                                       "</FootprintWorksheet>");
        const std::string footprint =
            compactFootprint(compactPath(points, "<FootprintClosed>true</FootprintClosed>"));
        const std::string bytes = c.worksheets.empty()
                                      ? "<Workbook><Worksheets/>" + footprint + "</Workbook>"
                                      : projectWith(footprint, c.worksheets);
        RecordingAlerts alerts;
        const DULOProjectReadResult result = readOk(bytes, &alerts, "maple.dulo");
        ASSERT_TRUE(result.workbook);
        ASSERT_EQ(result.workbook->footprint.paths.size(), 1u);
        std::vector<std::int32_t> got;
        for (const DULOFootprintPoint &p : result.workbook->footprint.paths[0].points)
            got.push_back(p.worksheet);
        EXPECT_EQ(got, c.expected);
        ASSERT_EQ(alerts.requests.size(), c.alerts);
        if (!c.lastAlert.empty()) {
            EXPECT_EQ(alerts.requests.back().message,
                      "Some walls of the footprint were left unassigned.");
            EXPECT_EQ(alerts.requests.back().informativeText, c.lastAlert);
        }
    }
}

TEST(FootprintFileTest, FailedParseInsideAFootprintLeavesNothingForTheNextFile)
{
    RecordingAlerts alerts;
    DULOProjectReader reader(&alerts);
    const DULOProjectReadResult broken =
        reader.read("<Workbook><Footprint><FootprintPath><FootprintPoint><FootprintX>1");
    EXPECT_EQ(broken.status, DULOReadStatus::XMLError);

    const DULOProjectReadResult good =
        reader.read("<Workbook><Worksheets/><ProjectName>Next</ProjectName></Workbook>");
    ASSERT_TRUE(good.succeeded());
    ASSERT_TRUE(good.workbook);
    EXPECT_EQ(good.workbook->projectName, "Next");
    EXPECT_TRUE(good.workbook->footprint.empty());
    EXPECT_TRUE(alerts.requests.empty());
}

} // namespace
