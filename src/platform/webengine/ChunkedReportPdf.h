#pragma once

#include "report/DULOPrintData.h"

#include <QList>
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
    static QString writePdfAndWait(const QList<QUrl> &chunks, const QString &pdfPath,
                                   const QList<int> &sheetsPerChunk = {},
                                   int chunksAtOnce = kChunksAtOnce);

    // Joins the pages of the PDF files, in order, into one PDF at pdfPath, written as above;
    // of each part at most pagesPerPart pages when that is given.
    static QString joinPdfs(const QStringList &parts, const QString &pdfPath,
                            const QList<int> &pagesPerPart = {});

    // The page blocks of a report chunk's HTML: the sheets it fills.
    static int countPageBlocks(const QByteArray &html);
};

} // namespace dulo
