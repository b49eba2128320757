#include "platform/webengine/ChunkedReportPdf.h"

#include "platform/webengine/ReportPdfWriter.h"

#include <QEventLoop>
#include <QSaveFile>
#include <QTemporaryDir>

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace dulo {

namespace {

// The joined PDF goes straight into the file being saved, as qpdf writes it.
class SaveFilePipeline final : public Pipeline
{
public:
    explicit SaveFilePipeline(QSaveFile &file) : Pipeline("report", nullptr), m_file(file) {}

    void write(unsigned char const *data, size_t length) override
    {
        const auto size = static_cast<qint64>(length);
        if (m_file.write(reinterpret_cast<const char *>(data), size) != size)
            throw std::runtime_error(m_file.errorString().toStdString());
    }

    void finish() override {}

private:
    QSaveFile &m_file;
};

} // namespace

int ChunkedReportPdf::countPageBlocks(const QByteArray &html)
{
    return static_cast<int>(html.count(QByteArrayLiteral("<div class=\"page\">")));
}

QString ChunkedReportPdf::writePdfAndWait(const QList<QUrl> &chunks, const QString &pdfPath,
                                          const QList<int> &sheetsPerChunk, int chunksAtOnce)
{
    if (chunks.isEmpty())
        return QStringLiteral("the report has no pages");
    if (chunks.size() == 1 && sheetsPerChunk.isEmpty()) {
        ReportPdfWriter writer;
        return writer.writePdfAndWait(chunks.front(), pdfPath);
    }

    // The chunks' PDFs wait in a folder of their own until they are joined.
    QTemporaryDir folder;
    if (!folder.isValid())
        return QStringLiteral("cannot make a temporary folder: %1").arg(folder.errorString());
    QStringList parts;
    parts.reserve(chunks.size());
    for (qsizetype i = 0; i < chunks.size(); ++i)
        parts.append(
            folder.filePath(QStringLiteral("part-%1.pdf").arg(i, 6, 10, QLatin1Char('0'))));

    // Each writer takes the next chunk as soon as it is done with one; the first failure stops
    // the handing out, and the writers still busy finish before it is returned.
    const qsizetype writerCount = std::clamp<qsizetype>(chunksAtOnce, 1, chunks.size());
    std::vector<std::unique_ptr<ReportPdfWriter>> writers;
    QEventLoop loop;
    qsizetype next = 0;
    qsizetype busy = 0;
    QString error;
    std::function<void(ReportPdfWriter *)> handOut = [&](ReportPdfWriter *writer) {
        if (!error.isEmpty() || next >= chunks.size()) {
            if (busy == 0)
                loop.quit();
            return;
        }
        const qsizetype chunk = next++;
        ++busy;
        writer->writePdf(chunks[chunk], parts[chunk]);
    };
    for (qsizetype i = 0; i < writerCount; ++i) {
        writers.push_back(std::make_unique<ReportPdfWriter>());
        ReportPdfWriter *writer = writers.back().get();
        QObject::connect(
            writer, &ReportPdfWriter::finished, &loop, [&, writer](bool ok, const QString &why) {
                --busy;
                if (!ok && error.isEmpty())
                    error = why;
                // Out of this signal first: the writer hands out its next job
                // once it has finished with this one.
                QMetaObject::invokeMethod(
                    &loop, [&handOut, writer] { handOut(writer); }, Qt::QueuedConnection);
            });
    }
    for (const auto &writer : writers)
        handOut(writer.get());
    if (busy > 0)
        loop.exec();
    writers.clear();
    if (!error.isEmpty())
        return error;
    return joinPdfs(parts, pdfPath, sheetsPerChunk);
}

QString ChunkedReportPdf::joinPdfs(const QStringList &parts, const QString &pdfPath,
                                   const QList<int> &pagesPerPart)
{
    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1: %2").arg(pdfPath, file.errorString());
    try {
        QPDF joined;
        joined.setSuppressWarnings(true);
        joined.emptyPDF();
        QPDFPageDocumentHelper joinedPages(joined);
        // Each part stays open until the joined file is written: qpdf copies the pages' content
        // from the part's file only as it writes, so no part is held in memory whole.
        std::vector<std::unique_ptr<QPDF>> sources;
        sources.reserve(static_cast<std::size_t>(parts.size()));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            auto source = std::make_unique<QPDF>();
            source->setSuppressWarnings(true);
            source->processFile(parts[i].toLocal8Bit().constData());
            std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(*source).getAllPages();
            std::size_t count = pages.size();
            if (i < pagesPerPart.size() && pagesPerPart[i] >= 0)
                count = std::min(count, static_cast<std::size_t>(pagesPerPart[i]));
            for (std::size_t page = 0; page < count; ++page)
                joinedPages.addPage(pages[page], false);
            sources.push_back(std::move(source));
        }
        SaveFilePipeline output(file);
        QPDFWriter writer(joined);
        writer.setOutputPipeline(&output);
        writer.write();
    } catch (const std::exception &error) {
        file.cancelWriting();
        return QStringLiteral("cannot join the report's pages: %1")
            .arg(QString::fromLocal8Bit(error.what()));
    }
    if (!file.commit())
        return QStringLiteral("cannot write %1: %2").arg(pdfPath, file.errorString());
    return {};
}

} // namespace dulo
