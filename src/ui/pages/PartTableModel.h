#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>

class DULOWall;

// The parts table of the block info page: one row for each part type of the block system,
// with its count, bundle size, count rounded up to full bundles, bundles and weight. Every
// cell is worked out from the wall record when it is drawn, so the table never shows a
// figure older than the record.
class PartTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column : int {
        PartColumn,
        ActualBlockCountColumn,
        PerBundleColumn,
        RoundedColumn,
        TotalBundlesColumn,
        WeightColumn,
        ColumnCount
    };

    // The role under which the header gives each column's identifier ("partColumn", ...).
    static constexpr int IdentifierRole = Qt::UserRole;
    static QString identifierForColumn(int column);

    using QAbstractTableModel::QAbstractTableModel;

    // The wall to show (none: every number reads 0); the model does not own it.
    void setWall(const DULOWall *wall);
    // Redraws every row from the record.
    void reload();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QString text(std::int32_t type, int column) const;

    const DULOWall *m_wall = nullptr;
};
