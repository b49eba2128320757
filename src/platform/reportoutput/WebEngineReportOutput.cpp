// The web engine side of printing and of PDF export, built as a module that the application
// loads the first time a report is printed or exported.

#include "platform/ReportOutput.h"
#include "platform/reportoutput/ReportPreviewDialog.h"
#include "platform/reportoutput/ReportSheets.h"
#include "platform/webengine/ChunkedReportPdf.h"
#include "platform/webengine/ReportPdfWriter.h"
#include "platform/webengine/ReportWebEngine.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QObject>
#include <QPageRanges>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

// Waits for `done` while asking `stopped` every tenth of a second whether to give up.
template <typename Done> bool waitFor(Done &done, const std::function<bool()> &stopped)
{
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done || stopped())
            loop.quit();
    });
    poll.start();
    if (!done)
        loop.exec();
    return static_cast<bool>(done);
}

} // namespace

class WebEngineReportOutput : public QObject, public dulo::ReportOutput
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DULO_REPORT_OUTPUT_IID)
    Q_INTERFACES(dulo::ReportOutput)

public:
    WebEngineReportOutput()
    {
        // The web engine reads its environment when it first starts, which is after the module
        // is loaded.
        dulo::ReportWebEngine::prepareEnvironment();
    }

    QString writePdf(const QList<QUrl> &parts, const QString &pdfPath,
                     const Progress &progress) override
    {
        if (const QString problem = cannotStart(); !problem.isEmpty())
            return problem;
        if (parts.isEmpty())
            return QStringLiteral("the report is empty");
        // Each part is laid out on its own and the parts joined at the end, as dulo report
        // does, so that Cancel can stop between parts and memory stays that of one part.
        QTemporaryDir folder;
        if (!folder.isValid())
            return QStringLiteral("cannot make a folder for the parts of the PDF");
        QStringList pdfs;
        QList<int> sheets;
        // The parts of one document share its head: the first says how it is laid out.
        dulo::ChunkedReportPdf::Layout layout;
        dulo::ReportPdfWriter writer;
        for (int part = 0; part < parts.size(); ++part) {
            const QString what =
                parts.size() == 1
                    ? tr("Laying out the report...")
                    : tr("Laying out part %1 of %2...").arg(part + 1).arg(parts.size());
            const auto stopped = [&] { return !progress(part, int(parts.size()), what); };
            if (stopped())
                return {};
            QFile file(parts[part].toLocalFile());
            const QByteArray html = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            // A report's part fills a sheet per page block; a document that flows from sheet to
            // sheet, such as the proposal, as many as it takes.
            const int blocks = dulo::ChunkedReportPdf::countPageBlocks(html);
            sheets.append(blocks > 0 ? blocks : -1);
            if (part == 0)
                layout = dulo::ChunkedReportPdf::getLayoutWithHTML(html);
            const QString pdf = folder.filePath(QStringLiteral("part-%1.pdf").arg(part));
            std::optional<QString> result;
            const QMetaObject::Connection connection =
                connect(&writer, &dulo::ReportPdfWriter::finished, this,
                        [&](bool ok, const QString &error) { result = ok ? QString() : error; });
            writer.writePdf(parts[part], pdf, layout.margins);
            const bool done = waitFor(result, stopped);
            disconnect(connection);
            if (!done)
                return {};
            if (!result->isEmpty())
                return *result;
            pdfs.append(pdf);
        }
        if (!progress(int(parts.size()) - 1, int(parts.size()), tr("Joining the pages...")))
            return {};
        const QString error =
            dulo::ChunkedReportPdf::joinPdfs(pdfs, pdfPath, sheets, layout.pageNumbers);
        progress(int(parts.size()), int(parts.size()), tr("Done"));
        return error;
    }

    QString print(const QList<QUrl> &parts, QPrinter *printer, const Progress &progress) override
    {
        // The printer is given the pages of the PDF that Export PDF writes, laid out the same
        // way, each drawn to fit its sheet: what is printed is what is exported and previewed.
        QTemporaryDir folder;
        if (!folder.isValid())
            return QStringLiteral("cannot make a folder for the pages to print");
        const QString laidOut = folder.filePath(QStringLiteral("report.pdf"));
        bool stopped = false;
        const QString error =
            writePdf(parts, laidOut, [&](int done, int total, const QString &what) {
                stopped = !progress(done, total, what);
                return !stopped;
            });
        if (!error.isEmpty() || stopped)
            return error;
        QPdfDocument pdf;
        if (pdf.load(laidOut) != QPdfDocument::Error::None)
            return QStringLiteral("cannot read the laid-out report");
        const int pages = pdf.pageCount();
        if (pages < 1)
            return QStringLiteral("the report has no pages");
        // The pages the print dialog asked for, numbered from 1 through the whole report.
        const QPageRanges ranges =
            printer->printRange() == QPrinter::PageRange ? printer->pageRanges() : QPageRanges();
        QPainter painter;
        for (int page = 0; page < pages; ++page) {
            if (!ranges.isEmpty() && !ranges.contains(page + 1))
                continue;
            if (!progress(page, pages, tr("Printing page %1 of %2...").arg(page + 1).arg(pages))) {
                // Nothing of a job stopped half way goes to the printer.
                if (painter.isActive())
                    printer->abort();
                return {};
            }
            if (!painter.isActive()) {
                if (!painter.begin(printer))
                    return QStringLiteral("the printer did not take the report");
            } else if (!printer->newPage()) {
                painter.end();
                return QStringLiteral("the printer did not take the report");
            }
            dulo::ReportSheets::drawPage(painter, *printer, pdf, page);
        }
        if (!painter.isActive())
            return QStringLiteral("none of the pages asked for is in the report");
        if (!painter.end())
            return QStringLiteral("the printer did not take the report");
        progress(pages, pages, tr("Done"));
        return {};
    }

    QString showPreview(const QString &pdfPath, QWidget *parent) override
    {
        dulo::ReportPreviewDialog dialog(parent);
        if (!dialog.load(pdfPath))
            return QStringLiteral("cannot read the laid-out report");
        dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
        dialog.exec();
        return {};
    }

private:
    // The web engine cannot start in an application made without shared OpenGL contexts; it
    // would crash the program rather than say so.
    static QString cannotStart()
    {
        if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts))
            return QStringLiteral("the web engine cannot start in this program");
        return {};
    }
};

#include "WebEngineReportOutput.moc"
