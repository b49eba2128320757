/*
 * Feeds a flat, read-only table from a list of priced rows that is replaced as a whole. The column
 * table goes to the base class once, at construction, and text() turns one field of a row into its
 * display string on each request, so nothing formatted is stored.
 */
#include "ui/pages/WallSummaryTableModel.h"

#include "model/DULONumberFormat.h"
#include "ui/pages/NumericField.h"

#include <array>

namespace {

// Figures line up on their decimals; the names read from the left.
constexpr Qt::Alignment kName = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kFigure = Qt::AlignRight | Qt::AlignVCenter;

// Entries are matched to the Column enum by position, so both must change together. The titles are
// only marked for translation here.
constexpr std::array<DisplayTableModel::Column, WallSummaryTableModel::ColumnCount> kColumns = {{
    {"PartName", QT_TRANSLATE_NOOP("WallSummaryTableModel", "Part"), kName},
    {"Quantity", QT_TRANSLATE_NOOP("WallSummaryTableModel", "Quantity"), kFigure},
    {"Price", QT_TRANSLATE_NOOP("WallSummaryTableModel", "Unit price"), kFigure},
    {"TotalPrice", QT_TRANSLATE_NOOP("WallSummaryTableModel", "Total price"), kFigure},
    {"PricePerSqFt", QT_TRANSLATE_NOOP("WallSummaryTableModel", "Price per sq ft"), kFigure},
    {"Weight", QT_TRANSLATE_NOOP("WallSummaryTableModel", "Weight (lbs)"), kFigure},
}};

QString money(double value)
{
    return QString::fromStdString(dulo::formatMoney(value));
}

} // namespace

WallSummaryTableModel::WallSummaryTableModel(QObject *parent) : DisplayTableModel(kColumns, parent)
{
}

void WallSummaryTableModel::setRows(std::vector<DULOWallSummaryRow> rows)
{
    // The row count may change in between, so the views must drop their old indexes around the
    // swap.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QString WallSummaryTableModel::text(int row, int column) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return QString();
    const DULOWallSummaryRow &line = m_rows[static_cast<std::size_t>(row)];
    switch (column) {
    case PartNameColumn:
        return QString::fromStdString(line.partName);
    case QuantityColumn:
        return NumericField::formatCount(line.quantity);
    case PriceColumn:
        return money(line.price);
    case TotalPriceColumn:
        return money(line.totalPrice);
    case PricePerSqFtColumn:
        return money(line.pricePerSqFt);
    case WeightColumn:
        return NumericField::formatDecimal(line.weight);
    default:
        return QString();
    }
}

int WallSummaryTableModel::rowCount(const QModelIndex &parent) const
{
    // Only the root has rows; a cell that claimed some would make the table look like a tree.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}
