// The quote on the job summary page: markup and sales tax as the contractor types them, each
// one step, and the figures the customer is quoted.
#include "DocumentFixture.h"
#include "PageDriver.h"

#include "model/DULOQuoteCalculator.h"
#include "model/DULOWorkbook.h"
#include "ui/document/ProjectDocument.h"
#include "ui/pages/WorksheetPage.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QUndoStack>

using namespace PageDriver;

class QuoteTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void theSpreadsheetOfTheWindow()
    {
        DocumentFixture f;
        DULODocument *document = f.controller.openFile(
            QStringLiteral(DULO_SOURCE_DIR "/examples/lakeview-pavilion.dulo"));
        QVERIFY(document);
        const QString path = f.path(QStringLiteral("pavilion.xlsx"));
        f.panels.savePaths = {path, f.path(QStringLiteral("no folder/pavilion.xlsx"))};
        QVERIFY(document->exportSpreadsheet());
        QCOMPARE(f.panels.saveTypes, QStringList{QStringLiteral("xlsx")});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // An Excel workbook is a zip archive.
        QVERIFY(file.read(2) == "PK");
        QVERIFY(file.size() > 4000);

        f.alerts.answer(0);
        QVERIFY(!document->exportSpreadsheet());
        QCOMPARE(f.alerts.messages(),
                 QStringList{QStringLiteral("The spreadsheet could not be saved.")});
        QVERIFY(QString::fromStdString(f.alerts.requests.front().informativeText)
                    .startsWith(u"pavilion.xlsx: "));
        QVERIFY(!document->isWindowModified());
        delete document;
    }

    void markupAndTaxOnTheBasement()
    {
        DocumentFixture f;
        const QString path = f.path(QStringLiteral("basement.dulo"));
        QVERIFY(QFile::copy(QStringLiteral(DULO_SOURCE_DIR "/examples/maple-street-basement.dulo"),
                            path));
        DULODocument *document = f.controller.openFile(path);
        QVERIFY(document);
        QWidget *page = document->page(DULODocument::JobSummary);
        page->show();

        auto *markup = control<QLineEdit>(page, "markupPercent");
        clear(markup);
        type(markup, QStringLiteral("15"));
        finish(markup);
        auto *tax = control<QLineEdit>(page, "salesTaxPercent");
        clear(tax);
        type(tax, QStringLiteral("8.25"));
        finish(tax);
        control<QCheckBox>(page, "taxMaterialsOnly")->click();

        const DULOWorkbook &workbook = document->workbook();
        QCOMPARE(workbook.markupPercent, 15.0);
        QCOMPARE(workbook.salesTaxPercent, 8.25);
        QVERIFY(workbook.taxMaterialsOnly);
        QCOMPARE(document->project().undoStack()->count(), 3);

        const DULOQuote quote = DULOQuoteCalculator::getQuoteWithWorkbook(workbook);
        QVERIFY(quote.tax > 0.0 && quote.tax < quote.subtotal * 0.0825);
        QCOMPARE(control<QLabel>(page, "quotePrice")->text(),
                 QLocale().toCurrencyString(quote.price, QStringLiteral("$"), 2));
        QCOMPARE(control<QLabel>(page, "quoteMarkup")->text(),
                 QLocale().toCurrencyString(quote.cost * 0.15, QStringLiteral("$"), 2));

        // Saved with the project and read back.
        QVERIFY(document->save());
        delete document;
        DULODocument *reopened = f.controller.openFile(path);
        QVERIFY(reopened);
        QCOMPARE(reopened->workbook().markupPercent, 15.0);
        QCOMPARE(reopened->workbook().salesTaxPercent, 8.25);
        QVERIFY(reopened->workbook().taxMaterialsOnly);

        // Each term is a step of its own.
        QAction *undo = reopened->findChild<QAction *>(QStringLiteral("undoAction"));
        QWidget *reopenedPage = reopened->page(DULODocument::JobSummary);
        auto *reopenedMarkup = control<QLineEdit>(reopenedPage, "markupPercent");
        QCOMPARE(reopenedMarkup->text(), QStringLiteral("15.00"));
        clear(reopenedMarkup);
        type(reopenedMarkup, QStringLiteral("20"));
        finish(reopenedMarkup);
        QCOMPARE(undo->text(), QStringLiteral("Undo Markup"));
        undo->trigger();
        QCOMPARE(reopened->workbook().markupPercent, 15.0);
        QCOMPARE(reopenedMarkup->text(), QStringLiteral("15.00"));
        QVERIFY(!reopened->isWindowModified());
        delete reopened;
    }

    // A markup past what a number holds: the page's quote says why there is no price instead of
    // "$inf", and Export Proposal says so without asking anything or writing a file.
    void aPriceThatCannotBeWorkedOut()
    {
        DocumentFixture f;
        QFile example(QStringLiteral(DULO_SOURCE_DIR "/examples/maple-street-basement.dulo"));
        QVERIFY(example.open(QIODevice::ReadOnly));
        QByteArray bytes = example.readAll();
        bytes.insert(bytes.lastIndexOf("</Workbook>"), "\t<MarkupPercent>1e308</MarkupPercent>\n");
        const QString path = f.path(QStringLiteral("huge markup.dulo"));
        QFile project(path);
        QVERIFY(project.open(QIODevice::WriteOnly));
        project.write(bytes);
        project.close();
        DULODocument *document = f.controller.openFile(path);
        QVERIFY(document);
        QWidget *page = document->page(DULODocument::JobSummary);
        page->show();
        const QString why =
            QStringLiteral("The price cannot be worked out: the markup is too large.");
        QCOMPARE(control<QLabel>(page, "quotePrice")->text(), why);
        for (const char *figure : {"quoteMarkup", "quoteSubtotal", "quoteTax"})
            QCOMPARE(control<QLabel>(page, figure)->text(), QStringLiteral("\u2014"));
        QVERIFY(control<QLabel>(page, "quoteCost")->text().startsWith(u'$'));

        f.panels.savePaths = {f.path(QStringLiteral("proposal.pdf"))};
        f.alerts.answer(0);
        QVERIFY(!document->exportProposal());
        QCOMPARE(f.alerts.messages(),
                 QStringList{QStringLiteral("The proposal could not be made.")});
        QCOMPARE(QString::fromStdString(f.alerts.requests.front().informativeText), why);
        QCOMPARE(f.panels.savePaths.size(), 1);
        QVERIFY(f.alerts.unexpected.isEmpty());
        delete document;
    }
};

QTEST_MAIN(QuoteTest)
#include "quote_test.moc"
