#pragma once

#include "model/DULOCustomItem.h"

#include "ui/pages/DisplayTableModel.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

class DULOWorkbook;

// The lines of the job summary page: the workbook's visible custom items, in the workbook's
// order, each with its quantity, unit, unit price and total. Lines are changed through the
// custom item form, so the cells themselves are display only.
class JobSummaryTableModel : public DisplayTableModel
{
    Q_OBJECT

public:
    enum Column : int {
        PartNameColumn,
        QuantityColumn,
        UnitColumn,
        UnitPriceColumn,
        TotalCostColumn,
        ColumnCount
    };

    explicit JobSummaryTableModel(QObject *parent = nullptr);

    // Takes the visible lines of the workbook as they are now.
    void reload(const DULOWorkbook &workbook);

    // The line of a row and where it stands in the workbook's list; null for no such row.
    std::shared_ptr<const DULOCustomItem> line(int row) const;
    std::size_t position(int row) const;

    // The text of a cell: the quantity with two decimals, money as "$%.2f", the same in every
    // locale.
    QString text(int row, int column) const override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

private:
    struct Row
    {
        std::shared_ptr<const DULOCustomItem> line;
        std::size_t position;
    };
    std::vector<Row> m_rows;
};
