#pragma once

#include "report/DULOPrintData.h"

#include <QList>
#include <QMarginsF>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace dulo {

// Makes one PDF of a report that comes as a sequence of HTML documents, each a chunk of a few
// hundred of its pages with the report's own head (DULOPrintData::writeHTMLChunksWithWorkbook).
// The web engine lays out a chunk at a time in each of a few pages side by side, so its memory
// is that of a few chunks however many worksheets the project has, and the chunks' PDFs are
// joined in order into one file.
class ChunkedReportPdf
{
public:
    // How a document asks to be laid out, in the head of each of its HTML files:
    //     <meta name="dulo-pdf-margins" content="43 51 57 51" />  top right bottom left, points
    //     <meta name="dulo-pdf-page-numbers" content="Page %1 of %2" />
    // A report has neither: its page blocks fill their sheets and number themselves. A document
    // that flows from sheet to sheet (the proposal) keeps its margins free on every sheet, and
    // its sheets are numbered in the bottom margin once all are laid out, %1 the sheet and %2
    // the sheets in all, since the web engine cannot count the sheets of a document itself.
    struct Layout
    {
        QMarginsF margins;
        QString pageNumbers;
    };
    static Layout getLayoutWithHTML(const QByteArray &html);

    // How many pages a chunk holds when the caller has no reason to choose.
    static constexpr int kPagesPerChunk = static_cast<int>(DULOPrintData::kPagesPerChunk);
    // How many chunks are laid out at once, each in a web page of its own: on a machine of
    // several cores the layout of one chunk no longer waits for the one before.
    static constexpr int kChunksAtOnce = 2;

    // Lays out each chunk (relative references resolve against its own address) and writes the
    // PDF of them all to pdfPath: whole, or not at all, with the old file left as it was.
    // sheetsPerChunk, when given, is how many sheets each chunk fills: one per page block. A
    // page block whose content runs past its sheet spills onto one more sheet at the end of a
    // document, where in the middle of the report the next page covers it; the sheets past the
    // count are left out, so the PDF has the pages it would have had in one piece.
    // Returns an empty text on success, else what went wrong in one line.
    // The chunks are laid out as `layout` says.
    static QString writePdfAndWait(const QList<QUrl> &chunks, const QString &pdfPath,
                                   const QList<int> &sheetsPerChunk = {},
                                   int chunksAtOnce = kChunksAtOnce, const Layout &layout = {});

    // Joins the pages of the PDF files, in order, into one PDF at pdfPath, written as above;
    // of each part at most pagesPerPart pages when that is given. With pageNumbers, each page
    // of the joined PDF carries it at the foot, %1 and %2 filled in.
    static QString joinPdfs(const QStringList &parts, const QString &pdfPath,
                            const QList<int> &pagesPerPart = {}, const QString &pageNumbers = {});

    // The page blocks of a report chunk's HTML: the sheets it fills.
    static int countPageBlocks(const QByteArray &html);
};

} // namespace dulo
