#pragma once

#include "pricesheet/PriceSheetMatch.h"

#include <QAbstractTableModel>

// What importing a distributor's sheet would do, one row of the table per row of the sheet:
// the sheet's own texts as they stand in the file, whether the row names a part of the
// catalogue, and the price the list had and will have, or why the row is left out. Every text
// is plain: what a distributor typed into a cell is never read as markup.
class PricePreviewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { SheetRow, PartName, Size, Price, Status, MatchedPart, Change, ColumnCount };

    explicit PricePreviewModel(QObject *parent = nullptr);

    void setPreview(dulo::pricesheet::PricePreview preview);
    const dulo::pricesheet::PricePreview &preview() const { return m_preview; }

    // "Matched", "Unmatched", "Duplicate".
    static QString statusText(const dulo::pricesheet::PreviewRow &row);
    // "$3.50 → $4.25" in the person's money format; "new entry at $4.25" for a part the list
    // lacks; "unchanged" for the price the list has; for a duplicate that a later row
    // overrides, that; for an unmatched row, why.
    static QString changeText(const dulo::pricesheet::PreviewRow &row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    dulo::pricesheet::PricePreview m_preview;
};
