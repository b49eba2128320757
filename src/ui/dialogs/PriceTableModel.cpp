#include "ui/dialogs/PriceTableModel.h"

#include "files/DULOFileNumbers.h"
#include "model/DULOPricing.h"
#include "model/DULOWallData.h"
#include "ui/pages/NumericField.h"

#include <optional>

PriceTableModel::PriceTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void PriceTableModel::setPricing(const DULOPricing &pricing)
{
    beginResetModel();
    m_pricing = &pricing;
    endResetModel();
}

// Makes the views ask for rows and cells again; the pointer stays, so this suits a list changed
// inside the same pricing object.
void PriceTableModel::reload()
{
    beginResetModel();
    endResetModel();
}

double PriceTableModel::priceOfText(const QString &text)
{
    // A price pasted from a spreadsheet often starts with a blank, before the dollar sign or
    // between it and the number: " $12" and "$ 12" are 12.
    qsizetype start = 0;
    const auto skipBlanks = [&text, &start] {
        while (start < text.size() && text[start].isSpace())
            ++start;
    };
    skipBlanks();
    if (start < text.size() && text[start] == u'$') {
        ++start;
        skipBlanks();
    }
    const QString number = text.mid(start);
    // The leading number only: an exponent or a grouping comma ends it.
    const QByteArray ascii = number.toUtf8();
    qsizetype end = 0;
    if (end < ascii.size() && (ascii[end] == '-' || ascii[end] == '+'))
        ++end;
    bool point = false;
    while (end < ascii.size() &&
           ((ascii[end] >= '0' && ascii[end] <= '9') || (ascii[end] == '.' && !point))) {
        point = point || ascii[end] == '.';
        ++end;
    }
    return dulo::parseDouble(std::string_view(ascii.constData(), static_cast<std::size_t>(end)));
}

QString PriceTableModel::partNameOf(const DULOPriceItem &item)
{
    const QString name = QString::fromStdString(
        DULOWallData::getPartNameWithBlockType(item.partType).value_or(std::string()));
    // Extenders, HV clips, R9 sticks, Corvane and sarnels come in no size.
    if (item.partType >= 12 && item.partType <= 16)
        return name;
    return QString::number(item.partSize) + QStringLiteral("\" ") + name;
}

int PriceTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    if (parent.isValid() || !m_pricing)
        return 0;
    return static_cast<int>(m_pricing->priceItems.size());
}

int PriceTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PriceTableModel::data(const QModelIndex &index, int role) const
{
    if (!m_pricing || !index.isValid() || index.row() >= rowCount())
        return {};
    const auto &item = m_pricing->priceItems[static_cast<std::size_t>(index.row())];
    if (!item)
        return {};
    if (role == Qt::TextAlignmentRole && index.column() == Price)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (index.column() == PartName)
        return partNameOf(*item);
    if (index.column() == Price)
        return role == Qt::EditRole ? NumericField::fieldMoney(item->price)
                                    : NumericField::formatMoney(item->price);
    return {};
}

QVariant PriceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case PartName:
        return tr("Part");
    case Price:
        return tr("Price");
    default:
        return {};
    }
}

Qt::ItemFlags PriceTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == Price)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool PriceTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_pricing || role != Qt::EditRole || index.column() != Price || index.row() >= rowCount())
        return false;
    const auto &item = m_pricing->priceItems[static_cast<std::size_t>(index.row())];
    if (!item)
        return false;
    // A price as the locale writes money ("1.234,50 $" in Germany) is that amount; any other
    // text is read as a typed price.
    const QString text = value.toString();
    const std::optional<double> shown = NumericField::shownMoney(text);
    const double price = shown ? *shown : priceOfText(text);
    if (priceEdited)
        priceEdited(item, price);
    emit dataChanged(index, index);
    return true;
}
