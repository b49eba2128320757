#include "platform/reportoutput/ReportSheets.h"

#include "platform/PageFit.h"

#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace dulo {

namespace {

// Rows of a band: 1,024 rows of a page 600 dpi wide are 20 MB.
constexpr int kBandRows = 1024;

} // namespace

void ReportSheets::drawPage(QPainter &painter, QPrinter &printer, QPdfDocument &pdf, int page)
{
    const double dotsPerInch = std::max(1, printer.resolution());
    // With the full page the painter starts at the paper's corner, else at the printable
    // area's; the sheet is whichever the painter covers.
    const QRectF sheet(QPointF(0, 0), printer.fullPage()
                                          ? printer.paperRect(QPrinter::DevicePixel).size()
                                          : printer.pageRect(QPrinter::DevicePixel).size());
    const QSizeF points = pdf.pagePointSize(page);
    const QRectF place = PageFit::fitPageOnSheet(points * (dotsPerInch / 72.0), sheet);
    if (place.isEmpty())
        return;
    // The picture is made at the printer's resolution, or at kMostDotsPerInch and enlarged by
    // a whole factor on a finer printer, so that the bands meet on whole device pixels.
    const int factor = std::max(1, int(std::ceil(dotsPerInch / kMostDotsPerInch)));
    const QPoint corner(int(std::round(place.x())), int(std::round(place.y())));
    const QSize size(std::max(1, int(std::round(place.width() / factor))),
                     std::max(1, int(std::round(place.height() / factor))));
    painter.save();
    painter.translate(corner);
    painter.scale(factor, factor);
    for (int top = 0; top < size.height(); top += kBandRows) {
        const QRect band(0, top, size.width(), std::min(kBandRows, size.height() - top));
        QPdfDocumentRenderOptions options;
        options.setScaledSize(size);
        options.setScaledClipRect(band);
        const QImage drawn = pdf.render(page, band.size(), options);
        // Laid on white: a picture without transparency goes to the printer as it is, not
        // with a mask of its own.
        QImage opaque(band.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        {
            QPainter onWhite(&opaque);
            onWhite.drawImage(0, 0, drawn);
        }
        painter.drawImage(band.topLeft(), opaque);
    }
    painter.restore();
}

} // namespace dulo
