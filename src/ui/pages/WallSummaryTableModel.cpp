#include "ui/pages/WallSummaryTableModel.h"

#include "model/DULONumberFormat.h"
#include "ui/pages/NumericField.h"

#include <array>

namespace {

constexpr std::array<const char *, WallSummaryTableModel::ColumnCount> identifiers = {
    "PartName", "Quantity", "Price", "TotalPrice", "PricePerSqFt", "Weight",
};

QString money(double value)
{
    return QString::fromStdString(dulo::formatMoney(value));
}

} // namespace

QString WallSummaryTableModel::identifierForColumn(int column)
{
    if (column < 0 || column >= ColumnCount)
        return QString();
    return QString::fromLatin1(identifiers[static_cast<std::size_t>(column)]);
}

void WallSummaryTableModel::setRows(std::vector<DULOWallSummaryRow> rows)
{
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
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int WallSummaryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WallSummaryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        // Figures line up on their decimals; the names read from the left.
        const Qt::Alignment alignment =
            index.column() == PartNameColumn ? Qt::AlignLeft : Qt::AlignRight;
        return QVariant::fromValue(Qt::Alignment(alignment | Qt::AlignVCenter));
    }
    return QVariant();
}

QVariant WallSummaryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == IdentifierRole)
        return identifierForColumn(section);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case PartNameColumn:
        return tr("Part");
    case QuantityColumn:
        return tr("Quantity");
    case PriceColumn:
        return tr("Unit price");
    case TotalPriceColumn:
        return tr("Total price");
    case PricePerSqFtColumn:
        return tr("Price per sq ft");
    case WeightColumn:
        return tr("Weight (lbs)");
    default:
        return QVariant();
    }
}

Qt::ItemFlags WallSummaryTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
