#include "ui/pages/JobSummaryTableModel.h"

#include "model/DULONumberFormat.h"
#include "model/DULOWorkbook.h"
#include "ui/pages/NumericField.h"

#include <array>

namespace {

constexpr std::array<const char *, JobSummaryTableModel::ColumnCount> identifiers = {
    "PartName", "Quantity", "Unit", "UnitPrice", "TotalCost",
};

QString money(double value)
{
    return QString::fromStdString(dulo::formatMoney(value));
}

} // namespace

QString JobSummaryTableModel::identifierForColumn(int column)
{
    if (column < 0 || column >= ColumnCount)
        return QString();
    return QString::fromLatin1(identifiers[static_cast<std::size_t>(column)]);
}

void JobSummaryTableModel::reload(const DULOWorkbook *workbook)
{
    beginResetModel();
    m_rows.clear();
    if (workbook) {
        const auto &items = workbook->customItems;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i]->visible)
                m_rows.push_back({items[i], i});
        }
    }
    endResetModel();
}

std::shared_ptr<const DULOCustomItem> JobSummaryTableModel::line(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return nullptr;
    return m_rows[static_cast<std::size_t>(row)].line;
}

std::size_t JobSummaryTableModel::position(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return 0;
    return m_rows[static_cast<std::size_t>(row)].position;
}

QString JobSummaryTableModel::text(int row, int column) const
{
    const std::shared_ptr<const DULOCustomItem> item = line(row);
    if (!item)
        return QString();
    switch (column) {
    case PartNameColumn:
        return QString::fromStdString(item->name);
    case QuantityColumn:
        return NumericField::formatDecimal(item->quantity);
    case UnitColumn:
        return QString::fromStdString(item->unit);
    case UnitPriceColumn:
        return money(item->cost);
    case TotalCostColumn:
        return money(item->getTotal());
    default:
        return QString();
    }
}

int JobSummaryTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int JobSummaryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant JobSummaryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        // Figures line up on their decimals; names and units read from the left.
        const bool figure = index.column() == QuantityColumn || index.column() == UnitPriceColumn ||
                            index.column() == TotalCostColumn;
        return QVariant::fromValue(
            Qt::Alignment((figure ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    return QVariant();
}

QVariant JobSummaryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == IdentifierRole)
        return identifierForColumn(section);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case PartNameColumn:
        return tr("Item");
    case QuantityColumn:
        return tr("Quantity");
    case UnitColumn:
        return tr("Unit");
    case UnitPriceColumn:
        return tr("Unit price");
    case TotalCostColumn:
        return tr("Total cost");
    default:
        return QVariant();
    }
}

Qt::ItemFlags JobSummaryTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
