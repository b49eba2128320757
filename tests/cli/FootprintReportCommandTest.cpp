// `dulo report --pages footprint`: the footprint page of a project that has a footprint, in its
// place among the others, and nothing for a project without one.

#include "DuloProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kBasement = examplePath("maple-street-basement.dulo").string();

std::size_t countOf(const std::string &text, const std::string &what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

std::string pointLines(const char *x, const char *y)
{
    return std::string("\t\t\t<FootprintPoint>\n\t\t\t\t<FootprintX>") + x +
           "</FootprintX>\n\t\t\t\t<FootprintY>" + y +
           "</FootprintY>\n\t\t\t\t<FootprintBulge>0.000000</FootprintBulge>\n"
           "\t\t\t\t<FootprintWorksheet>0</FootprintWorksheet>\n\t\t\t</FootprintPoint>\n";
}

// The basement example with its walls traced: a 40' x 44' outline of its one worksheet.
std::string basementWithFootprint()
{
    std::string bytes = readFile(kBasement);
    const std::string footprint =
        "\t<Footprint>\n"
        "\t\t<FootprintPath>\n"
        "\t\t\t<FootprintClosed>true</FootprintClosed>\n" +
        pointLines("0.000000", "0.000000") + pointLines("480.000000", "0.000000") +
        pointLines("480.000000", "528.000000") + pointLines("0.000000", "528.000000") +
        "\t\t</FootprintPath>\n"
        "\t</Footprint>\n";
    const std::size_t end = bytes.rfind("</Workbook>");
    EXPECT_NE(end, std::string::npos);
    bytes.insert(end, footprint);
    return bytes;
}

// The kind word of each page, in order.
std::vector<std::string> pageKinds(const std::string &html)
{
    static const std::string kContent = "<div class=\"content ";
    std::vector<std::string> kinds;
    for (std::size_t at = html.find(kContent); at != std::string::npos;
         at = html.find(kContent, at + 1)) {
        const std::size_t start = at + kContent.size();
        kinds.push_back(html.substr(start, html.find('"', start) - start));
    }
    return kinds;
}

TEST(FootprintReportCommandTest, PagesFootprintPrintsTheFootprintPage)
{
    const std::string traced = basementWithFootprint();
    const std::string plain = readFile(kBasement);
    const std::vector<std::string> worksheetPages = {"concrete", "man-hours", "openings",
                                                     "rebar",    "tilt",      "wall"};
    std::vector<std::string> everyPage = worksheetPages;
    everyPage.insert(everyPage.end(), {"wall-summary", "job-summary", "footprint", "notes"});
    std::vector<std::string> everyPageWithout = worksheetPages;
    everyPageWithout.insert(everyPageWithout.end(), {"wall-summary", "job-summary", "notes"});

    struct Case
    {
        const char *name;
        const std::string &project;
        std::vector<std::string> arguments;
        std::vector<std::string> kinds;
    } cases[] = {
        {"the footprint alone", traced, {"--pages", "footprint"}, {"footprint"}},
        {"in its place",
         traced,
         {"--pages", "notes,footprint,job-summary"},
         {"job-summary", "footprint", "notes"}},
        {"every page", traced, {}, everyPage},
        {"for one worksheet",
         traced,
         {"--worksheet", "1", "--pages", "wall,footprint"},
         {"wall", "footprint"}},
        {"no footprint, every page", plain, {}, everyPageWithout},
        {"no footprint, the footprint alone", plain, {"--pages", "footprint"}, {}},
    };
    ScratchFolder folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = (folder / "report.html").string();
        std::vector<std::string> arguments = {"report", "-"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.insert(arguments.end(), {"--html", out});
        const DuloRun run = runDulo(arguments, c.project);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::string html = readFile(out);
        EXPECT_EQ(pageKinds(html), c.kinds);
        const bool printed = countOf(html, "<div class=\"content footprint\">") == 1;
        EXPECT_EQ(countOf(html, "<svg"), printed ? 1u : 0u);
        if (printed) {
            // The worksheet's figures and the lengths of the walls drawn.
            EXPECT_NE(html.find("<th><span style=\"color:#1f5fbf\">&#9632;</span> Basement "
                                "Walls</th>"),
                      std::string::npos);
            EXPECT_NE(html.find("<td>168' 0\"</td>"), std::string::npos);
            EXPECT_EQ(countOf(html, ">40&#39; 0&quot;</text>"), 2u);
        }
    }
}

TEST(FootprintReportCommandTest, AnUnknownPageNamesTheFootprintAmongThePages)
{
    ScratchFolder folder;
    const std::string out = (folder / "report.html").string();
    const DuloRun run = runDulo({"report", kBasement, "--pages", "footprints", "--html", out});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_NE(run.err.find("\"footprints\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("job-summary, footprint, notes"), std::string::npos) << run.err;
}

} // namespace
