#pragma once

#include <QAbstractTableModel>

#include <cstdint>
#include <functional>
#include <memory>

class DULOPriceItem;
class DULOPricing;

// The price list as a table of two columns, the part and its unit price, one row per entry in
// list order. Only the price can be edited; a committed edit is handed to `priceEdited`, which
// makes it a step of the document's history.
class PriceTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { PartName, Price, ColumnCount };

    explicit PriceTableModel(QObject *parent = nullptr);

    void setPricing(const DULOPricing &pricing);
    // The list may have been replaced (a price list file was opened, a step was undone).
    void reload();

    // What a typed price is: a leading "$" is dropped, then the number at the start of what is
    // left ("12.5", "$12.5"); 0 when it does not begin with a number. "1,250.00" gives 1, since
    // the number ends at the comma.
    static double priceOfText(const QString &text);
    // "8\" Dulo Buck"; the accessories, which come in no size, by their name alone.
    static QString partNameOf(const DULOPriceItem &item);

    std::function<void(const std::shared_ptr<DULOPriceItem> &item, double price)> priceEdited;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    const DULOPricing *m_pricing = nullptr;
};
