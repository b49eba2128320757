#include "ui/dialogs/PricePreviewModel.h"

#include "model/DULOPriceItem.h"
#include "ui/dialogs/PriceTableModel.h"
#include "ui/pages/NumericField.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <algorithm>

#include <limits>
#include <utility>

using dulo::pricesheet::PreviewRow;
using dulo::pricesheet::RowStatus;

PricePreviewModel::PricePreviewModel(QObject *parent) : QAbstractTableModel(parent) {}

void PricePreviewModel::setPreview(dulo::pricesheet::PricePreview preview)
{
    beginResetModel();
    m_preview = std::move(preview);
    endResetModel();
}

QString PricePreviewModel::statusText(const PreviewRow &row)
{
    switch (row.status) {
    case RowStatus::Matched:
        return tr("Matched");
    case RowStatus::Duplicate:
        return tr("Duplicate");
    case RowStatus::Unmatched:
        break;
    }
    return tr("Unmatched");
}

QString PricePreviewModel::changeText(const PreviewRow &row)
{
    if (row.status == RowStatus::Unmatched)
        return QString::fromUtf8(dulo::pricesheet::getProblemText(row.problem));
    // Two rows of one part: the last one's price is the one taken.
    if (row.status == RowStatus::Duplicate && !row.taken)
        return tr("a later row of the part is taken");
    const QString price = NumericField::formatMoney(row.newPrice);
    if (!row.oldPrice)
        return tr("new entry at %1").arg(price);
    if (!row.changesPrice())
        return tr("%1, unchanged").arg(price);
    return QStringLiteral("%1 \u2192 %2").arg(NumericField::formatMoney(*row.oldPrice), price);
}

int PricePreviewModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // A sheet holds at most kMaximumRows rows, well within a view's count.
    return static_cast<int>(
        std::min<std::size_t>(m_preview.rows.size(), std::numeric_limits<int>::max()));
}

int PricePreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PricePreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const PreviewRow &row = m_preview.rows[static_cast<std::size_t>(index.row())];
    if (role == Qt::ForegroundRole && row.status == RowStatus::Unmatched &&
        (index.column() == Status || index.column() == Change))
        return QBrush(QColor(0xb0, 0x20, 0x20));
    // The rows that change a price stand out among those that leave it as it is.
    if (role == Qt::FontRole && row.changesPrice() && index.column() == Change) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::TextAlignmentRole && (index.column() == SheetRow || index.column() == Price))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case SheetRow:
        return QString::number(row.sheetRow);
    case PartName:
        return QString::fromStdString(row.nameText);
    case Size:
        return QString::fromStdString(row.sizeText);
    case Price:
        return QString::fromStdString(row.priceText);
    case Status:
        return statusText(row);
    case MatchedPart:
        if (row.status == RowStatus::Unmatched)
            return QString();
        return PriceTableModel::partNameOf(DULOPriceItem(row.part.size, row.part.type, 0.0));
    case Change:
        return changeText(row);
    default:
        return {};
    }
}

QVariant PricePreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case SheetRow:
        return tr("Row");
    case PartName:
        return tr("Part Name");
    case Size:
        return tr("Size");
    case Price:
        return tr("Price");
    case Status:
        return tr("Status");
    case MatchedPart:
        return tr("Part in the Price List");
    case Change:
        return tr("Price List Change");
    default:
        return {};
    }
}
