// File > Export PDF... from a document window, through the web engine module.
#include "DocumentFixture.h"
#include "PageDriver.h"

#include "model/DULOWorkbook.h"
#include "platform/ReportOutput.h"
#include "support/BusyWorkbook.h"
#include "ui/document/ProjectDocument.h"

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
        f.preferences.setCompanyDetails(company);

        DULODocument *document = f.controller.openFile(
            QStringLiteral(DULO_SOURCE_DIR "/examples/maple-street-basement.dulo"));
        QVERIFY(document);
        const QString path = f.path(QStringLiteral("proposal.pdf"));
        f.panels.savePaths = {path};
        f.alerts.answer(0);
        QVERIFY(document->exportProposal());
        // The logo that is no picture is named, and the proposal goes out without it.
        QCOMPARE(f.alerts.messages(), QStringList{QStringLiteral("The logo could not be used.")});
        QCOMPARE(f.alerts.requests.front().informativeText,
                 std::string("logo.png: it is not a PNG or SVG picture"));
        const int pages = pageCount(path);
        QVERIFY2(pages == 1 || pages == 2, qPrintable(QString::number(pages)));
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
        html.write("<html><body><div style=\"height:27.9cm\">one</div>"
                   "<div style=\"height:27.9cm\">two</div></body></html>");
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
        QVERIFY(steps.last().startsWith(u"1/1"));
        QCOMPARE(pageCount(printer.outputFileName()), 2);

        // A report in parts goes to the printer as consecutive jobs, each named as it goes.
        steps.clear();
        printer.setOutputFileName(folder.filePath(QStringLiteral("second.pdf")));
        QCOMPARE(output->print({QUrl::fromLocalFile(page), QUrl::fromLocalFile(page)}, &printer,
                               [&](int done, int total, const QString &what) {
                                   steps.append(
                                       QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(what));
                                   return true;
                               }),
                 QString());
        QVERIFY2(steps.contains(QStringLiteral("1/2 Printing part 2 of 2...")),
                 qPrintable(steps.join(u'\n')));
    }

private:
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
