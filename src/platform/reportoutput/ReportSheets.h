#pragma once

#include <QString>

class QPainter;
class QPdfDocument;
class QPrinter;

namespace dulo {

// Draws the pages of a laid-out report PDF on a printer's sheets: each page scaled to fit its
// sheet whole and centred (the pages are drawn for US Letter; A4 is narrower), as a picture at
// the printer's resolution, at most kMostDotsPerInch. A page is drawn a band at a time, so
// that the memory it takes is a band's, not that of a whole page at 1,200 dpi.
class ReportSheets
{
public:
    static constexpr int kMostDotsPerInch = 600;

    // Draws the page on the sheet the painter (begun on the printer) is on now.
    static void drawPage(QPainter &painter, QPrinter &printer, QPdfDocument &pdf, int page);
};

} // namespace dulo
