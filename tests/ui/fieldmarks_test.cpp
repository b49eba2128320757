// The mark of a number field that did not take what was typed as it was typed, or holds what no
// wall can have, typed into the pages of a document window as a contractor does; and the mark
// of the wall info page's net area when the openings are larger than the wall.
#include "DocumentFixture.h"
#include "PageDocument.h"
#include "PageDriver.h"

#include "model/DULOConcrete.h"
#include "model/DULOWall.h"
#include "model/DULOWorkbook.h"
#include "model/DULOWorksheet.h"
#include "ui/document/DULODocument.h"
#include "ui/pages/DULOWallEntryViewController.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/WorksheetPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>

#include <cmath>
#include <memory>

using namespace PageDriver;

Q_DECLARE_METATYPE(DULODocument::Page)

class FieldMarksTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DocumentFixture> m_fixture;
    DULODocument *m_window = nullptr;

    DULOWorksheet &worksheet() { return *m_window->workbook().worksheets.front(); }
    DULOWall &wall() { return worksheet().wallData; }
    // Brings the page to the front, as a click on its tab does; the page loads its fields.
    WorksheetPage *showPage(DULODocument::Page which)
    {
        WorksheetPage *page = m_window->page(which);
        auto *tabs = control<QTabWidget>(m_window, "tabView");
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(page))
                tabs->setCurrentIndex(i);
        }
        return page;
    }
    QLineEdit *field(DULODocument::Page page, const char *name)
    {
        return control<QLineEdit>(m_window->page(page), name);
    }
    QString status() { return m_window->statusBar()->currentMessage(); }
    // What the record holds for the fields the table types into.
    double stored(const QString &name)
    {
        const std::pair<const char *, double> read[] = {
            {"wallLength", wall().wallLength},
            {"insideCornerLocations", wall().insideCornerLocations},
            {"angleLocations", wall().angleLocations},
            {"lfDuloBuck", wall().linearFeetBuck},
            {"addedStraightBlocks", wall().straightBlockAdded},
            {"footingWidth", worksheet().concreteData.footingWidth},
            {"markupPercent", m_window->workbook().markupPercent},
            {"salesTaxPercent", m_window->workbook().salesTaxPercent},
        };
        for (const auto &[field, value] : read) {
            if (name == QLatin1String(field))
                return value;
        }
        qFatal("no record member for %s", qPrintable(name));
    }

private slots:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_fixture = std::make_unique<DocumentFixture>();
        m_window = m_fixture->controller.newDocument();
        m_window->show();
    }
    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
        m_fixture.reset();
        QLocale::setDefault(QLocale::c());
    }

    void aFieldSaysWhatItDidNotTake_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<DULODocument::Page>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("message");
        const auto wallEntry = DULODocument::WallEntry;
        const auto summary = DULODocument::JobSummary;
        // The cleaning rule stays: the field shows what is left of the text, the estimate 0.
        QTest::newRow("letter after a length")
            << "en_US" << wallEntry << "wallLength"
            << "12a"
            << "12" << 0.0 << "12a is not a number; the estimate uses 0";
        QTest::newRow("English grouping") << "en_US" << wallEntry << "wallLength"
                                          << "1,234.5"
                                          << "1,234.5" << 1234.5 << "";
        QTest::newRow("German grouping") << "de_DE" << wallEntry << "wallLength"
                                         << "1.234,5"
                                         << "1.234,5" << 1234.5 << "";
        QTest::newRow("German full stop alone") << "de_DE" << wallEntry << "wallLength"
                                                << "1.234"
                                                << "1.234" << 1.234 << "";
        QTest::newRow("German several groups") << "de_DE" << wallEntry << "wallLength"
                                               << "1.234.567"
                                               << "1.234.567" << 1234567.0 << "";
        QTest::newRow("German groups gone wrong")
            << "de_DE" << wallEntry << "wallLength"
            << "1.2,3"
            << "1.2,3" << 0.0 << "1.2,3 is not a number; the estimate uses 0";
        // Kept as typed, since a file may hold it too.
        QTest::newRow("corners below 0") << "en_US" << wallEntry << "insideCornerLocations"
                                         << "-6"
                                         << "-6" << -6.0 << "-6 is below 0; the estimate uses -6";
        QTest::newRow("angles below 0, a fraction typed")
            << "en_US" << wallEntry << "angleLocations"
            << "-1.5"
            << "-1.5" << -1.0 << "-1.5 is below 0; the estimate uses -1";
        QTest::newRow("length below 0")
            << "en_US" << wallEntry << "lfDuloBuck"
            << "-8' 6\""
            << "-8' 6\"" << -8.5 << "-8' 6\" is below 0; the estimate uses -8.5";
        QTest::newRow("footing below 0") << "en_US" << DULODocument::ConcreteEntry << "footingWidth"
                                         << "-2"
                                         << "-2" << -2.0 << "-2 is below 0; the estimate uses -2";
        // Blocks taken off the order are no wall's measure.
        QTest::newRow("blocks taken off") << "en_US" << wallEntry << "addedStraightBlocks"
                                          << "-6"
                                          << "-6" << -6.0 << "";
        QTest::newRow("markup above 1,000")
            << "en_US" << summary << "markupPercent"
            << "1001"
            << "1001" << 1001.0 << "1001 is above 1,000; the estimate uses 1,001";
        QTest::newRow("German markup above 1,000")
            << "de_DE" << summary << "markupPercent"
            << "1001"
            << "1001" << 1001.0 << "1001 is above 1.000; the estimate uses 1.001";
        QTest::newRow("markup of 1,000") << "en_US" << summary << "markupPercent"
                                         << "1000"
                                         << "1000" << 1000.0 << "";
        QTest::newRow("the whole price off") << "en_US" << summary << "markupPercent"
                                             << "-100"
                                             << "-100" << -100.0 << "";
        QTest::newRow("tax below -100")
            << "en_US" << summary << "salesTaxPercent"
            << "-100.5"
            << "-100.5" << -100.5 << "-100.5 is below -100; the estimate uses -100.5";
    }
    void aFieldSaysWhatItDidNotTake()
    {
        QFETCH(QString, locale);
        QFETCH(DULODocument::Page, page);
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, value);
        QFETCH(QString, message);
        QLocale::setDefault(QLocale(locale));
        showPage(page);
        QLineEdit *edit = field(page, name.toLatin1().constData());
        const QString ownToolTip = edit->toolTip();
        clear(edit);
        type(edit, typed);
        QCOMPARE(edit->text(), shown);
        QVERIFY2(std::abs(stored(name) - value) < 1e-9, qPrintable(QString::number(stored(name))));
        QCOMPARE(NumericField::isMarked(edit), !message.isEmpty());
        QCOMPARE(edit->toolTip(), message.isEmpty() ? ownToolTip : message);
        QCOMPARE(status(), message);
        // Leaving the field shows what the record holds; the mark stays.
        finish(edit);
        QCOMPARE(NumericField::isMarked(edit), !message.isEmpty());
    }

    void aNumberLeftUnfinishedIsMarked()
    {
        showPage(DULODocument::WallEntry);
        QLineEdit *length = field(DULODocument::WallEntry, "wallLength");
        clear(length);
        type(length, QStringLiteral("1,23"));
        QVERIFY(!NumericField::isMarked(length));
        QCOMPARE(wall().wallLength, 1.0);
        finish(length);
        QCOMPARE(length->text(), QStringLiteral("1.00"));
        QVERIFY(NumericField::isMarked(length));
        QCOMPARE(status(), QStringLiteral("1,23 is not a number; the estimate uses 1"));

        // A length that goes on with its inches is 8 feet when left after its blank.
        QLineEdit *buck = field(DULODocument::WallEntry, "lfDuloBuck");
        clear(buck);
        type(buck, QStringLiteral("8 "));
        finish(buck);
        QVERIFY(!NumericField::isMarked(buck));
        QCOMPARE(wall().linearFeetBuck, 8.0);
    }

    void theMarkGoesWithAKeystrokeTakenAsTyped()
    {
        showPage(DULODocument::WallEntry);
        QLineEdit *length = field(DULODocument::WallEntry, "wallLength");
        const QString ownToolTip = length->toolTip();
        clear(length);
        type(length, QStringLiteral("12a"));
        QVERIFY(NumericField::isMarked(length));
        // Typed on, the text is still no number; emptied, it changes nothing and the estimate
        // still uses 0.
        type(length, QStringLiteral("b"));
        QCOMPARE(length->text(), QStringLiteral("12"));
        QCOMPARE(status(), QStringLiteral("12b is not a number; the estimate uses 0"));
        clear(length);
        QVERIFY(NumericField::isMarked(length));
        type(length, QStringLiteral("123"));
        QVERIFY(!NumericField::isMarked(length));
        // The field's own tool tip comes back with the mark gone.
        QVERIFY(!ownToolTip.isEmpty());
        QCOMPARE(length->toolTip(), ownToolTip);
        QCOMPARE(status(), QString());
        QCOMPARE(wall().wallLength, 123.0);

        // So does the mark of a value no wall can have.
        showPage(DULODocument::ConcreteEntry);
        QLineEdit *footing = field(DULODocument::ConcreteEntry, "footingWidth");
        clear(footing);
        type(footing, QStringLiteral("-2"));
        QVERIFY(NumericField::isMarked(footing));
        QCOMPARE(footing->toolTip(), QStringLiteral("-2 is below 0; the estimate uses -2"));
        clear(footing);
        type(footing, QStringLiteral("20"));
        QVERIFY(!NumericField::isMarked(footing));
        QCOMPARE(footing->toolTip(), QStringLiteral("Width of the footing in inches"));
        QCOMPARE(status(), QString());
    }

    void theMarkGoesWhenTheFieldIsLoaded()
    {
        showPage(DULODocument::WallEntry);
        QLineEdit *length = field(DULODocument::WallEntry, "wallLength");
        clear(length);
        type(length, QStringLiteral("12a"));
        QVERIFY(NumericField::isMarked(length));
        showPage(DULODocument::WallInfo);
        showPage(DULODocument::WallEntry);
        QCOMPARE(length->text(), QStringLiteral("0.00"));
        QVERIFY(!NumericField::isMarked(length));

        // A value no wall can have is marked when it comes from the file, without a word in the
        // status bar; the field marked from typing is marked no more once it is undone.
        QLineEdit *corners = field(DULODocument::WallEntry, "outsideCornerLocations");
        clear(corners);
        type(corners, QStringLiteral("-3"));
        finish(corners);
        QVERIFY(NumericField::isMarked(corners));
        m_window->project().undoStack()->undo();
        QCOMPARE(wall().outsideCornerLocations, 0);
        QVERIFY(!NumericField::isMarked(corners));
        m_window->statusBar()->clearMessage();
        wall().insideCornerLocations = -6;
        showPage(DULODocument::WallInfo);
        showPage(DULODocument::WallEntry);
        QLineEdit *inside = field(DULODocument::WallEntry, "insideCornerLocations");
        QVERIFY(NumericField::isMarked(inside));
        QCOMPARE(inside->toolTip(), QStringLiteral("-6 is below 0; the estimate uses -6"));
        QCOMPARE(status(), QString());
    }

    void theNetAreaOfAWallSmallerThanItsOpeningsIsMarked()
    {
        showPage(DULODocument::WallEntry);
        retype(field(DULODocument::WallEntry, "sqftOpenings"), QStringLiteral("120"));
        QWidget *info = showPage(DULODocument::WallInfo);
        auto *net = control<QLabel>(info, "netSqFt");
        const QColor ordinary =
            control<QLabel>(info, "grossSqFt")->palette().color(QPalette::WindowText);
        QCOMPARE(net->text(), QStringLiteral("-120.00"));
        QVERIFY(NumericField::isMarked(net));
        QCOMPARE(net->toolTip(),
                 QStringLiteral("-120.00 is below 0: the openings are larger than the wall's "
                                "gross area"));
        QVERIFY(net->palette().color(QPalette::WindowText) != ordinary);

        showPage(DULODocument::WallEntry);
        retype(field(DULODocument::WallEntry, "wallLength"), QStringLiteral("40"));
        showPage(DULODocument::WallInfo);
        QCOMPARE(net->text(), QStringLiteral("200.00"));
        QVERIFY(!NumericField::isMarked(net));
        QCOMPARE(net->toolTip(), QString());
        QCOMPARE(net->palette().color(QPalette::WindowText), ordinary);
    }

    void aPageOutsideAWindowMarksItsFieldsAlone()
    {
        PageDocument project;
        DULOWallEntryViewController page(project.document);
        page.loadValues();
        page.show();
        auto *length = control<QLineEdit>(&page, "wallLength");
        clear(length);
        type(length, QStringLiteral("12a"));
        QVERIFY(NumericField::isMarked(length));
        QCOMPARE(length->toolTip(), QStringLiteral("12a is not a number; the estimate uses 0"));
        QCOMPARE(project.worksheet()->wallData.wallLength, 0.0);
    }
};

QTEST_MAIN(FieldMarksTest)
#include "fieldmarks_test.moc"
