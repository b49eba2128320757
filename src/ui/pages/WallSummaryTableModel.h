#pragma once

#include "model/DULOWorkbook.h"

#include "ui/pages/DisplayTableModel.h"

#include <QString>

// The priced wall parts of the workbook summary page: one row per block size and part type in
// use, the accessories and the job site sign, as the workbook last worked them out. Display
// only: the prices come from the price list, the counts from the walls.
class WallSummaryTableModel : public DisplayTableModel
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

    explicit WallSummaryTableModel(QObject *parent = nullptr);

    // The rows to show, in their order: block rows, accessory rows, the sign.
    void setRows(std::vector<DULOWallSummaryRow> rows);
    const std::vector<DULOWallSummaryRow> &rows() const { return m_rows; }

    // The text of a cell: "8\" Straight Block", "100", "$3.00", "630.00", the same in every
    // locale.
    QString text(int row, int column) const override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

private:
    std::vector<DULOWallSummaryRow> m_rows;
};
