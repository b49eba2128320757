// The concrete entry page driven as a contractor uses it: typing sizes, switching between cubic
// yards and cubic metres, taking the wall's figures, and undoing it all in a document window.
#include "DocumentFixture.h"
#include "PageDocument.h"
#include "PageDriver.h"

#include "model/DULOConcrete.h"
#include "model/DULOWorkbook.h"
#include "model/DULOWorksheet.h"
#include "ui/document/ProjectDocument.h"
#include "ui/pages/DULOConcreteEntryViewController.h"
#include "ui/pages/NumericField.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <cmath>
#include <memory>

using namespace PageDriver;

namespace {

// Finds the example from this source file's own path, two folders up from tests/ui. The source
// tree therefore has to be in place when the test runs, and a relative __FILE__ has to fit the
// working directory.
QString examplePath(const char *name)
{
    return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../examples/")) +
           QString::fromLatin1(name);
}

} // namespace

class ConcretePageTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PageDocument> m_project;
    std::shared_ptr<DULOWorksheet> m_worksheet;
    std::unique_ptr<DULOConcreteEntryViewController> m_page;

    // The record the page edits. Writing to it directly leaves the page as it is until loadValues
    // runs.
    DULOConcrete &concrete() { return m_worksheet->concreteData; }
    // Stops the whole run when the name is missing, so callers need no null check.
    QLineEdit *field(const char *name) { return control<QLineEdit>(m_page.get(), name); }
    QString shown(const char *name) { return control<QLabel>(m_page.get(), name)->text(); }
    // The button ids are 1 for cubic yards and 2 for cubic metres, one more than the value stored
    // in the record (0 and 1).
    QButtonGroup *measurement()
    {
        return control<QButtonGroup>(m_page.get(), "measurementSelection");
    }
    void chooseMeasurement(int tag)
    {
        // A real click, not setChecked, so that the page takes it as the user's own change.
        QTest::mouseClick(measurement()->button(tag), Qt::LeftButton);
    }
    // Ends with Return, so the field shows its formatted value afterwards, not the raw text typed.
    void enter(const char *name, const QString &text) { retype(field(name), text); }
    // Presses the pull button and answers the alert it brings up; gives the alert's text.
    QString pullAndAnswer(QWidget *page)
    {
        // Takes the page as an argument so that a page without a worksheet can be tried too. The
        // alert is modal and blocks the click, which is why it is answered from a timer.
        return clickAndAcknowledge(control<QPushButton>(page, "pullWallData"));
    }

private slots:
    void init()
    {
        m_project = std::make_unique<PageDocument>();
        m_worksheet = m_project->worksheet();
        m_page = std::make_unique<DULOConcreteEntryViewController>(m_project->document);
        m_page->loadValues();
        m_page->show();
    }
    void cleanup()
    {
        m_page.reset();
        m_worksheet.reset();
        m_project.reset();
    }

    void everyControlIsThereWithItsKind()
    {
        const char *fields[] = {"footingWidth", "footingDepth", "footingLength", "wallThickness",
                                "wallHeight",   "wallLength",   "slabWidth",     "slabDepth",
                                "slabLength",   "pileDiameter", "pileDepth",     "pileCount"};
        for (const char *name : fields)
            QVERIFY2(m_page->findChild<QLineEdit *>(QLatin1String(name)), name);
        // Builds the twelve label names from their parts, "footing" and "Volume" giving
        // "footingVolume". The other tests read the labels by these names.
        for (const char *pour : {"footing", "wall", "slab", "pile"}) {
            for (const char *result : {"Measurement", "Volume", "Weight"}) {
                const QString name = QLatin1String(pour) + QLatin1String(result);
                QVERIFY2(m_page->findChild<QLabel *>(name), qPrintable(name));
            }
        }
        QVERIFY(m_page->findChild<QLabel *>(QStringLiteral("totalVolume")));
        QVERIFY(m_page->findChild<QLabel *>(QStringLiteral("totalWeight")));
        QVERIFY(m_page->findChild<QCheckBox *>(QStringLiteral("removeOpenings")));
        QVERIFY(m_page->findChild<QPushButton *>(QStringLiteral("pullWallData")));
        QCOMPARE(measurement()->buttons().size(), 2);
        QVERIFY(qobject_cast<QRadioButton *>(measurement()->button(1)));
        QVERIFY(qobject_cast<QRadioButton *>(measurement()->button(2)));
    }

    void newWorksheetShowsTheDefaults()
    {
        // Sizes in feet are decimal and show two places; inches and the pile count below are whole
        // numbers and show none.
        for (const char *name :
             {"footingLength", "wallHeight", "wallLength", "slabWidth", "slabLength", "pileDepth"})
            QCOMPARE(field(name)->text(), QStringLiteral("0.00"));
        for (const char *name : {"footingWidth", "footingDepth", "wallThickness", "slabDepth",
                                 "pileDiameter", "pileCount"})
            QCOMPARE(field(name)->text(), QStringLiteral("0"));
        QVERIFY(measurement()->button(1)->isChecked());
        QVERIFY(!control<QCheckBox>(m_page.get(), "removeOpenings")->isChecked());
        for (const char *pour : {"footing", "wall", "slab", "pile"}) {
            // A byte array, so that adding a suffix gives something that converts to the const
            // char * that shown() takes.
            const QByteArray name(pour);
            QCOMPARE(shown(name + "Measurement"), QStringLiteral("Y\u00b3"));
            QCOMPARE(shown(name + "Volume"), QStringLiteral("0.00"));
            QCOMPARE(shown(name + "Weight"), QStringLiteral("0.00 lbs"));
        }
        QCOMPARE(shown("totalVolume"), QStringLiteral("0.00 Y\u00b3"));
        QCOMPARE(shown("totalWeight"), QStringLiteral("0.00 lbs"));
    }

    // Each row gives the field, the keys typed, the text before editing ends, the value stored by
    // then and the text after Return. Text and value are separate columns because they can differ:
    // after "12a" the field reads 12 while 0 is stored.
    void typedNumbersFollowTheFieldRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownWhileTyping");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shownAfter");
        // The footing is worked out with length 0 while the field shows what is left of 12a.
        QTest::newRow("letter after a length") << "footingLength"
                                               << "12a"
                                               << "12" << 0.0 << "0.00";
        QTest::newRow("negative inches") << "footingWidth"
                                         << "-5"
                                         << "-5" << -5.0 << "-5";
        // Whole-number fields cut the fraction off and do not round: 4.9 is stored as 4. The typed
        // text stays until editing ends.
        QTest::newRow("fraction of inches") << "slabDepth"
                                            << "4.9"
                                            << "4.9" << 4.0 << "4";
        QTest::newRow("fraction of a count") << "pileCount"
                                             << "3.5"
                                             << "3.5" << 3.0 << "3";
        // Feet fields read foot and inch marks: 9 + 4/12 = 9.333, shown as 9.33 once the field is
        // left.
        QTest::newRow("feet and inches") << "wallHeight"
                                         << "9' 4\""
                                         << "9' 4\"" << 9.0 + 4.0 / 12 << "9.33";
        QTest::newRow("only letters") << "pileDepth"
                                      << "ab"
                                      << "0" << 0.0 << "0.00";
        // The foot mark is refused in an inch field and, like the letter after a length, leaves 0
        // stored although the 9 is still shown.
        QTest::newRow("inches take no feet mark") << "pileDiameter"
                                                  << "9'"
                                                  << "9" << 0.0 << "0";
    }
    void typedNumbersFollowTheFieldRule()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, shownWhileTyping);
        QFETCH(double, stored);
        QFETCH(QString, shownAfter);
        // Gives the footing a width and depth so that its volume depends on the length typed. A
        // length of 12 would show 12 x 20/12 x 10/12 / 27 = 0.62, so the 0.00 expected after "12a"
        // shows that the page really works with 0.
        concrete().footingWidth = 20;
        concrete().footingDepth = 10;
        m_page->loadValues();
        QLineEdit *edit = field(name.toLatin1().constData());
        // Clears and types without Return, so that the state in the middle of editing can be
        // checked before finish() reformats the text.
        clear(edit);
        type(edit, typed);
        QCOMPARE(edit->text(), shownWhileTyping);
        const DULOConcrete &c = concrete();
        // Maps field names to the record's values, all as doubles. A field used in a new data row
        // has to be added here.
        const std::pair<const char *, double> read[] = {
            {"footingLength", c.footingLength},
            {"footingWidth", double(c.footingWidth)},
            {"slabDepth", double(c.slabDepth)},
            {"pileCount", double(c.pileCount)},
            {"wallHeight", c.wallHeight},
            {"pileDepth", c.pileDepth},
            {"pileDiameter", double(c.pileDiameter)},
        };
        bool found = false;
        for (const auto &[fieldName, value] : read) {
            if (name == QLatin1String(fieldName)) {
                // Allows a tiny difference, since 9 + 4/12 has no exact binary value, and works
                // for a stored 0 as well.
                QVERIFY2(std::abs(value - stored) < 1e-9, qPrintable(QString::number(value)));
                found = true;
            }
        }
        // Without this a row whose field is not in the table above would pass with its stored
        // value never compared.
        QVERIFY(found);
        // The figures follow every keystroke.
        QCOMPARE(shown("footingVolume"), NumericField::formatDecimal(c.getFootingVolume()));
        finish(edit);
        QCOMPARE(edit->text(), shownAfter);
    }

    // An empty field is no number, so the record keeps the last value, 100, and Return puts it
    // back on show. Clearing a field is therefore not the same as typing 0.
    void aClearedFieldKeepsItsValue()
    {
        enter("footingLength", QStringLiteral("100"));
        QLineEdit *length = field("footingLength");
        clear(length);
        QCOMPARE(concrete().footingLength, 100.0);
        finish(length);
        QCOMPARE(length->text(), QStringLiteral("100.00"));
    }

    void metricChangesTheVolumesAndKeepsTheWeights()
    {
        enter("footingWidth", QStringLiteral("20"));
        enter("footingDepth", QStringLiteral("10"));
        enter("footingLength", QStringLiteral("100"));
        // 100 ft x 20/12 ft x 10/12 ft is 138.89 cubic feet; divided by 27 that is 5.14 cubic
        // yards.
        QCOMPARE(shown("footingVolume"), QStringLiteral("5.14"));
        QCOMPARE(shown("footingWeight"), QStringLiteral("19913.89 lbs"));

        chooseMeasurement(2);
        QCOMPARE(concrete().measurement, 1);
        // The same 138.89 cubic feet in cubic metres. Only the volume's unit changes; the weight
        // stays in pounds and must not move.
        QCOMPARE(shown("footingVolume"), QStringLiteral("3.93"));
        QCOMPARE(shown("footingWeight"), QStringLiteral("19913.89 lbs"));
        for (const char *label :
             {"footingMeasurement", "wallMeasurement", "slabMeasurement", "pileMeasurement"})
            QCOMPARE(shown(label), QStringLiteral("M\u00b3"));
        QCOMPARE(shown("totalVolume"), QStringLiteral("3.93 M\u00b3"));
        QCOMPARE(shown("totalWeight"), QStringLiteral("19913.89 lbs"));
        // The sizes stay in feet and inches.
        QCOMPARE(field("footingLength")->text(), QStringLiteral("100.00"));
        QCOMPARE(field("footingWidth")->text(), QStringLiteral("20"));

        // Switching back has to give the first figure again, so the sizes were not converted on
        // the way.
        chooseMeasurement(1);
        QCOMPARE(concrete().measurement, 0);
        QCOMPARE(shown("totalVolume"), QStringLiteral("5.14 Y\u00b3"));
    }

    void totalsAddUpTheFourPours()
    {
        concrete().footingWidth = 20;
        concrete().footingDepth = 10;
        concrete().footingLength = 100.0; // 5.14 Y3
        concrete().slabLength = 30.0;
        concrete().slabWidth = 20.0;
        concrete().slabDepth = 4; // 7.41 Y3
        concrete().pileDiameter = 9;
        concrete().pileDepth = 10.0;
        concrete().pileCount = 4; // each of a 4-inch radius: 0.52 Y3 for the four
        m_page->loadValues();
        QCOMPARE(shown("slabVolume"), QStringLiteral("7.41"));
        QCOMPARE(shown("pileVolume"), QStringLiteral("0.52"));
        const DULOConcrete &c = concrete();
        // Adds the unrounded volumes from the record, since adding the rounded labels could be off
        // in the last place. The wall has no size here and adds nothing.
        const double volume =
            c.getFootingVolume() + c.getWallVolume() + c.getSlabVolume() + c.getPileVolume();
        const double weight =
            c.getFootingWeight() + c.getWallWeight() + c.getSlabWeight() + c.getPileWeight();
        QCOMPARE(shown("totalVolume"),
                 NumericField::formatDecimal(volume) + QStringLiteral(" Y\u00b3"));
        QCOMPARE(shown("totalWeight"),
                 NumericField::formatDecimal(weight) + QStringLiteral(" lbs"));
        // A fixed figure as well: the sums above come from the same record as the page's, so an
        // error in the record's own formulas would pass them unseen. 5.144 + 7.407 + 0.517 =
        // 13.068.
        QCOMPARE(shown("totalVolume"), QStringLiteral("13.07 Y\u00b3"));
    }

    void pullingTakesTheWallAndTheBoxTakesOffItsOpenings()
    {
        DULOWall &wall = m_worksheet->wallData;
        wall.wallLength = 100.0;
        wall.blockSize = 6;
        wall.wallHeight = 8.0;
        wall.sqftOpenings = 40.0;
        // Not one of the wall's figures, so the pull has to leave it alone.
        concrete().footingLength = 12.0;
        QCOMPARE(pullAndAnswer(m_page.get()), QStringLiteral("Wall data retrieved."));
        QCOMPARE(field("wallThickness")->text(), QStringLiteral("6"));
        QCOMPARE(field("wallHeight")->text(), QStringLiteral("8.00"));
        QCOMPARE(field("wallLength")->text(), QStringLiteral("100.00"));
        QCOMPARE(concrete().sqFtOpenings, 40.0);
        QCOMPARE(concrete().footingLength, 12.0);
        // 100 x 8 ft less nothing, 6 in thick: 400 cubic feet / 27 = 14.81. The 40 sq ft of
        // openings have been copied but do not count until the box is ticked.
        QCOMPARE(shown("wallVolume"), QStringLiteral("14.81"));

        QTest::mouseClick(control<QCheckBox>(m_page.get(), "removeOpenings"), Qt::LeftButton);
        QVERIFY(concrete().removeSqFtOpenings);
        // (800 - 40) sq ft x 0.5 ft = 380 cubic feet, and 380 / 27 = 14.07.
        QCOMPARE(shown("wallVolume"), QStringLiteral("14.07"));
    }

    void pullingTakesTheTotalHeight()
    {
        DULOWall &wall = m_worksheet->wallData;
        wall.blockSize = 8;
        wall.wallHeight = 8.0;
        wall.useHalfBlock = false;
        wall.useExtenders = true; // 8 ft of courses and 4" of extenders
        QCOMPARE(pullAndAnswer(m_page.get()), QStringLiteral("Wall data retrieved."));
        QCOMPARE(field("wallThickness")->text(), QStringLiteral("8"));
        // The pull takes the height as built, 8 + 4/12 = 8.33 ft, and not the wall's plain
        // wallHeight of 8.
        QCOMPARE(concrete().wallHeight, wall.getTotalWallHeight());
        QCOMPARE(field("wallHeight")->text(), QStringLiteral("8.33"));
        // Pulling brings sizes only; the choice of units and the openings box stay as the user
        // left them.
        QCOMPARE(concrete().measurement, 0);
        QVERIFY(!concrete().removeSqFtOpenings);
    }

    void onlyTheUserChangesTheDocument()
    {
        QSignalSpy changes(m_page.get(), &WorksheetPage::documentChanged);
        // Sets the record behind the page's back: loading has to check the matching button without
        // reporting a change, or opening a project would mark it as modified.
        concrete().measurement = 1;
        m_page->loadValues();
        QVERIFY(measurement()->button(2)->isChecked());
        QCOMPARE(changes.count(), 0);
        // Choosing the system already chosen changes nothing.
        chooseMeasurement(2);
        QCOMPARE(changes.count(), 0);
        chooseMeasurement(1);
        QCOMPARE(changes.count(), 1);
    }

    void undoBringsBackAPullAndAMeasurement()
    {
        DocumentFixture fixture;
        DULODocument *document = fixture.controller.newDocument();
        DULOWorksheet &sheet = *document->workbook().worksheets.at(0);
        sheet.wallData.wallLength = 64.0;
        sheet.wallData.blockSize = 10;
        sheet.wallData.sqftOpenings = 21.0;
        auto *page = static_cast<DULOConcreteEntryViewController *>(
            document->page(DULODocument::ConcreteEntry));
        page->loadValues();
        QAction *undo = control<QAction>(document, "undoAction");

        fixture.alerts.answer(0);
        QTest::mouseClick(control<QPushButton>(page, "pullWallData"), Qt::LeftButton);
        QCOMPARE(fixture.alerts.messages(), QStringList{QStringLiteral("Wall data retrieved.")});
        QCOMPARE(fixture.alerts.requests.at(0).buttons, std::vector<std::string>{"OK"});
        QCOMPARE(sheet.concreteData.wallLength, 64.0);
        QCOMPARE(sheet.concreteData.wallThickness, 10);

        QTest::mouseClick(control<QButtonGroup>(page, "measurementSelection")->button(2),
                          Qt::LeftButton);
        QCOMPARE(sheet.concreteData.measurement, 1);
        QCOMPARE(document->project().undoStack()->count(), 2);

        QCOMPARE(undo->text(), QStringLiteral("Undo Measurement"));
        undo->trigger();
        QCOMPARE(sheet.concreteData.measurement, 0);
        QVERIFY(control<QButtonGroup>(page, "measurementSelection")->button(1)->isChecked());
        QCOMPARE(control<QLabel>(page, "wallMeasurement")->text(), QStringLiteral("Y\u00b3"));

        // One undo takes back every figure the pull brought.
        QCOMPARE(undo->text(), QStringLiteral("Undo Pull Wall Data"));
        undo->trigger();
        QCOMPARE(sheet.concreteData.wallLength, 0.0);
        QCOMPARE(sheet.concreteData.wallThickness, 0);
        QCOMPARE(sheet.concreteData.wallHeight, 0.0);
        QCOMPARE(sheet.concreteData.sqFtOpenings, 0.0);
        QCOMPARE(control<QLineEdit>(page, "wallLength")->text(), QStringLiteral("0.00"));
        QVERIFY(!document->isWindowModified());

        control<QAction>(document, "redoAction")->trigger();
        QCOMPARE(sheet.concreteData.wallLength, 64.0);
        QCOMPARE(sheet.concreteData.sqFtOpenings, 21.0);
        QCOMPARE(control<QLineEdit>(page, "wallThickness")->text(), QStringLiteral("10"));
        QVERIFY(fixture.alerts.unexpected.isEmpty());
        delete document;
    }

    void keystrokesOfOneVisitAreOneStep()
    {
        DocumentFixture fixture;
        DULODocument *document = fixture.controller.newDocument();
        QWidget *page = document->page(DULODocument::ConcreteEntry);
        auto *length = control<QLineEdit>(page, "slabLength");
        clear(length);
        type(length, QStringLiteral("36"));
        finish(length);
        QTest::mouseClick(control<QCheckBox>(page, "removeOpenings"), Qt::LeftButton);
        QCOMPARE(document->project().undoStack()->count(), 2);
        QAction *undo = control<QAction>(document, "undoAction");
        QCOMPARE(undo->text(), QStringLiteral("Undo Remove Openings"));
        undo->trigger();
        QCOMPARE(undo->text(), QStringLiteral("Undo Slab Length"));
        undo->trigger();
        QCOMPARE(document->workbook().worksheets.at(0)->concreteData.slabLength, 0.0);
        QCOMPARE(length->text(), QStringLiteral("0.00"));
        delete document;
    }

    // The figures of an example project as `dulo export --format json` gives them.
    void anExampleShowsWhatTheCommandLineExports()
    {
        DocumentFixture fixture;
        DULODocument *document =
            fixture.controller.openFile(examplePath("maple-street-basement.dulo"));
        // Stops here if the example could not be opened; the lines below use the document without
        // checking.
        QVERIFY(document);
        QWidget *page = document->page(DULODocument::ConcreteEntry);
        const auto label = [page](const char *name) { return control<QLabel>(page, name)->text(); };
        // The remarks hold the full figures; the page shows them rounded to two places.
        QCOMPARE(label("footingVolume"), QStringLiteral("8.64")); // 8.6419753088256
        QCOMPARE(label("footingWeight"), QStringLiteral("33455.33 lbs"));
        QCOMPARE(label("wallVolume"), QStringLiteral("37.09")); // 37.09330042054124
        QCOMPARE(label("wallWeight"), QStringLiteral("143597.81 lbs"));
        QCOMPARE(label("slabVolume"), QStringLiteral("21.73")); // 21.728395062190078
        QCOMPARE(label("slabWeight"), QStringLiteral("84116.27 lbs"));
        // 8.642 + 37.093 + 21.728 = 67.463, so the footing, wall and slab account for the whole
        // total as shown.
        QCOMPARE(label("totalVolume"), QStringLiteral("67.46 Y\u00b3"));
        delete document;
    }
};

// Makes the application object that widgets need and runs the private slots in the order they are
// declared. The moc file is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(ConcretePageTest)
#include "concretepage_test.moc"
