#include "PageDocument.h"

#include "model/DULOWall.h"
#include "model/DULOWorksheet.h"
#include "support/WorkedExample.h"
#include "ui/pages/DULOWallInfoViewController.h"

#include <QLabel>
#include <QTest>

#include <memory>

class WallInfoPageTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PageDocument> m_project;
    std::shared_ptr<DULOWorksheet> m_worksheet;
    std::unique_ptr<DULOWallInfoViewController> m_page;

    DULOWall &wall() { return m_worksheet->wallData; }
    QString shown(const char *name)
    {
        auto *label = m_page->findChild<QLabel *>(QString::fromLatin1(name));
        if (!label)
            qFatal("no field %s", name);
        return label->text();
    }
    // Hands the page its worksheet again, as the window does when the contractor comes back
    // to the page.
    void reload()
    {
        m_page->showWorksheet(m_worksheet);
        m_page->loadValues();
    }

    // Ends with a null pointer, which is what stops the loop in everyFieldIsThere().
    static const char *const fields[];

private slots:
    void init()
    {
        m_project = std::make_unique<PageDocument>();
        m_worksheet = m_project->worksheet();
        m_page = std::make_unique<DULOWallInfoViewController>(m_project->document);
        m_page->loadValues();
    }
    void cleanup()
    {
        m_page.reset();
        m_worksheet.reset();
        m_project.reset();
    }

    void everyFieldIsThere()
    {
        for (const char *const *name = fields; *name; ++name)
            QVERIFY2(m_page->findChild<QLabel *>(QString::fromLatin1(*name)), *name);
    }

    // Qt Test runs titleNamesTheWorksheet() once per row added here. The column names and types
    // must match its QFETCH lines.
    void titleNamesTheWorksheet_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("named") << "Garage"
                               << "Garage WALL DATA";
        // An empty name gets a title of its own rather than " WALL DATA" with nothing in front.
        QTest::newRow("empty") << ""
                               << "WALL DATA FOR CURRENT WORKSHEET";
        QTest::newRow("markup is text") << "South <B>"
                                        << "South <B> WALL DATA";
    }
    void titleNamesTheWorksheet()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        m_worksheet->name = name.toStdString();
        reload();
        QCOMPARE(shown("pageTitle"), title);
        // text() returns the string as it was set whatever the format, so comparing the text would
        // not notice a label that renders <B> as bold. The format has to be checked as well.
        QCOMPARE(m_page->findChild<QLabel *>(QStringLiteral("pageTitle"))->textFormat(),
                 Qt::PlainText);
    }

    void defaultWall()
    {
        QCOMPARE(shown("blockSize"), QStringLiteral("8\""));
        QCOMPARE(shown("wallHeight"), QStringLiteral("8' 0\""));
        // 8' 0" is 96 inches, so 6 rows come to 16 inches a row.
        QCOMPARE(shown("rows"), QStringLiteral("6"));
        QCOMPARE(shown("wallLength"), QStringLiteral("0.00"));
        for (const char *name :
             {"lfInsideCorners", "lfOutsideCorners", "lfAngles", "lfTBlock", "lfStraightCurbBlock",
              "lfCorbelBlock", "lfTaperedBlock", "lfRadiusBlock", "lfCornersAndTs",
              "lfStraightBlock", "lfDuloBuck"})
            QCOMPARE(shown(name), QStringLiteral("0' 0\""));
        for (const char *name : {"insideCornerLocations", "outsideCornerLocations",
                                 "angleLocations", "tBlockLocations", "curbCornerLocations",
                                 "sarnelPerBlock", "openingsInBlockCount", "bracing"})
            QCOMPARE(shown(name), QStringLiteral("0"));
        QCOMPARE(shown("radius"), QStringLiteral("@ 10 foot radius"));
        for (const char *name : {"sqftBrick", "sqftOpenings", "grossSqFt", "netSqFt", "trucks"})
            QCOMPARE(shown(name), QStringLiteral("0.00"));
        QCOMPARE(shown("concrete"), QStringLiteral("0.00 Y   0.00 M"));
    }

    void workedExample()
    {
        wall() = makeWorkedExampleWall();
        // Set after the assignment above, which replaces the whole record and would overwrite it.
        wall().angleLocations = 3;
        reload();
        // Half block and extenders raise the wall to 9' 0", but rows count the base height.
        QCOMPARE(shown("wallHeight"), QStringLiteral("9' 0\""));
        QCOMPARE(shown("rows"), QStringLiteral("6"));
        QCOMPARE(shown("lfOutsideCorners"), QStringLiteral("22' 8\""));
        QCOMPARE(shown("lfInsideCorners"), QStringLiteral("6' 10\""));
        // Angles are listed (3 x 37") but take no part in the corners-and-T's total or the
        // straight block.
        QCOMPARE(shown("lfAngles"), QStringLiteral("9' 3\""));
        // The two corner lengths make 29' 6" and the remaining 7' 4" comes from elsewhere in the
        // record. Were the angles counted, the total would be 46' 1".
        QCOMPARE(shown("lfCornersAndTs"), QStringLiteral("36' 10\""));
        QCOMPARE(shown("lfStraightBlock"), QStringLiteral("63' 1\""));
        QCOMPARE(shown("openingsInBlockCount"), QStringLiteral("15"));
        QCOMPARE(shown("lfDuloBuck"), QStringLiteral("40' 0\""));
        QCOMPARE(shown("grossSqFt"), QStringLiteral("900.10"));
        // Net is gross less openings, here 900.10 - 100.00.
        QCOMPARE(shown("netSqFt"), QStringLiteral("800.10"));
        // One volume in two units: 14.82 cubic yards times about 0.7646 gives 11.33 cubic metres.
        QCOMPARE(shown("concrete"), QStringLiteral("14.82 Y   11.33 M"));
        QCOMPARE(shown("bracing"), QStringLiteral("17"));
    }

    // 8 x 100 gives 800.00. The count of 2 per block is shown but does not multiply the area,
    // which would otherwise read 1600.00.
    void brickAreaIsLengthTimesHeight()
    {
        wall().sarnelBrickHeight = 8;
        wall().sarnelBrickLength = 100;
        wall().sarnelPerBlock = 2;
        reload();
        QCOMPARE(shown("sqftBrick"), QStringLiteral("800.00"));
        QCOMPARE(shown("sarnelPerBlock"), QStringLiteral("2"));
    }

    // Labels are a snapshot: a change to the record shows only after loadValues(). Setting the
    // worksheet again is not needed, as the page reads the same record anew.
    void showsTheRecordAsItWasWhenLoaded()
    {
        wall().wallLength = 12.5;
        QCOMPARE(shown("wallLength"), QStringLiteral("0.00"));
        m_page->loadValues();
        QCOMPARE(shown("wallLength"), QStringLiteral("12.50"));
    }
};

// The order does not matter, but nullptr must stay last and a new name goes before it. Each name
// must belong to a QLabel, since the lookup is by type as well as by name.
const char *const WallInfoPageTest::fields[] = {"pageTitle",
                                                "blockSize",
                                                "wallHeight",
                                                "rows",
                                                "wallLength",
                                                "insideCornerLocations",
                                                "lfInsideCorners",
                                                "outsideCornerLocations",
                                                "lfOutsideCorners",
                                                "angleLocations",
                                                "lfAngles",
                                                "tBlockLocations",
                                                "lfTBlock",
                                                "lfStraightCurbBlock",
                                                "curbCornerLocations",
                                                "lfCorbelBlock",
                                                "sqftBrick",
                                                "sarnelPerBlock",
                                                "lfTaperedBlock",
                                                "lfRadiusBlock",
                                                "radius",
                                                "lfCornersAndTs",
                                                "lfStraightBlock",
                                                "sqftOpenings",
                                                "lfDuloBuck",
                                                "openingsInBlockCount",
                                                "grossSqFt",
                                                "netSqFt",
                                                "trucks",
                                                "concrete",
                                                "bracing",
                                                nullptr};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(WallInfoPageTest)
#include "wallinfopage_test.moc"
