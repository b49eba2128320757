#pragma once

#include <QRectF>
#include <QSizeF>

namespace dulo {

// Where a report page goes on the sheet it is printed on. The report's pages are drawn for US
// Letter; on a sheet of another size (A4, say, which is narrower) each page is scaled down to
// fit the sheet whole, never cut at an edge and never enlarged, and centred on it.
class PageFit
{
public:
    // `page` and `sheet` in the same unit (the printer's pixels, say); an empty rectangle when
    // either has no area.
    static QRectF fitPageOnSheet(const QSizeF &page, const QRectF &sheet);
};

} // namespace dulo
