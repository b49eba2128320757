#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <span>

// A table that shows figures and edits none: the parts of a wall, the priced wall parts, the
// job summary lines. Its columns are listed once, each with the identifier the pages and
// tests find it by, its heading and how its cells line up; a model then only says how many
// rows it has and what each cell reads.
class DisplayTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        const char *identifier;
        const char *heading; // translated in the context of the model's class
        Qt::Alignment alignment;
    };

    // Figures line up on their decimals; names and units read from the left.
    static constexpr Qt::Alignment TextColumn = Qt::AlignLeft | Qt::AlignVCenter;
    static constexpr Qt::Alignment FigureColumn = Qt::AlignRight | Qt::AlignVCenter;

    // Money as the person's locale writes it (NumericField::formatMoney).
    static QString moneyText(double value);

    // The role under which the header gives each column's identifier.
    static constexpr int IdentifierRole = Qt::UserRole;

    DisplayTableModel(std::span<const Column> columns, QObject *parent = nullptr);

    QString identifierForColumn(int column) const;
    // The text of a cell, its figures as the person's locale writes them.
    virtual QString text(int row, int column) const = 0;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // The figures can be selected and copied, never typed over.
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Every row is read again from the records.
    void reload();

private:
    std::span<const Column> m_columns;
};
