#include "ui/pages/JobSummaryTableModel.h"

#include "model/DULONumberFormat.h"
#include "model/DULOPageCostCalculator.h"
#include "model/DULOWorkbook.h"
#include "ui/pages/NumericField.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStyle>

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
    // The differences come in the order of the lines, and only of visible ones.
    const std::vector<DULOPageCostDifference> differences =
        DULOPageCostCalculator::getDifferencesWithWorkbook(workbook);
    auto difference = differences.begin();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]->visible)
            continue;
        std::optional<double> pageCost;
        if (difference != differences.end() && difference->position == i) {
            pageCost = difference->pageCost;
            ++difference;
        }
        m_rows.push_back({items[i], i, pageCost});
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
    // The 0 given for a row out of range is also the position of the first item, so a caller must
    // check the row, or line() for null, before using it.
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return 0;
    return m_rows[static_cast<std::size_t>(row)].position;
}

std::optional<double> JobSummaryTableModel::pageCost(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return std::nullopt;
    return m_rows[static_cast<std::size_t>(row)].pageCost;
}

bool JobSummaryTableModel::differsFromPages() const
{
    for (const Row &row : m_rows) {
        if (row.pageCost)
            return true;
    }
    return false;
}

QString JobSummaryTableModel::pageCostText(const DULOCustomItem &line, double pageCost)
{
    // Named after the page the contractor changes the price on.
    const char *page = line.calculatorType == DULOCalculatorType::ManHours
                           ? QT_TRANSLATE_NOOP("JobSummaryTableModel", "Man hours page: %1")
                           : QT_TRANSLATE_NOOP("JobSummaryTableModel", "Its page: %1");
    return QCoreApplication::translate("JobSummaryTableModel", page).arg(moneyText(pageCost));
}

QVariant JobSummaryTableModel::data(const QModelIndex &index, int role) const
{
    if (index.isValid() && index.column() == UnitPriceColumn &&
        (role == Qt::DecorationRole || role == Qt::ToolTipRole ||
         role == Qt::AccessibleDescriptionRole)) {
        const std::optional<double> cost = pageCost(index.row());
        const std::shared_ptr<const DULOCustomItem> item = line(index.row());
        if (!cost || !item)
            return QVariant();
        if (role == Qt::DecorationRole)
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return pageCostText(*item, *cost);
    }
    return DisplayTableModel::data(index, role);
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
