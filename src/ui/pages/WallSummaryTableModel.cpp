#include "ui/pages/WallSummaryTableModel.h"

#include "model/DULONumberFormat.h"
#include "ui/pages/NumericField.h"

#include <array>

namespace {

constexpr std::array<DisplayTableModel::Column, WallSummaryTableModel::ColumnCount> kColumns = {{
    {"PartName", QT_TRANSLATE_NOOP("WallSummaryTableModel", "Part"), DisplayTableModel::TextColumn},
    {"Quantity", QT_TRANSLATE_NOOP("WallSummaryTableModel", "Quantity"),
     DisplayTableModel::FigureColumn},
    {"Price", QT_TRANSLATE_NOOP("WallSummaryTableModel", "Unit price"),
     DisplayTableModel::FigureColumn},
    {"TotalPrice", QT_TRANSLATE_NOOP("WallSummaryTableModel", "Total price"),
     DisplayTableModel::FigureColumn},
    {"PricePerSqFt", QT_TRANSLATE_NOOP("WallSummaryTableModel", "Price per sq ft"),
     DisplayTableModel::FigureColumn},
    {"Weight", QT_TRANSLATE_NOOP("WallSummaryTableModel", "Weight (lbs)"),
     DisplayTableModel::FigureColumn},
}};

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
        return moneyText(line.price);
    case TotalPriceColumn:
        return moneyText(line.totalPrice);
    case PricePerSqFtColumn:
        return moneyText(line.pricePerSqFt);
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
