#pragma once

#include "model/DULOOpening.h"

#include <QAbstractTableModel>
#include <QString>

class DULOOpenings;

// The openings table of the openings page: one row for each opening row of the worksheet, in
// list order, with its count, size, sill and the square and linear feet worked out from them.
//
// The model reads the list when a cell is drawn and never changes it: an edit the user commits
// is handed to the page as the row it should become (openingEdited), and the page makes it
// one undoable step that puts a new list in place.
class OpeningsTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column : int {
        RowNumberColumn,
        NumberOfOpeningsColumn,
        WidthColumn,
        HeightColumn,
        RemoveSillColumn,
        NetSqFtColumn,
        TotalSqFtColumn,
        NetLFColumn,
        TotalLFColumn,
        ColumnCount
    };

    // The role under which the header gives each column's identifier ("RowNumber", ...).
    static constexpr int IdentifierRole = Qt::UserRole;
    static QString identifierForColumn(int column);
    // The column with that identifier, or -1.
    static int columnForIdentifier(const QString &identifier);

    // What a committed cell text amounts to: the figure as the user's locale writes it
    // ("1.234,50" in Germany), or else its leading number, as a file's value is read ("36abc" is
    // 36, "abc" is 0); a decimal comma counts where the user's locale writes one.
    static std::int32_t leadingCount(const QString &text);
    static double leadingDecimal(const QString &text);

    using QAbstractTableModel::QAbstractTableModel;

    // The list to show (none: no rows); the model does not own it.
    void setOpenings(const DULOOpenings *openings);
    // Redraws the table from the list: every cell when the rows are the same in number,
    // otherwise the whole table afresh.
    void reload();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // The user committed a cell of `row`: `changed` is the row as it should now be, `name`
    // the name of the step ("Opening Width").
    void openingEdited(int row, const DULOOpening &changed, const QString &name);

private:
    const DULOOpening *opening(int row) const;
    QString text(const DULOOpening &opening, int row, int column) const;
    // The text an edited cell starts from.
    QString editText(const DULOOpening &opening, int row, int column) const;
    // What the mark of a cell whose value no opening can have says; empty for any other cell.
    QString outsideRange(const DULOOpening &opening, int row, int column) const;

    const DULOOpenings *m_openings = nullptr;
    int m_shownRows = 0;
};
