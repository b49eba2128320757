/*
 * Lists the part types of a wall with their counts, bundles and weight, one fixed row per type.
 * The row number is itself the part type handed to the wall and to DULOWallData, so rows can't be
 * reordered or left out without a mapping. Nothing is stored but the wall pointer, which must stay
 * valid while it is set.
 */
#include "ui/pages/PartTableModel.h"

#include "model/DULOWall.h"
#include "model/DULOWallData.h"
#include "ui/pages/NumericField.h"

#include <array>

namespace {

// Part types 0 to 16, Straight to Sarnel.
constexpr int partTypeCount = 17;

// Every cell centred, as the table has always been laid out.
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// Kept in the order of the Column enum, by which text() picks the figure for a column.
constexpr std::array<DisplayTableModel::Column, PartTableModel::ColumnCount> kColumns = {{
    {"partColumn", QT_TRANSLATE_NOOP("PartTableModel", "Part"), kCentre},
    {"actualBlockCountColumn", QT_TRANSLATE_NOOP("PartTableModel", "Count"), kCentre},
    {"perBundleColumn", QT_TRANSLATE_NOOP("PartTableModel", "Per bundle"), kCentre},
    {"roundedColumn", QT_TRANSLATE_NOOP("PartTableModel", "Full-bundle count"), kCentre},
    {"totalBundlesColumn", QT_TRANSLATE_NOOP("PartTableModel", "Bundles"), kCentre},
    {"weightColumn", QT_TRANSLATE_NOOP("PartTableModel", "Weight (lbs)"), kCentre},
}};

} // namespace

PartTableModel::PartTableModel(QObject *parent) : DisplayTableModel(kColumns, parent) {}

void PartTableModel::setWall(const DULOWall *wall)
{
    // The reset also runs for the same wall, so setting it again makes the view read its figures
    // anew.
    beginResetModel();
    m_wall = wall;
    endResetModel();
}

int PartTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : partTypeCount;
}

QString PartTableModel::text(int type, int column) const
{
    // Handled before the wall is looked at, so the names stand even without one. A type without a
    // name gives an empty cell.
    if (column == PartColumn)
        return QString::fromStdString(
            DULOWallData::getPartNameWithBlockType(type).value_or(std::string()));
    const auto count = NumericField::formatCount;
    // Without a wall the weight reads "0.00" and the other figures "0".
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
