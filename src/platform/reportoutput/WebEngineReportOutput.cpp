// The web engine side of printing and of PDF export, built as a module that the application
// loads the first time a report is printed or exported.

#include "platform/ReportOutput.h"
#include "platform/webengine/ChunkedReportPdf.h"
#include "platform/webengine/ReportPdfWriter.h"
#include "platform/webengine/ReportWebEngine.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QMarginsF>
#include <QObject>
#include <QPageLayout>
#include <QPrinter>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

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
        dulo::ReportPdfWriter writer;
        for (int part = 0; part < parts.size(); ++part) {
            const QString what =
                parts.size() == 1
                    ? tr("Laying out the report...")
                    : tr("Laying out part %1 of %2...").arg(part + 1).arg(parts.size());
            const auto stopped = [&] { return !progress(part, int(parts.size()), what); };
            if (stopped())
                return {};
            QFile html(parts[part].toLocalFile());
            sheets.append(html.open(QIODevice::ReadOnly)
                              ? dulo::ChunkedReportPdf::countPageBlocks(html.readAll())
                              : 0);
            const QString pdf = folder.filePath(QStringLiteral("part-%1.pdf").arg(part));
            std::optional<QString> result;
            const QMetaObject::Connection connection =
                connect(&writer, &dulo::ReportPdfWriter::finished, this,
                        [&](bool ok, const QString &error) { result = ok ? QString() : error; });
            writer.writePdf(parts[part], pdf);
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
        const QString error = dulo::ChunkedReportPdf::joinPdfs(pdfs, pdfPath, sheets);
        progress(int(parts.size()), int(parts.size()), tr("Done"));
        return error;
    }

    QString print(const QList<QUrl> &parts, QPrinter *printer, const Progress &progress) override
    {
        if (const QString problem = cannotStart(); !problem.isEmpty())
            return problem;
        for (int part = 0; part < parts.size(); ++part) {
            const QString what =
                parts.size() == 1 ? tr("Laying out the report...")
                                  : tr("Printing part %1 of %2...").arg(part + 1).arg(parts.size());
            if (!progress(part, int(parts.size()), what))
                return {};
            QWebEngineView view;
            dulo::ReportWebEngine::applyPageSettings(view.settings());
            // One sheet of paper wide, as the report's pages are drawn.
            const QRect paper = printer->pageLayout().fullRectPixels(96);
            view.resize(paper.size());
            std::optional<bool> loaded;
            connect(&view, &QWebEngineView::loadFinished, this, [&](bool ok) { loaded = ok; });
            view.load(parts[part]);
            if (!waitFor(loaded, [&] { return !progress(part, int(parts.size()), what); }))
                return {};
            if (!*loaded)
                return QStringLiteral("cannot load the report");
            std::optional<bool> printed;
            connect(&view, &QWebEngineView::printFinished, this, [&](bool ok) { printed = ok; });
            view.print(printer);
            // A job on its way to the printer is not stopped half printed.
            waitFor(printed, [] { return false; });
            if (!*printed)
                return QStringLiteral("the printer did not take the report");
        }
        progress(int(parts.size()), int(parts.size()), tr("Done"));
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
