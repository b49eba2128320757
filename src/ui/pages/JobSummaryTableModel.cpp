#include "ui/pages/JobSummaryTableModel.h"

#include "model/DULONumberFormat.h"
#include "model/DULOWorkbook.h"
#include "ui/pages/NumericField.h"

#include <array>

namespace {

constexpr std::array<DisplayTableModel::Column, JobSummaryTableModel::ColumnCount> kColumns = {{
    {"PartName", QT_TRANSLATE_NOOP("JobSummaryTableModel", "Item"), DisplayTableModel::TextColumn},
    {"Quantity", QT_TRANSLATE_NOOP("JobSummaryTableModel", "Quantity"),
     DisplayTableModel::FigureColumn},
    {"Unit", QT_TRANSLATE_NOOP("JobSummaryTableModel", "Unit"), DisplayTableModel::TextColumn},
    {"UnitPrice", QT_TRANSLATE_NOOP("JobSummaryTableModel", "Unit price"),
     DisplayTableModel::FigureColumn},
    {"TotalCost", QT_TRANSLATE_NOOP("JobSummaryTableModel", "Total cost"),
     DisplayTableModel::FigureColumn},
}};

} // namespace

JobSummaryTableModel::JobSummaryTableModel(QObject *parent) : DisplayTableModel(kColumns, parent) {}

void JobSummaryTableModel::reload(const DULOWorkbook &workbook)
{
    beginResetModel();
    m_rows.clear();
    const auto &items = workbook.customItems;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]->visible)
            m_rows.push_back({items[i], i});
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
        return moneyText(item->cost);
    case TotalCostColumn:
        return moneyText(item->getTotal());
    default:
        return QString();
    }
}

int JobSummaryTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}
