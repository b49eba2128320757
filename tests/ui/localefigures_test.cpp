// The figures of the pages, their tables and the dialogs as the contractor's locale writes
// numbers and money, and a figure typed back in as it is shown taken as the same number. Under
// the C locale (a system set to no locale) the program's own texts, those of the report.
#include "DocumentFixture.h"
#include "PageDriver.h"
#include "support/WorkedExample.h"

#include "model/DULOCustomItem.h"
#include "model/DULOOpening.h"
#include "model/DULOWorkbook.h"
#include "model/DULOWorksheet.h"
#include "ui/dialogs/DULOCustomItemFormWindowController.h"
#include "ui/document/DULODocument.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/WorksheetPage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

using namespace PageDriver;

namespace {

// A no-break space as a plain one, so that the expected texts can be read.
QString blanked(QString text)
{
    return text.replace(QChar(0xa0), u' ').replace(QChar(0x202f), u' ');
}

// Types the text key by key, each key giving its character as a keyboard of the locale does
// (a minus sign, a no-break space).
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// The text of the cell in the first column whose text starts the row.
QString cellOf(QTableView *table, const QString &rowStart, int column)
{
    const QAbstractItemModel *model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == rowStart)
            return model->index(row, column).data().toString();
    }
    return QStringLiteral("no row %1").arg(rowStart);
}

} // namespace

class LocaleFiguresTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DocumentFixture> m_fixture;
    DULODocument *m_window = nullptr;

    // The worked example in a window, under the locale, with a few figures past a thousand.
    void open(const QString &locale, double decimal, std::int32_t count)
    {
        QLocale::setDefault(locale == QLatin1String("C") ? QLocale::c() : QLocale(locale));
        auto workbook = std::make_shared<DULOWorkbook>(makeWorkedExampleWorkbook());
        DULOWorksheet &sheet = *workbook->worksheets.front();
        sheet.wallData.linearFeetBuck = decimal;
        sheet.wallData.straightBlockAdded = count;
        sheet.wallData.insideCornerLocations = count;
        auto opening = std::make_shared<DULOOpening>();
        opening->numberOfOpenings = count;
        opening->openingWidth = decimal;
        sheet.openingData.openingList = {opening};
        workbook->pricingData.priceItems[0]->price = decimal;
        m_window = m_fixture->controller.newDocument();
        m_window->project().adoptFile(workbook, m_fixture->path(QStringLiteral("worked.dulo")));
        m_window->show();
    }
    DULOWorksheet &worksheet() { return *m_window->workbook().worksheets.front(); }
    // Brings the page to the front, as a click on its tab does; the page loads its figures.
    QWidget *page(DULODocument::Page which)
    {
        WorksheetPage *shown = m_window->page(which);
        auto *tabs = control<QTabWidget>(m_window, "tabView");
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(shown))
                tabs->setCurrentIndex(i);
        }
        return shown;
    }
    QString label(DULODocument::Page which, const char *name)
    {
        return blanked(control<QLabel>(page(which), name)->text());
    }
    QTableView *table(DULODocument::Page which, const char *name)
    {
        return control<QTableView>(page(which), name);
    }
    // Works in the price list window while it is open.
    void inPriceList(const std::function<void(QTableView *)> &work)
    {
        withModal([this] { m_window->editPricing(); },
                  [&](QWidget *modal) {
                      auto *prices = modal->findChild<QTableView *>(QStringLiteral("pricingTable"));
                      QVERIFY(prices);
                      work(prices);
                      control<QAbstractButton>(modal, "closeButton")->click();
                  });
    }
    // Types the text into the cell's editor over what it holds and commits it with Return.
    static void enter(QTableView *view, const QModelIndex &cell, const QString &typed)
    {
        view->setFocus();
        view->setCurrentIndex(cell);
        view->edit(cell);
        QPointer<QLineEdit> editor;
        for (QLineEdit *open : view->findChildren<QLineEdit *>()) {
            if (open->isVisible())
                editor = open;
        }
        QVERIFY2(editor, "no cell editor opened");
        editor->selectAll();
        typeText(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!editor || !editor->isVisible());
    }
    static QModelIndex columnOf(QTableView *view, int row, const char *identifier)
    {
        const QAbstractItemModel *model = view->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            if (model->headerData(column, Qt::Horizontal, Qt::UserRole).toString() ==
                QLatin1String(identifier))
                return model->index(row, column);
        }
        return {};
    }

private slots:
    void init() { m_fixture = std::make_unique<DocumentFixture>(); }
    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
        m_fixture.reset();
        QLocale::setDefault(QLocale::c());
    }

    void figuresAreWrittenAsTheLocaleWritesThem_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("field");         // a length typed on the wall entry page
        QTest::addColumn<QString>("count");         // a count on the wall info page
        QTest::addColumn<QString>("figure");        // worked out on the block info page
        QTest::addColumn<QString>("money");         // worked out on the man hours page
        QTest::addColumn<QString>("tableMoney");    // the man hours line of the job summary
        QTest::addColumn<QString>("negativeMoney"); // its discount line
        QTest::addColumn<QString>("summaryTotal");  // the job summary's own total
        QTest::addColumn<QString>("priceCell");     // the price list window
        QTest::addColumn<QString>("formFigure");    // the job summary line's form
        // Today's texts; the job summary's totals alone write as in the United States.
        QTest::newRow("C") << "C"
                           << "1234.50"
                           << "1234"
                           << "97022.40 lbs"
                           << "$6480.00"
                           << "$6480.00"
                           << "$-150.00"
                           << "$50,212.55"
                           << "$1234.50"
                           << "1234.50";
        QTest::newRow("US English") << "en_US"
                                    << "1,234.50"
                                    << "1,234"
                                    << "97,022.40 lbs"
                                    << "$6,480.00"
                                    << "$6,480.00"
                                    << "($150.00)"
                                    << "$50,212.55"
                                    << "$1,234.50"
                                    << "1,234.50";
        QTest::newRow("German") << "de_DE"
                                << "1.234,50"
                                << "1.234"
                                << "97.022,40 lbs"
                                << "6.480,00 $"
                                << "6.480,00 $"
                                << "-150,00 $"
                                << "50.212,55 $"
                                << "1.234,50 $"
                                << "1.234,50";
    }
    void figuresAreWrittenAsTheLocaleWritesThem()
    {
        QFETCH(QString, locale);
        QFETCH(QString, field);
        QFETCH(QString, count);
        QFETCH(QString, figure);
        QFETCH(QString, money);
        QFETCH(QString, tableMoney);
        QFETCH(QString, negativeMoney);
        QFETCH(QString, summaryTotal);
        QFETCH(QString, priceCell);
        QFETCH(QString, formFigure);
        open(locale, 1234.5, 1234);

        QCOMPARE(control<QLineEdit>(page(DULODocument::WallEntry), "lfDuloBuck")->text(), field);
        QCOMPARE(label(DULODocument::WallInfo, "insideCornerLocations"), count);
        QCOMPARE(label(DULODocument::BlockInfo, "totalWeight"), figure);
        QCOMPARE(label(DULODocument::ManHoursEntry, "costOfLabor"), money);
        QTableView *lines = table(DULODocument::JobSummary, "summaryTable");
        QCOMPARE(blanked(cellOf(lines, QStringLiteral("Total Man Hours"), 4)), tableMoney);
        QCOMPARE(blanked(lines->model()->index(2, 3).data().toString()), negativeMoney);
        QCOMPARE(label(DULODocument::JobSummary, "totalCost"), summaryTotal);
        inPriceList([&](QTableView *prices) {
            QCOMPARE(blanked(prices->model()->index(0, 1).data().toString()), priceCell);
        });
        DULOCustomItem line;
        line.quantity = 1234.5;
        DULOCustomItemFormWindowController form;
        form.setCustomItem(&line);
        QCOMPARE(control<QLineEdit>(&form, "quantity")->text(), formFigure);
    }

    // Whatever a field or cell shows, typed in again as it stands, is the figure it showed.
    void aFigureTypedAsShownIsTheSameNumber_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("decimal");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("countShown");
        QTest::newRow("C") << "C" << 1234.5 << 1234 << "1234";
        QTest::newRow("US English") << "en_US" << 1234.5 << 1234 << "1,234";
        QTest::newRow("US English, below 0") << "en_US" << -1234.5 << -1234 << "-1,234";
        // A German 1.234 typed is a decimal: a count shows without its group.
        QTest::newRow("German") << "de_DE" << 1234.5 << 1234 << "1234";
        // Several groups are no decimal.
        QTest::newRow("German, millions") << "de_DE" << 1234567.25 << 1234567 << "1.234.567";
        QTest::newRow("German, below 0") << "de_DE" << -1234.5 << -1234 << "-1234";
        // Groups of a no-break space, and a minus sign of its own.
        QTest::newRow("Swedish, below 0") << "sv_SE" << -1234.5 << -1234 << "\u22121\u00a0234";
        // A locale whose grouping the field rule does not read shows its figures ungrouped.
        QTest::newRow("Indian English") << "en_IN" << 1234567.25 << 1234567 << "1234567";
    }
    void aFigureTypedAsShownIsTheSameNumber()
    {
        QFETCH(QString, locale);
        QFETCH(double, decimal);
        QFETCH(int, count);
        QFETCH(QString, countShown);
        open(locale, decimal, count);

        // The entry page's fields.
        QWidget *wallEntry = page(DULODocument::WallEntry);
        auto *length = control<QLineEdit>(wallEntry, "lfDuloBuck");
        auto *blocks = control<QLineEdit>(wallEntry, "addedStraightBlocks");
        QCOMPARE(blocks->text(), countShown);
        for (QLineEdit *edit : {length, blocks}) {
            const QString shown = edit->text();
            clear(edit);
            typeText(edit, shown);
            finish(edit);
            QCOMPARE(edit->text(), shown);
            QVERIFY2(!edit->toolTip().contains(QLatin1String("not a number")),
                     qPrintable(edit->toolTip()));
        }
        QCOMPARE(worksheet().wallData.linearFeetBuck, decimal);
        QCOMPARE(worksheet().wallData.straightBlockAdded, count);

        // The openings table's cells.
        QTableView *openings = table(DULODocument::OpeningsEntry, "openingsTable");
        for (const char *column : {"NumberOfOpenings", "Width"}) {
            const QModelIndex cell = columnOf(openings, 0, column);
            const QString shown = cell.data(Qt::EditRole).toString();
            enter(openings, cell, shown);
            QCOMPARE(cell.data(Qt::EditRole).toString(), shown);
        }
        const DULOOpening &opening = *worksheet().openingData.openingList.front();
        QCOMPARE(opening.numberOfOpenings, count);
        QCOMPARE(opening.openingWidth, decimal);

        // The price list window's price.
        inPriceList([&](QTableView *prices) {
            const QModelIndex cell = prices->model()->index(0, 1);
            const QString shown = cell.data(Qt::EditRole).toString();
            enter(prices, cell, shown);
            QCOMPARE(cell.data(Qt::EditRole).toString(), shown);
        });
        QCOMPARE(m_window->workbook().pricingData.priceItems[0]->price, decimal);

        // A new job summary line, its figure typed as a line's form shows one.
        DULOCustomItem shownLine;
        shownLine.quantity = decimal;
        DULOCustomItemFormWindowController shownForm;
        shownForm.setCustomItem(&shownLine);
        DULOCustomItemFormWindowController form;
        form.show();
        typeText(control<QLineEdit>(&form, "quantity"),
                 control<QLineEdit>(&shownForm, "quantity")->text());
        QCOMPARE(form.customItem().quantity, decimal);
    }
};

QTEST_MAIN(LocaleFiguresTest)
#include "localefigures_test.moc"
