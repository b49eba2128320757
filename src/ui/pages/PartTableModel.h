#pragma once

#include "ui/pages/DisplayTableModel.h"

#include <QString>

#include <cstdint>

class DULOWall;

// The parts table of the block info page: one row for each part type of the block system,
// with its count, bundle size, count rounded up to full bundles, bundles and weight. Every
// cell is worked out from the wall record when it is drawn, so the table never shows a
// figure older than the record.
class PartTableModel : public DisplayTableModel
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

    explicit PartTableModel(QObject *parent = nullptr);

    // The wall to show (none: every number reads 0); the model does not own it.
    void setWall(const DULOWall *wall);
    // The row of a part type is its number, 0 to 16.
    QString text(int type, int column) const override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

private:
    const DULOWall *m_wall = nullptr;
};
