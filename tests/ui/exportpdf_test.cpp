// File > Export PDF... from a document window, through the web engine module.
#include "DocumentFixture.h"
#include "PageDriver.h"

#include "model/DULOWorkbook.h"
#include "platform/ReportOutput.h"
#include "support/BusyWorkbook.h"
#include "ui/document/ProjectDocument.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace PageDriver;

class ExportPdfTest : public QObject
{
    Q_OBJECT

private slots:
    void theChosenPagesBecomeAPdf()
    {
        if (!dulo::reportOutput())
            QSKIP("this build has no web engine module");
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("pdfinfo is not installed");

        DocumentFixture f;
        for (const char *key : {"PrintAllWorksheets", "PrintWall", "PrintConcrete", "PrintSummary"})
            f.preferences.setBoolValue(QLatin1String(key), true);
        DULODocument *document = f.controller.newDocument();
        f.alerts.answerWithText("North");
        document->addWorksheet();
        const QString path = f.path(QStringLiteral("basement.pdf"));
        f.panels.savePaths = {path};

        bool written = false;
        withModal(
            [&] { written = document->exportPdf(); },
            [](QWidget *dialog) {
                // The settings as they were kept: every worksheet, wall, concrete and
                // the workbook summary.
                dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            });
        QVERIFY2(written, qPrintable(f.alerts.messages().join(u'\n')));
        QCOMPARE(f.panels.saveTypes, QStringList{QStringLiteral("pdf")});
        QVERIFY(QFile::exists(path));

        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        QVERIFY(info.waitForFinished(30000));
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(text);
        QVERIFY2(pages.hasMatch(), qPrintable(text));
        // Two worksheets of two pages each, and the workbook summary.
        QCOMPARE(pages.captured(1).toInt(), 5);
        // Bringing the job summary lines up to date is no change of the project.
        QVERIFY(!document->isWindowModified() || document->project().undoStack()->count() == 1);
        delete document;
    }

    // "Page Count: 0": there is nothing to export, and a PDF of no page is one that viewers
    // refuse; nothing is asked for or written.
    void noPageChosenWritesNothing()
    {
        if (!dulo::reportOutput())
            QSKIP("this build has no web engine module");
        DocumentFixture f;
        f.preferences.setBoolValue(QStringLiteral("PrintAllWorksheets"), true);
        DULODocument *document = f.controller.newDocument();
        const QString path = f.path(QStringLiteral("nothing.pdf"));
        f.panels.savePaths = {path};
        f.alerts.answer(0);
        bool written = true;
        withModal(
            [&] { written = document->exportPdf(); },
            [](QWidget *dialog) {
                dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            });
        QVERIFY(!written);
        QCOMPARE(f.alerts.messages(), QStringList{QStringLiteral("No page is chosen.")});
        QCOMPARE(f.panels.saveTypes, QStringList());
        QVERIFY(!QFile::exists(path));
        delete document;
    }

    void aLongReportIsLaidOutInPartsAndJoined()
    {
        if (!dulo::reportOutput())
            QSKIP("this build has no web engine module");
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("pdfinfo is not installed");
        DocumentFixture f;
        for (const char *key : {"PrintAllWorksheets", "PrintWall", "PrintSummary"})
            f.preferences.setBoolValue(QLatin1String(key), true);
        DULODocument *document = f.controller.newDocument();
        // 120 worksheets of one page each and the summary: three parts.
        document->project().setWorkbook(std::make_shared<DULOWorkbook>(makeBusyWorkbook(120, 1)));
        const QString path = f.path(QStringLiteral("long.pdf"));
        f.panels.savePaths = {path};
        bool written = false;
        withModal(
            [&] { written = document->exportPdf(); },
            [](QWidget *dialog) {
                dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            });
        QVERIFY2(written, qPrintable(f.alerts.messages().join(u'\n')));
        QCOMPARE(pageCount(path), 121);
        delete document;
    }

    void theProposalOfTheBasement()
    {
        if (!dulo::reportOutput())
            QSKIP("this build has no web engine module");
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("pdfinfo is not installed");
        DocumentFixture f;
        const QString notAPicture = f.path(QStringLiteral("logo.png"));
        QFile logo(notAPicture);
        QVERIFY(logo.open(QIODevice::WriteOnly));
        logo.write("not a picture");
        logo.close();
        dulo::CompanyDetails company;
        company.name = QStringLiteral("Prairie ICF Supply");
        company.logoPath = notAPicture;
        company.inclusions = QStringLiteral("Forms, rebar and bracing.");
        f.preferences.setCompanyDetails(company);

        DULODocument *document = f.controller.openFile(
            QStringLiteral(DULO_SOURCE_DIR "/examples/maple-street-basement.dulo"));
        QVERIFY(document);
        const QString path = f.path(QStringLiteral("proposal.pdf"));
        f.panels.savePaths = {path};
        f.alerts.answer(0);
        // The date is asked first, today until another day is chosen.
        bool written = false;
        withModal(
            [&] { written = document->exportProposal(); },
            [](QWidget *dialog) {
                auto *date = dialog->findChild<QDateEdit *>(QStringLiteral("proposalDate"));
                QVERIFY(date);
                QCOMPARE(date->date(), QDate::currentDate());
                date->setDate(QDate(2024, 5, 1));
                dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            });
        QVERIFY(written);
        // The logo that is no picture is named, and the proposal goes out without it.
        QCOMPARE(f.alerts.messages(), QStringList{QStringLiteral("The logo could not be used.")});
        QCOMPARE(f.alerts.requests.front().informativeText,
                 std::string("logo.png: it is not a PNG or SVG picture"));
        const int pages = pageCount(path);
        QVERIFY2(pages == 1 || pages == 2, qPrintable(QString::number(pages)));
        // Dated the day chosen, the offer counted from it, the sheets numbered.
        const QString text = pdfText(path);
        for (const QString &part :
             {QStringLiteral("05/01/2024"), QStringLiteral("Project date:"),
              QStringLiteral("valid until 05/31/2024"), QStringLiteral("Forms, rebar and bracing."),
              QStringLiteral("Page 1 of %1").arg(pages)})
            QVERIFY2(text.contains(part), qPrintable(part + u'\n' + text));

        // Cancelled at the date, nothing is asked for or written.
        f.alerts.clear();
        f.alerts.answer(0);
        QFile::remove(path);
        f.panels.savePaths = {path};
        withModal(
            [&] { written = document->exportProposal(); },
            [](QWidget *dialog) {
                dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
            });
        QVERIFY(!written);
        QCOMPARE(f.panels.savePaths.size(), 1);
        QVERIFY(!QFile::exists(path));
        delete document;
    }

    void printingGoesThroughTheSameLayout()
    {
        dulo::ReportOutput *output = dulo::reportOutput();
        if (!output)
            QSKIP("this build has no web engine module");
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("pdfinfo is not installed");
        QTemporaryDir folder;
        const QString page = folder.filePath(QStringLiteral("report.html"));
        QFile html(page);
        QVERIFY(html.open(QIODevice::WriteOnly));
        html.write("<html><head><style>div.page { height:27.9cm }\n"
                   "div.page + div.page { page-break-before:always }</style></head><body>"
                   "<div class=\"page\">one</div><div class=\"page\">two</div></body></html>");
        html.close();
        // A printer that prints to a file stands in for the one the print dialog gives.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
        printer.setFullPage(true);
        QStringList steps;
        const QString error = output->print(
            {QUrl::fromLocalFile(page)}, &printer, [&](int done, int total, const QString &what) {
                steps.append(QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(what));
                return true;
            });
        QCOMPARE(error, QString());
        QVERIFY(steps.size() >= 2);
        QCOMPARE(steps.last(), QStringLiteral("2/2 Done"));
        QCOMPARE(pageCount(printer.outputFileName()), 2);

        // A report in parts is laid out part by part, each named as it goes, and goes to the
        // printer as one job.
        steps.clear();
        printer.setOutputFileName(folder.filePath(QStringLiteral("second.pdf")));
        QCOMPARE(output->print({QUrl::fromLocalFile(page), QUrl::fromLocalFile(page)}, &printer,
                               [&](int done, int total, const QString &what) {
                                   steps.append(
                                       QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(what));
                                   return true;
                               }),
                 QString());
        QVERIFY2(steps.contains(QStringLiteral("1/2 Laying out part 2 of 2...")),
                 qPrintable(steps.join(u'\n')));
        QVERIFY2(steps.contains(QStringLiteral("3/4 Printing page 4 of 4...")),
                 qPrintable(steps.join(u'\n')));
        QCOMPARE(pageCount(printer.outputFileName()), 4);
    }

private:
    // The text of a PDF as pdftotext (poppler-utils) reads it.
    static QString pdfText(const QString &path)
    {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        text.waitForFinished(30000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    // The number of pages pdfinfo reports for the file, or -1 if its output has no such line, as
    // when the tool cannot read the file. No real count equals -1, so comparisons in the tests
    // then fail.
    static int pageCount(const QString &path)
    {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        info.waitForFinished(30000);
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(text);
        return pages.hasMatch() ? pages.captured(1).toInt() : -1;
    }
};

// As the application's own main does: the web engine shares the application's OpenGL
// contexts, which must be said before the application object is made.
int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    ExportPdfTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "exportpdf_test.moc"
