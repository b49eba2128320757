#include "ui/pages/OpeningsTableModel.h"

#include "files/DULOFileNumbers.h"
#include "files/DULORecordFields.h"
#include "model/DULONumbers.h"
#include "model/DULOOpenings.h"
#include "ui/pages/NumericField.h"

#include <QApplication>
#include <QLocale>
#include <QStyle>

#include <array>
#include <optional>
#include <string>

namespace {

// Indexed by column number, so the order must match the Column enum: entry 2, "Width", belongs to
// WidthColumn.
constexpr std::array<const char *, OpeningsTableModel::ColumnCount> identifiers = {
    "RowNumber", "NumberOfOpenings", "Width", "Height",  "RemoveSill",
    "NetSqFt",   "TotalSqFt",        "NetLF", "TotalLF",
};

// The cell's text with a decimal comma read as the point, where the user writes one.
std::string asTyped(const QString &text)
{
    // In a comma locale "36,5" becomes "36.5"; elsewhere the text goes on to the parser as typed.
    QString typed = text;
    if (QLocale().decimalPoint() == QStringLiteral(","))
        typed.replace(u',', u'.');
    return typed.toStdString();
}

} // namespace

QString OpeningsTableModel::identifierForColumn(int column)
{
    if (column < 0 || column >= ColumnCount)
        return QString();
    return QString::fromLatin1(identifiers[static_cast<std::size_t>(column)]);
}

int OpeningsTableModel::columnForIdentifier(const QString &identifier)
{
    // The match is exact and case-sensitive, so "width" finds nothing.
    for (int column = 0; column < ColumnCount; ++column) {
        if (identifier == QLatin1String(identifiers[static_cast<std::size_t>(column)]))
            return column;
    }
    return -1;
}

std::int32_t OpeningsTableModel::leadingCount(const QString &text)
{
    if (const std::optional<double> shown = NumericField::shownNumber(text))
        return dulo::truncateToInt(*shown);
    return dulo::parseInteger(text.toStdString());
}

double OpeningsTableModel::leadingDecimal(const QString &text)
{
    if (const std::optional<double> shown = NumericField::shownNumber(text))
        return *shown;
    return dulo::parseDouble(asTyped(text));
}

void OpeningsTableModel::setOpenings(const DULOOpenings *openings)
{
    // The same pointer again does nothing, even if the list behind it has changed; reload is the
    // call for that.
    if (openings == m_openings)
        return;
    beginResetModel();
    m_openings = openings;
    // Counted after the pointer is set, because rowCount reads the new list. reload later compares
    // against this number to tell whether rows came or went.
    m_shownRows = rowCount();
    endResetModel();
}

void OpeningsTableModel::reload()
{
    // A row added or taken away starts the table afresh; an edited cell keeps the selection
    // and the cell the user is on.
    if (rowCount() != m_shownRows) {
        // With 4 rows shown and 5 in the list the view must drop its old indexes, so the reset
        // brackets the update of the count.
        beginResetModel();
        m_shownRows = rowCount();
        endResetModel();
        return;
    }
    // With 4 rows the range runs from cell (0, 0) to (3, 8). An empty table is skipped because row
    // -1 has no valid index.
    if (m_shownRows > 0)
        emit dataChanged(index(0, 0), index(m_shownRows - 1, ColumnCount - 1));
}

int OpeningsTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    if (parent.isValid() || !m_openings)
        return 0;
    return static_cast<int>(m_openings->openingList.size());
}

int OpeningsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

const DULOOpening *OpeningsTableModel::opening(int row) const
{
    // Both ends are checked here, so data, setData and flags can pass a row straight in and just
    // test for null. The list keeps ownership of the row returned.
    if (!m_openings || row < 0 || static_cast<std::size_t>(row) >= m_openings->openingList.size())
        return nullptr;
    return m_openings->openingList[static_cast<std::size_t>(row)].get();
}

QVariant OpeningsTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const DULOOpening *shown = opening(index.row());
    if (!shown)
        return QVariant();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return text(*shown, index.row(), column);
    case Qt::EditRole:
        return editText(*shown, index.row(), column);
    case Qt::CheckStateRole:
        if (column == RemoveSillColumn)
            return shown->useSill ? Qt::Unchecked : Qt::Checked;
        return QVariant();
    case Qt::DecorationRole:
    case Qt::ToolTipRole: {
        // A count or size no opening can have is marked as the entry pages mark their fields.
        const QString warning = outsideRange(*shown, index.row(), column);
        if (warning.isEmpty())
            return QVariant();
        if (role == Qt::ToolTipRole)
            return warning;
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    }
    case Qt::TextAlignmentRole:
        if (column == RowNumberColumn || column == RemoveSillColumn)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    default:
        return QVariant();
    }
}

QString OpeningsTableModel::text(const DULOOpening &opening, int row, int column) const
{
    const auto decimal = NumericField::formatDecimal;
    switch (column) {
    case RowNumberColumn:
        // The position in the table, not the row label the file keeps.
        return NumericField::formatCount(row + 1);
    case NumberOfOpeningsColumn:
        return NumericField::formatCount(opening.numberOfOpenings);
    case WidthColumn:
        return decimal(opening.openingWidth);
    case HeightColumn:
        return decimal(opening.openingHeight);
    case NetSqFtColumn:
        return decimal(opening.getNetSquareFeet());
    case TotalSqFtColumn:
        return decimal(opening.getTotalSquareFeet());
    case NetLFColumn:
        return decimal(opening.getNetLinearFeet());
    case TotalLFColumn:
        return decimal(opening.getTotalLinearFeet());
    default:
        return QString();
    }
}

QString OpeningsTableModel::editText(const DULOOpening &opening, int row, int column) const
{
    // What the editor starts from reads back as the figure the cell shows.
    switch (column) {
    case NumberOfOpeningsColumn:
        return NumericField::fieldCount(opening.numberOfOpenings);
    case WidthColumn:
        return NumericField::fieldDecimal(opening.openingWidth);
    case HeightColumn:
        return NumericField::fieldDecimal(opening.openingHeight);
    default:
        return text(opening, row, column);
    }
}

QString OpeningsTableModel::outsideRange(const DULOOpening &opening, int row, int column) const
{
    double value = 0.0;
    DULOFieldRange range;
    switch (column) {
    case NumberOfOpeningsColumn:
        value = opening.numberOfOpenings;
        range = getFieldRange(&DULOOpening::numberOfOpenings);
        break;
    case WidthColumn:
        value = opening.openingWidth;
        range = getFieldRange(&DULOOpening::openingWidth);
        break;
    case HeightColumn:
        value = opening.openingHeight;
        range = getFieldRange(&DULOOpening::openingHeight);
        break;
    default:
        return QString();
    }
    if (range.contains(value))
        return QString();
    return NumericField::outsideRange(text(opening, row, column), value, range.min, range.max);
}

bool OpeningsTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const DULOOpening *shown = index.isValid() ? opening(index.row()) : nullptr;
    if (!shown)
        return false;
    // The edit goes into a copy, so the list still holds the old row when the signal is sent and
    // the receiver can keep both for undo.
    DULOOpening changed = *shown;
    QString name;
    switch (index.column()) {
    case NumberOfOpeningsColumn:
        // Each column takes one role only, so a check state can't be stored as a number, nor a
        // text as a tick.
        if (role != Qt::EditRole)
            return false;
        changed.numberOfOpenings = leadingCount(value.toString());
        name = tr("Number of Openings");
        break;
    case WidthColumn:
        if (role != Qt::EditRole)
            return false;
        changed.openingWidth = leadingDecimal(value.toString());
        name = tr("Opening Width");
        break;
    case HeightColumn:
        if (role != Qt::EditRole)
            return false;
        changed.openingHeight = leadingDecimal(value.toString());
        name = tr("Opening Height");
        break;
    case RemoveSillColumn:
        if (role != Qt::CheckStateRole)
            return false;
        // The box on means the opening goes without buck along its sill.
        changed.useSill = value.value<Qt::CheckState>() != Qt::Checked;
        name = tr("Remove Sill");
        break;
    default:
        return false;
    }
    // The receiver may replace the list during this call, which can leave the pointer to the old
    // row dangling; nothing reads it afterwards.
    emit openingEdited(index.row(), changed, name);
    return true;
}

QVariant OpeningsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    // Answered before the display role check below, which would otherwise turn this role away.
    if (role == IdentifierRole)
        return identifierForColumn(section);
    if (role == Qt::ToolTipRole) {
        switch (section) {
        case RemoveSillColumn:
            return tr("Ticked: no buck along the bottom of these openings");
        case NetSqFtColumn:
        case NetLFColumn:
            return tr("For one opening of the row");
        case TotalSqFtColumn:
        case TotalLFColumn:
            return tr("For all the openings of the row");
        default:
            return QVariant();
        }
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case RowNumberColumn:
        return tr("Row");
    case NumberOfOpeningsColumn:
        return tr("Openings");
    case WidthColumn:
        return tr("Width (in)");
    case HeightColumn:
        return tr("Height (in)");
    case RemoveSillColumn:
        return tr("Remove sill");
    case NetSqFtColumn:
        return tr("Net sq ft");
    case TotalSqFtColumn:
        return tr("Total sq ft");
    case NetLFColumn:
        return tr("Net LF");
    case TotalLFColumn:
        return tr("Total LF");
    default:
        return QVariant();
    }
}

Qt::ItemFlags OpeningsTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !opening(index.row()))
        return Qt::NoItemFlags;
    // The editable and checkable columns here must be the ones setData accepts; otherwise an
    // editor would open whose result is refused.
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (index.column()) {
    case NumberOfOpeningsColumn:
    case WidthColumn:
    case HeightColumn:
        return shown | Qt::ItemIsEditable;
    case RemoveSillColumn:
        return shown | Qt::ItemIsUserCheckable;
    default:
        return shown;
    }
}
