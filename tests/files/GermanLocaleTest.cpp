#include "FilesTestSupport.h"

#include "files/DULOCustomItemTemplateReader.h"
#include "files/DULOFileNumbers.h"
#include "files/DULOPriceListReader.h"
#include "files/DULOProjectReader.h"
#include "files/DULORecordXML.h"
#include "model/DULOPricing.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <stdexcept>
#include <string>

namespace {

// Switches the C and C++ locales for one test and back.
class ScopedLocale
{
public:
    explicit ScopedLocale(const char *name)
    {
        // setlocale returns a pointer to storage that a later call may overwrite, so the name is
        // copied before anything is switched.
        if (const char *old = std::setlocale(LC_ALL, nullptr))
            m_oldC = old;
        m_oldCpp = std::locale();
        if (!std::setlocale(LC_ALL, name))
            return;
        try {
            // An unknown name throws here after the C locale has already changed. The handler puts
            // that back, so both sides stay unswitched and active() is false.
            std::locale::global(std::locale(name));
        } catch (const std::runtime_error &) {
            std::setlocale(LC_ALL, m_oldC.c_str());
            return;
        }
        m_active = true;
    }
    ~ScopedLocale()
    {
        // Setting a named global C++ locale also sets the C locale, so the C one is restored last.
        std::locale::global(m_oldCpp);
        std::setlocale(LC_ALL, m_oldC.c_str());
    }
    bool active() const { return m_active; }

private:
    std::string m_oldC = "C";
    std::locale m_oldCpp;
    bool m_active = false;
};

TEST(GermanLocaleTest, FilesAreTheSameBytesAndReadBack)
{
    filestest::ScopedTimeZone zone("EST5");
    const auto rich = filestest::makeRichWorkbook();
    rich->footprint = filestest::makeFootprint();
    const std::string project = getXMLString(*rich);
    const std::string prices = getFullXMLString(rich->pricingData);
    const std::string items = getCustomItemTemplateXMLString(*rich);
    const std::string golden = getXMLString(*filestest::makeGoldenWorkbook());
    const auto planned = filestest::makeRichWorkbook();
    planned->footprint = filestest::makePlannedFootprint();
    const std::string plannedProject = getXMLString(*planned);

    ScopedLocale german("de_DE.UTF-8");
    if (!german.active())
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    // The locale is really in force: the C library now writes a decimal comma.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 2.5);
    ASSERT_STREQ(buffer, "2,5");

    EXPECT_EQ(getXMLString(*rich), project);
    EXPECT_EQ(getFullXMLString(rich->pricingData), prices);
    EXPECT_EQ(getCustomItemTemplateXMLString(*rich), items);
    EXPECT_EQ(getXMLString(*filestest::makeGoldenWorkbook()), golden);
    EXPECT_EQ(golden, filestest::readFixture("project.xml"));

    const DULOProjectReadResult read = readProjectFile(project);
    ASSERT_TRUE(read.succeeded());
    ASSERT_TRUE(read.workbook);
    filestest::expectSameWorkbook(*read.workbook, *rich);

    // The plan's scales and origins and the openings' places and sizes are doubles too.
    EXPECT_EQ(getXMLString(*planned), plannedProject);
    const DULOProjectReadResult readPlanned = readProjectFile(plannedProject);
    ASSERT_TRUE(readPlanned.succeeded());
    ASSERT_TRUE(readPlanned.workbook);
    EXPECT_EQ(readPlanned.workbook->footprint, planned->footprint);

    DULOPricing pricing;
    ASSERT_TRUE(readPriceListFile(prices, pricing).succeeded());
    EXPECT_EQ(getFullXMLString(pricing), prices);

    DULOWorkbook workbook;
    ASSERT_TRUE(readCustomItemTemplateFile(items, workbook).succeeded());
    EXPECT_EQ(getCustomItemTemplateXMLString(workbook), items);

    EXPECT_EQ(dulo::parseDouble("2.5"), 2.5);
    EXPECT_EQ(dulo::parseDouble("2,5"), 2.0);
}

} // namespace
