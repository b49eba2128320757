#include "ui/pages/PartTableModel.h"

#include "model/DULOWall.h"
#include "model/DULOWallData.h"
#include "ui/pages/NumericField.h"

#include <array>

namespace {

// Part types 0 to 16, Straight to Sarnel.
constexpr int partTypeCount = 17;

constexpr std::array<const char *, PartTableModel::ColumnCount> identifiers = {
    "partColumn",    "actualBlockCountColumn", "perBundleColumn",
    "roundedColumn", "totalBundlesColumn",     "weightColumn",
};

} // namespace

QString PartTableModel::identifierForColumn(int column)
{
    if (column < 0 || column >= ColumnCount)
        return QString();
    return QString::fromLatin1(identifiers[static_cast<std::size_t>(column)]);
}

void PartTableModel::setWall(const DULOWall *wall)
{
    beginResetModel();
    m_wall = wall;
    endResetModel();
}

void PartTableModel::reload()
{
    beginResetModel();
    endResetModel();
}

int PartTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : partTypeCount;
}

int PartTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PartTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    return QVariant();
}

QString PartTableModel::text(std::int32_t type, int column) const
{
    if (column == PartColumn)
        return QString::fromStdString(
            DULOWallData::getPartNameWithBlockType(type).value_or(std::string()));
    const auto count = NumericField::formatCount;
    if (!m_wall)
        return column == WeightColumn ? NumericField::formatDecimal(0.0) : count(0);
    switch (column) {
    case ActualBlockCountColumn:
        return count(m_wall->getPartCountWithPartType(type));
    case PerBundleColumn:
        return count(DULOWallData::getBundleSizeWithBlockType(type, m_wall->blockSize));
    case RoundedColumn:
        return count(m_wall->getPartCountRoundedToFullBundlesWithPartType(type));
    case TotalBundlesColumn:
        return count(m_wall->getTotalBundlesWithPartType(type));
    case WeightColumn:
        return NumericField::formatDecimal(m_wall->getApproximateWeightWithPartType(type, true));
    default:
        return QString();
    }
}

QVariant PartTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == IdentifierRole)
        return identifierForColumn(section);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case PartColumn:
        return tr("Part");
    case ActualBlockCountColumn:
        return tr("Count");
    case PerBundleColumn:
        return tr("Per bundle");
    case RoundedColumn:
        return tr("Full-bundle count");
    case TotalBundlesColumn:
        return tr("Bundles");
    case WeightColumn:
        return tr("Weight (lbs)");
    default:
        return QVariant();
    }
}

Qt::ItemFlags PartTableModel::flags(const QModelIndex &index) const
{
    // Display only: the figures can be selected and copied, never typed over.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
