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

// The widths of Helvetica's printable ASCII characters, from the space on, in thousandths of
// the font size: a page number is centred by them.
constexpr short kHelveticaWidths[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333,  278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
    611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667,  611, 722, 667, 944, 667,
    667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278,  556, 556, 222, 222, 500,
    222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500,  500, 334, 260, 334, 584,
};
constexpr double kPageNumberSize = 9.0;
// The foot of the text above the bottom of the sheet: in the middle of a bottom margin of 2 cm.
constexpr double kPageNumberBaseline = 26.0;

// The content stream that writes the text at the foot of the page, centred on it, in Helvetica,
// which every PDF reader has: the text's printable ASCII as it is, anything else as "?".
std::string pageNumberStream(const QString &text, const QPDFObjectHandle::Rectangle &box)
{
    std::string literal;
    double width = 0.0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        const char ascii = code >= 0x20 && code < 0x7F ? static_cast<char>(code) : '?';
        width += kHelveticaWidths[ascii - 0x20] * kPageNumberSize / 1000.0;
        if (ascii == '(' || ascii == ')' || ascii == '\\')
            literal += '\\';
        literal += ascii;
    }
    const double x = (box.llx + box.urx - width) / 2.0;
    const double y = box.lly + kPageNumberBaseline;
    // The page's own drawing is wrapped in q ... Q, so whatever state it leaves does not move
    // the text.
    return "\nQ\nq BT /DuloPageNumber " +
           QByteArray::number(kPageNumberSize, 'f', 1).toStdString() + " Tf 0 g " +
           QByteArray::number(x, 'f', 2).toStdString() + " " +
           QByteArray::number(y, 'f', 2).toStdString() + " Td (" + literal + ") Tj ET Q\n";
}

// Numbers the pages of the PDF at their foot: pattern with %1 the page and %2 the pages in all.
void numberPages(QPDF &pdf, const QString &pattern)
{
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    QPDFObjectHandle font = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
    const QString total = QString::number(pages.size());
    for (std::size_t at = 0; at < pages.size(); ++at) {
        QPDFPageObjectHelper &page = pages[at];
        QPDFObjectHandle resources = page.getAttribute("/Resources", true);
        if (!resources.isDictionary()) {
            resources = QPDFObjectHandle::newDictionary();
            page.getObjectHandle().replaceKey("/Resources", resources);
        }
        QPDFObjectHandle fonts = resources.getKey("/Font");
        if (!fonts.isDictionary()) {
            fonts = QPDFObjectHandle::newDictionary();
            resources.replaceKey("/Font", fonts);
        }
        fonts.replaceKey("/DuloPageNumber", font);
        const QString text = QString(pattern).arg(QString::number(at + 1), total);
        page.addPageContents(QPDFObjectHandle::newStream(&pdf, "q\n"), true);
        page.addPageContents(
            QPDFObjectHandle::newStream(
                &pdf, pageNumberStream(text, page.getMediaBox().getArrayAsRectangle())),
            false);
    }
}

// The content of <meta name="NAME" content="..."> in the document's head, or nothing.
QByteArray metaContent(const QByteArray &html, const QByteArray &name)
{
    const qsizetype body = html.indexOf("<body");
    const QByteArray head = body < 0 ? html : html.left(body);
    const QByteArray start = "<meta name=\"" + name + "\" content=\"";
    const qsizetype at = head.indexOf(start);
    if (at < 0)
        return {};
    const qsizetype from = at + start.size();
    const qsizetype end = head.indexOf('"', from);
    return end < 0 ? QByteArray() : head.mid(from, end - from);
}

} // namespace

ChunkedReportPdf::Layout ChunkedReportPdf::getLayoutWithHTML(const QByteArray &html)
{
    Layout layout;
    const QList<QByteArray> margins = metaContent(html, "dulo-pdf-margins").split(' ');
    if (margins.size() == 4) {
        double points[4] = {};
        bool valid = true;
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            points[i] = margins[i].toDouble(&ok);
            // A quarter of the sheet's width at most on each side.
            valid = valid && ok && points[i] >= 0.0 && points[i] <= 153.0;
        }
        if (valid)
            layout.margins = QMarginsF(points[3], points[0], points[1], points[2]);
    }
    layout.pageNumbers = QString::fromUtf8(metaContent(html, "dulo-pdf-page-numbers"));
    return layout;
}

int ChunkedReportPdf::countPageBlocks(const QByteArray &html)
{
    return static_cast<int>(html.count(QByteArrayLiteral("<div class=\"page\">")));
}

QString ChunkedReportPdf::writePdfAndWait(const QList<QUrl> &chunks, const QString &pdfPath,
                                          const QList<int> &sheetsPerChunk, int chunksAtOnce,
                                          const Layout &layout)
{
    if (chunks.isEmpty())
        return QStringLiteral("the report has no pages");
    if (chunks.size() == 1 && sheetsPerChunk.isEmpty() && layout.margins.isNull() &&
        layout.pageNumbers.isEmpty()) {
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
        writer->writePdf(chunks[chunk], parts[chunk], layout.margins);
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
    return joinPdfs(parts, pdfPath, sheetsPerChunk, layout.pageNumbers);
}

QString ChunkedReportPdf::joinPdfs(const QStringList &parts, const QString &pdfPath,
                                   const QList<int> &pagesPerPart, const QString &pageNumbers)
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
        if (!pageNumbers.isEmpty())
            numberPages(joined, pageNumbers);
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
