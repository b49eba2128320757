#include "DocumentFixture.h"
#include "PageDocument.h"
#include "PageDriver.h"

#include "../support/BusyWorkbook.h"

#include "model/DULOTilt.h"
#include "model/DULOWorkbook.h"
#include "model/DULOWorksheet.h"
#include "ui/document/ProjectDocument.h"
#include "ui/pages/DULOTiltEntryViewController.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>

#include <memory>

using namespace PageDriver;

namespace {

// Object names of the labels, in the order the expected strings list their values. Adding or
// moving a name shifts every expected line below.
const char *const kFigures[] = {
    "totalSquareFeet",    "panelActualParts", "panelPartsPerBundle", "panelPartsRounded",
    "panelBundles",       "panelWeight",      "insertActualParts",   "insertPartsPerBundle",
    "insertPartsRounded", "insertBundles",    "insertWeight",        "totalWeight",
};

// Every figure of the page, in the order of kFigures, as one line to compare.
QString figures(QWidget *page)
{
    QStringList shown;
    for (const char *name : kFigures)
        shown.append(control<QLabel>(page, name)->text());
    return shown.join(u' ');
}

} // namespace

class TiltPageTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PageDocument> m_project;
    std::shared_ptr<DULOWorksheet> m_worksheet;
    std::unique_ptr<DULOTiltEntryViewController> m_page;

    // Gives the live record, so a test can change it behind the page and then call loadValues to
    // have the page show it.
    DULOTilt &tilt() { return m_worksheet->tiltData; }
    QLineEdit *field(const char *name) { return control<QLineEdit>(m_page.get(), name); }

private slots:
    void init()
    {
        m_project = std::make_unique<PageDocument>();
        m_worksheet = m_project->worksheet();
        m_page = std::make_unique<DULOTiltEntryViewController>(m_project->document);
        m_page->loadValues();
        m_page->show();
    }
    void cleanup()
    {
        m_page.reset();
        m_worksheet.reset();
        m_project.reset();
    }

    // Name and class must both match, so a label under a field's name counts as absent. The other
    // tests reach the controls by these same names.
    void everyControlIsThereWithItsKind()
    {
        for (const char *name : {"wallHeight", "wallLength"})
            QVERIFY2(m_page->findChild<QLineEdit *>(QLatin1String(name)), name);
        for (const char *name : kFigures)
            QVERIFY2(m_page->findChild<QLabel *>(QLatin1String(name)), name);
    }

    void newWorksheetShowsZerosAndTheBundleSizes()
    {
        QCOMPARE(field("wallHeight")->text(), QStringLiteral("0.00"));
        QCOMPARE(field("wallLength")->text(), QStringLiteral("0.00"));
        // The bundle sizes 12 and 300 show even for an empty wall, while zero parts need zero
        // bundles.
        QCOMPARE(figures(m_page.get()), QStringLiteral("0.00 0 12 0 0 0.00 0 300 0 0 0.00 0.00"));
    }

    // For 8 by 100 the area is 800, which takes 152 panels with the 1% added. They fill 13 bundles
    // of 12, or 156 parts, and weigh 152 * 3.5 = 532.00. Three inserts to a panel give 456, so two
    // bundles of 300, weighing 456 * 0.05 = 22.80; the two weights add up to 554.80.
    void dimensionsGiveThePanelsAndInserts_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("shown");
        // Weights are bare numbers: no "lbs" after them.
        QTest::newRow("8 ft by 100 ft") << "8"
                                        << "100"
                                        << "800.00 152 12 156 13 532.00 456 300 600 2 22.80 554.80";
        // The 1% goes on before the rounding up: one panel's area needs two.
        QTest::newRow("one panel's area") << "1"
                                          << "5.33"
                                          << "5.33 2 12 12 1 7.00 6 300 300 1 0.30 7.30";
        // 13 panels take a second bundle, 303 inserts a second box.
        QTest::newRow("a part over a bundle") << "10"
                                              << "6.8"
                                              << "68.00 13 12 24 2 45.50 39 300 300 1 1.95 47.45";
        QTest::newRow("101 panels") << "10"
                                    << "53"
                                    << "530.00 101 12 108 9 353.50 303 300 600 2 15.15 368.65";
        // A negative length is not refused; the counts round up toward zero.
        QTest::newRow("negative length") << "1"
                                         << "-20"
                                         << "-20.00 -3 12 0 0 -10.50 -9 300 0 0 -0.45 -10.95";
        // The height reads as 8.5, so the area is 85.00; dropping the inches would give 80.00.
        QTest::newRow("feet and inches") << "8' 6\""
                                         << "10"
                                         << "85.00 17 12 24 2 59.50 51 300 300 1 2.55 62.05";
    }
    void dimensionsGiveThePanelsAndInserts()
    {
        QFETCH(QString, height);
        QFETCH(QString, length);
        QFETCH(QString, shown);
        // The field starts with 0.00 and typing would add to that text, so it is emptied first.
        clear(field("wallHeight"));
        type(field("wallHeight"), height);
        clear(field("wallLength"));
        type(field("wallLength"), length);
        QCOMPARE(figures(m_page.get()), shown);
    }

    // The field is not left between the keys, so the figures have to follow the text as it grows:
    // lengths 1, 10 and 100 at height 8 give areas 8, 80 and 800.
    void everyKeystrokeUpdatesEveryFigure()
    {
        clear(field("wallHeight"));
        type(field("wallHeight"), QStringLiteral("8"));
        clear(field("wallLength"));
        const std::pair<QString, QString> steps[] = {
            {QStringLiteral("1"), QStringLiteral("8.00 2 12 12 1 7.00 6 300 300 1 0.30 7.30")},
            {QStringLiteral("0"), QStringLiteral("80.00 16 12 24 2 56.00 48 300 300 1 2.40 58.40")},
            {QStringLiteral("0"),
             QStringLiteral("800.00 152 12 156 13 532.00 456 300 600 2 22.80 554.80")},
        };
        for (const auto &[key, shown] : steps) {
            type(field("wallLength"), key);
            QCOMPARE(figures(m_page.get()), shown);
        }
        QCOMPARE(tilt().wallLength, 100.0);
        QCOMPARE(tilt().wallHeight, 8.0);
    }

    // The stored value and shownAfter are checked once the field has been left. In the first row
    // the letter does not appear and 12 stays in view, yet the record ends at 0 and the field then
    // shows 0.00.
    void typedTextFollowsTheFieldRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownWhileTyping");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("letter after a number") << "12a"
                                               << "12" << 0.0 << "0.00";
        QTest::newRow("minus first") << "-5"
                                     << "-5" << -5.0 << "-5.00";
        QTest::newRow("only letters") << "ab"
                                      << "0" << 0.0 << "0.00";
        // Only the display is rounded: the record keeps 9.126 while the field shows 9.13.
        QTest::newRow("decimals") << "9.126"
                                  << "9.126" << 9.126 << "9.13";
    }
    void typedTextFollowsTheFieldRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shownWhileTyping);
        QFETCH(double, stored);
        QFETCH(QString, shownAfter);
        // Starting the length at 100 makes the rows that expect 0 prove that a zero was stored; a
        // length already at 0 would pass without any write.
        tilt().wallLength = 100.0;
        m_page->loadValues();
        for (const char *name : {"wallHeight", "wallLength"}) {
            QLineEdit *edit = field(name);
            clear(edit);
            type(edit, typed);
            QCOMPARE(edit->text(), shownWhileTyping);
            finish(edit);
            QCOMPARE(edit->text(), shownAfter);
        }
        QCOMPARE(tilt().wallHeight, stored);
        QCOMPARE(tilt().wallLength, stored);
        // Both fields hold the same number by now, so the area is its square, taken from the
        // record and not from the rounded text: 9.126 squared shows 83.28, where 9.13 squared
        // would show 83.36.
        QCOMPARE(control<QLabel>(m_page.get(), "totalSquareFeet")->text(),
                 NumericField::formatDecimal(stored * stored));
    }

    // An empty field is not read as zero. Emptying it writes nothing, so the figures stay, and
    // leaving it puts the stored number back.
    void aClearedFieldKeepsTheRecordAndShowsItWhenLeft()
    {
        tilt().wallHeight = 8.0;
        tilt().wallLength = 100.0;
        m_page->loadValues();
        const QString before = figures(m_page.get());
        QLineEdit *height = field("wallHeight");
        clear(height);
        QCOMPARE(height->text(), QString());
        QCOMPARE(tilt().wallHeight, 8.0);
        QCOMPARE(figures(m_page.get()), before);
        finish(height);
        QCOMPARE(height->text(), QStringLiteral("8.00"));
    }

    void typingIsOneUndoStepPerVisit()
    {
        DocumentFixture fixture;
        DULODocument *document = fixture.controller.newDocument();
        document->show();
        control<QTabWidget>(document, "tabView")->setCurrentIndex(DULODocument::TiltEntry);
        QWidget *page = document->page(DULODocument::TiltEntry);
        const DULOTilt &record = document->workbook().worksheets.at(0)->tiltData;

        QLineEdit *length = control<QLineEdit>(page, "wallLength");
        length->setFocus();
        clear(length);
        type(length, QStringLiteral("100"));
        finish(length);
        QLineEdit *height = control<QLineEdit>(page, "wallHeight");
        clear(height);
        type(height, QStringLiteral("8"));
        finish(height);
        QCOMPARE(document->project().undoStack()->count(), 2);
        QCOMPARE(control<QLabel>(page, "panelActualParts")->text(), QStringLiteral("152"));

        QAction *undo = control<QAction>(document, "undoAction");
        QCOMPARE(undo->text(), QStringLiteral("Undo Tilt Wall Height"));
        undo->trigger();
        QCOMPARE(record.wallHeight, 0.0);
        QCOMPARE(height->text(), QStringLiteral("0.00"));
        QCOMPARE(control<QLabel>(page, "totalSquareFeet")->text(), QStringLiteral("0.00"));
        QCOMPARE(undo->text(), QStringLiteral("Undo Tilt Wall Length"));
        undo->trigger();
        QCOMPARE(record.wallLength, 0.0);
        control<QAction>(document, "redoAction")->trigger();
        QCOMPARE(record.wallLength, 100.0);
        QCOMPARE(length->text(), QStringLiteral("100.00"));
        delete document;
    }

    void typingInALargeProjectChangesTheShownWorksheet()
    {
        DocumentFixture fixture;
        DULODocument *document = fixture.controller.newDocument();
        document->project().setWorkbook(std::make_shared<DULOWorkbook>(makeBusyWorkbook(1000)));
        document->show();
        control<QTabWidget>(document, "tabView")->setCurrentIndex(DULODocument::TiltEntry);
        QWidget *page = document->page(DULODocument::TiltEntry);
        QLineEdit *length = control<QLineEdit>(page, "wallLength");
        length->setFocus();
        clear(length);

        // A keystroke stores one number and redraws one page, however many worksheets the
        // project holds (bench/ui_keystroke_bench times it).
        const QString typed = QStringLiteral("12345.6789");
        type(length, typed);
        QCOMPARE(document->workbook().worksheets.at(0)->tiltData.wallLength, 12345.6789);
        delete document;
    }

    void theExampleProjectShowsWhatDuloExports()
    {
        DocumentFixture fixture;
        const QString path = QFINDTESTDATA("../../examples/lakeview-pavilion.dulo");
        // QFINDTESTDATA gives an empty string when it finds no file, so a missing example fails
        // here and not as a failure to open.
        QVERIFY(!path.isEmpty());
        DULODocument *document = fixture.controller.openFile(path);
        QVERIFY(document);
        document->show();
        choose(control<QComboBox>(document, "worksheetSelection"), 1);
        QWidget *page = document->page(DULODocument::TiltEntry);
        // As `dulo export` gives them for the south wall: 85 panels in 8 bundles, 297.5 lb;
        // 255 inserts in 1 bundle, 12.75 lb.
        QCOMPARE(control<QLabel>(page, "panelActualParts")->text(), QStringLiteral("85"));
        // Seven bundles of 12 hold 84 panels, so the 85th starts an eighth.
        QCOMPARE(control<QLabel>(page, "panelBundles")->text(), QStringLiteral("8"));
        QCOMPARE(control<QLabel>(page, "panelWeight")->text(), QStringLiteral("297.50"));
        QCOMPARE(control<QLabel>(page, "insertActualParts")->text(), QStringLiteral("255"));
        QCOMPARE(control<QLabel>(page, "insertBundles")->text(), QStringLiteral("1"));
        QCOMPARE(control<QLabel>(page, "insertWeight")->text(), QStringLiteral("12.75"));
        delete document;
    }
};

QTEST_MAIN(TiltPageTest)
#include "tiltpage_test.moc"
