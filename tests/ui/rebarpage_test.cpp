// The rebar entry page driven as a contractor uses it: typing rows, laps and spacings, choosing
// bar sizes in either system, reading the feet of each size to order, taking the wall's length
// and height, and undoing it all in a document window.
#include "DocumentFixture.h"
#include "PageDocument.h"
#include "PageDriver.h"

#include "model/DULOCalculatorMaster.h"
#include "model/DULORebar.h"
#include "model/DULOWorkbook.h"
#include "model/DULOWorksheet.h"
#include "ui/document/ProjectDocument.h"
#include "ui/pages/DULORebarEntryViewController.h"
#include "ui/pages/NumericField.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUndoStack>

#include <cmath>
#include <memory>

using namespace PageDriver;

namespace {

QString examplePath(const char *name)
{
    return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../examples/")) +
           QString::fromLatin1(name);
}

// What a combo shows: its item, or the placeholder of a value no item stands for.
QString comboText(QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->currentText() : combo->placeholderText();
}

// The size and total of every total slot shown, in slot order.
QStringList slots_(QWidget *page)
{
    QStringList shown;
    for (int i = 1; i <= 4; ++i) {
        auto *size = control<QLabel>(page, qPrintable(QStringLiteral("totalSize%1").arg(i)));
        auto *total = control<QLabel>(page, qPrintable(QStringLiteral("total%1").arg(i)));
        if (size->isVisibleTo(page) != total->isVisibleTo(page))
            return {QStringLiteral("size and total of slot %1 differ").arg(i)};
        if (size->isVisibleTo(page))
            shown.append(size->text() + u' ' + total->text());
    }
    return shown;
}

} // namespace

class RebarPageTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PageDocument> m_project;
    std::shared_ptr<DULOWorksheet> m_worksheet;
    std::unique_ptr<DULORebarEntryViewController> m_page;

    DULORebar &rebar() { return m_worksheet->rebarData; }
    QLineEdit *field(const char *name) { return control<QLineEdit>(m_page.get(), name); }
    QComboBox *combo(const char *name) { return control<QComboBox>(m_page.get(), name); }
    QLabel *label(const char *name) { return control<QLabel>(m_page.get(), name); }
    QString shown(const char *name) { return label(name)->text(); }
    bool visible(const char *name) { return label(name)->isVisibleTo(m_page.get()); }
    QButtonGroup *measurement()
    {
        return control<QButtonGroup>(m_page.get(), "measurementSelection");
    }
    void chooseMeasurement(int tag)
    {
        QTest::mouseClick(measurement()->button(tag), Qt::LeftButton);
    }
    void enter(const char *name, const QString &text) { retype(field(name), text); }
    // Presses the pull button and answers the alert it brings up; gives the alert's text.
    QString pullAndAnswer(QWidget *page)
    {
        return clickAndAcknowledge(control<QPushButton>(page, "pullWallData"));
    }
    // Wall 100 ft; set 1 of 3 rows with a 30" lap, set 2 of 2 rows with none.
    void enterTheHorizontalExample()
    {
        enter("wallLength", QStringLiteral("100"));
        enter("horizontalRows1", QStringLiteral("3"));
        enter("horizontalLapSplice1", QStringLiteral("30"));
        enter("horizontalRows2", QStringLiteral("2"));
        choose(combo("horizontalSize2"), 1);
    }

private slots:
    void init()
    {
        m_project = std::make_unique<PageDocument>();
        m_worksheet = m_project->worksheet();
        m_page = std::make_unique<DULORebarEntryViewController>(m_project->document);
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
        for (const char *name :
             {"wallLength", "horizontalRows1", "horizontalRows2", "horizontalLapSplice1",
              "horizontalLapSplice2", "verticalSpacing", "dowelSpacing", "dowelLength"})
            QVERIFY2(m_page->findChild<QLineEdit *>(QLatin1String(name)), name);
        for (const char *name :
             {"wallHeight", "horizontalSize1", "horizontalSize2", "verticalSize", "dowelSize"})
            QVERIFY2(m_page->findChild<QComboBox *>(QLatin1String(name)), name);
        for (const char *name :
             {"horizontalTotal1", "horizontalTotalSize1", "horizontalTotal2",
              "horizontalTotalSize2", "verticalTotal1", "verticalTotalSize1", "verticalTotal2",
              "verticalTotalSize2", "total1", "total2", "total3", "total4", "totalSize1",
              "totalSize2", "totalSize3", "totalSize4"})
            QVERIFY2(m_page->findChild<QLabel *>(QLatin1String(name)), name);
        QVERIFY(m_page->findChild<QPushButton *>(QStringLiteral("pullWallData")));
        QCOMPARE(measurement()->buttons().size(), 2);
        QVERIFY(qobject_cast<QRadioButton *>(measurement()->button(1)));
        QVERIFY(qobject_cast<QRadioButton *>(measurement()->button(2)));
    }

    void newWorksheetShowsTheDefaults()
    {
        QCOMPARE(field("wallLength")->text(), QStringLiteral("0.00"));
        QCOMPARE(comboText(combo("wallHeight")), QStringLiteral("8' 0\""));
        QVERIFY(combo("wallHeight")->currentIndex() >= 0);
        for (const char *name :
             {"horizontalSize1", "horizontalSize2", "verticalSize", "dowelSize"}) {
            QCOMPARE(comboText(combo(name)), QStringLiteral("#4"));
            QCOMPARE(combo(name)->count(), 5);
        }
        for (const char *name :
             {"horizontalRows1", "horizontalRows2", "horizontalLapSplice1", "horizontalLapSplice2",
              "verticalSpacing", "dowelSpacing", "dowelLength"})
            QCOMPARE(field(name)->text(), QStringLiteral("0"));
        QVERIFY(measurement()->button(1)->isChecked());
        QCOMPARE(shown("horizontalTotal1"), QStringLiteral("0.00"));
        QCOMPARE(shown("horizontalTotalSize1"), QStringLiteral("#4"));
        QCOMPARE(shown("verticalTotal1"), QStringLiteral("0.00"));
        for (const char *name :
             {"horizontalTotal2", "horizontalTotalSize2", "verticalTotal2", "verticalTotalSize2"})
            QVERIFY2(!visible(name), name);
        QCOMPARE(slots_(m_page.get()), QStringList());
    }

    void typedNumbersFollowTheFieldRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownWhileTyping");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("letter after a length") << "wallLength"
                                               << "12a"
                                               << "12" << 0.0 << "0.00";
        QTest::newRow("negative rows") << "horizontalRows1"
                                       << "-5"
                                       << "-5" << -5.0 << "-5";
        QTest::newRow("fraction of inches") << "horizontalLapSplice2"
                                            << "30.9"
                                            << "30.9" << 30.0 << "30";
        QTest::newRow("feet and inches") << "wallLength"
                                         << "40' 6\""
                                         << "40' 6\"" << 40.5 << "40.50";
        QTest::newRow("only letters") << "dowelLength"
                                      << "xy"
                                      << "0" << 0.0 << "0";
    }
    void typedNumbersFollowTheFieldRule()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, shownWhileTyping);
        QFETCH(double, stored);
        QFETCH(QString, shownAfter);
        rebar().wallLength = 50.0;
        rebar().horizontalRowCount1 = 2;
        rebar().dowelLength = 24;
        m_page->loadValues();
        QLineEdit *edit = field(name.toLatin1().constData());
        clear(edit);
        type(edit, typed);
        QCOMPARE(edit->text(), shownWhileTyping);
        const DULORebar &r = rebar();
        const std::pair<const char *, double> read[] = {
            {"wallLength", r.wallLength},
            {"horizontalRows1", double(r.horizontalRowCount1)},
            {"horizontalLapSplice2", double(r.horizontalLap2)},
            {"dowelLength", double(r.dowelLength)},
        };
        bool found = false;
        for (const auto &[fieldName, value] : read) {
            if (name == QLatin1String(fieldName)) {
                QVERIFY2(std::abs(value - stored) < 1e-9, qPrintable(QString::number(value)));
                found = true;
            }
        }
        QVERIFY(found);
        // The first line follows every keystroke.
        QCOMPARE(shown("horizontalTotal1"),
                 NumericField::formatDecimal(r.getHorizontalLength1() + r.getHorizontalLength2()));
        finish(edit);
        QCOMPARE(edit->text(), shownAfter);
    }

    void aClearedFieldKeepsItsValue()
    {
        enter("verticalSpacing", QStringLiteral("16"));
        clear(field("verticalSpacing"));
        QCOMPARE(rebar().verticalSpacing, 16);
        finish(field("verticalSpacing"));
        QCOMPARE(field("verticalSpacing")->text(), QStringLiteral("16"));
    }

    void setsOfTwoSizesShowTwoLines()
    {
        enterTheHorizontalExample();
        QCOMPARE(rebar().horizontalSize2, 2);
        QCOMPARE(shown("horizontalTotalSize1"), QStringLiteral("#4"));
        QCOMPARE(shown("horizontalTotal1"), QStringLiteral("330.00"));
        QVERIFY(visible("horizontalTotal2"));
        QCOMPARE(shown("horizontalTotalSize2"), QStringLiteral("#5"));
        QCOMPARE(shown("horizontalTotal2"), QStringLiteral("200.00"));
        QCOMPARE(slots_(m_page.get()),
                 QStringList({QStringLiteral("#4 330' 0\""), QStringLiteral("#5 200' 0\"")}));

        // Both sets in #4: one line of their sum, and the #4 total takes the verticals too.
        choose(combo("horizontalSize2"), 0);
        QCOMPARE(shown("horizontalTotal1"), QStringLiteral("530.00"));
        QVERIFY(!visible("horizontalTotal2"));
        QVERIFY(!visible("horizontalTotalSize2"));
        enter("verticalSpacing", QStringLiteral("24"));
        QCOMPARE(slots_(m_page.get()), QStringList{QStringLiteral("#4 930' 0\"")});
    }

    void verticalsAndDowelsOfOneSizeShareALine()
    {
        enter("wallLength", QStringLiteral("100"));
        choose(combo("verticalSize"), 1);
        enter("verticalSpacing", QStringLiteral("24"));
        choose(combo("dowelSize"), 1);
        enter("dowelSpacing", QStringLiteral("48"));
        enter("dowelLength", QStringLiteral("36"));
        QCOMPARE(shown("verticalTotalSize1"), QStringLiteral("#5"));
        QCOMPARE(shown("verticalTotal1"), QStringLiteral("475.00"));
        QVERIFY(!visible("verticalTotal2"));
        QCOMPARE(slots_(m_page.get()), QStringList{QStringLiteral("#5 475' 0\"")});

        choose(combo("dowelSize"), 4);
        QCOMPARE(shown("verticalTotal1"), QStringLiteral("400.00"));
        QVERIFY(visible("verticalTotal2"));
        QCOMPARE(shown("verticalTotalSize2"), QStringLiteral("#8"));
        QCOMPARE(shown("verticalTotal2"), QStringLiteral("75.00"));
        QCOMPARE(slots_(m_page.get()),
                 QStringList({QStringLiteral("#5 400' 0\""), QStringLiteral("#8 75' 0\"")}));
    }

    void fourSizesFillTheFourSlotsInSizeOrder()
    {
        rebar().wallLength = 100.0;
        rebar().horizontalRowCount1 = 1;
        rebar().horizontalSize1 = 4;
        rebar().horizontalRowCount2 = 2;
        rebar().horizontalSize2 = 2;
        rebar().verticalSpacing = 24;
        rebar().verticalSize = 5;
        rebar().dowelSpacing = 48;
        rebar().dowelLength = 36;
        rebar().dowelSize = 1;
        m_page->loadValues();
        QCOMPARE(slots_(m_page.get()),
                 QStringList({QStringLiteral("#4 75' 0\""), QStringLiteral("#5 200' 0\""),
                              QStringLiteral("#7 100' 0\""), QStringLiteral("#8 400' 0\"")}));
    }

    void metricRelabelsEverySizeAndKeepsTheLengths()
    {
        enterTheHorizontalExample();
        choose(combo("dowelSize"), 4); // #8: metric has no fifth size
        chooseMeasurement(2);
        QCOMPARE(rebar().measurement, 1);
        QCOMPARE(combo("horizontalSize1")->count(), 4);
        QCOMPARE(comboText(combo("horizontalSize1")), QStringLiteral("10M"));
        QCOMPARE(comboText(combo("horizontalSize2")), QStringLiteral("15M"));
        QCOMPARE(combo("horizontalSize2")->itemText(3), QStringLiteral("25M"));
        QCOMPARE(shown("horizontalTotal1"), QStringLiteral("330.00"));
        QCOMPARE(shown("horizontalTotalSize2"), QStringLiteral("15M"));
        QCOMPARE(shown("horizontalTotal2"), QStringLiteral("200.00"));
        QCOMPARE(field("wallLength")->text(), QStringLiteral("100.00"));
        // The size number stays; it just has no metric name.
        QCOMPARE(rebar().dowelSize, 5);
        QCOMPARE(combo("dowelSize")->currentIndex(), -1);
        QCOMPARE(comboText(combo("dowelSize")), QStringLiteral("Size 5"));
        QCOMPARE(slots_(m_page.get()),
                 QStringList({QStringLiteral("10M 330' 0\""), QStringLiteral("15M 200' 0\"")}));

        chooseMeasurement(1);
        QCOMPARE(combo("dowelSize")->count(), 5);
        QCOMPARE(comboText(combo("dowelSize")), QStringLiteral("#8"));
        QCOMPARE(comboText(combo("horizontalSize2")), QStringLiteral("#5"));
    }

    void aSizeNoListHoldsIsShownAndTotalled()
    {
        rebar().wallLength = 100.0;
        rebar().horizontalRowCount1 = 1;
        rebar().horizontalRowCount2 = 2;
        rebar().horizontalSize2 = 7;
        rebar().dowelSpacing = 48;
        rebar().dowelLength = 36;
        rebar().dowelSize = 7;
        rebar().verticalSize = -3;
        rebar().verticalSpacing = 12;
        m_page->loadValues();
        QCOMPARE(comboText(combo("horizontalSize2")), QStringLiteral("Size 7"));
        QCOMPARE(comboText(combo("verticalSize")), QStringLiteral("Size -3"));
        QCOMPARE(shown("horizontalTotalSize2"), QStringLiteral("Size 7"));
        QCOMPARE(shown("horizontalTotal2"), QStringLiteral("200.00"));
        QCOMPARE(shown("verticalTotalSize1"), QStringLiteral("Size -3"));
        QCOMPARE(shown("verticalTotalSize2"), QStringLiteral("Size 7"));
        // Every size in use takes a slot, by its number: both Size 7 lengths count together.
        QCOMPARE(slots_(m_page.get()),
                 QStringList({QStringLiteral("Size -3 800' 0\""), QStringLiteral("#4 100' 0\""),
                              QStringLiteral("Size 7 275' 0\"")}));
        // Choosing a listed size puts the bar back on the list.
        choose(combo("horizontalSize2"), 0);
        QCOMPARE(rebar().horizontalSize2, 1);
        QCOMPARE(shown("horizontalTotal1"), QStringLiteral("300.00"));
    }

    void theHeightComesFromTheFourInchList()
    {
        QComboBox *height = combo("wallHeight");
        choose(height, 0);
        QCOMPARE(rebar().wallHeight, height->itemData(0).toDouble());
        QCOMPARE(height->currentText(), QStringLiteral("1' 4\""));
        rebar().wallHeight = 9.1;
        m_page->loadValues();
        QCOMPARE(height->currentIndex(), -1);
        QCOMPARE(height->placeholderText(), QStringLiteral("9' 1\""));
    }

    void pullingSnapsTheTotalHeightToTheFourInchList()
    {
        DULOWall &wall = m_worksheet->wallData;
        wall.wallLength = 72.5;
        wall.wallHeight = 9.334;
        wall.useExtenders = true;
        const double snapped =
            DULOCalculatorMaster::convertWallHeightToFourInchCompatible(wall.getTotalWallHeight());
        // Seven courses and an extender add up to a height the list does not hold exactly.
        QVERIFY(snapped != wall.getTotalWallHeight());
        QCOMPARE(pullAndAnswer(m_page.get()), QStringLiteral("Wall data retrieved."));
        QCOMPARE(rebar().wallLength, 72.5);
        QCOMPARE(rebar().wallHeight, snapped);
        QCOMPARE(field("wallLength")->text(), QStringLiteral("72.50"));
        QVERIFY(combo("wallHeight")->currentIndex() >= 0);
        QCOMPARE(combo("wallHeight")->currentText(),
                 QString::fromStdString(DULOCalculatorMaster::convertFeetToText(snapped)));
    }

    void undoBringsBackAPullAndAMeasurement()
    {
        DocumentFixture fixture;
        DULODocument *document = fixture.controller.newDocument();
        DULOWorksheet &sheet = *document->workbook().worksheets.at(0);
        sheet.wallData.wallLength = 64.0;
        sheet.wallData.wallHeight = 10.667;
        sheet.rebarData.dowelSize = 5;
        QWidget *page = document->page(DULODocument::RebarEntry);
        static_cast<WorksheetPage *>(page)->loadValues();
        QAction *undo = control<QAction>(document, "undoAction");

        fixture.alerts.answer(0);
        QTest::mouseClick(control<QPushButton>(page, "pullWallData"), Qt::LeftButton);
        QCOMPARE(fixture.alerts.messages(), QStringList{QStringLiteral("Wall data retrieved.")});
        QCOMPARE(sheet.rebarData.wallLength, 64.0);
        QCOMPARE(sheet.rebarData.wallHeight, 10.667);

        QTest::mouseClick(control<QButtonGroup>(page, "measurementSelection")->button(2),
                          Qt::LeftButton);
        QCOMPARE(comboText(control<QComboBox>(page, "dowelSize")), QStringLiteral("Size 5"));
        QCOMPARE(document->project().undoStack()->count(), 2);

        QCOMPARE(undo->text(), QStringLiteral("Undo Measurement"));
        undo->trigger();
        QCOMPARE(sheet.rebarData.measurement, 0);
        QCOMPARE(comboText(control<QComboBox>(page, "dowelSize")), QStringLiteral("#8"));
        QVERIFY(control<QButtonGroup>(page, "measurementSelection")->button(1)->isChecked());

        // One undo takes back the length and the height.
        QCOMPARE(undo->text(), QStringLiteral("Undo Pull Wall Data"));
        undo->trigger();
        QCOMPARE(sheet.rebarData.wallLength, 0.0);
        QCOMPARE(sheet.rebarData.wallHeight, 8.0);
        QCOMPARE(control<QLineEdit>(page, "wallLength")->text(), QStringLiteral("0.00"));
        QCOMPARE(control<QComboBox>(page, "wallHeight")->currentText(), QStringLiteral("8' 0\""));
        QVERIFY(!document->isWindowModified());
        QVERIFY(fixture.alerts.unexpected.isEmpty());
        delete document;
    }

    void aSizeChoiceIsOneStep()
    {
        DocumentFixture fixture;
        DULODocument *document = fixture.controller.newDocument();
        QWidget *page = document->page(DULODocument::RebarEntry);
        choose(control<QComboBox>(page, "verticalSize"), 2);
        auto *rows = control<QLineEdit>(page, "horizontalRows2");
        clear(rows);
        type(rows, QStringLiteral("12"));
        QCOMPARE(document->project().undoStack()->count(), 2);
        QAction *undo = control<QAction>(document, "undoAction");
        QCOMPARE(undo->text(), QStringLiteral("Undo Set 2 Rows"));
        undo->trigger();
        QCOMPARE(undo->text(), QStringLiteral("Undo Vertical Bar Size"));
        undo->trigger();
        QCOMPARE(document->workbook().worksheets.at(0)->rebarData.verticalSize, 1);
        QCOMPARE(control<QComboBox>(page, "verticalSize")->currentText(), QStringLiteral("#4"));
        delete document;
    }

    // The figures of the example projects as `dulo export --format json` gives them.
    void examplesShowWhatTheCommandLineExports()
    {
        DocumentFixture fixture;
        DULODocument *basement =
            fixture.controller.openFile(examplePath("maple-street-basement.dulo"));
        QVERIFY(basement);
        QWidget *page = basement->page(DULODocument::RebarEntry);
        // #4 1691.2559999999999 ft, #5 369.6 ft
        QCOMPARE(slots_(page),
                 QStringList({QStringLiteral("#4 1691' 3\""), QStringLiteral("#5 369' 7\"")}));
        QCOMPARE(control<QLabel>(page, "horizontalTotal1")->text(), QStringLiteral("739.20"));
        QCOMPARE(control<QLabel>(page, "horizontalTotal2")->text(), QStringLiteral("369.60"));

        // The pavilion's curved wall is metric: 10M 391.1375 ft, 15M 754 ft.
        DULODocument *pavilion = fixture.controller.openFile(examplePath("lakeview-pavilion.dulo"));
        QVERIFY(pavilion);
        page = pavilion->page(DULODocument::RebarEntry);
        QCOMPARE(slots_(page),
                 QStringList({QStringLiteral("10M 391' 1\""), QStringLiteral("15M 754' 0\"")}));
        QCOMPARE(control<QLabel>(page, "verticalTotal1")->text(), QStringLiteral("754.00"));
        QCOMPARE(control<QLabel>(page, "verticalTotalSize1")->text(), QStringLiteral("15M"));
        delete basement;
        delete pavilion;
    }
};

QTEST_MAIN(RebarPageTest)
#include "rebarpage_test.moc"
