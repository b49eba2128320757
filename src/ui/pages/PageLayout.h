#pragma once

#include <QList>

class QComboBox;
class QGridLayout;
class QString;
class QTableView;

// Lines up the columns of several grids (labels, fields, units) that sit one above the
// other in separate group boxes, so a page reads as one aligned form.
class PageLayout
{
public:
    // Gives the first `columns` columns of every grid the width of the widest cell in that
    // column across all of them, widening the last column a wide spanning cell covers.
    static void alignColumns(const QList<QGridLayout *> &grids, int columns);
    // Gives every row of the grids the height of the tallest control in any of them, so that
    // rows of labels and rows with a bold heading or a taller value read at one pitch.
    static void evenRows(const QList<QGridLayout *> &grids);
    // Sets up a table of figures as the pages show them: no row numbers, rows of one height,
    // centred headings, and columns at least as wide as the widest figure they may hold.
    static void setUpFigureTable(QTableView *table, const QString &widestFigure);
    // Makes the table as tall as all its rows and as wide as its columns (at least as wide,
    // with `widthAtLeast`), so that every row is shown at once: the page scrolls, not the table.
    static void fitTableToRows(QTableView *table, bool widthAtLeast = false);
    // Lists the wall heights of 4" courses, each item carrying its height in feet, the list
    // the rebar and man hours of a wall are worked out to.
    static void listFourInchWallHeights(QComboBox *combo);
};
