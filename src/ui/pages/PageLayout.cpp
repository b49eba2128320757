#include "ui/pages/PageLayout.h"

#include "model/DULOCalculatorMaster.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QList>
#include <QTableView>

#include <algorithm>
#include <cstdint>
#include <vector>

void PageLayout::alignColumns(const QList<QGridLayout *> &grids, int columns)
{
    QList<int> widths(columns, 0);
    // Single cells first, then whatever a cell spanning several columns still needs goes to
    // the last column it covers.
    for (int pass = 0; pass < 2; ++pass) {
        for (QGridLayout *grid : grids) {
            for (int i = 0; i < grid->count(); ++i) {
                int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
                grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
                const int last = column + columnSpan - 1;
                // Pass 0 takes cells of one column and pass 1 the spanning ones. A cell reaching
                // beyond the aligned columns is left out of both.
                if (last >= columns || (pass == 0) != (columnSpan == 1))
                    continue;
                const int needed = grid->itemAt(i)->sizeHint().width();
                int available = 0;
                for (int at = column; at < last; ++at)
                    available += widths[at] + std::max(0, grid->horizontalSpacing());
                // A cell over columns 0 and 1 that needs 170, with widths 80 and 60 and spacing 6,
                // has 86 before its last column, so column 1 grows to 84. A smaller need leaves
                // the width alone.
                widths[last] = std::max(widths[last], needed - available);
            }
        }
    }
    for (QGridLayout *grid : grids) {
        for (int column = 0; column < columns; ++column)
            grid->setColumnMinimumWidth(column, widths[column]);
    }
}

void PageLayout::evenRows(const QList<QGridLayout *> &grids)
{
    int height = 0;
    for (QGridLayout *grid : grids) {
        for (int i = 0; i < grid->count(); ++i) {
            // Spacers count too: the one that stretches a grid sits in its first row.
            height = std::max(height, grid->itemAt(i)->sizeHint().height());
        }
    }
    for (QGridLayout *grid : grids) {
        for (int row = 0; row < grid->rowCount(); ++row)
            grid->setRowMinimumHeight(row, height);
    }
}

void PageLayout::setUpFigureTable(QTableView *table, const QString &widestFigure)
{
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The 8 extra pixels leave room around the text: a font 16 high gives rows of 24.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->horizontalHeader()->setMinimumSectionSize(
        table->fontMetrics().horizontalAdvance(widestFigure));
}

void PageLayout::fitTableToRows(QTableView *table, bool widthAtLeast)
{
    table->resizeColumnsToContents();
    const int frame = 2 * table->frameWidth();
    table->setFixedHeight(table->horizontalHeader()->height() + table->verticalHeader()->length() +
                          frame);
    const int width = table->horizontalHeader()->length() + frame;
    if (widthAtLeast)
        table->setMinimumWidth(width);
    else
        table->setFixedWidth(width);
}

void PageLayout::listFourInchWallHeights(QComboBox *combo)
{
    const std::vector<double> heights = DULOCalculatorMaster::getAvailableWallHeightsAtFourInches();
    for (std::size_t i = 0; i < heights.size(); ++i) {
        combo->addItem(
            QString::fromStdString(DULOCalculatorMaster::getWallHeightTextAtFourInchesForIndex(
                static_cast<std::int64_t>(i))),
            QVariant::fromValue(heights[i]));
    }
}
