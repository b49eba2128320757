#pragma once

#include "model/DULOCustomItem.h"

#include "ui/pages/DisplayTableModel.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class DULOWorkbook;

// The lines of the job summary page: the workbook's visible custom items, in the workbook's
// order, each with its quantity, unit, unit price and total. Lines are changed through the
// custom item form, so the cells themselves are display only. A generated line whose unit price
// is not the one its estimate page gives now is marked in its unit price cell, with the page's
// price in the cell's tool tip.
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

    // Takes the visible lines of the workbook as they are now, and the prices their pages give.
    void reload(const DULOWorkbook &workbook);

    // The line of a row and where it stands in the workbook's list; null for no such row.
    std::shared_ptr<const DULOCustomItem> line(int row) const;
    std::size_t position(int row) const;
    // The unit price the line's page gives it, when the line's own differs from it; none when
    // they agree or no page prices the line.
    std::optional<double> pageCost(int row) const;
    // Whether a line shown differs from its page.
    bool differsFromPages() const;
    // What the mark of a line that differs from its page says: "Man hours page: $40.00".
    static QString pageCostText(const DULOCustomItem &line, double pageCost);

    // The text of a cell: the quantity with two decimals, money as "$%.2f", the same in every
    // locale.
    QString text(int row, int column) const override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // The mark of a line that differs from its page, in its unit price cell: the style's warning
    // picture, and the page's price as tool tip and for the screen reader.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        std::shared_ptr<const DULOCustomItem> line;
        std::size_t position;
        std::optional<double> pageCost;
    };
    std::vector<Row> m_rows;
};
