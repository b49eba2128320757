#pragma once

#include "model/DULOWorkbook.h"

#include <QAbstractTableModel>
#include <QString>

// The priced wall parts of the workbook summary page: one row per block size and part type in
// use, the accessories and the job site sign, as the workbook last worked them out. Display
// only: the prices come from the price list, the counts from the walls.
class WallSummaryTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column : int {
        PartNameColumn,
        QuantityColumn,
        PriceColumn,
        TotalPriceColumn,
        PricePerSqFtColumn,
        WeightColumn,
        ColumnCount
    };

    // The role under which the header gives each column's identifier ("PartName", ...).
    static constexpr int IdentifierRole = Qt::UserRole;
    static QString identifierForColumn(int column);

    using QAbstractTableModel::QAbstractTableModel;

    // The rows to show, in their order: block rows, accessory rows, the sign.
    void setRows(std::vector<DULOWallSummaryRow> rows);
    const std::vector<DULOWallSummaryRow> &rows() const { return m_rows; }

    // The text of a cell: "8\" Straight Block", "100", "$3.00", "630.00", the same in every
    // locale.
    QString text(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    std::vector<DULOWallSummaryRow> m_rows;
};
