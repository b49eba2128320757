#include "ui/pages/DisplayTableModel.h"

#include "ui/pages/NumericField.h"

#include <QCoreApplication>

// The span only points at the columns, so the array behind it must outlive the model.
DisplayTableModel::DisplayTableModel(std::span<const Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(columns)
{
}

QString DisplayTableModel::identifierForColumn(int column) const
{
    if (column < 0 || static_cast<std::size_t>(column) >= m_columns.size())
        return QString();
    return QString::fromLatin1(m_columns[static_cast<std::size_t>(column)].identifier);
}

int DisplayTableModel::columnCount(const QModelIndex &parent) const
{
    // A table has no child rows: a valid parent is a cell, and a cell has no columns under it.
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant DisplayTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || static_cast<std::size_t>(index.column()) >= m_columns.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[static_cast<std::size_t>(index.column())].alignment);
    return QVariant();
}

QVariant DisplayTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 ||
        static_cast<std::size_t>(section) >= m_columns.size())
        return QVariant();
    if (role == IdentifierRole)
        return identifierForColumn(section);
    // metaObject() is virtual, so the context is the derived model's class name, which must match
    // the one its headings were marked with.
    if (role == Qt::DisplayRole)
        return QCoreApplication::translate(metaObject()->className(),
                                           m_columns[static_cast<std::size_t>(section)].heading);
    return QVariant();
}

Qt::ItemFlags DisplayTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void DisplayTableModel::reload()
{
    // Nothing needs to happen between the two calls: the reset alone makes attached views ask for
    // rows and texts again.
    beginResetModel();
    endResetModel();
}

QString DisplayTableModel::moneyText(double value)
{
    return NumericField::formatMoney(value);
}
